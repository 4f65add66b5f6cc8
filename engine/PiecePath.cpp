/*
 * Reads SVG path data in two stages: parse turns the text into subpaths of absolute line, cubic,
 * quadratic and arc segments, or stops at the first problem with a message. readPiecePath then
 * asks for exactly one drawn subpath that is closed, flattens its curves into a polygon and merges
 * points that coincide. It refuses outlines that turn back, cross themselves or enclose no area.
 * The polygon it accepts is flipped to y-up, made counter-clockwise, centred on its area centroid
 * and scaled to perimeter 2π. firstOutline rewrites the first drawn subpath as absolute commands,
 * and keepPieceOutline stores that rewrite in the caller's string, when there is one, before
 * checking it.
 */
#include "PiecePath.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace rsx {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Numbers beyond this are no drawing's coordinates; the bound keeps every
// sum of them finite.
constexpr double kLargestNumber = 1e9;
// Flattening: within this share of the outline's size, each curve in at
// most kMaxCurvePieces pieces, an arc in steps of at most a 128th of a turn.
constexpr double kFlatness = 1e-3;
constexpr int kMaxCurvePieces = 256;
constexpr double kArcStep = 2 * kPi / 128;
// A corner turning by at most this angle, a 64th of a turn and twice kArcStep, is marked smooth in
// readPiecePath.
constexpr double kSmoothJoin = 2 * kPi / 64;

struct Pt {
    double x = 0;
    double y = 0;
};

Pt operator+(Pt a, Pt b)
{
    return {a.x + b.x, a.y + b.y};
}
Pt operator-(Pt a, Pt b)
{
    return {a.x - b.x, a.y - b.y};
}
Pt operator*(double k, Pt a)
{
    return {k * a.x, k * a.y};
}
// The z-component of the 2-D cross product: positive when b lies counter-clockwise of a in y-up
// axes, and zero when they are parallel.
double cross(Pt a, Pt b)
{
    return a.x * b.y - a.y * b.x;
}
double dot(Pt a, Pt b)
{
    return a.x * b.x + a.y * b.y;
}
double length(Pt a)
{
    return std::hypot(a.x, a.y);
}

enum class Kind { Line, Cubic, Quad, Arc };

// One drawing command in absolute coordinates. c1 serves cubics and quadratics, c2 only cubics,
// and rx, ry, angle, large and sweep only arcs; unused fields stay zero.
struct Segment {
    Kind kind = Kind::Line;
    Pt from, c1, c2, to;
    double rx = 0, ry = 0, angle = 0; // arcs
    bool large = false, sweep = false;
    bool closing = false; // the line that Z draws back to the start
};

struct Subpath {
    Pt start;
    std::vector<Segment> segments;
    bool closed = false; // by Z
};

// parse returns as soon as problem is set, so when problem is not empty the subpaths may be
// partial and are never used.
struct Parsed {
    std::vector<Subpath> subpaths;
    std::string problem;
};

std::string numberText(double v)
{
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// Cursor over the path text. Commas count as whitespace everywhere, so separators between numbers
// and commands may be left out or repeated.
class Scanner {
public:
    explicit Scanner(std::string_view s) : m_s(s) {}

    void skip()
    {
        while (m_i < m_s.size() && (isSpace(m_s[m_i]) || m_s[m_i] == ','))
            ++m_i;
    }
    bool atEnd()
    {
        skip();
        return m_i >= m_s.size();
    }
    // Unchecked: callers call atEnd first, which also skips separators.
    char peek() const { return m_s[m_i]; }
    char take() { return m_s[m_i++]; }
    // Lets the command loop tell text that has really ended from text that has a wrong character.
    bool atNumber()
    {
        skip();
        if (m_i >= m_s.size())
            return false;
        const char c = m_s[m_i];
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    }

    // false with problem set when no good number follows.
    bool number(double &value, std::string &problem)
    {
        skip();
        // Sign, digits and fraction are scanned by hand, so a second '.' or sign starts the next
        // number: "1.5.5" reads as 1.5 then .5, and "1-2" as 1 then -2.
        const std::size_t begin = m_i;
        std::size_t i = m_i;
        if (i < m_s.size() && (m_s[i] == '+' || m_s[i] == '-'))
            ++i;
        const std::size_t digitsStart = i;
        while (i < m_s.size() && isDigit(m_s[i]))
            ++i;
        bool digits = i > digitsStart;
        if (i < m_s.size() && m_s[i] == '.') {
            ++i;
            const std::size_t fraction = i;
            while (i < m_s.size() && isDigit(m_s[i]))
                ++i;
            digits = digits || i > fraction;
        }
        if (!digits) {
            problem = "The path data has \"" + excerpt(begin) + "\" where a number belongs.";
            return false;
        }
        // An exponent is taken only with at least one digit, so in "2e" the number is 2 and the e
        // is left for the command loop.
        if (i < m_s.size() && (m_s[i] == 'e' || m_s[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < m_s.size() && (m_s[j] == '+' || m_s[j] == '-'))
                ++j;
            const std::size_t exponent = j;
            while (j < m_s.size() && isDigit(m_s[j]))
                ++j;
            if (j > exponent)
                i = j; // else the e starts something else, and is refused there
        }
        // from_chars takes no leading '+'.
        const std::size_t from = m_s[begin] == '+' ? begin + 1 : begin;
        // Only the scanned range is converted; values beyond double's range report an error
        // through r.ec.
        const auto r = std::from_chars(m_s.data() + from, m_s.data() + i, value);
        m_i = i;
        if (r.ec != std::errc() || !std::isfinite(value) || std::abs(value) > kLargestNumber) {
            problem = "The path data's number " + excerpt(begin) + " is too large.";
            return false;
        }
        return true;
    }

    // A flag is a single character, so "A1 1 0 11 2 3" reads the large and sweep flags as 1 and 1
    // without a separator.
    bool flag(bool &value, std::string &problem)
    {
        skip();
        if (m_i < m_s.size() && (m_s[m_i] == '0' || m_s[m_i] == '1')) {
            value = m_s[m_i++] == '1';
            return true;
        }
        problem = "An arc's flags in the path data must be 0 or 1.";
        return false;
    }

    // Up to 16 characters, stopping at whitespace, and at least one when any remain; control and
    // non-ASCII bytes show as '?' so messages stay printable.
    std::string excerpt(std::size_t from) const
    {
        std::size_t to = from;
        while (to < m_s.size() && to - from < 16 && !isSpace(m_s[to]))
            ++to;
        std::string text(m_s.substr(from, std::max<std::size_t>(to - from, 1)));
        for (char &c : text)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                c = '?';
        return text;
    }

private:
    static bool isSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view m_s;
    std::size_t m_i = 0;
};

// Returns 0 both for z and for unknown letters; parse tells the two apart.
int parameterCount(char lower)
{
    switch (lower) {
    case 'm':
    case 'l':
    case 't':
        return 2;
    case 'h':
    case 'v':
        return 1;
    case 'c':
        return 6;
    case 's':
    case 'q':
        return 4;
    case 'a':
        return 7;
    default:
        return 0;
    }
}

// Works in one pass: each letter sets the command, and numbers with no letter before them repeat
// the last command.
Parsed parse(std::string_view data)
{
    Parsed out;
    if (data.size() > kMaxPathText) {
        out.problem =
            "The path data is longer than " + std::to_string(kMaxPathText) + " characters.";
        return out;
    }
    Scanner in(data);
    if (in.atEnd()) {
        out.problem = "The path data is empty.";
        return out;
    }
    // cur is the pen and start the current subpath's start, which Z returns to; lastCubic and
    // lastQuad keep the last control points for S and T to reflect.
    Pt cur, start, lastCubic, lastQuad;
    // Decides whether S or T reflect a control point.
    char previous = 0; // the last command, lower case
    char command = 0;  // as written
    int commands = 0;
    bool open = false; // a subpath has begun and takes segments
    while (!in.atEnd()) {
        const char c = in.peek();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            in.take();
            command = c;
            // c | 0x20 lowercases an ASCII letter, so one table serves both cases.
            if (parameterCount(static_cast<char>(c | 0x20)) == 0 && (c | 0x20) != 'z') {
                out.problem = std::string("The path data has the unknown command ") + c + ".";
                return out;
            }
        } else if (command == 0 || (command | 0x20) == 'z') {
            out.problem = command == 0 ? "The path data must begin with a move (M)."
                                       : "The path data has numbers after a Z.";
            return out;
        } else if (command == 'M') {
            // "M 0 0 10 0 10 10" thus moves to (0,0) and draws two lines.
            command = 'L'; // numbers after a move draw lines
        } else if (command == 'm') {
            command = 'l';
        }
        const char lower = static_cast<char>(command | 0x20);
        const bool relative = command == lower;
        if (out.subpaths.empty() && lower != 'm') {
            out.problem = "The path data must begin with a move (M).";
            return out;
        }
        // Every repeat counts, so "L 1 1 2 2" counts as two commands.
        if (++commands > kMaxPathCommands) {
            out.problem =
                "The path data has more than " + std::to_string(kMaxPathCommands) + " commands.";
            return out;
        }
        double v[7] = {};
        const int count = parameterCount(lower);
        for (int k = 0; k < count; ++k) {
            const bool isFlag = lower == 'a' && (k == 3 || k == 4);
            if (isFlag) {
                bool f = false;
                if (!in.flag(f, out.problem))
                    return out;
                v[k] = f ? 1 : 0;
            } else if (!in.number(v[k], out.problem)) {
                // When the first number is missing because the text has ended, this message
                // replaces number's; any other bad character keeps number's message.
                if (k == 0 && !in.atNumber() && in.atEnd())
                    out.problem = std::string("The path data ends where the command ") + command +
                                  " needs numbers.";
                return out;
            }
        }
        // Relative commands add to the pen; absolute ones add to the origin.
        const Pt base = relative ? cur : Pt{};
        if (lower == 'm') {
            cur = base + Pt{v[0], v[1]};
            if (std::abs(cur.x) > kLargestNumber || std::abs(cur.y) > kLargestNumber) {
                out.problem =
                    "The path's points lie farther out than " + numberText(kLargestNumber) + ".";
                return out;
            }
            start = cur;
            // Each move starts a new subpath, even one that draws nothing; readPiecePath skips
            // subpaths without segments.
            out.subpaths.push_back({cur, {}, false});
            open = true;
        } else if (lower == 'z') {
            Subpath &sp = out.subpaths.back();
            // A Z with nothing drawn neither adds a line nor closes the subpath.
            if (open && !sp.segments.empty()) {
                // The closing line is added only when the pen is not already at the start, and is
                // marked so that firstOutline leaves it out.
                if (cur.x != start.x || cur.y != start.y)
                    sp.segments.push_back(
                        {Kind::Line, cur, {}, {}, start, 0, 0, 0, false, false, true});
                sp.closed = true;
            }
            // The pen returns to the start, so relative commands after Z measure from there.
            cur = start;
            open = false;
        } else {
            if (!open) {
                // Drawing on after Z starts a new subpath where the last began.
                out.subpaths.push_back({cur, {}, false});
                start = cur;
                open = true;
            }
            Segment s;
            s.from = cur;
            switch (lower) {
            case 'l':
                s.to = base + Pt{v[0], v[1]};
                break;
            case 'h':
                s.to = {relative ? cur.x + v[0] : v[0], cur.y};
                break;
            case 'v':
                s.to = {cur.x, relative ? cur.y + v[0] : v[0]};
                break;
            case 'c':
            case 's':
                s.kind = Kind::Cubic;
                if (lower == 'c') {
                    s.c1 = base + Pt{v[0], v[1]};
                    s.c2 = base + Pt{v[2], v[3]};
                    s.to = base + Pt{v[4], v[5]};
                } else {
                    // The reflected control point: an S after a C, with the pen at (10,0) and
                    // lastCubic (8,2), gives c1 = (12,-2); after any other command c1 is the pen
                    // itself.
                    s.c1 = (previous == 'c' || previous == 's') ? 2.0 * cur - lastCubic : cur;
                    s.c2 = base + Pt{v[0], v[1]};
                    s.to = base + Pt{v[2], v[3]};
                }
                lastCubic = s.c2;
                break;
            case 'q':
            case 't':
                s.kind = Kind::Quad;
                if (lower == 'q') {
                    s.c1 = base + Pt{v[0], v[1]};
                    s.to = base + Pt{v[2], v[3]};
                } else {
                    s.c1 = (previous == 'q' || previous == 't') ? 2.0 * cur - lastQuad : cur;
                    s.to = base + Pt{v[0], v[1]};
                }
                // T's computed control point is kept as well, so a run of T commands goes on
                // reflecting.
                lastQuad = s.c1;
                break;
            case 'a':
                s.kind = Kind::Arc;
                // Negative radii are taken as positive.
                s.rx = std::abs(v[0]);
                s.ry = std::abs(v[1]);
                s.angle = v[2];
                s.large = v[3] != 0;
                s.sweep = v[4] != 0;
                s.to = base + Pt{v[5], v[6]};
                break;
            default:
                break;
            }
            // c1 and c2 are checked for every kind; lines leave them at zero.
            for (const Pt p : {s.to, s.c1, s.c2})
                if (std::abs(p.x) > kLargestNumber || std::abs(p.y) > kLargestNumber) {
                    out.problem = "The path's points lie farther out than " +
                                  numberText(kLargestNumber) + ".";
                    return out;
                }
            out.subpaths.back().segments.push_back(s);
            cur = s.to;
        }
        // Set for m and z too, so an S right after Z or M does not reflect.
        previous = lower;
    }
    return out;
}

// The arc of a segment in centre form (the SVG rules' own conversion); a
// radius of 0 or equal ends make it a line.
struct CentreArc {
    Pt centre;
    double rx = 0, ry = 0, cosPhi = 1, sinPhi = 0, theta = 0, delta = 0;
};

// False leaves the segment a straight line in flatten. x1 and y1 are the half-chord turned into
// the ellipse's own axes.
bool centreArc(const Segment &s, CentreArc &a)
{
    if (s.rx == 0 || s.ry == 0 || (s.from.x == s.to.x && s.from.y == s.to.y))
        return false;
    const double phi = std::fmod(s.angle, 360.0) * kPi / 180;
    a.cosPhi = std::cos(phi);
    a.sinPhi = std::sin(phi);
    const Pt h = 0.5 * (s.from - s.to);
    const double x1 = a.cosPhi * h.x + a.sinPhi * h.y;
    const double y1 = -a.sinPhi * h.x + a.cosPhi * h.y;
    double rx = s.rx, ry = s.ry;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii too small to span the ends are scaled up until they just do, which makes num 0 and
    // puts the centre at the chord's midpoint. With rx = ry = 1 from (0,0) to (4,0): x1 = -2,
    // lambda = 4, the radii become 2 and the centre is (2,0).
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Of the two possible centres, the flags choose the one whose arc has the asked-for size and
    // direction.
    if (s.large == s.sweep)
        k = -k;
    const double cx1 = k * rx * y1 / ry;
    const double cy1 = -k * ry * x1 / rx;
    const Pt mid = 0.5 * (s.from + s.to);
    a.centre = {a.cosPhi * cx1 - a.sinPhi * cy1 + mid.x, a.sinPhi * cx1 + a.cosPhi * cy1 + mid.y};
    a.rx = rx;
    a.ry = ry;
    const auto angleOf = [](double ux, double uy) { return std::atan2(uy, ux); };
    a.theta = angleOf((x1 - cx1) / rx, (y1 - cy1) / ry);
    double end = angleOf((-x1 - cx1) / rx, (-y1 - cy1) / ry);
    double delta = end - a.theta;
    // delta takes the sign of sweep and stays within one full turn either way.
    if (s.sweep && delta < 0)
        delta += 2 * kPi;
    else if (!s.sweep && delta > 0)
        delta -= 2 * kPi;
    a.delta = delta;
    return std::isfinite(a.centre.x) && std::isfinite(a.centre.y) && std::isfinite(delta);
}

// The point at parameter angle on the ellipse, turned by the arc's rotation and moved to its
// centre.
Pt arcPoint(const CentreArc &a, double angle)
{
    const double x = a.rx * std::cos(angle);
    const double y = a.ry * std::sin(angle);
    return {a.cosPhi * x - a.sinPhi * y + a.centre.x, a.sinPhi * x + a.cosPhi * y + a.centre.y};
}

void addPoint(std::vector<PathVertex> &points, Pt p, bool smooth)
{
    points.push_back({p.x, p.y, smooth});
}

// The error falls with the square of the piece count: bend 0.4 at tolerance 0.001 gives
// ceil(sqrt(400)) = 20 pieces. Zero, negative or NaN inputs give one piece.
int piecesFor(double bend, double tolerance)
{
    if (!(bend > 0) || !(tolerance > 0))
        return 1;
    const double n = std::ceil(std::sqrt(bend / tolerance));
    return static_cast<int>(std::clamp(n, 1.0, double(kMaxCurvePieces)));
}

// The points after the subpath's start, each segment's end a corner.
std::vector<PathVertex> flatten(const Subpath &sp, double tolerance)
{
    std::vector<PathVertex> points;
    addPoint(points, sp.start, false);
    for (const Segment &s : sp.segments) {
        switch (s.kind) {
        case Kind::Line:
            break;
        case Kind::Cubic: {
            // The larger second difference of the control points; the factors 0.75 here and 0.25
            // for quadratics are d(d−1)/8 for degree d, bounding how far the curve strays from its
            // chords.
            const double bend =
                std::max(length(s.from - 2.0 * s.c1 + s.c2), length(s.c1 - 2.0 * s.c2 + s.to));
            const int n = piecesFor(0.75 * bend, tolerance);
            // Only interior points are added here, marked smooth; the segment's end is added below
            // as a corner.
            for (int k = 1; k < n; ++k) {
                const double t = double(k) / n, u = 1 - t;
                addPoint(points,
                         (u * u * u) * s.from + (3 * u * u * t) * s.c1 + (3 * u * t * t) * s.c2 +
                             (t * t * t) * s.to,
                         true);
            }
            break;
        }
        case Kind::Quad: {
            const int n = piecesFor(0.25 * length(s.from - 2.0 * s.c1 + s.to), tolerance);
            for (int k = 1; k < n; ++k) {
                const double t = double(k) / n, u = 1 - t;
                addPoint(points, (u * u) * s.from + (2 * u * t) * s.c1 + (t * t) * s.to, true);
            }
            break;
        }
        case Kind::Arc: {
            CentreArc a;
            if (!centreArc(s, a))
                break;
            // A half turn gives ceil(π / kArcStep) = 64 pieces.
            const int n = std::clamp(static_cast<int>(std::ceil(std::abs(a.delta) / kArcStep)), 1,
                                     kMaxCurvePieces);
            for (int k = 1; k < n; ++k)
                addPoint(points, arcPoint(a, a.theta + a.delta * k / n), true);
            break;
        }
        }
        addPoint(points, s.to, false);
        // Flattening stops once the limit is passed; the extra point tells readPiecePath to refuse
        // the outline.
        if (points.size() > static_cast<std::size_t>(kMaxPathPoints) + 1)
            break;
    }
    return points;
}

// Orientation test: the sides meet unless one lies wholly on one side of the other's line, so
// touching at an end counts as meeting.
bool segmentsMeet(Pt a, Pt b, Pt c, Pt d)
{
    const double o1 = cross(b - a, c - a), o2 = cross(b - a, d - a);
    const double o3 = cross(d - c, a - c), o4 = cross(d - c, b - c);
    if (((o1 > 0 && o2 > 0) || (o1 < 0 && o2 < 0)) || ((o3 > 0 && o4 > 0) || (o3 < 0 && o4 < 0)))
        return false;
    if (o1 == 0 && o2 == 0 && o3 == 0 && o4 == 0) {
        // On one line: they meet when their extents overlap.
        return std::max(std::min(a.x, b.x), std::min(c.x, d.x)) <=
                   std::min(std::max(a.x, b.x), std::max(c.x, d.x)) &&
               std::max(std::min(a.y, b.y), std::min(c.y, d.y)) <=
                   std::min(std::max(a.y, b.y), std::max(c.y, d.y));
    }
    return true;
}

// Whether two sides that are not neighbours cross or touch, found through a
// grid of about as many cells as sides, so that a long outline is checked in
// little more than linear time.
bool crossesItself(const std::vector<PathVertex> &v)
{
    const std::size_t n = v.size();
    double minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (const PathVertex &p : v) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The grid has sqrt(n) cells per axis: 400 points give 20 × 20 cells.
    const int cells = std::max(1, static_cast<int>(std::sqrt(double(n))));
    const double w = (maxX - minX) / cells, h = (maxY - minY) / cells;
    const auto cellOf = [](double value, double low, double size, int count) {
        // A zero extent, as when every point lies on one vertical line, puts everything in cell 0
        // of that axis.
        if (!(size > 0))
            return 0;
        return std::clamp(static_cast<int>((value - low) / size), 0, count - 1);
    };
    std::vector<std::vector<std::uint32_t>> grid(static_cast<std::size_t>(cells) * cells);
    // Side i joins v[i] to v[i+1], and the last side wraps back to v[0].
    for (std::size_t i = 0; i < n; ++i) {
        const Pt a{v[i].x, v[i].y};
        const Pt b{v[(i + 1) % n].x, v[(i + 1) % n].y};
        const int x0 = cellOf(std::min(a.x, b.x), minX, w, cells);
        const int x1 = cellOf(std::max(a.x, b.x), minX, w, cells);
        const int y0 = cellOf(std::min(a.y, b.y), minY, h, cells);
        const int y1 = cellOf(std::max(a.y, b.y), minY, h, cells);
        for (int gx = x0; gx <= x1; ++gx)
            for (int gy = y0; gy <= y1; ++gy) {
                auto &cell = grid[static_cast<std::size_t>(gy) * cells + gx];
                // Each side is tested only against earlier sides in the same cell, then added
                // there, so it is never tested against itself.
                for (const std::uint32_t j : cell) {
                    // j is always below i, so gap is at least 1; gap n-1 is the last side, which
                    // meets side 0 at v[0].
                    const std::size_t gap = i - j;
                    if (gap == 1 || gap == n - 1)
                        continue; // neighbours share their corner
                    const Pt c{v[j].x, v[j].y};
                    const Pt d{v[(j + 1) % n].x, v[(j + 1) % n].y};
                    if (segmentsMeet(a, b, c, d))
                        return true;
                }
                cell.push_back(static_cast<std::uint32_t>(i));
            }
    }
    return false;
}

} // namespace

PiecePath readPiecePath(std::string_view data)
{
    PiecePath result;
    const Parsed parsed = parse(data);
    if (!parsed.problem.empty()) {
        result.problem = parsed.problem;
        return result;
    }
    // Subpaths that only move are ignored.
    std::vector<const Subpath *> drawn;
    for (const Subpath &sp : parsed.subpaths)
        if (!sp.segments.empty())
            drawn.push_back(&sp);
    if (drawn.empty()) {
        result.problem = "The path data draws nothing.";
        return result;
    }
    if (drawn.size() > 1) {
        result.problem = "The path data holds " + std::to_string(drawn.size()) +
                         " outlines; a piece is one closed outline.";
        return result;
    }
    const Subpath &sp = *drawn.front();

    // The size, from every point that shapes the outline.
    double minX = sp.start.x, maxX = sp.start.x, minY = sp.start.y, maxY = sp.start.y;
    const auto include = [&](Pt p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (const Segment &s : sp.segments) {
        include(s.to);
        if (s.kind == Kind::Cubic || s.kind == Kind::Quad)
            include(s.c1);
        if (s.kind == Kind::Cubic)
            include(s.c2);
        CentreArc a;
        if (s.kind == Kind::Arc && centreArc(s, a)) {
            const double reach = std::max(a.rx, a.ry);
            include(a.centre - Pt{reach, reach});
            include(a.centre + Pt{reach, reach});
        }
    }
    const double size = std::hypot(maxX - minX, maxY - minY);
    const Pt last = sp.segments.back().to;
    // An outline without Z is accepted when its end lies within a billionth of its size of its
    // start.
    if (!sp.closed && length(last - sp.start) > 1e-9 * size) {
        result.problem = "The path's outline is not closed: end it with Z or where it began.";
        return result;
    }

    // The tolerance follows the size: an outline of size 100 is flattened to within 0.1.
    std::vector<PathVertex> raw = flatten(sp, kFlatness * size);
    if (raw.size() > static_cast<std::size_t>(kMaxPathPoints) + 1) {
        result.problem = "The path's outline has more than " + std::to_string(kMaxPathPoints) +
                         " points once its curves are drawn as lines.";
        return result;
    }
    // Points that fall together are one; the end is the start again.
    std::vector<PathVertex> v;
    const double same = 1e-9 * size;
    for (const PathVertex &p : raw) {
        if (!v.empty() && std::hypot(p.x - v.back().x, p.y - v.back().y) <= same) {
            // A merged point stays smooth only when both points were smooth.
            v.back().smooth = v.back().smooth && p.smooth;
            continue;
        }
        v.push_back(p);
    }
    if (v.size() > 1 && std::hypot(v.back().x - v[0].x, v.back().y - v[0].y) <= same) {
        v[0].smooth = v[0].smooth && v.back().smooth;
        v.pop_back();
    }
    // The flip reverses the turning direction, which the sign of the area accounts for below.
    for (PathVertex &p : v)
        p.y = -p.y; // SVG's y runs downwards

    const std::size_t n = v.size();
    if (n < 3) {
        result.problem = "The path's outline encloses no area.";
        return result;
    }
    // turn is the angle between the incoming and outgoing sides at b, from 0 to π; more than 179°
    // is a spike that nearly doubles back.
    for (std::size_t i = 0; i < n; ++i) {
        const PathVertex &a = v[(i + n - 1) % n], &b = v[i], &c = v[(i + 1) % n];
        const Pt in{b.x - a.x, b.y - a.y}, out{c.x - b.x, c.y - b.y};
        const double turn = std::abs(std::atan2(cross(in, out), dot(in, out)));
        if (turn > kPi * 179 / 180) {
            result.problem = "The path's outline turns back on itself.";
            return result;
        }
        // Where two commands meet with little more turn than a flattened
        // curve's own steps, the outline goes on smoothly, as between two
        // arcs or curves that join tangentially.
        if (turn <= kSmoothJoin)
            v[i].smooth = true;
    }
    if (crossesItself(v)) {
        result.problem = "The path's outline crosses or touches itself.";
        return result;
    }

    // Shoelace sums taken relative to v[0] to keep the numbers small. area is twice the signed
    // area, and dividing the centroid sum by it gives Σ(a+b)c / (3Σc), the centre of the area.
    double area = 0;
    Pt centroid;
    for (std::size_t i = 0; i < n; ++i) {
        const Pt a{v[i].x - v[0].x, v[i].y - v[0].y};
        const Pt b{v[(i + 1) % n].x - v[0].x, v[(i + 1) % n].y - v[0].y};
        const double c = cross(a, b);
        area += c;
        centroid = centroid + (c / 3) * (a + b);
    }
    // The negated comparison also refuses a NaN area.
    if (!(std::abs(area) > 1e-9 * size * size)) {
        result.problem = "The path's outline encloses no area.";
        return result;
    }
    centroid = (1 / area) * centroid + Pt{v[0].x, v[0].y};
    // A negative area means clockwise; reversing all but v[0] keeps the first point first.
    if (area < 0)
        std::reverse(v.begin() + 1, v.end());

    double perimeter = 0;
    for (std::size_t i = 0; i < n; ++i)
        perimeter += std::hypot(v[(i + 1) % n].x - v[i].x, v[(i + 1) % n].y - v[i].y);
    // A square of side 1 has perimeter 4, so it is scaled by π/2.
    const double scale = 2 * kPi / perimeter;
    for (PathVertex &p : v) {
        p.x = (p.x - centroid.x) * scale;
        p.y = (p.y - centroid.y) * scale;
    }
    result.points = std::move(v);
    return result;
}

// Segments are already absolute, so S and T come out as C and Q with their reflected control
// points, and H and V as L.
std::string firstOutline(std::string_view data)
{
    const Parsed parsed = parse(data);
    if (!parsed.problem.empty())
        return {};
    for (const Subpath &sp : parsed.subpaths) {
        if (sp.segments.empty())
            continue;
        std::string text = "M " + numberText(sp.start.x) + ' ' + numberText(sp.start.y);
        const auto add = [&text](char command, std::initializer_list<double> values) {
            text += ' ';
            text += command;
            for (const double value : values) {
                text += ' ';
                text += numberText(value);
            }
        };
        for (const Segment &s : sp.segments) {
            if (s.closing)
                continue; // the Z draws it again
            switch (s.kind) {
            case Kind::Line:
                add('L', {s.to.x, s.to.y});
                break;
            case Kind::Cubic:
                add('C', {s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y});
                break;
            case Kind::Quad:
                add('Q', {s.c1.x, s.c1.y, s.to.x, s.to.y});
                break;
            case Kind::Arc:
                add('A', {s.rx, s.ry, s.angle, s.large ? 1.0 : 0.0, s.sweep ? 1.0 : 0.0, s.to.x,
                          s.to.y});
                break;
            }
        }
        return sp.closed ? text + " Z" : text;
    }
    return {};
}

// When the data cannot be read, it stays as it was, and readPiecePath reports parse's reason.
std::string keepPieceOutline(std::string &data)
{
    std::string outline = firstOutline(data);
    if (!outline.empty())
        data = std::move(outline);
    return readPiecePath(data).problem;
}

} // namespace rsx
