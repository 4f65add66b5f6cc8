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
        {ui->holeSlider, ui->holeLabel, false},
        {ui->rotateDegreeSlider, ui->rotateDegreeLabel, false},
        {ui->rotateStepSlider, ui->rotateStepLabel, false},
        {ui->wheelWidthSlider, ui->wheelWidthLabel, false},
        {ui->wheelHeightSlider, ui->wheelHeightLabel, false},
        {ui->divisionSlider, ui->divisionLabel, true},
        {ui->widthStepSlider, ui->widthStepLabel, true},
        {ui->heightStepSlider, ui->heightStepLabel, true},
        {ui->radiusSlider, ui->radiusLabel, true},
        {ui->yStepSlider, ui->yStepLabel, false},
        {ui->moveYSlider, ui->moveYLabel, true},
        {ui->moveXSlider, ui->moveXLabel, true},
        {ui->xStepSlider, ui->xStepLabel, false},
    };
    for (const ValueLabel &v : plain)
        connect(v.slider, &QScrollBar::valueChanged, this,
                [this, v] { sliderChanged(v.slider, v.label, v.repaintNow); });

    connect(ui->largeWheelSlider, &QScrollBar::valueChanged, this, &Form1::largeWheelChanged);
    connect(ui->smallWheelSlider, &QScrollBar::valueChanged, this, &Form1::smallWheelChanged);
    connect(ui->xPosSlider, &QScrollBar::valueChanged, this,
            [this] { positionChanged(ui->xPosSlider, ui->xPosLabel); });
    connect(ui->yPosSlider, &QScrollBar::valueChanged, this,
            [this] { positionChanged(ui->yPosSlider, ui->yPosLabel); });
    connect(ui->thicknessSlider, &QScrollBar::valueChanged, this, &Form1::thicknessChanged);

    // Option buttons run their click handler when they become selected.
    const auto onSelected = [this](QAbstractButton *button, auto handler) {
        connect(button, &QAbstractButton::toggled, this, [handler](bool on) {
            if (on)
                handler();
        });
    };
    onSelected(ui->linesButton, [this] { drawingModeSelected(text::kLines, false, true); });
    onSelected(ui->dotsButton, [this] { drawingModeSelected(text::kDots, false, false); });
    onSelected(ui->circlesButton, [this] { drawingModeSelected(text::kCircles, true, true); });
    onSelected(ui->withinButton, [this] { focusDraw(); });
    onSelected(ui->eachButton, [this] { focusDraw(); });

    connect(ui->autoHoleBox, &QCheckBox::toggled, this, &Form1::automaticBoxClicked);
    connect(ui->autoRotateBox, &QCheckBox::toggled, this, &Form1::rotateClicked);
    connect(ui->autoWidthBox, &QCheckBox::toggled, this, [this](bool ticked) {
        stepBoxClicked(ticked, ui->widthStepSlider, ui->widthStepHeading, ui->widthStepLabel);
    });
    connect(ui->autoHeightBox, &QCheckBox::toggled, this, [this](bool ticked) {
        stepBoxClicked(ticked, ui->heightStepSlider, ui->heightStepHeading, ui->heightStepLabel);
    });
    connect(ui->autoSmallWheelBox, &QCheckBox::toggled, this, &Form1::smallWheelBoxClicked);
    connect(ui->autoXPosBox, &QCheckBox::toggled, this, [this](bool ticked) {
        positionBoxClicked(ticked,
                           {ui->xStepSlider, ui->xStepHeading, ui->xStepLabel, ui->moveXSlider,
                            ui->moveXHeading, ui->moveXLabel},
                           ui->moveXSlider, ui->moveXLabel);
    });
    connect(ui->autoYPosBox, &QCheckBox::toggled, this, [this](bool ticked) {
        positionBoxClicked(ticked,
                           {ui->yStepSlider, ui->yStepHeading, ui->yStepLabel, ui->moveYSlider,
                            ui->moveYHeading, ui->moveYLabel},
                           ui->moveYSlider, ui->moveYLabel);
    });
    for (QCheckBox *alter : {ui->mirrorBox, ui->warpBox, ui->flipBox, ui->bendBox, ui->curveBox})
        connect(alter, &QCheckBox::toggled, this, &Form1::focusDraw);

    connect(ui->designTypeButton, &QPushButton::clicked, this, &Form1::designTypeClicked);
    connect(ui->colourCountButton, &QPushButton::clicked, this, &Form1::colourCountClicked);
    for (int i = 0; i < static_cast<int>(m_positionButtons.size()); ++i)
        connect(m_positionButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { defaultPositionClicked(i); });
}

void Form1::sliderChanged(QScrollBar *slider, QLabel *label, bool repaintNow)
{
    showValue(label, slider, repaintNow);
    focusDraw();
}

void Form1::largeWheelChanged()
{
    const int large = ui->largeWheelSlider->value();
    if (ui->smallWheelSlider->value() >= large)
        ui->smallWheelSlider->setValue(large - 1);
    {
        // The small wheel is below the new maximum by now; should it not be,
        // the clamping must not pass for a change of the user's.
        const QSignalBlocker quiet(ui->smallWheelSlider);
        ui->smallWheelSlider->setMaximum(large - 1);
    }
    ui->smallWheelSlider->setPageStep(large > 10 ? 10 : 1);
    showValue(ui->largeWheelLabel, ui->largeWheelSlider, true);
    focusDraw();
}

void Form1::smallWheelChanged()
{
    // The maximum is 999 until the large wheel first changes, so the small
    // wheel is held below the large one here as well.
    const int large = ui->largeWheelSlider->value();
    if (ui->smallWheelSlider->value() >= large)
        ui->smallWheelSlider->setValue(large - 1);
    showValue(ui->smallWheelLabel, ui->smallWheelSlider, false);
    ui->autoSmallWheelBox->setEnabled(ui->smallWheelSlider->value() > 1);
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
    setDrawStyleEnabled(ui->thicknessSlider->value() < 2);
    showValue(ui->thicknessLabel, ui->thicknessSlider, true);
    focusDraw();
}

void Form1::drawingModeSelected(const char *mode, bool circleRadius, bool drawStyle)
{
    m_drawingMode = mode;
    enableAll({ui->radiusLabel, ui->radiusHeading, ui->radiusSlider}, circleRadius);
    setDrawStyleEnabled(drawStyle);
    focusDraw();
}

void Form1::setDrawStyleEnabled(bool enabled)
{
    enableAll(
        {ui->drawStyleHeading, ui->solidStyleOption, ui->dashedStyleOption, ui->dottedStyleOption},
        enabled);
}

// Hole, Width, Rotate or Height ticked.
bool Form1::anyAutomaticBox() const
{
    return ui->autoHoleBox->isChecked() || ui->autoWidthBox->isChecked() ||
           ui->autoRotateBox->isChecked() || ui->autoHeightBox->isChecked();
}

void Form1::enableColourMode()
{
    ui->eachButton->setEnabled(true);
    ui->withinButton->setEnabled(true);
}

// WITHIN is selected whenever the pair is disabled.
void Form1::disableColourMode()
{
    ui->withinButton->setChecked(true);
    ui->eachButton->setEnabled(false);
    ui->withinButton->setEnabled(false);
}

// The colour-mode rule of the four Automatic boxes Hole, Width, Rotate and
// Height; the Small Wheel box plays no part here.
void Form1::automaticBoxClicked()
{
    if (!anyAutomaticBox() || ui->colourCountButton->text() == QLatin1String(text::kOneColour))
        disableColourMode();
    else
        enableColourMode();
}

void Form1::rotateClicked()
{
    automaticBoxClicked();
    if (ui->autoRotateBox->isChecked()) {
        enableAll({ui->rotateStepSlider, ui->stepWord, ui->rotateStepLabel}, true);
    } else {
        enableAll({ui->rotateStepSlider, ui->stepWord, ui->rotateStepLabel}, false);
        ui->rotateStepLabel->setText(QStringLiteral("0"));
        ui->rotateStepSlider->setValue(0);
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
    ui->withinButton->setChecked(true);
    if (ui->autoSmallWheelBox->isChecked())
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
    const QString now = ui->designTypeButton->text();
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
    const QString before = ui->colourCountButton->text();
    const bool smallWheel = ui->autoSmallWheelBox->isChecked();
    if ((!anyAutomaticBox() || before == QLatin1String(text::kFiveColours)) && !smallWheel)
        disableColourMode();
    else
        enableColourMode();

    const int count = colourCountOf(before.toStdString());
    if (count == 0)
        return; // a caption that none of the five texts: nothing advances
    const int next = count == 5 ? 1 : count + 1;
    ui->colourCountButton->setText(QString::fromLatin1(colourCountText(next)));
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
    ui->xPosSlider->setValue(kPositions[index][0]);
    ui->yPosSlider->setValue(kPositions[index][1]);
    ui->xPosLabel->setText(QString::number(kPositions[index][0]));
    ui->yPosLabel->setText(QString::number(kPositions[index][1]));
    focusDraw();
}

} // namespace rsx
