#include "ApplyOrder.h"
#include "ParamFileTestSupport.h"
#include "ParameterReader.h"
#include "TestMain.h"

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

// The setting a step writes, by its field name; a palette colour by its number.
QString target(const ApplyStep &s)
{
    QString name = QLatin1String(fieldInfo(s.field).name);
    if (s.field == Field::Colours)
        name += QString::number(s.index + 1);
    return name;
}

QString render(const ApplyStep &s)
{
    QString out = QString::number(s.step) + ' ' + target(s);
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
        "1 largewheel #1=300",
        "2 smallwheel #2=120",
        "3 holenumber #3=35",
        "3 rotatedegree #4=90",
        "3 rotatestep #5=15",
        "3 wheelwidth #6=10",
        "3 wheelheight #7=12",
        "4 division #30=250",
        "5 xstep #36=20",
        "6 ystep #37=30",
        "8 autohole #8=1",
        "8 autowidth #10=0",
        "8 autorotate #9=1",
        "8 mirror #12=0",
        "8 warp #14=0",
        "8 flip #13=1",
        "8 autoheight #11=1",
        "8 bend #15=1",
        "8 curve #16=1",
        "8 autoxpos #34=1",
        "8 autoypos #35=1",
        "9 colourmodeenabled #26=on",
        "10 autosmallwheel #28=on",
        "11 thickness #31=3",
        "12 xpos #32=-2000",
        "13 ypos #33=1500",
        "14 backcolour",
        "15 drawingmode #17=\"CIRCLES\"",
        "16 colourmode #27=on \"each\"",
        "17 circleradius #18=150",
        "18 colourcount #19=\"THREE COLOURS\"",
        "19 designtype #20=\"EPICYCLOID\"",
        "20 colours1 #21=255",
        "20 colours2 #22=65280",
        "20 colours3 #23=16711680",
        "20 colours4 #24=65535",
        "20 colours5 #25=16711935",
        "21 colourcount #19=\"THREE COLOURS\"",
        "22 backcolour #29=0",
    };
    QCOMPARE(rendered(load(fixture("v25_complete.rsx"))), expected);
}

// What the older layouts do not hold comes from the working defaults.
void TestApplyOrder::oldLayoutSources()
{
    const QStringList v19 = rendered(load(fixture("v19.rsx")));
    QVERIFY(v19.contains("4 division=1"));
    QVERIFY(v19.contains("5 xstep=0"));
    QVERIFY(v19.contains("8 autoypos=0"));
    QVERIFY(v19.contains("9 colourmodeenabled #26=on"));
    QVERIFY(v19.contains("10 autosmallwheel=off"));
    QVERIFY(v19.contains("11 thickness=1"));
    QVERIFY(v19.contains("13 ypos=0"));
    QVERIFY(v19.contains("19 designtype=\"HYPOCYCLOID\""));
    QVERIFY(v19.contains("20 colours1 #20=65280"));
    QVERIFY(v19.contains("20 colours5 #24=16711935"));
    QVERIFY(v19.contains("22 backcolour=16777215"));

    const QStringList v20 = rendered(load(fixture("v20_plus.rsx")));
    QVERIFY(v20.contains("9 colourmodeenabled=on"));
    QVERIFY(v20.contains("10 autosmallwheel #29=off"));
    QVERIFY(v20.contains("16 colourmode=on \"each\""));
    QVERIFY(v20.contains("22 backcolour=16777215"));
    // The ignored values 30 and 31 after "%" are no division or thickness.
    const QStringList v20p = rendered(load(fixture("v20_percent.rsx")));
    QVERIFY(v20p.contains("4 division=1"));
    QVERIFY(v20p.contains("11 thickness=1"));
    QVERIFY(v20.contains("20 colours1 #21=0"));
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
    QTest::newRow("circle radius below 20") << 18 << QByteArray("19") << 17 << "circleradius";
    QTest::newRow("check box state 3") << 14 << QByteArray("3") << 8 << "warp";
    QTest::newRow("division above 2000") << 30 << QByteArray("2001") << 4 << "division";
    QTest::newRow("X Pos below -3200") << 32 << QByteArray("-3210") << 12 << "xpos";
    QTest::newRow("colour above 16777215") << 24 << QByteArray("16777216") << 20 << "colours4";
    QTest::newRow("background below 0") << 29 << QByteArray("-1") << 22 << "backcolour";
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
    QCOMPARE(target(rejected->step), control);
    QCOMPARE(rejected->step.valueNumber, number);
}

void TestApplyOrder::controlTakes_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("fits");
    const int slider = int(ApplyAction::SetSlider);
    QTest::newRow("circle radius 20") << slider << "circleradius" << 20 << true;
    QTest::newRow("circle radius 1001") << slider << "circleradius" << 1001 << false;
    QTest::newRow("division 0") << slider << "division" << 0 << false;
    QTest::newRow("Y Pos -3200") << slider << "ypos" << -3200 << true;
    QTest::newRow("Y Pos 3210") << slider << "ypos" << 3210 << false;
    QTest::newRow("rotate step 250") << slider << "rotatestep" << 250 << true;
    QTest::newRow("small wheel at its maximum") << slider << "smallwheel" << 999 << true;
    QTest::newRow("small wheel above its maximum") << slider << "smallwheel" << 1000 << false;
    const int box = int(ApplyAction::SetCheckBox);
    QTest::newRow("check box 2") << box << "mirror" << 2 << true;
    QTest::newRow("check box -1") << box << "mirror" << -1 << false;
    const int swatch = int(ApplyAction::SetSwatchColour);
    QTest::newRow("swatch white") << swatch << "colours1" << 16777215 << true;
    QTest::newRow("swatch -1") << swatch << "colours1" << -1 << false;
    QTest::newRow("clear canvas") << int(ApplyAction::ClearCanvas) << "backcolour" << -5 << true;
}

void TestApplyOrder::controlTakes()
{
    QFETCH(int, action);
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(bool, fits);
    ApplyStep s;
    s.action = ApplyAction(action);
    const QString name = control.startsWith("colours") ? QString("colours") : control;
    s.field = findDesignField(name.toStdString())->id;
    s.index = control.startsWith("colours") ? control.mid(7).toInt() - 1 : 0;
    s.value = value;
    QCOMPARE(rsx::controlTakes(s, 999), fits);
    // A grayed box (state 2) shows its tick and is applied as ticked.
    if (s.action == ApplyAction::SetCheckBox && fits)
        QVERIFY(checkBoxTicked(value));
}

RSX_TEST_MAIN(TestApplyOrder)
#include "tst_applyorder.moc"
