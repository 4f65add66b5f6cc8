// Strokes for the machines that draw: the picture's shapes on a sheet, and
// the strokes joined, ordered, started and simplified without a pen-down
// segment gained or lost, on the example designs and the heaviest series.

#include "DesignParameters.h"
#include "DocumentScripts.h"
#include "DrawingRun.h"
#include "FixedSettingsHost.h"
#include "PlotPaths.h"
#include "TestMain.h"
#include "VectorShapes.h"

#include <QDir>
#include <QPolygonF>
#include <QTest>

#include <cmath>
#include <map>
#include <utility>

using namespace rsx;

namespace {

constexpr ColourValue kBlack = 0;
constexpr ColourValue kRed = makeColour(255, 0, 0);
const QSizeF kA4(210, 297);

// Some examples with many colours, dashes, dots and circles.
const char *const kExamples[] = {"three-colour-rose", "dotted-star", "circle-hexagon",
                                 "five-colour-whirl", "comet-tail"};

std::vector<VectorShape> shapesOfExample(const QString &name)
{
    rsxtest::ScriptedQuestions questions;
    DesignDocument document(questions, DesignDocument::Keeps::NothingButNow);
    document.loadFile(QDir(QStringLiteral(ROSETRIX_EXAMPLES)).filePath(name + ".rsx"));
    document.draw();
    return vectorShapes(*document.canvas().snapshot().drawn());
}

// Large wheel 100, small wheel 37, the hole stepping 0..360: 361 curves.
std::vector<VectorShape> shapesOfWorstSeries()
{
    DesignParameters p;
    p.largewheel = 100;
    p.smallwheel = 37;
    p.holenumber = 360;
    p.autohole = true;
    p.thickness = 1;
    p.drawingmode = text::kLines;
    FixedSettingsHost host(p);
    DesignCanvas canvas;
    drawdesign(host, canvas);
    return vectorShapes(*canvas.snapshot().drawn());
}

PlotStroke stroke(std::vector<QPointF> points, ColourValue colour = kBlack)
{
    PlotStroke s;
    s.colour = colour;
    s.points = std::move(points);
    return s;
}

PlotDrawing handMade()
{
    PlotDrawing d;
    d.size = QSizeF(100, 100);
    d.pens = {kBlack, kRed};
    d.strokes = {
        stroke({{10, 10}, {20, 10}}),
        stroke({{50, 50}, {60, 50}, {60, 60}, {50, 60}, {50, 50}}), // closed
        stroke({{30, 10}, {20, 10}}),                               // meets the first, reversed
        stroke({{5, 90}, {5, 80}}, kRed),
        stroke({{70, 70}}),                                               // a dot
        stroke({{90, 90}, {80, 95}, {90, 99}, {95, 90}, {90, 90}}, kRed), // closed
        stroke({{20.03, 10}, {20, 30}}),                                  // within 0.05 of an end
    };
    return d;
}

// The drawings the properties are checked on, by name.
PlotDrawing drawingNamed(const QString &name)
{
    if (name == QLatin1String("hand-made"))
        return handMade();
    if (name == QLatin1String("worst series"))
        return plotDrawing(shapesOfWorstSeries(), kA4, 10);
    return plotDrawing(shapesOfExample(name), kA4, 10);
}

void addDrawingRows()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("hand-made") << QStringLiteral("hand-made");
    QTest::newRow("worst series") << QStringLiteral("worst series");
    for (const char *example : kExamples)
        QTest::newRow(example) << QString::fromLatin1(example);
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0;
    return distance(p, a + t * d);
}

using Point = std::pair<double, double>;
using Segment = std::pair<Point, Point>;

// The pen-down segments, either way round, with their colours; a dot is a
// segment from a point to itself.
std::map<std::pair<ColourValue, Segment>, int> segmentsOf(const PlotDrawing &d)
{
    std::map<std::pair<ColourValue, Segment>, int> out;
    const auto add = [&](ColourValue c, QPointF a, QPointF b) {
        Point p{a.x(), a.y()}, q{b.x(), b.y()};
        if (q < p)
            std::swap(p, q);
        ++out[{c, {p, q}}];
    };
    for (const PlotStroke &s : d.strokes) {
        if (s.points.size() == 1)
            add(s.colour, s.points[0], s.points[0]);
        for (std::size_t i = 1; i < s.points.size(); ++i)
            add(s.colour, s.points[i - 1], s.points[i]);
    }
    return out;
}

// Which index of its points a closed stroke's start is nearest `from`.
double nearestDistance(const PlotStroke &s, QPointF from)
{
    double best = std::numeric_limits<double>::infinity();
    for (const QPointF &p : s.points)
        best = std::min(best, distance(from, p));
    return best;
}

PlotOptions testOptions()
{
    PlotOptions o;
    // Time enough that only the count of moves stops the improvement: the
    // same order on every machine.
    o.improveMilliseconds = 600'000;
    return o;
}

} // namespace

class TestPlotPaths : public QObject {
    Q_OBJECT
private slots:
    void sheet();
    void figures();
    void segmentsKept_data() { addDrawingRows(); }
    void segmentsKept();
    void joining_data();
    void joining();
    void sorting_data() { addDrawingRows(); }
    void sorting();
    void worstSeriesHalved();
    void randomStarts();
    void simplify_data();
    void simplify();
};

// The canvas fitted inside the margin and centred; circles within the chord
// error; a dashed path one stroke per dash; pens in the order first used.
void TestPlotPaths::sheet()
{
    VectorShape corners;
    corners.colour = kRed;
    corners.subpaths = {{{0, 0}, {424, 422}}, {{424, 0}}};
    VectorShape disc;
    disc.kind = VectorShape::Kind::Disc;
    disc.colour = kBlack;
    disc.centre = QPointF(212, 211);
    disc.radius = 200;
    VectorShape dashed;
    dashed.colour = kRed;
    dashed.subpaths = {{{0, 100}, {100, 100}}};
    dashed.length = 100;
    dashed.dashes.add(0, 10);
    dashed.dashes.add(50, 60);
    dashed.dashes.add(80, 80);

    const PlotDrawing d = plotDrawing({corners, disc, dashed}, kA4, 10);
    QCOMPARE(d.size, kA4);
    QCOMPARE(d.pens, (std::vector<ColourValue>{kRed, kBlack}));
    QCOMPARE(d.strokes.size(), std::size_t(6));
    const double scale = 190.0 / 424;
    const double top = (297 - 422 * scale) / 2;
    QCOMPARE(d.strokes[0].points.front(), QPointF(10, top));
    QCOMPARE(d.strokes[0].points.back(), QPointF(200, 297 - top));
    QCOMPARE(d.strokes[1].points, std::vector<QPointF>{QPointF(200, top)});

    const PlotStroke &circle = d.strokes[2];
    QVERIFY(circle.closed());
    const QPointF centre(105, 148.5);
    const double radius = 200 * scale;
    for (std::size_t i = 1; i < circle.points.size(); ++i) {
        QVERIFY(std::abs(distance(centre, circle.points[i]) - radius) < 1e-9);
        const QPointF middle = (circle.points[i - 1] + circle.points[i]) / 2;
        QVERIFY(radius - distance(centre, middle) < 0.05);
    }

    QCOMPARE(d.strokes[3].points.front(), QPointF(10, top + 100 * scale));
    QCOMPARE(d.strokes[3].points.back(), QPointF(10 + 10 * scale, top + 100 * scale));
    QCOMPARE(d.strokes[4].points.front().x(), 10 + 50 * scale);
    QCOMPARE(d.strokes[5].points.size(), std::size_t(1)); // the dot

    QVERIFY(plotDrawing({corners}, QSizeF(20, 20), 10).strokes.empty());
}

void TestPlotPaths::figures()
{
    PlotDrawing d;
    d.strokes = {stroke({{0, 0}, {3, 0}, {3, 4}}), stroke({{6, 8}, {6, 10}}, kRed)};
    PlotSpeeds speeds;
    speeds.drawMmPerSecond = 3;
    speeds.travelMmPerSecond = 5;
    speeds.liftSeconds = 0.5;
    const PlotFigures f = plotFigures(d, speeds);
    QCOMPARE(f.penDownMm, 9.0);
    QCOMPARE(f.penUpMm, 5.0);
    QCOMPARE(f.lifts, 1);
    QCOMPARE(f.seconds, 9.0 / 3 + 5.0 / 5 + 0.5);

    const PlotFigures none = plotFigures(PlotDrawing(), speeds);
    QCOMPARE(none.lifts, 0);
    QCOMPARE(none.seconds, 0.0);
}

// Whatever the joins, order and starts, the same segments are drawn in the
// same pens (the joins adding only segments shorter than the tolerance), and
// the pens come one after another in their order.
void TestPlotPaths::segmentsKept()
{
    QFETCH(QString, name);
    const PlotDrawing drawing = drawingNamed(name);
    QVERIFY(!drawing.strokes.empty());
    const auto before = segmentsOf(drawing);
    for (const double tolerance : {0.0, 0.05})
        for (const auto starts : {PlotOptions::Starts::AsDrawn, PlotOptions::Starts::Nearest,
                                  PlotOptions::Starts::Random})
            for (const bool sort : {false, true}) {
                PlotOptions options = testOptions();
                options.joinToleranceMm = tolerance;
                options.starts = starts;
                options.sort = sort;
                const PlotDrawing ready = plotReady(drawing, options);
                const QByteArray where = QStringLiteral("tolerance %1, starts %2, sort %3")
                                             .arg(tolerance)
                                             .arg(int(starts))
                                             .arg(sort)
                                             .toUtf8();
                QCOMPARE(ready.pens, drawing.pens);
                std::size_t pen = 0;
                for (const PlotStroke &s : ready.strokes) {
                    while (pen < ready.pens.size() && ready.pens[pen] != s.colour)
                        ++pen;
                    QVERIFY2(pen < ready.pens.size(), where.constData());
                }
                auto left = before;
                for (const auto &[segment, count] : segmentsOf(ready)) {
                    auto it = left.find(segment);
                    const int have = it == left.end() ? 0 : it->second;
                    const int joins = count - std::min(count, have);
                    if (it != left.end())
                        it->second -= count - joins;
                    const auto &[a, b] = segment.second;
                    QVERIFY2(joins == 0 || distance(QPointF(a.first, a.second),
                                                    QPointF(b.first, b.second)) <= tolerance,
                             where.constData());
                }
                for (const auto &[segment, count] : left)
                    QVERIFY2(count == 0, where.constData());
            }
}

void TestPlotPaths::joining_data()
{
    QTest::addColumn<QPolygonF>("second");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QPolygonF>("joined"); // empty: not joined
    const QPolygonF first{{0, 0}, {10, 0}};
    QTest::newRow("end to start") << QPolygonF{{10, 0}, {10, 5}} << false
                                  << QPolygonF{{0, 0}, {10, 0}, {10, 5}};
    QTest::newRow("end to end") << QPolygonF{{10, 5}, {10, 0}} << false
                                << QPolygonF{{0, 0}, {10, 0}, {10, 5}};
    QTest::newRow("start to end") << QPolygonF{{-5, 0}, {0, 0}} << false
                                  << QPolygonF{{-5, 0}, {0, 0}, {10, 0}};
    QTest::newRow("start to start")
        << QPolygonF{{0, 0}, {-5, 0}} << false << QPolygonF{{-5, 0}, {0, 0}, {10, 0}};
    QTest::newRow("within the tolerance") << QPolygonF{{10.04, 0}, {10, 5}} << false
                                          << QPolygonF{{0, 0}, {10, 0}, {10.04, 0}, {10, 5}};
    QTest::newRow("beyond the tolerance") << QPolygonF{{10.06, 0}, {10, 5}} << false << QPolygonF{};
    QTest::newRow("another pen") << QPolygonF{{10, 0}, {10, 5}} << true << QPolygonF{};
}

void TestPlotPaths::joining()
{
    QFETCH(QPolygonF, second);
    QFETCH(bool, red);
    QFETCH(QPolygonF, joined);
    PlotDrawing d;
    d.pens = {kBlack, kRed};
    d.strokes = {stroke({{0, 0}, {10, 0}}),
                 stroke(std::vector<QPointF>(second.begin(), second.end()), red ? kRed : kBlack)};
    PlotOptions options = testOptions();
    options.sort = false;
    const PlotDrawing ready = plotReady(d, options);
    if (joined.isEmpty()) {
        QCOMPARE(ready.strokes.size(), std::size_t(2));
        return;
    }
    QCOMPARE(ready.strokes.size(), std::size_t(1));
    std::vector<QPointF> points = ready.strokes[0].points;
    if (points.front() != joined.front())
        std::reverse(points.begin(), points.end());
    QCOMPARE(points, std::vector<QPointF>(joined.begin(), joined.end()));
}

// The sort never lengthens the pen's way up over the order as drawn, and
// each closed stroke starts at its point nearest where the pen stands.
void TestPlotPaths::sorting()
{
    QFETCH(QString, name);
    const PlotDrawing drawing = drawingNamed(name);
    PlotOptions options = testOptions();
    options.sort = false;
    const PlotDrawing asDrawn = plotReady(drawing, options);
    options.sort = true;
    const PlotDrawing sorted = plotReady(drawing, options);
    const PlotSpeeds speeds;
    const PlotFigures before = plotFigures(drawing, speeds);
    const PlotFigures joined = plotFigures(asDrawn, speeds);
    const PlotFigures after = plotFigures(sorted, speeds);
    QVERIFY(after.penUpMm <= joined.penUpMm);
    // The figures docs/performance.md quotes, on an A4 sheet; the order as
    // drawn changes pens far more often.
    const auto penChanges = [](const PlotDrawing &d) {
        int changes = 0;
        for (std::size_t i = 1; i < d.strokes.size(); ++i)
            changes += d.strokes[i].colour != d.strokes[i - 1].colour;
        return changes;
    };
    qInfo("pen up %.3f m as drawn (%d lifts, %d pen changes), %.3f m joined (%d, %d), "
          "%.3f m sorted (%d)",
          before.penUpMm / 1000, before.lifts, penChanges(drawing), joined.penUpMm / 1000,
          joined.lifts, penChanges(asDrawn), after.penUpMm / 1000, after.lifts);

    // Stopped by the count of moves part way, the order is the same every
    // time.
    options.improveMoves = 5000;
    const PlotDrawing cut = plotReady(drawing, options);
    const PlotDrawing cutAgain = plotReady(drawing, options);
    QCOMPARE(cut.strokes.size(), cutAgain.strokes.size());
    for (std::size_t i = 0; i < cut.strokes.size(); ++i)
        QCOMPARE(cut.strokes[i].points, cutAgain.strokes[i].points);

    for (const PlotDrawing *d : {&asDrawn, &sorted}) {
        QPointF at(0, 0);
        for (const PlotStroke &s : d->strokes) {
            if (s.closed())
                QVERIFY(distance(at, s.points.front()) <= nearestDistance(s, at) + 1e-12);
            at = s.points.back();
        }
    }
}

void TestPlotPaths::worstSeriesHalved()
{
    const PlotDrawing drawing = drawingNamed(QStringLiteral("worst series"));
    const PlotSpeeds speeds;
    const double before = plotFigures(drawing, speeds).penUpMm;
    const double after = plotFigures(plotReady(drawing, testOptions()), speeds).penUpMm;
    QVERIFY2(after <= before / 2,
             qPrintable(QStringLiteral("%1 mm, %2 mm as drawn").arg(after).arg(before)));
}

// The same seed starts the closed strokes at the same points; another seed
// at others; as drawn, where they were drawn.
void TestPlotPaths::randomStarts()
{
    // In the order of the pens, as they come out.
    PlotDrawing drawing = drawingNamed(QStringLiteral("circle-hexagon"));
    std::stable_sort(drawing.strokes.begin(), drawing.strokes.end(),
                     [&](const PlotStroke &a, const PlotStroke &b) {
                         const auto pen = [&](ColourValue c) {
                             return std::find(drawing.pens.begin(), drawing.pens.end(), c);
                         };
                         return pen(a.colour) < pen(b.colour);
                     });
    PlotOptions options = testOptions();
    options.sort = false;
    options.joinToleranceMm = -1; // nothing joined: the strokes keep their places
    options.starts = PlotOptions::Starts::Random;
    const PlotDrawing first = plotReady(drawing, options);
    const PlotDrawing again = plotReady(drawing, options);
    options.seed = 2;
    const PlotDrawing other = plotReady(drawing, options);
    options.starts = PlotOptions::Starts::AsDrawn;
    const PlotDrawing asDrawn = plotReady(drawing, options);

    QCOMPARE(first.strokes.size(), drawing.strokes.size());
    int closed = 0, moved = 0, differ = 0;
    for (std::size_t i = 0; i < first.strokes.size(); ++i) {
        QCOMPARE(first.strokes[i].points, again.strokes[i].points);
        QCOMPARE(asDrawn.strokes[i].points, drawing.strokes[i].points);
        if (!drawing.strokes[i].closed())
            continue;
        ++closed;
        moved += first.strokes[i].points != drawing.strokes[i].points;
        differ += first.strokes[i].points != other.strokes[i].points;
    }
    QVERIFY(closed > 2);
    QVERIFY(moved > 0);
    QVERIFY(differ > 0);
}

void TestPlotPaths::simplify_data()
{
    QTest::addColumn<double>("tolerance");
    QTest::newRow("0.01 mm") << 0.01;
    QTest::newRow("0.1 mm") << 0.1;
    QTest::newRow("1 mm") << 1.0;
}

// Every point left out lies within the tolerance of the polyline kept, whose
// points are the stroke's own, in order, ends included.
void TestPlotPaths::simplify()
{
    QFETCH(double, tolerance);
    PlotDrawing drawing = drawingNamed(QStringLiteral("worst series"));
    const PlotDrawing circles = drawingNamed(QStringLiteral("circle-hexagon"));
    drawing.strokes.insert(drawing.strokes.end(), circles.strokes.begin(), circles.strokes.end());
    drawing.strokes.push_back(stroke({{0, 0}, {1, 0.5}, {2, 0}, {3, 0.5}, {4, 0}, {4, 0}, {0, 0}}));
    std::size_t kept = 0, all = 0;
    for (const PlotStroke &s : drawing.strokes) {
        const std::vector<QPointF> simple = simplifiedPolyline(s.points, tolerance);
        QCOMPARE(simple.front(), s.points.front());
        QCOMPARE(simple.back(), s.points.back());
        std::size_t k = 0;
        for (const QPointF &p : s.points) {
            if (k < simple.size() && p == simple[k]) {
                ++k;
                continue;
            }
            double nearest = std::numeric_limits<double>::infinity();
            for (std::size_t j = 1; j < simple.size(); ++j)
                nearest = std::min(nearest, distanceToSegment(p, simple[j - 1], simple[j]));
            QVERIFY(nearest <= tolerance);
        }
        QCOMPARE(k, simple.size());
        kept += simple.size();
        all += s.points.size();
    }
    QVERIFY(kept < all);
}

RSX_TEST_MAIN(TestPlotPaths)
#include "tst_plotpaths.moc"
