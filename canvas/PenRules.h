#pragma once

#include <algorithm>

namespace rsx {

// What the canvas makes of the run's pen settings; everything that draws as
// the canvas draws takes them from here.
inline constexpr int kMaxPenWidth = 100;

// Kept within 1..kMaxPenWidth pixels.
constexpr int penWidth(int pixels)
{
    return std::clamp(pixels, 1, kMaxPenWidth);
}

// 0 solid, 1 dashes, 2 dots; anything else is solid.
constexpr int penStyle(int style)
{
    return (style == 1 || style == 2) ? style : 0;
}

} // namespace rsx
