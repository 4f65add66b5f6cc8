#include "CanvasGeometry.h"
#include "CanvasTestHelpers.h"
#include "ColourQt.h"
#include "DesignCanvas.h"
#include "RasterGeometry.h"
#include "RasterPainter.h"
#include "RasterSurface.h"
#include "TestMain.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace rsx;
using namespace rsxtest;

// The canvas fills wide lines, dots and outlines by marking whole rows in a
// mask and draws most lines by a shortcut past the general cut. Here the
// same drawings are made by the plain way, shape by shape with each row
// written at once and every line through lineOnPixels, with the very
// arithmetic of the pixel rules (the band of a wide line in doubles as
// below, the outlines' rows in whole numbers): the pictures must be equal
// pixel for pixel.

namespace {

using i64 = std::int64_t;

i64 floorDiv(i64 a, i64 b)
{
    const i64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
i64 ceilDiv(i64 a, i64 b)
{
    return -floorDiv(-a, b);
}

// The rules' floor and ceiling of a band edge (only values within 2^-32 of
// a whole number may round to it, the same for both ways of drawing).
constexpr double kShift = 1048576.0;
int floorEdge(double v)
{
    return int(v + kShift) - int(kShift);
}
int ceilEdge(double v)
{
    return int(kShift) - int(kShift - v);
}

// The largest m >= 0 with m * m <= (a - v)(a + v), and with m * m < ..., or -1.
i64 rootFloor(i64 a, i64 v)
{
    const i64 t = (a - v) * (a + v);
    i64 m = i64(std::sqrt(double(t)));
    while (m * m > t)
        --m;
    while ((m + 1) * (m + 1) <= t)
        ++m;
    return m;
}
i64 rootBelow(i64 a, i64 v)
{
    const i64 t = (a - v) * (a + v);
    if (t <= 0)
        return -1;
    i64 m = i64(std::sqrt(double(t)));
    while (m > 0 && m * m >= t)
        --m;
    while ((m + 1) * (m + 1) < t)
        ++m;
    return m;
}

// The canvas pen the plain way, on an image at a scale (solid pens only
// when the scale is above 1, where a dashed pen would be wide).
class PlainPainter : public DrawTarget {
public:
    PlainPainter(QImage *image, int scale) : m_image(image), m_surface(image), m_scale(scale) {}

    void setDrawWidth(int pixels) override
    {
        m_width = pixels;
        m_disc = raster::DiscShape(pixels * m_scale);
        m_dash = geometry::dashPattern(m_width == 1 ? m_style : 0, m_scale);
    }
    void setDrawStyle(int style) override
    {
        m_style = style;
        m_dash = geometry::dashPattern(m_width == 1 ? m_style : 0, m_scale);
    }
    void plotstart(float x, float y, ColourValue colour) override
    {
        m_phase = 0;
        dot(x, y, colour);
    }
    void dot(float x, float y, ColourValue colour) override
    {
        m_x = x;
        m_y = y;
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        const double cx = std::floor(px(x)), cy = std::floor(px(y));
        if (!geometry::circleReaches(cx, cy, 0, m_disc.width(), area()))
            return;
        for (int j = m_disc.top(); j <= m_disc.bottom(); ++j)
            row(int(cy) + j, int(cx) + m_disc.left(j), int(cx) + m_disc.right(j), colour);
    }
    void lineto(float x, float y, ColourValue colour) override
    {
        const double fromX = m_x, fromY = m_y;
        m_x = x;
        m_y = y;
        if (!std::isfinite(fromX) || !std::isfinite(fromY) || !std::isfinite(x) ||
            !std::isfinite(y))
            return;
        const geometry::LineResult cut =
            geometry::lineOnPixels(px(fromX), px(fromY), px(x), px(y), area(), m_dash, m_phase);
        m_phase = cut.endPhase;
        if (!cut.line)
            return;
        const geometry::PixelLine &l = *cut.line;
        if (m_disc.width() == 1) {
            thinLine(l.ax, l.ay, l.bx, l.by, l.phase, colour);
        } else {
            wideLine(l.ax, l.ay, l.bx, l.by, colour);
        }
    }
    void circle(float x, float y, float radius, ColourValue colour) override
    {
        m_x = x;
        m_y = y;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius))
            return;
        const double cx = std::floor(px(x)), cy = std::floor(px(y));
        const double r = std::floor(px(std::abs(radius)));
        if (!geometry::circleReaches(cx, cy, r, m_disc.width(), area()))
            return;
        if (m_disc.width() == 1) {
            m_surface.begin(toQRgb(colour));
            raster::ring(m_surface, i64(cx), i64(cy), i64(r), m_disc, m_dash);
        } else {
            wideRing(i64(cx), i64(cy), i64(r), colour);
        }
    }

private:
    double px(double twips) const { return geometry::toPixels(twips, m_scale); }
    geometry::Area area() const { return {m_image->width(), m_image->height()}; }

    void row(i64 y, i64 x0, i64 x1, ColourValue colour)
    {
        if (y < 0 || y >= m_image->height())
            return;
        auto *line = reinterpret_cast<QRgb *>(m_image->scanLine(int(y)));
        for (i64 x = std::max<i64>(x0, 0); x <= std::min<i64>(x1, m_image->width() - 1); ++x)
            line[x] = toQRgb(colour);
    }

    // One pixel per step along the major axis from the end with the smaller
    // major coordinate, the minor offset at step i floor((2 i d + n) / 2n),
    // the pattern position counted from a.
    void thinLine(int ax, int ay, int bx, int by, i64 phase, ColourValue colour)
    {
        const bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
        i64 a0 = xMajor ? ax : ay, a1 = xMajor ? bx : by;
        i64 b0 = xMajor ? ay : ax, b1 = xMajor ? by : bx;
        const bool reversed = a1 < a0;
        if (reversed) {
            std::swap(a0, a1);
            std::swap(b0, b1);
        }
        const i64 n = a1 - a0;
        const i64 d = std::abs(b1 - b0);
        const i64 sd = b1 < b0 ? -1 : 1;
        for (i64 i = 0; i <= n; ++i) {
            const i64 k = n == 0 ? 0 : floorDiv(2 * i * d + n, 2 * n);
            if (!m_dash.isOn(phase + (reversed ? n - i : i)))
                continue;
            const i64 major = a0 + i, minor = b0 + sd * k;
            const i64 x = xMajor ? major : minor, y = xMajor ? minor : major;
            row(y, x, x, colour);
        }
    }

    // The hull of the two end discs and the band between them, row by row.
    void wideLine(int ax, int ay, int bx, int by, ColourValue colour)
    {
        const int width = m_image->width();
        const int yFirst = std::max(0, std::min(ay, by) + m_disc.top());
        const int yLast = std::min(m_image->height() - 1, std::max(ay, by) + m_disc.bottom());
        if (yFirst > yLast)
            return;
        const double h = m_disc.width() % 2 == 0 ? 0.5 : 0.0;
        const double dx = bx - ax;
        const double dy = by - ay;
        const double length2 = dx * dx + dy * dy;
        const double halfWidth = m_disc.width() / 2.0;
        const double stripSlope = dy != 0 ? dx / dy : 0;
        const double stripHalf = dy != 0 ? halfWidth * std::sqrt(length2) / std::abs(dy) : 1e9;
        const double slabSlope = dx != 0 ? -dy / dx : 0;
        const double slabLow = dx > 0 ? 0 : dx < 0 ? length2 / dx : -1e9;
        const double slabHigh = dx > 0 ? length2 / dx : dx < 0 ? 0 : 1e9;
        const double xShift = ax - h;
        int bandFirst = yFirst, bandLast = yLast;
        if (length2 == 0) {
            bandFirst = yLast + 1;
        } else if (dx == 0) {
            bandFirst = std::max(bandFirst, ceilEdge(std::min(0.0, dy) + ay - h));
            bandLast = std::min(bandLast, floorEdge(std::max(0.0, dy) + ay - h));
        }
        for (int y = yFirst; y <= yLast; ++y) {
            int l = std::numeric_limits<int>::max(), r = std::numeric_limits<int>::min();
            for (const auto &[cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
                if (y - cy >= m_disc.top() && y - cy <= m_disc.bottom()) {
                    l = std::min(l, cx + m_disc.left(y - cy));
                    r = std::max(r, cx + m_disc.right(y - cy));
                }
            }
            if (y >= bandFirst && y <= bandLast) {
                const double Y = y + h - ay;
                const double c = Y * stripSlope;
                const double slab = Y * slabSlope;
                const double lo = std::max(c - stripHalf, slab + slabLow);
                const double hi = std::min(c + stripHalf, slab + slabHigh);
                const int bl = ceilEdge(std::clamp(lo + xShift, -1.0, width + 1.0));
                const int br = floorEdge(std::clamp(hi + xShift, -1.0, width + 1.0));
                if (lo <= hi && bl <= br) {
                    l = std::min(l, bl);
                    r = std::max(r, br);
                }
            }
            if (l <= r)
                row(y, l, r, colour);
        }
    }

    // Pixels whose doubled offset V from the centre has 2r - w <= |V| <= 2r + w.
    void wideRing(i64 cx, i64 cy, i64 r, ColourValue colour)
    {
        const i64 w = m_disc.width();
        const i64 e = w % 2 == 0 ? 1 : 0;
        const i64 outer = 2 * r + w;
        const i64 inner = 2 * r - w;
        const i64 yFirst = std::max<i64>(0, cy + ceilDiv(-outer - e, 2));
        const i64 yLast = std::min<i64>(m_image->height() - 1, cy + floorDiv(outer - e, 2));
        for (i64 y = yFirst; y <= yLast; ++y) {
            const i64 vy = 2 * (y - cy) + e;
            const i64 mo = rootFloor(outer, vy);
            const i64 lo = ceilDiv(-mo - e, 2);
            const i64 hi = floorDiv(mo - e, 2);
            const i64 mi = (inner > 0 && std::abs(vy) < inner) ? rootBelow(inner, vy) : -1;
            const i64 holeLo = mi < 0 ? 1 : ceilDiv(-mi - e, 2);
            const i64 holeHi = mi < 0 ? 0 : floorDiv(mi - e, 2);
            if (holeLo > holeHi) {
                row(y, cx + lo, cx + hi, colour);
            } else {
                row(y, cx + lo, cx + holeLo - 1, colour);
                row(y, cx + holeHi + 1, cx + hi, colour);
            }
        }
    }

    QImage *m_image;
    RasterSurface m_surface; // for the one-pixel outlines
    int m_scale;
    int m_width = 1;
    int m_style = 0;
    raster::DiscShape m_disc{1};
    geometry::DashPattern m_dash;
    double m_x = 0;
    double m_y = 0;
    i64 m_phase = 0;
};

// A random drawing like the drawing run's: curves of short segments (with
// the odd long one, one along an axis, a zero-length one and one from far
// outside), dots and circles, in runs of one colour.
struct Call {
    enum Kind { Start, Line, Dot, Circle } kind;
    float x, y, radius;
    ColourValue colour;
};

std::vector<Call> randomDrawing(quint32 seed, double size)
{
    QRandomGenerator random(seed);
    const auto uniform = [&](double lo, double hi) {
        return lo + random.generateDouble() * (hi - lo);
    };
    const ColourValue colours[] = {kRed, kBlue, kGreen};
    ColourValue colour = kRed;
    std::vector<Call> calls;
    const auto add = [&](Call::Kind kind, double x, double y, double radius = 0) {
        if (random.bounded(5) == 0)
            colour = colours[random.bounded(3)];
        calls.push_back({kind, float(x), float(y), float(radius), colour});
    };
    for (int curve = 0; curve < 4; ++curve) {
        double x = uniform(-0.1, 1.1) * size, y = uniform(-0.1, 1.1) * size;
        add(Call::Start, x, y);
        for (int i = 0; i < 40; ++i) {
            const int kind = int(random.bounded(20));
            const double step = kind == 0 ? 0.3 * size : uniform(0, 80 * 15);
            const double angle = uniform(0, 2 * M_PI);
            if (kind == 1) {
                x += step; // along an axis
            } else if (kind == 2) {
                y += 3 * 15 * 7; // 3, 4, 5: a tie on the band's edge
                x += 4 * 15 * 7;
            } else if (kind == 3) {
                // no move: zero length
            } else if (kind == 4) {
                add(Call::Line, -4e5, y); // from far outside and back
            } else {
                x += step * std::cos(angle);
                y += step * std::sin(angle);
            }
            add(Call::Line, x, y);
        }
    }
    for (int i = 0; i < 10; ++i)
        add(Call::Dot, uniform(-0.1, 1.1) * size, uniform(-0.1, 1.1) * size);
    for (int i = 0; i < 8; ++i) {
        const double radius =
            i == 0 ? 20000 * 15 : uniform(0, 0.6) * size; // one too large for a table
        add(Call::Circle, uniform(-0.3, 1.3) * size, uniform(-0.3, 1.3) * size, radius);
    }
    // A run of circles of one radius, as CIRCLES mode draws them.
    const double radius = uniform(0, 0.3) * size;
    for (int i = 0; i < 10; ++i)
        add(Call::Circle, uniform(0, 1) * size, uniform(0, 1) * size, radius);
    return calls;
}

template <typename Target> void draw(Target &target, const std::vector<Call> &calls)
{
    for (const Call &c : calls) {
        switch (c.kind) {
        case Call::Start:
            target.plotstart(c.x, c.y, c.colour);
            break;
        case Call::Line:
            target.lineto(c.x, c.y, c.colour);
            break;
        case Call::Dot:
            target.dot(c.x, c.y, c.colour);
            break;
        case Call::Circle:
            target.circle(c.x, c.y, c.radius, c.colour);
            break;
        }
    }
}

// The first pixel where two pictures differ, for the failure message.
QString firstDifference(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first difference at %1,%2").arg(x).arg(y);
    return {};
}

} // namespace

class TestRasterSpans : public QObject {
    Q_OBJECT
private slots:
    void canvasEqualsPlainWay_data();
    void canvasEqualsPlainWay();
    void largerScaleEqualsPlainWay_data();
    void largerScaleEqualsPlainWay();
    void thinLinesEqualPlainWay_data();
    void thinLinesEqualPlainWay();
    void flowingColoursEqualShapeByShape_data();
    void flowingColoursEqualShapeByShape();
};

void TestRasterSpans::canvasEqualsPlainWay_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style"); // dashes and dots apply where the width is 1
    for (int style = 0; style < 3; ++style)
        QTest::addRow("width 1 style %d", style) << 1 << style;
    for (int width = 2; width <= DesignCanvas::kMaxDrawWidth; ++width)
        QTest::addRow("width %d", width) << width << width % 3;
}

void TestRasterSpans::canvasEqualsPlainWay()
{
    QFETCH(int, width);
    QFETCH(int, style);
    const std::vector<Call> calls = randomDrawing(quint32(width + 100 * style), 6360);
    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(style);
    draw(canvas, calls);

    QImage plain(DesignCanvas::kWidth, DesignCanvas::kHeight, QImage::Format_RGB32);
    plain.fill(toQRgb(kWhite));
    PlainPainter painter(&plain, 1);
    painter.setDrawWidth(width);
    painter.setDrawStyle(style);
    draw(painter, calls);
    QVERIFY2(canvas.image() == plain, qPrintable(firstDifference(canvas.image(), plain)));
}

void TestRasterSpans::largerScaleEqualsPlainWay_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("width");
    for (int scale : {2, 3})
        for (int width : {1, 2, 7, 30})
            QTest::addRow("scale %d width %d", scale, width) << scale << width;
}

void TestRasterSpans::largerScaleEqualsPlainWay()
{
    QFETCH(int, scale);
    QFETCH(int, width);
    const std::vector<Call> calls = randomDrawing(quint32(1000 + 100 * scale + width), 6360);
    QImage fast(300 * scale, 280 * scale, QImage::Format_RGB32);
    fast.fill(toQRgb(kWhite));
    QImage plain = fast.copy();
    RasterPainter painter(&fast, scale);
    painter.setWidth(width);
    draw(painter, calls);
    painter.flush();
    PlainPainter reference(&plain, scale);
    reference.setDrawWidth(width);
    draw(reference, calls);
    QVERIFY2(fast == plain, qPrintable(firstDifference(fast, plain)));
}

void TestRasterSpans::thinLinesEqualPlainWay_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("spread");  // how far beyond the picture ends may lie, in pictures
    QTest::addColumn<double>("longest"); // in twips
    QTest::newRow("short, inside") << 1 << 0.0 << 8.0 * 15;
    QTest::newRow("long, inside") << 1 << 0.0 << 1e9;
    QTest::newRow("across the edges") << 1 << 0.3 << 1e9;
    QTest::newRow("ends far outside") << 1 << 20.0 << 1e9;
    QTest::newRow("scale 2, inside") << 2 << 0.0 << 1e9;
    QTest::newRow("scale 3, across the edges") << 3 << 0.3 << 1e9;
}

void TestRasterSpans::thinLinesEqualPlainWay()
{
    // Thin solid lines, the most common shape by far, take shortcuts (whole
    // pixels without the general cut, several pixels worked out at once):
    // thousands of them in every direction and length, from whole and
    // fractional twips, must give the plain way's pixels.
    QFETCH(int, scale);
    QFETCH(double, spread);
    QFETCH(double, longest);
    const double size = 4000;
    QRandomGenerator random(quint32(scale * 1000 + int(spread * 10)) + quint32(longest));
    const auto coordinate = [&](double from) {
        double v = from + (random.generateDouble() * 2 - 1) * std::min(longest, size);
        if (longest >= size)
            v = (random.generateDouble() * (1 + 2 * spread) - spread) * size;
        // Now and then a whole number of pixels, which lands on a pixel's edge.
        return random.bounded(4) == 0 ? std::round(v / 15) * 15 : v;
    };
    const ColourValue colours[] = {kRed, kBlue, kGreen};
    std::vector<Call> calls;
    double x = size / 2, y = size / 2;
    for (int i = 0; i < 3000; ++i) {
        const ColourValue colour = colours[(i / 50) % 3];
        x = coordinate(x);
        y = coordinate(y);
        calls.push_back({i % 200 == 0 ? Call::Start : Call::Line, float(x), float(y), 0, colour});
    }

    QImage fast(300 * scale, 280 * scale, QImage::Format_RGB32);
    fast.fill(toQRgb(kWhite));
    QImage plain = fast.copy();
    RasterPainter painter(&fast, scale);
    draw(painter, calls);
    painter.flush();
    PlainPainter reference(&plain, scale);
    reference.setDrawWidth(1);
    draw(reference, calls);
    QVERIFY2(fast == plain, qPrintable(firstDifference(fast, plain)));
}

void TestRasterSpans::flowingColoursEqualShapeByShape_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("every");     // segments per colour
    QTest::addColumn<double>("spread"); // how far the curve reaches beyond the picture
    QTest::newRow("width 4, a colour a segment") << 1 << 4 << 1 << 0.0;
    QTest::newRow("width 2, a colour a segment") << 1 << 2 << 1 << 0.0;
    QTest::newRow("width 4, a colour for three") << 1 << 4 << 3 << 0.0;
    QTest::newRow("width 7, across the edges") << 1 << 7 << 1 << 0.3;
    QTest::newRow("width 3, a colour a segment, across the edges") << 1 << 3 << 1 << 0.3;
    QTest::newRow("width 30, a colour for two") << 1 << 30 << 2 << 0.1;
    QTest::newRow("scale 2 width 4") << 2 << 4 << 1 << 0.0;
}

void TestRasterSpans::flowingColoursEqualShapeByShape()
{
    // Colour along the curve: wide segments, most of a colour of their own,
    // crossing each other and the last ones, with now and then a dot and a
    // circle. The canvas keeps its pending pixels through a run of one
    // colour only; drawn with every shape written out at once, and the
    // plain way, the picture must be the same pixel for pixel.
    QFETCH(int, scale);
    QFETCH(int, width);
    QFETCH(int, every);
    QFETCH(double, spread);
    const double size = 4200;
    const double centre = size / 2;
    const double reach = size * (0.5 + spread);
    std::vector<Call> calls;
    const int points = 1500;
    for (int i = 0; i <= points; ++i) {
        // A rolling curve of seven lobes that turns about its centre.
        const double t = 2 * M_PI * 3 * i / points;
        const double x = centre + reach * (0.55 * std::cos(t) + 0.45 * std::cos(-6 * t + 0.3));
        const double y = centre + reach * (0.55 * std::sin(t) + 0.45 * std::sin(-6 * t + 0.3));
        // Neighbouring colours differ by a step, as a flow's shades do.
        const int step = i / every;
        const ColourValue colour =
            makeColour((step * 7) % 256, (step * 3 + 40) % 256, 255 - (step * 5) % 256);
        if (i % 400 == 0)
            calls.push_back({Call::Start, float(x), float(y), 0, colour});
        else
            calls.push_back({Call::Line, float(x), float(y), 0, colour});
        if (i % 97 == 0)
            calls.push_back({Call::Dot, float(x + 200), float(y), 0, colour});
        if (i % 211 == 0)
            calls.push_back({Call::Circle, float(x), float(y), float(size / 20), colour});
    }

    QImage canvas(300 * scale, 280 * scale, QImage::Format_RGB32);
    canvas.fill(toQRgb(kWhite));
    QImage oneByOne = canvas.copy();
    QImage plain = canvas.copy();
    RasterPainter painter(&canvas, scale);
    painter.setWidth(width);
    draw(painter, calls);
    painter.flush();
    RasterPainter flushed(&oneByOne, scale);
    flushed.setWidth(width);
    for (const Call &c : calls) {
        draw(flushed, std::vector<Call>{c});
        flushed.flush();
    }
    PlainPainter reference(&plain, scale);
    reference.setDrawWidth(width);
    draw(reference, calls);
    QVERIFY2(canvas == oneByOne, qPrintable(firstDifference(canvas, oneByOne)));
    QVERIFY2(canvas == plain, qPrintable(firstDifference(canvas, plain)));
}

RSX_TEST_MAIN(TestRasterSpans)
#include "tst_rasterspans.moc"
