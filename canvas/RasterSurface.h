#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace rsx {

// The pixels of one Format_RGB32 image as the rasteriser writes them. A
// pixel is either written at once (plot) or marked in a one-bit mask of
// pending pixels (span) that all take the pending colour when the mask is
// flushed. Because a covered pixel takes its colour outright, filling the
// union of many spans of one colour gives exactly the pixels that drawing
// them one by one gives, with each pixel written once; a different colour or
// any reader must flush first, which keeps the order of colours intact.
class RasterSurface {
public:
    explicit RasterSurface(QImage *image);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Called before each primitive: takes the colour (flushing pending pixels
    // of another colour) and fetches the pixel memory, which detaches the
    // image from any copy a snapshot shares.
    void begin(std::uint32_t colour)
    {
        if (colour != m_colour) {
            flush();
            m_colour = colour;
        } else {
            markHeld();
        }
        m_bits = reinterpret_cast<std::uint32_t *>(m_image->bits());
    }

    // One pixel, already known to lie inside the image.
    void plot(int x, int y)
    {
        m_bits[std::size_t(y) * m_stride + std::size_t(x)] = m_colour;
        grow(x, y, x, y);
    }
    std::uint32_t *row(int y) { return m_bits + std::size_t(y) * m_stride; }
    std::size_t stride() const { return m_stride; }
    std::uint32_t colour() const { return m_colour; }
    void grow(int x0, int y0, int x1, int y1)
    {
        m_dirtyLeft = std::min(m_dirtyLeft, x0);
        m_dirtyTop = std::min(m_dirtyTop, y0);
        m_dirtyRight = std::max(m_dirtyRight, x1);
        m_dirtyBottom = std::max(m_dirtyBottom, y1);
    }

    // Pixels x0..x1 of row y, already clipped to the image, become pending.
    void span(int y, int x0, int x1)
    {
        spanBits(y, x0, x1);
        noteSpans(x0, y, x1, y);
    }
    // The same in two halves, so that a shape can mark many rows and then
    // give their bounds once.
    void spanBits(int y, int x0, int x1) { markSpan(maskRow(y), x0, x1); }
    // The mask words of row y (maskWords() of them, consecutive rows one
    // after the other), and pixels x0..x1 of such a row marked.
    std::uint64_t *maskRow(int y) { return m_mask.data() + std::size_t(y) * std::size_t(m_words); }
    std::size_t maskWords() const { return std::size_t(m_words); }
    static void markSpan(std::uint64_t *words, int x0, int x1)
    {
        const int w0 = x0 >> 6;
        const int w1 = x1 >> 6;
        const std::uint64_t first = ~std::uint64_t(0) << (x0 & 63);
        const std::uint64_t last = ~std::uint64_t(0) >> (63 - (x1 & 63));
        // Without a branch for the common case of one or two words, and
        // without reading a word just written (which would wait for the
        // write): both words are read first, and when both ends fall in one
        // word the second write gives it first & last.
        const bool one = w0 == w1;
        const std::uint64_t a = words[w0];
        const std::uint64_t b = words[w1];
        words[w1] = b | last;
        words[w0] = a | (first & (one ? last : ~std::uint64_t(0)));
        // The words between, two at a time: a row of the canvas has seven,
        // too few to be worth a call of memset (which a plain loop becomes).
        int w = w0 + 1;
        for (; w + 1 < w1; w += 2) {
            words[w] = ~std::uint64_t(0);
            words[w + 1] = ~std::uint64_t(0);
        }
        if (w < w1)
            words[w] = ~std::uint64_t(0);
    }

    // Room for one int per row, for a shape's use while it is drawn.
    int *scratchLeft() { return m_scratch.data(); }
    int *scratchRight() { return m_scratch.data() + m_height; }
    // A wide line's rows yFirst + i, pixels scratchLeft()[i]..
    // scratchRight()[i] (not clipped; empty where left > right), held in
    // the scratch rows until the next colour is known: a different colour
    // (a colour per segment) has them written straight to the image, with
    // no marking and reading back of the mask; the same colour marks them.
    void holdRows(int yFirst, int rows)
    {
        m_heldFirst = yFirst;
        m_heldRows = rows;
    }
    // Marks the held rows, so that the scratch rows may be used again.
    void markHeld()
    {
        if (m_heldRows > 0)
            markHeldRows();
    }
    void noteSpans(int left, int top, int right, int bottom)
    {
        m_maskTop = std::min(m_maskTop, top);
        m_maskBottom = std::max(m_maskBottom, bottom);
        m_maskLeft = std::min(m_maskLeft, left >> 6);
        m_maskRight = std::max(m_maskRight, right >> 6);
        grow(left, top, right, bottom);
    }

    // Writes the pending pixels (the mask's, then the held rows: all of one
    // colour, so the order does not change a pixel); returns whether there
    // were any.
    bool flush();
    // Forgets the pending pixels (the whole image is about to be replaced).
    void discard();

    // The pixels written or marked since the last call.
    QRect takeDirtyRect();

private:
    void markHeldRows();
    bool flushMask(std::uint32_t *bits);
    void writeHeld(std::uint32_t *bits);

    QImage *m_image = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::size_t m_stride = 0; // in pixels
    std::uint32_t *m_bits = nullptr;
    std::uint32_t m_colour = 0xff000000u;

    int m_words = 0; // mask words per row
    std::vector<std::uint64_t> m_mask;
    std::vector<int> m_scratch;
    int m_maskTop = 0; // rows holding pending pixels; empty when top > bottom
    int m_maskBottom = -1;
    // Mask words holding them: a flush after every short line (a colour per
    // segment) looks at the line's few words, not at whole rows.
    int m_maskLeft = 0;
    int m_maskRight = -1;
    int m_heldFirst = 0; // the held rows (none while m_heldRows is 0)
    int m_heldRows = 0;

    // Empty while left > right.
    int m_dirtyLeft = std::numeric_limits<int>::max();
    int m_dirtyTop = std::numeric_limits<int>::max();
    int m_dirtyRight = std::numeric_limits<int>::min();
    int m_dirtyBottom = std::numeric_limits<int>::min();
};

} // namespace rsx
