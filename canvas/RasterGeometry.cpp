// The canvas's lines and discs: the thin walk, the wide band row by row,
// and the disc's row spans.

#include "RasterGeometry.h"

#include "RasterArithmetic.h"
#include "RasterSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace rsx::raster {

using namespace arithmetic;

namespace {

// floor and ceil for |v| < 2^20 with a single conversion each (truncation of
// a positive value is its floor), instead of the library calls std::floor
// and std::ceil become on baseline x86-64. The shift leaves 32 fraction
// bits; only values within 2^-32 of a whole number can round to it.
constexpr double kShift = 1048576.0; // 2^20
int floorToInt(double v)
{
    return int(v + kShift) - int(kShift);
}
int ceilToInt(double v)
{
    return int(kShift) - int(kShift - v);
}

// The band of a wide line on consecutive rows: on the row at Y (relative to
// the line's start), |X dy - Y dx| <= R |d| and 0 <= X dx + Y dy <= |d|^2,
// as edges X = Y * slope + offset, shifted to pixel columns and clamped to
// just beyond the image.
struct BandEdges {
    double stripSlope;
    double stripHalf;
    double slabSlope;
    double slabLow;
    double slabHigh;
    double xShift;
    double clampHigh; // the image width plus one; the low clamp is -1
};

// The row's pixel columns [l, r] of the band at Y, or false when it has none
// (clamping can make an empty band look like a pixel at the edge, hence
// both tests).
inline bool bandRow(const BandEdges &e, double Y, int &l, int &r)
{
    const double c = Y * e.stripSlope;
    const double slab = Y * e.slabSlope;
    const double lo = std::max(c - e.stripHalf, slab + e.slabLow);
    const double hi = std::min(c + e.stripHalf, slab + e.slabHigh);
    l = ceilToInt(std::clamp(lo + e.xShift, -1.0, e.clampHigh));
    r = floorToInt(std::clamp(hi + e.xShift, -1.0, e.clampHigh));
    return lo <= hi && l <= r;
}

// bandRow for `count` rows from Y0 on, into left and right (an empty row as
// left = INT_MAX, right = -INT_MAX). Every row on its own, two at a time
// where SSE2 is there: the same operations on the same values, so the same
// columns.
#if defined(__GNUC__) && defined(__x86_64__)
#define RSX_BAND_AVX2 1
// bandRows four rows at a time, for processors with AVX2 (chosen when the
// program runs): the same operations again, in wider registers. No fused
// multiply-add: only AVX2 is enabled here, and contraction is off anyway.
__attribute__((target("avx2"))) int bandRowsAvx2(const BandEdges &e, double Y0, int count,
                                                 int *left, int *right)
{
    constexpr int kNone = std::numeric_limits<int>::max();
    const __m256d stripSlope = _mm256_set1_pd(e.stripSlope);
    const __m256d stripHalf = _mm256_set1_pd(e.stripHalf);
    const __m256d slabSlope = _mm256_set1_pd(e.slabSlope);
    const __m256d slabLow = _mm256_set1_pd(e.slabLow);
    const __m256d slabHigh = _mm256_set1_pd(e.slabHigh);
    const __m256d xShift = _mm256_set1_pd(e.xShift);
    const __m256d clampLow = _mm256_set1_pd(-1.0);
    const __m256d clampHigh = _mm256_set1_pd(e.clampHigh);
    const __m256d shift = _mm256_set1_pd(kShift);
    const __m256d four = _mm256_set1_pd(4.0);
    const __m128i shiftInt = _mm_set1_epi32(int(kShift));
    const __m128i none = _mm_set1_epi32(kNone);
    const __m128i noneRight = _mm_set1_epi32(-kNone);
    // The low 32 bits of each 64-bit lane, into four consecutive ints.
    const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    __m256d Y = _mm256_setr_pd(Y0, Y0 + 1, Y0 + 2, Y0 + 3);
    int i = 0;
    for (; i + 3 < count; i += 4, Y = _mm256_add_pd(Y, four)) {
        const __m256d c = _mm256_mul_pd(Y, stripSlope);
        const __m256d slab = _mm256_mul_pd(Y, slabSlope);
        const __m256d lo = _mm256_max_pd(_mm256_sub_pd(c, stripHalf), _mm256_add_pd(slab, slabLow));
        const __m256d hi =
            _mm256_min_pd(_mm256_add_pd(c, stripHalf), _mm256_add_pd(slab, slabHigh));
        const __m256d loX =
            _mm256_min_pd(_mm256_max_pd(_mm256_add_pd(lo, xShift), clampLow), clampHigh);
        const __m256d hiX =
            _mm256_min_pd(_mm256_max_pd(_mm256_add_pd(hi, xShift), clampLow), clampHigh);
        const __m128i l = _mm_sub_epi32(shiftInt, _mm256_cvttpd_epi32(_mm256_sub_pd(shift, loX)));
        const __m128i r = _mm_sub_epi32(_mm256_cvttpd_epi32(_mm256_add_pd(hiX, shift)), shiftInt);
        const __m128i some = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(
            _mm256_castpd_si256(_mm256_cmp_pd(lo, hi, _CMP_LE_OQ)), lowHalves));
        const __m128i band = _mm_andnot_si128(_mm_cmpgt_epi32(l, r), some);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(left + i),
                         _mm_or_si128(_mm_and_si128(band, l), _mm_andnot_si128(band, none)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(right + i),
                         _mm_or_si128(_mm_and_si128(band, r), _mm_andnot_si128(band, noneRight)));
    }
    return i;
}
#endif

void bandRows(const BandEdges &e, double Y0, int count, int *left, int *right)
{
    constexpr int kNone = std::numeric_limits<int>::max();
    int i = 0;
#ifdef RSX_BAND_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        i = bandRowsAvx2(e, Y0, count, left, right);
#endif
#ifdef __SSE2__
    const __m128d stripSlope = _mm_set1_pd(e.stripSlope);
    const __m128d stripHalf = _mm_set1_pd(e.stripHalf);
    const __m128d slabSlope = _mm_set1_pd(e.slabSlope);
    const __m128d slabLow = _mm_set1_pd(e.slabLow);
    const __m128d slabHigh = _mm_set1_pd(e.slabHigh);
    const __m128d xShift = _mm_set1_pd(e.xShift);
    const __m128d clampLow = _mm_set1_pd(-1.0);
    const __m128d clampHigh = _mm_set1_pd(e.clampHigh);
    const __m128d shift = _mm_set1_pd(kShift);
    const __m128d two = _mm_set1_pd(2.0);
    const __m128i none = _mm_set1_epi32(kNone);
    const __m128i noneRight = _mm_set1_epi32(-kNone);
    // Rows i and i + 1 in the low and high lane. Y stays a small whole
    // number or half, so stepping it by two is exact.
    __m128d Y = _mm_set_pd(Y0 + i + 1, Y0 + i);
    for (; i + 1 < count; i += 2, Y = _mm_add_pd(Y, two)) {
        const __m128d c = _mm_mul_pd(Y, stripSlope);
        const __m128d slab = _mm_mul_pd(Y, slabSlope);
        // Neither value is ever NaN, and equal ones are the same number
        // (but for the sign of zero, which no later step sees), so the
        // instructions' maximum and minimum are std::max's and std::min's.
        const __m128d lo = _mm_max_pd(_mm_sub_pd(c, stripHalf), _mm_add_pd(slab, slabLow));
        const __m128d hi = _mm_min_pd(_mm_add_pd(c, stripHalf), _mm_add_pd(slab, slabHigh));
        const __m128d loX = _mm_min_pd(_mm_max_pd(_mm_add_pd(lo, xShift), clampLow), clampHigh);
        const __m128d hiX = _mm_min_pd(_mm_max_pd(_mm_add_pd(hi, xShift), clampLow), clampHigh);
        // ceilToInt and floorToInt, two lanes at once.
        const __m128i shiftInt = _mm_set1_epi32(int(kShift));
        const __m128i l = _mm_sub_epi32(shiftInt, _mm_cvttpd_epi32(_mm_sub_pd(shift, loX)));
        const __m128i r = _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(hiX, shift)), shiftInt);
        // A row has a band when lo <= hi (each lane's 64-bit mask, its low
        // half brought into the lane's 32-bit place) and not l > r.
        const __m128i some =
            _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmple_pd(lo, hi)), _MM_SHUFFLE(2, 2, 2, 0));
        const __m128i band = _mm_andnot_si128(_mm_cmpgt_epi32(l, r), some);
        const __m128i leftOut = _mm_or_si128(_mm_and_si128(band, l), _mm_andnot_si128(band, none));
        const __m128i rightOut =
            _mm_or_si128(_mm_and_si128(band, r), _mm_andnot_si128(band, noneRight));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(left + i), leftOut);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(right + i), rightOut);
    }
#endif
    for (; i < count; ++i) {
        int l, r;
        const bool band = bandRow(e, Y0 + i, l, r);
        left[i] = band ? l : kNone;
        right[i] = band ? r : -kNone;
    }
}

// ceil(2^64 / n) for 2 <= n < kReciprocals (0 and 1 unused).
constexpr std::size_t kReciprocals = 1024;
constexpr std::array<std::uint64_t, kReciprocals> reciprocals()
{
    std::array<std::uint64_t, kReciprocals> r{};
    for (std::size_t n = 2; n < kReciprocals; ++n)
        r[n] = ~std::uint64_t(0) / n + 1;
    return r;
}
constexpr std::array<std::uint64_t, kReciprocals> kReciprocal = reciprocals();

// The walk's step ceil(2^32 ad / n) for 0 <= ad <= n, n >= 1: for the
// lines of a picture's size by a multiplication with a reciprocal, which
// takes a fraction of the time of a division (and a line waits for it).
// floor(a / n) for a = 2^32 ad + n - 1 < 2^42 is the top half of a R with
// R = ceil(2^64 / n): a R = 2^64 a / n + a e with 0 <= e < 1, and a e /
// 2^64 < 2^-22 cannot carry a / n, whose fraction is at most 1 - 1/n, past
// the next whole number.
std::uint64_t stepIncrement(std::uint64_t ad, std::uint64_t n)
{
    const std::uint64_t a = (ad << 32) + n - 1;
#ifdef __SIZEOF_INT128__
    __extension__ using Wide = unsigned __int128;
    if (n >= 2 && n < kReciprocals)
        return std::uint64_t((Wide(a) * kReciprocal[n]) >> 64);
#endif
    return a / n;
}

#ifdef RSX_BAND_AVX2
// solidWalk's rounds of four for processors with AVX2: the four pixels'
// offsets from p, j majorStep + (offset_j >> 32) minorStep, worked out
// together in one register, then written one by one. Every pixel of the
// scalar walk costs a copy, a shift, a multiplication and an addition
// before its write; here four share them. The same whole numbers, so the
// same pixels. Returns the rounds' fixed-point offset after them; p and
// count move on past them.
__attribute__((target("avx2"))) std::uint64_t
solidRoundsAvx2(std::uint32_t *&p, i64 &count, std::uint64_t acc, std::uint64_t increment,
                std::ptrdiff_t majorStep, std::ptrdiff_t minorStep, std::uint32_t colour)
{
    static_assert(sizeof(long long) == sizeof(std::int64_t), "64-bit lanes");
    using ll = long long;
    const __m256i major =
        _mm256_setr_epi64x(0, ll(majorStep), ll(2 * majorStep), ll(3 * majorStep));
    // The minor offset (below 2^31) times the step (a row at most, far
    // below 2^31), from the low halves of the lanes, signed.
    const __m256i minor = _mm256_set1_epi64x(ll(minorStep));
    const __m256i round = _mm256_set1_epi64x(ll(4 * increment));
    __m256i offsets = _mm256_setr_epi64x(ll(acc), ll(acc + increment), ll(acc + 2 * increment),
                                         ll(acc + 3 * increment));
    alignas(32) std::int64_t at[4]; // the four offsets, for the scalar writes
    const i64 rounds = count / 4;
    for (i64 r = 0; r < rounds; ++r) {
        const __m256i k = _mm256_srli_epi64(offsets, 32);
        _mm256_store_si256(reinterpret_cast<__m256i *>(at),
                           _mm256_add_epi64(_mm256_mul_epi32(k, minor), major));
        p[at[0]] = colour;
        p[at[1]] = colour;
        p[at[2]] = colour;
        p[at[3]] = colour;
        offsets = _mm256_add_epi64(offsets, round);
        p += 4 * majorStep;
    }
    count -= 4 * rounds;
    return acc + std::uint64_t(rounds) * 4 * increment;
}
#endif

// The solid walk from p, `count` pixels: four a round, so that the loop's
// own count and test come once for four, each of the four with an offset of
// its own. One offset stepped four times a round would make every pixel
// wait for the addition before it, and the walk would go no faster than
// one pixel per addition. A steep line's minor step is one pixel either way
// (Minor); 0 takes minorStep as it comes. Returns the fixed-point offset
// after the last pixel.
template <int Minor>
std::uint64_t solidWalk(std::uint32_t *p, i64 count, std::uint64_t acc, std::uint64_t increment,
                        std::ptrdiff_t majorStep, std::ptrdiff_t minorStep, std::uint32_t colour)
{
    const auto minor = [&](std::uint64_t a) {
        const std::ptrdiff_t k = std::ptrdiff_t(a >> 32);
        return Minor == 0 ? k * minorStep : Minor * k;
    };
#ifdef RSX_BAND_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && count >= 8)
        acc = solidRoundsAvx2(p, count, acc, increment, majorStep, minorStep, colour);
#endif
    if (count >= 4) {
        std::uint64_t acc1 = acc + increment;
        std::uint64_t acc2 = acc + 2 * increment;
        std::uint64_t acc3 = acc + 3 * increment;
        const std::uint64_t round = 4 * increment;
        for (; count >= 4; count -= 4) {
            p[minor(acc)] = colour;
            p[majorStep + minor(acc1)] = colour;
            p[2 * majorStep + minor(acc2)] = colour;
            p[3 * majorStep + minor(acc3)] = colour;
            acc += round;
            acc1 += round;
            acc2 += round;
            acc3 += round;
            p += 4 * majorStep;
        }
    }
    for (; count > 0; --count) {
        p[minor(acc)] = colour;
        acc += increment;
        p += majorStep;
    }
    return acc;
}

template <bool Dashed>
void walk(RasterSurface &s, bool xMajor, i64 a0, i64 b0, i64 n, i64 ad, int sd, i64 first, i64 last,
          bool reversed, const DashPattern &dash, i64 phase)
{
    // Pixel memory steps along the major and the minor axis.
    const std::ptrdiff_t stride = std::ptrdiff_t(s.stride());
    const std::ptrdiff_t majorStep = xMajor ? 1 : stride;
    const std::ptrdiff_t minorStep = (xMajor ? stride : 1) * sd;

    // The minor offset floor((2 i ad + n) / 2n) in 32.32 fixed point, both
    // start and increment rounded up: the error stays below 2^-18, less than
    // the 1/2n by which the true value misses a whole number, so the floor is
    // exact. The only dependency from pixel to pixel is one addition.
    const i64 num = 2 * first * ad + n;
    const std::uint64_t twoN = std::uint64_t(2 * n);
    std::uint64_t acc =
        first == 0 ? std::uint64_t(1) << 31 : ((std::uint64_t(num) << 32) + twoN - 1) / twoN;
    const std::uint64_t increment = stepIncrement(std::uint64_t(ad), std::uint64_t(n));
    const i64 major0 = a0 + first;
    const i64 minor0 = b0 + sd * i64(acc >> 32);
    std::uint32_t *const bits = s.row(0);
    std::ptrdiff_t at = xMajor ? b0 * stride + major0 : major0 * stride + b0;
    const std::uint32_t colour = s.colour();
    i64 position = phase + (reversed ? n - first : first);
    const i64 positionStep = reversed ? -1 : 1;
    if (Dashed) {
        for (i64 i = first; i <= last; ++i) {
            if (dash.isOn(position))
                bits[at + std::ptrdiff_t(acc >> 32) * minorStep] = colour;
            position += positionStep;
            acc += increment;
            at += majorStep;
        }
    } else {
        std::uint32_t *p = bits + at;
        const i64 count = last - first + 1;
        if (xMajor)
            acc = solidWalk<0>(p, count, acc, increment, majorStep, minorStep, colour);
        else if (sd > 0)
            acc = solidWalk<1>(p, count, acc, increment, majorStep, minorStep, colour);
        else
            acc = solidWalk<-1>(p, count, acc, increment, majorStep, minorStep, colour);
    }
    // The walk is monotone in both axes: its ends bound what it wrote.
    const i64 kLast = i64((acc - increment) >> 32);
    const i64 mA = major0, mB = a0 + last;
    const i64 nA = minor0, nB = b0 + sd * kLast;
    if (xMajor)
        s.grow(int(mA), int(std::min(nA, nB)), int(mB), int(std::max(nA, nB)));
    else
        s.grow(int(std::min(nA, nB)), int(mA), int(std::max(nA, nB)), int(mB));
}

} // namespace

DiscShape::DiscShape(int width) : m_width(std::max(1, width))
{
    const i64 w = m_width;
    const i64 e = w % 2 == 0 ? 1 : 0;
    m_top = int(ceilDiv(-w - e, 2));
    const int bottom = int(floorDiv(w - e, 2));
    for (int j = m_top; j <= bottom; ++j) {
        const i64 m = sqrtFloor(w, 2 * j + e);
        m_left.push_back(int(ceilDiv(-m - e, 2)));
        m_right.push_back(int(floorDiv(m - e, 2)));
    }
}

void thinLine(RasterSurface &s, int ax, int ay, int bx, int by, const DashPattern &dash, i64 phase)
{
    const bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
    i64 a0 = xMajor ? ax : ay, a1 = xMajor ? bx : by; // major axis
    i64 b0 = xMajor ? ay : ax, b1 = xMajor ? by : bx; // minor axis
    const bool reversed = a1 < a0;
    if (reversed) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const i64 majorSize = xMajor ? s.width() : s.height();
    const i64 minorSize = xMajor ? s.height() : s.width();
    const i64 n = a1 - a0;
    if (n == 0) {
        if (a0 >= 0 && a0 < majorSize && b0 >= 0 && b0 < minorSize && dash.isOn(phase))
            s.plot(ax, ay);
        return;
    }
    const int sd = b1 < b0 ? -1 : 1;
    const i64 ad = std::abs(b1 - b0);

    // Steps whose major coordinate lies inside.
    i64 first = std::max<i64>(0, -a0);
    i64 last = std::min<i64>(n, majorSize - 1 - a0);
    // Steps whose minor coordinate lies inside: the minor offset k(i) =
    // floor((2 i ad + n) / 2n) must lie in [kLow, kHigh].
    const i64 kLow = sd > 0 ? -b0 : b0 - (minorSize - 1);
    const i64 kHigh = sd > 0 ? minorSize - 1 - b0 : b0;
    if (kHigh < 0)
        return;
    if (ad == 0) {
        if (kLow > 0)
            return;
    } else if (b0 < 0 || b0 >= minorSize || b1 < 0 || b1 >= minorSize) {
        if (kLow > 0)
            first = std::max(first, ceilDiv(2 * n * kLow - n, 2 * ad));
        last = std::min(last, ceilDiv(2 * n * kHigh + n, 2 * ad) - 1);
    }
    if (first > last)
        return;
    if (dash.solid())
        walk<false>(s, xMajor, a0, b0, n, ad, sd, first, last, reversed, dash, phase);
    else
        walk<true>(s, xMajor, a0, b0, n, ad, sd, first, last, reversed, dash, phase);
}

void wideLine(RasterSurface &s, int ax, int ay, int bx, int by, const DiscShape &disc,
              const DashPattern &dash, i64 phase)
{
    const int width = s.width();
    const int yFirst = std::max(0, std::min(ay, by) + disc.top());
    const int yLast = std::min(s.height() - 1, std::max(ay, by) + disc.bottom());
    if (yFirst > yLast)
        return;

    // The band between the round ends, in coordinates relative to a where
    // pixel q is tested at q + h: |X dy - Y dx| <= R |d| and
    // 0 <= X dx + Y dy <= |d|^2, solved for X on each row. For dy = 0 the
    // strip takes in exactly the rows of the discs, which are all the rows;
    // for dx = 0 the slab takes in the rows between the ends.
    const double h = disc.width() % 2 == 0 ? 0.5 : 0.0;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double halfWidth = disc.width() / 2.0;
    const double stripSlope = dy != 0 ? dx / dy : 0;
    const double stripHalf = dy != 0 ? halfWidth * std::sqrt(length2) / std::abs(dy) : 1e9;
    // The slab's edges on row Y: Y * slabSlope plus these offsets (dx = 0:
    // the slab does not narrow the rows it takes in).
    const double slabSlope = dx != 0 ? -dy / dx : 0;
    const double slabLow = dx > 0 ? 0 : dx < 0 ? length2 / dx : -1e9;
    const double slabHigh = dx > 0 ? length2 / dx : dx < 0 ? 0 : 1e9;
    const double xShift = ax - h;
    int bandFirst = yFirst, bandLast = yLast;
    if (length2 == 0) {
        bandFirst = yLast + 1;
    } else if (dx == 0) {
        bandFirst = std::max(bandFirst, ceilToInt(std::min(0.0, dy) + ay - h));
        bandLast = std::min(bandLast, floorToInt(std::max(0.0, dy) + ay - h));
    }

    const bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
    const i64 n = std::max(std::abs(bx - ax), std::abs(by - ay));
    const int sx = bx < ax ? -1 : 1;
    const int sy = by < ay ? -1 : 1;
    auto position = [&](int x, int y) {
        const i64 along = xMajor ? i64(sx) * (x - ax) : i64(sy) * (y - ay);
        return phase + std::clamp<i64>(along, 0, n);
    };

    // Row by row, the hull of the two discs and the band, gathered in
    // separate loops over their own rows (fewer unpredictable branches):
    // first the band, which writes every row (an empty one where it has no
    // pixels), then the discs on their rows.
    const int rows = yLast - yFirst + 1;
    s.markHeld(); // a line drawn without a begin in between
    int *left = s.scratchLeft();
    int *right = s.scratchRight();
    constexpr int kNone = std::numeric_limits<int>::max();
    const int before = std::min(rows, std::max(0, bandFirst - yFirst));
    const int after = std::max(before, std::min(rows, bandLast - yFirst + 1));
    std::fill_n(left, before, kNone);
    std::fill_n(right, before, -kNone);
    std::fill_n(left + after, rows - after, kNone);
    std::fill_n(right + after, rows - after, -kNone);
    const BandEdges edges{stripSlope, stripHalf, slabSlope, slabLow, slabHigh, xShift, width + 1.0};
    bandRows(edges, double(bandFirst - ay) + h, after - before, left + before, right + before);
    for (const auto &[cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
        const int first = std::max(yFirst, cy + disc.top());
        const int last = std::min(yLast, cy + disc.bottom());
        for (int y = first; y <= last; ++y) {
            const int i = y - yFirst;
            left[i] = std::min(left[i], cx + disc.left(y - cy));
            right[i] = std::max(right[i], cx + disc.right(y - cy));
        }
        if (cx == bx && cy == by)
            break;
    }

    if (!dash.solid()) {
        int spanLeft = width, spanRight = -1, spanTop = yLast + 1, spanBottom = yFirst - 1;
        for (int y = yFirst; y <= yLast; ++y) {
            const int x0 = std::max(left[y - yFirst], 0);
            const int x1 = std::min(right[y - yFirst], width - 1);
            if (x0 > x1)
                continue;
            spanLeft = std::min(spanLeft, x0);
            spanRight = std::max(spanRight, x1);
            spanTop = std::min(spanTop, y);
            spanBottom = y;
            dashedSpan(s, y, x0, x1, dash, [&](int x) { return position(x, y); });
        }
        if (spanLeft <= spanRight)
            s.noteSpans(spanLeft, spanTop, spanRight, spanBottom);
        return;
    }
    s.holdRows(yFirst, rows);
}

void disc(RasterSurface &s, int cx, int cy, const DiscShape &shape)
{
    if (shape.width() == 1) {
        if (cx >= 0 && cx < s.width() && cy >= 0 && cy < s.height())
            s.plot(cx, cy);
        return;
    }
    const int jFirst = std::max(shape.top(), -cy);
    const int jLast = std::min(shape.bottom(), s.height() - 1 - cy);
    for (int j = jFirst; j <= jLast; ++j) {
        const int x0 = std::max(0, cx + shape.left(j));
        const int x1 = std::min(s.width() - 1, cx + shape.right(j));
        if (x0 <= x1)
            s.span(cy + j, x0, x1);
    }
}

} // namespace rsx::raster
