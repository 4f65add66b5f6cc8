#pragma once

// Shared by the panel model's files (PanelModel*.cpp), not by its users:
// naming the controls, and the batch that reports changes once.

#include "PanelModel.h"

namespace rsx::panelcontrols {

using F = Field;

inline constexpr int kIndexes = 5; // at most five options or swatches per setting
inline constexpr int kParts = 7;

inline int codeOf(const ControlId &id)
{
    return (static_cast<int>(id.part) * kFieldCount + static_cast<int>(id.field)) * kIndexes +
           id.index;
}

inline ControlId slider(Field f)
{
    return {Part::Slider, f, 0};
}
inline ControlId label(Field f)
{
    return {Part::Label, f, 0};
}
inline ControlId heading(Field f)
{
    return {Part::Heading, f, 0};
}
inline ControlId box(Field f)
{
    return {Part::Box, f, 0};
}
inline ControlId option(Field f, int i)
{
    return {Part::Option, f, i};
}
inline ControlId caption(Field f)
{
    return {Part::Caption, f, 0};
}
inline ControlId swatch(int i)
{
    return {Part::Swatch, F::Colours, i};
}
inline const ControlId kBackgroundSwatch{Part::Swatch, F::BackColour, 0};

// The sliders with a word above them that is enabled and disabled with them.
inline constexpr Field kHeadedSliders[] = {F::RotateStep, F::WidthStep,   F::HeightStep,
                                           F::XStep,      F::MoveX,       F::YStep,
                                           F::MoveY,      F::CircleRadius};
// Disabled until the option that uses them is chosen.
inline constexpr Field kDisabledAtStart[] = {F::RotateStep, F::WidthStep, F::HeightStep,
                                             F::MoveX,      F::MoveY,     F::CircleRadius,
                                             F::XStep,      F::YStep};

inline bool isSlider(const FieldInfo &f)
{
    return f.kind == FieldKind::Slider && f.id != F::DrawStyle;
}
inline bool isBox(const FieldInfo &f)
{
    return f.kind == FieldKind::Flag && f.id != F::ColourModeEnabled;
}
inline int optionCount(Field f)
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
inline int snapDownToTen(int v)
{
    const int quotient = v / 10 - (v % 10 < 0 ? 1 : 0);
    return quotient * 10;
}

} // namespace rsx::panelcontrols

namespace rsx {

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

} // namespace rsx
