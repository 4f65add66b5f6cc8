#include "ApplyOrder.h"
#include "ParamFileTestSupport.h"
#include "ParameterReader.h"
#include "TestRegistry.h"

#include <QStringList>
#include <QTest>

using namespace rsx;
using namespace rsxtest;

// The order Load writes the controls in, and the checks it makes at each step.
class TestApplyOrder : public QObject {
    Q_OBJECT
private slots:
    void order();
    void oldLayoutSources();
    void smallWheelRange_data();
    void smallWheelRange();
    void rejectedAtApply_data();
    void rejectedAtApply();
    void controlTakes_data();
    void controlTakes();
};

namespace {

LoadedDesign load(const QByteArray &file)
{
    const LoadResult r = readParameters(view(file));
    if (!r.ok())
        qFatal("fixture refused: %s", r.problem.c_str());
    return *r.design;
}

QString render(const ApplyStep &s)
{
    QString out = QString::number(s.step) + ' ' + s.control;
    if (s.valueNumber)
        out += " #" + QString::number(s.valueNumber);
    const QString onOff = s.flag ? "on" : "off";
    const QString quoted = '"' + QString::fromStdString(s.text) + '"';
    switch (s.action) {
    case ApplyAction::SetSlider:
    case ApplyAction::SetCheckBox:
    case ApplyAction::SetSwatchColour:
    case ApplyAction::OfferBackColour:
        return out + '=' + QString::number(s.value);
    case ApplyAction::EnableColourMode:
    case ApplyAction::ApplySmallWheel:
        return out + '=' + onOff;
    case ApplyAction::SelectDrawingMode:
    case ApplyAction::SetCaption:
    case ApplyAction::ShowSwatches:
        return out + '=' + quoted;
    case ApplyAction::SetColourMode:
        return out + '=' + onOff + ' ' + quoted;
    case ApplyAction::ClearCanvas:
        break;
    }
    return out;
}

QStringList rendered(const LoadedDesign &d)
{
    QStringList out;
    for (const ApplyStep &s : applyOrder(d))
        out << render(s);
    return out;
}

} // namespace

void TestApplyOrder::order()
{
    const QStringList expected{
        "1 largeWheelSlider #1=300",
        "2 smallWheelSlider #2=120",
        "3 holeSlider #3=35",
        "3 rotateDegreeSlider #4=90",
        "3 rotateStepSlider #5=15",
        "3 wheelWidthSlider #6=10",
        "3 wheelHeightSlider #7=12",
        "4 divisionSlider #30=250",
        "5 xStepSlider #36=20",
        "6 yStepSlider #37=30",
        "8 autoHoleBox #8=1",
        "8 autoWidthBox #10=0",
        "8 autoRotateBox #9=1",
        "8 mirrorBox #12=0",
        "8 warpBox #14=0",
        "8 flipBox #13=1",
        "8 autoHeightBox #11=1",
        "8 bendBox #15=1",
        "8 curveBox #16=1",
        "8 autoXPosBox #34=1",
        "8 autoYPosBox #35=1",
        "9 eachButton,withinButton #26=on",
        "10 autoSmallWheelBox #28=on",
        "11 thicknessSlider #31=3",
        "12 xPosSlider #32=-2000",
        "13 yPosSlider #33=1500",
        "14 canvasView",
        "15 linesButton,dotsButton,circlesButton #17=\"CIRCLES\"",
        "16 withinButton,eachButton=on \"each\"",
        "17 radiusSlider #18=150",
        "18 colourCountButton #19=\"THREE COLOURS\"",
        "19 designTypeButton #20=\"EPICYCLOID\"",
        "20 paletteSwatch1 #21=255",
        "20 paletteSwatch2 #22=65280",
        "20 paletteSwatch3 #23=16711680",
        "20 paletteSwatch4 #24=65535",
        "20 paletteSwatch5 #25=16711935",
        "21 colourCountButton #19=\"THREE COLOURS\"",
        "22 canvasView #29=0",
    };
    QCOMPARE(rendered(load(fixture("v25_complete.rsx"))), expected);
}

// What the older layouts do not hold comes from the working defaults.
void TestApplyOrder::oldLayoutSources()
{
    const QStringList v19 = rendered(load(fixture("v19.rsx")));
    QVERIFY(v19.contains("4 divisionSlider=1"));
    QVERIFY(v19.contains("5 xStepSlider=0"));
    QVERIFY(v19.contains("8 autoYPosBox=0"));
    QVERIFY(v19.contains("9 eachButton,withinButton #26=on"));
    QVERIFY(v19.contains("10 autoSmallWheelBox=off"));
    QVERIFY(v19.contains("11 thicknessSlider=1"));
    QVERIFY(v19.contains("13 yPosSlider=0"));
    QVERIFY(v19.contains("19 designTypeButton=\"HYPOCYCLOID\""));
    QVERIFY(v19.contains("20 paletteSwatch1 #20=65280"));
    QVERIFY(v19.contains("20 paletteSwatch5 #24=16711935"));
    QVERIFY(v19.contains("22 canvasView=16777215"));

    const QStringList v20 = rendered(load(fixture("v20_plus.rsx")));
    QVERIFY(v20.contains("9 eachButton,withinButton=on"));
    QVERIFY(v20.contains("10 autoSmallWheelBox #29=off"));
    QVERIFY(v20.contains("16 withinButton,eachButton=on \"each\""));
    QVERIFY(v20.contains("22 canvasView=16777215"));
    // The ignored values 30 and 31 after "%" are no division or thickness.
    const QStringList v20p = rendered(load(fixture("v20_percent.rsx")));
    QVERIFY(v20p.contains("4 divisionSlider=1"));
    QVERIFY(v20p.contains("11 thicknessSlider=1"));
    QVERIFY(v20.contains("20 paletteSwatch1 #21=0"));
}

// The small wheel's maximum is 999 until the large wheel changes, then the
// large wheel less 1; its handler pulls a value at or above the large wheel
// down, so only values above the maximum are turned away.
void TestApplyOrder::smallWheelRange_data()
{
    QTest::addColumn<int>("panelLarge");
    QTest::addColumn<int>("panelMaximum");
    QTest::addColumn<QByteArray>("large");
    QTest::addColumn<QByteArray>("small");
    QTest::addColumn<bool>("fits");
    QTest::newRow("2,5 at start-up") << 2 << 999 << QByteArray("2") << QByteArray("5") << true;
    QTest::newRow("3,5 at start-up") << 2 << 999 << QByteArray("3") << QByteArray("5") << false;
    QTest::newRow("3,2 at start-up") << 2 << 999 << QByteArray("3") << QByteArray("2") << true;
    QTest::newRow("2,5 once the large wheel has moved")
        << 2 << 1 << QByteArray("2") << QByteArray("5") << false;
    QTest::newRow("unchanged large wheel keeps the maximum")
        << 50 << 49 << QByteArray("50") << QByteArray("49") << true;
    QTest::newRow("unchanged large wheel, small above it")
        << 50 << 49 << QByteArray("50") << QByteArray("50") << false;
    QTest::newRow("small wheel 0") << 2 << 999 << QByteArray("10") << QByteArray("0") << false;
}

void TestApplyOrder::smallWheelRange()
{
    QFETCH(int, panelLarge);
    QFETCH(int, panelMaximum);
    QFETCH(QByteArray, large);
    QFETCH(QByteArray, small);
    QFETCH(bool, fits);
    const PanelLimits panel{panelLarge, panelMaximum};

    // A 2.5 file loads and stops at the small wheel when Load applies it.
    const LoadResult v25 = readParameters(view(layout25().file({{1, large}, {2, small}})), panel);
    QVERIFY(v25.ok());
    const auto rejected = firstRejectedStep(*v25.design, panel);
    QCOMPARE(!rejected, fits);
    if (rejected)
        QCOMPARE(rejected->step.step, 2);

    // An old file is refused up front by the same rule.
    const LoadResult v19 = readParameters(view(layout19().file({{1, large}, {2, small}})), panel);
    QCOMPARE(v19.ok(), fits);
}

void TestApplyOrder::rejectedAtApply_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("control");
    QTest::newRow("circle radius below 20") << 18 << QByteArray("19") << 17 << "radiusSlider";
    QTest::newRow("check box state 3") << 14 << QByteArray("3") << 8 << "warpBox";
    QTest::newRow("division above 2000") << 30 << QByteArray("2001") << 4 << "divisionSlider";
    QTest::newRow("X Pos below -3200") << 32 << QByteArray("-3210") << 12 << "xPosSlider";
    QTest::newRow("colour above 16777215")
        << 24 << QByteArray("16777216") << 20 << "paletteSwatch4";
    QTest::newRow("background below 0") << 29 << QByteArray("-1") << 22 << "canvasView";
}

// A 2.5 file with a value its control cannot take still loads; Load stops
// at that control, after everything before it has been applied.
void TestApplyOrder::rejectedAtApply()
{
    QFETCH(int, number);
    QFETCH(QByteArray, value);
    QFETCH(int, step);
    QFETCH(QString, control);
    const LoadResult r = readParameters(view(layout25().file({{number, value}})));
    QVERIFY2(r.ok(), r.problem.c_str());
    const auto rejected = firstRejectedStep(*r.design, PanelLimits{});
    QVERIFY(rejected);
    QCOMPARE(rejected->step.step, step);
    QCOMPARE(QString(rejected->step.control), control);
    QCOMPARE(rejected->step.valueNumber, number);
}

void TestApplyOrder::controlTakes_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("fits");
    const int slider = int(ApplyAction::SetSlider);
    QTest::newRow("circle radius 20") << slider << "radiusSlider" << 20 << true;
    QTest::newRow("circle radius 1001") << slider << "radiusSlider" << 1001 << false;
    QTest::newRow("division 0") << slider << "divisionSlider" << 0 << false;
    QTest::newRow("Y Pos -3200") << slider << "yPosSlider" << -3200 << true;
    QTest::newRow("Y Pos 3210") << slider << "yPosSlider" << 3210 << false;
    QTest::newRow("rotate step 250") << slider << "rotateStepSlider" << 250 << true;
    QTest::newRow("small wheel at its maximum") << slider << "smallWheelSlider" << 999 << true;
    QTest::newRow("small wheel above its maximum") << slider << "smallWheelSlider" << 1000 << false;
    const int box = int(ApplyAction::SetCheckBox);
    QTest::newRow("check box 2") << box << "mirrorBox" << 2 << true;
    QTest::newRow("check box -1") << box << "mirrorBox" << -1 << false;
    const int swatch = int(ApplyAction::SetSwatchColour);
    QTest::newRow("swatch white") << swatch << "paletteSwatch1" << 16777215 << true;
    QTest::newRow("swatch -1") << swatch << "paletteSwatch1" << -1 << false;
    QTest::newRow("clear canvas") << int(ApplyAction::ClearCanvas) << "canvasView" << -5 << true;
}

void TestApplyOrder::controlTakes()
{
    QFETCH(int, action);
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(bool, fits);
    const QByteArray name = control.toLatin1();
    ApplyStep s;
    s.action = ApplyAction(action);
    s.control = name.constData();
    s.value = value;
    QCOMPARE(rsx::controlTakes(s, 999), fits);
    // A grayed box (state 2) shows its tick and is applied as ticked.
    if (s.action == ApplyAction::SetCheckBox && fits)
        QVERIFY(checkBoxTicked(value));
}

RSX_REGISTER_TEST(TestApplyOrder)
#include "tst_applyorder.moc"
