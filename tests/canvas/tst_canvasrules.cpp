#include "CanvasTestHelpers.h"
#include "DesignCanvas.h"
#include "RasterPainter.h"
#include "TestMain.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace rsx;
using namespace rsxtest;

// The pixel rules of the canvas primitives: line pixels, dots, dashes, round
// joins, circle outlines and clipping.
class TestCanvasRules : public QObject {
    Q_OBJECT
private slots:
    void plotstartThenLinetoSamePointIsDot_data();
    void plotstartThenLinetoSamePointIsDot();
    void dotIsSolidAndWidthAcross_data();
    void dotIsSolidAndWidthAcross();
    void thinLineOnePixelPerStep_data();
    void thinLineOnePixelPerStep();
    void dashPatterns_data();
    void dashPatterns();
    void dashesOnlyAtWidthOne();
    void dashPatternRunsOnAcrossSegments();
    void wideLinesJoinRound_data();
    void wideLinesJoinRound();
    void circleOutline_data();
    void circleOutline();
    void linesFromFarOutsideCross_data();
    void linesFromFarOutsideCross();
    void arcFromOutside();
    void clippingCutsExactly_data();
    void clippingCutsExactly();
    void farAndBadPointsDrawNothing_data();
    void farAndBadPointsDrawNothing();
    void penSettingsClamped();
};

void TestCanvasRules::plotstartThenLinetoSamePointIsDot_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    for (int width : {1, 2, 7, 10, 100})
        for (int style : {0, 1, 2})
            QTest::addRow("width %d style %d", width, style) << width << style;
}

void TestCanvasRules::plotstartThenLinetoSamePointIsDot()
{
    QFETCH(int, width);
    QFETCH(int, style);
    DesignCanvas line, dot;
    for (DesignCanvas *c : {&line, &dot}) {
        c->setDrawWidth(width);
        c->setDrawStyle(style);
    }
    line.plotstart(3001, 2999, kRed);
    line.lineto(3001, 2999, kRed);
    dot.dot(3001, 2999, kRed);
    QCOMPARE(line.image(), dot.image());
    QVERIFY(!changedPixels(dot.image(), kWhite).empty());
    QCOMPARE(line.currentpoint(), QPointF(3001, 2999));
}

void TestCanvasRules::dotIsSolidAndWidthAcross_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::newRow("width 1 dots style") << 1 << 2;
    QTest::newRow("width 1 dashes style") << 1 << 1;
    for (int width : {2, 3, 4, 5, 10, 11, 100})
        QTest::addRow("width %d", width) << width << 2;
}

void TestCanvasRules::dotIsSolidAndWidthAcross()
{
    QFETCH(int, width);
    QFETCH(int, style);
    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(style);
    canvas.dot(tw(200), tw(150), kBlue);
    const std::vector<QPoint> pixels = changedPixels(canvas.image(), kWhite);
    const QRect bounds = boundsOf(pixels);
    QCOMPARE(bounds.width(), width);
    QCOMPARE(bounds.height(), width);
    QVERIFY(bounds.contains(200, 150));
    if (width == 1) {
        QCOMPARE(pixels.front(), QPoint(200, 150));
        return;
    }
    // A filled round spot: symmetric both ways, solid along its middle row
    // and column, with its corners cut from width 4 on.
    for (const QPoint &p : pixels) {
        const QPoint mirrored(bounds.left() + bounds.right() - p.x(), p.y());
        QCOMPARE(canvas.pixel(mirrored.x(), mirrored.y()), kBlue);
        const QPoint flipped(p.x(), bounds.top() + bounds.bottom() - p.y());
        QCOMPARE(canvas.pixel(flipped.x(), flipped.y()), kBlue);
    }
    for (int x = bounds.left(); x <= bounds.right(); ++x)
        QCOMPARE(canvas.pixel(x, bounds.center().y()), kBlue);
    if (width >= 4)
        QCOMPARE(canvas.pixel(bounds.left(), bounds.top()), kWhite);
}

void TestCanvasRules::thinLineOnePixelPerStep_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("horizontal") << QPoint(10, 50) << QPoint(40, 50);
    QTest::newRow("vertical up") << QPoint(7, 300) << QPoint(7, 200);
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(100, 100);
    QTest::newRow("shallow") << QPoint(300, 20) << QPoint(20, 61);
    QTest::newRow("steep") << QPoint(100, 10) << QPoint(117, 400);
    QTest::newRow("edge to edge") << QPoint(0, 421) << QPoint(423, 0);
}

void TestCanvasRules::thinLineOnePixelPerStep()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    DesignCanvas forward, backward;
    forward.plotstart(tw(from.x()), tw(from.y()), kRed);
    forward.lineto(tw(to.x()), tw(to.y()), kRed);
    backward.plotstart(tw(to.x()), tw(to.y()), kRed);
    backward.lineto(tw(from.x()), tw(from.y()), kRed);
    QCOMPARE(forward.image(), backward.image());

    // Both ends, one pixel per step of the longer axis, each within half a
    // pixel of the true line.
    QVERIFY(isSet(forward, from.x(), from.y(), kRed));
    QVERIFY(isSet(forward, to.x(), to.y(), kRed));
    const std::vector<QPoint> pixels = changedPixels(forward.image(), kWhite);
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    QCOMPARE(int(pixels.size()), std::max(std::abs(dx), std::abs(dy)) + 1);
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    for (const QPoint &p : pixels) {
        const double along = xMajor ? double(p.x() - from.x()) / dx : double(p.y() - from.y()) / dy;
        const double minor = xMajor ? from.y() + along * dy : from.x() + along * dx;
        QVERIFY(std::abs((xMajor ? p.y() : p.x()) - minor) <= 0.5);
    }
}

void TestCanvasRules::dashPatterns_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("on");
    QTest::newRow("solid") << 0 << 1 << 1;
    QTest::newRow("dashes") << 1 << 10 << 6;
    QTest::newRow("dots") << 2 << 3 << 1;
}

void TestCanvasRules::dashPatterns()
{
    QFETCH(int, style);
    QFETCH(int, period);
    QFETCH(int, on);
    DesignCanvas canvas;
    canvas.setDrawStyle(style);
    canvas.plotstart(tw(10), tw(50), kRed);
    canvas.lineto(tw(60), tw(50), kRed);
    // plotstart marks the first pixel solid; the pattern starts there.
    for (int x = 10; x <= 60; ++x)
        QCOMPARE(isSet(canvas, x, 50, kRed), (x - 10) % period < on);
}

void TestCanvasRules::dashesOnlyAtWidthOne()
{
    DesignCanvas canvas;
    canvas.setDrawStyle(1);
    const auto line = [&](int y) {
        canvas.plotstart(tw(10), tw(y), kRed);
        canvas.lineto(tw(60), tw(y), kRed);
    };
    const auto gaps = [&](int y) {
        int count = 0;
        for (int x = 10; x <= 60; ++x)
            count += !isSet(canvas, x, y, kRed);
        return count;
    };
    line(20);
    QVERIFY(gaps(20) > 0);
    canvas.setDrawWidth(2);
    line(100);
    QCOMPARE(gaps(100), 0);
    QCOMPARE(canvas.drawstyle(), 1);
    canvas.setDrawWidth(1);
    line(200);
    QCOMPARE(gaps(200), gaps(20));

    // Circle outlines follow the same rule.
    DesignCanvas dashed, solid, wideDashed, wideSolid;
    dashed.setDrawStyle(1);
    wideDashed.setDrawStyle(1);
    wideDashed.setDrawWidth(3);
    wideSolid.setDrawWidth(3);
    for (DesignCanvas *c : {&dashed, &solid, &wideDashed, &wideSolid})
        c->circle(tw(200), tw(200), 40 * 15, kBlue);
    const auto dashedPixels = changedPixels(dashed.image(), kWhite);
    const auto solidPixels = changedPixels(solid.image(), kWhite);
    QVERIFY(!dashedPixels.empty());
    QVERIFY(dashedPixels.size() < solidPixels.size() * 3 / 4);
    for (const QPoint &p : dashedPixels)
        QVERIFY(isSet(solid, p.x(), p.y(), kBlue));
    QCOMPARE(wideDashed.image(), wideSolid.image());
}

void TestCanvasRules::dashPatternRunsOnAcrossSegments()
{
    // A dashed line drawn in several pieces looks like the line drawn whole.
    DesignCanvas pieces, whole;
    for (DesignCanvas *c : {&pieces, &whole})
        c->setDrawStyle(1);
    pieces.plotstart(tw(10), tw(30), kRed);
    for (int x : {13, 17, 24, 31, 40, 52})
        pieces.lineto(tw(x), tw(30 + (x - 10) * 2), kRed);
    whole.plotstart(tw(10), tw(30), kRed);
    whole.lineto(tw(52), tw(30 + 42 * 2), kRed);
    QCOMPARE(pieces.image(), whole.image());
}

// Distance from p to the segment ab.
static double segmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, d) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

void TestCanvasRules::wideLinesJoinRound_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("odd") << 15;
    QTest::newRow("even") << 10;
    QTest::newRow("two") << 2;
}

void TestCanvasRules::wideLinesJoinRound()
{
    QFETCH(int, width);
    // A zigzag with sharp turns, a turn back on itself, and lines along
    // both axes.
    const QList<QPoint> points = {{40, 40},   {200, 60},  {60, 90},   {300, 300},
                                  {310, 100}, {250, 350}, {380, 350}, {250, 350},
                                  {250, 395}, {20, 395},  {20, 150}};
    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    canvas.plotstart(tw(points[0].x()), tw(points[0].y()), kGreen);
    for (const QPoint &p : points)
        canvas.lineto(tw(p.x()), tw(p.y()), kGreen);

    // Covered exactly: every pixel whose centre lies within width / 2 of the
    // polyline, nothing else (odd widths centre on pixel centres, even
    // widths on pixel corners).
    const double shift = width % 2 == 0 ? 0.5 : 0.0;
    const double half = width / 2.0;
    for (int y = 0; y < DesignCanvas::kHeight; ++y) {
        for (int x = 0; x < DesignCanvas::kWidth; ++x) {
            const QPointF centre(x + shift, y + shift);
            double d = std::numeric_limits<double>::max();
            for (int i = 1; i < points.size(); ++i)
                d = std::min(d, segmentDistance(centre, points[i - 1], points[i]));
            if (std::abs(d - half) < 1e-9)
                continue;
            QVERIFY2(isSet(canvas, x, y, kGreen) == (d < half),
                     qPrintable(QStringLiteral("pixel %1,%2 at %3").arg(x).arg(y).arg(d)));
        }
    }
}

void TestCanvasRules::circleOutline_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("radius"); // pixels
    QTest::newRow("thin") << 1 << 20;
    QTest::newRow("thin radius 1") << 1 << 1;
    QTest::newRow("width 3") << 3 << 30;
    QTest::newRow("width 6") << 6 << 30;
    QTest::newRow("wider than radius") << 20 << 5;
}

void TestCanvasRules::circleOutline()
{
    QFETCH(int, width);
    QFETCH(int, radius);
    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    canvas.dot(tw(100), tw(120), kBlue);
    canvas.circle(tw(100), tw(120), float(radius * 15 + 14), kRed);
    QCOMPARE(canvas.currentpoint(), QPointF(tw(100), tw(120)));
    if (2 * radius > width + 1)
        QCOMPARE(canvas.pixel(100, 120), kBlue); // the inside keeps its pixels

    const double shift = width % 2 == 0 ? 0.5 : 0.0;
    const std::vector<QPoint> pixels = changedPixels(canvas.image(), kWhite);
    for (const QPoint &p : pixels) {
        if (canvas.pixel(p.x(), p.y()) != kRed)
            continue;
        const double d = std::hypot(p.x() + shift - 100, p.y() + shift - 120);
        QVERIFY(std::abs(d - radius) <= (width == 1 ? 0.5 : width / 2.0) + 1e-9);
        // Eight-fold symmetric round the centre (or the corner, for even widths).
        const int mx = width % 2 == 0 ? 199 - p.x() : 200 - p.x();
        const int my = width % 2 == 0 ? 239 - p.y() : 240 - p.y();
        QCOMPARE(canvas.pixel(mx, p.y()), kRed);
        QCOMPARE(canvas.pixel(p.x(), my), kRed);
    }
    if (width == 1) {
        // A closed one-pixel outline: every pixel has exactly two neighbours
        // on it (radius 1 is the four-pixel diamond).
        for (const QPoint &p : pixels) {
            if (canvas.pixel(p.x(), p.y()) != kRed)
                continue;
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    neighbours += (dx || dy) && isSet(canvas, p.x() + dx, p.y() + dy, kRed);
            QCOMPARE(neighbours, 2);
        }
    } else {
        // A solid ring: whole where its middle runs.
        for (int a = 0; a < 360; a += 3) {
            const double t = a * M_PI / 180;
            const int x = int(std::floor(100 - shift + radius * std::cos(t) + 0.5));
            const int y = int(std::floor(120 - shift + radius * std::sin(t) + 0.5));
            QVERIFY(isSet(canvas, x, y, kRed));
        }
    }
}

void TestCanvasRules::linesFromFarOutsideCross_data()
{
    QTest::addColumn<float>("far");
    QTest::addColumn<int>("width");
    // Beyond about 1e11 twips double arithmetic can no longer place such a
    // line to the pixel (farAndBadPointsDrawNothing covers those sizes).
    for (float far : {1e5f, 1e9f, 1e11f})
        for (int width : {1, 9})
            QTest::addRow("%g twips, width %d", double(far), width) << far << width;
}

void TestCanvasRules::linesFromFarOutsideCross()
{
    QFETCH(float, far);
    QFETCH(int, width);
    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    // The main diagonal, from far above left to far below right.
    canvas.plotstart(-far, -far, kRed);
    canvas.lineto(far, far, kRed);
    // A row, from far left to far right.
    canvas.plotstart(-far, tw(400), kBlue);
    canvas.lineto(far, tw(400), kBlue);

    const int half = width / 2;
    // On the diagonal, a pixel is within width / 2 when |x - y| / sqrt(2) is.
    const int diagonal = int(std::floor(width / 2.0 * std::sqrt(2.0)));
    for (int y = 0; y < DesignCanvas::kHeight; ++y) {
        for (int x = 0; x < DesignCanvas::kWidth; ++x) {
            const ColourValue expected = std::abs(y - 400) <= half     ? kBlue
                                         : std::abs(x - y) <= diagonal ? kRed
                                                                       : kWhite;
            QCOMPARE(canvas.pixel(x, y), expected);
        }
    }
}

void TestCanvasRules::arcFromOutside()
{
    // Centre 200 pixels left of the canvas, radius 300 pixels: the arc runs
    // down the left part of the canvas from top to bottom.
    DesignCanvas canvas;
    canvas.circle(tw(-200), tw(211), 300 * 15, kRed);
    const std::vector<QPoint> pixels = changedPixels(canvas.image(), kWhite);
    QVERIFY(!pixels.empty());
    for (const QPoint &p : pixels)
        QVERIFY(std::abs(std::hypot(p.x() + 200, p.y() - 211) - 300) <= 0.5 + 1e-9);
    for (int y = 0; y < DesignCanvas::kHeight; ++y) {
        bool found = false;
        for (int x = 0; x < 120 && !found; ++x)
            found = isSet(canvas, x, y, kRed);
        QVERIFY2(found, qPrintable(QString::number(y)));
    }
}

void TestCanvasRules::clippingCutsExactly_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::newRow("thin") << 1 << 0;
    QTest::newRow("thin dashed") << 1 << 1;
    QTest::newRow("width 2") << 2 << 0;
    QTest::newRow("width 9") << 9 << 0;
    QTest::newRow("width 40") << 40 << 0;
}

void TestCanvasRules::clippingCutsExactly()
{
    QFETCH(int, width);
    QFETCH(int, style);
    // Shapes across every edge of the canvas give the pixels that the same
    // shapes moved 200 pixels in give on an image 400 pixels larger.
    constexpr int kMargin = 200;
    const auto draw = [&](auto &target, float shift) {
        target.plotstart(-900 + shift, 3000 + shift, kRed);
        target.lineto(7000 + shift, 2000 + shift, kRed);
        target.lineto(3000 + shift, -800 + shift, kBlue);
        target.lineto(3300 + shift, 7100 + shift, kBlue);
        target.lineto(6500 + shift, 6500 + shift, kGreen);
        target.lineto(-300 + shift, 6400 + shift, kGreen);
        target.dot(-20 + shift, 100 + shift, kRed);
        target.dot(6370 + shift, 6340 + shift, kRed);
        target.circle(0 + shift, 0 + shift, 1500, kBlue);
        target.circle(6360 + shift, 3000 + shift, 800, kGreen);
        target.circle(3000 + shift, 3000 + shift, 3400, kRed);
    };
    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(style);
    draw(canvas, 0);

    QImage large(424 + 2 * kMargin, 422 + 2 * kMargin, QImage::Format_RGB32);
    large.fill(toQRgb(kWhite));
    RasterPainter painter(&large);
    painter.setWidth(width);
    painter.setStyle(style);
    draw(painter, kMargin * 15);
    painter.flush();
    QCOMPARE(canvas.image(), large.copy(kMargin, kMargin, 424, 422));
}

void TestCanvasRules::farAndBadPointsDrawNothing_data()
{
    QTest::addColumn<float>("far");
    QTest::addColumn<int>("width");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float far : {1e5f, -3e5f, 1e9f, -1e9f, 3e38f, inf, -inf, nan})
        for (int width : {1, 100})
            QTest::addRow("%g width %d", double(far), width) << far << width;
}

void TestCanvasRules::farAndBadPointsDrawNothing()
{
    QFETCH(float, far);
    QFETCH(int, width);
    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(1);
    canvas.plotstart(far, far, kRed);
    canvas.lineto(far, 2 * far, kRed);
    canvas.lineto(-far, 2 * far, kRed);
    canvas.dot(far, 3000, kRed);
    canvas.dot(3000, far, kRed);
    canvas.circle(far, far, 100, kRed);
    canvas.circle(3000, 3000, far, kRed);
    canvas.circle(far, 3000, std::abs(far) / 2, kRed);
    // A line from or to a point that is not finite is not drawn either.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    canvas.lineto(nan, 3000, kRed);
    canvas.lineto(3000, 3000, kRed);
    QVERIFY(changedPixels(canvas.image(), kWhite).empty());
    QVERIFY(canvas.takeDirtyRect().isEmpty());
    // The pen still works afterwards.
    canvas.lineto(3100, 3000, kRed);
    QVERIFY(!changedPixels(canvas.image(), kWhite).empty());
}

void TestCanvasRules::penSettingsClamped()
{
    DesignCanvas canvas;
    QCOMPARE(canvas.drawwidth(), 1);
    QCOMPARE(canvas.drawstyle(), 0);
    QCOMPARE(canvas.currentpoint(), QPointF(0, 0));
    canvas.setDrawWidth(0);
    QCOMPARE(canvas.drawwidth(), 1);
    canvas.setDrawWidth(-7);
    QCOMPARE(canvas.drawwidth(), 1);
    canvas.setDrawWidth(5000);
    QCOMPARE(canvas.drawwidth(), 100);
    canvas.setDrawStyle(9);
    QCOMPARE(canvas.drawstyle(), 0);
    canvas.setDrawStyle(2);
    QCOMPARE(canvas.drawstyle(), 2);
}

RSX_TEST_MAIN(TestCanvasRules)
#include "tst_canvasrules.moc"
