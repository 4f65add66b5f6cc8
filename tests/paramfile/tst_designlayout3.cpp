// Layout 3.0, the design file with a piece or a colour flow: saved, read and
// saved again byte for byte; classic designs keep layout 2.5's bytes;
// damage refused whole with one sentence; the classic reader names the
// newer layout.

#include "DesignLayout3.h"
#include "ParamFileTestSupport.h"
#include "ParameterReader.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"

#include <QTest>

using rsx::ColourFlow;
using rsx::DesignExtras;
using rsx::PieceForm;

Q_DECLARE_METATYPE(DesignExtras)

namespace {

const char kHeader[] = "\"ROSETRIX DESIGN\",\"3.0\"\r\n";

// A design that is not the start-up one, so the classic lines show it.
rsx::ParameterValues someValues()
{
    rsx::DesignParameters p;
    p.largewheel = 180;
    p.smallwheel = 47;
    p.designtype = rsx::text::kEpicycloid;
    p.colourcount = rsx::text::kThreeColours;
    return rsx::parameterValuesOf(p);
}

DesignExtras piece(PieceForm form)
{
    DesignExtras x;
    x.piece.form = form;
    return x;
}

// A racetrack design as Save writes it, with one line replaced or dropped.
QByteArray racetrackFile()
{
    DesignExtras x = piece(PieceForm::Racetrack);
    x.piece.straight = 150;
    return QByteArray::fromStdString(rsx::formatDesign(someValues(), x));
}

QByteArray withLine(const QByteArray &from, const QByteArray &replaced)
{
    QByteArray file = racetrackFile();
    file.replace(from, replaced);
    return file;
}

} // namespace

class DesignLayout3Test : public QObject {
    Q_OBJECT

private slots:
    // Every piece form and the colour flow: a header, the classic lines as
    // 2.5 writes them, and the same bytes after reading and saving again.
    void roundTrip_data()
    {
        QTest::addColumn<DesignExtras>("extras");
        DesignExtras turned;
        turned.piece.turn = 30;
        QTest::newRow("circle turned") << turned;
        DesignExtras racetrack = piece(PieceForm::Racetrack);
        racetrack.piece.straight = 0;
        racetrack.piece.turn = 359;
        QTest::newRow("racetrack") << racetrack;
        DesignExtras oval = piece(PieceForm::Oval);
        oval.piece.aspect = 500;
        QTest::newRow("oval") << oval;
        DesignExtras polygon = piece(PieceForm::Polygon);
        polygon.piece.sides = 16;
        polygon.piece.roundness = 0;
        QTest::newRow("polygon") << polygon;
        DesignExtras star = piece(PieceForm::Polygon);
        star.piece.sides = 7;
        star.piece.pull = 100;
        star.piece.roundness = 35;
        QTest::newRow("star") << star;
        DesignExtras path = piece(PieceForm::Path);
        // Path data may hold commas, tabs and line breaks; the id any text.
        path.piece.path = "M 100,0 L 0,100\tL -100,0\r\nL 0,-1e2 Z";
        path.piece.pathId = "outline \"main\" 100% \xc3\xa9t\xc3\xa9";
        QTest::newRow("path") << path;
        DesignExtras flow;
        flow.flow.by = rsx::FlowBy::Distance;
        flow.flow.colours = rsx::FlowColours::Hues;
        flow.flow.shape = rsx::FlowShape::ThereAndBack;
        flow.flow.repeats = 100;
        flow.flow.pens = 2;
        QTest::newRow("colour flow") << flow;
        DesignExtras both = star;
        both.flow.by = rsx::FlowBy::Curve;
        both.flow.pens = 64;
        QTest::newRow("star with the flow by curve") << both;
        // A piece switched back from a path keeps the path it had.
        DesignExtras kept = path;
        kept.piece.form = PieceForm::Oval;
        QTest::newRow("oval keeping a path") << kept;
    }
    void roundTrip()
    {
        QFETCH(DesignExtras, extras);
        const rsx::ParameterValues values = someValues();
        QVERIFY(rsx::unwritableReason(values, extras).empty());
        const std::string file = rsx::formatDesign(values, extras);
        const std::string classic = rsx::formatParameters(values);
        QVERIFY(file.rfind(kHeader, 0) == 0);
        QCOMPARE(file.substr(sizeof kHeader - 1, classic.size()), classic);
        QVERIFY(file.size() > 8 && file.compare(file.size() - 7, 7, "\"END\"\r\n") == 0);

        const rsx::LoadResult read = rsx::readParameters(file);
        QVERIFY2(read.ok(), read.problem.c_str());
        QCOMPARE(int(read.design->version), int(rsx::FileVersion::V3_0));
        QVERIFY(!read.design->isOldVersion());
        QVERIFY(read.design->values == values);
        QVERIFY(read.design->extras == extras);
        QCOMPARE(rsx::formatDesign(read.design->values, read.design->extras), file);
    }

    // A classic design keeps layout 2.5's bytes, whatever else it holds.
    void classicKeepsItsBytes()
    {
        const QByteArray fixture = rsxtest::fixture("v25_complete.rsx");
        const rsx::LoadResult read = rsx::readParameters(rsxtest::view(fixture));
        QVERIFY(read.ok());
        QVERIFY(read.design->extras.isClassic());
        DesignExtras classic;
        classic.flow.pens = 12; // only read with a flow
        QCOMPARE(QByteArray::fromStdString(rsx::formatDesign(read.design->values, classic)),
                 fixture);
    }

    // Damage anywhere refuses the whole file with one sentence.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown keyword")
            << withLine("\"ASPECT\",60", "\"ASPECT RATIO\",60")
            << "Line 14 starts with \"ASPECT RATIO\", which is no keyword of a design file.";
        QTest::newRow("cut short") << racetrackFile().left(racetrackFile().indexOf("\"FLOW\""))
                                   << "The file ends without its END line; it may have been cut "
                                      "short.";
        QTest::newRow("bad number")
            << withLine("\"SIDES\",5", "\"SIDES\",five")
            << "Line 15 (SIDES) should hold a whole number but holds \"five\".";
        QTest::newRow("number beyond 32 bits")
            << withLine("\"TURN\",0", "\"TURN\",4294967296")
            << "Line 18 (TURN) should hold a whole number but holds 4294967296.";
        QTest::newRow("pens out of range")
            << withLine("\"FLOW PENS\",6", "\"FLOW PENS\",65")
            << "Line 23 (FLOW PENS) holds 65, outside its range 2 to 64.";
        QTest::newRow("repeats out of range")
            << withLine("\"FLOW REPEATS\",1", "\"FLOW REPEATS\",0")
            << "Line 22 (FLOW REPEATS) holds 0, outside its range 1 to 100.";
        QTest::newRow("unknown piece")
            << withLine("\"RACETRACK\"", "\"HEXAGON\"")
            << "Line 12 (PIECE) holds \"HEXAGON\", none of \"CIRCLE\", \"RACETRACK\", \"OVAL\", "
               "\"POLYGON\" or \"PATH\".";
        QTest::newRow("setting twice") << withLine("\"PULL\",0", "\"SIDES\",6")
                                       << "Line 17 (SIDES) repeats a setting given before.";
        QTest::newRow("two values") << withLine("\"PULL\",0", "\"PULL\",0,1")
                                    << "Line 17 (PULL) should hold one value after its keyword.";
        QTest::newRow("unquoted path")
            << withLine("\"PULL\",0", "\"PATH\",M 0 0 Z")
            << "Line 17 (PATH) should hold a quoted text but holds \"M 0 0 Z\".";
        QTest::newRow("broken escape")
            << withLine("\"PULL\",0", "\"PATH ID\",\"a%2\"")
            << "Line 17 (PATH ID) holds a % that is not followed by two hex digits.";
        QTest::newRow("unclosed quote")
            << withLine("\"PULL\",0", "\"PATH\",\"M 0 0 Z")
            << "Line 17 (PATH) holds a value that has no closing double quote.";
        QTest::newRow("after the end") << racetrackFile() + "\"PIECE\",\"OVAL\"\r\n"
                                       << "Line 25 comes after the END line, which ends the file.";
        QTest::newRow("end with a value")
            << withLine("\"END\"", "\"END\",1") << "Line 24 (END) holds more than its keyword.";
        QTest::newRow("newer layout")
            << withLine("\"3.0\"", "\"3.1\"")
            << "The file was saved by a newer Rosetrix (layout 3.1) and needs it to be loaded; "
               "this Rosetrix reads layouts up to 3.0.";
        QTest::newRow("much newer layout")
            << withLine("\"3.0\"", "\"12.0\"")
            << "The file was saved by a newer Rosetrix (layout 12.0) and needs it to be loaded; "
               "this Rosetrix reads layouts up to 3.0.";
        QTest::newRow("layout never written")
            << withLine("\"3.0\"", "\"2.7\"")
            << "The header names the layout \"2.7\", which no Rosetrix has written.";
        QTest::newRow("classic value damaged")
            << withLine("180,47", "180x,47")
            << "Value 1 (large wheel size) should be a whole number but is \"180x\".";
        QByteArray short37 = racetrackFile();
        const qsizetype lastLineEnd = short37.indexOf("\r\n\"PIECE\"");
        const qsizetype lastComma = short37.lastIndexOf(',', lastLineEnd);
        short37.remove(lastComma, lastLineEnd - lastComma);
        QTest::newRow("classic lines short")
            << short37
            << "The file ends before value 37 (Y Step). Values 34 to 37 are stored together.";
        QByteArray long37 = racetrackFile();
        long37.insert(lastLineEnd, ",5");
        QTest::newRow("classic lines long")
            << long37
            << "Lines 2 to 11 should hold the 37 values of the classic panel, no fewer and no "
               "more.";
        QTest::newRow("ends in the classic lines")
            << QByteArray(kHeader) + rsxtest::fixture("v25_complete.rsx").left(60)
            << "The file ends within its ten lines of the classic panel.";
        QTest::newRow("oversized")
            << withLine("\"PULL\",0",
                        "\"PATH\",\"" + QByteArray(int(rsx::kMaxDesignFileSize), 'L') + "\"")
            << "The file is larger than 1 MB, the most a design file holds.";
    }
    void refused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        const rsx::LoadResult read = rsx::readParameters(rsxtest::view(file));
        QVERIFY(!read.ok());
        QCOMPARE(QString::fromStdString(read.problem), problem);
    }

    // Lines an editor changed are still read: LF alone, blank lines, a
    // keyword left out keeps its start-up value.
    void editedFile()
    {
        QByteArray file = racetrackFile();
        file.replace("\"ROUNDNESS\",20\r\n", "\r\n");
        file.replace("\r\n", "\n");
        const rsx::LoadResult read = rsx::readParameters(rsxtest::view(file));
        QVERIFY2(read.ok(), read.problem.c_str());
        QCOMPARE(read.design->extras.piece.straight, 150);
        QCOMPARE(read.design->extras.piece.roundness, rsx::PieceSettings().roundness);
    }

    // The reader of the classic layouts alone names the layout it met.
    void classicReaderMeetsTheHeader()
    {
        const rsx::LoadResult read = rsx::readClassicParameters(rsxtest::view(racetrackFile()));
        QVERIFY(!read.ok());
        QCOMPARE(QString::fromStdString(read.problem),
                 QStringLiteral("The file was saved by a newer Rosetrix (layout 3.0) and needs "
                                "it to be loaded; this reads only the classic layouts 1.9 to "
                                "2.5."));
    }

    // A path that makes the file larger than it may be is not saved.
    void oversizedPathNotSaved()
    {
        DesignExtras x = piece(PieceForm::Path);
        x.piece.path = std::string(rsx::kMaxDesignFileSize, 'L');
        QCOMPARE(QString::fromStdString(rsx::unwritableReason(someValues(), x)),
                 QStringLiteral("The piece's path is too long for a design file, which holds "
                                "at most 1 MB."));
    }
};

QTEST_GUILESS_MAIN(DesignLayout3Test)
#include "tst_designlayout3.moc"
