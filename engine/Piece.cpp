#include "Piece.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace rsx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Fineness of the table: no knot interval longer than a 1024th of the
// perimeter or turning the normal by more than a 128th of a turn. With cubic
// Hermite interpolation that keeps the lookup within about 1e-11 of the
// perimeter, and the normal's turn inside one interval small enough for the
// short series below.
constexpr double kLengthSteps = 1024;
constexpr double kMaxTurn = kTwoPi / 128;
// The ellipse's curvature changes along it, so its normal needs finer steps.
constexpr double kEllipseTurn = kTwoPi / 512;

// Even sharp corners keep a hundredth of the largest rounding, so the normal
// turns continuously: the wheel pivots round the corner instead of jumping.
constexpr double kLeastRoundness = 1e-2;

PieceVec polar(double radius, double angle)
{
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void check(bool ok, const char *message)
{
    if (!ok)
        throw std::invalid_argument(message);
}

struct RawKnot {
    double s;
    double x, y;
    double angle;
    double bendBefore; // curvature of the interval ending here
    double bendAfter;  // curvature of the interval starting here
};

// Collects the knots of a unit-sized outline, segment by segment, each
// segment continuing from where the last one ended.
class TableBuilder {
public:
    // Room for the finest tables at once: growing them knot by knot moved
    // them several times over, fresh memory each time.
    explicit TableBuilder(double lengthStep) : m_step(lengthStep) { m_knots.reserve(4096); }

    void start(PieceVec p, double bend, double angle = 0)
    {
        m_knots.push_back({0, p.x, p.y, angle, bend, bend});
    }

    void line(PieceVec to)
    {
        const RawKnot from = m_knots.back();
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        if (length < 1e-14)
            return;
        const int steps = std::max(1, static_cast<int>(std::ceil(length / m_step)));
        for (int k = 1; k <= steps; ++k) {
            const double f = static_cast<double>(k) / steps;
            add(from.s + length * f, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f},
                from.angle, 0, 0);
        }
    }

    // An arc about centre, turning the normal by turn: counter-clockwise
    // (convex) when turn is positive, clockwise (hollow) when negative.
    void arc(PieceVec centre, double radius, double turn)
    {
        const double length = radius * std::abs(turn);
        if (length < 1e-14)
            return;
        const RawKnot from = m_knots.back();
        const double side = turn > 0 ? 1.0 : -1.0;
        const int steps = std::max({1, static_cast<int>(std::ceil(length / m_step)),
                                    static_cast<int>(std::ceil(std::abs(turn) / kMaxTurn))});
        for (int k = 1; k <= steps; ++k) {
            const double f = static_cast<double>(k) / steps;
            const double angle = from.angle + turn * f;
            const PieceVec off = polar(side * radius, angle);
            add(from.s + length * f, {centre.x + off.x, centre.y + off.y}, angle, side / radius,
                side / radius);
        }
    }

    // A whole ellipse with the semi-axes a (x) and b (y), from (a, 0),
    // parametrised by its normal angle, along which ds = radius of curvature.
    void ellipse(double a, double b)
    {
        const auto curvatureRadius = [a, b](double angle) {
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            const double w = std::sqrt(a * a * c * c + b * b * s * s);
            return a * a * b * b / (w * w * w);
        };
        const auto pointAt = [a, b](double angle) {
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            const double w = std::sqrt(a * a * c * c + b * b * s * s);
            return PieceVec{a * a * c / w, b * b * s / w};
        };
        // Five-point Gauss-Legendre: the radius of curvature is smooth, and
        // each interval turns the normal by little.
        const auto lengthOf = [&curvatureRadius](double from, double to) {
            static constexpr double node[] = {0.0, 0.5384693101056831, 0.9061798459386640};
            static constexpr double weight[] = {0.5688888888888889, 0.4786286704993665,
                                                0.2369268850561891};
            const double mid = (from + to) / 2;
            const double half = (to - from) / 2;
            double sum = weight[0] * curvatureRadius(mid);
            for (int i = 1; i < 3; ++i)
                sum += weight[i] * (curvatureRadius(mid - half * node[i]) +
                                    curvatureRadius(mid + half * node[i]));
            return sum * half;
        };

        start(pointAt(0), 1 / curvatureRadius(0));
        const int coarse = static_cast<int>(kTwoPi / kEllipseTurn + 0.5);
        for (int j = 0; j < coarse; ++j) {
            const double from = kTwoPi * j / coarse;
            const double to = kTwoPi * (j + 1) / coarse;
            const int steps = std::max(1, static_cast<int>(std::ceil(lengthOf(from, to) / m_step)));
            for (int k = 1; k <= steps; ++k) {
                const double a0 = from + (to - from) * (k - 1) / steps;
                const double a1 = from + (to - from) * k / steps;
                add(m_knots.back().s + lengthOf(a0, a1), pointAt(a1), a1, 1 / curvatureRadius(a0),
                    1 / curvatureRadius(a1));
            }
        }
    }

    std::vector<RawKnot> &knots() { return m_knots; }

private:
    // One interval more, with the curvatures at its two ends.
    void add(double s, PieceVec p, double angle, double bendStart, double bendEnd)
    {
        m_knots.back().bendAfter = bendStart;
        m_knots.push_back({s, p.x, p.y, angle, bendEnd, bendEnd});
    }

    double m_step;
    std::vector<RawKnot> m_knots;
};

void buildRacetrack(TableBuilder &b, double straight)
{
    const double h = straight / 2;
    b.start({h + 1, 0}, 1);
    b.arc({h, 0}, 1, kPi / 2);
    b.line({-h, 1});
    b.arc({-h, 0}, 1, kPi);
    b.line({h, -1});
    b.arc({h, 0}, 1, kPi / 2);
}

// A star of 2n corners, alternately hollow ones at the angles 2πj/n and
// convex ones between, on the circumscribed circle of radius 1; without pull
// the hollow corners lie on the polygon's sides and are straight. Each side
// is shared out to its two ends' roundings in proportion to their turns, so
// that the straight corners take none and a fully rounded polygon is its
// inscribed circle. The outline starts in the middle of the corner on the
// x axis, whose normal lies along the axis by symmetry.
void buildPolygon(TableBuilder &b, int n, double roundness, double pull)
{
    const int m = 2 * n;
    const double inner = std::cos(kPi / n) * (1 - 0.6 * pull);
    std::vector<PieceVec> v(m);
    for (int j = 0; j < m; ++j)
        v[j] = polar(j % 2 == 0 ? inner : 1.0, kPi * j / n);

    const double side = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y);
    const double share = kLeastRoundness + (1 - kLeastRoundness) * roundness;

    struct Corner {
        double turn = 0;
        double radius = 0;
        PieceVec in, out, centre; // where the rounding meets the sides, its centre
    };
    std::vector<Corner> corners(m);
    double turnSum = 0;
    for (int j = 0; j < m; ++j) {
        const PieceVec a = v[(j + m - 1) % m];
        const PieceVec c = v[(j + 1) % m];
        const double ix = v[j].x - a.x, iy = v[j].y - a.y;
        const double ox = c.x - v[j].x, oy = c.y - v[j].y;
        corners[j].turn = std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
    }
    // Every convex corner turns alike, and every hollow one.
    turnSum = std::abs(corners[0].turn) + std::abs(corners[1].turn);
    for (int j = 0; j < m; ++j) {
        Corner &k = corners[j];
        const PieceVec a = v[(j + m - 1) % m];
        const PieceVec c = v[(j + 1) % m];
        const double inLen = std::hypot(v[j].x - a.x, v[j].y - a.y);
        const double outLen = std::hypot(c.x - v[j].x, c.y - v[j].y);
        const PieceVec uin{(v[j].x - a.x) / inLen, (v[j].y - a.y) / inLen};
        const PieceVec uout{(c.x - v[j].x) / outLen, (c.y - v[j].y) / outLen};
        if (std::abs(k.turn) < 1e-12) {
            k.turn = 0;
            k.in = k.out = v[j];
            continue;
        }
        const double cut = share * side * std::abs(k.turn) / turnSum;
        k.radius = cut / std::tan(std::abs(k.turn) / 2);
        k.in = {v[j].x - cut * uin.x, v[j].y - cut * uin.y};
        k.out = {v[j].x + cut * uout.x, v[j].y + cut * uout.y};
        // The centre lies on the inner side for a convex corner, outside for a hollow one.
        const double sideSign = k.turn > 0 ? 1.0 : -1.0;
        k.centre = {k.in.x - sideSign * k.radius * uin.y, k.in.y + sideSign * k.radius * uin.x};
    }

    const Corner &first = corners[0];
    if (first.turn == 0) {
        b.start(v[0], 0);
    } else {
        const double sideSign = first.turn > 0 ? 1.0 : -1.0;
        b.start({first.centre.x + sideSign * first.radius, first.centre.y},
                sideSign / first.radius);
        b.arc(first.centre, first.radius, first.turn / 2);
    }
    for (int j = 1; j < m; ++j) {
        b.line(corners[j].in);
        if (corners[j].turn != 0)
            b.arc(corners[j].centre, corners[j].radius, corners[j].turn);
    }
    b.line(first.in);
    if (first.turn != 0)
        b.arc(first.centre, first.radius, first.turn / 2);
}

// A path's outline: its corners rounded by arcs tangent to both sides, cut
// into the sides by half the shorter one at a smooth point and a hundredth
// of it at a corner, so that two cuts never overlap.
void buildPath(TableBuilder &b, const std::vector<PathVertex> &v)
{
    constexpr double kCornerCut = 1e-2;
    const std::size_t n = v.size();
    struct Corner {
        double turn = 0, radius = 0, cut = 0;
        PieceVec in, out, centre;
    };
    std::vector<Corner> corners(n);
    for (std::size_t j = 0; j < n; ++j) {
        const PathVertex &a = v[(j + n - 1) % n], &p = v[j], &c = v[(j + 1) % n];
        const double inLen = std::hypot(p.x - a.x, p.y - a.y);
        const double outLen = std::hypot(c.x - p.x, c.y - p.y);
        const PieceVec uin{(p.x - a.x) / inLen, (p.y - a.y) / inLen};
        const PieceVec uout{(c.x - p.x) / outLen, (c.y - p.y) / outLen};
        Corner &k = corners[j];
        k.turn = std::atan2(uin.x * uout.y - uin.y * uout.x, uin.x * uout.x + uin.y * uout.y);
        k.in = k.out = {p.x, p.y};
        if (std::abs(k.turn) < 1e-12) {
            k.turn = 0;
            continue;
        }
        k.cut = (p.smooth ? 0.5 : kCornerCut) * std::min(inLen, outLen);
        k.radius = k.cut / std::tan(std::abs(k.turn) / 2);
        k.in = {p.x - k.cut * uin.x, p.y - k.cut * uin.y};
        k.out = {p.x + k.cut * uout.x, p.y + k.cut * uout.y};
        const double sideSign = k.turn > 0 ? 1.0 : -1.0;
        k.centre = {k.in.x - sideSign * k.radius * uin.y, k.in.y + sideSign * k.radius * uin.x};
    }

    // The start is where the outline lies farthest along the positive x axis:
    // there its outward normal points along the axis, as every piece starts.
    // That is on the rounding of the corner farthest out, where its normal
    // passes the angle 0 (at its end when the side after it is upright).
    std::size_t first = 0;
    for (std::size_t j = 1; j < n; ++j)
        if (v[j].x > v[first].x)
            first = j;
    const Corner &k = corners[first];
    const PathVertex &before = v[(first + n - 1) % n];
    const double normalIn = std::atan2(-(v[first].x - before.x), v[first].y - before.y);
    const double part = k.turn > 0 ? std::clamp(-normalIn / k.turn, 0.0, 1.0) : 0.0;
    if (k.turn > 0) {
        const PieceVec off = polar(k.radius, normalIn + k.turn * part);
        b.start({k.centre.x + off.x, k.centre.y + off.y}, 1 / k.radius, normalIn + k.turn * part);
        b.arc(k.centre, k.radius, k.turn * (1 - part));
    } else {
        b.start(k.out, 0, normalIn);
    }
    for (std::size_t m = 1; m <= n; ++m) {
        const Corner &c = corners[(first + m) % n];
        b.line(c.in);
        if (m < n && c.turn != 0)
            b.arc(c.centre, c.radius, c.turn);
    }
    if (k.turn > 0)
        b.arc(k.centre, k.radius, k.turn * part);
}

// Multiplied by the reciprocals rather than divided: a point's divisions
// were most of its cost, and the rounding moves only the last bit.
double sinSmall(double a)
{
    const double a2 = a * a;
    return a * (1 - a2 * (1.0 / 6) * (1 - a2 * (1.0 / 20) * (1 - a2 * (1.0 / 42))));
}

double cosSmall(double a)
{
    const double a2 = a * a;
    return 1 - a2 * 0.5 * (1 - a2 * (1.0 / 12) * (1 - a2 * (1.0 / 30)));
}

} // namespace

PieceOutline::PieceOutline(const PieceShape &shape, double R)
{
    check(std::isfinite(R) && R > 0, "The large wheel's radius must be above 0.");
    check(std::isfinite(shape.turn) && shape.turn >= 0 && shape.turn < 360,
          "The piece's turn must be from 0 to below 360 degrees.");

    std::vector<RawKnot> raw;
    switch (shape.kind) {
    case PieceKind::Circle: {
        TableBuilder b(kTwoPi / kLengthSteps);
        b.start({1, 0}, 1);
        b.arc({0, 0}, 1, kTwoPi);
        raw = std::move(b.knots());
        break;
    }
    case PieceKind::Racetrack: {
        check(std::isfinite(shape.straight) && shape.straight >= 0,
              "The racetrack's straight sides must be 0 or longer.");
        const double straight = shape.straight / R;
        TableBuilder b((kTwoPi + 2 * straight) / kLengthSteps);
        buildRacetrack(b, straight);
        raw = std::move(b.knots());
        break;
    }
    case PieceKind::Oval: {
        check(std::isfinite(shape.aspect) && shape.aspect >= 0.05 && shape.aspect <= 20,
              "The oval's second axis must be from 0.05 to 20 times the first.");
        const double a = 1;
        const double b = shape.aspect;
        // Ramanujan's estimate is close enough to set the fineness.
        const double estimate = kPi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
        TableBuilder builder(estimate / kLengthSteps);
        builder.ellipse(a, b);
        raw = std::move(builder.knots());
        break;
    }
    case PieceKind::Polygon: {
        check(shape.sides >= 3 && shape.sides <= 16, "A polygon piece has 3 to 16 sides.");
        check(shape.roundness >= 0 && shape.roundness <= 1,
              "The corner roundness must be from 0 to 1.");
        check(shape.pull >= 0 && shape.pull <= 1, "The pull towards a star must be from 0 to 1.");
        const int n = shape.sides;
        const double inner = std::cos(kPi / n) * (1 - 0.6 * shape.pull);
        const double side = std::hypot(std::cos(kPi / n) - inner, std::sin(kPi / n));
        TableBuilder b(2 * n * side / kLengthSteps);
        buildPolygon(b, n, shape.roundness, shape.pull);
        raw = std::move(b.knots());
        break;
    }
    case PieceKind::Path: {
        check(shape.path.size() >= 3, "The path piece has no outline.");
        double perimeter = 0;
        for (std::size_t j = 0; j < shape.path.size(); ++j) {
            const PathVertex &p = shape.path[j], &q = shape.path[(j + 1) % shape.path.size()];
            perimeter += std::hypot(q.x - p.x, q.y - p.y);
        }
        TableBuilder b(perimeter / kLengthSteps);
        buildPath(b, shape.path);
        raw = std::move(b.knots());
        break;
    }
    }

    m_perimeter = kTwoPi * R;
    const double scale = m_perimeter / raw.back().s;
    double hollowest = 0;
    m_s.reserve(raw.size());
    for (RawKnot &k : raw) {
        m_s.push_back(k.s * scale);
        k.x *= scale;
        k.y *= scale;
        k.bendBefore /= scale;
        k.bendAfter /= scale;
        hollowest = std::min({hollowest, k.bendBefore, k.bendAfter});
    }
    // The last knot closes the outline exactly at the perimeter.
    m_s.back() = m_perimeter;
    m_tightestHollow = hollowest < 0 ? -1 / hollowest : std::numeric_limits<double>::infinity();

    // Position by cubic Hermite with the unit tangents (the normal turned a
    // quarter back), the normal's angle by cubic Hermite with the curvatures;
    // the piece's turn is applied to the position and the normal at once.
    const double turn = shape.turn * kPi / 180;
    const double cosTurn = std::cos(turn);
    const double sinTurn = std::sin(turn);
    m_intervals.reserve(raw.size() - 1);
    double nx1 = std::cos(raw[0].angle);
    double ny1 = std::sin(raw[0].angle);
    for (std::size_t i = 0; i + 1 < raw.size(); ++i) {
        const RawKnot &k0 = raw[i];
        const RawKnot &k1 = raw[i + 1];
        const double h = m_s[i + 1] - m_s[i];
        const double nx0 = nx1, ny0 = ny1;
        nx1 = std::cos(k1.angle);
        ny1 = std::sin(k1.angle);
        const double x[4] = {k0.x, -h * ny0, 3 * (k1.x - k0.x) + 2 * h * ny0 + h * ny1,
                             2 * (k0.x - k1.x) - h * ny0 - h * ny1};
        const double y[4] = {k0.y, h * nx0, 3 * (k1.y - k0.y) - 2 * h * nx0 - h * nx1,
                             2 * (k0.y - k1.y) + h * nx0 + h * nx1};
        const double d = k1.angle - k0.angle;
        const double b0 = h * k0.bendAfter;
        const double b1 = h * k1.bendBefore;
        Interval v;
        for (int j = 0; j < 4; ++j) {
            v.x[j] = x[j] * cosTurn - y[j] * sinTurn;
            v.y[j] = x[j] * sinTurn + y[j] * cosTurn;
        }
        v.turn[0] = b0;
        v.turn[1] = 3 * d - 2 * b0 - b1;
        v.turn[2] = b0 + b1 - 2 * d;
        v.nx = nx0 * cosTurn - ny0 * sinTurn;
        v.ny = nx0 * sinTurn + ny0 * cosTurn;
        v.inverseStep = 1 / h;
        m_intervals.push_back(v);
    }

    // Twice as many equal cells as intervals, each with the interval its
    // start lies in: a lookup starts there and walks a knot or two at most,
    // where the finer knots of a sharp corner crowd together.
    const std::size_t cells = 2 * (m_s.size() - 1);
    m_cellScale = static_cast<double>(cells) / m_perimeter;
    m_cellFirst.reserve(cells);
    std::size_t i = 0;
    for (std::size_t c = 0; c < cells; ++c) {
        const double start = m_perimeter * static_cast<double>(c) / static_cast<double>(cells);
        while (i + 2 < m_s.size() && m_s[i + 1] <= start)
            ++i;
        m_cellFirst.push_back(static_cast<std::uint32_t>(i));
    }
}

OutlinePoint PieceOutline::at(double s) const
{
    double u = s - m_perimeter * std::floor(s / m_perimeter);
    if (!(u < m_perimeter) || u < 0)
        u = 0;

    // The last interval whose start is at or before u: from u's cell, with a
    // step back in case the cell's rounding put u just before its start.
    const auto last = static_cast<std::size_t>(m_s.size() - 2);
    const std::size_t cell = std::min(static_cast<std::size_t>(u * m_cellScale),
                                      static_cast<std::size_t>(m_cellFirst.size() - 1));
    std::size_t i = m_cellFirst[cell];
    while (i > 0 && m_s[i] > u)
        --i;
    while (i < last && m_s[i + 1] <= u)
        ++i;

    const Interval &v = m_intervals[i];
    const double f = (u - m_s[i]) * v.inverseStep;
    const double x = v.x[0] + f * (v.x[1] + f * (v.x[2] + f * v.x[3]));
    const double y = v.y[0] + f * (v.y[1] + f * (v.y[2] + f * v.y[3]));
    const double delta = f * (v.turn[0] + f * (v.turn[1] + f * v.turn[2]));
    double c;
    double sn;
    if (std::abs(delta) < 0.05) {
        c = cosSmall(delta);
        sn = sinSmall(delta);
    } else {
        c = std::cos(delta);
        sn = std::sin(delta);
    }

    OutlinePoint p;
    p.point = {x, y};
    p.normal = {v.nx * c - v.ny * sn, v.nx * sn + v.ny * c};
    return p;
}

PiecePoint rollingPoint(const PieceOutline &outline, double s, double r, double d, bool outside,
                        double penStart)
{
    const OutlinePoint o = outline.at(s);
    const double side = outside ? 1.0 : -1.0;
    const double spin = side * s / r + penStart;
    const double c = std::cos(spin);
    const double sn = std::sin(spin);

    PiecePoint p;
    p.outline = o.point;
    p.centre = {o.point.x + side * r * o.normal.x, o.point.y + side * r * o.normal.y};
    p.pen = {p.centre.x + d * (o.normal.x * c - o.normal.y * sn),
             p.centre.y + d * (o.normal.x * sn + o.normal.y * c)};
    return p;
}

int closingLaps(int R, int r)
{
    check(R >= 1 && r >= 1, "The wheels' radii must be whole numbers of at least 1.");
    return r / std::gcd(R, r);
}

double closingTravel(int R, int r)
{
    return closingLaps(R, r) * (kTwoPi * R);
}

ClassicRolling classicRolling(double R, double r, double hole, double rot, bool outside)
{
    const double spread = hole / 10 + 1.2;
    const double phase = rot / 28.65;
    ClassicRolling c;
    c.pieceRadius = outside ? R - 2 * r : R;
    c.penDistance = r * spread;
    c.shrink = 1 / spread;
    double degrees = std::fmod(phase * 180 / kPi, 360.0);
    if (degrees < 0)
        degrees += 360;
    c.turnDegrees = degrees < 360 ? degrees : 0;
    c.penStart = -phase;
    return c;
}

} // namespace rsx
