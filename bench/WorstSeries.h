#pragma once

// The heaviest series the program draws, and a host that runs it without a
// window; for the benchmarks and the plain program beside them.

#include "DesignParameters.h"
#include "FixedSettingsHost.h"

namespace rsxbench {

// R = 100, r = 37, hole stepping 0..360 (Automatic Hole), LINES mode: 361
// curves of 402 drawing calls.
inline rsx::DesignParameters worstSeries(int thickness)
{
    rsx::DesignParameters p;
    p.largewheel = 100;
    p.smallwheel = 37;
    p.holenumber = 360;
    p.autohole = true;
    p.thickness = thickness;
    p.drawingmode = rsx::text::kLines;
    return p;
}

// The drawing run's host with nothing but the settings.
using SeriesHost = rsx::FixedSettingsHost;

} // namespace rsxbench
