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
    int largewheel = 0;   // 1  VScroll1
    int smallwheel = 0;   // 2  VScroll2
    int holenumber = 0;   // 3  VScroll3
    int rotatedegree = 0; // 4  VScroll4
    int rotatestep = 0;   // 5  VScroll5
    int wheelwidth = 0;   // 6  VScroll6
    int wheelheight = 0;  // 7  VScroll7
    // line 2: Automatic hole, rotate, width, height; Alter mirror, flip, warp, bend, curve
    int autohole = 0;   // 8  Check1
    int autorotate = 0; // 9  Check3
    int autowidth = 0;  // 10 Check2
    int autoheight = 0; // 11 Check7
    int mirror = 0;     // 12 Check4
    int flip = 0;       // 13 Check6
    int warp = 0;       // 14 Check5
    int bend = 0;       // 15 Check8
    int curve = 0;      // 16 Check9
    // line 3
    std::string drawingmode; // 17 window variable drawingmode
    int circleradius = 0;    // 18 VScroll12
    std::string colourcount; // 19 Command4 caption
    std::string designtype;  // 20 Command5 caption
    // lines 4 and 5
    std::array<std::int32_t, 5> colours{}; // 21-25 Command6, 7, 8, 9, 16
    bool colourmodeenabled = false;        // 26 Option4/Option5 enabled
    // line 6
    std::string colourmode; // 27 "within" when Option4 is selected, else "each"
    int autosmallwheel = 0; // 28 Check10 state
    // line 7
    std::int32_t backcolour = 0; // 29 Picture1
    int division = 0;            // 30 VScroll8
    int thickness = 0;           // 31 VScroll9
    // lines 8 to 10
    int xpos = 0;     // 32 HScroll1
    int ypos = 0;     // 33 VScroll14
    int autoxpos = 0; // 34 Check11
    int autoypos = 0; // 35 Check12
    int xstep = 0;    // 36 HScroll2
    int ystep = 0;    // 37 VScroll13

    bool operator==(const ParameterValues &other) const;
    bool operator!=(const ParameterValues &other) const { return !(*this == other); }
};

// The values Save writes for a design held on the panel.
ParameterValues parameterValuesOf(const DesignParameters &design);

} // namespace rsx
