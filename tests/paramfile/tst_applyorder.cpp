#include "ApplyOrder.h"
#include "ParamFileTestSupport.h"
#include "ParameterReader.h"
#include "TestMain.h"

#include <QStringList>
#include <QTest>

using namespace rsx;
using namespace rsxtest;

// The order Load writes the controls in, and where each value comes from.
class TestApplyOrder : public QObject {
    Q_OBJECT
private slots:
    void order();
    void oldLayoutSources();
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

RSX_TEST_MAIN(TestApplyOrder)
#include "tst_applyorder.moc"
