#include "WindowDrawingHost.h"

#include "Form1.h"

#include "ui_Form1.h"

#include <QCoreApplication>

namespace rsx {

WindowDrawingHost::WindowDrawingHost(Form1 &window)
    : m_window(window), m_settings(window.readParameters())
{
}

void WindowDrawingHost::rereadSettings()
{
    m_settings = m_window.readParameters();
}

void WindowDrawingHost::takesnapshot()
{
    m_window.takesnapshot();
}

void WindowDrawingHost::showExclamation(const std::string &prompt, const std::string &title)
{
    m_window.ask(QString::fromStdString(prompt), QString::fromStdString(title), MsgButtons::Ok,
                 MsgIcon::Exclamation, MsgAnswer::Ok);
}

void WindowDrawingHost::applyWindowStep(WindowStep step)
{
    Ui::Form1 &ui = *m_window.ui;
    const auto setStopMenu = [&ui](bool enabled) {
        // The menu's own action follows the menu, so the menu bar shows it too.
        ui.stopdraw->setEnabled(enabled);
        ui.stopd->setEnabled(enabled);
    };
    const auto setButtons = [&ui](bool enabled) {
        ui.Command1->setEnabled(enabled);
        ui.Command2->setEnabled(enabled);
        ui.Command3->setEnabled(enabled);
    };

    switch (step) {
    case WindowStep::ShowWheelsPage:
        ui.SSTab1->setCurrentIndex(0);
        break;
    case WindowStep::ShowStopButton:
        ui.Command10->setEnabled(true);
        ui.SSTab1->hide();
        setStopMenu(true);
        break;
    case WindowStep::ShowBusy:
        ui.Shape5->show();
        m_window.setCursor(Qt::WaitCursor);
        setButtons(false);
        break;
    case WindowStep::HideStopButton:
        ui.Command10->setEnabled(false);
        ui.SSTab1->show();
        break;
    case WindowStep::EnableButtons:
        setButtons(true);
        break;
    case WindowStep::HideBusy:
        ui.Shape5->hide();
        m_window.setCursor(Qt::ArrowCursor);
        break;
    case WindowStep::FocusDraw:
        m_window.focusDraw();
        break;
    case WindowStep::ClearCancel:
        m_window.g_cancel = 0;
        break;
    case WindowStep::DisableStopMenu:
        setStopMenu(false);
        break;
    }
}

void WindowDrawingHost::processEvents()
{
    m_window.refreshCanvas();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    rereadSettings();
}

bool WindowDrawingHost::cancelRequested()
{
    // Quit answered Yes between two curves ends the run at once, whatever
    // became of the stop flag.
    return m_window.g_cancel != 0 || m_window.isQuitting();
}

void WindowDrawingHost::setProgressWidth(float width)
{
    m_window.setProgressWidth(width);
}

} // namespace rsx
