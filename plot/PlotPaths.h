#pragma once

#include "PlotDrawing.h"

#include <QSizeF>

#include <cstdint>
#include <functional>
#include <vector>

namespace rsx {

struct VectorShape;

// The picture's vector shapes as strokes on a sheet of `sheetMm`: the
// canvas fitted inside `marginMm` on every side and centred, y down. A
// subpath is one stroke, a dashed path one stroke per dash (a dot is a
// stroke of one point); discs and outlines are closed polylines, their
// chords within 0.05 mm of the circle. The pen's width is the plotter's
// own, so it is left out. A sheet with no room inside the margin gets no
// strokes. The strokes stay in the order the picture draws them.
PlotDrawing plotDrawing(const std::vector<VectorShape> &shapes, QSizeF sheetMm, double marginMm);

// The pen's way over the strokes as they stand, and the time at `speeds`.
PlotFigures plotFigures(const PlotDrawing &drawing, const PlotSpeeds &speeds);

struct PlotOptions {
    // Strokes of one pen whose ends lie this close are drawn as one; ends
    // that are not quite equal are joined by the short segment between them.
    // Below 0 nothing is joined.
    double joinToleranceMm = 0.05;
    // Reorders (and reverses) the strokes of each pen to shorten the pen's
    // way up; the pens keep their order.
    bool sort = true;
    // Where a closed stroke starts: as drawn, at its point nearest where the
    // pen stands, or at a point chosen by `seed` (the same for the same seed,
    // so that a sand table's runs can vary without surprises).
    enum class Starts { AsDrawn, Nearest, Random } starts = Starts::Nearest;
    std::uint32_t seed = 1;
    // Points dropped while the polyline stays within this of them; 0 keeps
    // every point.
    double simplifyMm = 0;
    // The improvement of the order after the nearest-neighbour tour stops at
    // whichever comes first: this time, or `improveMoves` moves tried. Only
    // the second gives the same result on every machine, so tests give time
    // enough and count on it.
    int improveMilliseconds = 300;
    std::int64_t improveMoves = 20'000'000;
    // Asked now and then; true stops the work early, its result then of
    // no use (a preview whose options have changed meanwhile).
    std::function<bool()> cancelled = {};
};

// The drawing as a machine should draw it: the strokes grouped by pen in the
// order of `pens`, joined, ordered, started and simplified as `options` say.
// With simplifyMm 0 the pen-down segments are the drawing's own (ignoring
// their direction), plus the joins shorter than the tolerance.
PlotDrawing plotReady(const PlotDrawing &drawing, const PlotOptions &options);

// The polyline with points left out while it stays within `tolerance` of
// each of them (Ramer-Douglas-Peucker); its ends are kept.
std::vector<QPointF> simplifiedPolyline(const std::vector<QPointF> &points, double tolerance);

} // namespace rsx
