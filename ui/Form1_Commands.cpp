// The window's own commands: Quit, Reset ALL parameters, Reset colours,
// RANDOM and the palette colour pickers. They set controls from code and let
// the interlock handlers bring the rest of the panel in line, so the order of
// their steps matters.

#include "Form1.h"

#include "ui_Form1.h"

#include <QCoreApplication>

#include <algorithm>

namespace rsx {

void Form1::quitClicked()
{
    if (ask(QStringLiteral("Do you really want to quit ?"), QStringLiteral("Quit program."),
            MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // A drawing run in progress sees the stop flag at its next curve and
    // returns to the event loop, which then ends. The window is only hidden
    // here: it may be deep inside a handler that still uses it.
    m_quitting = true;
    g_cancel = -1;
    hide();
    QCoreApplication::exit(0);
}

void Form1::resetClicked()
{
    if (ask(QStringLiteral("Do you really want to reset ALL parameters?"),
            QStringLiteral("Reset ALL parameters?"), MsgButtons::YesNo, MsgIcon::Question,
            MsgAnswer::No) != MsgAnswer::Yes)
        return;

    const auto label = [](QLabel *l, const char *value) { l->setText(QLatin1String(value)); };
    label(ui->largeWheelLabel, "2");
    label(ui->smallWheelLabel, "1");
    for (QLabel *l : {ui->holeLabel, ui->rotateDegreeLabel, ui->rotateStepLabel,
                      ui->wheelWidthLabel, ui->wheelHeightLabel})
        label(l, "0");
    for (QLabel *l : {ui->divisionLabel, ui->heightStepLabel, ui->widthStepLabel})
        label(l, "1");

    ui->largeWheelSlider->setValue(2);
    ui->smallWheelSlider->setValue(1);
    ui->holeSlider->setValue(0);
    ui->rotateDegreeSlider->setValue(0);
    ui->wheelWidthSlider->setValue(0);
    ui->wheelHeightSlider->setValue(0);
    ui->divisionSlider->setValue(1);
    ui->heightStepSlider->setValue(1);
    ui->widthStepSlider->setValue(1);
    ui->thicknessSlider->setValue(1);

    ui->xStepSlider->setValue(0);
    label(ui->xStepLabel, "0");
    ui->yStepSlider->setValue(0);
    label(ui->yStepLabel, "0");

    ui->autoHoleBox->setChecked(false);
    // The diagram and the tool tip follow the caption, so that they never
    // show another design type than the one that will be drawn.
    setDesignTypeCaption(QString::fromLatin1(text::kHypocycloid));

    drawingmode = text::kLines;
    ui->linesButton->setChecked(true);

    for (QCheckBox *box :
         {ui->autoWidthBox, ui->autoRotateBox, ui->mirrorBox, ui->warpBox, ui->flipBox,
          ui->autoHeightBox, ui->bendBox, ui->curveBox, ui->autoXPosBox, ui->autoYPosBox})
        box->setChecked(false);

    ui->colourCountButton->setText(QString::fromLatin1(text::kOneColour));
    ui->paletteSwatch1->setVisible(true);
    for (QPushButton *swatch :
         {ui->paletteSwatch2, ui->paletteSwatch3, ui->paletteSwatch4, ui->paletteSwatch5})
        swatch->setVisible(false);

    ui->withinButton->setChecked(true);
    ui->eachButton->setEnabled(false);
    ui->withinButton->setEnabled(false);

    resetColoursClicked();

    for (QWidget *control :
         {static_cast<QWidget *>(ui->rotateStepSlider), static_cast<QWidget *>(ui->stepWord),
          static_cast<QWidget *>(ui->rotateStepLabel)})
        control->setEnabled(false);
    label(ui->rotateStepLabel, "0");
    ui->rotateStepSlider->setValue(ui->rotateStepSlider->minimum());

    ui->autoSmallWheelBox->setChecked(false);
    ui->settingsTabs->setCurrentIndex(0);

    ui->xPosSlider->setValue(0);
    label(ui->xPosLabel, "0");
    ui->yPosSlider->setValue(0);
    label(ui->yPosLabel, "0");

    label(ui->radiusLabel, "20");
    ui->radiusSlider->setValue(20);

    // The canvas keeps its colour and its design; only the swatch changes.
    setButtonColour(ui->backgroundSwatch, DesignParameters{}.backcolour);
    ui->undoButton->setEnabled(true);
    focusDraw();
}

void Form1::resetColoursClicked()
{
    const DesignParameters defaults;
    const auto swatch = swatches();
    for (std::size_t i = 0; i < swatch.size(); ++i)
        setButtonColour(swatch[i], defaults.colours[i]);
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
    CommonDialog1.color = buttonColour(swatch);
    CommonDialog1.showColor();
    setButtonColour(swatch, CommonDialog1.color);
    focusDraw();
}

} // namespace rsx
