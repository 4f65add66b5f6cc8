#include "RandomSource.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>

namespace rsx {

void RandomSource::reseedFromClock()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint64_t>(now));
}

void RandomSource::seed(std::uint64_t value)
{
    std::seed_seq sequence{static_cast<std::uint32_t>(value),
                           static_cast<std::uint32_t>(value >> 32)};
    m_engine.seed(sequence);
}

float RandomSource::next()
{
    // 24 bits fill a float's mantissa exactly, so the result is never 1.
    return static_cast<float>(m_engine() >> 8) * (1.0f / 16777216.0f);
}

int wholeNumberOf(float value)
{
    // The text form is locale-free, so the program's locale cannot turn the
    // decimal point into a comma.
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    double read = 0.0;
    std::from_chars(text, written.ptr, read);
    // nearbyint rounds to nearest with ties to even in the default mode.
    const double whole = std::nearbyint(read);
    if (!(whole > INT_MIN))
        return INT_MIN;
    if (!(whole < INT_MAX))
        return INT_MAX;
    return static_cast<int>(whole);
}

ColourValue colourOf(float g)
{
    const double colour = std::nearbyint(static_cast<double>(g) * 16777215.0);
    return static_cast<ColourValue>(std::clamp(colour, 0.0, static_cast<double>(kMaxColourValue)));
}

} // namespace rsx
