#pragma once

#include <vector>

class QImage;

namespace rsx {

struct VectorShape;

// Paints the shapes, anti-aliased, onto `image` (Format_RGB32 or
// Format_ARGB32_Premultiplied), canvas pixels scaled `scaleX` by `scaleY`.
//
// A filler of its own rather than QPainter's: a long series is some 145,000
// segments, each a band ten or more pixels wide at print sizes, and
// QPainter's cost per anti-aliased shape made that tens of seconds. Every
// segment is a capsule (round caps) and every circle a ring; a pixel's
// coverage is how far its centre lies inside the shape's edge (exact for
// straight edges across a pixel), and shapes of one colour in a row are
// merged in a coverage mask by taking the larger coverage, then blended
// once, so the joins of a polyline show no seams. The picture is cut into
// bands of rows drawn in parallel; each band sees every shape in order, so
// the result does not depend on the number of threads.
void fillSmooth(QImage &image, const std::vector<VectorShape> &shapes, double scaleX,
                double scaleY);

} // namespace rsx
