#include "FieldWidgets.h"

#include "ui_Form1.h"

#include <stdexcept>
#include <string>

namespace rsx {

FieldWidgetMap fieldWidgetMap(Ui::Form1 &ui)
{
    FieldWidgetMap map;
    const auto slider = [&](Field f, QScrollBar *s, QLabel *l) {
        map[static_cast<std::size_t>(f)].slider = s;
        map[static_cast<std::size_t>(f)].label = l;
    };
    const auto box = [&](Field f, QCheckBox *b) { map[static_cast<std::size_t>(f)].box = b; };
    const auto at = [&](Field f) -> FieldWidgets & { return map[static_cast<std::size_t>(f)]; };
    using F = Field;

    slider(F::LargeWheel, ui.largeWheelSlider, ui.largeWheelLabel);
    slider(F::SmallWheel, ui.smallWheelSlider, ui.smallWheelLabel);
    slider(F::HoleNumber, ui.holeSlider, ui.holeLabel);
    slider(F::RotateDegree, ui.rotateDegreeSlider, ui.rotateDegreeLabel);
    slider(F::RotateStep, ui.rotateStepSlider, ui.rotateStepLabel);
    slider(F::WheelWidth, ui.wheelWidthSlider, ui.wheelWidthLabel);
    slider(F::WheelHeight, ui.wheelHeightSlider, ui.wheelHeightLabel);
    at(F::DesignType).caption = ui.designTypeButton;
    box(F::Mirror, ui.mirrorBox);
    box(F::Flip, ui.flipBox);
    box(F::Warp, ui.warpBox);
    box(F::Bend, ui.bendBox);
    box(F::Curve, ui.curveBox);
    box(F::AutoHole, ui.autoHoleBox);
    box(F::AutoRotate, ui.autoRotateBox);
    box(F::AutoWidth, ui.autoWidthBox);
    box(F::AutoHeight, ui.autoHeightBox);
    box(F::AutoXPos, ui.autoXPosBox);
    box(F::AutoYPos, ui.autoYPosBox);
    box(F::AutoSmallWheel, ui.autoSmallWheelBox);
    at(F::ColourCount).caption = ui.colourCountButton;
    at(F::Colours).swatches = {ui.paletteSwatch1, ui.paletteSwatch2, ui.paletteSwatch3,
                               ui.paletteSwatch4, ui.paletteSwatch5};
    at(F::ColourMode).options = {ui.withinButton, ui.eachButton};
    at(F::ColourModeEnabled).options = {ui.withinButton, ui.eachButton};
    at(F::BackColour).swatch = ui.backgroundSwatch;
    slider(F::Division, ui.divisionSlider, ui.divisionLabel);
    slider(F::WidthStep, ui.widthStepSlider, ui.widthStepLabel);
    slider(F::HeightStep, ui.heightStepSlider, ui.heightStepLabel);
    slider(F::MoveX, ui.moveXSlider, ui.moveXLabel);
    slider(F::MoveY, ui.moveYSlider, ui.moveYLabel);
    at(F::DrawingMode).options = {ui.linesButton, ui.dotsButton, ui.circlesButton};
    at(F::DrawStyle).options = {ui.solidStyleOption, ui.dashedStyleOption, ui.dottedStyleOption};
    slider(F::Thickness, ui.thicknessSlider, ui.thicknessLabel);
    slider(F::CircleRadius, ui.radiusSlider, ui.radiusLabel);
    slider(F::XPos, ui.xPosSlider, ui.xPosLabel);
    slider(F::YPos, ui.yPosSlider, ui.yPosLabel);
    slider(F::XStep, ui.xStepSlider, ui.xStepLabel);
    slider(F::YStep, ui.yStepSlider, ui.yStepLabel);
    checkFieldWidgetMap(map);
    return map;
}

namespace {

bool complete(const FieldInfo &f, const FieldWidgets &w)
{
    const auto all = [](const auto &list) {
        for (const auto *p : list)
            if (!p)
                return false;
        return true;
    };
    switch (f.kind) {
    case FieldKind::Slider:
        // The draw style is a slider of three option buttons.
        if (f.id == Field::DrawStyle)
            return w.options.size() == 3 && all(w.options);
        return w.slider && w.label;
    case FieldKind::Flag:
        return w.box || (!w.options.empty() && all(w.options));
    case FieldKind::Text:
        return w.caption || (w.options.size() == f.texts.size() && all(w.options));
    case FieldKind::Colours:
        return all(w.swatches);
    case FieldKind::Colour:
        return w.swatch != nullptr;
    }
    return false;
}

} // namespace

void checkFieldWidgetMap(const FieldWidgetMap &map)
{
    for (const FieldInfo &f : designFields())
        if (!complete(f, map[static_cast<std::size_t>(f.id)]))
            throw std::logic_error(std::string("The window has no control for the setting ") +
                                   f.name + '.');
}

} // namespace rsx
