#pragma once

// A design drawn by the run onto a canvas, as the canvas keeps it: the
// pictures the export, animation and large-view benchmarks start from.

#include "DesignCanvas.h"
#include "DrawingRun.h"
#include "FixedSettingsHost.h"
#include "WorstSeries.h"

#include <map>

namespace rsxbench {

inline rsx::CanvasImage drawnCanvas(const rsx::DesignParameters &settings)
{
    rsx::FixedSettingsHost host(settings);
    rsx::DesignCanvas canvas;
    rsx::drawdesign(host, canvas);
    return canvas.snapshot();
}

// The heaviest series at the given thickness, drawn once per thickness.
inline const rsx::CanvasImage &drawnSeries(int thickness)
{
    static std::map<int, rsx::CanvasImage> cache;
    rsx::CanvasImage &image = cache[thickness];
    if (image.isNull())
        image = drawnCanvas(worstSeries(thickness));
    return image;
}

} // namespace rsxbench
