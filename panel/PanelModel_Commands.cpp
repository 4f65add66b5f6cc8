// The commands that act on the panel as a whole: Reset ALL parameters,
// Reset colours, RANDOM and Load's apply order.

#include "PanelModel.h"

#include "LoadedDesign.h"
#include "PanelControls.h"
#include "RandomSource.h"

#include <algorithm>
#include <iterator>

namespace rsx {

using namespace panelcontrols;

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

std::optional<std::pair<int, int>> PanelModel::stepRange(const ApplyStep &step) const
{
    switch (step.action) {
    case ApplyAction::SetSlider: {
        const ControlState &s = state(slider(step.field));
        return std::make_pair(s.minimum, s.maximum);
    }
    case ApplyAction::SetCheckBox:
        return std::make_pair(0, 2);
    case ApplyAction::SetSwatchColour:
    case ApplyAction::OfferBackColour:
        return std::make_pair(0, int(kMaxColourValue));
    default:
        return std::nullopt;
    }
}

std::optional<RefusedStep> PanelModel::applyLoaded(const LoadedDesign &design, LoadCanvas &canvas)
{
    const Batch batch(*this);
    m_drawingMode = design.values.text(F::DrawingMode);
    for (const ApplyStep &step : applyOrder(design)) {
        // Checked against the control as it is now, so the small wheel's
        // maximum is whatever the large wheel's rule left it. Load runs an
        // old layout on a copy first, so only a version 2.5 file stops here.
        if (const auto range = stepRange(step)) {
            const auto [lowest, highest] = *range;
            if (step.value < lowest || step.value > highest)
                return RefusedStep{step, lowest, highest};
        }
        applyStep(step, canvas);
    }
    return std::nullopt;
}

std::optional<RefusedStep> PanelModel::firstRefusedStep(const LoadedDesign &design) const
{
    struct NoCanvas : LoadCanvas {
        void clearWithUndo() override {}
        void offerBackground(ColourValue) override {}
    } canvas;
    PanelModel copy(*this);
    copy.m_observer = nullptr;
    return copy.applyLoaded(design, canvas);
}

void PanelModel::applyStep(const ApplyStep &step, LoadCanvas &canvas)
{
    FieldValue value;
    value.number = step.value;
    value.text = step.text;
    switch (step.action) {
    case ApplyAction::SetSlider:
        // Checked against the control as it is (stepRange), not against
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
