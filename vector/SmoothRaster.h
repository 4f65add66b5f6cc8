#pragma once

#include <memory>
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
//
// SmoothFill::Small is for thumbnails: every piece measured pixel by pixel
// on one mask, the rows shared out among the cores. At a few hundred pixels
// a long series is lines a fraction of a pixel wide, where the bands' spans
// and covered-block bookkeeping (which pay off for wide lines at print
// sizes) cost more than they save. The coverage arithmetic is the same; a
// picture with a ring in it is filled the usual way.
enum class SmoothFill { Bands, Small };

void fillSmooth(QImage &image, const std::vector<VectorShape> &shapes, double scaleX, double scaleY,
                SmoothFill fill = SmoothFill::Bands);

struct SmoothPiece;

// The same filler, given the pieces (smoothPieces) a part at a time, for a
// picture shown as it grows: filling every part in turn and finishing gives
// exactly the pixels of one fillSmooth of them all. Each band of rows keeps
// its coverage mask between parts (a byte a pixel in all), since a line of
// one colour drawn over two parts must be blended once where its pieces
// overlap, as one fill does.
class SmoothFiller {
public:
    // Fills onto `image` (Format_RGB32 or Format_ARGB32_Premultiplied, else
    // nothing is filled), which must outlive the filler and keep its size.
    explicit SmoothFiller(QImage &image);
    ~SmoothFiller();
    SmoothFiller(const SmoothFiller &) = delete;
    SmoothFiller &operator=(const SmoothFiller &) = delete;

    // The next pieces, in order, on all cores or on at most `threads`
    // (the caller's among them) when that is given.
    void fill(const SmoothPiece *first, const SmoothPiece *last, int threads = 0);
    // Blends what is still marked into the image.
    void finish();
    // The picture as the pieces so far make it (the image with what is still
    // marked blended in), into `out`: an image of the image's size and
    // format; the image itself is left as it is.
    void picture(QImage &out) const;

private:
    struct Bands;
    QImage &m_image;
    std::unique_ptr<Bands> m_bands;
};

} // namespace rsx
