#include "ApplyOrder.h"

#include <array>

namespace rsx {

namespace {

using F = Field;

// The value number a field comes from in this file's layout; 0 where the
// layout holds none and the working default stands. Up to value 19 every
// layout is the field table's; from 20 on versions 1.9 and 2.0 keep their own.
int sourceOf(const LoadedDesign &d, Field field, int index = 0)
{
    const FieldInfo &f = fieldInfo(field);
    if (!f.stored())
        return 0;
    const int n = f.filePosition + index;
    if (n < 20 || !d.isOldVersion())
        return n;
    const bool v19 = d.version == FileVersion::V1_9;
    switch (field) {
    case F::Colours:
        return (v19 ? 20 : 21) + index;
    case F::DesignType:
        return v19 ? 0 : 20;
    case F::ColourModeEnabled:
        return v19 ? 26 : 0;
    case F::AutoSmallWheel:
        return v19 ? 0 : 29;
    default:
        return 0;
    }
}

class Plan {
public:
    explicit Plan(const LoadedDesign &d) : m_design(d) {}

    void slider(int step, Field field)
    {
        add(step, ApplyAction::SetSlider, field).value = m_design.values[field];
    }
    void checkBox(Field field)
    {
        add(8, ApplyAction::SetCheckBox, field).value = m_design.values[field];
    }
    // The value number counts only when the file held it (the tails of a 2.5
    // file are optional).
    ApplyStep &add(int step, ApplyAction action, Field field, int index = 0)
    {
        ApplyStep s;
        s.step = step;
        s.action = action;
        s.field = field;
        s.index = index;
        const int n = action == ApplyAction::ClearCanvas ? 0 : sourceOf(m_design, field, index);
        if (n > 0 && m_design.read[static_cast<std::size_t>(n)])
            s.valueNumber = n;
        m_covered[static_cast<std::size_t>(field)] = true;
        m_steps.push_back(std::move(s));
        return m_steps.back();
    }
    bool covered(Field field) const { return m_covered[static_cast<std::size_t>(field)]; }
    std::vector<ApplyStep> take() { return std::move(m_steps); }

private:
    const LoadedDesign &m_design;
    std::vector<ApplyStep> m_steps;
    std::array<bool, kFieldCount> m_covered{};
};

} // namespace

std::vector<ApplyStep> applyOrder(const LoadedDesign &d)
{
    const ParameterValues &v = d.values;
    Plan p(d);
    p.slider(1, F::LargeWheel);
    p.slider(2, F::SmallWheel);
    for (Field f : {F::HoleNumber, F::RotateDegree, F::RotateStep, F::WheelWidth, F::WheelHeight})
        p.slider(3, f);
    p.slider(4, F::Division);
    p.slider(5, F::XStep);
    p.slider(6, F::YStep);
    for (Field f : {F::AutoHole, F::AutoWidth, F::AutoRotate, F::Mirror, F::Warp, F::Flip,
                    F::AutoHeight, F::Bend, F::Curve, F::AutoXPos, F::AutoYPos})
        p.checkBox(f);
    p.add(9, ApplyAction::EnableColourMode, F::ColourModeEnabled).flag =
        v[F::ColourModeEnabled] != 0;
    p.add(10, ApplyAction::ApplySmallWheel, F::AutoSmallWheel).flag = d.smallWheelValue();
    p.slider(11, F::Thickness);
    p.slider(12, F::XPos);
    p.slider(13, F::YPos);
    p.add(14, ApplyAction::ClearCanvas, F::BackColour);
    p.add(15, ApplyAction::SelectDrawingMode, F::DrawingMode).text = v.text(F::DrawingMode);
    ApplyStep &mode = p.add(16, ApplyAction::SetColourMode, F::ColourMode);
    mode.flag = v[F::ColourModeEnabled] != 0;
    mode.text = v.text(F::ColourMode);
    p.slider(17, F::CircleRadius);
    p.add(18, ApplyAction::SetCaption, F::ColourCount).text = v.text(F::ColourCount);
    p.add(19, ApplyAction::SetCaption, F::DesignType).text = v.text(F::DesignType);
    for (int i = 0; i < 5; ++i)
        p.add(20, ApplyAction::SetSwatchColour, F::Colours, i).value =
            v.colours[static_cast<std::size_t>(i)];
    p.add(21, ApplyAction::ShowSwatches, F::ColourCount).text = v.text(F::ColourCount);
    // A stored setting the order above does not name yet is applied after
    // it, the way its kind of control takes a value.
    for (const FieldInfo &f : designFields()) {
        if (!f.stored() || p.covered(f.id))
            continue;
        if (f.kind == FieldKind::Slider)
            p.slider(21, f.id);
        else if (f.kind == FieldKind::Flag)
            p.add(21, ApplyAction::SetCheckBox, f.id).value = v[f.id];
        else if (f.kind == FieldKind::Text)
            p.add(21, ApplyAction::SetCaption, f.id).text = v.text(f.id);
    }
    p.add(22, ApplyAction::OfferBackColour, F::BackColour).value = v[F::BackColour];
    return p.take();
}

bool checkBoxTicked(int state)
{
    return state != 0;
}

} // namespace rsx
