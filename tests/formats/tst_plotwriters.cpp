/*
 * Tests the HP-GL, G-code and theta-rho writers by writing small hand-made drawings into a memory
 * buffer, reading the bytes back with the minimal readers defined here, and comparing the
 * recovered pen-down runs with positions worked out independently. Each reader records a fault in
 * ok and fault and keeps reading, so every test checks ok before it looks at the geometry.
 * Expected positions come from expectedUnits for HP-GL, from an origin shift and a y flip for
 * G-code, and from a bounds-centred scaling to maxRho for theta-rho. The remaining tests check
 * that refused input leaves the buffer empty, that pen numbers wrap round a carousel, that
 * placeholders expand, and that numbers keep a decimal point under a German locale.
 */
#include "PlotWriters.h"
#include "TestMain.h"

#include <QBuffer>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <clocale>
#include <cmath>
#include <functional>

using namespace rsx;

namespace {

// The placeholder test expects 200 to print as c8, so these colours come out as #c80000 and
// #0000c8 there.
constexpr ColourValue kRed = makeColour(200, 0, 0);
constexpr ColourValue kBlue = makeColour(0, 0, 200);
constexpr ColourValue kGreen = makeColour(0, 150, 0);
constexpr double kPi = 3.14159265358979323846;

PlotStroke stroke(ColourValue colour, std::vector<QPointF> points)
{
    PlotStroke s;
    s.colour = colour;
    s.points = std::move(points);
    return s;
}

// The pen list holds each stroke colour once, in order of first use. In "two colours" that gives
// pens red then blue, and the later red stroke shares index 0.
PlotDrawing drawing(std::vector<PlotStroke> strokes)
{
    PlotDrawing d;
    d.size = QSizeF(200, 150);
    for (const PlotStroke &s : strokes)
        if (std::find(d.pens.begin(), d.pens.end(), s.colour) == d.pens.end())
            d.pens.push_back(s.colour);
    d.strokes = std::move(strokes);
    return d;
}

// The hand-made drawings every format is tried on, on a 200 x 150 mm sheet.
std::vector<std::pair<const char *, PlotDrawing>> drawings()
{
    std::vector<QPointF> circle;
    for (int i = 0; i <= 64; ++i)
        circle.emplace_back(100 + 50 * std::cos(i * kPi / 32), 75 + 50 * std::sin(i * kPi / 32));
    // cos and sin of 2π differ from those of 0 only by rounding, so the last point is set to the
    // first and the stroke closes exactly.
    circle.back() = circle.front();
    return {
        {"one stroke", drawing({stroke(kRed, {{20, 30}, {120, 40}, {90, 110}})})},
        {"two colours", drawing({stroke(kRed, {{10, 10}, {60, 20}}),
                                 stroke(kBlue, {{150, 100}, {170, 140}, {30, 120}}),
                                 stroke(kRed, {{80, 80}, {81, 75}})})},
        {"closed circle", drawing({stroke(kGreen, circle)})},
        {"sheet corners",
         drawing({stroke(kBlue, {{0, 0}, {200, 0}, {200, 150}, {0, 150}, {0, 0}})})},
        {"through the centre", drawing({stroke(kRed, {{0, 0}, {200, 150}})})},
    };
}

// Returns the written bytes on success and the text "failed" otherwise, so a failed write cannot
// pass as an empty, fault-free file. With an error pointer, the message goes back to the caller
// instead of being warned about.
QByteArray written(const std::function<bool(QIODevice &, QString *)> &write,
                   QString *error = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString message;
    const bool ok = write(buffer, &message);
    if (error)
        *error = message;
    else if (!ok)
        qWarning("%s", qPrintable(message));
    return ok ? buffer.data() : QByteArray("failed");
}

// One pen-down run: the pen it was drawn with and every point from where the pen went down.
struct Polyline {
    int pen = 0;
    std::vector<QPointF> points;
};

// ---- a small HP-GL reader: PU, PD and SP with absolute coordinates ----

struct HpglRead {
    bool ok = true;
    QString fault;
    // The two-letter code of each instruction, in order, so a test can check that IN comes first.
    QStringList instructions;
    // One entry per change from pen up to pen down. A PD that follows another PD extends the same
    // entry.
    std::vector<Polyline> lines;
    int maxPairs = 0; // in one PD
};

// Splits on ';' and takes the first two characters as the instruction. Faults do not stop the
// reading, and the last fault found is the one reported.
HpglRead readHpgl(const QByteArray &text)
{
    HpglRead r;
    int pen = 0;
    bool down = false;
    QPointF at;
    for (QByteArray part : text.split(';')) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        const QByteArray op = part.left(2);
        r.instructions << QString::fromLatin1(op);
        QList<QByteArray> args = part.mid(2).split(',');
        // A bare "PU" splits into one empty piece. Clearing it makes that mean no coordinates,
        // rather than a "not a whole number" fault.
        if (args.size() == 1 && args.front().isEmpty())
            args.clear();
        std::vector<double> numbers;
        for (const QByteArray &a : args) {
            bool ok = false;
            // toInt rejects a decimal point, so every coordinate the writer emits must be a whole
            // plotter unit.
            numbers.push_back(a.toInt(&ok));
            if (!ok) {
                r.ok = false;
                r.fault = QStringLiteral("not a whole number: ") + QString::fromLatin1(part);
            }
        }
        if (op == "SP") {
            if (down) {
                r.ok = false;
                r.fault = QStringLiteral("pen changed while down");
            }
            // An SP with no number counts as pen 0, the same as SP0.
            pen = numbers.empty() ? 0 : int(numbers.front());
        } else if (op == "PU" || op == "PD") {
            if (numbers.size() % 2) {
                r.ok = false;
                r.fault = QStringLiteral("odd coordinates: ") + QString::fromLatin1(part);
            }
            const bool nowDown = op == "PD";
            if (nowDown)
                r.maxPairs = std::max(r.maxPairs, int(numbers.size() / 2));
            // The run starts at the position the pen went down from. "PU10,20;PD30,40,50,60;"
            // gives one line: (10,20), (30,40), (50,60).
            if (nowDown && !down)
                r.lines.push_back({pen, {at}});
            down = nowDown;
            for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
                at = QPointF(numbers[i], numbers[i + 1]);
                if (down)
                    r.lines.back().points.push_back(at);
            }
        } else if (op != "IN") {
            r.ok = false;
            r.fault = QStringLiteral("unknown instruction ") + QString::fromLatin1(op);
        }
    }
    return r;
}

// Where the sheet's point should land in plotter units, worked out from the
// page as the plotter's user sees it: the sheet as large as fits inside the
// limits less the margin, in the middle of that room.
QPointF expectedUnits(QPointF p, QSizeF sheet, const HpglPaperLimits &limits,
                      const HpglOptions &options)
{
    // The margin is converted at 40 units per millimetre. Example with maxX 10000, maxY 7000, a 5
    // mm margin and the 200 x 150 sheet: m is 200, the room is 9600 x 6600, and s = min(48, 44) =
    // 44. Then left = 200 + 400 = 600 and top = 6800, so sheet point (0,0) lands at (600, 6800).
    const double m = options.marginMm * 40;
    const double roomX = limits.maxX - 2 * m, roomY = limits.maxY - 2 * m;
    if (options.orientation == PlotOrientation::Landscape) {
        const double s = std::min(roomX / sheet.width(), roomY / sheet.height());
        const double left = m + (roomX - sheet.width() * s) / 2;
        const double top = limits.maxY - m - (roomY - sheet.height() * s) / 2;
        // Sheet y grows downwards while plotter Y grows upwards, hence top minus y.
        return {left + p.x() * s, top - p.y() * s};
    }
    // Turned a quarter to the left: the page's top is the plotter's right
    // side (largest X) and its left the plotter's far side (largest Y).
    const double s = std::min(roomY / sheet.width(), roomX / sheet.height());
    // The sheet's height now runs along plotter X and its width along plotter Y, so the scale
    // swaps the room's sides.
    const double top = limits.maxX - m - (roomX - sheet.height() * s) / 2;
    const double left = limits.maxY - m - (roomY - sheet.width() * s) / 2;
    return {top - p.y() * s, left - p.x() * s};
}

// ---- a small G-code reader: G0/G1 X Y Z F and the pen's own commands ----

struct GcodeRead {
    bool ok = true;
    QString fault;
    std::vector<Polyline> lines; // pen: always 0
    QByteArrayList text;         // the lines that are not moves
    // True when G21 and G90 both came before the first move, so the coordinates are read as
    // absolute millimetres.
    bool millimetresFirst = false;
};

// Tracks the pen through either the configured command lines or Z words. G21 and G90 are recorded,
// and any other line that is not a G0 or G1 move is kept in text.
GcodeRead readGcode(const QByteArray &text, const GcodeOptions &options)
{
    GcodeRead r;
    bool down = false, metric = false, absolute = false, moved = false;
    QPointF at;
    double feed = 0;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Only a whole line equal to the command counts. A command spanning several lines would
        // never match, which is why the test passes only its first line.
        if (options.pen == GcodePen::Commands && line == options.penDownCommands.toUtf8()) {
            if (!down)
                r.lines.push_back({0, {at}});
            down = true;
            continue;
        }
        if (options.pen == GcodePen::Commands && line == options.penUpCommands.toUtf8()) {
            down = false;
            continue;
        }
        if (line == "G21") {
            metric = true;
            continue;
        }
        if (line == "G90") {
            absolute = true;
            continue;
        }
        if (!line.startsWith("G0 ") && !line.startsWith("G1 ")) {
            r.text << line;
            continue;
        }
        // Only the first move decides millimetresFirst; G21 or G90 arriving later does not count.
        if (!moved)
            r.millimetresFirst = metric && absolute;
        moved = true;
        const bool rapid = line.startsWith("G0 ");
        QPointF to = at;
        bool hasXy = false;
        for (const QByteArray &word : line.split(' ').mid(1)) {
            bool ok = false;
            const double v = word.mid(1).toDouble(&ok);
            // A number with a point must have exactly three decimals: in "X60.000", the size 7
            // minus the point's index 3 gives 4.
            if (!ok || (word.contains('.') && word.size() - word.indexOf('.') != 4)) {
                r.ok = false;
                r.fault = QStringLiteral("bad number: ") + QString::fromLatin1(line);
            }
            switch (word.at(0)) {
            case 'X':
                to.setX(v);
                hasXy = true;
                break;
            case 'Y':
                to.setY(v);
                hasXy = true;
                break;
            case 'F':
                feed = v;
                break;
            case 'Z':
                // A Z equal to penDownZ within 1e-9 puts the pen down, and any other Z lifts it.
                // Under pen commands, Z words are ignored.
                if (options.pen == GcodePen::ZMoves) {
                    const bool nowDown = std::abs(v - options.penDownZ) < 1e-9;
                    if (nowDown && !down)
                        r.lines.push_back({0, {at}});
                    down = nowDown;
                }
                break;
            default:
                r.ok = false;
                r.fault = QStringLiteral("unknown word: ") + QString::fromLatin1(line);
            }
        }
        // Moves with no X or Y, such as a Z lift on its own, add no point and get no speed check.
        if (!hasXy)
            continue;
        const double wanted = down ? options.drawFeed : options.travelFeed;
        // Drawing needs G1 at drawFeed. Travel needs G1 at travelFeed, or G0 when travelFeed is 0
        // or less. The feed is the last F seen on any line, so it carries over.
        if ((rapid && (down || options.travelFeed > 0)) || (!rapid && feed != wanted)) {
            r.ok = false;
            r.fault = QStringLiteral("wrong speed: ") + QString::fromLatin1(line);
        }
        at = to;
        if (down)
            r.lines.back().points.push_back(at);
    }
    return r;
}

// ---- a small theta-rho reader ----

struct ThetaRhoRead {
    bool ok = true;
    QString fault;
    std::vector<double> theta, rho;
};

// Skips blank lines and lines starting with '#'. Each other line must be two numbers with five
// decimals, as in "1.57080", where 7 - 1 = 6. A line with any other number of words pushes
// nothing, so theta and rho stay the same length.
ThetaRhoRead readThetaRho(const QByteArray &text)
{
    ThetaRhoRead r;
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> words = line.split(' ');
        bool okT = false, okR = false;
        if (words.size() == 2) {
            r.theta.push_back(words[0].toDouble(&okT));
            r.rho.push_back(words[1].toDouble(&okR));
        }
        const bool fiveDecimals = words.size() == 2 &&
                                  words[0].size() - words[0].indexOf('.') == 6 &&
                                  words[1].size() - words[1].indexOf('.') == 6;
        if (!okT || !okR || !fiveDecimals) {
            r.ok = false;
            r.fault = QStringLiteral("bad line: ") + QString::fromLatin1(line);
        }
    }
    return r;
}

// Projects p onto ab with the parameter clamped to [0, 1]. A zero-length segment gives the
// distance to a.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, d) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

// A failed check here returns from this helper only, but the test still counts as failed. Each
// axis is compared separately against the tolerance.
void compareLines(const std::vector<Polyline> &got, const std::vector<Polyline> &want,
                  double tolerance)
{
    QCOMPARE(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].pen, want[i].pen);
        QCOMPARE(got[i].points.size(), want[i].points.size());
        for (size_t j = 0; j < got[i].points.size(); ++j) {
            const QPointF d = got[i].points[j] - want[i].points[j];
            QVERIFY2(std::abs(d.x()) <= tolerance && std::abs(d.y()) <= tolerance,
                     qPrintable(QStringLiteral("stroke %1 point %2: (%3, %4) for (%5, %6)")
                                    .arg(i)
                                    .arg(j)
                                    .arg(got[i].points[j].x())
                                    .arg(got[i].points[j].y())
                                    .arg(want[i].points[j].x())
                                    .arg(want[i].points[j].y())));
        }
    }
}

} // namespace

// QFETCH needs these types registered to carry them in data columns.
Q_DECLARE_METATYPE(PlotDrawing)
Q_DECLARE_METATYPE(HpglOptions)
Q_DECLARE_METATYPE(GcodeOptions)
Q_DECLARE_METATYPE(ThetaRhoOptions)

class TestPlotWriters : public QObject {
    Q_OBJECT
private slots:
    void hpglDrawsTheStrokes_data();
    void hpglDrawsTheStrokes();
    void hpglPensWrapAround();
    void hpglRefusesWhatCannotBePlotted();
    void gcodeDrawsTheStrokes_data();
    void gcodeDrawsTheStrokes();
    void gcodeExpandsThePlaceholders();
    void thetaRhoFollowsThePath_data();
    void thetaRhoFollowsThePath();
    void thetaRhoRefusesBadOptions();
    void numbersKeepTheirPointInAGermanLocale();
};

// Every hand-made drawing with default options, then the corner square on every profile, paper and
// orientation.
void TestPlotWriters::hpglDrawsTheStrokes_data()
{
    QTest::addColumn<PlotDrawing>("input");
    QTest::addColumn<HpglOptions>("options");
    for (const auto &[name, d] : drawings())
        QTest::newRow(name) << d << HpglOptions{};
    // The sheet's corners on every plotter, paper and orientation, with no
    // margin when upright so the corners reach the limits themselves.
    const PlotDrawing corners = drawings()[3].second;
    for (HpglProfile profile : {HpglProfile::Hp7475A, HpglProfile::Hp7550A, HpglProfile::RolandDxy})
        for (const HpglPaperLimits &limits : hpglDevice(profile).papers)
            for (PlotOrientation orientation :
                 {PlotOrientation::Landscape, PlotOrientation::Portrait}) {
                HpglOptions options;
                options.profile = profile;
                options.paper = limits.paper;
                options.orientation = orientation;
                const bool upright = orientation == PlotOrientation::Portrait;
                options.marginMm = upright ? 0 : 5;
                // Labels the row by taking the paper's enum value as an index into these four
                // names.
                const char *paper[] = {"A4", "A3", "Letter", "Tabloid"};
                QTest::addRow("%s %s %s", hpglDevice(profile).name, paper[int(limits.paper)],
                              upright ? "portrait" : "landscape")
                    << corners << options;
            }
}

void TestPlotWriters::hpglDrawsTheStrokes()
{
    QFETCH(PlotDrawing, input);
    QFETCH(HpglOptions, options);
    const HpglDevice &device = hpglDevice(options.profile);
    // The row's paper is looked up among the profile's papers to get the limits that expectedUnits
    // needs.
    const HpglPaperLimits limits =
        *std::find_if(device.papers.begin(), device.papers.end(),
                      [&](const HpglPaperLimits &l) { return l.paper == options.paper; });
    const QByteArray text = written(
        [&](QIODevice &out, QString *error) { return writeHpgl(input, options, out, error); });
    const HpglRead read = readHpgl(text);
    QVERIFY2(read.ok, qPrintable(read.fault));
    QCOMPARE(read.instructions.front(), QStringLiteral("IN"));
    // The file ends with the pen lifted and put away as pen 0.
    QVERIFY(text.endsWith("PU;SP0;\n"));
    // No single PD may carry more pairs than the limit. Longer strokes must be split, and the
    // reader joins the pieces back into one run.
    QVERIFY(read.maxPairs <= options.maxPointsPerLine);
    std::vector<Polyline> want;
    for (const PlotStroke &s : input.strokes) {
        Polyline line;
        // Pens count from 1 and wrap at the device's pen count. For example, blue at index 1
        // becomes pen 2.
        line.pen =
            int(std::find(input.pens.begin(), input.pens.end(), s.colour) - input.pens.begin()) %
                device.pens +
            1;
        for (QPointF p : s.points)
            line.points.push_back(expectedUnits(p, input.size, limits, options));
        want.push_back(line);
    }
    // Half a unit allows for rounding to whole plotter units.
    compareLines(read.lines, want, 0.5 + 1e-6);
    for (const Polyline &line : read.lines)
        for (QPointF p : line.points)
            QVERIFY2(p.x() >= 0 && p.x() <= limits.maxX && p.y() >= 0 && p.y() <= limits.maxY,
                     qPrintable(QStringLiteral("%1, %2 outside").arg(p.x()).arg(p.y())));
}

// The drawing lists seven pens while eight colours are drawn. Index 6 wraps to 6 % 6 + 1 = 1, and
// the unlisted eighth colour takes the next index, 7, giving 7 % 6 + 1 = 2.
void TestPlotWriters::hpglPensWrapAround()
{
    // Eight colours on a six pen carousel, the last not among the drawing's
    // pens: it comes after them.
    PlotDrawing input;
    input.size = QSizeF(100, 100);
    for (int i = 0; i < 8; ++i) {
        const ColourValue colour = makeColour(i * 30, 0, 0);
        if (i < 7)
            input.pens.push_back(colour);
        input.strokes.push_back(stroke(colour, {{10.0 * i, 10}, {10.0 * i, 90}}));
    }
    // Swapping the first two strokes shows that strokes keep their given order: the output starts
    // with pen 2, then pen 1.
    std::swap(input.strokes[0], input.strokes[1]);
    const HpglRead read = readHpgl(
        written([&](QIODevice &out, QString *error) { return writeHpgl(input, {}, out, error); }));
    QVERIFY2(read.ok, qPrintable(read.fault));
    std::vector<int> pens;
    for (const Polyline &line : read.lines)
        pens.push_back(line.pen);
    QCOMPARE(pens, (std::vector<int>{2, 1, 3, 4, 5, 6, 1, 2}));
}

void TestPlotWriters::hpglRefusesWhatCannotBePlotted()
{
    const PlotDrawing good = drawings()[0].second;
    PlotDrawing notANumber = good;
    // A NaN coordinate must be refused with a "not a number" message.
    notANumber.strokes[0].points[1].setX(std::nan(""));
    HpglOptions letterOn7550;
    letterOn7550.profile = HpglProfile::Hp7550A;
    letterOn7550.paper = PlotPaper::Letter;
    HpglOptions wideMargin;
    wideMargin.marginMm = 120;
    const std::vector<std::tuple<PlotDrawing, HpglOptions, QString>> cases = {
        {good, letterOn7550, QStringLiteral("Letter")},
        {good, wideMargin, QStringLiteral("margin")},
        {PlotDrawing{}, HpglOptions{}, QStringLiteral("nothing to draw")},
        {notANumber, HpglOptions{}, QStringLiteral("not a number")},
    };
    // Each case must fail, name its cause in the message, and leave the buffer untouched.
    for (const auto &[input, options, message] : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!writeHpgl(input, options, buffer, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(buffer.data().isEmpty());
    }
}

void TestPlotWriters::gcodeDrawsTheStrokes_data()
{
    QTest::addColumn<PlotDrawing>("input");
    QTest::addColumn<GcodeOptions>("options");
    GcodeOptions zMoves;
    GcodeOptions centred;
    centred.origin = GcodeOrigin::Centre;
    centred.pen = GcodePen::Commands;
    GcodeOptions rapid;
    rapid.pen = GcodePen::Commands;
    // A two-line pen-up command, and rapid travel: with travelFeed 0, the reader expects moves
    // with the pen up to be G0.
    rapid.penUpCommands = QStringLiteral("M3 S30\nG4 P0.2");
    rapid.penDownCommands = QStringLiteral("M3 S90");
    rapid.travelFeed = 0;
    for (const auto &[name, d] : drawings()) {
        QTest::addRow("%s, z moves", name) << d << zMoves;
        QTest::addRow("%s, centred, pen commands", name) << d << centred;
    }
    QTest::newRow("two colours, travel at the machine's speed") << drawings()[1].second << rapid;
}

void TestPlotWriters::gcodeDrawsTheStrokes()
{
    QFETCH(PlotDrawing, input);
    QFETCH(GcodeOptions, options);
    const QByteArray text = written(
        [&](QIODevice &out, QString *error) { return writeGcode(input, options, out, error); });
    // A pen-up command of two lines reads as its first; the second is text.
    GcodeOptions reading = options;
    // The reader matches whole lines, so only the first line of the command marks pen up and the
    // dwell shows up as text.
    reading.penUpCommands = options.penUpCommands.section(QLatin1Char('\n'), 0, 0);
    const GcodeRead read = readGcode(text, reading);
    QVERIFY2(read.ok, qPrintable(read.fault));
    QVERIFY(read.millimetresFirst);
    // Every other line must be a move, G21, G90 or a pen command. Only the dwell may appear as
    // extra text.
    for (const QByteArray &line : read.text)
        QVERIFY2(line == "G4 P0.2", line.constData());
    // Sheet y is flipped about the origin. With the default bottom-left origin on a 150 mm sheet,
    // (10, 10) becomes (10, 140).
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
    // Three decimals round within half a thousandth.
    compareLines(read.lines, want, 0.0005 + 1e-9);
}

void TestPlotWriters::gcodeExpandsThePlaceholders()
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
    // The frame is the bounds of the strokes: x from 10 to 170 and y from 10 to 140, so 160 wide
    // and 130 high. The \r\n after the "done" line is trimmed away by the reader.
    QCOMPARE(read.text, (QByteArrayList{"; frame 10.000 10.000 170.000 140.000 160.000 130.000",
                                        "M0 1 #c80000", "M0 change to pen 2 #0000c8",
                                        "M0 change to pen 1 #c80000", "; done 1"}));
    // The change comes after the first colour's stroke and before the next.
    const qsizetype change = text.indexOf("M0 change to pen 2");
    // (60, 20) is the end of the first red stroke, and y = 150 - 20 = 130. The blue stroke starts
    // at (150, 100), which becomes Y50.
    QVERIFY(text.indexOf("X60.000 Y130.000") < change);
    QVERIFY(change < text.indexOf("X150.000 Y50.000"));

    // Placeholders are case-sensitive: an unknown one must refuse the write, be named in the
    // error, and leave nothing written.
    options.between = QStringLiteral("M0 {colour} {Pen}");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(!writeGcode(input, options, buffer, &error));
    QVERIFY2(error.contains(QStringLiteral("{Pen}")), qPrintable(error));
    QVERIFY(buffer.data().isEmpty());
}

void TestPlotWriters::thetaRhoFollowsThePath_data()
{
    QTest::addColumn<PlotDrawing>("input");
    QTest::addColumn<ThetaRhoOptions>("options");
    const struct {
        const char *name;
        ThetaRhoEnd start, end;
        ThetaRhoJoin join;
    } ways[] = {
        {"centre to rim, straight", ThetaRhoEnd::Centre, ThetaRhoEnd::Rim, ThetaRhoJoin::Straight},
        {"rim to centre, straight", ThetaRhoEnd::Rim, ThetaRhoEnd::Centre, ThetaRhoJoin::Straight},
        {"centre to centre, spiral", ThetaRhoEnd::Centre, ThetaRhoEnd::Centre,
         ThetaRhoJoin::Spiral},
        {"rim to rim, spiral", ThetaRhoEnd::Rim, ThetaRhoEnd::Rim, ThetaRhoJoin::Spiral},
    };
    // Every drawing is tried with every pairing of start end, finish end and join.
    for (const auto &[name, d] : drawings())
        for (const auto &way : ways) {
            ThetaRhoOptions options;
            options.start = way.start;
            options.end = way.end;
            options.join = way.join;
            QTest::addRow("%s, %s", name, way.name) << d << options;
        }
}

void TestPlotWriters::thetaRhoFollowsThePath()
{
    QFETCH(PlotDrawing, input);
    QFETCH(ThetaRhoOptions, options);
    const QByteArray text = written(
        [&](QIODevice &out, QString *error) { return writeThetaRho(input, options, out, error); });
    const ThetaRhoRead read = readThetaRho(text);
    QVERIFY2(read.ok, qPrintable(read.fault));
    QVERIFY(read.rho.size() >= 2);
    const double rounding = 1e-5;
    // The centre end means rho 0, and the rim end means maxRho.
    auto endRho = [&](ThetaRhoEnd end) { return end == ThetaRhoEnd::Centre ? 0 : options.maxRho; };
    QVERIFY(std::abs(read.rho.front() - endRho(options.start)) <= rounding);
    QVERIFY(std::abs(read.rho.back() - endRho(options.end)) <= rounding);
    // Each step's limit gets slack for the rounding of both printed values.
    for (size_t i = 0; i < read.rho.size(); ++i) {
        QVERIFY(read.rho[i] >= 0 && read.rho[i] <= options.maxRho);
        if (i == 0)
            continue;
        QVERIFY2(std::abs(read.theta[i] - read.theta[i - 1]) <= options.maxThetaStep + 2 * rounding,
                 qPrintable(QStringLiteral("theta step at line %1").arg(i)));
        QVERIFY2(std::abs(read.rho[i] - read.rho[i - 1]) <= options.maxRhoStep + 2 * rounding,
                 qPrintable(QStringLiteral("rho step at line %1").arg(i)));
    }

    // The input on the table: centred on its bounds, the farthest point at
    // maxRho, y up.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const PlotStroke &s : input.strokes)
        for (QPointF p : s.points) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    // For "one stroke", the bounds give the centre (70, 70). The farthest point is (20, 30), at
    // about 64.03, and that point maps to maxRho.
    const QPointF centre((minX + maxX) / 2, (minY + maxY) / 2);
    double reach = 0;
    for (const PlotStroke &s : input.strokes)
        for (QPointF p : s.points)
            reach = std::max(reach, std::hypot(p.x() - centre.x(), p.y() - centre.y()));
    auto table = [&](QPointF p) {
        return QPointF(p.x() - centre.x(), centre.y() - p.y()) * (options.maxRho / reach);
    };
    std::vector<QPointF> out;
    // Theta is measured from +y towards +x, so x is rho times sin θ and y is rho times cos θ.
    for (size_t i = 0; i < read.rho.size(); ++i)
        out.emplace_back(read.rho[i] * std::sin(read.theta[i]),
                         read.rho[i] * std::cos(read.theta[i]));
    const double near = 2e-4;

    // Every point of every stroke, in order.
    size_t at = 0;
    // The search index only moves forward, so the points must appear in stroke order. A point may
    // match the same line as the point before it.
    for (const PlotStroke &s : input.strokes)
        for (QPointF p : s.points) {
            const QPointF want = table(p);
            while (at < out.size() &&
                   std::hypot(out[at].x() - want.x(), out[at].y() - want.y()) > near)
                ++at;
            QVERIFY2(at < out.size(),
                     qPrintable(QStringLiteral("(%1, %2) never reached").arg(p.x()).arg(p.y())));
        }
    // Every line lies on the path, a piece after another: on a stroke, or
    // on a straight join, or on a spiral join between its ends' rhos.
    auto along = [&](QPointF p, double rho) {
        // The point on the ray through p at the given rho. This gives where the path starts or
        // ends at the centre or the rim, in the direction of the first or last point.
        const QPointF t = table(p);
        return t * (rho / std::hypot(t.x(), t.y()));
    };
    struct Piece {
        QPointF from, to;
        bool join;
    };
    std::vector<Piece> pieces;
    // A join piece leads into each stroke's first point, stroke segments follow, and a final join
    // runs out to the end rho.
    QPointF here = along(input.strokes.front().points.front(), endRho(options.start));
    for (const PlotStroke &s : input.strokes)
        for (size_t i = 0; i < s.points.size(); ++i) {
            pieces.push_back({here, table(s.points[i]), i == 0});
            here = table(s.points[i]);
        }
    pieces.push_back({here, along(input.strokes.back().points.back(), endRho(options.end)), true});
    auto onPiece = [&](QPointF p, const Piece &piece) {
        // Straight joins and stroke segments are checked by distance. A spiral join is only held
        // to rho between its two ends' rhos.
        if (!piece.join || options.join == ThetaRhoJoin::Straight)
            return distanceToSegment(p, piece.from, piece.to) <= near;
        const double rho = std::hypot(p.x(), p.y());
        const double a = std::hypot(piece.from.x(), piece.from.y());
        const double b = std::hypot(piece.to.x(), piece.to.y());
        return rho >= std::min(a, b) - near && rho <= std::max(a, b) + near;
    };
    size_t piece = 0;
    // Each output point must lie on the current piece or a later one. Pieces are never revisited,
    // so the path cannot go back.
    for (size_t i = 0; i < out.size(); ++i) {
        while (piece < pieces.size() && !onPiece(out[i], pieces[piece]))
            ++piece;
        QVERIFY2(piece < pieces.size(), qPrintable(QStringLiteral("line %1 off the path").arg(i)));
    }
    QVERIFY(onPiece(out.back(), pieces.back()));
}

void TestPlotWriters::thetaRhoRefusesBadOptions()
{
    const PlotDrawing good = drawings()[0].second;
    ThetaRhoOptions atTheRim;
    atTheRim.maxRho = 1;
    ThetaRhoOptions noStep;
    noStep.maxThetaStep = 0;
    // Each case must be refused, with the given word in the message and nothing written.
    const std::vector<std::tuple<PlotDrawing, ThetaRhoOptions, QString>> cases = {
        {good, atTheRim, QStringLiteral("rho")},
        {good, noStep, QStringLiteral("steps")},
        {PlotDrawing{}, ThetaRhoOptions{}, QStringLiteral("nothing to draw")},
    };
    for (const auto &[input, options, message] : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!writeThetaRho(input, options, buffer, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(buffer.data().isEmpty());
    }
}

void TestPlotWriters::numbersKeepTheirPointInAGermanLocale()
{
    const QLocale before;
    // Both locales are saved so they can be put back after writing.
    const QByteArray cBefore = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library's German numbers only where the system has them.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const PlotDrawing input = drawings()[2].second;
    const QByteArray gcode =
        written([&](QIODevice &out, QString *error) { return writeGcode(input, {}, out, error); });
    const QByteArray thetaRho = written(
        [&](QIODevice &out, QString *error) { return writeThetaRho(input, {}, out, error); });
    // The locales are restored before any check, so a failing check cannot leave them changed for
    // later tests.
    std::setlocale(LC_ALL, cBefore.constData());
    QLocale::setDefault(before);

    const GcodeRead read = readGcode(gcode, {});
    QVERIFY2(read.ok, qPrintable(read.fault));
    // The closed circle is one stroke, so it must read back as one run.
    QCOMPARE(read.lines.size(), size_t(1));
    QVERIFY(readThetaRho(thetaRho).ok);
    for (const QByteArray &text : {gcode, thetaRho})
        QVERIFY(!QString::fromLatin1(text).contains(QRegularExpression(QStringLiteral("\\d,\\d"))));
}

RSX_TEST_MAIN(TestPlotWriters)
#include "tst_plotwriters.moc"
