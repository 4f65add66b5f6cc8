#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

// Where the canvas's shapes lie, for every way of drawing them: the raster
// canvas (and its larger renderings) and the vector export. Both take from
// here how a point lands on a pixel, how much of a line is drawn, whether a
// circle can be seen at all and where the dash pattern is on, so that the
// export shows each shape exactly where the canvas draws it. Plain C++:
// positions are in pixels of the drawing (canvas pixels times the scale).
namespace rsx::geometry {

// The pixels a drawing covers, from (0, 0) to (width, height).
struct Area {
    int width = 0;
    int height = 0;
};

// ---- Placing shapes on pixels

// A point in twips lies in pixel floor(toPixels(twips, scale)): pixel i
// covers twips [15 i, 15 i + 15) at scale 1.
inline double toPixels(double twips, int scale)
{
    return twips * scale / 15.0;
}

// A pen `width` pixels wide centres its shapes on the pixel's centre for odd
// widths and on its top left corner for even ones, so that a dot is exactly
// `width` pixels across. The offset of that point from the pixel's corner.
inline double centreOffset(int width)
{
    return width % 2 ? 0.5 : 0.0;
}

// How far beyond the middle of its path a pen `width` pixels wide can mark a
// pixel: half its width, and one pixel to spare for the rounding of
// one-pixel outlines (which stay within half a pixel of the circle).
inline double penReach(int width)
{
    return width / 2.0 + 1;
}

// Lines are cut to this many pixels round the area before they are put on
// whole pixels, so that any finite point, however far, gives small whole
// numbers. It is far more than half the widest pen, so the cut-off parts
// could never have reached the area.
constexpr double kLineMargin = 4096;

// Circles further away or larger than this (in pixels) are not drawn: at such
// sizes a single-precision twip coordinate is itself millions of twips coarse.
constexpr double kFarthest = 1099511627776.0; // 2^40

// ---- Clipping

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The box of the area grown by `margin` on every side.
inline Box grownBox(Area area, double margin)
{
    return {-margin, -margin, area.width + margin, area.height + margin};
}

// Narrows [t0, t1] to the part of the line p + t d inside the box (edges
// included); false when no part of [t0, t1] is inside.
bool clipToBox(double px, double py, double dx, double dy, const Box &box, double &t0, double &t1);

// ---- The dash pattern

// Dashes and dots, in pixels along a line's major axis (or, for a circle,
// along the octant walks of its outline) times the pattern unit: dashes 6 on,
// 4 off; dots 1 on, 2 off. Style 0 (and anything unknown) is solid. A
// drawing at scale s uses the unit s.
//
// The pattern starts at position 0 at every plotstart and runs on from one
// line to the next, so a curve of short segments still shows its dashes;
// each circle starts it afresh at the top of its outline.
struct DashPattern {
    int period = 0; // 0: solid
    int on = 0;
    bool solid() const { return period == 0; }
    bool isOn(std::int64_t position) const
    {
        if (solid())
            return true;
        std::int64_t m = position % period;
        if (m < 0)
            m += period;
        return m < on;
    }
};
DashPattern dashPattern(int style, int unit);

// Calls visit(first, last) for each run of positions in [from, to] that the
// pattern leaves on, in order.
template <typename Visit>
void forEachDash(const DashPattern &dash, std::int64_t from, std::int64_t to, Visit visit)
{
    if (from > to)
        return;
    if (dash.solid()) {
        visit(from, to);
        return;
    }
    std::int64_t m = from % dash.period;
    if (m < 0)
        m += dash.period;
    std::int64_t periodStart = from - m;
    for (; periodStart <= to; periodStart += dash.period) {
        const std::int64_t first = std::max(from, periodStart);
        const std::int64_t last = std::min(to, periodStart + dash.on - 1);
        if (first <= last)
            visit(first, last);
    }
}

// The pattern position, in pattern units, of a position given in canvas
// pixels (as a drawing's list keeps it); 0 for one that is not finite.
std::int64_t dashPosition(double canvasPixels, int unit);

// ---- Lines

// A line on whole pixels, from a to b, with the pattern position at a.
struct PixelLine {
    int ax = 0;
    int ay = 0;
    int bx = 0;
    int by = 0;
    std::int64_t phase = 0;
    // Steps along the major axis; the line has steps() + 1 pixels.
    std::int64_t steps() const;
};

struct LineResult {
    // The part of the line that can reach the area, on whole pixels; empty
    // when none can.
    std::optional<PixelLine> line;
    // The pattern position at the far end, where the next line starts.
    std::int64_t endPhase = 0;
};

// The line from (x0, y0) to (x1, y1) (finite, in pixels, not yet whole) as
// the canvas draws it, with the pattern at position `phase` at its start.
// The line is cut to kLineMargin round the area and the ends of the cut line
// put on whole pixels; a cut start takes the pattern position it would have
// had, counted from the line's own start. The next line's pattern position
// counts the steps between the whole-pixel ends of the uncut line.
LineResult lineOnPixels(double x0, double y0, double x1, double y1, Area area,
                        const DashPattern &dash, std::int64_t phase);

// ---- Circles and dots

// Whether a circle round the whole pixel (cx, cy) with a radius of r whole
// pixels, drawn by a pen `width` pixels wide, can mark any pixel of the area:
// not when the area lies wholly beyond its outer edge, wholly inside its
// inner edge, or when the circle is too far away or too large to place. A
// dot is the circle of radius 0.
bool circleReaches(double cx, double cy, double r, int width, Area area);

// A one-pixel outline of radius r is walked in eight octants, clockwise from
// the top. The first octant takes y = round(sqrt(r^2 - x^2)) for
// 0 <= x <= octantLength(r) (the last x with x <= y); walk o maps its pixel
// (x, y) to the offset (sx x, sy y) from the centre, or, for the swapped
// walks, (sx y, sy x).
struct Octant {
    int sx;
    int sy;
    bool swapped;
};
inline constexpr Octant kOctants[8] = {{1, -1, false}, {1, -1, true},  {1, 1, true},
                                       {1, 1, false},  {-1, 1, false}, {-1, 1, true},
                                       {-1, -1, true}, {-1, -1, false}};

// round(sqrt(r^2 - x^2)) for 0 <= x <= r.
std::int64_t roundedHeight(std::int64_t r, std::int64_t x);
std::int64_t octantLength(std::int64_t r);

// The pattern position of step x of walk o: the walks alternate in
// direction so that the count runs on round the circle, from 0 at the top
// to 8 octant.
inline std::int64_t octantPosition(int o, std::int64_t x, std::int64_t octant)
{
    return (o % 2 == 0) ? o * octant + x : (o + 1) * octant - x;
}

// The steps x of walk o round (cx, cy) whose pixels lie on the area along the
// axis that x moves (the other coordinate may still leave the area), within
// [0, octant]; first > last when there are none.
std::pair<std::int64_t, std::int64_t> octantSteps(int o, std::int64_t cx, std::int64_t cy,
                                                  std::int64_t octant, Area area);

// The angle, clockwise from the top in radians, of the point of the circle
// of radius r that step x (not necessarily whole) of walk o follows.
double outlineAngle(int o, double x, double r);

// The pattern position of a pixel of a wide outline, given by its doubled
// offset (vx, vy) from the centre: the position of the nearest step of the
// octant walks.
std::int64_t outlinePosition(std::int64_t vx, std::int64_t vy, std::int64_t octant);

} // namespace rsx::geometry
