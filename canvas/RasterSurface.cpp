#include "RasterSurface.h"

#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rsx {

RasterSurface::RasterSurface(QImage *image)
    : m_image(image), m_width(image->width()), m_height(image->height()),
      m_stride(std::size_t(image->bytesPerLine()) / sizeof(std::uint32_t)),
      m_words((image->width() + 63) / 64),
      m_mask(std::size_t(m_words) * std::size_t(image->height()), 0),
      m_scratch(2 * std::size_t(image->height()))
{
    Q_ASSERT(image->format() == QImage::Format_RGB32);
    m_maskTop = m_height;
    m_maskLeft = m_words;
}

namespace {

// Long runs, out of line: the flush's loop then keeps its values in
// registers.
__attribute__((noinline)) void fillLong(std::uint32_t *line, int length, std::uint32_t colour)
{
    std::fill_n(line, length, colour);
}

// Pixels line[0..length) take the colour. Most runs of a flush are a few
// pixels (a wide line's rows when the colour changes at every segment), for
// which a general fill spends more on its set-up than on the pixels: runs up
// to 16 are written by a few stores that may overlap, as the pixels all take
// the same colour.
inline void fillRun(std::uint32_t *line, int length, std::uint32_t colour)
{
    if (length < 4) {
        line[0] = colour;
        line[length >> 1] = colour;
        line[length - 1] = colour;
        return;
    }
#if defined(__SSE2__)
    if (length <= 16) {
        const __m128i c = _mm_set1_epi32(int(colour));
        auto store = [&](int at) { _mm_storeu_si128(reinterpret_cast<__m128i *>(line + at), c); };
        store(0);
        store(length - 4);
        if (length > 8) {
            store(4);
            store(length - 8);
        }
        return;
    }
#endif
    fillLong(line, length, colour);
}

} // namespace

bool RasterSurface::flush()
{
    if (m_maskTop > m_maskBottom && m_heldRows == 0)
        return false;
    auto *bits = reinterpret_cast<std::uint32_t *>(m_image->bits());
    flushMask(bits);
    writeHeld(bits);
    return true;
}

void RasterSurface::markHeldRows()
{
    const int rows = m_heldRows;
    m_heldRows = 0;
    const int *left = scratchLeft();
    const int *right = scratchRight();
    const int lastColumn = m_width - 1;
    std::uint64_t *mask = maskRow(m_heldFirst);
    const std::size_t words = maskWords();
    int spanLeft = lastColumn + 1, spanRight = -1, top = -1, bottom = -1;
    for (int i = 0; i < rows; ++i, mask += words) {
        const int x0 = std::max(left[i], 0);
        const int x1 = std::min(right[i], lastColumn);
        if (x0 > x1)
            continue;
        markSpan(mask, x0, x1);
        spanLeft = std::min(spanLeft, x0);
        spanRight = std::max(spanRight, x1);
        top = top < 0 ? i : top;
        bottom = i;
    }
    if (top >= 0)
        noteSpans(spanLeft, m_heldFirst + top, spanRight, m_heldFirst + bottom);
}

void RasterSurface::writeHeld(std::uint32_t *bits)
{
    const int rows = m_heldRows;
    if (rows == 0)
        return;
    m_heldRows = 0;
    const int *left = scratchLeft();
    const int *right = scratchRight();
    const int lastColumn = m_width - 1;
    const std::uint32_t colour = m_colour;
    const std::size_t stride = m_stride;
    std::uint32_t *line = bits + std::size_t(m_heldFirst) * stride;
    int spanLeft = lastColumn + 1, spanRight = -1, top = -1, bottom = -1;
    for (int i = 0; i < rows; ++i, line += stride) {
        const int x0 = std::max(left[i], 0);
        const int x1 = std::min(right[i], lastColumn);
        if (x0 > x1)
            continue;
        fillRun(line + x0, x1 - x0 + 1, colour);
        spanLeft = std::min(spanLeft, x0);
        spanRight = std::max(spanRight, x1);
        top = top < 0 ? i : top;
        bottom = i;
    }
    if (top >= 0)
        grow(spanLeft, m_heldFirst + top, spanRight, m_heldFirst + bottom);
}

bool RasterSurface::flushMask(std::uint32_t *bits)
{
    if (m_maskTop > m_maskBottom)
        return false;
    // Locals, so that the pixel stores (which might alias the members, as
    // far as the compiler knows) do not reload them; the rows are walked by
    // pointers alone to keep the loop's values in registers.
    const std::uint32_t colour = m_colour;
    const std::size_t words = std::size_t(m_words);
    const std::size_t stride = m_stride;
    const int count = m_maskRight - m_maskLeft + 1;
    std::uint64_t *mask = m_mask.data() + std::size_t(m_maskTop) * words + m_maskLeft;
    std::uint64_t *const end = mask + std::size_t(m_maskBottom - m_maskTop + 1) * words;
    std::uint32_t *line = bits + std::size_t(m_maskTop) * stride + std::size_t(m_maskLeft) * 64;
    for (; mask != end; mask += words, line += stride) {
        for (int w = 0; w < count; ++w) {
            std::uint64_t word = mask[w];
            if (!word)
                continue;
            mask[w] = 0;
            std::uint32_t *block = line + w * 64;
            if (word == ~std::uint64_t(0)) {
                fillLong(block, 64, colour);
                continue;
            }
            // Runs of set bits, each filled in one go. With the lowest run
            // shifted down to bit 0, adding 1 carries through it: the sum's
            // lowest set bit is the run's length, and the sum and the bits
            // together are the rest. Not all 64 set, so the sum is not 0.
            do {
                const int start = __builtin_ctzll(word);
                const std::uint64_t run = word >> start;
                const std::uint64_t carried = run + 1;
                fillRun(block + start, __builtin_ctzll(carried), colour);
                word = (run & carried) << start;
            } while (word);
        }
    }
    m_maskTop = m_height;
    m_maskBottom = -1;
    m_maskLeft = m_words;
    m_maskRight = -1;
    return true;
}

void RasterSurface::discard()
{
    m_heldRows = 0;
    if (m_maskTop > m_maskBottom)
        return;
    std::fill(m_mask.begin() + std::ptrdiff_t(m_maskTop) * m_words,
              m_mask.begin() + std::ptrdiff_t(m_maskBottom + 1) * m_words, 0);
    m_maskTop = m_height;
    m_maskBottom = -1;
    m_maskLeft = m_words;
    m_maskRight = -1;
}

QRect RasterSurface::takeDirtyRect()
{
    flush();
    QRect r;
    if (m_dirtyLeft <= m_dirtyRight)
        r = QRect(QPoint(m_dirtyLeft, m_dirtyTop), QPoint(m_dirtyRight, m_dirtyBottom));
    m_dirtyLeft = m_dirtyTop = std::numeric_limits<int>::max();
    m_dirtyRight = m_dirtyBottom = std::numeric_limits<int>::min();
    return r;
}

} // namespace rsx
