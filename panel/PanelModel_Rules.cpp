// The control rules: what each control's change does to the others.

#include "PanelModel.h"

#include "PanelControls.h"

namespace rsx {

using namespace panelcontrols;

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

} // namespace rsx
