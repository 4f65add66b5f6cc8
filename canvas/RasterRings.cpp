// The canvas's circle outlines: thin ones by the eight-fold symmetric walk,
// wide ones row by row, and the row spans kept for a run of one radius.

#include "RasterGeometry.h"

#include "RasterArithmetic.h"
#include "RasterSurface.h"

#include <algorithm>
#include <cstdlib>

namespace rsx::raster {

using namespace arithmetic;

namespace {

void thinRing(RasterSurface &s, i64 cx, i64 cy, i64 r, const DashPattern &dash)
{
    const i64 width = s.width();
    const i64 height = s.height();
    // Radius 0 is one pixel, drawn whatever the pattern.
    if (r == 0) {
        if (cx >= 0 && cx < width && cy >= 0 && cy < height)
            s.plot(int(cx), int(cy));
        return;
    }
    const i64 octant = geometry::octantLength(r);
    const geometry::Area area{s.width(), s.height()};
    for (int o = 0; o < 8; ++o) {
        const geometry::Octant &oc = geometry::kOctants[o];
        // octantSteps limits the steps of octant o to those landing on the area, so the cost
        // follows the visible part.
        const auto [first, last] = geometry::octantSteps(o, cx, cy, octant, area);
        if (first > last)
            continue;
        // The first height is worked out directly; later steps only lower it.
        i64 y = geometry::roundedHeight(r, first);
        for (i64 x = first; x <= last; ++x) {
            if (x > first) {
                if (r < kExactLimit) {
                    const i64 t = (r - x) * (r + x);
                    // y stays while y*y - y + 1 > t fails, the whole-number form of (y - 1/2)^2 >
                    // t; e.g. r = 5, x = 3 gives t = 16 and y = 4 stays, as 13 > 16 fails.
                    while (y > 0 && y * y - y + 1 > t)
                        --y;
                } else {
                    y = geometry::roundedHeight(r, x);
                }
            }
            // Octant o maps (x, y) by its signs and, when swapped, exchanges the axes.
            const i64 px = oc.swapped ? cx + oc.sx * y : cx + oc.sx * x;
            const i64 py = oc.swapped ? cy + oc.sy * x : cy + oc.sy * y;
            if (px < 0 || px >= width || py < 0 || py >= height)
                continue;
            // The pattern position is along the outline at step x of octant o.
            if (dash.isOn(geometry::octantPosition(o, x, octant)))
                s.plot(int(px), int(py));
        }
    }
}

// The row of a wide outline at doubled offset vy = 2 (y - cy) + e from its
// centre: in doubled coordinates V = 2 (q - c) + e, a pixel is covered when
// 2r - w <= |V| <= 2r + w. Column offsets from the centre; the second part
// is empty (left > right) when the row has no hole.
RingShape::Row ringRow(i64 outer, i64 inner, i64 e, i64 vy)
{
    const i64 mo = sqrtFloor(outer, vy);
    const i64 lo = ceilDiv(-mo - e, 2);
    // lo and hi are the column offsets whose doubled coordinate 2 dx + e lies within [-mo, mo];
    // e.g. mo = 7, e = 1 gives lo = -4, hi = 3.
    const i64 hi = floorDiv(mo - e, 2);
    // With inner <= 0 or |vy| >= inner the row has no hole: mi = -1 makes holeLo > holeHi.
    const i64 mi = (inner > 0 && std::abs(vy) < inner) ? sqrtBelow(inner, vy) : -1;
    const i64 holeLo = mi < 0 ? 1 : ceilDiv(-mi - e, 2);
    const i64 holeHi = mi < 0 ? 0 : floorDiv(mi - e, 2);
    if (holeLo > holeHi)
        return {int(lo), int(hi), 1, 0};
    // The hole's columns are cut out of [lo, hi], leaving the parts either side of it.
    return {int(lo), int(holeLo - 1), int(holeHi + 1), int(hi)};
}

void wideRing(RasterSurface &s, i64 cx, i64 cy, i64 r, const DiscShape &disc,
              const DashPattern &dash)
{
    const i64 w = disc.width();
    // An even width shifts doubled coordinates by one, centring the outline on a pixel corner as
    // the pixel rules require.
    const i64 e = w % 2 == 0 ? 1 : 0;
    const i64 outer = 2 * r + w;
    const i64 inner = 2 * r - w;
    // Only rows inside the outer edge and on the image are visited.
    const i64 yFirst = std::max<i64>(0, cy + ceilDiv(-outer - e, 2));
    const i64 yLast = std::min<i64>(s.height() - 1, cy + floorDiv(outer - e, 2));
    // The octant length is needed only to place dashes.
    const i64 octant = dash.solid() ? 0 : geometry::octantLength(r);
    auto putSpan = [&](i64 y, i64 lo, i64 hi, i64 vy) {
        const i64 x0 = std::max<i64>(0, cx + lo);
        const i64 x1 = std::min<i64>(s.width() - 1, cx + hi);
        if (x0 > x1)
            return;
        if (dash.solid())
            s.span(int(y), int(x0), int(x1));
        else
            dashedSpan(s, int(y), int(x0), int(x1), dash, [&](int x) {
                // Each pixel's pattern position comes from its doubled offsets from the centre.
                return geometry::outlinePosition(2 * (x - cx) + e, vy, octant);
            });
    };
    for (i64 y = yFirst; y <= yLast; ++y) {
        const i64 vy = 2 * (y - cy) + e;
        const RingShape::Row row = ringRow(outer, inner, e, vy);
        putSpan(y, row.left1, row.right1, vy);
        if (row.left2 <= row.right2)
            putSpan(y, row.left2, row.right2, vy);
    }
}

} // namespace

RingShape::RingShape(i64 r, int width) : m_radius(r), m_width(width)
{
    const i64 w = width;
    const i64 e = w % 2 == 0 ? 1 : 0;
    const i64 outer = 2 * r + w;
    const i64 inner = 2 * r - w;
    // Rows run from offset m_top to bottom about the centre, worked out once; the ring overload
    // taking a RingShape then only clips and marks them.
    m_top = int(ceilDiv(-outer - e, 2));
    const int bottom = int(floorDiv(outer - e, 2));
    m_rows.reserve(std::size_t(bottom - m_top + 1));
    for (int j = m_top; j <= bottom; ++j)
        m_rows.push_back(ringRow(outer, inner, e, 2 * i64(j) + e));
}

void ring(RasterSurface &s, i64 cx, i64 cy, const RingShape &shape)
{
    // Rows and columns on the image; far centres were turned away before.
    const int jFirst = int(std::max<i64>(shape.top(), -cy));
    const int jLast = int(std::min<i64>(shape.bottom(), s.height() - 1 - cy));
    if (jFirst > jLast)
        return;
    const int lastColumn = s.width() - 1;
    // The clamp keeps x plus any row offset within int; a centre beyond it lies farther away than
    // the outline reaches, so its columns still miss the image.
    const int x =
        int(std::clamp<i64>(cx, -RingShape::kMaxRows - 1, lastColumn + RingShape::kMaxRows + 1));
    const int y0 = int(cy) + jFirst;
    // Spans go straight into the surface's mask rows, and the bounding box of all marked rows is
    // reported once through noteSpans.
    std::uint64_t *mask = s.maskRow(y0);
    const std::size_t words = s.maskWords();
    int spanLeft = lastColumn + 1, spanRight = -1;
    int top = jLast + 1, bottom = jFirst - 1; // rows marked, relative to the centre
    for (int j = jFirst; j <= jLast; ++j, mask += words) {
        const RingShape::Row &row = shape.row(j);
        const int a0 = std::max(0, x + row.left1), a1 = std::min(lastColumn, x + row.right1);
        const int b0 = std::max(0, x + row.left2), b1 = std::min(lastColumn, x + row.right2);
        const bool a = a0 <= a1, b = b0 <= b1;
        if (a)
            RasterSurface::markSpan(mask, a0, a1);
        if (b)
            RasterSurface::markSpan(mask, b0, b1);
        if (!a && !b)
            continue;
        // The leftmost marked column is the first part's when it has one, otherwise the second's;
        // the rightmost the other way round.
        spanLeft = std::min(spanLeft, a ? a0 : b0);
        spanRight = std::max(spanRight, b ? b1 : a1);
        top = std::min(top, j);
        bottom = j;
    }
    if (top <= bottom)
        s.noteSpans(spanLeft, int(cy) + top, spanRight, int(cy) + bottom);
}

void ring(RasterSurface &s, i64 cx, i64 cy, i64 r, const DiscShape &disc, const DashPattern &dash)
{
    if (disc.width() == 1)
        thinRing(s, cx, cy, r, dash);
    else
        wideRing(s, cx, cy, r, disc, dash);
}

} // namespace rsx::raster
