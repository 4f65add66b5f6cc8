#include "PlotPaths.h"

#include "DesignCanvas.h"
#include "VectorShapes.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace rsx {

namespace {

constexpr double kChordError = 0.05; // mm
constexpr double kPi = 3.14159265358979323846;

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Segments enough that no chord strays more than kChordError from an arc
// of `radius` mm spanning `angle`.
int arcSegments(double radius, double angle)
{
    if (radius <= kChordError)
        return std::max(1, int(std::ceil(angle / (kPi / 4))));
    const double step = 2 * std::acos(1 - kChordError / radius);
    return std::max(1, int(std::ceil(angle / step)));
}

struct Placement {
    double scale = 0;
    QPointF offset;
    QPointF map(QPointF p) const { return offset + p * scale; }
};

// From angle a to b (radians, clockwise on the y-down sheet from 3 o'clock).
std::vector<QPointF> arc(QPointF centre, double radius, double a, double b)
{
    // A whole circle gets eight segments at least, however small.
    const int n = std::max(arcSegments(radius, b - a), b - a >= 2 * kPi ? 8 : 1);
    std::vector<QPointF> points;
    points.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = a + (b - a) * i / n;
        points.push_back(centre + radius * QPointF(std::cos(t), std::sin(t)));
    }
    return points;
}

void addCircle(const VectorShape &s, const Placement &at, std::vector<PlotStroke> &out)
{
    const QPointF centre = at.map(s.centre);
    const double radius = s.radius * at.scale;
    if (s.kind == VectorShape::Kind::Outline && !s.dashes.empty() && s.radius > 0) {
        // The dashes run along the circle from 3 o'clock, as they are
        // measured in pixels of its length.
        for (const auto &[from, to] : s.dashes.clamped(s.length)) {
            const double a = double(from) / 1000 / s.radius;
            const double b = double(to) / 1000 / s.radius;
            PlotStroke stroke;
            stroke.colour = s.colour;
            if (b <= a)
                stroke.points = {centre + radius * QPointF(std::cos(a), std::sin(a))};
            else
                stroke.points = arc(centre, radius, a, b);
            out.push_back(std::move(stroke));
        }
        return;
    }
    PlotStroke stroke;
    stroke.colour = s.colour;
    if (radius <= 0) {
        stroke.points = {centre};
    } else {
        stroke.points = arc(centre, radius, 0, 2 * kPi);
        stroke.points.back() = stroke.points.front(); // closed exactly
    }
    out.push_back(std::move(stroke));
}

} // namespace

PlotDrawing plotDrawing(const std::vector<VectorShape> &shapes, QSizeF sheetMm, double marginMm)
{
    PlotDrawing drawing;
    drawing.size = sheetMm;
    const double width = sheetMm.width() - 2 * marginMm;
    const double height = sheetMm.height() - 2 * marginMm;
    if (!(width > 0 && height > 0))
        return drawing;
    Placement at;
    at.scale = std::min(width / DesignCanvas::kWidth, height / DesignCanvas::kHeight);
    at.offset = QPointF(sheetMm.width() - DesignCanvas::kWidth * at.scale,
                        sheetMm.height() - DesignCanvas::kHeight * at.scale) /
                2;

    for (const VectorShape &s : shapes) {
        if (std::find(drawing.pens.begin(), drawing.pens.end(), s.colour) == drawing.pens.end())
            drawing.pens.push_back(s.colour);
        if (s.kind != VectorShape::Kind::Path) {
            addCircle(s, at, drawing.strokes);
            continue;
        }
        const std::vector<std::vector<QPointF>> pieces =
            s.dashes.empty() ? s.subpaths : dashPieces(s);
        for (const std::vector<QPointF> &piece : pieces) {
            if (piece.empty())
                continue;
            PlotStroke stroke;
            stroke.colour = s.colour;
            stroke.points.reserve(piece.size());
            for (const QPointF &p : piece)
                stroke.points.push_back(at.map(p));
            drawing.strokes.push_back(std::move(stroke));
        }
    }
    return drawing;
}

namespace {

double strokeLength(const PlotStroke &s)
{
    double length = 0;
    for (std::size_t i = 1; i < s.points.size(); ++i)
        length += distance(s.points[i - 1], s.points[i]);
    return length;
}

} // namespace

PlotFigures plotFigures(const PlotDrawing &drawing, const PlotSpeeds &speeds)
{
    PlotFigures f;
    for (std::size_t i = 0; i < drawing.strokes.size(); ++i) {
        const PlotStroke &s = drawing.strokes[i];
        f.penDownMm += strokeLength(s);
        if (i > 0 && !s.points.empty() && !drawing.strokes[i - 1].points.empty())
            f.penUpMm += distance(drawing.strokes[i - 1].points.back(), s.points.front());
    }
    f.lifts = drawing.strokes.empty() ? 0 : int(drawing.strokes.size()) - 1;
    f.seconds = f.penDownMm / speeds.drawMmPerSecond + f.penUpMm / speeds.travelMmPerSecond +
                f.lifts * speeds.liftSeconds;
    return f;
}

std::vector<QPointF> simplifiedPolyline(const std::vector<QPointF> &points, double tolerance)
{
    if (tolerance <= 0 || points.size() < 3)
        return points;
    std::vector<char> keep(points.size(), 0);
    keep.front() = keep.back() = 1;
    // Spans still to look at, by their ends; a stack rather than recursion,
    // for polylines of many thousands of points.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        const QPointF p = points[a];
        const QPointF d = points[b] - p;
        const double length2 = QPointF::dotProduct(d, d);
        double worst = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const QPointF v = points[i] - p;
            double e;
            if (length2 == 0) {
                e = std::hypot(v.x(), v.y());
            } else {
                const double t = std::clamp(QPointF::dotProduct(v, d) / length2, 0.0, 1.0);
                const QPointF off = v - t * d;
                e = std::hypot(off.x(), off.y());
            }
            if (e > worst) {
                worst = e;
                at = i;
            }
        }
        if (worst > tolerance) {
            keep[at] = 1;
            if (at - a > 1)
                spans.emplace_back(a, at);
            if (b - at > 1)
                spans.emplace_back(at, b);
        }
    }
    std::vector<QPointF> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (keep[i])
            out.push_back(points[i]);
    return out;
}

} // namespace rsx
