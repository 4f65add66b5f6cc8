#pragma once

#include "LoadedDesign.h"

#include <string>
#include <vector>

namespace rsx {

// What Load does at one step of its apply order. Every change of a slider's
// value, a check box's state or the selected option runs that control's own
// handler; writing the value a control already has runs nothing.
enum class ApplyAction {
    SetSlider,         // write `value` into the field's slider
    SetCheckBox,       // write the state `value` into the field's check box
    EnableColourMode,  // enable (flag) or disable EACH and then WITHIN; no handler
    ApplySmallWheel,   // the file's small-wheel value `flag` for its check box
    ClearCanvas,       // takesnapshot, enable UNDO, clear the canvas
    SelectDrawingMode, // select the mode button `text` names, if any
    SetColourMode,     // `flag`: enable both and select WITHIN when `text` is
                       // "within", else EACH; not `flag`: disable both
    SetCaption,        // `text` as the field's caption; no handler
    SetSwatchColour,   // `value` as the colour of palette swatch `index`
    ShowSwatches,      // show the swatches the colour count `text` names
    OfferBackColour,   // the file's background colour `value`: ask when it
                       // differs from the background swatch (Load's step after
                       // the apply order)
};

struct ApplyStep {
    int step = 0; // apply step number, 1 to 21; 22 for the background colour
    ApplyAction action = ApplyAction::SetSlider;
    Field field = Field::LargeWheel; // the setting written
    int index = 0;                   // which of the five colours
    int valueNumber = 0;             // the file value it comes from; 0 for a default
    int value = 0;
    bool flag = false;
    std::string text;
};

// Every step of the apply order, in order. The value labels are not steps of
// their own: each slider's change handler keeps its label equal to it.
// Whether a control takes a step's value is the panel's to say, at the
// moment the step comes.
std::vector<ApplyStep> applyOrder(const LoadedDesign &design);

// A check box state 2 is the toolkit's grayed box, which shows its tick: it
// is applied as ticked.
bool checkBoxTicked(int state);

} // namespace rsx
