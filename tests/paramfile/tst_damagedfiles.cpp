#include "ParamFileTestSupport.h"
#include "ParameterReader.h"
#include "TestMain.h"

#include <QTest>

using namespace rsx;
using namespace rsxtest;

// Files that are refused whole, before any control changes, with what is wrong.
class TestDamagedFiles : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
};

void TestDamagedFiles::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");

    const Layout v25 = layout25();
    const Layout v20p = layout20Percent();
    const Layout v20 = layout20Plus();
    const Layout v19 = layout19();

    // The file as a whole
    QTest::newRow("empty") << QByteArray() << "The file is empty.";
    QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n") << "The file holds no values.";
    QTest::newRow("NUL byte") << v25.file({{3, QByteArray("3\0", 2)}})
                              << "The file is not plain text (byte 0 on line 1).";
    QTest::newRow("non-ASCII byte") << v25.file({{19, "\"TWO COLOUR\xc9S\""}})
                                    << "The file is not plain text (byte 201 on line 3).";
    QTest::newRow("tab") << v25.file({{9, "\t1"}})
                         << "The file is not plain text (byte 9 on line 2).";
    QTest::newRow("too large") << v25.file() + QByteArray(64 * 1024, ' ')
                               << "The file is larger than 64 KB; a parameter file is a few "
                                  "hundred bytes.";

    // Values that cannot be converted at all
    QTest::newRow("text for a slider") << v25.file({{3, "abc"}})
                                       << "Value 3 (hole number) should be a whole number but is "
                                          "\"abc\".";
    QTest::newRow("decimal point") << v25.file({{18, "20.5"}})
                                   << "Value 18 (circle radius) should be a whole number but is "
                                      "\"20.5\".";
    QTest::newRow("plus sign") << v25.file({{4, "+5"}})
                               << "Value 4 (rotate degree) should be a whole number but is "
                                  "\"+5\".";
    QTest::newRow("boolean for a slider") << v25.file({{5, "#TRUE#"}})
                                          << "Value 5 (rotate step) should be a whole number but "
                                             "is #TRUE#.";
    QTest::newRow("empty value") << v25.file({{2, ""}}) << "Value 2 (small wheel size) is empty.";
    QTest::newRow("slider beyond 16 bits")
        << v25.file({{1, "40000"}})
        << "Value 1 (large wheel size) is 40000, beyond the range -32768 to 32767.";
    QTest::newRow("check box beyond 16 bits")
        << v25.file({{9, "-32769"}})
        << "Value 9 (Automatic Rotate) is -32769, beyond the range -32768 to 32767.";
    QTest::newRow("colour beyond 32 bits")
        << v25.file({{22, "4294967296"}})
        << "Value 22 (colour 2) is 4294967296, beyond the range -2147483648 to 2147483647.";
    QTest::newRow("long value quoted in part")
        << v25.file({{7, QByteArray(5000, '9')}})
        << "Value 7 (height) is " + QString(40, '9') + "..., beyond the range -32768 to 32767.";
    QTest::newRow("background beyond 32 bits")
        << v25.file({{29, "-2147483649"}})
        << "Value 29 (background colour) is -2147483649, beyond the range -2147483648 to "
           "2147483647.";
    QTest::newRow("step in the last group beyond 16 bits")
        << v25.file({{36, "99999"}})
        << "Value 36 (X Step) is 99999, beyond the range -32768 to "
           "32767.";
    QTest::newRow("small-wheel value a word")
        << v25.file({{28, "yes"}})
        << "Value 28 (Automatic Small Wheel) should be a whole number but is \"yes\".";
    QTest::newRow("2.0 small-wheel value a word")
        << v20.file({{29, "\"on\""}})
        << "Value 29 (Automatic Small Wheel) should be a whole number but is \"on\".";
    QTest::newRow("caption a boolean")
        << v25.file({{19, "#FALSE#"}})
        << "Value 19 (colour count) should be a text but is #FALSE#.";
    QTest::newRow("2.5 enabled state a number")
        << v25.file({{26, "1"}})
        << "Value 26 (colour mode enabled) should be #TRUE# or #FALSE# but is 1.";
    QTest::newRow("2.5 enabled state a text")
        << v25.file({{26, "\"#TRUE#\""}})
        << "Value 26 (colour mode enabled) should be #TRUE# or #FALSE# but is \"#TRUE#\".";
    QTest::newRow("1.9 enabled state no boolean")
        << v19.file({{26, "1"}})
        << "Value 26 (colour mode enabled) should be #TRUE# or #FALSE# but is 1.";
    QTest::newRow("1.9 lower-case design type is a colour")
        << v19.file({{20, "\"hypocycloid\""}})
        << "Value 20 (colour 1) should be a whole number but is \"hypocycloid\".";

    // Drawing modes other than the three, in every version
    const QString mode = "Value 17 (drawing mode) is %1, none of \"LINES\", \"DOTS\" and "
                         "\"CIRCLES\".";
    QTest::newRow("2.5 unknown mode") << v25.file({{17, "\"SQUARES\""}}) << mode.arg("\"SQUARES\"");
    QTest::newRow("2.5 mode in lower case") << v25.file({{17, "lines"}}) << mode.arg("\"lines\"");
    QTest::newRow("2.0 mode a number") << v20.file({{17, "1"}}) << mode.arg("1");
    QTest::newRow("1.9 empty mode") << v19.file({{17, "\"\""}}) << mode.arg("\"\"");

    // Malformed values
    QTest::newRow("no closing quote") << v25.file({{20, "\"EPICYCLOID"}})
                                      << "Value 20 (design type) has no closing double quote.";
    // A quoted text may hold commas, so the next quote on the line closes it.
    QTest::newRow("quote closed by the next value")
        << v25.file({{19, "\"TWO COLOURS"}})
        << "Value 19 (colour count) holds characters after its closing double quote.";
    QTest::newRow("characters after the closing quote")
        << v25.file({{17, "\"LINES\"X"}})
        << "Value 17 (drawing mode) holds characters after its closing double quote.";
    QTest::newRow("stray quote") << v25.file({{20, "EPI\"CYCLOID"}})
                                 << "Value 20 (design type) holds a stray double quote.";
    QTest::newRow("malformed ignored value") << v20p.file({{30, "\"x"}})
                                             << "Value 30 (unused value) has no closing double "
                                                "quote.";

    // Files that end too early
    QTest::newRow("ends after value 12")
        << v25.file({}, 12) << "The file ends before value 13 (Flip).";
    QTest::newRow("ends after value 19")
        << v25.file({}, 19) << "The file ends before value 20 (design type).";
    QTest::newRow("1.9 ends after value 24")
        << v19.file({}, 24) << "The file ends before value 25 (unused value).";
    QTest::newRow("1.9 ends after value 25")
        << v19.file({}, 25) << "The file ends before value 26 (colour mode enabled).";
    QTest::newRow("2.0 + ends after value 28")
        << v20.file({}, 28) << "The file ends before value 29 (Automatic Small Wheel).";
    QTest::newRow("2.0 % ends after value 29")
        << v20p.file({}, 29) << "The file ends before value 30 (unused value).";
    QTest::newRow("2.0 % ends after value 30")
        << v20p.file({}, 30) << "The file ends before value 31 (unused value).";
    QTest::newRow("ends after value 25")
        << v25.file({}, 25) << "The file ends before value 26 (colour mode enabled).";
    QTest::newRow("2.5 ends after value 29")
        << v25.file({}, 29) << "The file ends before value 30 (division).";
    QTest::newRow("2.5 ends between the positions")
        << v25.file({}, 32)
        << "The file ends before value 33 (Y Pos). X Pos and Y Pos are stored together.";
    const QString group = "The file ends before value %1. Values 34 to 37 are stored together.";
    QTest::newRow("2.5 ends after value 34") << v25.file({}, 34) << group.arg("35 (Y Position)");
    QTest::newRow("2.5 ends after value 36") << v25.file({}, 36) << group.arg("37 (Y Step)");
}

void TestDamagedFiles::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    const LoadResult r = readParameters(view(file));
    QVERIFY(!r.ok());
    QCOMPARE(QString::fromStdString(r.problem), problem);
}

RSX_TEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
