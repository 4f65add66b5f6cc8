#pragma once

#include "FileValue.h"
#include "ParameterValues.h"

#include <array>
#include <optional>
#include <string>

namespace rsx {

// The layouts: Save writes 2.5 for a design of the classic panel alone and
// 3.0 for one with settings beyond it (its ten classic lines are 2.5's);
// 1.9 and 2.0 are only read.
enum class FileVersion { V1_9, V2_0, V2_5, V3_0 };

const char *versionText(FileVersion version); // "1.9", "2.0", "2.5", "3.0"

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
    // The piece and the colour flow: a 3.0 file's, the classic design for
    // the other layouts.
    DesignExtras extras;

    bool smallWheelValue() const { return values[Field::AutoSmallWheel] != 0; }
    // 1.9 and 2.0: Load tells of them and checks every value before applying any.
    bool isOldVersion() const
    {
        return version == FileVersion::V1_9 || version == FileVersion::V2_0;
    }
};

} // namespace rsx
