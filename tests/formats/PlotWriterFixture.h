/*
 * Builds hand-made drawings on a 200 by 150 mm sheet, and small readers that turn HP-GL, G-code
 * and theta-rho text back into polylines or numbers, so writer tests can compare what was drawn
 * with what was written. written() runs a writer into a memory buffer. readHpgl and readGcode walk
 * the text in order, keeping the pen's state and position, and begin a Polyline at the current
 * point whenever the pen goes down. On anything they do not accept they set ok to false and keep
 * the latest fault. expectedUnits and compareLines give the wanted plotter positions and the
 * tolerant comparison.
 */
#pragma once

// The drawings every plotter writer is tried on, and small readers of what
// they write: HP-GL (PU, PD, SP), G-code (G0/G1 and the pen's commands) and
// theta-rho. Shared by the writers' tests.

#include "PlotWriters.h"

#include <QBuffer>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace plotwriterfixture {

using namespace rsx;

// Three distinct pens, so the drawings with several colours exercise pen changes.
constexpr ColourValue kRed = makeColour(200, 0, 0);
constexpr ColourValue kBlue = makeColour(0, 0, 200);
constexpr ColourValue kGreen = makeColour(0, 150, 0);
constexpr double kPi = 3.14159265358979323846;

inline PlotStroke stroke(ColourValue colour, std::vector<QPointF> points)
{
    PlotStroke s;
    s.colour = colour;
    s.points = std::move(points);
    return s;
}

// The pens are listed once each, in the order their strokes first use them; "two colours" gets
// {red, blue} though red appears twice.
inline PlotDrawing drawing(std::vector<PlotStroke> strokes)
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
inline std::vector<std::pair<const char *, PlotDrawing>> drawings()
{
    // i runs 0 to 64 in steps of pi/32, giving 64 segments round the whole circle.
    std::vector<QPointF> circle;
    for (int i = 0; i <= 64; ++i)
        circle.emplace_back(100 + 50 * std::cos(i * kPi / 32), 75 + 50 * std::sin(i * kPi / 32));
    // cos and sin at 2 pi do not land exactly on the start, so the last point is set to the first
    // to make the stroke close exactly.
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

// With `error` given, the writer's message is handed back and no warning is printed; without it, a
// failure is warned about. A failed write returns "failed" rather than the partial buffer, so
// comparisons against expected output fail visibly.
inline QByteArray written(const std::function<bool(QIODevice &, QString *)> &write,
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

struct Polyline {
    // The HP-GL SP number in force when the pen went down; G-code reading always leaves it 0.
    int pen = 0;
    std::vector<QPointF> points;
};

// ---- a small HP-GL reader: PU, PD and SP with absolute coordinates ----

struct HpglRead {
    bool ok = true;
    QString fault;
    QStringList instructions;
    std::vector<Polyline> lines;
    // Lets a test check that a writer keeps each PD under its limit of coordinate pairs.
    int maxPairs = 0; // in one PD
};

// Splits on ';', takes the first two characters as the instruction and the rest as comma-separated
// integers. For example, "PU10,20;PD30,40;" gives one pen-0 polyline {(10,20),(30,40)}.
inline HpglRead readHpgl(const QByteArray &text)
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
        // A bare "PU" splits into one empty argument, which would otherwise count as a bad number.
        if (args.size() == 1 && args.front().isEmpty())
            args.clear();
        std::vector<double> numbers;
        for (const QByteArray &a : args) {
            bool ok = false;
            // Only whole numbers pass: "1.5" fails toInt, is recorded as a fault and is pushed as
            // 0.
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
            // SP without a number selects pen 0.
            pen = numbers.empty() ? 0 : int(numbers.front());
        } else if (op == "PU" || op == "PD") {
            if (numbers.size() % 2) {
                r.ok = false;
                r.fault = QStringLiteral("odd coordinates: ") + QString::fromLatin1(part);
            }
            const bool nowDown = op == "PD";
            if (nowDown)
                r.maxPairs = std::max(r.maxPairs, int(numbers.size() / 2));
            // A polyline starts at the point where the pen was when it went down, not at the first
            // PD coordinate.
            if (nowDown && !down)
                r.lines.push_back({pen, {at}});
            down = nowDown;
            // The `i + 1` bound drops an unpaired trailing number, which has already been reported
            // as a fault.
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
inline QPointF expectedUnits(QPointF p, QSizeF sheet, const HpglPaperLimits &limits,
                             const HpglOptions &options)
{
    // HP-GL works in units of 0.025 mm, so 40 units make a millimetre of margin.
    const double m = options.marginMm * 40;
    const double roomX = limits.maxX - 2 * m, roomY = limits.maxY - 2 * m;
    if (options.orientation == PlotOrientation::Landscape) {
        // The sheet is scaled by the smaller fit and centred. Y is flipped because sheet y grows
        // downward. With limits 10000 by 7500 and no margin, s is 50, and sheet point (20, 30)
        // lands at (1000, 6000).
        const double s = std::min(roomX / sheet.width(), roomY / sheet.height());
        const double left = m + (roomX - sheet.width() * s) / 2;
        const double top = limits.maxY - m - (roomY - sheet.height() * s) / 2;
        return {left + p.x() * s, top - p.y() * s};
    }
    // Turned a quarter to the left: the page's top is the plotter's right
    // side (largest X) and its left the plotter's far side (largest Y).
    const double s = std::min(roomY / sheet.width(), roomX / sheet.height());
    const double top = limits.maxX - m - (roomX - sheet.height() * s) / 2;
    const double left = limits.maxY - m - (roomY - sheet.width() * s) / 2;
    return {top - p.y() * s, left - p.x() * s};
}

// ---- a small G-code reader: G0/G1 X Y Z F and the pen's own commands ----

struct GcodeRead {
    bool ok = true;
    QString fault;
    // Only X and Y end up here; Z words just move the pen up or down.
    std::vector<Polyline> lines; // pen: always 0
    QByteArrayList text;         // the lines that are not moves
    // True only when both G21 and G90 came before the first move.
    bool millimetresFirst = false;
};

inline GcodeRead readGcode(const QByteArray &text, const GcodeOptions &options)
{
    GcodeRead r;
    bool down = false, metric = false, absolute = false, moved = false;
    QPointF at;
    double feed = 0;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // The pen's command text must match a whole trimmed line exactly to count as a pen change.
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
        // Every other line that is not a G0 or G1 move is kept in `text` for the tests to inspect.
        if (!line.startsWith("G0 ") && !line.startsWith("G1 ")) {
            r.text << line;
            continue;
        }
        if (!moved)
            r.millimetresFirst = metric && absolute;
        moved = true;
        const bool rapid = line.startsWith("G0 ");
        QPointF to = at;
        bool hasXy = false;
        for (const QByteArray &word : line.split(' ').mid(1)) {
            bool ok = false;
            const double v = word.mid(1).toDouble(&ok);
            // A word with a decimal point must carry exactly three digits after it: "X12.345" has
            // size 7 and its point at 3, so 7 - 3 = 4. Words without a point are accepted.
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
                if (options.pen == GcodePen::ZMoves) {
                    // In ZMoves mode the pen is down only at penDownZ within 1e-9; any other Z
                    // lifts it.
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
        // A move with no X or Y, such as a Z-only lift, changes neither position nor polyline and
        // escapes the speed check.
        if (!hasXy)
            continue;
        const double wanted = down ? options.drawFeed : options.travelFeed;
        // A G0 is wrong while drawing, or whenever travelFeed is set, because travel must then be
        // a G1 at that feed. A G1 must carry the feed wanted for the pen's state, and F persists
        // from earlier lines.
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

// Each line that is not a comment must be exactly two numbers separated by one space.
inline ThetaRhoRead readThetaRho(const QByteArray &text)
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
        // Five decimals means the point sits six characters from the end: "3.14159" is size 7 with
        // its point at 1.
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

// Projects p onto ab and clamps to the segment's ends. p (5,5), a (0,0), b (10,0) gives t 0.5 and
// distance 5. When a equals b, t is 0 and the result is the distance to a.
inline double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, d) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

// Polyline counts, pens and point counts must match exactly, and each coordinate must lie within
// `tolerance` on each axis separately. A failing check returns from this helper only, so callers
// must look at the test's failure state themselves.
inline void compareLines(const std::vector<Polyline> &got, const std::vector<Polyline> &want,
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

} // namespace plotwriterfixture

// Lets these types be data columns read with QFETCH in the writers' tests.
Q_DECLARE_METATYPE(rsx::PlotDrawing)
Q_DECLARE_METATYPE(rsx::HpglOptions)
Q_DECLARE_METATYPE(rsx::GcodeOptions)
Q_DECLARE_METATYPE(rsx::ThetaRhoOptions)
