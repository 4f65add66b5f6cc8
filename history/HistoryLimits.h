#pragma once

#include <cstddef>

namespace rsx {

// How much of the past the history keeps: whichever limit is reached first
// drops the oldest steps.
inline constexpr int kHistoryMaxSteps = 100;
inline constexpr std::size_t kHistoryMaxBytes = std::size_t(256) * 1024 * 1024;
// The newest steps keep their pixels as they are, so going back a step or
// two costs nothing; older ones keep them compressed.
inline constexpr int kHistoryFullFrames = 3;
// The side of a step's thumbnail, in pixels.
inline constexpr int kHistoryThumbnailSide = 64;

} // namespace rsx
