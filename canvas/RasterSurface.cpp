#include "RasterSurface.h"

#include <limits>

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
}

void RasterSurface::begin(std::uint32_t colour)
{
    if (colour != m_colour) {
        flush();
        m_colour = colour;
    }
    m_bits = reinterpret_cast<std::uint32_t *>(m_image->bits());
}

bool RasterSurface::flush()
{
    if (m_maskTop > m_maskBottom)
        return false;
    auto *bits = reinterpret_cast<std::uint32_t *>(m_image->bits());
    for (int y = m_maskTop; y <= m_maskBottom; ++y) {
        std::uint64_t *words = m_mask.data() + std::size_t(y) * std::size_t(m_words);
        std::uint32_t *line = bits + std::size_t(y) * m_stride;
        for (int w = 0; w < m_words; ++w) {
            std::uint64_t word = words[w];
            if (!word)
                continue;
            words[w] = 0;
            if (word == ~std::uint64_t(0)) {
                std::fill_n(line + w * 64, 64, m_colour);
                continue;
            }
            // Runs of set bits, each filled in one go.
            while (word) {
                const int start = __builtin_ctzll(word);
                const std::uint64_t rest = ~(word >> start);
                const int length = rest ? __builtin_ctzll(rest) : 64 - start;
                std::fill_n(line + w * 64 + start, length, m_colour);
                word = length + start >= 64 ? 0 : word & (~std::uint64_t(0) << (start + length));
            }
        }
    }
    m_maskTop = m_height;
    m_maskBottom = -1;
    return true;
}

void RasterSurface::discard()
{
    if (m_maskTop > m_maskBottom)
        return;
    std::fill(m_mask.begin() + std::ptrdiff_t(m_maskTop) * m_words,
              m_mask.begin() + std::ptrdiff_t(m_maskBottom + 1) * m_words, 0);
    m_maskTop = m_height;
    m_maskBottom = -1;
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
