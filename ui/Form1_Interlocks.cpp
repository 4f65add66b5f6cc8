// The rules that tie the controls to one another. Every handler hangs on a
// signal that fires only when the value really changes (valueChanged,
// toggled), so a value set from code runs its handler at once, nested, and
// setting a value a control already has runs nothing.

#include "Form1.h"

#include "ui_Form1.h"

#include <QSignalBlocker>

#include <initializer_list>

namespace rsx {

namespace {

void enableAll(std::initializer_list<QWidget *> controls, bool enabled)
{
    for (QWidget *control : controls)
        control->setEnabled(enabled);
}

void showValue(QLabel *label, const QScrollBar *slider, bool repaintNow)
{
    label->setText(QString::number(slider->value()));
    if (repaintNow)
        label->repaint();
}

// Whole multiple of 10 at or below v (towards minus infinity).
int snapDownToTen(int v)
{
    const int quotient = v / 10 - (v % 10 < 0 ? 1 : 0);
    return quotient * 10;
}

} // namespace

void Form1::wireInterlocks()
{
    struct ValueLabel {
        QScrollBar *slider;
        QLabel *label;
        bool repaintNow;
    };
    const ValueLabel plain[] = {
        {ui->VScroll3, ui->Label23, false}, {ui->VScroll4, ui->Label24, false},
        {ui->VScroll5, ui->Label25, false}, {ui->VScroll6, ui->Label26, false},
        {ui->VScroll7, ui->Label27, false}, {ui->VScroll8, ui->Label10, true},
        {ui->VScroll10, ui->Label12, true}, {ui->VScroll11, ui->Label11, true},
        {ui->VScroll12, ui->Label35, true}, {ui->VScroll13, ui->Label44, false},
        {ui->VScroll15, ui->Label48, true}, {ui->VScroll16, ui->Label47, true},
        {ui->HScroll2, ui->Label45, false},
    };
    for (const ValueLabel &v : plain)
        connect(v.slider, &QScrollBar::valueChanged, this,
                [this, v] { sliderChanged(v.slider, v.label, v.repaintNow); });

    connect(ui->VScroll1, &QScrollBar::valueChanged, this, &Form1::largeWheelChanged);
    connect(ui->VScroll2, &QScrollBar::valueChanged, this, &Form1::smallWheelChanged);
    connect(ui->HScroll1, &QScrollBar::valueChanged, this,
            [this] { positionChanged(ui->HScroll1, ui->Label38); });
    connect(ui->VScroll14, &QScrollBar::valueChanged, this,
            [this] { positionChanged(ui->VScroll14, ui->Label41); });
    connect(ui->VScroll9, &QScrollBar::valueChanged, this, &Form1::thicknessChanged);

    // Option buttons run their click handler when they become selected.
    const auto onSelected = [this](QAbstractButton *button, auto handler) {
        connect(button, &QAbstractButton::toggled, this, [handler](bool on) {
            if (on)
                handler();
        });
    };
    onSelected(ui->Option1, [this] { drawingModeSelected(text::kLines, false, true); });
    onSelected(ui->Option2, [this] { drawingModeSelected(text::kDots, false, false); });
    onSelected(ui->Option3, [this] { drawingModeSelected(text::kCircles, true, true); });
    onSelected(ui->Option4, [this] { focusDraw(); });
    onSelected(ui->Option5, [this] { focusDraw(); });

    connect(ui->Check1, &QCheckBox::toggled, this, &Form1::automaticBoxClicked);
    connect(ui->Check3, &QCheckBox::toggled, this, &Form1::rotateClicked);
    connect(ui->Check2, &QCheckBox::toggled, this, [this](bool ticked) {
        stepBoxClicked(ticked, ui->VScroll10, ui->Label3, ui->Label12);
    });
    connect(ui->Check7, &QCheckBox::toggled, this, [this](bool ticked) {
        stepBoxClicked(ticked, ui->VScroll11, ui->Label5, ui->Label11);
    });
    connect(ui->Check10, &QCheckBox::toggled, this, &Form1::smallWheelBoxClicked);
    connect(ui->Check11, &QCheckBox::toggled, this, [this](bool ticked) {
        positionBoxClicked(
            ticked,
            {ui->HScroll2, ui->Label46, ui->Label45, ui->VScroll16, ui->Label50, ui->Label47},
            ui->VScroll16, ui->Label47);
    });
    connect(ui->Check12, &QCheckBox::toggled, this, [this](bool ticked) {
        positionBoxClicked(
            ticked,
            {ui->VScroll13, ui->Label43, ui->Label44, ui->VScroll15, ui->Label49, ui->Label48},
            ui->VScroll15, ui->Label48);
    });
    for (QCheckBox *alter : {ui->Check4, ui->Check5, ui->Check6, ui->Check8, ui->Check9})
        connect(alter, &QCheckBox::toggled, this, &Form1::focusDraw);

    connect(ui->Command5, &QPushButton::clicked, this, &Form1::designTypeClicked);
    connect(ui->Command4, &QPushButton::clicked, this, &Form1::colourCountClicked);
    for (int i = 0; i < static_cast<int>(Command12.size()); ++i)
        connect(Command12[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { defaultPositionClicked(i); });
}

void Form1::sliderChanged(QScrollBar *slider, QLabel *label, bool repaintNow)
{
    showValue(label, slider, repaintNow);
    focusDraw();
}

void Form1::largeWheelChanged()
{
    const int large = ui->VScroll1->value();
    if (ui->VScroll2->value() >= large)
        ui->VScroll2->setValue(large - 1);
    {
        // The small wheel is below the new maximum by now; should it not be,
        // the clamping must not pass for a change of the user's.
        const QSignalBlocker quiet(ui->VScroll2);
        ui->VScroll2->setMaximum(large - 1);
    }
    ui->VScroll2->setPageStep(large > 10 ? 10 : 1);
    showValue(ui->Label6, ui->VScroll1, true);
    focusDraw();
}

void Form1::smallWheelChanged()
{
    // The maximum is 999 until the large wheel first changes, so the small
    // wheel is held below the large one here as well.
    const int large = ui->VScroll1->value();
    if (ui->VScroll2->value() >= large)
        ui->VScroll2->setValue(large - 1);
    showValue(ui->Label22, ui->VScroll2, false);
    ui->Check10->setEnabled(ui->VScroll2->value() > 1);
    focusDraw();
}

void Form1::positionChanged(QScrollBar *slider, QLabel *label)
{
    slider->setValue(snapDownToTen(slider->value()));
    showValue(label, slider, true);
    focusDraw();
}

void Form1::thicknessChanged()
{
    setDrawStyleEnabled(ui->VScroll9->value() < 2);
    showValue(ui->Label13, ui->VScroll9, true);
    focusDraw();
}

void Form1::drawingModeSelected(const char *mode, bool circleRadius, bool drawStyle)
{
    drawingmode = mode;
    enableAll({ui->Label35, ui->Label36, ui->VScroll12}, circleRadius);
    setDrawStyleEnabled(drawStyle);
    focusDraw();
}

void Form1::setDrawStyleEnabled(bool enabled)
{
    enableAll({ui->Label37, ui->Option6, ui->Option7, ui->Option8}, enabled);
}

// Hole, Width, Rotate or Height ticked.
bool Form1::anyAutomaticBox() const
{
    return ui->Check1->isChecked() || ui->Check2->isChecked() || ui->Check3->isChecked() ||
           ui->Check7->isChecked();
}

void Form1::enableColourMode()
{
    ui->Option5->setEnabled(true);
    ui->Option4->setEnabled(true);
}

// WITHIN is selected whenever the pair is disabled.
void Form1::disableColourMode()
{
    ui->Option4->setChecked(true);
    ui->Option5->setEnabled(false);
    ui->Option4->setEnabled(false);
}

// The colour-mode rule of the four Automatic boxes Hole, Width, Rotate and
// Height; the Small Wheel box plays no part here.
void Form1::automaticBoxClicked()
{
    if (!anyAutomaticBox() || ui->Command4->text() == QLatin1String(text::kOneColour))
        disableColourMode();
    else
        enableColourMode();
}

void Form1::rotateClicked()
{
    automaticBoxClicked();
    if (ui->Check3->isChecked()) {
        enableAll({ui->VScroll5, ui->Label19, ui->Label25}, true);
    } else {
        enableAll({ui->VScroll5, ui->Label19, ui->Label25}, false);
        ui->Label25->setText(QStringLiteral("0"));
        ui->VScroll5->setValue(0);
    }
    focusDraw();
}

// Width and Height: the step keeps its value either way.
void Form1::stepBoxClicked(bool ticked, QScrollBar *slider, QLabel *heading, QLabel *label)
{
    automaticBoxClicked();
    enableAll({slider, heading, label}, ticked);
    focusDraw();
}

void Form1::smallWheelBoxClicked()
{
    ui->Option4->setChecked(true);
    if (ui->Check10->isChecked())
        enableColourMode();
    else
        disableColourMode();
    focusDraw();
}

// X Position and Y Position: the step keeps its value, the move goes to 0.
void Form1::positionBoxClicked(bool ticked, const std::array<QWidget *, 6> &group, QScrollBar *move,
                               QLabel *moveLabel)
{
    for (QWidget *control : group)
        control->setEnabled(ticked);
    if (!ticked) {
        move->setValue(0);
        moveLabel->setText(QStringLiteral("0"));
    }
    focusDraw();
}

void Form1::designTypeClicked()
{
    focusDraw();
    const QString now = ui->Command5->text();
    if (now == QLatin1String(text::kHypocycloid))
        setDesignTypeCaption(QString::fromLatin1(text::kEpicycloid));
    else if (now == QLatin1String(text::kEpicycloid))
        setDesignTypeCaption(QString::fromLatin1(text::kHypoEpicycloid));
    else
        setDesignTypeCaption(QString::fromLatin1(text::kHypocycloid));
}

// Leaves the focus where it is, so that the space bar advances the count again.
void Form1::colourCountClicked()
{
    const QString before = ui->Command4->text();
    const bool smallWheel = ui->Check10->isChecked();
    if ((!anyAutomaticBox() || before == QLatin1String(text::kFiveColours)) && !smallWheel)
        disableColourMode();
    else
        enableColourMode();

    const int count = colourCountOf(before.toStdString());
    if (count == 0)
        return; // a caption that none of the five texts: nothing advances
    const int next = count == 5 ? 1 : count + 1;
    ui->Command4->setText(QString::fromLatin1(colourCountText(next)));
    const auto swatch = swatches();
    for (int i = 1; i < static_cast<int>(swatch.size()); ++i)
        swatch[static_cast<std::size_t>(i)]->setVisible(i < next);
    if (next == 1)
        disableColourMode();
}

void Form1::defaultPositionClicked(int index)
{
    static constexpr int kPositions[9][2] = {{0, 0},         {2000, 2000},  {-2000, 2000},
                                             {-2000, -2000}, {2000, -2000}, {0, -2000},
                                             {2000, 0},      {0, 2000},     {-2000, 0}};
    if (index < 0 || index >= 9)
        return;
    ui->HScroll1->setValue(kPositions[index][0]);
    ui->VScroll14->setValue(kPositions[index][1]);
    ui->Label38->setText(QString::number(kPositions[index][0]));
    ui->Label41->setText(QString::number(kPositions[index][1]));
    focusDraw();
}

} // namespace rsx
