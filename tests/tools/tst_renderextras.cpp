// The renderer's options for the piece and the colour flow: each replaces
// its one setting of the design loaded, is saved in layout 3.0 by
// --rsx-out, and a value out of range or an unusable path is refused.

#include "RenderProcess.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using rsxtest::runRender;

namespace {

// Builds the path of a shipped example design from its bare name, e.g. "racetrack-rose" gives
// ROSETRIX_EXAMPLES "/racetrack-rose.rsx".
QString example(const char *name)
{
    return QStringLiteral(ROSETRIX_EXAMPLES "/%1.rsx").arg(QLatin1String(name));
}

} // namespace

class RenderExtrasTest : public QObject {
    Q_OBJECT

private slots:
    // The settings given replace the loaded design's; the rest stay.
    void settingsSaved_data()
    {
        // The renderer's arguments; each run adds "--rsx-out -" after them.
        QTest::addColumn<QStringList>("arguments");
        // Lines that must each appear whole in the saved file, compared with the carriage return
        // the file ends each line with.
        QTest::addColumn<QStringList>("lines");
        // No design file is named here, so the expected "FLOW","OFF" line shows that a setting not
        // given keeps the loaded design's value.
        QTest::newRow("racetrack on the start-up design")
            << QStringList{"--piece", "racetrack", "--piece-straight", "150"}
            << QStringList{"\"PIECE\",\"RACETRACK\"", "\"STRAIGHT\",150", "\"FLOW\",\"OFF\""};
        // The example's first line must come through unchanged beside its racetrack, while only
        // the turn is replaced.
        QTest::newRow("example turned, its racetrack kept")
            << QStringList{example("racetrack-rose"), "--piece-turn", "30"}
            << QStringList{"12,5,6,0,0,0,0", "\"PIECE\",\"RACETRACK\"", "\"TURN\",30"};
        QTest::newRow("star") << QStringList{"--piece",      "polygon", "--piece-sides",     "7",
                                             "--piece-pull", "100",     "--piece-roundness", "0"}
                              << QStringList{"\"PIECE\",\"POLYGON\"", "\"SIDES\",7", "\"PULL\",100",
                                             "\"ROUNDNESS\",0"};
        QTest::newRow("colour flow")
            << QStringList{"--flow",         "lap",
                           "--flow-colours", "hues",
                           "--flow-shape",   "there-and-back",
                           "--flow-repeats", "4",
                           "--flow-pens",    "12"}
            << QStringList{"\"PIECE\",\"CIRCLE\"",      "\"FLOW\",\"LAP\"",
                           "\"FLOW COLOURS\",\"HUES\"", "\"FLOW SHAPE\",\"THERE AND BACK\"",
                           "\"FLOW REPEATS\",4",        "\"FLOW PENS\",12"};
        // The path data holds spaces and commas yet must be saved as one quoted value.
        QTest::newRow("path") << QStringList{"--piece", "path", "--piece-path",
                                             "M 100,0 L 0,100 L -100,0 L 0,-100 Z"}
                              << QStringList{"\"PIECE\",\"PATH\"",
                                             "\"PATH\",\"M 100,0 L 0,100 L -100,0 L 0,-100 Z\""};
    }
    void settingsSaved()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        // "--rsx-out -" writes the saved design to standard output, so r.out holds the whole file.
        const rsxtest::RenderResult r = runRender(arguments + QStringList{"--rsx-out", "-"});
        QVERIFY2(r.status == 0, r.err.constData());
        // Splitting on '\n' leaves each line ending in '\r', and the file's closing "\r\n" leaves
        // an empty last element, which is why the END line is looked for at size() - 2.
        const QList<QByteArray> written = r.out.split('\n');
        QCOMPARE(written.front(), QByteArray("\"ROSETRIX DESIGN\",\"3.0\"\r"));
        QCOMPARE(written.at(written.size() - 2), QByteArray("\"END\"\r"));
        for (const QString &line : lines)
            QVERIFY2(written.contains(line.toLatin1() + '\r'), qPrintable(line));
    }

    // The classic values give the classic file.
    void classicValuesSaveTheClassicLayout()
    {
        // Circle, no turn and no flow; the saved output must not start with the 3.0 header.
        const rsxtest::RenderResult r = runRender(
            {"--piece", "circle", "--piece-turn", "0", "--flow", "off", "--rsx-out", "-"});
        QCOMPARE(r.status, 0);
        QVERIFY(!r.out.startsWith("\"ROSETRIX DESIGN\""));
        // Exactly ten CRLF line endings, the length of the older start-up layout.
        QCOMPARE(r.out.count("\r\n"), 10);
    }

    // A refused setting names itself; nothing is written.
    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such piece") << QStringList{"--piece", "hexagon"}
                                       << "--piece hexagon: one of circle, racetrack, oval, "
                                          "polygon, path";
        QTest::newRow("sides out of range")
            << QStringList{"--piece-sides", "2"}
            << "--piece-sides 2: The piece's number of sides is 2; it must lie between 3 and 16.";
        QTest::newRow("not a number")
            << QStringList{"--piece-turn", "half"} << "--piece-turn half: a whole number";
        QTest::newRow("pens out of range")
            << QStringList{"--flow-pens", "65"} << "--flow-pens 65: 2 to 64";
        QTest::newRow("given twice")
            << QStringList{"--flow", "lap", "--flow", "curve"} << "--flow is given twice";
        QTest::newRow("empty path")
            << QStringList{"--piece-path", " "} << "--piece-path: the path data is empty";
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // "--rsx-out -" is added here too, so an empty r.out shows that nothing was written even
        // though output was asked for.
        const rsxtest::RenderResult r = runRender(arguments + QStringList{"--rsx-out", "-"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
    }

    // A flowing design draws hundreds of colours on the canvas; the vector
    // outputs draw them with the design's few pens, the pictures as drawn.
    void flowingColoursDrawnWithItsPens_data()
    {
        QTest::addColumn<QString>("file");
        // Only capture group 1 is collected, so the pattern decides what counts as one pen: a hex
        // colour for SVG and G-code, the whole "SPn" command for HP-GL.
        QTest::addColumn<QString>("colour"); // a pattern whose first group is one pen
        QTest::addColumn<int>("pens");
        QTest::addColumn<QStringList>("options");
        // Only lower-case six-digit hex strokes are matched.
        const char *svgStroke = "stroke=\"(#[0-9a-f]{6})\"";
        QTest::newRow("SVG, 3 pens") << "flow.svg" << svgStroke << 3 << QStringList();
        QTest::newRow("SVG, 7 pens") << "flow.svg" << svgStroke << 7 << QStringList();
        QTest::newRow("HP-GL, 4 pens") << "flow.hpgl"
                                       << "(SP\\d+);" << 4 << QStringList();
        // The before and between templates make each pen change leave a "(pen #rrggbb)" comment in
        // the G-code, which the pattern then reads back.
        QTest::newRow("G-code, 5 pens")
            << "flow.gcode"
            << "\\(pen (#[0-9a-f]{6})\\)" << 5
            << QStringList{"--gcode-before", "(pen {colour})", "--gcode-between", "(pen {colour})"};
    }

    void flowingColoursDrawnWithItsPens()
    {
        QFETCH(QString, file);
        QFETCH(QString, colour);
        QFETCH(int, pens);
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        const rsxtest::RenderResult r = runRender(
            QStringList{example("three-colour-rose"), "--flow", "distance", "--flow-repeats", "3",
                        "--flow-pens", QString::number(pens), "-o", path} +
            options);
        QVERIFY2(r.status == 0, r.err.constData());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(written.readAll());
        QSet<QString> seen;
        const QRegularExpression pattern(colour);
        // Each match adds its pen to the set, so a pen used many times counts once.
        for (auto it = pattern.globalMatch(text); it.hasNext();)
            seen.insert(it.next().captured(1));
        // Because the capture includes "SP", this removes the pen-0 command before counting.
        seen.remove(QStringLiteral("SP0")); // the pen put away
        // With 3 pens, three distinct strokes pass and four fail; a single colour also fails,
        // since the flow must use more than one pen.
        QVERIFY2(seen.size() > 1 && seen.size() <= pens, qPrintable(QString::number(seen.size())));
    }

    // A path the engine cannot draw is refused once the piece is whole.
    void unusablePathRefused()
    {
        const rsxtest::RenderResult r =
            runRender({"--piece", "path", "--piece-path", "M 0,0 L 100,0", "--rsx-out", "-"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(RenderExtrasTest)
#include "tst_renderextras.moc"
