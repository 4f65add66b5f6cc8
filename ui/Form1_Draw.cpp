// DRAW and Stop, and what a drawing run's phases mean in the window.

#include "Form1.h"
#include "PreviewController.h"

#include "ui_Form1.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace rsx {

namespace {

// The full width of the progress bar, in the window's horizontal unit.
constexpr double kProgressWidth = 11607.54;

} // namespace

void Form1::wireRun()
{
    connect(&m_document, &DesignDocument::runPhase, this, &Form1::runPhase);
    // Between curves the visible canvas is brought up to date and every
    // pending event is handled without waiting for more: a stop, a change
    // of the settings, Quit.
    connect(&m_document, &DesignDocument::runYields, this, [this] {
        refreshCanvas();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
    connect(&m_document, &DesignDocument::runProgress, this, &Form1::runProgress);
    // The message first; once it is closed, page WHEELS comes to the front.
    connect(&m_document, &DesignDocument::runRefused, this,
            [this] { ui->settingsTabs->setCurrentIndex(0); });
}

void Form1::runPhase(RunPhase phase)
{
    switch (phase) {
    case RunPhase::Starting:
        // The stop button beneath the tab pages shows.
        ui->stopButton->setEnabled(true);
        ui->settingsTabs->hide();
        setStopMenu(true);
        break;
    case RunPhase::PenSet:
        ui->progressBar->show();
        setCursor(Qt::WaitCursor);
        setRunButtons(false);
        break;
    case RunPhase::Ended:
        // In this order, however the run ended.
        ui->stopButton->setEnabled(false);
        ui->settingsTabs->show();
        setRunButtons(true);
        ui->progressBar->hide();
        setCursor(Qt::ArrowCursor);
        focusDraw();
        setStopMenu(false);
        break;
    }
}

// The progress bar shrinks for the curve that comes.
void Form1::runProgress(double done, double total)
{
    setProgressWidth(static_cast<float>(kProgressWidth - done * (kProgressWidth / total)));
}

void Form1::setStopMenu(bool enabled)
{
    // The menu's own action follows the menu, so the menu bar shows it too.
    ui->stopMenu->setEnabled(enabled);
    ui->stopAction->setEnabled(enabled);
}

// A run holds DRAW, UNDO and CLEAR back from its pen's setting to its end.
void Form1::setRunButtons(bool enabled)
{
    ui->drawButton->setEnabled(enabled);
    ui->undoButton->setEnabled(enabled && m_document.undoAvailable());
    ui->clearButton->setEnabled(enabled);
}

void Form1::drawdesign()
{
    // Stop enables DRAW before the run has reached its end, so a DRAW click
    // can be handled while the run lets events through; it starts nothing,
    // as the document says.
    if (m_document.isDrawing() || m_document.isClosed())
        return;
    // The preview stays away during the run and follows again once it ends,
    // however it ends.
    m_preview->setSuspended(true);
    const auto done = qScopeGuard([this] { m_preview->setSuspended(false); });
    m_document.draw();
    // The last curve is on the screen before the window waits again.
    refreshCanvas();
}

// Stop acts only between two curves of a run; the run ends before its next
// curve and restores the rest of the window itself.
void Form1::stopDrawing()
{
    m_document.requestStop();
    ui->drawButton->setEnabled(true);
    ui->undoButton->setEnabled(true);
    ui->progressBar->hide();
    setCursor(Qt::ArrowCursor);
    focusDraw();
}

} // namespace rsx
