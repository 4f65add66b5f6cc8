#pragma once

#include "ColourValue.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rsx {

// The texts that settings take, on the controls and in the parameter file.
// They are compared exactly, upper and lower case distinct.
namespace text {
inline constexpr const char *kLines = "LINES";
inline constexpr const char *kDots = "DOTS";
inline constexpr const char *kCircles = "CIRCLES";

inline constexpr const char *kHypocycloid = "HYPOCYCLOID";
inline constexpr const char *kEpicycloid = "EPICYCLOID";
inline constexpr const char *kHypoEpicycloid = "HYPO/EPICYCLOID";

inline constexpr const char *kOneColour = "ONE COLOUR";
inline constexpr const char *kTwoColours = "TWO COLOURS";
inline constexpr const char *kThreeColours = "THREE COLOURS";
inline constexpr const char *kFourColours = "FOUR COLOURS";
inline constexpr const char *kFiveColours = "FIVE COLOURS";

inline constexpr const char *kWithin = "within";
inline constexpr const char *kEach = "each";
} // namespace text

// The three known texts of each field; anything else a parameter file brings is
// held unchanged and mapped to Other.
enum class DrawingMode { Lines, Dots, Circles, Other };
enum class DesignType { Hypocycloid, Epicycloid, HypoEpicycloid, Other };

DrawingMode drawingModeOf(std::string_view text);
DesignType designTypeOf(std::string_view text);
// 1 to 5 for the five colour-count texts, 0 for any other text.
int colourCountOf(std::string_view text);
const char *colourCountText(int count); // 1..5

enum class DrawStyle { Solid = 0, Dashes = 1, Dots = 2 };

// Every design setting, one field per control of the panel, with its start-up value.
struct DesignParameters {
    // WHEELS page
    int largewheel = 2;   // largeWheelSlider, 2..1000
    int smallwheel = 1;   // smallWheelSlider, 1..999 and at most largewheel - 1
    int holenumber = 0;   // holeSlider, 0..360
    int rotatedegree = 0; // rotateDegreeSlider, 0..360
    int rotatestep = 0;   // rotateStepSlider, 0..250, in tenths
    int wheelwidth = 0;   // wheelWidthSlider, 0..60
    int wheelheight = 0;  // wheelHeightSlider, 0..60

    // CHANGE page
    std::string designtype = text::kHypocycloid; // caption of designTypeButton
    bool mirror = false;                         // mirrorBox
    bool flip = false;                           // flipBox
    bool warp = false;                           // warpBox
    bool bend = false;                           // bendBox
    bool curve = false;                          // curveBox
    bool autohole = false;                       // autoHoleBox
    bool autorotate = false;                     // autoRotateBox
    bool autowidth = false;                      // autoWidthBox
    bool autoheight = false;                     // autoHeightBox
    bool autoxpos = false;                       // autoXPosBox
    bool autoypos = false;                       // autoYPosBox
    bool autosmallwheel = false;                 // autoSmallWheelBox

    // COLOURS page
    std::string colourcount = text::kOneColour; // caption of colourCountButton
    std::array<ColourValue, 5> colours{65280, 255, 16711680, 65535, 16711935};
    std::string colourmode = text::kWithin; // withinButton "within" / eachButton "each"
    bool colourmodeenabled = false;         // enabled state of withinButton/eachButton
    ColourValue backcolour = 16777215;      // canvas background

    // MISC. page
    int division = 1;   // divisionSlider, 1..2000
    int widthstep = 1;  // widthStepSlider, 1..1000
    int heightstep = 1; // heightStepSlider, 1..100
    int movex = 0;      // moveXSlider, 0..1000
    int movey = 0;      // moveYSlider, 0..1000

    // MODES page
    std::string drawingmode = text::kLines; // the window variable drawingmode
    int drawstyle = 0;                      // solidStyleOption/7/8: 0 solid, 1 dashes, 2 dots
    int thickness = 1;                      // thicknessSlider, 1..100
    int circleradius = 20;                  // radiusSlider, 20..1000

    // POSITION page
    int xpos = 0;  // xPosSlider, -3200..3200, multiple of 10
    int ypos = 0;  // yPosSlider, -3200..3200, multiple of 10
    int xstep = 0; // xStepSlider, 0..360
    int ystep = 0; // yStepSlider, 0..360

    bool operator==(const DesignParameters &other) const;
    bool operator!=(const DesignParameters &other) const { return !(*this == other); }
};

// The declared list of fields: name, kind, range, start-up value, whether the
// parameter file stores it, and the control that holds it.
enum class FieldKind { Slider, Flag, Text, Colours, Colour };

struct FieldInfo {
    const char *name;
    FieldKind kind;
    int minimum = 0; // sliders only
    int maximum = 0; // sliders only
    bool stored = false;
    const char *control = "";
    int DesignParameters::*intMember = nullptr;
    bool DesignParameters::*flagMember = nullptr;
    std::string DesignParameters::*textMember = nullptr;
    ColourValue DesignParameters::*colourMember = nullptr; // backcolour
};

const std::vector<FieldInfo> &designFields();
const FieldInfo *findDesignField(std::string_view name);

// The texts a text field may take (the four text fields); empty for other fields.
std::vector<std::string> allowedTexts(std::string_view fieldName);

} // namespace rsx
