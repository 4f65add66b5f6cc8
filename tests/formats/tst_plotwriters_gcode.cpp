/*
 * Round-trips plot drawings through writeGcode and the fixture's readGcode. Each test writes into
 * memory with the fixture's written helper, parses the result, and compares it with values derived
 * from the input. The tests cover stroke positions under the chosen origin with y flipped,
 * placeholder expansion and its placement, and decimal points under a German locale.
 */
#include "PlotWriterFixture.h"
#include "TestMain.h"

#include <QBuffer>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <clocale>
#include <cmath>
#include <functional>
#include <tuple>

using namespace rsx;
using namespace plotwriterfixture;

class TestPlotWritersGcode : public QObject {
    Q_OBJECT
private slots:
    void gcodeDrawsTheStrokes_data();
    void gcodeDrawsTheStrokes();
    void gcodeExpandsThePlaceholders();
    void numbersKeepTheirPointInAGermanLocale();
};

// Each fixture drawing runs with default options and again with a centred origin and pen commands.
// One extra row adds a two-line pen-up command and a zero travel feed.
void TestPlotWritersGcode::gcodeDrawsTheStrokes_data()
{
    QTest::addColumn<PlotDrawing>("input");
    QTest::addColumn<GcodeOptions>("options");
    GcodeOptions zMoves;
    GcodeOptions centred;
    centred.origin = GcodeOrigin::Centre;
    centred.pen = GcodePen::Commands;
    GcodeOptions rapid;
    rapid.pen = GcodePen::Commands;
    rapid.penUpCommands = QStringLiteral("M3 S30\nG4 P0.2");
    rapid.penDownCommands = QStringLiteral("M3 S90");
    rapid.travelFeed = 0;
    for (const auto &[name, d] : drawings()) {
        QTest::addRow("%s, z moves", name) << d << zMoves;
        QTest::addRow("%s, centred, pen commands", name) << d << centred;
    }
    QTest::newRow("two colours, travel at the machine's speed") << drawings()[1].second << rapid;
}

void TestPlotWritersGcode::gcodeDrawsTheStrokes()
{
    QFETCH(PlotDrawing, input);
    QFETCH(GcodeOptions, options);
    const QByteArray text = written(
        [&](QIODevice &out, QString *error) { return writeGcode(input, options, out, error); });
    // A pen-up command of two lines reads as its first; the second is text.
    GcodeOptions reading = options;
    reading.penUpCommands = options.penUpCommands.section(QLatin1Char('\n'), 0, 0);
    const GcodeRead read = readGcode(text, reading);
    QVERIFY2(read.ok, qPrintable(read.fault));
    QVERIFY(read.millimetresFirst);
    // Any leftover text must be the second pen-up line, so a row with a one-line pen-up command
    // passes only if nothing is left over.
    for (const QByteArray &line : read.text)
        QVERIFY2(line == "G4 P0.2", line.constData());
    // Points are shifted by the origin and y is flipped. On a 100 by 100 sheet, (10, 90) becomes
    // (-40, -40) when centred, and (10, 10) with the origin at the bottom-left.
    const QPointF origin = options.origin == GcodeOrigin::Centre
                               ? QPointF(input.size.width() / 2, input.size.height() / 2)
                               : QPointF(0, input.size.height());
    std::vector<Polyline> want;
    for (const PlotStroke &s : input.strokes) {
        Polyline line;
        for (QPointF p : s.points)
            line.points.emplace_back(p.x() - origin.x(), origin.y() - p.y());
        want.push_back(line);
    }
    // Coordinates are printed with three decimals, so half the last digit plus a little slack
    // bounds the rounding.
    compareLines(read.lines, want, 0.0005 + 1e-9);
}

void TestPlotWritersGcode::gcodeExpandsThePlaceholders()
{
    const PlotDrawing input = drawings()[1].second;
    GcodeOptions options;
    options.before = QStringLiteral("; frame {minx} {miny} {maxx} {maxy} {width} {height}\n"
                                    "M0 {pen} {colour}\n");
    options.between = QStringLiteral("M0 change to pen {pen} {colour}");
    options.after = QStringLiteral("; done {pen}\r\n");
    const QByteArray text = written(
        [&](QIODevice &out, QString *error) { return writeGcode(input, options, out, error); });
    const GcodeRead read = readGcode(text, options);
    QVERIFY2(read.ok, qPrintable(read.fault));
    // The closing CRLF is not part of the read text. The {pen} in the closing template is 1, the
    // pen left after the two changes.
    QCOMPARE(read.text, (QByteArrayList{"; frame 10.000 10.000 170.000 140.000 160.000 130.000",
                                        "M0 1 #c80000", "M0 change to pen 2 #0000c8",
                                        "M0 change to pen 1 #c80000", "; done 1"}));
    // The change comes after the first colour's stroke and before the next.
    const qsizetype change = text.indexOf("M0 change to pen 2");
    QVERIFY(text.indexOf("X60.000 Y130.000") < change);
    QVERIFY(change < text.indexOf("X150.000 Y50.000"));

    // Placeholder names are case-sensitive, so {Pen} is unknown: the write fails, names it in the
    // error, and writes nothing.
    options.between = QStringLiteral("M0 {colour} {Pen}");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(!writeGcode(input, options, buffer, &error));
    QVERIFY2(error.contains(QStringLiteral("{Pen}")), qPrintable(error));
    QVERIFY(buffer.data().isEmpty());
}

void TestPlotWritersGcode::numbersKeepTheirPointInAGermanLocale()
{
    // The setlocale query result is copied because a later setlocale call may overwrite the string
    // it points to.
    const QLocale before;
    const QByteArray cBefore = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library's German numbers only where the system has them.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const PlotDrawing input = drawings()[2].second;
    const QByteArray gcode =
        written([&](QIODevice &out, QString *error) { return writeGcode(input, {}, out, error); });
    const QByteArray thetaRho = written(
        [&](QIODevice &out, QString *error) { return writeThetaRho(input, {}, out, error); });
    // Both locales are restored before any check, since a failing QVERIFY returns at once and
    // would leave German in force for later tests.
    std::setlocale(LC_ALL, cBefore.constData());
    QLocale::setDefault(before);

    const GcodeRead read = readGcode(gcode, {});
    QVERIFY2(read.ok, qPrintable(read.fault));
    QCOMPARE(read.lines.size(), size_t(1));
    QVERIFY(readThetaRho(thetaRho).ok);
    // A digit, a comma and a digit would be a decimal comma in either output.
    for (const QByteArray &text : {gcode, thetaRho})
        QVERIFY(!QString::fromLatin1(text).contains(QRegularExpression(QStringLiteral("\\d,\\d"))));
}

RSX_TEST_MAIN(TestPlotWritersGcode)
#include "tst_plotwriters_gcode.moc"
