#pragma once

#include "FileValue.h"
#include "ParameterValues.h"

#include <array>
#include <optional>
#include <string>

namespace rsx {

// The three layouts: 2.5 is the one Save writes; 1.9 and 2.0 are only read.
enum class FileVersion { V1_9, V2_0, V2_5 };

const char *versionText(FileVersion version); // "1.9", "2.0", "2.5"

constexpr int kFileValueCount = 37;

// A parameter file that Load may apply.
struct LoadedDesign {
    FileVersion version = FileVersion::V2_5;
    // The working values: the defaults (design type "HYPOCYCLOID", colour
    // mode "within", white background, division 1, thickness 1; 0 or empty for
    // the rest) overwritten by what the layout read, converted for the
    // controls. autosmallwheel holds the small-wheel value as 0 or 1.
    ParameterValues values;
    // The values as they stood in the file, by value number (index 0 unused);
    // absent where the layout or the file holds none.
    std::array<std::optional<FileValue>, kFileValueCount + 1> read{};

    bool smallWheelValue() const { return values[Field::AutoSmallWheel] != 0; }
    bool isOldVersion() const { return version != FileVersion::V2_5; }
};

} // namespace rsx
