// Applying a loaded parameter file to the panel, step by step.

#include "Form1_Load.h"

#include "ApplyOrder.h"
#include "Form1.h"

#include "ui_Form1.h"

#include <cstring>

namespace rsx {

namespace {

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
    template <typename T> T *control(const char *name) const
    {
        T *found = m_window.findChild<T *>(QLatin1String(name));
        Q_ASSERT_X(found, "LoadApplier", name);
        return found;
    }

    void apply(const ApplyStep &step)
    {
        switch (step.action) {
        case ApplyAction::SetSlider:
            setSlider(step);
            break;
        case ApplyAction::SetCheckBox:
            if (auto *box = control<QCheckBox>(step.control))
                box->setChecked(checkBoxTicked(step.value));
            break;
        case ApplyAction::EnableColourMode:
            m_ui.eachButton->setEnabled(step.flag);
            m_ui.withinButton->setEnabled(step.flag);
            break;
        case ApplyAction::ApplySmallWheel:
            // The tick comes back as it was saved (its handler runs when it
            // changes); the box stays usable exactly while the small wheel
            // is above 1.
            m_ui.autoSmallWheelBox->setChecked(step.flag);
            m_ui.autoSmallWheelBox->setEnabled(m_ui.smallWheelSlider->value() > 1);
            break;
        case ApplyAction::ClearCanvas:
            m_window.takesnapshot();
            m_ui.undoButton->setEnabled(true);
            m_window.canvas().clear();
            m_window.refreshCanvas();
            break;
        case ApplyAction::SelectDrawingMode:
            if (step.text == text::kLines)
                m_ui.linesButton->setChecked(true);
            if (step.text == text::kDots)
                m_ui.dotsButton->setChecked(true);
            if (step.text == text::kCircles)
                m_ui.circlesButton->setChecked(true);
            break;
        case ApplyAction::SetColourMode:
            // Disabled, the pair keeps whichever of the two was selected.
            m_ui.withinButton->setEnabled(step.flag);
            m_ui.eachButton->setEnabled(step.flag);
            if (step.flag)
                (step.text == text::kWithin ? m_ui.withinButton : m_ui.eachButton)
                    ->setChecked(true);
            break;
        case ApplyAction::SetCaption:
            setCaption(step);
            break;
        case ApplyAction::SetSwatchColour:
            if (auto *swatch = control<QPushButton>(step.control))
                Form1::setButtonColour(swatch, step.value);
            break;
        case ApplyAction::ShowSwatches:
            showSwatches(colourCountOf(step.text));
            break;
        case ApplyAction::OfferBackColour:
            offerBackColour(step.value);
            break;
        }
    }

    void setSlider(const ApplyStep &step)
    {
        auto *slider = control<QScrollBar>(step.control);
        if (!slider)
            return;
        slider->setValue(step.value);
        // These labels are written by the load itself as well, so they show
        // their slider even when the value did not change. A position shows
        // where its handler put it (a multiple of 10), like every value label.
        if (QLabel *label = labelSetAfter(slider))
            label->setText(QString::number(slider->value()));
    }

    QLabel *labelSetAfter(const QScrollBar *slider) const
    {
        const std::pair<const QScrollBar *, QLabel *> labels[] = {
            {m_ui.largeWheelSlider, m_ui.largeWheelLabel},
            {m_ui.xStepSlider, m_ui.xStepLabel},
            {m_ui.yStepSlider, m_ui.yStepLabel},
            {m_ui.thicknessSlider, m_ui.thicknessLabel},
            {m_ui.xPosSlider, m_ui.xPosLabel},
            {m_ui.yPosSlider, m_ui.yPosLabel},
        };
        for (const auto &[s, label] : labels)
            if (s == slider)
                return label;
        return nullptr;
    }

    void setCaption(const ApplyStep &step)
    {
        const QString caption = QString::fromStdString(step.text);
        // The design type brings its diagram and tool tip along, so the
        // button never shows one type and explains another.
        if (std::strcmp(step.control, "designTypeButton") == 0)
            m_window.setDesignTypeCaption(caption);
        else if (auto *button = control<QPushButton>(step.control))
            button->setText(caption);
    }

    // A caption that is none of the five counts (count 0) leaves them as
    // they are.
    void showSwatches(int count)
    {
        if (count == 0)
            return;
        const auto swatch = m_window.swatches();
        for (std::size_t i = 0; i < swatch.size(); ++i)
            swatch[i]->setVisible(static_cast<int>(i) < count);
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
        m_window.canvas().setBackcolour(colour);
        Form1::setButtonColour(m_ui.backgroundSwatch, colour);
        m_window.takesnapshot();
        m_ui.undoButton->setEnabled(true);
        m_window.canvas().clear();
        m_window.refreshCanvas();
    }

    Form1 &m_window;
    Ui::Form1 &m_ui;
    const LoadedDesign &m_design;
};

} // namespace

bool applyLoadedDesign(Form1 &window, const LoadedDesign &design)
{
    return LoadApplier(window, design).run();
}

} // namespace rsx
