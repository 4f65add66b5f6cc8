#pragma once

#include <cstdint>

namespace rsx {

// A 24-bit colour held as red + 256 * green + 65536 * blue (red in the low byte),
// the form used by the palette, the background, canvas pixels and the parameter file.
using ColourValue = std::int32_t;

constexpr ColourValue kMaxColourValue = 16777215;

constexpr ColourValue makeColour(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

constexpr int colourRed(ColourValue c)
{
    return c & 0xff;
}
constexpr int colourGreen(ColourValue c)
{
    return (c >> 8) & 0xff;
}
constexpr int colourBlue(ColourValue c)
{
    return (c >> 16) & 0xff;
}

constexpr bool isColourValue(long long v)
{
    return v >= 0 && v <= kMaxColourValue;
}

} // namespace rsx
