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
    label(ui->Label6, "2");
    label(ui->Label22, "1");
    for (QLabel *l : {ui->Label23, ui->Label24, ui->Label25, ui->Label26, ui->Label27})
        label(l, "0");
    for (QLabel *l : {ui->Label10, ui->Label11, ui->Label12})
        label(l, "1");

    ui->VScroll1->setValue(2);
    ui->VScroll2->setValue(1);
    ui->VScroll3->setValue(0);
    ui->VScroll4->setValue(0);
    ui->VScroll6->setValue(0);
    ui->VScroll7->setValue(0);
    ui->VScroll8->setValue(1);
    ui->VScroll11->setValue(1);
    ui->VScroll10->setValue(1);
    ui->VScroll9->setValue(1);

    ui->HScroll2->setValue(0);
    label(ui->Label45, "0");
    ui->VScroll13->setValue(0);
    label(ui->Label44, "0");

    ui->Check1->setChecked(false);
    // The diagram and the tool tip follow the caption, so that they never
    // show another design type than the one that will be drawn.
    setDesignTypeCaption(QString::fromLatin1(text::kHypocycloid));

    drawingmode = text::kLines;
    ui->Option1->setChecked(true);

    for (QCheckBox *box : {ui->Check2, ui->Check3, ui->Check4, ui->Check5, ui->Check6, ui->Check7,
                           ui->Check8, ui->Check9, ui->Check11, ui->Check12})
        box->setChecked(false);

    ui->Command4->setText(QString::fromLatin1(text::kOneColour));
    ui->Command6->setVisible(true);
    for (QPushButton *swatch : {ui->Command7, ui->Command8, ui->Command9, ui->Command16})
        swatch->setVisible(false);

    ui->Option4->setChecked(true);
    ui->Option5->setEnabled(false);
    ui->Option4->setEnabled(false);

    resetColoursClicked();

    for (QWidget *control :
         {static_cast<QWidget *>(ui->VScroll5), static_cast<QWidget *>(ui->Label19),
          static_cast<QWidget *>(ui->Label25)})
        control->setEnabled(false);
    label(ui->Label25, "0");
    ui->VScroll5->setValue(ui->VScroll5->minimum());

    ui->Check10->setChecked(false);
    ui->SSTab1->setCurrentIndex(0);

    ui->HScroll1->setValue(0);
    label(ui->Label38, "0");
    ui->VScroll14->setValue(0);
    label(ui->Label41, "0");

    label(ui->Label35, "20");
    ui->VScroll12->setValue(20);

    // The canvas keeps its colour and its design; only the swatch changes.
    setButtonColour(ui->Command11, DesignParameters{}.backcolour);
    ui->Command2->setEnabled(true);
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
                                 ui->VScroll1->minimum(), ui->VScroll1->maximum());
    ui->VScroll1->setValue(large);

    random.reseedFromClock();
    const int l = ui->VScroll1->value();
    const int small = std::clamp(wholeNumberOf(random.next() * static_cast<float>(l)),
                                 ui->VScroll2->minimum(), std::max(ui->VScroll2->minimum(), l - 1));
    ui->VScroll2->setValue(small);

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
