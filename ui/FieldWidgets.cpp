/*
 * Builds the one table from each design setting to the main form's controls and checks it before
 * anyone uses it. fieldWidgetMap() registers fields through small helpers that record the heading
 * and hand out the next Tab stop, so the order of the calls is the Tab order.
 * checkFieldWidgetMap() then walks the field table and throws std::logic_error at the first field
 * with no control of its kind, no spoken name or no Tab stop. panelForm() wraps the checked map
 * with the headings, position buttons and command widgets, and fieldsInTabOrder() reads the stops
 * back as an ordered list of fields.
 */
#include "FieldWidgets.h"

#include "Accessibility.h"
#include "ui_Form1.h"

#include <QGroupBox>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rsx {

std::vector<QWidget *> FieldWidgets::controls() const
{
    // Unset members are skipped, so a slider field gives just its scroll bar. The value label,
    // heading and word are never Tab stops and never appear here.
    std::vector<QWidget *> list;
    const auto add = [&list](QWidget *w) {
        if (w)
            list.push_back(w);
    };
    add(slider);
    add(box);
    add(caption);
    for (QAbstractButton *b : options)
        add(b);
    for (QPushButton *b : swatches)
        add(b);
    add(swatch);
    return list;
}

// Page by page, each field where Tab takes it: the controls of a page in
// reading order, column by column where they stand in columns.
FieldWidgetMap fieldWidgetMap(Ui::Form1 &ui)
{
    FieldWidgetMap map;
    int stop = 0;
    // Each call takes the next stop: LargeWheel gets 0, SmallWheel 1, and DesignType, the first
    // CHANGE field, gets 7. Registering a field twice would overwrite its heading and move it to
    // the later stop.
    const auto at = [&](Field f, const QWidget *heading) -> FieldWidgets & {
        FieldWidgets &w = map[static_cast<std::size_t>(f)];
        w.heading = heading;
        w.tabStop = stop++;
        return w;
    };
    // The word defaults to nullptr, so the MISC, MODES and POSITION sliders are named by their
    // heading alone.
    const auto slider = [&](Field f, QScrollBar *s, QLabel *l, const QLabel *heading,
                            const QLabel *word = nullptr) {
        FieldWidgets &w = at(f, heading);
        w.slider = s;
        w.label = l;
        w.word = word;
    };
    const auto box = [&](Field f, QCheckBox *b, const QLabel *heading) { at(f, heading).box = b; };
    using F = Field;

    // WHEELS
    slider(F::LargeWheel, ui.largeWheelSlider, ui.largeWheelLabel, ui.sizeHeading, ui.largeWord);
    slider(F::SmallWheel, ui.smallWheelSlider, ui.smallWheelLabel, ui.sizeHeading, ui.smallWord);
    slider(F::HoleNumber, ui.holeSlider, ui.holeLabel, ui.holeHeading, ui.numberWord);
    slider(F::RotateDegree, ui.rotateDegreeSlider, ui.rotateDegreeLabel, ui.rotateHeading,
           ui.degreeWord);
    slider(F::RotateStep, ui.rotateStepSlider, ui.rotateStepLabel, ui.rotateHeading, ui.stepWord);
    slider(F::WheelWidth, ui.wheelWidthSlider, ui.wheelWidthLabel, ui.widthHeading, ui.xWord);
    slider(F::WheelHeight, ui.wheelHeightSlider, ui.wheelHeightLabel, ui.heightHeading, ui.yWord);
    // CHANGE
    at(F::DesignType, ui.designTypeHeading).caption = ui.designTypeButton;
    box(F::Mirror, ui.mirrorBox, ui.alterHeading);
    box(F::Flip, ui.flipBox, ui.alterHeading);
    box(F::Warp, ui.warpBox, ui.alterHeading);
    box(F::Bend, ui.bendBox, ui.alterHeading);
    box(F::Curve, ui.curveBox, ui.alterHeading);
    box(F::AutoHole, ui.autoHoleBox, ui.automaticHeading);
    box(F::AutoRotate, ui.autoRotateBox, ui.automaticHeading);
    box(F::AutoWidth, ui.autoWidthBox, ui.automaticHeading);
    box(F::AutoHeight, ui.autoHeightBox, ui.automaticHeading);
    box(F::AutoXPos, ui.autoXPosBox, ui.automaticHeading);
    box(F::AutoYPos, ui.autoYPosBox, ui.automaticHeading);
    box(F::AutoSmallWheel, ui.autoSmallWheelBox, ui.automaticHeading);
    // COLOURS
    at(F::ColourCount, ui.paletteHeading).caption = ui.colourCountButton;
    // The palette has no heading, so its name is all that named() can find for a screen reader.
    FieldWidgets &palette = at(F::Colours, nullptr);
    palette.swatches = {ui.paletteSwatch1, ui.paletteSwatch2, ui.paletteSwatch3, ui.paletteSwatch4,
                        ui.paletteSwatch5};
    palette.name = QStringLiteral("Colour");
    at(F::ColourMode, ui.colourModeHeading).options = {ui.withinButton, ui.eachButton};
    // ColourModeEnabled shares ColourMode's two buttons but takes a stop of its own, so
    // fieldsInTabOrder() lists both fields.
    at(F::ColourModeEnabled, ui.colourModeHeading).options = {ui.withinButton, ui.eachButton};
    at(F::BackColour, ui.backgroundHeading).swatch = ui.backgroundSwatch;
    // MISC.
    slider(F::Division, ui.divisionSlider, ui.divisionLabel, ui.divisionHeading);
    slider(F::WidthStep, ui.widthStepSlider, ui.widthStepLabel, ui.widthStepHeading);
    slider(F::HeightStep, ui.heightStepSlider, ui.heightStepLabel, ui.heightStepHeading);
    slider(F::MoveX, ui.moveXSlider, ui.moveXLabel, ui.moveXHeading);
    slider(F::MoveY, ui.moveYSlider, ui.moveYLabel, ui.moveYHeading);
    // MODES
    at(F::DrawingMode, ui.drawingModesHeading).options = {ui.linesButton, ui.dotsButton,
                                                          ui.circlesButton};
    at(F::DrawStyle, ui.drawStyleHeading).options = {ui.solidStyleOption, ui.dashedStyleOption,
                                                     ui.dottedStyleOption};
    slider(F::Thickness, ui.thicknessSlider, ui.thicknessLabel, ui.thicknessHeading);
    slider(F::CircleRadius, ui.radiusSlider, ui.radiusLabel, ui.radiusHeading);
    // POSITION (its default position buttons, which are no setting, follow)
    slider(F::XPos, ui.xPosSlider, ui.xPosLabel, ui.xPosHeading);
    slider(F::XStep, ui.xStepSlider, ui.xStepLabel, ui.xStepHeading);
    slider(F::YPos, ui.yPosSlider, ui.yPosLabel, ui.yPosHeading);
    slider(F::YStep, ui.yStepSlider, ui.yStepLabel, ui.yStepHeading);
    // Checking here makes a form that lacks a control throw while the window is built, before any
    // map is returned.
    checkFieldWidgetMap(map);
    return map;
}

PanelForm panelForm(Ui::Form1 &ui)
{
    PanelForm form;
    form.fields = fieldWidgetMap(ui);
    const auto heading = [&form](Field f, QLabel *label) {
        form.headings[static_cast<std::size_t>(f)] = label;
    };
    using F = Field;
    // Only the fields listed get a heading here; the others stay nullptr. RotateStep takes its
    // step word, because its heading is shared with RotateDegree.
    heading(F::RotateStep, ui.stepWord);
    heading(F::WidthStep, ui.widthStepHeading);
    heading(F::HeightStep, ui.heightStepHeading);
    heading(F::XStep, ui.xStepHeading);
    heading(F::MoveX, ui.moveXHeading);
    heading(F::YStep, ui.yStepHeading);
    heading(F::MoveY, ui.moveYHeading);
    heading(F::CircleRadius, ui.radiusHeading);
    heading(F::DrawStyle, ui.drawStyleHeading);
    form.designTypeDiagram = ui.designTypeDiagram;
    // The order of these buttons is the panel's numbering of its default positions, starting with
    // the centre.
    form.positions = {
        ui.centrePositionButton,      ui.bottomRightPositionButton,  ui.bottomLeftPositionButton,
        ui.topLeftPositionButton,     ui.topRightPositionButton,     ui.topCentrePositionButton,
        ui.rightCentrePositionButton, ui.bottomCentrePositionButton, ui.leftCentrePositionButton};
    form.positionsHeading = ui.defaultPositionsHeading;
    form.drawButton = ui.drawButton;
    form.undoButton = ui.undoButton;
    form.clearButton = ui.clearButton;
    form.randomButton = ui.randomButton;
    form.stopButton = ui.stopButton;
    form.controlsFrame = ui.controlsFrame;
    form.tabs = ui.settingsTabs;
    form.canvas = ui.canvasView;
    // The top-level window of the central widget, where the window's shortcuts are kept.
    form.window = ui.centralWidget->window();
    return form;
}

std::vector<Field> fieldsInTabOrder(const FieldWidgetMap &map)
{
    std::vector<Field> fields;
    for (const FieldInfo &f : designFields())
        if (map[static_cast<std::size_t>(f.id)].tabStop >= 0)
            fields.push_back(f.id);
    // A stable sort keeps the table's order for fields with equal stops. Fields without a stop
    // were already dropped above.
    std::stable_sort(fields.begin(), fields.end(), [&map](Field a, Field b) {
        return map[static_cast<std::size_t>(a)].tabStop < map[static_cast<std::size_t>(b)].tabStop;
    });
    return fields;
}

QString captionOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    return {};
}

namespace {

bool complete(const FieldInfo &f, const FieldWidgets &w)
{
    // An empty list passes, so callers also check the size where a count matters.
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
        // Without a caption button, the field needs one option button for each of its texts.
        return w.caption || (w.options.size() == f.texts.size() && all(w.options));
    case FieldKind::Colours:
        return all(w.swatches);
    case FieldKind::Colour:
        return w.swatch != nullptr;
    }
    // Reached only for a kind that no case handles; such a field counts as incomplete.
    return false;
}

// Words a screen reader can say: a heading that shows some, or a name of the
// field's own.
bool named(const FieldWidgets &w)
{
    if (!PanelAccessibility::spoken(w.name).isEmpty())
        return true;
    // The heading counts only through captionOf(), so a heading that is neither a label nor a
    // group box leaves the field unnamed.
    return w.heading && !PanelAccessibility::spoken(captionOf(w.heading)).isEmpty();
}

[[noreturn]] void refuse(const FieldInfo &f, const char *what)
{
    // The message reads "The setting " + the field's name + " " + what + ".".
    throw std::logic_error(std::string("The setting ") + f.name + ' ' + what + '.');
}

} // namespace

void checkFieldWidgetMap(const FieldWidgetMap &map)
{
    for (const FieldInfo &f : designFields()) {
        const FieldWidgets &w = map[static_cast<std::size_t>(f.id)];
        // The checks run in this order: controls, then name, then Tab stop. A field lacking
        // controls is reported as missing a control even if it has no name as well.
        if (!complete(f, w))
            throw std::logic_error(std::string("The window has no control for the setting ") +
                                   f.name + '.');
        if (!named(w))
            refuse(f, "has no name for a screen reader");
        if (w.tabStop < 0)
            refuse(f, "has no place in the Tab order");
    }
}

} // namespace rsx
