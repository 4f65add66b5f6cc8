#pragma once

#include "ColourValue.h"

namespace rsx {

// What the drawing run draws on: the four primitives and the two pen settings.
// Points and radii are in twips (15 to the pixel), as single-precision values.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    virtual void setDrawWidth(int pixels) = 0; // 1 or more
    virtual void setDrawStyle(int style) = 0;  // 0 solid, 1 dashes, 2 dots

    // Marks the point like dot() and makes it the current point.
    virtual void plotstart(float x, float y, ColourValue colour) = 0;
    // A line from the current point to (x, y), both ends included.
    virtual void lineto(float x, float y, ColourValue colour) = 0;
    virtual void dot(float x, float y, ColourValue colour) = 0;
    // An outline of the given radius round (x, y); the centre becomes current.
    virtual void circle(float x, float y, float radius, ColourValue colour) = 0;
};

} // namespace rsx
