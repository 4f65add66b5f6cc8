/*
 * Turns a PlotDrawing into one continuous sand-table path of theta-rho pairs. writeThetaRho
 * centres and scales the drawing so that its farthest point lands on maxRho, then feeds the points
 * in order to a ThetaRhoPath. That path breaks each straight segment into polar steps within the
 * limits by bisecting in x,y, and falls back to a spiral where bisection cannot shrink the theta
 * step. Theta is unwrapped against the previous point throughout, so it may run past one turn. The
 * path starts on the first point's radius and ends on the last one's, at the centre or the rim.
 */
#include "PlotWriters_Common.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace rsx {

using namespace plotwriters;

// ---- Sand table theta-rho ------------------------------------------------

namespace {

// Theta is in radians, clockwise from up and not reduced to one turn.
struct Polar {
    double theta;
    double rho;
};

// Builds the path a line at a time, each theta unwrapped against the one
// before so the table never turns a full circle between two lines.
class ThetaRhoPath {
public:
    // Holds a reference to the options, so the path must not outlive them.
    explicit ThetaRhoPath(const ThetaRhoOptions &options) : m_options(options) {}

    // Normalised x (right) and y (up) on the table, 1 at the rim.
    Polar polar(QPointF p) const
    {
        // At the centre the angle is undefined; keeping the previous theta stops a point there
        // from turning the table.
        const double rho = std::hypot(p.x(), p.y());
        if (rho < 1e-12)
            return {m_last.theta, 0};
        // atan2(x, y) measures clockwise from up. Example of the unwrap: with a last theta of 6.2
        // and a raw value of -0.05, turns = round(6.25 / 6.283) = 1, giving 6.233 instead of a
        // jump of nearly a turn.
        const double raw = std::atan2(p.x(), p.y());
        const double turns = std::round((m_last.theta - raw) / (2 * kPi));
        return {raw + turns * 2 * kPi, rho};
    }

    // The start point is pushed directly, not through add, and sets the position the first move
    // leaves from.
    void start(Polar at)
    {
        m_last = at;
        m_here = QPointF(at.rho * std::sin(at.theta), at.rho * std::cos(at.theta));
        m_points.push_back(at);
    }

    // A straight line to `to`, halved until each step keeps to the limits.
    void lineTo(QPointF to) { line(m_here, to, 0); }

    // Linear in theta and rho, the short way round.
    void spiralTo(QPointF to) { spiral(polar(to), to); }

    // Theta is kept as given, not unwrapped by polar, so the final move can stay on one radius.
    void spiralTo(Polar to)
    {
        spiral(to, QPointF(to.rho * std::sin(to.theta), to.rho * std::cos(to.theta)));
    }

    const std::vector<Polar> &points() const { return m_points; }

private:
    void add(Polar p, QPointF at)
    {
        // Rho is capped at maxRho on every point after the start.
        p.rho = std::min(p.rho, m_options.maxRho);
        m_points.push_back(p);
        m_last = p;
        m_here = at;
    }

    bool withinStep(Polar a, Polar b) const
    {
        return std::abs(b.theta - a.theta) <= m_options.maxThetaStep &&
               std::abs(b.rho - a.rho) <= m_options.maxRhoStep;
    }

    // polar unwraps each target against m_last, so line(from, mid) must run before line(mid, to).
    void line(QPointF from, QPointF to, int depth)
    {
        const Polar target = polar(to);
        // Checked against the last point added, which is where the path stands.
        if (withinStep(m_last, target)) {
            add(target, to);
            return;
        }
        // Through the centre theta turns half a circle in no distance: the
        // ball turns on the spot instead.
        if (depth > 60 || std::hypot(to.x() - from.x(), to.y() - from.y()) < 1e-9) {
            // A segment with no length, or one halved 60 times, still has a theta step too large,
            // so the rest of the turn is made as a spiral.
            spiral(target, to);
            return;
        }
        const QPointF mid = (from + to) / 2;
        line(from, mid, depth + 1);
        line(mid, to, depth + 1);
    }

    void spiral(Polar to, QPointF at)
    {
        const Polar from = m_last;
        // Enough steps that neither limit is exceeded. With steps of 0.05 and 0.005, a move of 0.2
        // rad and 0.004 in rho needs max(4, 0.8) = 4 steps: points at a quarter, a half and three
        // quarters, then the target.
        const double steps =
            std::ceil(std::max(std::abs(to.theta - from.theta) / m_options.maxThetaStep,
                               std::abs(to.rho - from.rho) / m_options.maxRhoStep));
        // At least one step, so a move of zero still adds its end point.
        const int n = std::max(1, int(steps));
        for (int i = 1; i < n; ++i) {
            const double t = double(i) / n;
            const Polar p{from.theta + (to.theta - from.theta) * t,
                          from.rho + (to.rho - from.rho) * t};
            add(p, QPointF(p.rho * std::sin(p.theta), p.rho * std::cos(p.theta)));
        }
        add(to, at);
    }

    const ThetaRhoOptions &m_options;
    Polar m_last{0, 0};
    QPointF m_here;
    std::vector<Polar> m_points;
};

} // namespace

bool writeThetaRho(const PlotDrawing &drawing, const ThetaRhoOptions &options, QIODevice &device,
                   QString *error)
{
    if (!checkDrawing(drawing, error))
        return false;
    // Exclusive at both ends, and negated so that NaN fails.
    if (!(options.maxRho > 0 && options.maxRho < 1)) {
        setError(error, QStringLiteral("The largest rho must lie between 0 and 1."));
        return false;
    }
    // NaN fails the >= tests, and the isfinite checks turn away infinity.
    if (!(options.maxRhoStep >= kMinRhoStep) || !(options.maxThetaStep >= kMinThetaStep) ||
        !std::isfinite(options.maxRhoStep) || !std::isfinite(options.maxThetaStep)) {
        setError(error, QStringLiteral("The steps must be at least %1 in rho and %2 in theta.")
                            .arg(kMinRhoStep)
                            .arg(kMinThetaStep));
        return false;
    }

    const QRectF bounds = strokeBounds(drawing);
    const QPointF centre = bounds.center();
    double reach = 0;
    for (const PlotStroke &stroke : drawing.strokes)
        for (QPointF p : stroke.points)
            reach = std::max(reach, std::hypot(p.x() - centre.x(), p.y() - centre.y()));
    // Example: with the farthest point 50 mm from the centre and maxRho 0.98, scale is 0.0196 per
    // mm. If every point is the same, reach is 0 and scale is 0, putting the whole drawing at the
    // centre.
    const double scale = reach > 0 ? options.maxRho / reach : 0;
    auto table = [&](QPointF p) {
        return QPointF((p.x() - centre.x()) * scale, (centre.y() - p.y()) * scale);
    };

    ThetaRhoPath path(options);
    // checkDrawing ensures a stroke with points, so first is never null.
    const PlotStroke *first = nullptr;
    for (const PlotStroke &stroke : drawing.strokes)
        if (!stroke.points.empty() && !first)
            first = &stroke;
    const double startRho = options.start == ThetaRhoEnd::Centre ? 0 : options.maxRho;
    // The start lies on the first point's radius, so a straight join reaches it as a radial line.
    path.start({path.polar(table(first->points.front())).theta, startRho});
    // Joins, including the one from the start, follow the chosen style; moves within a stroke are
    // always straight.
    auto joinTo = [&](QPointF p) {
        if (options.join == ThetaRhoJoin::Straight)
            path.lineTo(p);
        else
            path.spiralTo(p);
    };
    for (const PlotStroke &stroke : drawing.strokes) {
        if (stroke.points.empty())
            continue;
        joinTo(table(stroke.points.front()));
        for (size_t i = 1; i < stroke.points.size(); ++i)
            path.lineTo(table(stroke.points[i]));
    }
    // Straight out or in along the radius the drawing ends on.
    const Polar lastPoint = path.points().back();
    // Keeps the last theta, so the move changes only rho.
    path.spiralTo(
        Polar{lastPoint.theta, options.end == ThetaRhoEnd::Centre ? 0.0 : options.maxRho});

    QByteArray out = "# Sand table path: theta (radians) and rho (0 centre, 1 rim)\n";
    out += "# from the " + QByteArray(options.start == ThetaRhoEnd::Centre ? "centre" : "rim") +
           " to the " + QByteArray(options.end == ThetaRhoEnd::Centre ? "centre" : "rim") + '\n';
    // fixed() writes '.' whatever the locale and never "-0.00000".
    for (const Polar &p : path.points())
        out += fixed(p.theta, 5) + ' ' + fixed(p.rho, 5) + '\n';
    return writeAll(device, out, error);
}

} // namespace rsx
