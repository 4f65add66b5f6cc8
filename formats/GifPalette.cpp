/*
 * Builds the one palette of an animated GIF and maps colours onto it. gifPalette puts the
 * background first, then the design's distinct colours, then their blends with the background at
 * even steps. When a finished picture is given, it fills the entries left by median cut over the
 * picture colours that the entries so far show badly. NearestColour finds a colour's closest entry
 * by squared RGB distance and keeps the answer in an open-addressed table keyed by colour, where
 * key 0 marks an empty slot.
 */
#include "GifPalette.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

namespace rsx {

namespace {

// `colour` over `background` at coverage a (0 to 1), rounded.
QRgb mixed(QRgb colour, QRgb background, double a)
{
    // At a = 0.75, a channel of 200 over 0 gives 150.
    const auto channel = [&](int c, int b) { return int(std::lround(c * a + b * (1 - a))); };
    return qRgb(channel(qRed(colour), qRed(background)),
                channel(qGreen(colour), qGreen(background)),
                channel(qBlue(colour), qBlue(background)));
}

int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    // Squared and unweighted, at most 3 × 255² = 195075, well within an int.
    return r * r + g * g + bl * bl;
}

} // namespace

namespace {

// A colour and the number of sampled pixels that have it.
struct Counted {
    QRgb colour;
    std::uint32_t count;
};

// Median cut: `colours` split into at most `boxes` boxes, each cut across
// its widest channel where half its pixels lie on either side; the mean
// colour of each box, by pixels.
std::vector<QRgb> medianCut(std::vector<Counted> colours, int boxes)
{
    struct Box {
        std::size_t from, to; // in `colours`
        int channel = 0;      // the widest: 0 red, 1 green, 2 blue
        int width = 0;
    };
    const auto channel = [](QRgb c, int k) {
        return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c);
    };
    // The range of colours[from, to) in each channel and the widest of them; a box of a single
    // colour has width 0.
    const auto measured = [&](std::size_t from, std::size_t to) {
        Box box{from, to};
        for (int k = 0; k < 3; ++k) {
            int low = 255, high = 0;
            for (std::size_t i = from; i < to; ++i) {
                low = std::min(low, channel(colours[i].colour, k));
                high = std::max(high, channel(colours[i].colour, k));
            }
            if (high - low > box.width) {
                box.width = high - low;
                box.channel = k;
            }
        }
        return box;
    };
    std::vector<Box> out;
    if (!colours.empty())
        out.push_back(measured(0, colours.size()));
    while (int(out.size()) < boxes) {
        const auto widest = std::max_element(
            out.begin(), out.end(), [](const Box &a, const Box &b) { return a.width < b.width; });
        // Width 0 at the widest means every box holds one colour, and none can be cut.
        if (widest == out.end() || widest->width == 0)
            break;
        const Box box = *widest;
        const int k = box.channel;
        // Sorted on the box's widest channel, over its own range only, so the other boxes keep
        // their places.
        std::sort(colours.begin() + std::ptrdiff_t(box.from),
                  colours.begin() + std::ptrdiff_t(box.to),
                  [&](const Counted &a, const Counted &b) {
                      return channel(a.colour, k) < channel(b.colour, k);
                  });
        std::uint64_t total = 0, half = 0;
        for (std::size_t i = box.from; i < box.to; ++i)
            total += colours[i].count;
        // The cut falls where the pixels so far first reach half, between from + 1 and to - 1, so
        // both halves keep a colour: counts 1, 1, 10 cut after the second, halves of 2 and 10.
        std::size_t cut = box.from + 1;
        for (std::size_t i = box.from; i + 1 < box.to; ++i) {
            half += colours[i].count;
            cut = i + 1;
            if (2 * half >= total)
                break;
        }
        *widest = measured(box.from, cut);
        out.push_back(measured(cut, box.to));
    }
    std::vector<QRgb> means;
    for (const Box &box : out) {
        // Weighted by count; as gifPalette calls it every count is at least 1 and no box is empty,
        // so n is never 0.
        double r = 0, g = 0, b = 0, n = 0;
        for (std::size_t i = box.from; i < box.to; ++i) {
            const double w = colours[i].count;
            r += w * qRed(colours[i].colour);
            g += w * qGreen(colours[i].colour);
            b += w * qBlue(colours[i].colour);
            n += w;
        }
        means.push_back(
            qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n))));
    }
    return means;
}

// Farther than this (squared, in RGB) from every entry, a colour is shown
// badly: some 4 levels in each channel.
constexpr int kShownWell = 3 * 4 * 4;

} // namespace

std::vector<QRgb> gifPalette(const std::vector<QRgb> &colours, QRgb background, int size,
                             const QImage *finished)
{
    // At most 256 entries, the most a GIF colour map holds.
    size = std::clamp(size, 1, 256);
    std::vector<QRgb> out;
    std::set<QRgb> seen;
    // Forces full alpha, skips a colour already in, and stops adding once `size` entries are in.
    const auto add = [&](QRgb c) {
        c |= 0xff000000u;
        if (int(out.size()) < size && seen.insert(c).second)
            out.push_back(c);
    };
    // The background is entry 0.
    add(background);
    std::vector<QRgb> distinct;
    for (QRgb c : colours)
        if (std::find(distinct.begin(), distinct.end(), c | 0xff000000u) == distinct.end())
            distinct.push_back(c | 0xff000000u);
    // The full colours first, then their blends at `levels` even steps.
    for (QRgb c : distinct)
        add(c);
    const bool picture = finished && !finished->isNull();
    if (!distinct.empty()) {
        // Half of the room is left for the finished picture's colours when there is one. With 255
        // entries, a background and 4 colours, room is 125 and levels 32: 31 blends of each, 129
        // entries.
        const int room = (size - int(out.size())) / (picture ? 2 : 1);
        const int levels = std::max(1, 1 + room / int(distinct.size()));
        // From the blend nearest the full colour down to the one nearest the background.
        for (int l = levels - 1; l >= 1; --l)
            for (QRgb c : distinct)
                add(mixed(c, background, double(l) / levels));
    }
    if (!picture || int(out.size()) >= size)
        return out;

    // The finished picture's colours that the entries so far show badly,
    // by how many pixels have each.
    // Some million pixels at most, evenly spread, for a large picture.
    std::map<QRgb, std::uint32_t> counts;
    const QImage pixels = finished->convertToFormat(QImage::Format_RGB32);
    // A 4000 × 3000 picture gives step 3: about 1333 × 1000 pixels sampled.
    const int step =
        std::max(1, int(std::sqrt(double(pixels.width()) * double(pixels.height()) / 1e6)));
    for (int y = 0; y < pixels.height(); y += step) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); x += step)
            ++counts[line[x] | 0xff000000u];
    }
    std::vector<Counted> badly;
    for (const auto &[colour, count] : counts) {
        int best = INT_MAX;
        for (QRgb entry : out)
            best = std::min(best, distance(entry, colour));
        // A colour within kShownWell of some entry already has one close enough and takes no slot.
        if (best > kShownWell)
            badly.push_back({colour, count});
    }
    // Only the slots still free, so the result never passes `size`.
    for (QRgb c : medianCut(std::move(badly), size - int(out.size())))
        add(c);
    return out;
}

NearestColour::NearestColour(std::vector<QRgb> palette) : m_palette(std::move(palette))
{
    // 1024 slots with key 0 as empty; the size stays a power of two so m_mask wraps a slot index.
    m_keys.assign(1024, 0);
    m_values.assign(1024, 0);
    m_mask = 1023;
}

std::uint8_t NearestColour::insert(std::size_t slot, std::uint32_t key)
{
    int best = INT_MAX;
    std::uint8_t index = 0;
    // Ties go to the lower index: only a strictly smaller distance replaces.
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
    // The entry found by the search, unaffected by the rehash moving its slot.
    return index;
}

} // namespace rsx
