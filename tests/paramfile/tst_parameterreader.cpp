#include "ParamFileTestSupport.h"
#include "ParameterReader.h"
#include "TestMain.h"

#include <QTest>

using namespace rsx;
using namespace rsxtest;

Q_DECLARE_METATYPE(rsx::DesignParameters)

class TestParameterReader : public QObject {
    Q_OBJECT
private slots:
    void fixtures_data();
    void fixtures();
    void sameValues_data();
    void sameValues();
    void conversions_data();
    void conversions();
    void versions_data();
    void versions();
    void textComparisons_data();
    void textComparisons();
    void roundTrip_data();
    void roundTrip();
};

void TestParameterReader::fixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("lastValue");
    QTest::addColumn<QByteArray>("expected"); // the working values as the writer puts them

    const auto tail = [](const QByteArray &line7, const QByteArray &line8 = "0,0") {
        return QList<QByteArray>{line7, line8, "0,0", "0,0"};
    };
    QTest::newRow("2.5 start-up") << "v25_startup.rsx" << int(FileVersion::V2_5) << 37
                                  << fixture("v25_startup.rsx");
    QTest::newRow("2.5 complete") << "v25_complete.rsx" << int(FileVersion::V2_5) << 37
                                  << fixture("v25_complete.rsx");
    // Division 0 loads as 1; thickness 1 and zero positions when missing.
    QTest::newRow("2.5 ending after value 30")
        << "v25_end30.rsx" << int(FileVersion::V2_5) << 30
        << crlfLines(QList<QByteArray>{"40,39,1,2,0,3,4", "0,0,0,0,1,0,0,0,0",
                                       "\"DOTS\",20,\"TWO COLOURS\",\"HYPO/EPICYCLOID\"", "1,2,3",
                                       "4,5,#FALSE#", "\"within\",0"} +
                     tail("12632256,1,1"));
    QTest::newRow("2.5 ending after value 31")
        << "v25_end31.rsx" << int(FileVersion::V2_5) << 31
        << crlfLines(QList<QByteArray>{"40,12,1,2,0,3,4", "0,0,1,0,0,0,0,0,0",
                                       "\"LINES\",20,\"ONE COLOUR\",\"HYPOCYCLOID\"",
                                       "65280,255,16711680", "65535,16711935,#FALSE#",
                                       "\"within\",1"} +
                     tail("0,7,4"));
    // Positions are kept as read; the sliders' handlers floor them.
    QTest::newRow("2.5 ending after value 33")
        << "v25_end33.rsx" << int(FileVersion::V2_5) << 33
        << crlfLines(QList<QByteArray>{"1000,999,360,360,250,60,60", "0,0,0,0,0,0,0,0,1",
                                       "\"LINES\",1000,\"FIVE COLOURS\",\"EPICYCLOID\"",
                                       "65280,255,16711680", "65535,16711935,#TRUE#",
                                       "\"within\",0"} +
                     tail("16777215,2000,100", "-15,2005"));
    // 2.0: enabled pair, colour mode from value 28, small wheel from 29, white background.
    QTest::newRow("2.0 with %") << "v20_percent.rsx" << int(FileVersion::V2_0) << 31
                                << crlfLines(QList<QByteArray>{
                                                 "150,40,12,0,0,5,5", "0,0,1,0,1,0,0,0,0",
                                                 "\"DOTS\",20,\"TWO COLOURS\",\"HYPO/EPICYCLOID\"",
                                                 "255,65280,16711680", "65535,16711935,#TRUE#",
                                                 "\"within\",1"} +
                                             tail("16777215,1,1"));
    QTest::newRow("2.0 with +") << "v20_plus.rsx" << int(FileVersion::V2_0) << 29
                                << crlfLines(QList<QByteArray>{
                                                 "77,76,0,360,250,60,0", "1,0,0,0,0,0,1,0,0",
                                                 "\"LINES\",1000,\"FIVE COLOURS\",\"HYPOCYCLOID\"",
                                                 "0,1,2", "3,4,#TRUE#", "\"each\",0"} +
                                             tail("16777215,1,1"));
    // 1.9: value 20 is the first colour; the design type stays HYPOCYCLOID.
    QTest::newRow("1.9") << "v19.rsx" << int(FileVersion::V1_9) << 26
                         << crlfLines(QList<QByteArray>{"500,250,100,180,0,0,0",
                                                        "0,0,0,0,1,1,1,1,1",
                                                        "\"CIRCLES\",500,\"FOUR COLOURS\","
                                                        "\"HYPOCYCLOID\"",
                                                        "65280,255,16711680",
                                                        "65535,16711935,#TRUE#", "\"within\",0"} +
                                      tail("16777215,1,1"));
}

void TestParameterReader::fixtures()
{
    QFETCH(QString, name);
    QFETCH(int, version);
    QFETCH(int, lastValue);
    QFETCH(QByteArray, expected);
    const LoadResult r = readParameters(view(fixture(name.toLatin1().constData())));
    QVERIFY2(r.ok(), r.problem.c_str());
    QCOMPARE(int(r.design->version), version);
    QCOMPARE(asFile(r.design->values), QString::fromLatin1(expected));
    for (int n = 1; n <= kFileValueCount; ++n)
        QVERIFY2(r.design->read[std::size_t(n)].has_value() == (n <= lastValue),
                 qPrintable(QString("value %1").arg(n)));
}

// Ways of writing the complete 2.5 fixture that the reader takes as the same values.
void TestParameterReader::sameValues_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray complete = fixture("v25_complete.rsx");
    QByteArray spaced = complete;
    spaced.replace(",", ",   ").replace("\r\n", "\r\n  ");
    QTest::newRow("spaces before values") << spaced;
    QTest::newRow("spaces after values") << QByteArray(complete).replace(",", "  ,");
    QTest::newRow("LF line ends") << QByteArray(complete).replace("\r\n", "\n");
    QTest::newRow("CR line ends") << QByteArray(complete).replace("\r\n", "\r");
    QTest::newRow("one line") << QByteArray(complete).replace("\r\n", ",").chopped(1);
    QTest::newRow("values one per line") << QByteArray(complete).replace(",", "\r\n");
    QTest::newRow("blank lines at the end") << complete + "\r\n\n  \r\n";
    QTest::newRow("unquoted texts") << QByteArray(complete).replace("\"", "");
    const Layout l = layout25();
    QTest::newRow("texts holding numbers") << l.file({{3, "\"35\""}, {21, "\" 255 \""}});
    QTest::newRow("values after the last are not read") << complete + "junk,\"unclosed\r\n";
}

void TestParameterReader::sameValues()
{
    QFETCH(QByteArray, file);
    const LoadResult r = readParameters(view(file));
    QVERIFY2(r.ok(), r.problem.c_str());
    QCOMPARE(int(r.design->version), int(FileVersion::V2_5));
    QCOMPARE(asFile(r.design->values), QString::fromLatin1(fixture("v25_complete.rsx")));
}

// One value of the complete 2.5 file replaced; the working value as the
// writer would put it.
void TestParameterReader::conversions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("number as caption") << 19 << QByteArray("5") << QByteArray("\"5\"");
    QTest::newRow("number with leading zeros as caption")
        << 19 << QByteArray("007") << QByteArray("\"7\"");
    QTest::newRow("quoted caption with comma")
        << 19 << QByteArray("\"A,B\"") << QByteArray("\"A,B\"");
    QTest::newRow("empty caption") << 19 << QByteArray("\"\"") << QByteArray("\"\"");
    QTest::newRow("other design type")
        << 20 << QByteArray("x CYCLOID") << QByteArray("\"x CYCLOID\"");
    QTest::newRow("text holding a negative number")
        << 3 << QByteArray("\" -35 \"") << QByteArray("-35");
    QTest::newRow("minus zero") << 3 << QByteArray("-0") << QByteArray("0");
    QTest::newRow("16-bit low end") << 5 << QByteArray("-32768") << QByteArray("-32768");
    QTest::newRow("16-bit high end") << 5 << QByteArray("32767") << QByteArray("32767");
    QTest::newRow("32-bit low end") << 21 << QByteArray("-2147483648") << QByteArray("-2147483648");
    QTest::newRow("32-bit high end") << 29 << QByteArray("2147483647") << QByteArray("2147483647");
    // Values that convert but lie outside their control are left for Load to turn away.
    QTest::newRow("grayed check box state") << 8 << QByteArray("2") << QByteArray("2");
    QTest::newRow("circle radius below range") << 18 << QByteArray("5") << QByteArray("5");
    QTest::newRow("colour beyond ColourValue")
        << 22 << QByteArray("16777216") << QByteArray("16777216");
    QTest::newRow("division 0") << 30 << QByteArray("0") << QByteArray("1");
    QTest::newRow("division negative") << 30 << QByteArray("-7") << QByteArray("1");
    QTest::newRow("division above range") << 30 << QByteArray("2001") << QByteArray("2001");
    QTest::newRow("small wheel 5") << 28 << QByteArray("5") << QByteArray("1");
    QTest::newRow("small wheel boolean") << 28 << QByteArray("#TRUE#") << QByteArray("1");
    QTest::newRow("small wheel zeros") << 28 << QByteArray("000") << QByteArray("0");
    QTest::newRow("small wheel beyond 64 bits")
        << 28 << QByteArray("99999999999999999999999") << QByteArray("1");
    QTest::newRow("small wheel text zero") << 28 << QByteArray("\"0\"") << QByteArray("0");
    QTest::newRow("colour mode other text") << 27 << QByteArray("EACH") << QByteArray("\"EACH\"");
}

void TestParameterReader::conversions()
{
    QFETCH(int, number);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    const Layout l = layout25();
    const LoadResult r = readParameters(view(l.file({{number, written}})));
    QVERIFY2(r.ok(), r.problem.c_str());
    QCOMPARE(asFile(r.design->values), QString::fromLatin1(l.file({{number, expected}})));
}

void TestParameterReader::versions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("firstColour");
    QTest::addColumn<QString>("colourMode");

    const Layout v20 = layout20Plus();
    QTest::newRow("value 20 a number")
        << layout19().file() << int(FileVersion::V1_9) << 65280 << "within";
    QTest::newRow("value 20 a text not ending in CYCLOID")
        << layout19().file({{20, "\"12345\""}}) << int(FileVersion::V1_9) << 12345 << "within";
    QTest::newRow("value 20 just CYCLOID")
        << layout25().file({{20, "CYCLOID"}}) << int(FileVersion::V2_5) << 255 << "each";
    QTest::newRow("quoted +") << v20.file() << int(FileVersion::V2_0) << 0 << "each";
    QTest::newRow("unquoted %") << layout20Percent().file({{26, "%"}}) << int(FileVersion::V2_0)
                                << 255 << "within";
    // Only the boolean #TRUE# gives WITHIN: the text "#TRUE#" is no boolean.
    QTest::newRow("2.0 colour-mode flag as text")
        << v20.file({{28, "\"#TRUE#\""}}) << int(FileVersion::V2_0) << 0 << "each";
    QTest::newRow("2.0 colour-mode flag #TRUE#")
        << v20.file({{28, "#TRUE#"}}) << int(FileVersion::V2_0) << 0 << "within";
    QTest::newRow("2.0 colour-mode flag 1")
        << v20.file({{28, "1"}}) << int(FileVersion::V2_0) << 0 << "each";
    QTest::newRow("2.0 values after the last are not read")
        << v20.file() + "x,y,z\r\n"
        << int(FileVersion::V2_0) << 0 << "each";
    // A mark compares as a text only; upper case other than % and + is 2.5.
    QTest::newRow("2.5 mark #FALSE#")
        << layout25().file({{26, "#FALSE#"}}) << int(FileVersion::V2_5) << 255 << "each";
}

void TestParameterReader::versions()
{
    QFETCH(QByteArray, file);
    QFETCH(int, version);
    QFETCH(int, firstColour);
    QFETCH(QString, colourMode);
    const LoadResult r = readParameters(view(file));
    QVERIFY2(r.ok(), r.problem.c_str());
    QCOMPARE(int(r.design->version), version);
    QCOMPARE(r.design->values.colours[0], firstColour);
    QCOMPARE(QString::fromStdString(r.design->values.text(rsx::Field::ColourMode)), colourMode);
    if (version != int(FileVersion::V2_5)) {
        QCOMPARE(r.design->values[rsx::Field::BackColour], 16777215);
        QCOMPARE(r.design->values[rsx::Field::Division], 1);
        QCOMPARE(r.design->values[rsx::Field::Thickness], 1);
    }
    if (version == int(FileVersion::V1_9)) {
        QCOMPARE(r.design->values.text(rsx::Field::DesignType), std::string("HYPOCYCLOID"));
        QVERIFY(!r.design->smallWheelValue());
    }
    if (version == int(FileVersion::V2_0))
        QVERIFY(r.design->values[rsx::Field::ColourModeEnabled]);
}

void TestParameterReader::textComparisons_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("equal");
    QTest::newRow("number and its digits") << QByteArray("5") << QByteArray("5") << false;
    QTest::newRow("quoted digits") << QByteArray("\"5\"") << QByteArray("5") << true;
    QTest::newRow("boolean and its spelling")
        << QByteArray("#TRUE#") << QByteArray("#TRUE#") << false;
    QTest::newRow("unquoted text") << QByteArray("%") << QByteArray("%") << true;
    QTest::newRow("case differs") << QByteArray("\"lines\"") << QByteArray("LINES") << false;
    QTest::newRow("blank inside quotes") << QByteArray("\"+ \"") << QByteArray("+") << false;
}

void TestParameterReader::textComparisons()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, text);
    QFETCH(bool, equal);
    const std::vector<FileValue> values = splitValues(view(value), 1);
    QCOMPARE(values.size(), std::size_t(1));
    QCOMPARE(values[0].equalsText(text.toStdString()), equal);
}

void TestParameterReader::roundTrip_data()
{
    QTest::addColumn<DesignParameters>("design");
    QTest::newRow("start-up") << DesignParameters{};

    DesignParameters high;
    high.largewheel = 1000;
    high.smallwheel = 999;
    high.holenumber = high.rotatedegree = 360;
    high.rotatestep = 250;
    high.wheelwidth = high.wheelheight = 60;
    high.designtype = text::kHypoEpicycloid;
    high.mirror = high.flip = high.warp = high.bend = high.curve = true;
    high.autohole = high.autorotate = high.autowidth = high.autoheight = true;
    high.autoxpos = high.autoypos = high.autosmallwheel = true;
    high.colourcount = text::kFiveColours;
    high.colours = {16777215, 0, 1, 65536, 16777214};
    high.colourmode = text::kEach;
    high.colourmodeenabled = true;
    high.backcolour = 0;
    high.division = 2000;
    high.drawingmode = text::kCircles;
    high.thickness = 100;
    high.circleradius = 1000;
    high.xpos = -3200;
    high.ypos = 3200;
    high.xstep = high.ystep = 360;
    QTest::newRow("every value at an end of its range") << high;

    DesignParameters mixed;
    mixed.largewheel = 97;
    mixed.smallwheel = 33;
    mixed.rotatestep = 15;
    mixed.autorotate = true;
    mixed.designtype = text::kEpicycloid;
    mixed.drawingmode = text::kDots;
    mixed.colourcount = text::kThreeColours;
    mixed.colourmode = text::kEach; // selected, but the pair disabled
    mixed.xpos = -10;
    mixed.ystep = 7;
    QTest::newRow("mixed") << mixed;
}

void TestParameterReader::roundTrip()
{
    QFETCH(DesignParameters, design);
    const ParameterValues saved = parameterValuesOf(design);
    QVERIFY(unwritableReason(saved).empty());
    const LoadResult r = readParameters(formatParameters(saved));
    QVERIFY2(r.ok(), r.problem.c_str());
    QCOMPARE(int(r.design->version), int(FileVersion::V2_5));
    QCOMPARE(asFile(r.design->values), asFile(saved));
    QVERIFY(r.design->values == saved);
}

RSX_TEST_MAIN(TestParameterReader)
#include "tst_parameterreader.moc"
