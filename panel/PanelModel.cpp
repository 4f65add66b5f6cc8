/*
 * Keeps every panel control's state in one flat table, applies changes through setters, and
 * reports the changes to an observer. The constructor builds the table from designFields().
 * m_slotOf maps each ControlId's code to a slot in the parallel vectors m_ids and m_states. Each
 * setter records a changed slot only once, and a Batch held by every user-level operation flushes
 * the list to the observer when the outermost batch ends, so a chain of rules is reported
 * together. field() and design() read the settings back out of the controls, and applyField()
 * writes a loaded value, turning away slider values outside range().
 */
#include "PanelModel.h"

#include "PanelControls.h"

#include <algorithm>
#include <stdexcept>

namespace rsx {

using namespace panelcontrols;

PanelModel::PanelModel()
{
    // The table is indexed by codeOf, which is (part * kFieldCount + field) * kIndexes + index. A
    // slot of -1 means there is no such control.
    m_slotOf.assign(std::size_t(kParts * kFieldCount * kIndexes), -1);
    // Each control's slot is the size of m_ids before the push, which keeps m_ids and m_states
    // parallel. Adding the same id twice would repoint its code to the newer slot.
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
            // The position and step sliders page by 100 and all others by 10.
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
            // All five colour swatches exist from the start, but only the first is visible until
            // the colour count shows more.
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
        }
    }
    for (Field f : kHeadedSliders)
        add(heading(f), ControlState{});
    add(heading(F::DrawStyle), ControlState{});

    // edit() changes state without calling changed(), so nothing built here is reported to the
    // observer.
    for (Field f : kDisabledAtStart) {
        edit(slider(f)).enabled = false;
        edit(label(f)).enabled = false;
        edit(heading(f)).enabled = false;
    }
    edit(box(F::AutoSmallWheel)).enabled = false;
    edit(option(F::ColourMode, 0)).enabled = false;
    edit(option(F::ColourMode, 1)).enabled = false;
    // This must come after the last add, because changed() indexes m_isChanged by slot.
    m_isChanged.assign(m_states.size(), false);
}

// ---- Controls ----------------------------------------------------------------

int PanelModel::slot(const ControlId &id) const
{
    const int code = codeOf(id);
    // A code outside the table, such as one from a negative part, maps to -1 and throws rather
    // than reading out of bounds.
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
    // A control changed several times within one batch is reported once, in the order it first
    // changed.
    if (m_isChanged[std::size_t(s)])
        return;
    m_isChanged[std::size_t(s)] = true;
    m_changed.push_back(s);
}

void PanelModel::flush()
{
    if (m_changed.empty())
        return;
    // The flags are cleared and the list emptied before the observer is told, so changes the
    // observer makes in response are collected anew.
    std::vector<ControlId> ids;
    ids.reserve(m_changed.size());
    for (int s : m_changed) {
        ids.push_back(m_ids[std::size_t(s)]);
        m_isChanged[std::size_t(s)] = false;
    }
    m_changed.clear();
    if (m_observer)
        m_observer->panelChanged(ids);
}

// These setters take no Batch of their own. Outside a batch, their changes wait until some later
// batch ends.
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
    // std::max keeps the clamp's bounds ordered even if the maximum fell below the minimum. For
    // example, with a range of 0 to 500, a value of 700 becomes 500. The slider rule runs only
    // when the value really changes.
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
    // Choosing the option already selected returns before any rule runs.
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
    // Only the nine table entries are valid; any other index does nothing.
    if (index < 0 || index >= 9)
        return;
    const Batch batch(*this);
    setSliderValue(F::XPos, kPositions[index][0]);
    setSliderValue(F::YPos, kPositions[index][1]);
    // setSliderValue does not write the labels, so they are set here to match.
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

// ---- Settings ------------------------------------------------------------------

FieldValue PanelModel::field(Field f) const
{
    FieldValue v;
    switch (f) {
    case F::DrawingMode:
        v.text = m_drawingMode;
        return v;
    case F::DrawStyle:
        // Option 1 gives 1, option 2 gives 2, and anything else gives 0.
        v.number = state(option(f, 1)).value ? 1 : state(option(f, 2)).value ? 2 : 0;
        return v;
    case F::ColourMode:
        v.text = state(option(f, 0)).value ? text::kWithin : text::kEach;
        return v;
    case F::ColourModeEnabled:
        // Whether colour mode is enabled is read from option 0 alone. applyField sets both
        // options, so the two stay equal.
        v.number = state(option(F::ColourMode, 0)).enabled ? 1 : 0;
        return v;
    case F::BackColour:
        v.number = state(kBackgroundSwatch).colour;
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
    // For SmallWheel with the large wheel at 40, the highest value allowed is at most 39.
    int highest = std::min(s.maximum, info.maximum);
    // The small wheel's maximum lags behind until the large wheel first
    // changes; it is held below the large wheel all the same.
    if (f == F::SmallWheel)
        highest = std::min(highest, state(slider(F::LargeWheel)).value - 1);
    return {std::max(s.minimum, info.minimum), highest};
}

// Returns false only for a slider value outside range(), and in that case nothing changes; every
// other field returns true.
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
        return true;
    case F::DesignType:
        // The caption brings its diagram and tool tip along even when it
        // stays as it was.
        setText(caption(f), v.text);
        // setText returns early when the text is equal, so the slot is marked by hand to force a
        // report.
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
        // For example, SmallWheel 45 against a large wheel of 40 is turned away here instead of
        // being clamped as setSliderValue would.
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

} // namespace rsx
