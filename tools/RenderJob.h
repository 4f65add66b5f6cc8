#pragma once

#include "RenderOptions.h"

namespace rsx::render {

// Runs the job on a main window built for it and never shown: load, the
// assignments in order, the parameter file, one DRAW, the trace and the
// image. Messages go to standard error; the result is the exit status.
// A QApplication must exist.
ExitStatus runJob(const RenderOptions &options);

} // namespace rsx::render
