#include "SmoothBand.h"

#include "SmoothMarks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace rsx {

using namespace smooth;

namespace {
using Piece = SmoothPiece;
} // namespace

class SmoothBand::Rows {
public:
    // `bits` and `bytesPerLine` are the image's, taken once: QImage's own
    // accessors count detaches, which threads must not do at once.
    Rows(uchar *bits, qsizetype bytesPerLine, int width, int top, int rows)
        : m_bits(bits), m_bytesPerLine(bytesPerLine), m_width(width), m_top(top), m_rows(rows),
          m_mask(std::size_t(m_width) * std::size_t(rows), 0), m_from(std::size_t(rows), INT_MAX),
          m_to(std::size_t(rows), -1), m_words((m_width + 8 * 64 - 1) / (8 * 64)),
          m_full(std::size_t(m_words) * std::size_t(rows), 0),
          m_groups(std::size_t(m_words) * std::size_t((rows + 7) / 8), 0)
    {
    }

    // Marks the pieces in order; a change of colour blends what was marked.
    void mark(const Piece *first, const Piece *last)
    {
        const int bottom = m_top + m_rows - 1;
        for (const Piece *p = first; p != last; ++p) {
            if (p->bottom < m_top || p->top > bottom)
                continue;
            if (p->colour != m_colour) {
                flush();
                m_colour = p->colour;
            }
            if (p->kind == Piece::Kind::Capsule)
                capsule(*p);
            else
                ring(*p);
            m_changedFrom = std::min(m_changedFrom, std::max(p->top, m_top) - m_top);
            m_changedTo = std::max(m_changedTo, std::min(p->bottom, bottom) - m_top);
            if (++m_sinceScan >= m_scanEvery)
                scan();
        }
    }

    // Blends the marked pixels in the current colour and clears the mask.
    void flush()
    {
        for (int row = 0; row < m_rows; ++row) {
            int &from = m_from[std::size_t(row)];
            int &to = m_to[std::size_t(row)];
            if (from > to)
                continue;
            blendRow(row, reinterpret_cast<QRgb *>(m_bits + (m_top + row) * m_bytesPerLine));
            std::memset(m_mask.data() + std::size_t(row) * std::size_t(m_width) + from, 0,
                        std::size_t(to - from + 1));
            from = INT_MAX;
            to = -1;
        }
        std::fill(m_full.begin(), m_full.end(), 0);
        std::fill(m_groups.begin(), m_groups.end(), 0);
        m_sinceScan = 0;
        m_scanEvery = kScanEvery;
        m_changedFrom = INT_MAX;
        m_changedTo = -1;
    }

    // The band's rows of `bits` (an image of the same size) as a flush would
    // leave the band's own, the band unchanged.
    void blendInto(uchar *bits, qsizetype bytesPerLine) const
    {
        for (int row = 0; row < m_rows; ++row) {
            auto *line = reinterpret_cast<QRgb *>(bits + (m_top + row) * bytesPerLine);
            std::memcpy(line, m_bits + (m_top + row) * m_bytesPerLine,
                        std::size_t(m_width) * sizeof(QRgb));
            if (m_from[std::size_t(row)] <= m_to[std::size_t(row)])
                blendRow(row, line);
        }
    }

private:
    // A long series covers most of its picture many times over in one
    // colour, and a pixel the mask has fully covered cannot change until the
    // colour does: rows of a shape that fall wholly on such pixels are left
    // out. The mask's fully covered pixels are known by blocks of eight, a
    // bit each: set where a shape fills whole blocks, and found by looking
    // at the rows changed every kScanEvery shapes (a block is often covered
    // by many thin lines together).
    static constexpr int kScanEvery = 256;

    // Blocks first..last all set in `words`.
    static bool allSet(const std::uint64_t *words, int first, int last)
    {
        const int i = first >> 6, j = last >> 6;
        if (i == j) {
            const std::uint64_t bits = (~std::uint64_t(0) >> (63 - (last - first))) << (first & 63);
            return (words[i] & bits) == bits;
        }
        const std::uint64_t head = ~std::uint64_t(0) << (first & 63);
        if ((words[i] & head) != head)
            return false;
        for (int k = i + 1; k < j; ++k)
            if (words[k] != ~std::uint64_t(0))
                return false;
        const std::uint64_t tail = ~std::uint64_t(0) >> (63 - (last & 63));
        return (words[j] & tail) == tail;
    }

    // Every pixel a..b of row `row` fully covered already.
    bool covered(int row, int a, int b) const
    {
        return allSet(m_full.data() + std::size_t(row) * std::size_t(m_words), a >> 3, b >> 3);
    }

    // The same for pixels a..b of all eight rows of group `group` (rows
    // 8 * group onwards), as the last scan found them.
    bool groupCovered(int group, int a, int b) const
    {
        return allSet(m_groups.data() + std::size_t(group) * std::size_t(m_words), a >> 3, b >> 3);
    }

    // Pixels a..b of row `row` have just been covered fully.
    void coveredFully(int row, int a, int b)
    {
        const int first = (a + 7) >> 3;
        const int last = b == m_width - 1 ? b >> 3 : ((b + 1) >> 3) - 1;
        std::uint64_t *words = m_full.data() + std::size_t(row) * std::size_t(m_words);
        for (int k = first; k <= last; ++k)
            words[k >> 6] |= std::uint64_t(1) << (k & 63);
    }

    // Finds the blocks covered fully in the rows changed since the last
    // scan, and the groups of eight rows covered fully. A scan that finds
    // nothing new makes the next one come later.
    void scan()
    {
        bool found = false;
        for (int row = std::max(0, m_changedFrom); row <= m_changedTo; ++row) {
            const int from = m_from[std::size_t(row)], to = m_to[std::size_t(row)];
            if (from > to)
                continue;
            const std::uint8_t *mask = m_mask.data() + std::size_t(row) * std::size_t(m_width);
            std::uint64_t *words = m_full.data() + std::size_t(row) * std::size_t(m_words);
            for (int k = from >> 3, last = to >> 3; k <= last; ++k) {
                std::uint64_t &word = words[k >> 6];
                if (word == ~std::uint64_t(0)) {
                    k |= 63;
                    continue;
                }
                const std::uint64_t bit = std::uint64_t(1) << (k & 63);
                if (word & bit)
                    continue;
                const int x = k << 3, n = std::min(8, m_width - x);
                bool full = true;
                if (n == 8) {
                    std::uint64_t eight = 0;
                    std::memcpy(&eight, mask + x, 8);
                    full = eight == ~std::uint64_t(0);
                } else {
                    for (int i = 0; i < n && full; ++i)
                        full = mask[x + i] == 255;
                }
                if (full) {
                    word |= bit;
                    found = true;
                }
            }
        }
        if (m_changedFrom <= m_changedTo) {
            for (int group = m_changedFrom >> 3, last = m_changedTo >> 3; group <= last; ++group) {
                std::uint64_t *out = m_groups.data() + std::size_t(group) * std::size_t(m_words);
                const int rows = std::min(8, m_rows - 8 * group);
                for (int w = 0; w < m_words; ++w) {
                    std::uint64_t all = ~std::uint64_t(0);
                    for (int r = 0; r < rows; ++r)
                        all &= m_full[std::size_t(8 * group + r) * std::size_t(m_words) +
                                      std::size_t(w)];
                    out[w] = all;
                }
            }
        }
        m_scanEvery = found ? kScanEvery : std::min(16 * kScanEvery, 2 * m_scanEvery);
        m_sinceScan = 0;
        m_changedFrom = INT_MAX;
        m_changedTo = -1;
    }

    // Blends row `row`'s marked pixels in the current colour into `line`.
    void blendRow(int row, QRgb *line) const
    {
        const std::uint8_t *mask = m_mask.data() + std::size_t(row) * std::size_t(m_width);
        for (int x = m_from[std::size_t(row)], to = m_to[std::size_t(row)]; x <= to; ++x) {
            const std::uint32_t a = mask[x];
            if (a == 255)
                line[x] = m_colour;
            else if (a != 0)
                line[x] = blend(m_colour, a, line[x]);
        }
    }

    // Marks pixels span.from..span.to of a row: `fill` ranges are covered
    // fully, `skip` ranges not at all, and the rest is left to
    // `measure(mask, from, to)`. The ranges come in order and do not overlap.
    template <class Measure>
    void markRow(int row, Range span, std::initializer_list<std::pair<Range, bool>> ranges,
                 Measure measure)
    {
        if (span.empty() || covered(row, span.from, span.to))
            return;
        std::uint8_t *mask = m_mask.data() + std::size_t(row) * std::size_t(m_width);
        int x = span.from;
        for (const auto &[range, fill] : ranges) {
            const int from = std::max(range.from, x), to = std::min(range.to, span.to);
            if (from > to)
                continue;
            if (x < from)
                measure(mask, x, from - 1);
            if (fill) {
                std::memset(mask + from, 255, std::size_t(to - from + 1));
                coveredFully(row, from, to);
            }
            x = to + 1;
        }
        if (x <= span.to)
            measure(mask, x, span.to);
        m_from[std::size_t(row)] = std::min(m_from[std::size_t(row)], span.from);
        m_to[std::size_t(row)] = std::max(m_to[std::size_t(row)], span.to);
    }

    // A segment with round ends: every point within `half` of it. A pixel's
    // coverage is how far its centre lies inside the edge, up to the pen's
    // width for a pen thinner than a pixel.
    //
    // Row by row this is the filler's inner loop (some 70 million rows for
    // a long series 4,096 pixels across): the divisions are taken once, the
    // band between the ends is found from two slabs linear in the row, and
    // only pixels beyond the ends need a square root.
    void capsule(const Piece &p)
    {
        // From the upper end down: the capsule is the same either way.
        const bool down = p.y1 >= p.y0;
        const double x0 = down ? p.x0 : p.x1, y0 = down ? p.y0 : p.y1;
        const double dx = double(down ? p.x1 : p.x0) - x0, dy = double(down ? p.y1 : p.y0) - y0;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
        const double outer = double(p.half) + 0.5, inner = double(p.half) - 0.5;
        const double most = std::min(1.0, 2.0 * p.half);
        const bool slanted = std::abs(uy) > 1e-12, across = std::abs(ux) > 1e-12;
        const double perUy = slanted ? 1 / uy : 0, perUx = across ? 1 / ux : 0;
        // Half the width of the slab |n.(X, h)| <= rho along a row, for the
        // two radii.
        const double outerSlab = outer * std::abs(perUy), innerSlab = inner * std::abs(perUy);
        // Pixels a..b of row y by their distance from the segment.
        const SegmentDistance distance(x0, y0, ux, uy, length, outer, most);
        const int last = m_width - 1;
        const auto measure = [&](std::uint8_t *mask, int a, int b, int y) {
            distance.mark(mask, a, b, y, last);
        };
        // K (8 or 16) pixels from `start` of the row at h, all beside the
        // segment: the distance |n.(X, h)| changes by -uy from pixel to
        // pixel.
        const LineWindow lineWindow(float(-uy), float(outer));
        const auto window = [&](auto k, std::uint8_t *mask, int start, double h) {
            lineWindow.mark<decltype(k)::value>(mask + start,
                                                float(ux * h - uy * (start + 0.5 - x0)));
        };
        const int from = std::max(p.top, m_top), to = std::min(p.bottom, m_top + m_rows - 1);

        // The rows whose centres lie more than `outer` below the upper end
        // and above the lower one cross the band between the ends only:
        // there the edges are the two slabs round the line's crossing of the
        // row, each moving by dx / dy from row to row (followed in 32.32
        // fixed point), and every pixel of the row's span is beside the
        // segment.
        int bandFirst = to + 1, bandLast = to;
        if (slanted && inner >= 0 && dy > 2 * outer) {
            bandFirst = std::max(from, int(std::floor(y0 + outer - 0.5)) + 1);
            bandLast = std::min(to, int(std::ceil(y0 + dy - outer - 0.5)) - 1);
        }
        if (bandFirst <= bandLast) {
            constexpr double kOne = 4294967296.0;
            const double slope = dx / dy;
            const double centre = x0 + (bandFirst + 0.5 - y0) * slope - 0.5;
            const auto fixed = [](double v) { return std::int64_t(std::llround(v * kOne)); };
            const std::int64_t step = fixed(slope), roundUp = (std::int64_t(1) << 32) - 1;
            std::int64_t left = fixed(centre - outerSlab), right = fixed(centre + outerSlab);
            std::int64_t fullLeft = fixed(centre - innerSlab),
                         fullRight = fixed(centre + innerSlab);
            const bool narrow = 2 * outerSlab < 15 && m_width >= 16;
            for (int y = bandFirst; y <= bandLast;
                 ++y, left += step, right += step, fullLeft += step, fullRight += step) {
                const int row = y - m_top;
                // Eight rows at a time where the mask is covered fully.
                if ((row & 7) == 0 && y + 7 <= bandLast) {
                    const std::int64_t further = 7 * step;
                    const int a = int(std::max<std::int64_t>(
                        0, (std::min(left, left + further) + roundUp) >> 32));
                    const int b =
                        int(std::min<std::int64_t>(last, std::max(right, right + further) >> 32));
                    if (a > b || groupCovered(row >> 3, a, b)) {
                        y += 7;
                        left += further;
                        right += further;
                        fullLeft += further;
                        fullRight += further;
                        continue;
                    }
                }
                const int a = int(std::max<std::int64_t>(0, (left + roundUp) >> 32));
                const int b = int(std::min<std::int64_t>(last, right >> 32));
                if (a > b || covered(row, a, b))
                    continue;
                const double h = y + 0.5 - y0;
                std::uint8_t *mask = m_mask.data() + std::size_t(row) * std::size_t(m_width);
                // Whole windows of pixels rather than loops of a few: the
                // edges are one to three pixels wide, and loops that short
                // cost more in mispredicted branches than the arithmetic.
                // Pixels of a window outside the span are outside the slab,
                // so they get nothing.
                if (narrow) {
                    window(std::integral_constant<int, 16>(), mask, std::min(a, last - 15), h);
                } else {
                    const int fa = int(std::clamp<std::int64_t>((fullLeft + roundUp) >> 32, a,
                                                                std::int64_t(b) + 1));
                    const int fb = int(std::clamp<std::int64_t>(fullRight >> 32, fa - 1, b));
                    if (fa <= fb && fa - a <= 8 && b - fb <= 8 && b - a >= 15) {
                        window(std::integral_constant<int, 8>(), mask, a, h);
                        std::memset(mask + fa, 255, std::size_t(fb - fa + 1));
                        window(std::integral_constant<int, 8>(), mask, b - 7, h);
                    } else {
                        measure(mask, a, fa - 1, y);
                        if (fa <= fb)
                            std::memset(mask + fa, 255, std::size_t(fb - fa + 1));
                        measure(mask, fb + 1, b, y);
                    }
                    if (fa <= fb)
                        coveredFully(row, fa, fb);
                }
                m_from[std::size_t(row)] = std::min(m_from[std::size_t(row)], a);
                m_to[std::size_t(row)] = std::max(m_to[std::size_t(row)], b);
            }
        }

        // Each row of the capsule lies inside the slab round the line and
        // the ends' columns: when the mask is covered fully there, the row's
        // exact span is not needed.
        const Interval columns{std::min(0.0, dx) - outer, std::max(0.0, dx) + outer};
        // The rough span of rows y..y + n - 1 together.
        const auto roughRows = [&](int y, int n) {
            Interval rough = columns;
            if (slanted) {
                const double first = ux * (y + 0.5 - y0) * perUy;
                const double lastCentre = ux * (y + n - 0.5 - y0) * perUy;
                rough.from = std::max(rough.from, std::min(first, lastCentre) - outerSlab);
                rough.to = std::min(rough.to, std::max(first, lastCentre) + outerSlab);
            }
            return pixelsOf(rough, x0, last);
        };
        for (int y = from; y <= to; ++y) {
            if (y >= bandFirst && y <= bandLast) {
                y = bandLast;
                continue;
            }
            const int row = y - m_top;
            if ((row & 7) == 0 && y + 7 <= to) {
                const Range rough = roughRows(y, 8);
                if (rough.empty() || groupCovered(row >> 3, rough.from, rough.to)) {
                    y += 7;
                    continue;
                }
            }
            const Range roughSpan = roughRows(y, 1);
            if (roughSpan.empty() || covered(row, roughSpan.from, roughSpan.to))
                continue;
            // Offsets along the row are from x0, h is the row's from y0.
            const double h = y + 0.5 - y0;
            // Where 0 <= u.(X, h) <= length: beside the segment, not beyond
            // its ends.
            Interval beside;
            if (length > 0) {
                if (across) {
                    const double t0 = -uy * h * perUx, t1 = (length - uy * h) * perUx;
                    beside.add(std::min(t0, t1), std::max(t0, t1));
                } else if (uy * h >= 0 && uy * h <= length) {
                    beside.add(-kInfinity, kInfinity);
                }
            }
            // The capsule of radius rho: the discs round the ends and the
            // band between, where also |n.(X, h)| <= rho with n = (-uy, ux).
            const auto capsuleRow = [&](double rho, double slab) {
                Interval out = discRow(h, rho);
                const Interval end = discRow(h - dy, rho);
                if (!end.empty())
                    out.add(dx + end.from, dx + end.to);
                if (beside.empty())
                    return out;
                Interval band = beside;
                if (slanted) {
                    const double centre = ux * h * perUy;
                    band.from = std::max(band.from, centre - slab);
                    band.to = std::min(band.to, centre + slab);
                } else if (std::abs(h) > rho) {
                    return out;
                }
                if (!band.empty())
                    out.add(band.from, band.to);
                return out;
            };
            const Range span = pixelsOf(capsuleRow(outer, outerSlab), x0, last);
            if (span.empty())
                continue;
            const Range full =
                inner >= 0 ? pixelsOf(capsuleRow(inner, innerSlab), x0, last) : Range();
            markRow(y - m_top, span, {{full, true}},
                    [&](std::uint8_t *mask, int a, int b) { measure(mask, a, b, y); });
        }
    }

    // A circle stroked `half` either side of its radius.
    void ring(const Piece &p)
    {
        const double cx = p.x0, cy = p.y0, radius = p.radius, half = p.half;
        const double most = std::min(1.0, 2.0 * half);
        const int last = m_width - 1;
        const int from = std::max(p.top, m_top), to = std::min(p.bottom, m_top + m_rows - 1);
        for (int y = from; y <= to; ++y) {
            const double h = y + 0.5 - cy;
            const Range span = pixelsOf(discRow(h, radius + half + 0.5), cx, last);
            if (span.empty())
                continue;
            const double holeRadius = radius - half - 0.5;
            const Range hole =
                holeRadius > 0 ? pixelsOf(discRow(h, holeRadius), cx, last) : Range();
            Range fullLeft, fullRight;
            if (half >= 0.5) {
                const Range outside = pixelsOf(discRow(h, radius + half - 0.5), cx, last);
                const double insideRadius = radius - half + 0.5;
                const Range inside =
                    insideRadius > 0 ? pixelsOf(discRow(h, insideRadius), cx, last) : Range();
                if (inside.empty()) {
                    fullLeft = outside;
                } else {
                    fullLeft = {outside.from, std::min(outside.to, inside.from - 1)};
                    fullRight = {std::max(outside.from, inside.to + 1), outside.to};
                }
            }
            markRow(y - m_top, span, {{fullLeft, true}, {hole, false}, {fullRight, true}},
                    [&](std::uint8_t *mask, int a, int b) {
                        for (int x = a; x <= b; ++x) {
                            const double X = x + 0.5 - cx;
                            const double d = std::abs(std::sqrt(X * X + h * h) - radius);
                            const double c = std::min(most, half + 0.5 - d);
                            if (c > 0)
                                mask[x] = std::max(mask[x], coverageByte(c));
                        }
                    });
        }
    }

    uchar *m_bits;
    qsizetype m_bytesPerLine;
    int m_width;
    int m_top;
    int m_rows;
    std::vector<std::uint8_t> m_mask;
    std::vector<int> m_from; // each row's marked pixels
    std::vector<int> m_to;
    int m_words; // of the map of fully covered blocks, a row
    std::vector<std::uint64_t> m_full;
    std::vector<std::uint64_t> m_groups; // the same for groups of eight rows
    int m_sinceScan = 0;
    int m_scanEvery = kScanEvery;
    int m_changedFrom = INT_MAX; // the rows changed since the last scan
    int m_changedTo = -1;
    QRgb m_colour = 0;
};

SmoothBand::SmoothBand(uchar *bits, qsizetype bytesPerLine, int width, int top, int rows)
    : m_rows(std::make_unique<Rows>(bits, bytesPerLine, width, top, rows))
{
}

SmoothBand::~SmoothBand() = default;
SmoothBand::SmoothBand(SmoothBand &&) noexcept = default;
SmoothBand &SmoothBand::operator=(SmoothBand &&) noexcept = default;

void SmoothBand::mark(const SmoothPiece *first, const SmoothPiece *last)
{
    m_rows->mark(first, last);
}

void SmoothBand::flush()
{
    m_rows->flush();
}

void SmoothBand::blendInto(uchar *bits, qsizetype bytesPerLine) const
{
    m_rows->blendInto(bits, bytesPerLine);
}

} // namespace rsx
