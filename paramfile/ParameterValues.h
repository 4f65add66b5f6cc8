#pragma once

#include "DesignParameters.h"

#include <array>
#include <cstdint>
#include <string>

namespace rsx {

// The 37 values of a parameter file, in the order of the file. Save fills it
// from the controls; Load reads a file into it. Check box states are the
// boxes' integer states (0 clear, 1 ticked; a file may bring others, which
// only the check at apply time turns away). Colours are 32-bit values that a
// file may hold outside the ColourValue range for the same reason.
struct ParameterValues {
    // line 1: the wheel sliders
    int largewheel = 0;   // 1  largeWheelSlider
    int smallwheel = 0;   // 2  smallWheelSlider
    int holenumber = 0;   // 3  holeSlider
    int rotatedegree = 0; // 4  rotateDegreeSlider
    int rotatestep = 0;   // 5  rotateStepSlider
    int wheelwidth = 0;   // 6  wheelWidthSlider
    int wheelheight = 0;  // 7  wheelHeightSlider
    // line 2: Automatic hole, rotate, width, height; Alter mirror, flip, warp, bend, curve
    int autohole = 0;   // 8  autoHoleBox
    int autorotate = 0; // 9  autoRotateBox
    int autowidth = 0;  // 10 autoWidthBox
    int autoheight = 0; // 11 autoHeightBox
    int mirror = 0;     // 12 mirrorBox
    int flip = 0;       // 13 flipBox
    int warp = 0;       // 14 warpBox
    int bend = 0;       // 15 bendBox
    int curve = 0;      // 16 curveBox
    // line 3
    std::string drawingmode; // 17 window variable drawingmode
    int circleradius = 0;    // 18 radiusSlider
    std::string colourcount; // 19 colourCountButton caption
    std::string designtype;  // 20 designTypeButton caption
    // lines 4 and 5
    std::array<std::int32_t, 5> colours{}; // 21-25 paletteSwatch1, 7, 8, 9, 16
    bool colourmodeenabled = false;        // 26 withinButton/eachButton enabled
    // line 6
    std::string colourmode; // 27 "within" when withinButton is selected, else "each"
    int autosmallwheel = 0; // 28 autoSmallWheelBox state
    // line 7
    std::int32_t backcolour = 0; // 29 canvasView
    int division = 0;            // 30 divisionSlider
    int thickness = 0;           // 31 thicknessSlider
    // lines 8 to 10
    int xpos = 0;     // 32 xPosSlider
    int ypos = 0;     // 33 yPosSlider
    int autoxpos = 0; // 34 autoXPosBox
    int autoypos = 0; // 35 autoYPosBox
    int xstep = 0;    // 36 xStepSlider
    int ystep = 0;    // 37 yStepSlider

    bool operator==(const ParameterValues &other) const;
    bool operator!=(const ParameterValues &other) const { return !(*this == other); }
};

// The values Save writes for a design held on the panel.
ParameterValues parameterValuesOf(const DesignParameters &design);

} // namespace rsx
