#include "CanvasTestHelpers.h"
#include "DesignCanvas.h"
#include "SvgExport.h"
#include "TestMain.h"

#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace rsx;
using namespace rsxtest;

namespace {

// One drawing call, in twips.
struct Step {
    enum Kind { Start, Line, Dot, Circle } kind = Start;
    float x = 0;
    float y = 0;
    float radius = 0;
};
using Drawing = QVector<Step>;

void draw(DrawTarget &target, const Drawing &drawing)
{
    for (const Step &s : drawing) {
        switch (s.kind) {
        case Step::Start:
            target.plotstart(s.x, s.y, kRed);
            break;
        case Step::Line:
            target.lineto(s.x, s.y, kRed);
            break;
        case Step::Dot:
            target.dot(s.x, s.y, kRed);
            break;
        case Step::Circle:
            target.circle(s.x, s.y, s.radius, kRed);
            break;
        }
    }
}

// What an SVG document paints, sampled at the pixel centres of the canvas,
// read the way SVG defines it: strokes are the points within half the
// stroke width of the path, every dash has its own round caps (a dash of
// length 0 is a dot), and a circle's outline starts at 3 o'clock and runs
// clockwise on the screen. A pixel is covered when its centre lies inside a
// painted shape, and a tie when it lies on the shape's edge (within kEdge,
// the thousandth of a pixel the document's coordinates are written to; dash
// ends are written rounded outwards), where either answer is right. A
// pixel whose square the shape only touches is marked too.
class Coverage {
public:
    enum State : unsigned char { None, Touched, Tie, Covered };
    static constexpr double kEdge = 1e-3;
    // A shape this near a pixel's centre touches the pixel's square: a dot
    // one pixel across may cover no pixel centre at all.
    static constexpr double kHalfCorner = 0.7072;

    State at(int x, int y) const { return State(m_state[std::size_t(y * kW + x)]); }

    // Points within `half` of the segment ab (a round-capped stroke piece).
    void capsule(QPointF a, QPointF b, double half)
    {
        const QRectF box = QRectF(a, b).normalized().adjusted(-half, -half, half, half);
        forPixels(box, [&](QPointF p) { return segmentDistance(p, a, b) - half; });
    }

    // Points within `half` of the arcs of the circle (c, r) running clockwise
    // on the screen from angle a0 to a1 (radians, 0 along +x); all of it when
    // `arcs` is empty.
    void ring(QPointF c, double r, double half, const std::vector<std::pair<double, double>> &arcs)
    {
        const double reach = r + half;
        const QRectF box(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach);
        forPixels(box, [&](QPointF p) {
            const double dx = p.x() - c.x(), dy = p.y() - c.y();
            const double d = std::hypot(dx, dy);
            const double onRing = std::abs(d - r) - half;
            if (arcs.empty() || onRing > kEdge + 1)
                return onRing;
            double angle = std::atan2(dy, dx);
            if (angle < 0)
                angle += 2 * M_PI;
            double best = std::numeric_limits<double>::max();
            for (const auto &[a0, a1] : arcs) {
                for (double shift : {-2 * M_PI, 0.0, 2 * M_PI}) {
                    if (angle + shift >= a0 && angle + shift <= a1)
                        return onRing;
                }
                for (double a : {a0, a1}) {
                    const QPointF end(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
                    best = std::min(best, std::hypot(p.x() - end.x(), p.y() - end.y()) - half);
                }
            }
            return best;
        });
    }

    void disc(QPointF c, double r)
    {
        const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
        forPixels(box, [&](QPointF p) { return std::hypot(p.x() - c.x(), p.y() - c.y()) - r; });
    }

private:
    static constexpr int kW = DesignCanvas::kWidth;
    static constexpr int kH = DesignCanvas::kHeight;

    static double segmentDistance(QPointF p, QPointF a, QPointF b)
    {
        const QPointF d = b - a;
        const double length2 = QPointF::dotProduct(d, d);
        double t = length2 > 0 ? QPointF::dotProduct(p - a, d) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const QPointF q = a + t * d - p;
        return std::hypot(q.x(), q.y());
    }

    // `outside(p)` is the distance from p to the shape's edge, negative inside.
    template <typename Outside> void forPixels(const QRectF &box, Outside outside)
    {
        const int x0 = std::max(0, int(std::floor(std::max(box.left(), -1.0))));
        const int x1 = std::min(kW - 1, int(std::ceil(std::min(box.right(), double(kW)))));
        const int y0 = std::max(0, int(std::floor(std::max(box.top(), -1.0))));
        const int y1 = std::min(kH - 1, int(std::ceil(std::min(box.bottom(), double(kH)))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double d = outside(QPointF(x + 0.5, y + 0.5));
                const State s = d < -kEdge         ? Covered
                                : d <= kEdge       ? Tie
                                : d <= kHalfCorner ? Touched
                                                   : None;
                unsigned char &cell = m_state[std::size_t(y * kW + x)];
                cell = std::max<unsigned char>(cell, s);
            }
        }
    }

    std::vector<unsigned char> m_state = std::vector<unsigned char>(std::size_t(kW * kH), None);
};

std::vector<double> numbers(QString text)
{
    std::vector<double> out;
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(part.toDouble());
    return out;
}

// The dashes of a stroke `length` long under an SVG dash array and offset,
// as [from, to] along it (the whole stroke when there are no dashes).
std::vector<std::pair<double, double>> dashesAlong(double length, std::vector<double> pattern,
                                                   double offset)
{
    if (pattern.size() % 2)
        pattern.insert(pattern.end(), pattern.begin(), pattern.end());
    double period = 0;
    for (double v : pattern)
        period += v;
    if (pattern.empty() || period <= 0)
        return {{0, length}};
    offset = std::fmod(offset, period);
    if (offset < 0)
        offset += period;
    std::vector<std::pair<double, double>> out;
    double s = -offset;
    for (std::size_t i = 0; s <= length; i = (i + 1) % pattern.size()) {
        const double end = s + pattern[i];
        if (i % 2 == 0 && end >= 0)
            out.emplace_back(std::max(s, 0.0), std::min(end, length));
        s = end;
    }
    return out;
}

// Paints a polyline's dashes, each as round-capped pieces.
void strokePolyline(Coverage &coverage, const std::vector<QPointF> &points, double half,
                    const std::vector<double> &pattern, double offset)
{
    std::vector<double> at{0}; // length along the polyline at each point
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF d = points[i] - points[i - 1];
        at.push_back(at.back() + std::hypot(d.x(), d.y()));
    }
    const auto pointAt = [&](std::size_t i, double s) {
        const double length = at[i + 1] - at[i];
        const double t = length > 0 ? (s - at[i]) / length : 0;
        return points[i] + t * (points[i + 1] - points[i]);
    };
    for (const auto &[from, to] : dashesAlong(at.back(), pattern, offset)) {
        if (points.size() == 1 || from == to) {
            std::size_t i = 0;
            while (i + 2 < points.size() && at[i + 1] < from)
                ++i;
            const QPointF p = points.size() == 1 ? points[0] : pointAt(i, from);
            coverage.capsule(p, p, half);
            continue;
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const double a = std::max(from, at[i]), b = std::min(to, at[i + 1]);
            if (a <= b)
                coverage.capsule(pointAt(i, a), pointAt(i, b), half);
        }
    }
}

// Reads the SVG and paints what it shows in `colour`; fails the test on
// anything this check does not understand.
bool paintSvg(const QByteArray &svg, const QString &colour, Coverage &coverage)
{
    QXmlStreamReader xml(svg);
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto a = [&](const char *name) {
            return attributes.value(QLatin1String(name)).toString();
        };
        const auto number = [&](const char *name) { return a(name).toDouble(); };
        const QStringView name = xml.name();
        if (name == u"svg")
            continue;
        if (name == u"path" || (name == u"circle" && a("fill") == QLatin1String("none"))) {
            if (a("stroke") != colour || a("stroke-linecap") != QLatin1String("round") ||
                a("stroke-linejoin") != QLatin1String("round")) {
                qWarning("unexpected stroke");
                return false;
            }
            const double half = number("stroke-width") / 2;
            const std::vector<double> pattern = numbers(a("stroke-dasharray"));
            const double offset = number("stroke-dashoffset");
            if (name == u"circle") {
                const QPointF c(number("cx"), number("cy"));
                const double r = number("r");
                if (r <= 0) // a circle of radius 0 is not rendered
                    continue;
                // The outline starts at 3 o'clock and runs clockwise on the
                // screen (the positive angle in SVG's user space).
                std::vector<std::pair<double, double>> arcs;
                if (!pattern.empty())
                    for (const auto &[from, to] : dashesAlong(2 * M_PI * r, pattern, offset))
                        arcs.emplace_back(from / r, to / r);
                if (pattern.empty() || !arcs.empty())
                    coverage.ring(c, r, half, arcs);
            } else {
                // Each subpath starts the dash pattern afresh.
                QString d = a("d");
                for (QChar command : {QLatin1Char('M'), QLatin1Char('L')})
                    d.replace(command, QStringLiteral(" %1 ").arg(command));
                std::vector<QPointF> points;
                const auto flush = [&] {
                    if (!points.empty())
                        strokePolyline(coverage, points, half, pattern, offset);
                    points.clear();
                };
                const QStringList tokens = d.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (const QString &token : tokens) {
                    if (token == QLatin1String("M")) {
                        flush();
                    } else if (token != QLatin1String("L")) {
                        const std::vector<double> xy = numbers(token);
                        if (xy.size() != 2) {
                            qWarning("unexpected path data %s", qPrintable(token));
                            return false;
                        }
                        points.emplace_back(xy[0], xy[1]);
                    }
                }
                flush();
            }
        } else if (name == u"circle") {
            if (a("fill") != colour || attributes.hasAttribute(QLatin1String("stroke"))) {
                qWarning("unexpected filled circle");
                return false;
            }
            coverage.disc(QPointF(number("cx"), number("cy")), number("r"));
        } else if (name != u"rect") {
            qWarning("unexpected element %s", qPrintable(name.toString()));
            return false;
        }
        xml.skipCurrentElement();
    }
    return !xml.hasError();
}

std::vector<bool> drawnPixels(const QImage &image)
{
    std::vector<bool> out(std::size_t(image.width() * image.height()));
    for (const QPoint &p : changedPixels(image, kWhite))
        out[std::size_t(p.y() * image.width() + p.x())] = true;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Drawing)

// The SVG export and the raster canvas draw the same shapes in the same
// places, to the pixel the canvas moves each point to: lines clipped at the
// canvas edges, circles partly outside, the dash pattern running along a
// curve.
class TestGeometryAgreement : public QObject {
    Q_OBJECT
private slots:
    void svgPaintsWhereTheRasterDraws_data();
    void svgPaintsWhereTheRasterDraws();
};

void TestGeometryAgreement::svgPaintsWhereTheRasterDraws_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");

    // Points in pixels (fractions allowed) or, for the far ones, in twips.
    const auto px = [](double v) { return float(v * 15 + 7); };
    const auto polyline = [&](std::initializer_list<QPointF> points) {
        Drawing d;
        for (const QPointF &p : points)
            d.push_back({d.isEmpty() ? Step::Start : Step::Line, px(p.x()), px(p.y()), 0});
        return d;
    };
    const auto twips = [](std::initializer_list<QPointF> points) {
        Drawing d;
        for (const QPointF &p : points)
            d.push_back({d.isEmpty() ? Step::Start : Step::Line, float(p.x()), float(p.y()), 0});
        return d;
    };
    const auto circle = [&](double x, double y, double radius) {
        return Drawing{{Step::Circle, px(x), px(y), float(radius * 15 + 3)}};
    };
    // A looping curve of short segments round a centre near the left edge,
    // in twips that are not pixel centres.
    Drawing curve;
    for (int i = 0; i <= 150; ++i) {
        const double t = i * 2 * M_PI / 150;
        const double x = 40 + 110 * std::cos(t) + 40 * std::cos(5 * t);
        const double y = 211 + 110 * std::sin(t) - 40 * std::sin(5 * t);
        curve.push_back({i == 0 ? Step::Start : Step::Line, float(x * 15.3), float(y * 14.9), 0});
    }
    // A circle too large for the canvas to place (a radius beyond 2^40
    // pixels), whose outline would pass through the left edge.
    const float huge = 35184372088832.0f; // 2^45 twips

    const struct {
        const char *name;
        Drawing drawing;
        int style;
    } drawings[] = {
        {"across the left edge", polyline({{-30, 120}, {80, 200}}), 0},
        {"across the right edge", polyline({{400, 60}, {470, 141}}), 0},
        {"across the top edge", polyline({{150, -50}, {231, 60}}), 0},
        {"across the bottom edge", polyline({{300, 380}, {251, 470}}), 0},
        {"along the left edge outside", polyline({{-2, 30}, {-2, 380}}), 0},
        {"along the bottom edge outside", polyline({{20, 423}, {400, 425}}), 0},
        {"past the top left corner", polyline({{-20, 9}, {9, -20}}), 0},
        {"from far outside", twips({{-1.3e6, 2.1e5}, {3100, 3170}}), 0},
        {"far to far across", twips({{-1.1e6, -3.72e5}, {1.2e6, 4.11e5}}), 0},
        {"curve over the left edge", curve, 0},
        {"dot over the left edge", Drawing{{Step::Dot, px(-1), px(100), 0}}, 0},
        {"circle over the left edge", circle(-40, 200, 90), 0},
        {"circle round the top right corner", circle(430, -5, 60), 0},
        {"circle crossing the corners", circle(212, 211, 292), 0},
        {"circle grazing the left edge", circle(-50, 200, 48), 0},
        {"circle holding the canvas", circle(212, 211, 400), 0},
        {"circle of radius 0", Drawing{{Step::Circle, px(0), px(100), 14}}, 0},
        {"circle too large to place", Drawing{{Step::Circle, -huge, 3000, huge}}, 0},
        {"dashed across the left edge", polyline({{-37, 120}, {80, 200}}), 1},
        {"dotted across the top edge", polyline({{150, -50}, {231, 60}}), 2},
        {"dashed diagonal", polyline({{20, 30}, {300, 310}}), 1},
        {"dotted steep", polyline({{50, 20}, {90, 400}}), 2},
        {"dashed from far outside", twips({{-1.3e6, 2.1e5}, {3100, 3170}}), 1},
        {"dashed far to far across", twips({{-1.1e6, -3.72e5}, {1.2e6, 4.11e5}}), 1},
        {"dashed zigzag", polyline({{10, 10}, {60, 10}, {60, 70}, {120, 130}, {121, 200}}), 1},
        {"dashed curve", curve, 1},
        {"dotted curve", curve, 2},
        {"dashed circle over the left edge", circle(-40, 200, 90), 1},
        {"dotted circle", circle(200, 190, 101), 2},
        {"dashed circle crossing the corners", circle(212, 211, 292), 1},
    };
    for (const auto &d : drawings)
        for (int width : {1, 5, 30})
            QTest::addRow("%s, width %d", d.name, width) << d.drawing << width << d.style;
}

void TestGeometryAgreement::svgPaintsWhereTheRasterDraws()
{
    QFETCH(Drawing, drawing);
    QFETCH(int, width);
    QFETCH(int, style);

    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(style);
    draw(canvas, drawing);
    Coverage svg;
    QVERIFY(paintSvg(svgDocument(canvas.snapshot()), QStringLiteral("#ff0000"), svg));

    const std::vector<bool> raster = drawnPixels(canvas.image());
    // Where the pattern leaves gaps: the pixels of the same shapes drawn solid.
    DesignCanvas solidCanvas;
    solidCanvas.setDrawWidth(width);
    draw(solidCanvas, drawing);
    const std::vector<bool> solid = drawnPixels(solidCanvas.image());
    const int w = DesignCanvas::kWidth, h = DesignCanvas::kHeight;
    const auto on = [&](const std::vector<bool> &pixels, int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && pixels[std::size_t(y * w + x)];
    };

    // The SVG places every point where it truly lies, the canvas on the
    // pixel the point falls in (on its centre for odd widths, on its corner
    // for even ones), so the two may part by up to one pixel, never more:
    // every raster pixel has a pixel the SVG covers or touches within one
    // pixel of it (across and diagonally), and every pixel the SVG covers
    // has a raster pixel within one pixel (or lies by the canvas's edge). That holds the clipping
    // at the edges, which circles are seen at all and the dash pattern to one pixel: a part of the
    // line the canvas leaves out, a circle it does not show or a dash it leaves as a gap more than
    // a pixel long shows as "extra" (or "in a gap"), one the SVG leaves out as "missing".
    const auto near = [&](auto covered, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (covered(x + dx, y + dy))
                    return true;
        return false;
    };
    const auto svgCovers = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && svg.at(x, y) != Coverage::None;
    };
    // Beyond the canvas's edge there is no raster pixel to compare with.
    const auto rasterDraws = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h || on(raster, x, y);
    };
    QStringList wrong;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            QString why;
            if (on(raster, x, y) && !near(svgCovers, x, y))
                why = QStringLiteral("missing");
            else if (svg.at(x, y) == Coverage::Covered && !near(rasterDraws, x, y))
                why = on(solid, x, y) ? QStringLiteral("in a gap") : QStringLiteral("extra");
            if (!why.isEmpty())
                wrong << QStringLiteral("%1 %2,%3").arg(why).arg(x).arg(y);
        }
    }
    // A gap of the pattern is a pixel or two at width 1, within the pixel
    // allowed above: there the SVG must leave the gaps' own pixels
    // uncovered, all but the odd one where a gap's end falls (a solid line
    // covers nearly all of them).
    long gaps = 0, coveredGaps = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (on(solid, x, y) && !on(raster, x, y)) {
                ++gaps;
                coveredGaps += svg.at(x, y) == Coverage::Covered;
            }
    QVERIFY2(coveredGaps <= std::max(2L, gaps / 20),
             qPrintable(QStringLiteral("the SVG covers %1 of the %2 pixels in the pattern's gaps")
                            .arg(coveredGaps)
                            .arg(gaps)));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 pixels differ: %2")
                                             .arg(wrong.size())
                                             .arg(wrong.mid(0, 12).join(QStringLiteral("; ")))));
}

RSX_TEST_MAIN(TestGeometryAgreement)
#include "tst_geometryagreement.moc"
