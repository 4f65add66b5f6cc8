#pragma once

#include "ColourValue.h"
#include "DesignExtras.h"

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

// Every design setting, one field per control of the panel. A default-built
// record holds the start-up values of the field table below.
struct DesignParameters {
    DesignParameters();

    // WHEELS page
    int largewheel = 0;
    int smallwheel = 0; // at most largewheel - 1
    int holenumber = 0;
    int rotatedegree = 0;
    int rotatestep = 0; // in tenths
    int wheelwidth = 0;
    int wheelheight = 0;

    // CHANGE page
    std::string designtype;
    bool mirror = false;
    bool flip = false;
    bool warp = false;
    bool bend = false;
    bool curve = false;
    bool autohole = false;
    bool autorotate = false;
    bool autowidth = false;
    bool autoheight = false;
    bool autoxpos = false;
    bool autoypos = false;
    bool autosmallwheel = false;

    // COLOURS page
    std::string colourcount;
    std::array<ColourValue, 5> colours{};
    std::string colourmode;         // "within" or "each"
    bool colourmodeenabled = false; // whether WITHIN/EACH can be chosen
    ColourValue backcolour = 0;     // the canvas background

    // MISC. page
    int division = 0;
    int widthstep = 0;
    int heightstep = 0;
    int movex = 0;
    int movey = 0;

    // MODES page
    std::string drawingmode;
    int drawstyle = 0; // 0 solid, 1 dashes, 2 dots
    int thickness = 0;
    int circleradius = 0;

    // POSITION page
    int xpos = 0; // a multiple of 10
    int ypos = 0; // a multiple of 10
    int xstep = 0;
    int ystep = 0;

    // Beyond the classic panel (not in the field table below): the piece and
    // the colour along the curve. The classic design unless set elsewhere.
    DesignExtras extras;

    bool operator==(const DesignParameters &other) const;
    bool operator!=(const DesignParameters &other) const { return !(*this == other); }
};

// One id per design setting. The order is the table's: the renderer lists
// the fields in it.
enum class Field {
    LargeWheel,
    SmallWheel,
    HoleNumber,
    RotateDegree,
    RotateStep,
    WheelWidth,
    WheelHeight,
    DesignType,
    Mirror,
    Flip,
    Warp,
    Bend,
    Curve,
    AutoHole,
    AutoRotate,
    AutoWidth,
    AutoHeight,
    AutoXPos,
    AutoYPos,
    AutoSmallWheel,
    ColourCount,
    Colours,
    ColourMode,
    ColourModeEnabled,
    BackColour,
    Division,
    WidthStep,
    HeightStep,
    MoveX,
    MoveY,
    DrawingMode,
    DrawStyle,
    Thickness,
    CircleRadius,
    XPos,
    YPos,
    XStep,
    YStep,
};
inline constexpr int kFieldCount = static_cast<int>(Field::YStep) + 1;

enum class FieldKind { Slider, Flag, Text, Colours, Colour };

// How a value stands in the parameter file Save writes.
enum class FileForm {
    None,        // not stored
    Number,      // a whole number of 16 bits: sliders and check box states
    Colour,      // a whole number of 32 bits
    SmallFlag,   // a check box state read as 0 or 1 whatever number it is
    Boolean,     // #TRUE# or #FALSE#
    Text,        // a quoted text, taken as it stands
    Keyword,     // a text compared with the field's first text; any other value is the other
    DrawingMode, // a quoted text that must be one of the drawing modes
};

// One row of the table: everything the program knows about a setting.
struct FieldInfo {
    Field id = Field::LargeWheel;
    const char *name = ""; // as --set and the renderer's help name it
    FieldKind kind = FieldKind::Slider;
    int minimum = 0; // sliders; 0..1 for flags; colour range for colours
    int maximum = 0;
    int startNumber = 0;             // start-up value of sliders, flags and the background
    const char *startText = "";      // start-up value of text fields
    std::vector<const char *> texts; // the texts a text field takes
    int filePosition = 0;            // value number in the parameter file; 0: not stored
    FileForm fileForm = FileForm::None;
    const char *fileLabel = ""; // how a damaged-file message names the value
    int DesignParameters::*intMember = nullptr;
    bool DesignParameters::*flagMember = nullptr;
    std::string DesignParameters::*textMember = nullptr;
    ColourValue DesignParameters::*colourMember = nullptr;

    bool stored() const { return filePosition > 0; }
};

// The start-up palette: green, red, blue, yellow, magenta.
inline constexpr std::array<ColourValue, 5> kStartColours{65280, 255, 16711680, 65535, 16711935};

// The table, in Field order.
const std::vector<FieldInfo> &designFields();
const FieldInfo &fieldInfo(Field id);
const FieldInfo *findDesignField(std::string_view name);
// The field stored at this value number of the parameter file (the five
// colours share one row), or nullptr.
const FieldInfo *fieldAtFilePosition(int position);

// The texts a text field may take; empty for other fields.
std::vector<std::string> allowedTexts(Field id);

// One setting's value, whatever its kind: a slider's value, a flag (0 or 1),
// a colour, a text, or the five palette colours. The panel, the renderer's
// --set and the history all carry a setting's value in this one form.
struct FieldValue {
    int number = 0;
    std::string text;
    std::array<ColourValue, 5> colours{};

    bool operator==(const FieldValue &other) const
    {
        return number == other.number && text == other.text && colours == other.colours;
    }
    bool operator!=(const FieldValue &other) const { return !(*this == other); }
};

// The value of one field of a design record, and the record with that field
// set to `value`.
FieldValue fieldValueOf(const DesignParameters &design, Field id);
void setFieldValue(DesignParameters &design, Field id, const FieldValue &value);

} // namespace rsx
