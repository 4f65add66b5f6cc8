#pragma once

#include "ApplyOrder.h"
#include "LoadedDesign.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rsx {

// A real file is about 160 bytes; anything beyond this is not one.
constexpr std::size_t kMaxParameterFileSize = 64 * 1024;

struct LoadResult {
    std::optional<LoadedDesign> design; // set when the file can be loaded
    std::string problem;                // otherwise one sentence saying what is wrong

    bool ok() const { return design.has_value(); }
};

// Reads a whole parameter file and checks it before anything is applied.
// Refused: an empty, binary or oversized file; a value that cannot be
// converted for its control at all; a file that ends before the values its
// layout needs, or inside the position pair or the group of values 34 to 37
// of a version 2.5 file; a malformed value; a drawing mode other than LINES,
// DOTS and CIRCLES; an enabled state that is no #TRUE#/#FALSE#. For versions
// 1.9 and 2.0 also a value that a control would turn away when applied to the
// panel as `panel` describes it. A version 2.5 value that converts but lies
// outside its control's range is left for Load to turn away at its step.
LoadResult readParameters(std::string_view file, const PanelLimits &panel = {});

// The name of a value in messages, e.g. "circle radius".
std::string valueName(FileVersion version, int valueNumber);

// The sentence telling why a control turns a step's value away.
std::string rejectionMessage(FileVersion version, const Rejection &rejection);

} // namespace rsx
