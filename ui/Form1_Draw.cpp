// DRAW and Stop.

#include "Form1.h"
#include "WindowDrawingHost.h"

#include "DrawingRun.h"
#include "TraceTarget.h"

#include "ui_Form1.h"

#include <QScopeGuard>

namespace rsx {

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
    hidePreview();
    const auto done = qScopeGuard([this] {
        m_drawing = false;
        schedulePreview();
    });

    WindowDrawingHost host(*this);
    if (m_traceTarget) {
        TeeTarget both(m_canvas, *m_traceTarget);
        rsx::drawdesign(host, both);
    } else {
        rsx::drawdesign(host, m_canvas);
    }
    // The last curve is on the screen before the window waits again.
    refreshCanvas();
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
