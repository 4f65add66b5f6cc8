#pragma once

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

// Reads a whole design file of any layout and checks it before anything is
// applied: a file starting with the header of layout 3.0 as that layout (see
// DesignLayout3.h: at most kMaxDesignFileSize bytes, every keyword line
// sound, the END line there; a later layout is refused as needing a newer
// Rosetrix), any other as readClassicParameters() does.
LoadResult readParameters(std::string_view file);

// Reads the classic layouts 1.9, 2.0 and 2.5 only; a file with the 3.0
// header is refused as saved by a newer Rosetrix.
// Refused: an empty, binary or oversized file; a value that cannot be
// converted for its control at all; a file that ends before the values its
// layout needs, or inside the position pair or the group of values 34 to 37
// of a version 2.5 file; a malformed value; a drawing mode other than LINES,
// DOTS and CIRCLES; an enabled state that is no #TRUE#/#FALSE#. A value that
// converts but lies outside its control's range is the panel's to turn away
// (Load checks an old layout's values on the panel before applying any).
LoadResult readClassicParameters(std::string_view file);

// The name of a value in messages, e.g. "circle radius".
std::string valueName(FileVersion version, int valueNumber);

} // namespace rsx
