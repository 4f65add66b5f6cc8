#pragma once

#include <QRgb>

class QImage;

#include <cstdint>
#include <vector>

namespace rsx {

// The colours of a GIF animation's one palette, up to `size` entries (at
// most 256): the background; each of the design's colours blended with it
// at even steps, since the filler's anti-aliased edges are mostly blends of
// a colour with the background; then, in what room is left, the colours of
// `finished` (the last frame, if given) that those entries show worst:
// where lines of different colours cross and blend. The room is shared
// half and half when `finished` is given.
std::vector<QRgb> gifPalette(const std::vector<QRgb> &colours, QRgb background, int size,
                             const QImage *finished = nullptr);

// Each pixel's palette entry: the nearest by distance in RGB, no dithering,
// so flat areas stay flat. Colours already looked up are remembered, so a
// frame of a few thousand colours costs one search for each.
class NearestColour {
public:
    explicit NearestColour(std::vector<QRgb> palette);
    std::uint8_t operator()(QRgb colour)
    {
        const std::uint32_t key = colour | 0xff000000u;
        for (std::size_t i = hash(key);; i = (i + 1) & m_mask) {
            if (m_keys[i] == key)
                return m_values[i];
            if (m_keys[i] == 0)
                return insert(i, key);
        }
    }

private:
    std::size_t hash(std::uint32_t key) const { return (key * 2654435761u >> 8) & m_mask; }
    std::uint8_t insert(std::size_t slot, std::uint32_t key);

    std::vector<QRgb> m_palette;
    // An open-addressed table of the colours seen (0 is an empty slot: every
    // key has its alpha set).
    std::vector<std::uint32_t> m_keys;
    std::vector<std::uint8_t> m_values;
    std::size_t m_mask = 0;
    std::size_t m_count = 0;
};

} // namespace rsx
