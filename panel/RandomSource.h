#pragma once

#include "ColourValue.h"

#include <cstdint>
#include <random>

namespace rsx {

// The pseudo-random source of RANDOM: single-precision numbers in [0, 1),
// reseeded from the clock. Tests put a source of known numbers in its place.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock();
    void seed(std::uint64_t value);
    // The next number, a multiple of 2^-24 in [0, 1).
    virtual float next();

private:
    std::mt19937 m_engine;
};

// A single-precision value as a whole number, taken through its decimal text
// of at most seven significant digits, a half going to the even neighbour:
// 1000.99994 reads "1001" and gives 1001; 500.5 gives 500.
int wholeNumberOf(float value);

// g x 16777215 in double precision, a half going to the even neighbour.
ColourValue colourOf(float g);

} // namespace rsx
