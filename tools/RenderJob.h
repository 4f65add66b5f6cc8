#pragma once

#include "RenderOptions.h"

namespace rsx::render {

// Runs the job on the panel model and a canvas of its own: load, the
// assignments in order, the parameter file, one DRAW, the trace and the
// image. Messages go to standard error; the result is the exit status.
// A QCoreApplication must exist.
ExitStatus runJob(const RenderOptions &options);

} // namespace rsx::render
