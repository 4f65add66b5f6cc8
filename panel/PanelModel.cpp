#include "PanelModel.h"

#include "LoadedDesign.h"
#include "RandomSource.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace rsx {

namespace {

using F = Field;

constexpr int kIndexes = 5; // at most five options or swatches per setting
constexpr int kParts = 7;

int codeOf(const ControlId &id)
{
    return (static_cast<int>(id.part) * kFieldCount + static_cast<int>(id.field)) * kIndexes +
           id.index;
}

ControlId slider(Field f)
{
    return {Part::Slider, f, 0};
}
ControlId label(Field f)
{
    return {Part::Label, f, 0};
}
ControlId heading(Field f)
{
    return {Part::Heading, f, 0};
}
ControlId box(Field f)
{
    return {Part::Box, f, 0};
}
ControlId option(Field f, int i)
{
    return {Part::Option, f, i};
}
ControlId caption(Field f)
{
    return {Part::Caption, f, 0};
}
ControlId swatch(int i)
{
    return {Part::Swatch, F::Colours, i};
}
const ControlId kBackgroundSwatch{Part::Swatch, F::BackColour, 0};

// The sliders with a word above them that is enabled and disabled with them.
constexpr Field kHeadedSliders[] = {F::RotateStep, F::WidthStep, F::HeightStep, F::XStep,
                                    F::MoveX,      F::YStep,     F::MoveY,      F::CircleRadius};
// Disabled until the option that uses them is chosen.
constexpr Field kDisabledAtStart[] = {F::RotateStep, F::WidthStep,    F::HeightStep, F::MoveX,
                                      F::MoveY,      F::CircleRadius, F::XStep,      F::YStep};

bool isSlider(const FieldInfo &f)
{
    return f.kind == FieldKind::Slider && f.id != F::DrawStyle;
}
bool isBox(const FieldInfo &f)
{
    return f.kind == FieldKind::Flag && f.id != F::ColourModeEnabled;
}
int optionCount(Field f)
{
    switch (f) {
    case F::DrawingMode:
    case F::DrawStyle:
        return 3;
    case F::ColourMode:
        return 2;
    default:
        return 0;
    }
}

// Whole multiple of 10 at or below v (towards minus infinity).
int snapDownToTen(int v)
{
    const int quotient = v / 10 - (v % 10 < 0 ? 1 : 0);
    return quotient * 10;
}

} // namespace

// Changes are reported once the outermost operation is over, so that the
// widgets follow a whole chain of rules at once.
class PanelModel::Batch {
public:
    explicit Batch(PanelModel &panel) : m_panel(panel) { ++m_panel.m_depth; }
    ~Batch()
    {
        if (--m_panel.m_depth == 0)
            m_panel.flush();
    }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

private:
    PanelModel &m_panel;
};

PanelModel::PanelModel()
{
    m_slotOf.assign(std::size_t(kParts * kFieldCount * kIndexes), -1);
    const auto add = [this](const ControlId &id, ControlState state) {
        m_slotOf[std::size_t(codeOf(id))] = static_cast<int>(m_ids.size());
        m_ids.push_back(id);
        m_states.push_back(std::move(state));
    };

    for (const FieldInfo &f : designFields()) {
        if (isSlider(f)) {
            ControlState s;
            s.minimum = f.minimum;
            s.maximum = f.maximum;
            s.value = f.startNumber;
            const bool coarse =
                f.id == F::XPos || f.id == F::YPos || f.id == F::XStep || f.id == F::YStep;
            s.pageStep = coarse ? 100 : 10;
            add(slider(f.id), s);
            ControlState l;
            l.text = std::to_string(f.startNumber);
            add(label(f.id), l);
        } else if (isBox(f)) {
            add(box(f.id), ControlState{});
        } else if (const int n = optionCount(f.id)) {
            for (int i = 0; i < n; ++i) {
                ControlState o;
                o.value = i == 0 ? 1 : 0;
                add(option(f.id, i), o);
            }
        } else if (f.id == F::DesignType || f.id == F::ColourCount) {
            ControlState c;
            c.text = f.startText;
            add(caption(f.id), c);
        } else if (f.id == F::Colours) {
            for (int i = 0; i < 5; ++i) {
                ControlState s;
                s.colour = kStartColours[std::size_t(i)];
                s.visible = i == 0;
                add(swatch(i), s);
            }
        } else if (f.id == F::BackColour) {
            ControlState s;
            s.colour = f.startNumber;
            add(kBackgroundSwatch, s);
            m_canvasBackground = f.startNumber;
        }
    }
    for (Field f : kHeadedSliders)
        add(heading(f), ControlState{});
    add(heading(F::DrawStyle), ControlState{});

    for (Field f : kDisabledAtStart) {
        edit(slider(f)).enabled = false;
        edit(label(f)).enabled = false;
        edit(heading(f)).enabled = false;
    }
    edit(box(F::AutoSmallWheel)).enabled = false;
    edit(option(F::ColourMode, 0)).enabled = false;
    edit(option(F::ColourMode, 1)).enabled = false;
    m_isChanged.assign(m_states.size(), false);
}

// ---- Controls ----------------------------------------------------------------

int PanelModel::slot(const ControlId &id) const
{
    const int code = codeOf(id);
    const int s =
        code >= 0 && code < static_cast<int>(m_slotOf.size()) ? m_slotOf[std::size_t(code)] : -1;
    if (s < 0)
        throw std::logic_error("The panel has no such control.");
    return s;
}

const ControlState &PanelModel::state(const ControlId &id) const
{
    return m_states[std::size_t(slot(id))];
}

const std::vector<ControlId> &PanelModel::controls() const
{
    return m_ids;
}

ControlState &PanelModel::edit(const ControlId &id)
{
    return m_states[std::size_t(slot(id))];
}

void PanelModel::changed(int s)
{
    if (m_isChanged[std::size_t(s)])
        return;
    m_isChanged[std::size_t(s)] = true;
    m_changed.push_back(s);
}

void PanelModel::flush()
{
    if (m_changed.empty() && !m_backgroundChanged)
        return;
    std::vector<ControlId> ids;
    ids.reserve(m_changed.size());
    for (int s : m_changed) {
        ids.push_back(m_ids[std::size_t(s)]);
        m_isChanged[std::size_t(s)] = false;
    }
    m_changed.clear();
    m_backgroundChanged = false;
    if (m_observer)
        m_observer->panelChanged(ids);
}

void PanelModel::setEnabled(const ControlId &id, bool enabled)
{
    ControlState &s = edit(id);
    if (s.enabled == enabled)
        return;
    s.enabled = enabled;
    changed(slot(id));
}

void PanelModel::setVisible(const ControlId &id, bool visible)
{
    ControlState &s = edit(id);
    if (s.visible == visible)
        return;
    s.visible = visible;
    changed(slot(id));
}

void PanelModel::setText(const ControlId &id, const std::string &text)
{
    ControlState &s = edit(id);
    if (s.text == text)
        return;
    s.text = text;
    changed(slot(id));
}

void PanelModel::focusDraw()
{
    if (m_observer)
        m_observer->focusDrawRequested();
}

void PanelModel::setSliderValue(Field f, int value)
{
    const Batch batch(*this);
    ControlState &s = edit(slider(f));
    value = std::clamp(value, s.minimum, std::max(s.minimum, s.maximum));
    if (value == s.value)
        return;
    s.value = value;
    changed(slot(slider(f)));
    sliderRule(f);
}

void PanelModel::setBoxChecked(Field f, bool ticked)
{
    const Batch batch(*this);
    ControlState &s = edit(box(f));
    if ((s.value != 0) == ticked)
        return;
    s.value = ticked ? 1 : 0;
    changed(slot(box(f)));
    boxRule(f);
}

void PanelModel::selectOption(Field f, int index)
{
    const Batch batch(*this);
    if (state(option(f, index)).value != 0)
        return;
    for (int i = 0; i < optionCount(f); ++i) {
        ControlState &s = edit(option(f, i));
        const int now = i == index ? 1 : 0;
        if (s.value != now) {
            s.value = now;
            changed(slot(option(f, i)));
        }
    }
    if (f == F::DrawingMode)
        drawingModeRule(index);
    else if (f == F::ColourMode)
        focusDraw();
    // The draw style options have no rule: the run reads them when it starts.
}

void PanelModel::clickCaption(Field f)
{
    const Batch batch(*this);
    if (f == F::DesignType)
        designTypeRule();
    else if (f == F::ColourCount)
        colourCountRule();
}

void PanelModel::clickDefaultPosition(int index)
{
    static constexpr int kPositions[9][2] = {{0, 0},         {2000, 2000},  {-2000, 2000},
                                             {-2000, -2000}, {2000, -2000}, {0, -2000},
                                             {2000, 0},      {0, 2000},     {-2000, 0}};
    if (index < 0 || index >= 9)
        return;
    const Batch batch(*this);
    setSliderValue(F::XPos, kPositions[index][0]);
    setSliderValue(F::YPos, kPositions[index][1]);
    setText(label(F::XPos), std::to_string(kPositions[index][0]));
    setText(label(F::YPos), std::to_string(kPositions[index][1]));
    focusDraw();
}

void PanelModel::setSwatchColour(int index, ColourValue colour)
{
    const Batch batch(*this);
    ControlState &s = edit(swatch(index));
    if (s.colour == colour)
        return;
    s.colour = colour;
    changed(slot(swatch(index)));
}

void PanelModel::setBackgroundSwatch(ColourValue colour)
{
    const Batch batch(*this);
    ControlState &s = edit(kBackgroundSwatch);
    if (s.colour == colour)
        return;
    s.colour = colour;
    changed(slot(kBackgroundSwatch));
}

void PanelModel::setCanvasBackground(ColourValue colour)
{
    const Batch batch(*this);
    if (m_canvasBackground == colour)
        return;
    m_canvasBackground = colour;
    m_backgroundChanged = true;
}

// ---- The rules ---------------------------------------------------------------

void PanelModel::showValue(Field f)
{
    setText(label(f), std::to_string(state(slider(f)).value));
}

void PanelModel::sliderRule(Field f)
{
    switch (f) {
    case F::LargeWheel:
        largeWheelRule();
        return;
    case F::SmallWheel:
        smallWheelRule();
        return;
    case F::XPos:
    case F::YPos:
        positionRule(f);
        return;
    case F::Thickness:
        thicknessRule();
        return;
    default:
        showValue(f);
        focusDraw();
        return;
    }
}

void PanelModel::largeWheelRule()
{
    const int large = state(slider(F::LargeWheel)).value;
    if (state(slider(F::SmallWheel)).value >= large)
        setSliderValue(F::SmallWheel, large - 1);
    // A new maximum brings the value within it without running the rule;
    // by now the small wheel is below it anyway.
    ControlState &small = edit(slider(F::SmallWheel));
    const int pageStep = large > 10 ? 10 : 1;
    if (small.maximum != large - 1 || small.pageStep != pageStep) {
        small.maximum = large - 1;
        small.minimum = std::min(small.minimum, small.maximum);
        small.value = std::min(small.value, small.maximum);
        small.pageStep = pageStep;
        changed(slot(slider(F::SmallWheel)));
    }
    showValue(F::LargeWheel);
    focusDraw();
}

void PanelModel::smallWheelRule()
{
    // The maximum is 999 until the large wheel first changes, so the small
    // wheel is held below the large one here as well.
    const int large = state(slider(F::LargeWheel)).value;
    if (state(slider(F::SmallWheel)).value >= large)
        setSliderValue(F::SmallWheel, large - 1);
    showValue(F::SmallWheel);
    setEnabled(box(F::AutoSmallWheel), state(slider(F::SmallWheel)).value > 1);
    focusDraw();
}

void PanelModel::positionRule(Field f)
{
    setSliderValue(f, snapDownToTen(state(slider(f)).value));
    showValue(f);
    focusDraw();
}

void PanelModel::thicknessRule()
{
    setDrawStyleEnabled(state(slider(F::Thickness)).value < 2);
    showValue(F::Thickness);
    focusDraw();
}

void PanelModel::drawingModeRule(int index)
{
    m_drawingMode = fieldInfo(F::DrawingMode).texts[std::size_t(index)];
    setSliderGroupEnabled(F::CircleRadius, index == 2);
    setDrawStyleEnabled(index != 1);
    focusDraw();
}

void PanelModel::setSliderGroupEnabled(Field f, bool enabled)
{
    setEnabled(label(f), enabled);
    setEnabled(heading(f), enabled);
    setEnabled(slider(f), enabled);
}

void PanelModel::setDrawStyleEnabled(bool enabled)
{
    setEnabled(heading(F::DrawStyle), enabled);
    for (int i = 0; i < 3; ++i)
        setEnabled(option(F::DrawStyle, i), enabled);
}

void PanelModel::boxRule(Field f)
{
    switch (f) {
    case F::AutoHole:
        automaticBoxRule();
        return;
    case F::AutoRotate:
        rotateRule();
        return;
    case F::AutoWidth:
        stepBoxRule(f, F::WidthStep);
        return;
    case F::AutoHeight:
        stepBoxRule(f, F::HeightStep);
        return;
    case F::AutoSmallWheel:
        smallWheelBoxRule();
        return;
    case F::AutoXPos:
        positionBoxRule(f, F::XStep, F::MoveX);
        return;
    case F::AutoYPos:
        positionBoxRule(f, F::YStep, F::MoveY);
        return;
    default: // the Alter boxes
        focusDraw();
        return;
    }
}

// Hole, Width, Rotate or Height ticked.
bool PanelModel::anyAutomaticBox() const
{
    for (Field f : {F::AutoHole, F::AutoWidth, F::AutoRotate, F::AutoHeight})
        if (state(box(f)).value != 0)
            return true;
    return false;
}

void PanelModel::enableColourMode()
{
    setEnabled(option(F::ColourMode, 1), true);
    setEnabled(option(F::ColourMode, 0), true);
}

// WITHIN is selected whenever the pair is disabled.
void PanelModel::disableColourMode()
{
    selectOption(F::ColourMode, 0);
    setEnabled(option(F::ColourMode, 1), false);
    setEnabled(option(F::ColourMode, 0), false);
}

// The colour-mode rule of the four Automatic boxes Hole, Width, Rotate and
// Height; the Small Wheel box plays no part here. Hole's click does no more.
void PanelModel::automaticBoxRule()
{
    if (!anyAutomaticBox() || state(caption(F::ColourCount)).text == text::kOneColour)
        disableColourMode();
    else
        enableColourMode();
}

void PanelModel::rotateRule()
{
    automaticBoxRule();
    if (state(box(F::AutoRotate)).value != 0) {
        setSliderGroupEnabled(F::RotateStep, true);
    } else {
        setSliderGroupEnabled(F::RotateStep, false);
        setText(label(F::RotateStep), "0");
        setSliderValue(F::RotateStep, 0);
    }
    focusDraw();
}

// Width and Height: the step keeps its value either way.
void PanelModel::stepBoxRule(Field f, Field stepSlider)
{
    automaticBoxRule();
    setSliderGroupEnabled(stepSlider, state(box(f)).value != 0);
    focusDraw();
}

void PanelModel::smallWheelBoxRule()
{
    selectOption(F::ColourMode, 0);
    if (state(box(F::AutoSmallWheel)).value != 0)
        enableColourMode();
    else
        disableColourMode();
    focusDraw();
}

// X Position and Y Position: the step keeps its value, the move goes to 0.
void PanelModel::positionBoxRule(Field f, Field stepSlider, Field moveSlider)
{
    const bool ticked = state(box(f)).value != 0;
    setSliderGroupEnabled(stepSlider, ticked);
    setSliderGroupEnabled(moveSlider, ticked);
    if (!ticked) {
        setSliderValue(moveSlider, 0);
        setText(label(moveSlider), "0");
    }
    focusDraw();
}

void PanelModel::designTypeRule()
{
    focusDraw();
    const std::string &now = state(caption(F::DesignType)).text;
    if (now == text::kHypocycloid)
        setText(caption(F::DesignType), text::kEpicycloid);
    else if (now == text::kEpicycloid)
        setText(caption(F::DesignType), text::kHypoEpicycloid);
    else
        setText(caption(F::DesignType), text::kHypocycloid);
}

// Leaves the focus where it is, so that the space bar advances the count again.
void PanelModel::colourCountRule()
{
    const std::string before = state(caption(F::ColourCount)).text;
    const bool smallWheel = state(box(F::AutoSmallWheel)).value != 0;
    if ((!anyAutomaticBox() || before == text::kFiveColours) && !smallWheel)
        disableColourMode();
    else
        enableColourMode();

    const int count = colourCountOf(before);
    if (count == 0)
        return; // a caption that is none of the five texts: nothing advances
    const int next = count == 5 ? 1 : count + 1;
    setText(caption(F::ColourCount), colourCountText(next));
    for (int i = 1; i < 5; ++i)
        setVisible(swatch(i), i < next);
    if (next == 1)
        disableColourMode();
}

void PanelModel::setCaption(Field f, const std::string &text)
{
    const Batch batch(*this);
    setText(caption(f), text);
}

void PanelModel::showSwatches(int count)
{
    const Batch batch(*this);
    // A caption that is none of the five counts (count 0) leaves them as
    // they are.
    if (count == 0)
        return;
    for (int i = 0; i < 5; ++i)
        setVisible(swatch(i), i < count);
}

void PanelModel::selectDrawingModeText(const std::string &mode)
{
    // The variable is set first, so that it holds the mode even when its
    // button is selected already and no rule runs.
    m_drawingMode = mode;
    const std::vector<const char *> &texts = fieldInfo(F::DrawingMode).texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (mode == texts[i])
            selectOption(F::DrawingMode, static_cast<int>(i));
}

// ---- Settings ------------------------------------------------------------------

FieldValue PanelModel::field(Field f) const
{
    FieldValue v;
    switch (f) {
    case F::DrawingMode:
        v.text = m_drawingMode;
        return v;
    case F::DrawStyle:
        v.number = state(option(f, 1)).value ? 1 : state(option(f, 2)).value ? 2 : 0;
        return v;
    case F::ColourMode:
        v.text = state(option(f, 0)).value ? text::kWithin : text::kEach;
        return v;
    case F::ColourModeEnabled:
        v.number = state(option(F::ColourMode, 0)).enabled ? 1 : 0;
        return v;
    case F::BackColour:
        v.number = m_canvasBackground;
        return v;
    case F::DesignType:
    case F::ColourCount:
        v.text = state(caption(f)).text;
        return v;
    case F::Colours:
        for (int i = 0; i < 5; ++i)
            v.colours[std::size_t(i)] = state(swatch(i)).colour;
        return v;
    default:
        break;
    }
    const FieldInfo &info = fieldInfo(f);
    if (isSlider(info))
        v.number = state(slider(f)).value;
    else if (isBox(info))
        v.number = state(box(f)).value != 0 ? 1 : 0;
    return v;
}

DesignParameters PanelModel::design() const
{
    DesignParameters p;
    for (const FieldInfo &f : designFields())
        setFieldValue(p, f.id, field(f.id));
    return p;
}

std::pair<int, int> PanelModel::range(Field f) const
{
    const FieldInfo &info = fieldInfo(f);
    if (!isSlider(info))
        return {info.minimum, info.maximum};
    const ControlState &s = state(slider(f));
    int highest = std::min(s.maximum, info.maximum);
    // The small wheel's maximum lags behind until the large wheel first
    // changes; it is held below the large wheel all the same.
    if (f == F::SmallWheel)
        highest = std::min(highest, state(slider(F::LargeWheel)).value - 1);
    return {std::max(s.minimum, info.minimum), highest};
}

PanelLimits PanelModel::limits() const
{
    return PanelLimits{state(slider(F::LargeWheel)).value, state(slider(F::SmallWheel)).maximum};
}

bool PanelModel::applyField(Field f, const FieldValue &v)
{
    const Batch batch(*this);
    switch (f) {
    case F::DrawingMode:
        selectDrawingModeText(v.text);
        return true;
    case F::DrawStyle:
        // Selecting an option that is selected already runs nothing.
        selectOption(f, std::clamp(v.number, 0, 2));
        return true;
    case F::ColourMode:
        selectOption(f, v.text == text::kWithin ? 0 : 1);
        return true;
    case F::ColourModeEnabled:
        setEnabled(option(F::ColourMode, 1), v.number != 0);
        setEnabled(option(F::ColourMode, 0), v.number != 0);
        return true;
    case F::BackColour:
        setBackgroundSwatch(v.number);
        setCanvasBackground(v.number);
        return true;
    case F::DesignType:
        // The caption brings its diagram and tool tip along even when it
        // stays as it was.
        setText(caption(f), v.text);
        changed(slot(caption(f)));
        return true;
    case F::ColourCount:
        setText(caption(f), v.text);
        showSwatches(colourCountOf(v.text));
        return true;
    case F::Colours:
        for (int i = 0; i < 5; ++i)
            setSwatchColour(i, v.colours[std::size_t(i)]);
        return true;
    default:
        break;
    }
    const FieldInfo &info = fieldInfo(f);
    if (isSlider(info)) {
        const auto [lowest, highest] = range(f);
        if (v.number < lowest || v.number > highest)
            return false;
        setSliderValue(f, v.number);
        // The label shows its slider even when the value did not change.
        showValue(f);
    } else if (isBox(info)) {
        setBoxChecked(f, v.number != 0);
    }
    return true;
}

// ---- Commands ----------------------------------------------------------------

void PanelModel::resetAll()
{
    const Batch batch(*this);
    // The start-up values go in this order: the rules that run on the way
    // (the wheels, the Automatic boxes, the colour mode) depend on it.
    static constexpr Field kOrder[] = {
        F::LargeWheel, F::SmallWheel,   F::HoleNumber,     F::RotateDegree,
        F::WheelWidth, F::WheelHeight,  F::Division,       F::HeightStep,
        F::WidthStep,  F::Thickness,    F::XStep,          F::YStep,
        F::AutoHole,   F::DesignType,   F::DrawingMode,    F::AutoWidth,
        F::AutoRotate, F::Mirror,       F::Warp,           F::Flip,
        F::AutoHeight, F::Bend,         F::Curve,          F::AutoXPos,
        F::AutoYPos,   F::ColourCount,  F::ColourMode,     F::ColourModeEnabled,
        F::Colours,    F::RotateStep,   F::AutoSmallWheel, F::XPos,
        F::YPos,       F::CircleRadius,
    };
    // Kept: the draw style the user chose, the canvas colour (only its swatch
    // turns white, below) and the Move sliders, which their boxes look after.
    static constexpr Field kKept[] = {F::DrawStyle, F::BackColour, F::MoveX, F::MoveY};
    const auto listed = [](Field f, const auto &list) {
        return std::find(std::begin(list), std::end(list), f) != std::end(list);
    };
    const auto reset = [this](const FieldInfo &f) {
        FieldValue start;
        start.number = f.startNumber;
        start.text = f.startText;
        start.colours = kStartColours;
        applyField(f.id, start);
    };
    for (Field f : kOrder)
        reset(fieldInfo(f));
    // A setting added to the table later starts over too, after the others.
    for (const FieldInfo &f : designFields())
        if (!listed(f.id, kOrder) && !listed(f.id, kKept))
            reset(f);

    setEnabled(slider(F::RotateStep), false);
    setEnabled(heading(F::RotateStep), false);
    setEnabled(label(F::RotateStep), false);
    setBackgroundSwatch(fieldInfo(F::BackColour).startNumber);
}

void PanelModel::resetColours()
{
    const Batch batch(*this);
    for (int i = 0; i < 5; ++i)
        setSwatchColour(i, kStartColours[std::size_t(i)]);
}

void PanelModel::randomWheelsAndColours(RandomSource &random)
{
    const Batch batch(*this);
    // g x 1000 + 1 can reach 1 and 1001, and g x L can reach 0 and L: such
    // values are brought into the sliders' ranges, the small wheel below the
    // large one, so that RANDOM always leaves a design that can be drawn.
    random.reseedFromClock();
    const ControlState &largeSlider = state(slider(F::LargeWheel));
    const int large = std::clamp(wholeNumberOf(random.next() * 1000.0f + 1.0f), largeSlider.minimum,
                                 largeSlider.maximum);
    setSliderValue(F::LargeWheel, large);

    random.reseedFromClock();
    const int l = state(slider(F::LargeWheel)).value;
    const int smallest = state(slider(F::SmallWheel)).minimum;
    const int small = std::clamp(wholeNumberOf(random.next() * static_cast<float>(l)), smallest,
                                 std::max(smallest, l - 1));
    setSliderValue(F::SmallWheel, small);

    for (int i = 0; i < 5; ++i)
        setSwatchColour(i, colourOf(random.next()));
    focusDraw();
}

std::optional<ApplyStep> PanelModel::applyLoaded(const LoadedDesign &design, LoadCanvas &canvas)
{
    const Batch batch(*this);
    m_drawingMode = design.values.text(F::DrawingMode);
    for (const ApplyStep &step : applyOrder(design)) {
        // Old layouts were checked as a whole when they were read, so only
        // a version 2.5 file can stop here.
        if (!controlTakes(step, state(slider(F::SmallWheel)).maximum))
            return step;
        applyStep(step, canvas);
    }
    return std::nullopt;
}

void PanelModel::applyStep(const ApplyStep &step, LoadCanvas &canvas)
{
    FieldValue value;
    value.number = step.value;
    value.text = step.text;
    switch (step.action) {
    case ApplyAction::SetSlider:
        // Checked against the control as it is (controlTakes), not against
        // the wheels' rule: the small wheel's rule pulls it below the large
        // one. The label shows its slider even when the value did not
        // change; a position shows where its rule put it.
        setSliderValue(step.field, step.value);
        showValue(step.field);
        break;
    case ApplyAction::SetCheckBox:
        value.number = checkBoxTicked(step.value) ? 1 : 0;
        applyField(step.field, value);
        break;
    case ApplyAction::EnableColourMode:
        value.number = step.flag ? 1 : 0;
        applyField(step.field, value);
        break;
    case ApplyAction::ApplySmallWheel: {
        // The tick comes back as it was saved, and the box stays usable
        // exactly while the small wheel is above 1. The tick's rule selects
        // WITHIN on its way; the file's colour mode step decides the
        // selection, and a disabled pair keeps the one it had before.
        const int selected = state(option(F::ColourMode, 0)).value ? 0 : 1;
        setBoxChecked(F::AutoSmallWheel, step.flag);
        setEnabled(box(F::AutoSmallWheel), state(slider(F::SmallWheel)).value > 1);
        selectOption(F::ColourMode, selected);
        break;
    }
    case ApplyAction::ClearCanvas:
        flush();
        canvas.clearWithUndo();
        break;
    case ApplyAction::SelectDrawingMode:
        selectDrawingModeText(step.text);
        break;
    case ApplyAction::SetColourMode:
        // Disabled, the pair keeps whichever of the two was selected.
        setEnabled(option(F::ColourMode, 0), step.flag);
        setEnabled(option(F::ColourMode, 1), step.flag);
        if (step.flag)
            applyField(F::ColourMode, value);
        break;
    case ApplyAction::SetCaption:
        if (step.field == F::DesignType || step.field == F::ColourCount) {
            setText(caption(step.field), step.text);
            changed(slot(caption(step.field)));
        }
        break;
    case ApplyAction::SetSwatchColour:
        setSwatchColour(step.index, step.value);
        break;
    case ApplyAction::ShowSwatches:
        showSwatches(colourCountOf(step.text));
        break;
    case ApplyAction::OfferBackColour:
        if (step.value != state(kBackgroundSwatch).colour) {
            // The question comes with the panel showing the loaded design.
            flush();
            canvas.offerBackground(step.value);
        }
        break;
    }
}

} // namespace rsx
