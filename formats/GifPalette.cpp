#include "GifPalette.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace rsx {

namespace {

// `colour` over `background` at coverage a (0 to 1), rounded.
QRgb mixed(QRgb colour, QRgb background, double a)
{
    const auto channel = [&](int c, int b) { return int(std::lround(c * a + b * (1 - a))); };
    return qRgb(channel(qRed(colour), qRed(background)),
                channel(qGreen(colour), qGreen(background)),
                channel(qBlue(colour), qBlue(background)));
}

int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

} // namespace

std::vector<QRgb> gifPalette(const std::vector<QRgb> &colours, QRgb background, bool photo,
                             int size)
{
    size = std::clamp(size, 1, 256);
    std::vector<QRgb> out;
    std::set<QRgb> seen;
    const auto add = [&](QRgb c) {
        c |= 0xff000000u;
        if (int(out.size()) < size && seen.insert(c).second)
            out.push_back(c);
    };
    add(background);
    if (photo)
        for (int r = 0; r < 5; ++r)
            for (int g = 0; g < 5; ++g)
                for (int b = 0; b < 5; ++b)
                    add(qRgb(r * 255 / 4, g * 255 / 4, b * 255 / 4));
    std::vector<QRgb> distinct;
    for (QRgb c : colours)
        if (std::find(distinct.begin(), distinct.end(), c | 0xff000000u) == distinct.end())
            distinct.push_back(c | 0xff000000u);
    if (distinct.empty())
        return out;
    // The full colours first, then their blends at `levels` even steps.
    for (QRgb c : distinct)
        add(c);
    const int room = size - int(out.size());
    const int levels = std::max(1, 1 + room / int(distinct.size()));
    for (int l = levels - 1; l >= 1; --l)
        for (QRgb c : distinct)
            add(mixed(c, background, double(l) / levels));
    return out;
}

NearestColour::NearestColour(std::vector<QRgb> palette) : m_palette(std::move(palette))
{
    m_keys.assign(1024, 0);
    m_values.assign(1024, 0);
    m_mask = 1023;
}

std::uint8_t NearestColour::insert(std::size_t slot, std::uint32_t key)
{
    int best = INT_MAX;
    std::uint8_t index = 0;
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        const int d = distance(key, m_palette[i]);
        if (d < best) {
            best = d;
            index = std::uint8_t(i);
        }
    }
    m_keys[slot] = key;
    m_values[slot] = index;
    // Kept at most half full, so that searches stay short.
    if (++m_count * 2 > m_keys.size()) {
        std::vector<std::uint32_t> keys(m_keys.size() * 2, 0);
        std::vector<std::uint8_t> values(keys.size(), 0);
        m_keys.swap(keys);
        m_values.swap(values);
        m_mask = m_keys.size() - 1;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == 0)
                continue;
            std::size_t j = hash(keys[i]);
            while (m_keys[j] != 0)
                j = (j + 1) & m_mask;
            m_keys[j] = keys[i];
            m_values[j] = values[i];
        }
    }
    return index;
}

} // namespace rsx
