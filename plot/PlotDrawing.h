#pragma once

#include "ColourValue.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <vector>

namespace rsx {

// A drawing as a pen plotter, a CNC pen or a sand table draws it: strokes of
// one pen each, in millimetres on a sheet of `size`, x to the right and y
// down from the sheet's top left corner. Each stroke is drawn pen down from
// its first point to its last; between strokes the pen is up.
struct PlotStroke {
    ColourValue colour = 0; // the pen
    std::vector<QPointF> points;

    // Ends where it starts: a plotter may start it at any of its points.
    bool closed() const { return points.size() > 2 && points.front() == points.back(); }
};

struct PlotDrawing {
    QSizeF size;                     // millimetres
    std::vector<ColourValue> pens;   // each colour once, in the order first drawn
    std::vector<PlotStroke> strokes; // in the order they are drawn
};

// How far the pen travels and how long a plot takes at given speeds.
struct PlotSpeeds {
    double drawMmPerSecond = 25;   // pen down
    double travelMmPerSecond = 75; // pen up
    double liftSeconds = 0.15;     // each lift and lowering together
};

struct PlotFigures {
    double penDownMm = 0;
    double penUpMm = 0; // from the first stroke's start; the pen's way home not counted
    int lifts = 0;      // pen lifts between strokes
    double seconds = 0; // at the speeds given
};

} // namespace rsx
