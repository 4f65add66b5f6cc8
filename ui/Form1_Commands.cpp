// The window's own commands: Quit, Reset ALL parameters, Reset colours,
// RANDOM and the palette colour pickers. They set controls from code and let
// the interlock handlers bring the rest of the panel in line, so the order of
// their steps matters.

#include "Form1.h"

#include "ui_Form1.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace rsx {

namespace {

void enableAll(std::initializer_list<QWidget *> controls, bool enabled)
{
    for (QWidget *control : controls)
        control->setEnabled(enabled);
}

} // namespace

void Form1::quitClicked()
{
    if (ask(QStringLiteral("Do you really want to quit ?"), QStringLiteral("Quit program."),
            MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // A drawing run in progress sees the stop flag at its next curve and
    // returns to the event loop, which then ends. The window is only hidden
    // here: it may be deep inside a handler that still uses it.
    m_quitting = true;
    m_stopRequested = true;
    hide();
    QCoreApplication::exit(0);
}

void Form1::resetClicked()
{
    if (ask(QStringLiteral("Do you really want to reset ALL parameters?"),
            QStringLiteral("Reset ALL parameters?"), MsgButtons::YesNo, MsgIcon::Question,
            MsgAnswer::No) != MsgAnswer::Yes)
        return;

    // The start-up values go in this order: the handlers that run on the
    // way (the wheels, the Automatic boxes, the colour mode) depend on it.
    using F = Field;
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

    enableAll({ui->rotateStepSlider, ui->stepWord, ui->rotateStepLabel}, false);
    ui->settingsTabs->setCurrentIndex(0);
    // The canvas keeps its colour and its design; only the swatch changes.
    setButtonColour(ui->backgroundSwatch, fieldInfo(F::BackColour).startNumber);
    ui->undoButton->setEnabled(true);
    focusDraw();
}

void Form1::resetColoursClicked()
{
    const auto swatch = swatches();
    for (std::size_t i = 0; i < swatch.size(); ++i)
        setButtonColour(swatch[i], kStartColours[i]);
}

void Form1::randomClicked()
{
    if (ask(QStringLiteral("Choose random Large Wheel , Small Wheel & Colour?"),
            QStringLiteral("Random Wheel Sizes"), MsgButtons::YesNo, MsgIcon::None,
            MsgAnswer::Yes) != MsgAnswer::Yes)
        return;

    // g x 1000 + 1 can reach 1 and 1001, and g x L can reach 0 and L: such
    // values are brought into the sliders' ranges, the small wheel below the
    // large one, so that RANDOM always leaves a design that can be drawn.
    RandomSource &random = *m_random;
    random.reseedFromClock();
    const int large = std::clamp(wholeNumberOf(random.next() * 1000.0f + 1.0f),
                                 ui->largeWheelSlider->minimum(), ui->largeWheelSlider->maximum());
    ui->largeWheelSlider->setValue(large);

    random.reseedFromClock();
    const int l = ui->largeWheelSlider->value();
    const int small = std::clamp(wholeNumberOf(random.next() * static_cast<float>(l)),
                                 ui->smallWheelSlider->minimum(),
                                 std::max(ui->smallWheelSlider->minimum(), l - 1));
    ui->smallWheelSlider->setValue(small);

    for (QPushButton *swatch : swatches())
        setButtonColour(swatch, colourOf(random.next()));
    focusDraw();
}

void Form1::paletteClicked(QPushButton *swatch)
{
    m_commonDialog.color = buttonColour(swatch);
    m_commonDialog.showColor();
    setButtonColour(swatch, m_commonDialog.color);
    focusDraw();
}

} // namespace rsx
