// Applying a loaded parameter file to the panel, step by step.

#include "Form1_Load.h"

#include "ApplyOrder.h"
#include "Form1.h"

#include "ui_Form1.h"

namespace rsx {

// Friend of the window: Load writes the controls the way the user would.
class LoadApplier {
public:
    LoadApplier(Form1 &window, const LoadedDesign &design)
        : m_window(window), m_ui(*window.ui), m_design(design)
    {
    }

    bool run()
    {
        for (const ApplyStep &step : applyOrder(m_design)) {
            // Old layouts were checked as a whole when they were read, so
            // only a version 2.5 file can stop here.
            if (!controlTakes(step, m_ui.smallWheelSlider->maximum())) {
                m_window.ask(QStringLiteral("Please try to load another."),
                             QStringLiteral("Unable to load old .rsx file"), MsgButtons::Ok,
                             MsgIcon::Critical, MsgAnswer::Ok);
                return false;
            }
            apply(step);
        }
        return true;
    }

private:
    const FieldWidgets &widgets(Field field) const
    {
        return m_window.m_fields[static_cast<std::size_t>(field)];
    }

    void apply(const ApplyStep &step)
    {
        FieldValue value;
        value.number = step.value;
        value.text = step.text;
        switch (step.action) {
        case ApplyAction::SetSlider: {
            // Checked against the control as it is (controlTakes), not
            // against the wheels' rule: the small wheel's handler pulls it
            // below the large one. The value label shows its slider even when
            // the value did not change; a position shows where its handler
            // put it.
            const FieldWidgets &w = widgets(step.field);
            w.slider->setValue(step.value);
            w.label->setText(QString::number(w.slider->value()));
            break;
        }
        case ApplyAction::SetCheckBox:
            value.number = checkBoxTicked(step.value) ? 1 : 0;
            m_window.applyField(step.field, value);
            break;
        case ApplyAction::EnableColourMode:
            value.number = step.flag ? 1 : 0;
            m_window.applyField(step.field, value);
            break;
        case ApplyAction::ApplySmallWheel:
            applySmallWheel(step.flag);
            break;
        case ApplyAction::ClearCanvas:
            m_window.clearWithUndo();
            break;
        case ApplyAction::SelectDrawingMode:
            m_window.selectDrawingMode(step.text);
            break;
        case ApplyAction::SetColourMode:
            // Disabled, the pair keeps whichever of the two was selected.
            m_ui.withinButton->setEnabled(step.flag);
            m_ui.eachButton->setEnabled(step.flag);
            if (step.flag)
                m_window.applyField(Field::ColourMode, value);
            break;
        case ApplyAction::SetCaption:
            // The design type brings its diagram and tool tip along, so the
            // button never shows one type and explains another.
            if (step.field == Field::DesignType)
                m_window.setDesignTypeCaption(QString::fromStdString(step.text));
            else if (QPushButton *caption = widgets(step.field).caption)
                caption->setText(QString::fromStdString(step.text));
            break;
        case ApplyAction::SetSwatchColour:
            Form1::setButtonColour(m_window.swatches()[static_cast<std::size_t>(step.index)],
                                   step.value);
            break;
        case ApplyAction::ShowSwatches:
            m_window.showSwatches(colourCountOf(step.text));
            break;
        case ApplyAction::OfferBackColour:
            offerBackColour(step.value);
            break;
        }
    }

    // The tick comes back as it was saved, and the box stays usable exactly
    // while the small wheel is above 1. The tick's handler selects WITHIN on
    // its way; the file's colour mode step decides the selection, and a
    // disabled pair keeps the one it had before the load.
    void applySmallWheel(bool ticked)
    {
        QAbstractButton *selected =
            m_ui.withinButton->isChecked() ? m_ui.withinButton : m_ui.eachButton;
        m_ui.autoSmallWheelBox->setChecked(ticked);
        m_ui.autoSmallWheelBox->setEnabled(m_ui.smallWheelSlider->value() > 1);
        selected->setChecked(true);
    }

    void offerBackColour(ColourValue colour)
    {
        if (colour == Form1::buttonColour(m_ui.backgroundSwatch))
            return;
        if (m_window.ask(QStringLiteral("The background colour will change and clear the current "
                                        "design. Do you want this to happen?"),
                         QStringLiteral("Load new Background Colour?"), MsgButtons::YesNo,
                         MsgIcon::Critical, MsgAnswer::Yes) != MsgAnswer::Yes)
            return;
        m_window.changeBackground(colour);
    }

    Form1 &m_window;
    Ui::Form1 &m_ui;
    const LoadedDesign &m_design;
};

bool applyLoadedDesign(Form1 &window, const LoadedDesign &design)
{
    return LoadApplier(window, design).run();
}

} // namespace rsx
