#pragma once

#include "ApplyOrder.h"
#include "DesignParameters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rsx {

class RandomSource;
struct LoadedDesign;

// The kinds of control on the six tab pages. A control is named by its kind,
// the setting it shows and, for option buttons and palette swatches, its
// number: (Slider, LargeWheel), (Label, LargeWheel) for the value label
// beside it, (Heading, WidthStep) for the word above a slider that is
// enabled with it, (Option, DrawingMode, 2) for CIRCLES, (Swatch, Colours,
// 0) for the first palette colour, (Swatch, BackColour) for the background.
enum class Part : std::uint8_t { Slider, Label, Heading, Box, Option, Caption, Swatch };

struct ControlId {
    Part part = Part::Slider;
    Field field = Field::LargeWheel;
    int index = 0;

    bool operator==(const ControlId &o) const
    {
        return part == o.part && field == o.field && index == o.index;
    }
    bool operator!=(const ControlId &o) const { return !(*this == o); }
};

// What a control shows. Which members mean something depends on its part:
// a slider's value and range, a box's or option's `value` (1 checked), a
// label's or caption's text, a swatch's colour; every control is enabled or
// not and shown or not.
struct ControlState {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int pageStep = 10;
    bool enabled = true;
    bool visible = true;
    std::string text;
    ColourValue colour = 0;

    bool operator==(const ControlState &o) const
    {
        return value == o.value && minimum == o.minimum && maximum == o.maximum &&
               pageStep == o.pageStep && enabled == o.enabled && visible == o.visible &&
               text == o.text && colour == o.colour;
    }
    bool operator!=(const ControlState &o) const { return !(*this == o); }
};

// Who follows the panel: the document that holds it, which tells its views.
class PanelObserver {
public:
    virtual ~PanelObserver() = default;
    // The controls that changed, each once, in the order they first changed,
    // reported when the outermost operation has finished.
    virtual void panelChanged(const std::vector<ControlId> &changed) = 0;
    // A rule ended with "focus to DRAW"; the window moves the focus while
    // DRAW is enabled.
    virtual void focusDrawRequested() = 0;
};

// What Load needs of the canvas while it applies a design: the canvas
// cleared in the middle of the order, and the file's background colour
// offered at its end (only when it differs from the background swatch).
class LoadCanvas {
public:
    virtual ~LoadCanvas() = default;
    virtual void clearWithUndo() = 0;
    virtual void offerBackground(ColourValue colour) = 0;
};

// A step of Load's apply order whose control turned its value away, with
// the lowest and highest value that control took at that moment.
struct RefusedStep {
    ApplyStep step;
    int lowest = 0;
    int highest = 0;
};

// The state of every control of the six tab pages and the rules that tie them
// together. An operation that sets a control as code would (setSliderValue,
// setBoxChecked, selectOption, the clicks) runs that control's rule when the
// value changes, at once and nested inside the operation that set it; the
// same value runs nothing. Captions, colours, ranges, enabled states and
// visibility set directly run no rule. Plain C++: the window mirrors it, the
// renderer and the tests use it without a window.
class PanelModel {
public:
    PanelModel(); // the window at start-up, after its start-up steps

    void setObserver(PanelObserver *observer) { m_observer = observer; }

    // ---- Controls ------------------------------------------------------------
    const ControlState &state(const ControlId &id) const;
    // Every control, in a fixed order.
    const std::vector<ControlId> &controls() const;

    void setSliderValue(Field slider, int value); // kept in the slider's range
    void setBoxChecked(Field box, bool ticked);
    void selectOption(Field field, int index); // DrawingMode, DrawStyle, ColourMode
    void clickCaption(Field field);            // DesignType or ColourCount
    void clickDefaultPosition(int index);      // 0 to 8
    // Set as code sets them: no rule runs.
    void setCaption(Field field, const std::string &caption); // DesignType or ColourCount
    void showSwatches(int count); // the first `count` (1 to 5; other counts change nothing)
    void setSwatchColour(int index, ColourValue colour);
    // The background swatch. The colour the canvas is drawn on is the
    // canvas's own (the swatch may show another after Reset): the document
    // that holds both sets the swatch when the canvas changes.
    void setBackgroundSwatch(ColourValue colour);

    // ---- Settings ------------------------------------------------------------
    FieldValue field(Field field) const;
    DesignParameters design() const;
    // The values a slider takes now (the small wheel stays below the large
    // one, even before the large wheel first changed).
    std::pair<int, int> range(Field field) const;
    // Writes a setting as code of the window would; false, with nothing
    // changed, when a slider cannot take the value now. The background
    // colour here is the swatch's; the canvas's is its owner's to set.
    bool applyField(Field field, const FieldValue &value);
    const std::string &drawingMode() const { return m_drawingMode; }
    // The values the control that a step of Load's apply order writes takes
    // at this moment: a slider its own range (the small wheel's maximum is
    // 999 until the large wheel first changes, then the large wheel less 1;
    // its rule pulls a value at or above the large wheel down), a check box
    // the states 0 to 2, a swatch or the canvas a ColourValue. Nothing for
    // a step that writes no such value.
    std::optional<std::pair<int, int>> stepRange(const ApplyStep &step) const;

    // ---- Commands ------------------------------------------------------------
    // Reset ALL parameters after its question: the start-up values in the
    // order the rules need, then the rotate step group disabled and the
    // background swatch white (the canvas keeps its colour).
    void resetAll();
    void resetColours();
    // RANDOM after its question: a large wheel, a small wheel below it and
    // five colours, always a design that can be drawn.
    void randomWheelsAndColours(RandomSource &random);
    // Applies a checked parameter file in Load's fixed order. Returns the
    // step whose control turned its value away (what came before it stays),
    // or nothing when the whole order went in.
    std::optional<RefusedStep> applyLoaded(const LoadedDesign &design, LoadCanvas &canvas);
    // Load's order run on a copy of this panel that nobody observes and no
    // canvas follows: the step that would be turned away, if any. This
    // panel stays as it is.
    std::optional<RefusedStep> firstRefusedStep(const LoadedDesign &design) const;

private:
    class Batch;
    friend class Batch;

    ControlState &edit(const ControlId &id);
    int slot(const ControlId &id) const;
    void setEnabled(const ControlId &id, bool enabled);
    void setVisible(const ControlId &id, bool visible);
    void setText(const ControlId &id, const std::string &text);
    void focusDraw();
    void changed(int slot);
    // Reports the changes so far, inside an operation too (before the canvas
    // is asked to do something, so that the widgets show the panel by then).
    void flush();

    // The rules, one per control event.
    void sliderRule(Field slider);
    void largeWheelRule();
    void smallWheelRule();
    void positionRule(Field slider);
    void thicknessRule();
    void drawingModeRule(int index);
    void boxRule(Field box);
    void automaticBoxRule();
    void rotateRule();
    void stepBoxRule(Field box, Field stepSlider);
    void smallWheelBoxRule();
    void positionBoxRule(Field box, Field stepSlider, Field moveSlider);
    void designTypeRule();
    void colourCountRule();

    bool anyAutomaticBox() const;
    void enableColourMode();
    void disableColourMode();
    void showValue(Field slider);
    void setSliderGroupEnabled(Field slider, bool enabled);
    void setDrawStyleEnabled(bool enabled);
    void selectDrawingModeText(const std::string &mode);
    void applyStep(const ApplyStep &step, LoadCanvas &canvas);

    std::vector<ControlId> m_ids;
    std::vector<int> m_slotOf; // by the id's code; -1 where no control is
    std::vector<ControlState> m_states;
    std::string m_drawingMode = text::kLines;

    PanelObserver *m_observer = nullptr;
    int m_depth = 0;
    std::vector<int> m_changed;
    std::vector<bool> m_isChanged;
};

} // namespace rsx
