#include "CanvasGeometry.h"

#include <cmath>
#include <cstdlib>

namespace rsx::geometry {

namespace {

using i64 = std::int64_t;

// Below this, squares of differences stay exact in 64-bit integers.
constexpr i64 kExactLimit = i64(1) << 30;

constexpr double kQuarterPi = 0.78539816339744830962;

} // namespace

bool clipToBox(double px, double py, double dx, double dy, const Box &box, double &t0, double &t1)
{
    // Liang-Barsky, edge by edge.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {px - box.left, box.right - px, py - box.top, box.bottom - py};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
    }
    return true;
}

DashPattern dashPattern(int style, int unit)
{
    switch (style) {
    case 1:
        return {10 * unit, 6 * unit};
    case 2:
        return {3 * unit, 1 * unit};
    default:
        return {};
    }
}

i64 dashPosition(double canvasPixels, int unit)
{
    return std::isfinite(canvasPixels) ? i64(std::floor(canvasPixels * unit)) : 0;
}

i64 PixelLine::steps() const
{
    return std::max(std::abs(i64(bx) - ax), std::abs(i64(by) - ay));
}

LineResult lineOnPixels(double x0, double y0, double x1, double y1, Area area,
                        const DashPattern &dash, i64 phase)
{
    LineResult result;
    result.endPhase = phase;
    const double fx0 = std::floor(x0), fy0 = std::floor(y0);
    if (!dash.solid()) {
        const double along =
            std::max(std::abs(std::floor(x1) - fx0), std::abs(std::floor(y1) - fy0));
        result.endPhase = i64(std::fmod(double(phase) + along, double(dash.period)));
    }

    const Box box = grownBox(area, kLineMargin);
    double t0 = 0, t1 = 1;
    const bool inside = x0 >= box.left && x0 <= box.right && y0 >= box.top && y0 <= box.bottom &&
                        x1 >= box.left && x1 <= box.right && y1 >= box.top && y1 <= box.bottom;
    if (!inside && !clipToBox(x0, y0, x1 - x0, y1 - y0, box, t0, t1))
        return result;
    const double cx0 = t0 > 0 ? x0 + t0 * (x1 - x0) : x0;
    const double cy0 = t0 > 0 ? y0 + t0 * (y1 - y0) : y0;
    const double cx1 = t1 < 1 ? x0 + t1 * (x1 - x0) : x1;
    const double cy1 = t1 < 1 ? y0 + t1 * (y1 - y0) : y1;
    PixelLine line;
    line.ax = int(std::floor(cx0));
    line.ay = int(std::floor(cy0));
    line.bx = int(std::floor(cx1));
    line.by = int(std::floor(cy1));
    line.phase = phase;
    if (t0 > 0 && !dash.solid()) {
        const double skipped = std::max(std::abs(line.ax - fx0), std::abs(line.ay - fy0));
        line.phase = i64(std::fmod(double(phase) + skipped, double(dash.period)));
    }
    result.line = line;
    return result;
}

bool circleReaches(double cx, double cy, double r, int width, Area area)
{
    if (std::abs(cx) > kFarthest || std::abs(cy) > kFarthest || r > kFarthest)
        return false;
    // The area lies wholly outside the outer edge or wholly inside the inner
    // edge: its nearest point is too far or its farthest point too near.
    const double reach = penReach(width);
    const double px = cx + centreOffset(width), py = cy + centreOffset(width);
    const double w = area.width, h = area.height;
    const double nearX = std::max({0.0, -px, px - w}), nearY = std::max({0.0, -py, py - h});
    const double farX = std::max(std::abs(px), std::abs(px - w));
    const double farY = std::max(std::abs(py), std::abs(py - h));
    return std::hypot(nearX, nearY) <= r + reach && std::hypot(farX, farY) >= r - reach;
}

i64 roundedHeight(i64 r, i64 x)
{
    // The halves cannot occur: r^2 - x^2 is a whole number.
    if (r < kExactLimit) {
        const i64 t = (r - x) * (r + x);
        i64 y = std::llround(std::sqrt(double(t)));
        while (y * y + y < t)
            ++y;
        while (y > 0 && y * y - y + 1 > t)
            --y;
        return y;
    }
    return std::llround(std::sqrt(double(r - x) * double(r + x)));
}

i64 octantLength(i64 r)
{
    i64 x = i64(double(r) / std::sqrt(2.0));
    while (x + 1 <= r && x + 1 <= roundedHeight(r, x + 1))
        ++x;
    while (x > 0 && x > roundedHeight(r, x))
        --x;
    return x;
}

std::pair<i64, i64> octantSteps(int o, i64 cx, i64 cy, i64 octant, Area area)
{
    const Octant &oc = kOctants[o];
    // x moves the column (sx) or, swapped, the row (sy).
    const int step = oc.swapped ? oc.sy : oc.sx;
    const i64 centre = oc.swapped ? cy : cx;
    const i64 size = oc.swapped ? area.height : area.width;
    const i64 first = step > 0 ? -centre : centre - (size - 1);
    const i64 last = step > 0 ? size - 1 - centre : centre;
    return {std::max<i64>(first, 0), std::min(last, octant)};
}

double outlineAngle(int o, double x, double r)
{
    const double a = std::asin(std::clamp(x / r, -1.0, 1.0));
    return (o % 2 == 0) ? o * kQuarterPi + a : (o + 1) * kQuarterPi - a;
}

i64 outlinePosition(i64 vx, i64 vy, i64 octant)
{
    const i64 ax = std::abs(vx);
    const i64 ay = std::abs(vy);
    int o;
    if (vy < 0 && vx >= 0)
        o = ax <= ay ? 0 : 1;
    else if (vx > 0 && vy >= 0)
        o = ax >= ay ? 2 : 3;
    else if (vy > 0 && vx <= 0)
        o = ax <= ay ? 4 : 5;
    else
        o = ax >= ay ? 6 : 7;
    return octantPosition(o, std::min(std::min(ax, ay) / 2, octant), octant);
}

} // namespace rsx::geometry
