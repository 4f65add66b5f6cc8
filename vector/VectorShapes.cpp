#include "VectorShapes.h"

#include "CanvasGeometry.h"
#include "DesignCanvas.h"
#include "DrawnList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rsx {

namespace {

using i64 = std::int64_t;

constexpr geometry::Area kArea{DesignCanvas::kWidth, DesignCanvas::kHeight};
constexpr double kPi = 3.14159265358979323846;

// Canvas pixels.
double pixels(float twips)
{
    return geometry::toPixels(twips, 1);
}

// The pattern of a pen at the canvas's own scale.
geometry::DashPattern penDash(int width, int style)
{
    return geometry::dashPattern(width == 1 ? style : 0, 1);
}

// The dashes of the one-pixel outline of radius r > 0 round the pixel
// (cx, cy), along a circle from 3 o'clock, clockwise on the screen, 2 pi r
// long, stretched `stretch` times to lie round the true circle. Only the
// octant steps that can reach the canvas are listed.
//
// The canvas measures dashes along the octant walks of an outline, so every
// dash and gap it draws is listed instead of a short repeating pattern.
DashList outlineDashes(i64 cx, i64 cy, i64 r, const geometry::DashPattern &dash, double stretch)
{
    const i64 octant = geometry::octantLength(r);
    // The outline starts where walk 2 does (position 2 octant); walks 0
    // and 1 come last.
    const auto along = [&](int o, double x) {
        const double turn = o < 2 ? 1.5 * kPi : -0.5 * kPi;
        return stretch * r * (geometry::outlineAngle(o, x, double(r)) + turn);
    };
    DashList out;
    for (int o : {2, 3, 4, 5, 6, 7, 0, 1}) {
        const auto [first, last] = geometry::octantSteps(o, cx, cy, octant, kArea);
        if (first <= last) {
            const i64 from = geometry::octantPosition(o, o % 2 ? last : first, octant);
            const i64 to = geometry::octantPosition(o, o % 2 ? first : last, octant);
            geometry::forEachDash(dash, from, to, [&](i64 q0, i64 q1) {
                // Positions grow with the angle on every walk.
                const i64 x0 = o % 2 ? (o + 1) * octant - q0 : q0 - o * octant;
                const i64 x1 = o % 2 ? (o + 1) * octant - q1 : q1 - o * octant;
                out.add(along(o, double(x0)), along(o, double(x1)));
            });
        }
        // Between an even walk's last step and the next walk's first, both
        // at the same position, the outline turns through a sliver of
        // angle that takes that position's state.
        if (o % 2 == 0 && dash.isOn((o + 1) * octant))
            out.add(along(o, double(octant)), along(o + 1, double(octant)));
    }
    return out;
}

class ShapeBuilder {
public:
    // With `cuts`, the place of each of them goes to *places.
    std::vector<VectorShape> build(const DrawnList &list,
                                   const std::vector<std::size_t> *cuts = nullptr,
                                   std::vector<ShapePlace> *places = nullptr)
    {
        start(list);
        m_places = places;
        std::size_t index = 0, next = 0;
        const auto placeCuts = [&](std::size_t upTo) {
            for (; cuts && next < cuts->size() && (*cuts)[next] <= upTo; ++next)
                m_places->push_back(place());
        };
        for (const DrawnShape &s : list.shapes) {
            placeCuts(index++);
            addShape(s);
        }
        endPath();
        placeCuts(std::numeric_limits<std::size_t>::max());
        return std::move(m_shapes);
    }

    // Where the list's pen starts.
    void start(const DrawnList &list)
    {
        m_x = list.startX;
        m_y = list.startY;
        m_phase = geometry::dashPosition(list.startPhase, 1);
    }

    const std::vector<VectorShape> &shapes() const { return m_shapes; }

    // The path the next shapes may still continue, when ending it now would
    // keep it.
    const VectorShape *openPath() const
    {
        if (!m_pathOpen || (!penDash(m_path.width, m_pathStyle).solid() && m_path.dashes.empty()))
            return nullptr;
        return &m_path;
    }

    // The pen follows the canvas's: the current point and the dash
    // pattern's position move exactly as they do there.
    void addShape(const DrawnShape &s)
    {
        const float fromX = m_x, fromY = m_y;
        m_x = s.x;
        m_y = s.y;
        const bool finite = std::isfinite(s.x) && std::isfinite(s.y);
        switch (s.kind) {
        case DrawnKind::PlotStart:
            m_phase = 0;
            endPath();
            if (finite)
                addDot(s);
            break;
        case DrawnKind::Dot:
            endPath();
            if (finite)
                addDot(s);
            break;
        case DrawnKind::LineTo:
            if (finite && std::isfinite(fromX) && std::isfinite(fromY))
                addLine(fromX, fromY, s);
            break;
        case DrawnKind::Circle:
            endPath();
            if (finite && std::isfinite(s.radius))
                addCircle(s);
            break;
        }
    }

private:
    // Whether the canvas shows it comes from the pixel it lands on; where
    // it lies comes from the point itself.
    void addDot(const DrawnShape &s)
    {
        if (geometry::circleReaches(std::floor(pixels(s.x)), std::floor(pixels(s.y)), 0, s.width,
                                    kArea))
            addDisc(s);
    }

    // A filled circle `width` across round the point.
    void addDisc(const DrawnShape &s)
    {
        VectorShape shape;
        shape.kind = VectorShape::Kind::Disc;
        shape.colour = s.colour;
        shape.width = s.width;
        shape.centre = QPointF(pixels(s.x), pixels(s.y));
        shape.radius = s.width / 2.0;
        m_shapes.push_back(std::move(shape));
    }

    void addCircle(const DrawnShape &s)
    {
        const double cx = std::floor(pixels(s.x)), cy = std::floor(pixels(s.y));
        const double r = std::floor(pixels(std::abs(s.radius)));
        if (!geometry::circleReaches(cx, cy, r, s.width, kArea))
            return;
        // The canvas draws a circle of radius 0 as a dot.
        if (r == 0) {
            addDisc(s);
            return;
        }
        const geometry::DashPattern dash = penDash(s.width, s.style);
        VectorShape shape;
        shape.kind = VectorShape::Kind::Outline;
        shape.colour = s.colour;
        shape.width = s.width;
        shape.centre = QPointF(pixels(s.x), pixels(s.y));
        shape.radius = pixels(std::abs(s.radius));
        shape.length = 2 * kPi * shape.radius;
        // The dashes the canvas draws round its outline, at the same angles
        // round the true one.
        if (!dash.solid()) {
            shape.dashes = outlineDashes(i64(cx), i64(cy), i64(r), dash, shape.radius / r);
            if (shape.dashes.empty())
                return;
        }
        m_shapes.push_back(std::move(shape));
    }

    void addLine(float fromX, float fromY, const DrawnShape &s)
    {
        const geometry::DashPattern dash = penDash(s.width, s.style);
        const double x0 = pixels(fromX), y0 = pixels(fromY);
        const double x1 = pixels(s.x), y1 = pixels(s.y);
        const geometry::LineResult cut =
            geometry::lineOnPixels(x0, y0, x1, y1, kArea, dash, m_phase);
        m_phase = cut.endPhase;
        if (!cut.line) {
            m_penLifted = true;
            return;
        }
        const geometry::PixelLine &line = *cut.line;
        const double dx = x1 - x0, dy = y1 - y0;
        // The part of the true line the canvas's whole-pixel line stands
        // for: cut where the canvas cuts it.
        double m0 = 0, m1 = 1;
        geometry::clipToBox(x0, y0, dx, dy, geometry::grownBox(kArea, geometry::kLineMargin), m0,
                            m1);
        // Only the part the pen can mark the canvas from (with the pixel the
        // canvas may move a point by to spare).
        double t0 = m0, t1 = m1;
        const geometry::Box reach = geometry::grownBox(kArea, geometry::penReach(s.width) + 1);
        if (!geometry::clipToBox(x0, y0, dx, dy, reach, t0, t1)) {
            m_penLifted = true;
            return;
        }
        const bool cutStart = t0 > 0, cutEnd = t1 < 1;
        const QPointF from = cutStart ? QPointF(x0 + t0 * dx, y0 + t0 * dy) : QPointF(x0, y0);
        const QPointF to = cutEnd ? QPointF(x0 + t1 * dx, y0 + t1 * dy) : QPointF(x1, y1);

        const bool samePen = m_pathOpen && m_path.colour == s.colour && m_path.width == s.width &&
                             m_pathStyle == s.style;
        const bool continues = samePen && !m_penLifted && !cutStart;
        // A dashed path is one subpath: renderers differ on whether the
        // pattern starts again at a moveto.
        if (!continues && (!samePen || !dash.solid())) {
            endPath();
            m_pathOpen = true;
            m_path = VectorShape();
            m_path.colour = s.colour;
            m_path.width = s.width;
            m_pathStyle = s.style;
        }
        if (!continues) {
            m_path.subpaths.push_back({from});
            ++m_pathPoints;
        }
        m_path.subpaths.back().push_back(to);
        ++m_pathPoints;
        m_penLifted = cutEnd;
        if (dash.solid())
            return;

        // The dashes of the visible part: the canvas counts them in steps
        // along the major axis of its whole-pixel line, each from the centre
        // of its first pixel to the centre of its last; they lie at the same
        // fractions of the true line.
        const i64 steps = line.steps();
        const double length = std::hypot(dx, dy);
        const double start = t0 * length, end = t1 * length;
        const auto along = [&](i64 step) {
            const double u = steps > 0 ? std::min(1.0, double(step) / double(steps)) : 0;
            return (m0 + u * (m1 - m0)) * length;
        };
        const double span = m1 > m0 ? (m1 - m0) : 1;
        const i64 firstStep =
            std::max<i64>(0, i64(std::floor((t0 - m0) / span * double(steps))) - 1);
        const i64 lastStep =
            std::min<i64>(steps, i64(std::ceil((t1 - m0) / span * double(steps))) + 1);
        geometry::forEachDash(
            dash, line.phase + firstStep, line.phase + lastStep, [&](i64 q0, i64 q1) {
                const double a = std::max(start, along(q0 - line.phase));
                const double b = std::min(end, along(q1 - line.phase));
                if (a <= b)
                    m_path.dashes.add(m_path.length + a - start, m_path.length + b - start);
            });
        m_path.length += end - start;
    }

    // Where the next drawn shape's marks begin: in the open path after its
    // points so far, or in the next shape.
    ShapePlace place() const { return {m_shapes.size(), m_pathOpen ? m_pathPoints : 0}; }

    void endPath()
    {
        if (!m_pathOpen)
            return;
        if (penDash(m_path.width, m_pathStyle).solid() || !m_path.dashes.empty()) {
            m_shapes.push_back(std::move(m_path));
        } else if (m_places) {
            // Nothing of the path is shown: places inside it move to the
            // start of the shape that takes its index.
            for (auto it = m_places->rbegin();
                 it != m_places->rend() && it->shape == m_shapes.size(); ++it)
                it->point = 0;
        }
        m_path = VectorShape();
        m_pathOpen = false;
        m_penLifted = false;
        m_pathPoints = 0;
    }

    std::vector<VectorShape> m_shapes;
    float m_x = 0; // the pen, twips
    float m_y = 0;
    i64 m_phase = 0; // the dash pattern's position there
    bool m_pathOpen = false;
    bool m_penLifted = false; // the next line starts a new subpath
    int m_pathStyle = 0;
    VectorShape m_path;           // the path being built
    std::size_t m_pathPoints = 0; // its points, over all subpaths
    std::vector<ShapePlace> *m_places = nullptr;
};

} // namespace

void DashList::add(double from, double to)
{
    const i64 a = i64(std::floor(from * 1000)), b = i64(std::ceil(to * 1000));
    if (!m_dashes.empty() && a <= m_dashes.back().second) {
        m_dashes.back().second = std::max(m_dashes.back().second, b);
        return;
    }
    m_dashes.emplace_back(a, b);
}

std::vector<DashList::Dash> DashList::clamped(double length) const
{
    const i64 last = std::max<i64>(0, i64(std::floor(length * 1000)) - 1);
    std::vector<Dash> out = m_dashes;
    for (auto &[from, to] : out) {
        from = std::min(from, last);
        to = std::max(to, from);
    }
    return out;
}

struct GrowingShapes::Builder : ShapeBuilder {};

GrowingShapes::GrowingShapes(const DrawnList &list) : m_builder(std::make_unique<Builder>())
{
    m_builder->start(list);
}

GrowingShapes::~GrowingShapes() = default;

void GrowingShapes::add(const DrawnShape &shape)
{
    m_builder->addShape(shape);
}

const std::vector<VectorShape> &GrowingShapes::closed() const
{
    return m_builder->shapes();
}

const VectorShape *GrowingShapes::open() const
{
    return m_builder->openPath();
}

std::vector<VectorShape> vectorShapes(const DrawnList &list)
{
    return ShapeBuilder().build(list);
}

std::vector<VectorShape> vectorShapes(const DrawnList &list, const std::vector<std::size_t> &cuts,
                                      std::vector<ShapePlace> *places)
{
    places->clear();
    return ShapeBuilder().build(list, &cuts, places);
}

// The dashes are listed as the canvas draws them, not as a pattern, so each
// is cut out of the polyline by its own [from, to].
std::vector<std::vector<QPointF>> dashPieces(const VectorShape &path,
                                             std::vector<std::size_t> *segments)
{
    std::vector<std::vector<QPointF>> out;
    if (path.dashes.empty() || path.subpaths.empty() || path.subpaths.front().empty())
        return out;
    const std::vector<QPointF> &points = path.subpaths.front();
    std::vector<double> at{0};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF d = points[i] - points[i - 1];
        at.push_back(at.back() + std::hypot(d.x(), d.y()));
    }
    const auto pointAt = [&](std::size_t i, double l) {
        const double length = at[i + 1] - at[i];
        const double t = length > 0 ? (l - at[i]) / length : 0;
        return points[i] + t * (points[i + 1] - points[i]);
    };
    std::size_t segment = 0;
    for (const auto &[from, to] : path.dashes.clamped(path.length)) {
        const double a = std::min(double(from) / 1000, at.back());
        const double b = std::min(double(to) / 1000, at.back());
        while (segment + 2 < points.size() && at[segment + 1] < a)
            ++segment;
        if (segments)
            segments->push_back(points.size() < 2 ? 0 : segment);
        if (points.size() < 2) {
            out.push_back({points.front()});
            continue;
        }
        if (a >= b) {
            out.push_back({pointAt(segment, a)});
            continue;
        }
        std::vector<QPointF> piece{pointAt(segment, a)};
        std::size_t i = segment;
        while (i + 2 < points.size() && at[i + 1] < b) {
            piece.push_back(points[i + 1]);
            ++i;
        }
        piece.push_back(pointAt(i, b));
        out.push_back(std::move(piece));
    }
    return out;
}

} // namespace rsx
