#pragma once

// Exact integer arithmetic and dash runs shared by the raster canvas's lines
// and outlines (RasterGeometry.cpp, RasterRings.cpp).

#include "RasterGeometry.h"
#include "RasterSurface.h"

#include <cmath>
#include <cstdint>

namespace rsx::raster::arithmetic {

using i64 = std::int64_t;

inline i64 floorDiv(i64 a, i64 b) // b > 0
{
    const i64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
inline i64 ceilDiv(i64 a, i64 b) // b > 0
{
    return -floorDiv(-a, b);
}

// Below this, squares of differences stay exact in 64-bit integers.
inline constexpr i64 kExactLimit = i64(1) << 30;

// The largest m >= 0 with m * m <= (a - v) * (a + v), for |v| <= a.
inline i64 sqrtFloor(i64 a, i64 v)
{
    if (a < kExactLimit) {
        const i64 t = (a - v) * (a + v);
        i64 m = i64(std::sqrt(double(t)));
        while (m * m > t)
            --m;
        while ((m + 1) * (m + 1) <= t)
            ++m;
        return m;
    }
    return i64(std::floor(std::sqrt(double(a - v) * double(a + v))));
}

// The largest m >= 0 with m * m < (a - v) * (a + v), or -1 when that is 0.
inline i64 sqrtBelow(i64 a, i64 v)
{
    if (a < kExactLimit) {
        const i64 t = (a - v) * (a + v);
        if (t <= 0)
            return -1;
        i64 m = i64(std::sqrt(double(t)));
        while (m > 0 && m * m >= t)
            --m;
        while ((m + 1) * (m + 1) < t)
            ++m;
        return m;
    }
    return i64(std::ceil(std::sqrt(double(a - v) * double(a + v)))) - 1;
}

// Emits the pixels x0..x1 of row y that the pattern leaves on; `position`
// gives a pixel's place along the pattern.
template <typename Position>
void dashedSpan(RasterSurface &s, int y, int x0, int x1, const DashPattern &dash, Position position)
{
    int runStart = -1;
    for (int x = x0; x <= x1; ++x) {
        if (dash.isOn(position(x))) {
            if (runStart < 0)
                runStart = x;
        } else if (runStart >= 0) {
            s.span(y, runStart, x - 1);
            runStart = -1;
        }
    }
    if (runStart >= 0)
        s.span(y, runStart, x1);
}

} // namespace rsx::raster::arithmetic
