#pragma once

// The smooth filler's arithmetic along a row: where a shape lies in a row,
// which pixels that is, and the coverage of pixels beside a line, marked 8,
// 16 or 4 at a time. For SmoothBand.cpp only.

#include <QRgb>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rsx::smooth {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Where along a row a shape lies, in pixels from some origin.
struct Interval {
    double from = kInfinity;
    double to = -kInfinity;
    bool empty() const { return from > to; }
    void add(double a, double b)
    {
        from = std::min(from, a);
        to = std::max(to, b);
    }
};

// The part of a row of height `h` (from its centre) inside a disc.
inline Interval discRow(double h, double radius)
{
    Interval out;
    const double q = radius * radius - h * h;
    if (q >= 0) {
        const double s = std::sqrt(q);
        out.add(-s, s);
    }
    return out;
}

// The pixels whose centres lie in [from, to] of a row, inside [0, last].
struct Range {
    int from = 1;
    int to = 0;
    bool empty() const { return from > to; }
};

// The first pixel whose centre is at or right of `x` (its left edge at
// x - 0.5), and the last at or left of it, each kept inside -1..last + 1.
// Ceiling and floor by hand: without SSE 4.1 the library's are calls.
inline int ceilPixel(double x, int last)
{
    const double v = std::min(double(last) + 1, std::max(-1.0, x));
    const int i = int(v);
    return i + (double(i) < v);
}

inline int floorPixel(double x, int last)
{
    const double v = std::min(double(last) + 1, std::max(-1.0, x));
    const int i = int(v);
    return i - (double(i) > v);
}

inline Range pixelsOf(const Interval &interval, double origin, int last)
{
    if (interval.empty())
        return {};
    return {std::max(0, ceilPixel(origin + interval.from - 0.5, last)),
            std::min(last, floorPixel(origin + interval.to - 0.5, last))};
}

inline std::uint8_t coverageByte(double coverage)
{
    return std::uint8_t(coverage * 255 + 0.5);
}

// (src * a + dst * (255 - a)) / 255 for each of the four channels.
inline QRgb blend(QRgb src, std::uint32_t a, QRgb dst)
{
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * ia;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    std::uint32_t ag = ((src >> 8) & 0xff00ffu) * a + ((dst >> 8) & 0xff00ffu) * ia;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return ag | rb;
}

// Marks the pixels beside a line 8 or 16 at a time, for a pen at least a
// pixel wide: pixel i of a window, at distance n + i * step from the line,
// keeps the larger of what it had and (outer - |n + i * step|) in 255ths.
// In 255ths from the start, so that the conversion's saturation does the
// clamping to 0..255.
class LineWindow {
public:
    LineWindow(float step, float outer) : m_top(outer * 255 + 0.5f), m_step(step * 255)
    {
#ifdef __SSE2__
        for (int q = 0; q < 4; ++q) {
            const float i = float(4 * q);
            m_offsets[q] = _mm_mul_ps(_mm_set1_ps(m_step), _mm_setr_ps(i, i + 1, i + 2, i + 3));
        }
#endif
    }

    template <int K> void mark(std::uint8_t *mask, float n) const
    {
        static_assert(K == 8 || K == 16, "windows of 8 or 16 pixels");
#ifdef __SSE2__
        const __m128 first = _mm_set1_ps(n * 255), sign = _mm_set1_ps(-0.0f);
        const __m128 top = _mm_set1_ps(m_top);
        __m128i quads[K / 4];
        for (int q = 0; q < K / 4; ++q) {
            const __m128 at = _mm_andnot_ps(sign, _mm_add_ps(first, m_offsets[q]));
            quads[q] = _mm_cvttps_epi32(_mm_sub_ps(top, at));
        }
        auto *to = reinterpret_cast<__m128i *>(mask);
        if constexpr (K == 16) {
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(quads[0], quads[1]),
                                                   _mm_packs_epi32(quads[2], quads[3]));
            _mm_storeu_si128(to, _mm_max_epu8(_mm_loadu_si128(to), bytes));
        } else {
            const __m128i bytes =
                _mm_packus_epi16(_mm_packs_epi32(quads[0], quads[1]), _mm_setzero_si128());
            _mm_storel_epi64(to, _mm_max_epu8(_mm_loadl_epi64(to), bytes));
        }
#else
        for (int i = 0; i < K; ++i) {
            const float c = m_top - std::abs(n * 255 + m_step * float(i));
            const int v = std::clamp(int(c), 0, 255);
            mask[i] = std::max(mask[i], std::uint8_t(v));
        }
#endif
    }

private:
    float m_top;
    float m_step;
#ifdef __SSE2__
    __m128 m_offsets[4];
#endif
};

// Marks pixels of a row by their distance from a segment, four at a time:
// each keeps the larger of what it had and (outer - distance), at most
// `most`, in 255ths. Right for any pixel of the row, beside the segment or
// beyond its ends, so a block may run past the pixels asked for.
class SegmentDistance {
public:
    // The segment from (x0, y0) along the unit vector (ux, uy), `length`
    // long.
    SegmentDistance(double x0, double y0, double ux, double uy, double length, double outer,
                    double most)
        : m_x0(x0), m_y0(y0), m_ux(float(ux)), m_uy(float(uy)), m_length(float(length)),
          m_top(float(outer * 255 + 0.5)), m_most(float(most * 255 + 0.5))
    {
    }

    // Pixels from..to of row y, inside 0..last.
    void mark(std::uint8_t *mask, int from, int to, int y, int last) const
    {
        const float h = float(y + 0.5 - m_y0);
#ifdef __SSE2__
        if (last >= 3) {
            for (int x = from; x <= to; x += 4)
                markFour(mask, std::min(x, last - 3), h);
            return;
        }
#endif
        for (int x = from; x <= to; ++x) {
            const float X = float(x + 0.5 - m_x0);
            const float t = std::clamp(m_ux * X + m_uy * h, 0.0f, m_length);
            const float ex = X - t * m_ux, ey = h - t * m_uy;
            const float c = std::min(m_most, m_top - 255 * std::sqrt(ex * ex + ey * ey));
            mask[x] = std::max(mask[x], std::uint8_t(std::clamp(int(c), 0, 255)));
        }
        (void)last;
    }

private:
#ifdef __SSE2__
    void markFour(std::uint8_t *mask, int start, float h) const
    {
        const __m128 X =
            _mm_add_ps(_mm_set1_ps(float(start + 0.5 - m_x0)), _mm_setr_ps(0, 1, 2, 3));
        const __m128 ux = _mm_set1_ps(m_ux), uy = _mm_set1_ps(m_uy), H = _mm_set1_ps(h);
        __m128 t = _mm_add_ps(_mm_mul_ps(ux, X), _mm_mul_ps(uy, H));
        t = _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), _mm_set1_ps(m_length));
        const __m128 ex = _mm_sub_ps(X, _mm_mul_ps(t, ux));
        const __m128 ey = _mm_sub_ps(H, _mm_mul_ps(t, uy));
        const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ey, ey)));
        const __m128 c = _mm_min_ps(
            _mm_set1_ps(m_most), _mm_sub_ps(_mm_set1_ps(m_top), _mm_mul_ps(_mm_set1_ps(255), d)));
        const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(c), _mm_setzero_si128());
        const __m128i bytes = _mm_packus_epi16(words, _mm_setzero_si128());
        std::uint32_t had = 0;
        std::memcpy(&had, mask + start, 4);
        const auto now =
            std::uint32_t(_mm_cvtsi128_si32(_mm_max_epu8(_mm_cvtsi32_si128(int(had)), bytes)));
        std::memcpy(mask + start, &now, 4);
    }
#endif

    double m_x0;
    double m_y0;
    float m_ux;
    float m_uy;
    float m_length;
    float m_top;  // outer, in 255ths, with a half for the rounding
    float m_most; // the same for the most a pixel gets
};

} // namespace rsx::smooth
