#pragma once

#include "SmoothPieces.h"

#include <QtGlobal>

#include <memory>

namespace rsx {

// A band of rows of an image with its coverage mask for the colour being
// drawn: shapes of one colour in a row mark it, and it is blended into the
// image when the colour changes. A band is one thread's at a time; the bands
// of an image do not depend on each other.
class SmoothBand {
public:
    // `bits` and `bytesPerLine` are the image's, taken once: QImage's own
    // accessors count detaches, which threads must not do at once.
    SmoothBand(uchar *bits, qsizetype bytesPerLine, int width, int top, int rows);
    ~SmoothBand();
    SmoothBand(SmoothBand &&) noexcept;
    SmoothBand &operator=(SmoothBand &&) noexcept;

    // Marks the pieces in order; a change of colour blends what was marked.
    void mark(const SmoothPiece *first, const SmoothPiece *last);
    // Blends the marked pixels in the current colour and clears the mask.
    void flush();
    // The band's rows of `bits` (an image of the same size) as a flush would
    // leave the band's own, the band unchanged.
    void blendInto(uchar *bits, qsizetype bytesPerLine) const;

private:
    class Rows;
    std::unique_ptr<Rows> m_rows;
};

} // namespace rsx
