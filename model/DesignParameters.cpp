/*
 * Holds the one table of design settings and reads and writes a DesignParameters record through
 * it. makeFields builds one FieldInfo row per Field, with its range, start-up value, a pointer to
 * the record's member and its place in the parameter file. designFields builds that table once, on
 * first use, and aborts if a row stands out of Field order, so fieldInfo can index by id. The
 * constructor, operator==, fieldValueOf and setFieldValue all walk the same member pointers, so a
 * row added to the table is covered by each of them; the palette and the extras are handled apart.
 * The text helpers map the panel's texts to enums or colour counts.
 */
#include "DesignParameters.h"

#include <algorithm>
#include <cstdlib>

namespace rsx {

// The comparison is exact, so any other text, lower case included, gives Other while the text
// itself stays in the record.
DrawingMode drawingModeOf(std::string_view t)
{
    if (t == text::kLines)
        return DrawingMode::Lines;
    if (t == text::kDots)
        return DrawingMode::Dots;
    if (t == text::kCircles)
        return DrawingMode::Circles;
    return DrawingMode::Other;
}

DesignType designTypeOf(std::string_view t)
{
    if (t == text::kHypocycloid)
        return DesignType::Hypocycloid;
    if (t == text::kEpicycloid)
        return DesignType::Epicycloid;
    if (t == text::kHypoEpicycloid)
        return DesignType::HypoEpicycloid;
    return DesignType::Other;
}

namespace {
// Index i holds the text for i + 1 colours. colourCountOf and colourCountText both rely on this
// order, and makeFields uses it for the allowed texts.
constexpr std::array<const char *, 5> kColourCounts{text::kOneColour, text::kTwoColours,
                                                    text::kThreeColours, text::kFourColours,
                                                    text::kFiveColours};
}

// For example, "THREE COLOURS" is found at index 2 and gives 3; a text not in the list gives 0.
int colourCountOf(std::string_view t)
{
    for (std::size_t i = 0; i < kColourCounts.size(); ++i)
        if (t == kColourCounts[i])
            return static_cast<int>(i) + 1;
    return 0;
}

// A count outside 1..5 gives an empty text rather than reading past the array; a count of 3 reads
// index 2.
const char *colourCountText(int count)
{
    if (count < 1 || count > 5)
        return "";
    return kColourCounts[static_cast<std::size_t>(count - 1)];
}

// Each row sets only the member its non-null pointer names. A flag starts true when its start
// number is nonzero, but flag() leaves startNumber at 0, so every flag starts false.
DesignParameters::DesignParameters()
{
    for (const FieldInfo &f : designFields()) {
        if (f.intMember)
            this->*f.intMember = f.startNumber;
        if (f.flagMember)
            this->*f.flagMember = f.startNumber != 0;
        if (f.textMember)
            this->*f.textMember = f.startText;
        if (f.colourMember)
            this->*f.colourMember = f.startNumber;
    }
    // The Colours row has no member pointer, so the loop leaves the palette untouched and it is
    // set here.
    colours = kStartColours;
}

// Only the table's member pointers are compared in the loop; the palette and extras have no row,
// so they are compared here.
bool DesignParameters::operator==(const DesignParameters &o) const
{
    for (const FieldInfo &f : designFields()) {
        if (f.intMember && this->*f.intMember != o.*f.intMember)
            return false;
        if (f.flagMember && this->*f.flagMember != o.*f.flagMember)
            return false;
        if (f.textMember && this->*f.textMember != o.*f.textMember)
            return false;
        if (f.colourMember && this->*f.colourMember != o.*f.colourMember)
            return false;
    }
    return colours == o.colours && extras == o.extras;
}

namespace {

using P = DesignParameters;

// Marks where a row is kept in the parameter file. kNotStored has position 0 and form None, and
// stored() treats position 0 as not stored.
struct Place {
    int position = 0;
    FileForm form = FileForm::None;
    const char *label = "";
};
const Place kNotStored{};

// Fills the parts that every kind shares. The start value and the member pointer are left to the
// caller, so a row made by row alone, like Colours, has no member.
FieldInfo row(Field id, const char *name, FieldKind kind, int lo, int hi, const Place &place)
{
    FieldInfo f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.minimum = lo;
    f.maximum = hi;
    f.filePosition = place.position;
    f.fileForm = place.form;
    f.fileLabel = place.label;
    return f;
}

FieldInfo slider(Field id, const char *name, int lo, int hi, int start, int P::*m,
                 const Place &place)
{
    FieldInfo f = row(id, name, FieldKind::Slider, lo, hi, place);
    f.startNumber = start;
    f.intMember = m;
    return f;
}

// Flags get the range 0..1 and keep startNumber 0.
FieldInfo flag(Field id, const char *name, bool P::*m, const Place &place)
{
    FieldInfo f = row(id, name, FieldKind::Flag, 0, 1, place);
    f.flagMember = m;
    return f;
}

// The first text becomes the start-up value, so `texts` must not be empty: front() on an empty
// vector is undefined.
FieldInfo textField(Field id, const char *name, std::vector<const char *> texts, std::string P::*m,
                    const Place &place)
{
    FieldInfo f = row(id, name, FieldKind::Text, 0, 0, place);
    f.texts = std::move(texts);
    f.startText = f.texts.front();
    f.textMember = m;
    return f;
}

// The one list of settings. Each row: id, name, range, start-up value, the
// member of DesignParameters, and where the parameter file keeps it (value
// number, form, and the name a damaged-file message gives it).
std::vector<FieldInfo> makeFields()
{
    using F = Field;
    using Form = FileForm;
    // The colour-count texts are copied into a vector because textField takes its texts that way.
    const std::vector<const char *> counts(kColourCounts.begin(), kColourCounts.end());
    // Rows must stand in Field order, which designFields checks. File positions need not follow
    // it: DesignType is at 20, between WheelHeight at 7 and Mirror at 12. Colours takes positions
    // 21 to 25.
    std::vector<FieldInfo> v{
        slider(F::LargeWheel, "largewheel", 2, 1000, 2, &P::largewheel,
               {1, Form::Number, "large wheel size"}),
        slider(F::SmallWheel, "smallwheel", 1, 999, 1, &P::smallwheel,
               {2, Form::Number, "small wheel size"}),
        slider(F::HoleNumber, "holenumber", 0, 360, 0, &P::holenumber,
               {3, Form::Number, "hole number"}),
        slider(F::RotateDegree, "rotatedegree", 0, 360, 0, &P::rotatedegree,
               {4, Form::Number, "rotate degree"}),
        slider(F::RotateStep, "rotatestep", 0, 250, 0, &P::rotatestep,
               {5, Form::Number, "rotate step"}),
        slider(F::WheelWidth, "wheelwidth", 0, 60, 0, &P::wheelwidth, {6, Form::Number, "width"}),
        slider(F::WheelHeight, "wheelheight", 0, 60, 0, &P::wheelheight,
               {7, Form::Number, "height"}),
        textField(F::DesignType, "designtype",
                  {text::kHypocycloid, text::kEpicycloid, text::kHypoEpicycloid}, &P::designtype,
                  {20, Form::Text, "design type"}),
        flag(F::Mirror, "mirror", &P::mirror, {12, Form::Number, "Mirror"}),
        flag(F::Flip, "flip", &P::flip, {13, Form::Number, "Flip"}),
        flag(F::Warp, "warp", &P::warp, {14, Form::Number, "Warp"}),
        flag(F::Bend, "bend", &P::bend, {15, Form::Number, "Bend"}),
        flag(F::Curve, "curve", &P::curve, {16, Form::Number, "Curve"}),
        flag(F::AutoHole, "autohole", &P::autohole, {8, Form::Number, "Automatic Hole"}),
        flag(F::AutoRotate, "autorotate", &P::autorotate, {9, Form::Number, "Automatic Rotate"}),
        flag(F::AutoWidth, "autowidth", &P::autowidth, {10, Form::Number, "Automatic Width"}),
        flag(F::AutoHeight, "autoheight", &P::autoheight, {11, Form::Number, "Automatic Height"}),
        flag(F::AutoXPos, "autoxpos", &P::autoxpos, {34, Form::Number, "X Position"}),
        flag(F::AutoYPos, "autoypos", &P::autoypos, {35, Form::Number, "Y Position"}),
        flag(F::AutoSmallWheel, "autosmallwheel", &P::autosmallwheel,
             {28, Form::SmallFlag, "Automatic Small Wheel"}),
        textField(F::ColourCount, "colourcount", counts, &P::colourcount,
                  {19, Form::Text, "colour count"}),
        row(F::Colours, "colours", FieldKind::Colours, 0, kMaxColourValue,
            {21, Form::Colour, "colour"}),
        textField(F::ColourMode, "colourmode", {text::kWithin, text::kEach}, &P::colourmode,
                  {27, Form::Keyword, "colour mode"}),
        flag(F::ColourModeEnabled, "colourmodeenabled", &P::colourmodeenabled,
             {26, Form::Boolean, "colour mode enabled"}),
        [] {
            // The background is the only single-colour field, and no helper sets colourMember, so
            // its row is built here.
            FieldInfo f = row(F::BackColour, "backcolour", FieldKind::Colour, 0, kMaxColourValue,
                              {29, Form::Colour, "background colour"});
            f.startNumber = kMaxColourValue; // white
            f.colourMember = &P::backcolour;
            return f;
        }(),
        slider(F::Division, "division", 1, 2000, 1, &P::division, {30, Form::Number, "division"}),
        slider(F::WidthStep, "widthstep", 1, 1000, 1, &P::widthstep, kNotStored),
        slider(F::HeightStep, "heightstep", 1, 100, 1, &P::heightstep, kNotStored),
        slider(F::MoveX, "movex", 0, 1000, 0, &P::movex, kNotStored),
        slider(F::MoveY, "movey", 0, 1000, 0, &P::movey, kNotStored),
        textField(F::DrawingMode, "drawingmode", {text::kLines, text::kDots, text::kCircles},
                  &P::drawingmode, {17, Form::DrawingMode, "drawing mode"}),
        slider(F::DrawStyle, "drawstyle", 0, 2, 0, &P::drawstyle, kNotStored),
        slider(F::Thickness, "thickness", 1, 100, 1, &P::thickness,
               {31, Form::Number, "thickness"}),
        slider(F::CircleRadius, "circleradius", 20, 1000, 20, &P::circleradius,
               {18, Form::Number, "circle radius"}),
        slider(F::XPos, "xpos", -3200, 3200, 0, &P::xpos, {32, Form::Number, "X Pos"}),
        slider(F::YPos, "ypos", -3200, 3200, 0, &P::ypos, {33, Form::Number, "Y Pos"}),
        slider(F::XStep, "xstep", 0, 360, 0, &P::xstep, {36, Form::Number, "X Step"}),
        slider(F::YStep, "ystep", 0, 360, 0, &P::ystep, {37, Form::Number, "Y Step"}),
    };
    return v;
}

} // namespace

// A function-local static is initialised once, even across threads. A row out of order aborts at
// first use rather than letting fieldInfo hand back the wrong row.
const std::vector<FieldInfo> &designFields()
{
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> made = makeFields();
        // ASSUMPTION: rows stand in Field order, so that an id indexes its row.
        for (std::size_t i = 0; i < made.size(); ++i)
            if (static_cast<std::size_t>(made[i].id) != i)
                std::abort();
        return made;
    }();
    return fields;
}

// There is no bounds check; `id` must be a valid Field.
const FieldInfo &fieldInfo(Field id)
{
    return designFields()[static_cast<std::size_t>(id)];
}

// A linear search on the exact, case-sensitive name; it gives nullptr when no row matches.
const FieldInfo *findDesignField(std::string_view name)
{
    const auto &fs = designFields();
    auto it =
        std::find_if(fs.begin(), fs.end(), [&](const FieldInfo &f) { return name == f.name; });
    return it == fs.end() ? nullptr : &*it;
}

// Colours spans five positions, so 21 to 25 all give its row; 23, for example, is the third
// palette colour. Unstored rows are skipped, and every stored row starts at 1 or above, so 0 and
// negative positions give nullptr.
const FieldInfo *fieldAtFilePosition(int position)
{
    for (const FieldInfo &f : designFields()) {
        const int span = f.kind == FieldKind::Colours ? 5 : 1;
        if (f.stored() && position >= f.filePosition && position < f.filePosition + span)
            return &f;
    }
    return nullptr;
}

// For a field that is not a text field, `texts` is empty, so the result is an empty vector.
std::vector<std::string> allowedTexts(Field id)
{
    const FieldInfo &f = fieldInfo(id);
    return {f.texts.begin(), f.texts.end()};
}

// Sliders, flags, text fields and the background each set one member pointer. Colours has none and
// fills `colours` instead. The parts of the value a kind does not use keep their defaults.
FieldValue fieldValueOf(const DesignParameters &design, Field id)
{
    const FieldInfo &f = fieldInfo(id);
    FieldValue v;
    if (f.intMember)
        v.number = design.*f.intMember;
    if (f.flagMember)
        v.number = design.*f.flagMember ? 1 : 0;
    if (f.textMember)
        v.text = design.*f.textMember;
    if (f.colourMember)
        v.number = design.*f.colourMember;
    if (f.kind == FieldKind::Colours)
        v.colours = design.colours;
    return v;
}

// Reads only the part of the value that the field's kind uses, and any nonzero number sets a flag
// true. Nothing here checks the value against the row's minimum or maximum.
void setFieldValue(DesignParameters &design, Field id, const FieldValue &v)
{
    const FieldInfo &f = fieldInfo(id);
    if (f.intMember)
        design.*f.intMember = v.number;
    if (f.flagMember)
        design.*f.flagMember = v.number != 0;
    if (f.textMember)
        design.*f.textMember = v.text;
    if (f.colourMember)
        design.*f.colourMember = v.number;
    if (f.kind == FieldKind::Colours)
        design.colours = v.colours;
}

} // namespace rsx
