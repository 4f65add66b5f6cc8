#include "PanelSetter.h"

#include "Form1.h"

#include "ui_Form1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScrollBar>

#include <algorithm>

namespace rsx::render {

namespace {

QString setSlider(Form1 &window, const Assignment &a)
{
    const QString name = QLatin1String(a.field->name);
    auto *slider = window.findChild<QScrollBar *>(QLatin1String(a.field->control));
    if (!slider)
        return QStringLiteral("the window has no slider for %1").arg(name);
    int lowest = std::max(slider->minimum(), a.field->minimum);
    int highest = std::min(slider->maximum(), a.field->maximum);
    QString hint;
    if (slider == window.ui->smallWheelSlider) {
        // The small wheel always stays below the large one; the slider's
        // maximum lags behind until the large wheel first changes.
        highest = std::min(highest, window.ui->largeWheelSlider->value() - 1);
        hint = QStringLiteral(" while largewheel is %1 (set largewheel first)")
                   .arg(window.ui->largeWheelSlider->value());
    }
    if (a.number < lowest || a.number > highest)
        return QStringLiteral("%1 takes %2 to %3%4").arg(name).arg(lowest).arg(highest).arg(hint);
    slider->setValue(a.number);
    return {};
}

QString setCheckBox(Form1 &window, const Assignment &a)
{
    auto *box = window.findChild<QCheckBox *>(QLatin1String(a.field->control));
    if (!box)
        return QStringLiteral("the window has no check box for %1")
            .arg(QLatin1String(a.field->name));
    box->setChecked(a.number != 0);
    return {};
}

// Selecting an option that is selected already runs nothing.
void select(QAbstractButton *option)
{
    option->setChecked(true);
}

void setColourCount(Form1 &window, const std::string &caption)
{
    window.ui->colourCountButton->setText(QString::fromStdString(caption));
    const int count = colourCountOf(caption);
    const auto swatch = window.swatches();
    for (std::size_t i = 0; i < swatch.size(); ++i)
        swatch[i]->setVisible(static_cast<int>(i) < count);
}

void setBackground(Form1 &window, ColourValue colour)
{
    // As the background colour command after its dialog: the canvas repaints
    // itself blank in the new colour, and UNDO can bring nothing older back.
    window.canvas().setBackcolour(colour);
    Form1::setButtonColour(window.ui->backgroundSwatch, colour);
    window.takesnapshot();
    window.ui->undoButton->setEnabled(true);
    window.canvas().clear();
}

} // namespace

QString applyAssignment(Form1 &window, const Assignment &a)
{
    Ui::Form1 &ui = *window.ui;
    const std::string_view name = a.field->name;
    if (name == "drawstyle") {
        select(a.number == 1   ? ui.dashedStyleOption
               : a.number == 2 ? ui.dottedStyleOption
                               : ui.solidStyleOption);
        return {};
    }
    if (name == "colourmodeenabled") {
        ui.eachButton->setEnabled(a.number != 0);
        ui.withinButton->setEnabled(a.number != 0);
        return {};
    }
    switch (a.field->kind) {
    case FieldKind::Slider:
        return setSlider(window, a);
    case FieldKind::Flag:
        return setCheckBox(window, a);
    case FieldKind::Colours: {
        const auto swatch = window.swatches();
        for (std::size_t i = 0; i < swatch.size(); ++i)
            Form1::setButtonColour(swatch[i], a.colours[i]);
        return {};
    }
    case FieldKind::Colour:
        setBackground(window, a.number);
        return {};
    case FieldKind::Text:
        break;
    }
    if (name == "designtype") {
        window.setDesignTypeCaption(QString::fromStdString(a.text));
    } else if (name == "colourcount") {
        setColourCount(window, a.text);
    } else if (name == "colourmode") {
        select(a.text == text::kWithin ? ui.withinButton : ui.eachButton);
    } else if (name == "drawingmode") {
        const DrawingMode mode = drawingModeOf(a.text);
        select(mode == DrawingMode::Dots      ? ui.dotsButton
               : mode == DrawingMode::Circles ? ui.circlesButton
                                              : ui.linesButton);
    } else {
        return QStringLiteral("%1 cannot be set").arg(QLatin1String(a.field->name));
    }
    return {};
}

} // namespace rsx::render
