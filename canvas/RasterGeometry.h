#pragma once

#include "CanvasGeometry.h"

#include <cstdint>
#include <vector>

namespace rsx {

class RasterSurface;

// The pixel shapes of the canvas, on whole pixel positions. Every function
// clips to the surface exactly and costs no more than the visible part,
// whatever the size of the shape.
//
// Pixel rules (ASSUMPTION: positions arrive snapped to whole pixels):
// - A width-1 line is the integer walk along its major axis, one pixel per
//   step, both ends included; the minor coordinate at step i is
//   floor((2 i d + n) / 2n) (ties away from the start). The walk always runs
//   from the end with the smaller major coordinate, so a line has the same
//   pixels drawn either way round.
// - A line of width w >= 2 covers the pixels whose centres lie within w/2 of
//   the segment: a capsule, whose round ends make consecutive segments join
//   without gaps. For odd w the geometry is centred on pixel centres, for even
//   w on the pixel corner above left, so that a dot is exactly w pixels across.
// - A width-1 circle of radius r is the eight-fold symmetric outline with
//   y = round(sqrt(r^2 - x^2)) for 0 <= x <= y; a wider one covers the pixels
//   whose centres lie within w/2 of the circle.
// - Dash patterns and the positions along lines and outlines that they
//   follow are CanvasGeometry's, shared with the vector export.
namespace raster {

using geometry::DashPattern;

// Row spans of a disc w pixels across centred on a pixel (see above).
class DiscShape {
public:
    explicit DiscShape(int width);
    int width() const { return m_width; }
    int top() const { return m_top; } // row offset of the first span
    int bottom() const { return m_top + int(m_left.size()) - 1; }
    int left(int row) const { return m_left[std::size_t(row - m_top)]; }
    int right(int row) const { return m_right[std::size_t(row - m_top)]; }

private:
    int m_width = 1;
    int m_top = 0;
    std::vector<int> m_left;
    std::vector<int> m_right;
};

// Row spans of a solid outline of radius r, disc.width() >= 2 pixels wide,
// relative to its centre (see ring()): on each row the part left of the
// hole and the part right of it (empty, left > right, where the row has no
// hole and the first part is the whole row). Worked out once for a run of
// circles of one radius.
class RingShape {
public:
    // Outlines whose rows would take more room than this are drawn row by
    // row as they come.
    static constexpr std::int64_t kMaxRows = 16384;
    static bool fits(std::int64_t r, int width) { return 2 * r + width < kMaxRows; }

    RingShape() = default;
    RingShape(std::int64_t r, int width); // fits(r, width)
    bool is(std::int64_t r, int width) const { return m_radius == r && m_width == width; }
    int top() const { return m_top; }
    int bottom() const { return m_top + int(m_rows.size()) - 1; }
    struct Row {
        int left1, right1, left2, right2;
    };
    const Row &row(int offset) const { return m_rows[std::size_t(offset - m_top)]; }

private:
    std::int64_t m_radius = -1;
    int m_width = 0;
    int m_top = 0;
    std::vector<Row> m_rows;
};

// A width-1 line from a to b; pattern position `phase` at a, growing by one
// per step towards b. Pixels are written at once.
void thinLine(RasterSurface &s, int ax, int ay, int bx, int by, const DashPattern &dash,
              std::int64_t phase);

// A capsule line of disc.width() >= 2 from a to b, as pending pixels (solid:
// its rows held by the surface, see RasterSurface::holdRows); with a dash
// pattern, pixels take the pattern at their position along the major axis
// from a (clamped to the segment).
void wideLine(RasterSurface &s, int ax, int ay, int bx, int by, const DiscShape &disc,
              const DashPattern &dash, std::int64_t phase);

// A solid spot: one pixel for width 1, otherwise the disc.
void disc(RasterSurface &s, int cx, int cy, const DiscShape &disc);

// A circle outline of radius r >= 0 round (cx, cy), width disc.width().
void ring(RasterSurface &s, std::int64_t cx, std::int64_t cy, std::int64_t r, const DiscShape &disc,
          const DashPattern &dash);
// The same for a solid outline whose rows are already worked out.
void ring(RasterSurface &s, std::int64_t cx, std::int64_t cy, const RingShape &shape);

} // namespace raster
} // namespace rsx
