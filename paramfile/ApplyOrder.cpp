#include "ApplyOrder.h"

#include "ColourValue.h"

#include <cstring>

namespace rsx {

namespace {

constexpr const char *kSmallWheel = "smallWheelSlider";
constexpr const char *kLargeWheel = "largeWheelSlider";

class Plan {
public:
    explicit Plan(const LoadedDesign &d) : m_design(d) {}

    // valueNumber names the file value in this layout; it counts only when
    // the file held it (the tails of a 2.5 file are optional).
    void slider(int step, const char *control, int valueNumber, int value)
    {
        add(step, ApplyAction::SetSlider, control, valueNumber).value = value;
    }
    void checkBox(const char *control, int valueNumber, int state)
    {
        add(8, ApplyAction::SetCheckBox, control, valueNumber).value = state;
    }
    ApplyStep &add(int step, ApplyAction action, const char *control = "", int valueNumber = 0)
    {
        ApplyStep s;
        s.step = step;
        s.action = action;
        s.control = control;
        if (valueNumber > 0 && m_design.read[static_cast<std::size_t>(valueNumber)])
            s.valueNumber = valueNumber;
        m_steps.push_back(std::move(s));
        return m_steps.back();
    }
    std::vector<ApplyStep> take() { return std::move(m_steps); }

private:
    const LoadedDesign &m_design;
    std::vector<ApplyStep> m_steps;
};

} // namespace

std::vector<ApplyStep> applyOrder(const LoadedDesign &d)
{
    const ParameterValues &v = d.values;
    const bool v19 = d.version == FileVersion::V1_9;
    const bool v20 = d.version == FileVersion::V2_0;
    // Where a working value comes from differs by layout from value 20 on;
    // 0 where the layout holds none and the default stands.
    const auto only25 = [&](int n) { return d.version == FileVersion::V2_5 ? n : 0; };
    Plan p(d);
    p.slider(1, kLargeWheel, 1, v.largewheel);
    p.slider(2, kSmallWheel, 2, v.smallwheel);
    p.slider(3, "holeSlider", 3, v.holenumber);
    p.slider(3, "rotateDegreeSlider", 4, v.rotatedegree);
    p.slider(3, "rotateStepSlider", 5, v.rotatestep);
    p.slider(3, "wheelWidthSlider", 6, v.wheelwidth);
    p.slider(3, "wheelHeightSlider", 7, v.wheelheight);
    p.slider(4, "divisionSlider", only25(30), v.division);
    p.slider(5, "xStepSlider", only25(36), v.xstep);
    p.slider(6, "yStepSlider", only25(37), v.ystep);
    p.checkBox("autoHoleBox", 8, v.autohole);
    p.checkBox("autoWidthBox", 10, v.autowidth);
    p.checkBox("autoRotateBox", 9, v.autorotate);
    p.checkBox("mirrorBox", 12, v.mirror);
    p.checkBox("warpBox", 14, v.warp);
    p.checkBox("flipBox", 13, v.flip);
    p.checkBox("autoHeightBox", 11, v.autoheight);
    p.checkBox("bendBox", 15, v.bend);
    p.checkBox("curveBox", 16, v.curve);
    p.checkBox("autoXPosBox", only25(34), v.autoxpos);
    p.checkBox("autoYPosBox", only25(35), v.autoypos);
    p.add(9, ApplyAction::EnableColourMode, "eachButton,withinButton", v20 ? 0 : 26).flag =
        v.colourmodeenabled;
    p.add(10, ApplyAction::ApplySmallWheel, "autoSmallWheelBox",
          v19   ? 0
          : v20 ? 29
                : 28)
        .flag = d.smallWheelValue();
    p.slider(11, "thicknessSlider", only25(31), v.thickness);
    p.slider(12, "xPosSlider", only25(32), v.xpos);
    p.slider(13, "yPosSlider", only25(33), v.ypos);
    p.add(14, ApplyAction::ClearCanvas, "canvasView");
    p.add(15, ApplyAction::SelectDrawingMode, "linesButton,dotsButton,circlesButton", 17).text =
        v.drawingmode;
    ApplyStep &mode = p.add(16, ApplyAction::SetColourMode, "withinButton,eachButton");
    mode.flag = v.colourmodeenabled;
    mode.text = v.colourmode;
    p.slider(17, "radiusSlider", 18, v.circleradius);
    p.add(18, ApplyAction::SetCaption, "colourCountButton", 19).text = v.colourcount;
    p.add(19, ApplyAction::SetCaption, "designTypeButton", v19 ? 0 : 20).text = v.designtype;
    const char *swatches[] = {"paletteSwatch1", "paletteSwatch2", "paletteSwatch3",
                              "paletteSwatch4", "paletteSwatch5"};
    for (int i = 0; i < 5; ++i)
        p.add(20, ApplyAction::SetSwatchColour, swatches[i], (v19 ? 20 : 21) + i).value =
            v.colours[static_cast<std::size_t>(i)];
    p.add(21, ApplyAction::ShowSwatches, "colourCountButton", 19).text = v.colourcount;
    p.add(22, ApplyAction::OfferBackColour, "canvasView", only25(29)).value = v.backcolour;
    return p.take();
}

std::pair<int, int> controlRange(const ApplyStep &s, int smallWheelMaximum)
{
    switch (s.action) {
    case ApplyAction::SetSlider:
        if (std::strcmp(s.control, kSmallWheel) == 0)
            return {1, smallWheelMaximum};
        for (const FieldInfo &f : designFields())
            if (f.kind == FieldKind::Slider && std::strcmp(f.control, s.control) == 0)
                return {f.minimum, f.maximum};
        return {0, 0};
    case ApplyAction::SetCheckBox:
        return {0, 2};
    case ApplyAction::SetSwatchColour:
    case ApplyAction::OfferBackColour:
        return {0, kMaxColourValue};
    default:
        return {0, 0};
    }
}

bool controlTakes(const ApplyStep &s, int smallWheelMaximum)
{
    switch (s.action) {
    case ApplyAction::SetSlider:
    case ApplyAction::SetCheckBox:
    case ApplyAction::SetSwatchColour:
    case ApplyAction::OfferBackColour: {
        const auto [lo, hi] = controlRange(s, smallWheelMaximum);
        return s.value >= lo && s.value <= hi;
    }
    default:
        return true;
    }
}

bool checkBoxTicked(int state)
{
    return state != 0;
}

std::optional<Rejection> firstRejectedStep(const LoadedDesign &d, const PanelLimits &panel)
{
    int large = panel.largeWheel;
    int smallMaximum = panel.smallWheelMaximum;
    for (const ApplyStep &s : applyOrder(d)) {
        if (!controlTakes(s, smallMaximum))
            return Rejection{s, smallMaximum};
        // The large wheel's handler runs only when its value changes, and
        // only then does the small wheel's maximum follow it.
        if (s.action == ApplyAction::SetSlider && std::strcmp(s.control, kLargeWheel) == 0 &&
            s.value != large) {
            large = s.value;
            smallMaximum = large - 1;
        }
    }
    return std::nullopt;
}

} // namespace rsx
