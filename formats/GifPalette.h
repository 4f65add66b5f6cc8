#pragma once

#include <QRgb>

#include <cstdint>
#include <vector>

namespace rsx {

// The colours of a GIF animation's one palette: the background, and each of
// the design's colours blended with it at even steps, since the filler's
// anti-aliased edges are blends of a colour with what lies under it, mostly
// the background. Up to `size` entries (at most 256). When the picture was
// drawn on one from elsewhere (`photo`), a cube of 125 even colours comes
// first, for its pixels.
std::vector<QRgb> gifPalette(const std::vector<QRgb> &colours, QRgb background, bool photo,
                             int size);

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
