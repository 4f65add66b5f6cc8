#pragma once

#include "RenderOptions.h"

namespace rsx::render {

// Runs the job on the panel model and a canvas of its own: load, the
// assignments in order, the parameter file, one DRAW, the trace and the
// image. Several designs (a "-" among them read from standard input) are
// each run so, on a panel and canvas of their own, after their output names
// are checked to be distinct; one that fails leaves the others to go on.
// Messages go to standard error; the result is the exit status.
// A QCoreApplication must exist.
ExitStatus runJob(const RenderOptions &options);

} // namespace rsx::render
