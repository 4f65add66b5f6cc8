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
        ui.stopMenu->setEnabled(enabled);
        ui.stopAction->setEnabled(enabled);
    };
    const auto setButtons = [&ui](bool enabled) {
        ui.drawButton->setEnabled(enabled);
        ui.undoButton->setEnabled(enabled);
        ui.clearButton->setEnabled(enabled);
    };

    switch (step) {
    case WindowStep::ShowWheelsPage:
        ui.settingsTabs->setCurrentIndex(0);
        break;
    case WindowStep::ShowStopButton:
        ui.stopButton->setEnabled(true);
        ui.settingsTabs->hide();
        setStopMenu(true);
        break;
    case WindowStep::ShowBusy:
        ui.progressBar->show();
        m_window.setCursor(Qt::WaitCursor);
        setButtons(false);
        break;
    case WindowStep::HideStopButton:
        ui.stopButton->setEnabled(false);
        ui.settingsTabs->show();
        break;
    case WindowStep::EnableButtons:
        setButtons(true);
        break;
    case WindowStep::HideBusy:
        ui.progressBar->hide();
        m_window.setCursor(Qt::ArrowCursor);
        break;
    case WindowStep::FocusDraw:
        m_window.focusDraw();
        break;
    case WindowStep::ClearCancel:
        m_window.m_stopRequested = false;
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
    return m_window.m_stopRequested || m_window.isQuitting();
}

void WindowDrawingHost::setProgressWidth(float width)
{
    m_window.setProgressWidth(width);
}

} // namespace rsx
