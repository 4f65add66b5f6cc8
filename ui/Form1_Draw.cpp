// DRAW and Stop, and what a drawing run's phases mean in the window.

#include "Form1.h"
#include "PreviewController.h"

#include "DrawingHost.h"
#include "DrawingRun.h"
#include "TraceTarget.h"

#include "ui_Form1.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace rsx {

namespace {

// The full width of the progress bar, in the window's horizontal unit.
constexpr double kProgressWidth = 11607.54;

} // namespace

// The drawing run's host in the window: the panel's settings, the window's
// dialog seam for a refusal, its event loop between curves and its stop flag.
//
// The run reads a setting at every point, so settings() answers from a copy
// of the panel. The copy is exact: it is taken when the host is made (at the
// DRAW click) and again after events have been handled between curves, and
// only commands run while events are handled can change the panel.
class Form1::RunHost : public DrawingHost {
public:
    explicit RunHost(Form1 &window) : m_window(window), m_settings(window.readParameters()) {}

    const DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override { m_window.takesnapshot(); }

    // The message first; once it is closed, page WHEELS comes to the front.
    void refuse(const std::string &prompt, const std::string &title) override
    {
        m_refused = true;
        m_window.ask(QString::fromStdString(prompt), QString::fromStdString(title), MsgButtons::Ok,
                     MsgIcon::Exclamation, MsgAnswer::Ok);
        m_window.ui->settingsTabs->setCurrentIndex(0);
    }

    void phase(RunPhase phase) override
    {
        Ui::Form1 &ui = *m_window.ui;
        switch (phase) {
        case RunPhase::Starting:
            // The stop button beneath the tab pages shows.
            ui.stopButton->setEnabled(true);
            ui.settingsTabs->hide();
            setStopMenu(true);
            break;
        case RunPhase::PenSet:
            ui.progressBar->show();
            m_window.setCursor(Qt::WaitCursor);
            setButtons(false);
            break;
        case RunPhase::Ended:
            // In this order, however the run ended.
            ui.stopButton->setEnabled(false);
            ui.settingsTabs->show();
            setButtons(true);
            ui.progressBar->hide();
            m_window.setCursor(Qt::ArrowCursor);
            m_window.focusDraw();
            m_window.m_stopRequested = false;
            setStopMenu(false);
            break;
        }
    }

    // Brings the visible canvas up to date, handles every pending event
    // without waiting for more, then reads the panel again; the progress bar
    // shrinks for the curve that comes.
    bool betweenCurves(const RunProgress &progress) override
    {
        m_window.refreshCanvas();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_settings = m_window.readParameters();
        // Quit answered Yes between two curves ends the run at once,
        // whatever became of the stop flag.
        if (m_window.m_stopRequested || m_window.isQuitting())
            return false;
        m_window.setProgressWidth(
            static_cast<float>(kProgressWidth - progress.done * (kProgressWidth / progress.total)));
        return true;
    }

    // The run was refused by its checks: the canvas did not change.
    bool refused() const { return m_refused; }

private:
    void setStopMenu(bool enabled)
    {
        // The menu's own action follows the menu, so the menu bar shows it too.
        m_window.ui->stopMenu->setEnabled(enabled);
        m_window.ui->stopAction->setEnabled(enabled);
    }
    void setButtons(bool enabled)
    {
        m_window.ui->drawButton->setEnabled(enabled);
        m_window.ui->undoButton->setEnabled(enabled);
        m_window.ui->clearButton->setEnabled(enabled);
    }

    Form1 &m_window;
    DesignParameters m_settings;
    bool m_refused = false;
};

void Form1::drawdesign()
{
    // Stop enables DRAW before the run has reached its end, so a DRAW click
    // can be handled while the run lets events through; it starts nothing.
    // Runs never nest, and a window that is quitting draws no more.
    if (m_drawing || m_quitting)
        return;
    m_drawing = true;
    // The preview stays away during the run and follows again once it ends,
    // however it ends.
    m_preview->setSuspended(true);
    const auto done = qScopeGuard([this] {
        m_drawing = false;
        m_preview->setSuspended(false);
    });

    RunHost host(*this);
    // The settings as they were at the click, for the history.
    const std::string design = designFileText();
    const QString description = describeDesign(readParameters());
    if (m_traceTarget) {
        TeeTarget both(m_canvas, *m_traceTarget);
        rsx::drawdesign(host, both);
    } else {
        rsx::drawdesign(host, m_canvas);
    }
    // The last curve is on the screen before the window waits again.
    refreshCanvas();
    if (!host.refused())
        recordStep(StepKind::Draw, description, design);
}

// Stop acts only between two curves of a run; the run ends before its next
// curve and restores the rest of the window itself.
void Form1::stopDrawing()
{
    m_stopRequested = true;
    ui->drawButton->setEnabled(true);
    ui->undoButton->setEnabled(true);
    ui->progressBar->hide();
    setCursor(Qt::ArrowCursor);
    focusDraw();
}

} // namespace rsx
