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

} // namespace rsx
