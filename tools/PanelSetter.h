#pragma once

#include "RenderOptions.h"

#include <QString>

namespace rsx {
class Form1;
}

namespace rsx::render {

// Writes one assignment into the window's control the way code of the window
// does: a change of value, state or selection runs that control's handler, so
// the interlocks bring the rest of the panel in line. Returns an empty string,
// or why the control cannot take the value at this moment (the small wheel's
// limit depends on the large wheel as it is now).
//
// Fields held in captions and colours, which run no handler, are set as the
// Load command sets them: the colour count with the swatches it shows, the
// design type with its diagram; the background as the background colour
// command does after its dialog. The colour mode is selected even while the
// WITHIN/EACH pair is disabled (the run reads it either way), and
// colourmodeenabled sets only the pair's enabled state.
QString applyAssignment(Form1 &window, const Assignment &assignment);

} // namespace rsx::render
