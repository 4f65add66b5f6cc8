#pragma once

#include "ParameterValues.h"

#include <string>

namespace rsx {

// Empty when the values can be written as a file that Load takes back as it
// was; otherwise one sentence saying what stops them. The texts are written
// between double quotes without escapes, so a text holding a double quote, a
// control character or a character outside ASCII cannot be stored; a drawing
// mode other than the three, or a design type not ending in "CYCLOID", would
// make a file that Load refuses or reads as another layout.
std::string unwritableReason(const ParameterValues &values);

// The ten lines of the file, each ended by CR LF. Call it only for values
// that unwritableReason() passes.
std::string formatParameters(const ParameterValues &values);

// The same for a design with its settings beyond the classic panel: a 3.0
// file is refused only when it would be larger than a 3.0 file may be.
std::string unwritableReason(const ParameterValues &values, const DesignExtras &extras);

// The file Save writes: for classic extras the ten lines of layout 2.5 byte
// for byte, otherwise layout 3.0 (DesignLayout3.h) around those ten lines.
std::string formatDesign(const ParameterValues &values, const DesignExtras &extras);

} // namespace rsx
