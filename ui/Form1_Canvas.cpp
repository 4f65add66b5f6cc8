// The undo snapshot and the commands that act on the canvas as a whole.

#include "Form1.h"

#include "ui_Form1.h"

namespace rsx {

void Form1::takesnapshot()
{
    m_undoSnapshot = m_canvas.snapshot();
}

void Form1::restoresnapshot()
{
    // Before the first snapshot (reachable through the Edit menu's Undo,
    // which is never disabled) there is nothing to go back to but a blank
    // canvas.
    if (m_undoSnapshot.isNull())
        m_canvas.clear();
    else
        m_canvas.restore(m_undoSnapshot);
    refreshCanvas();
}

void Form1::undoClicked()
{
    restoresnapshot();
    ui->undoButton->setEnabled(false);
    recordStep(StepKind::Undo);
    focusDraw();
}

// During a drawing run this enables UNDO although the run goes on; the
// run's own ending sets it again.
void Form1::clearWithUndo()
{
    takesnapshot();
    ui->undoButton->setEnabled(true);
    m_canvas.clear();
    refreshCanvas();
}

void Form1::changeBackground(ColourValue colour)
{
    m_canvas.setBackcolour(colour);
    m_panel.setBackgroundSwatch(colour);
    m_panel.setCanvasBackground(colour);
    clearWithUndo();
    // A Load's background is one step with the Load.
    if (m_loadingDesign)
        m_loadTookBackground = true;
    else
        recordStep(StepKind::Background);
}

void Form1::clearButtonClicked()
{
    if (ask(QStringLiteral("Clear design area?"), QStringLiteral("Clear?"), MsgButtons::YesNo,
            MsgIcon::Question, MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    clearWithUndo();
    recordStep(StepKind::Clear);
    focusDraw();
}

void Form1::clearMenuClicked()
{
    if (ask(QString(), QStringLiteral("Clear design area ?"), MsgButtons::YesNo, MsgIcon::None,
            MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    clearWithUndo();
    recordStep(StepKind::Clear);
    focusDraw();
}

void Form1::backgroundClicked()
{
    if (ask(QStringLiteral("This will also clear the design. Do you really want to change the "
                           "background colour ?"),
            QStringLiteral("Background Colour"), MsgButtons::YesNo, MsgIcon::Critical,
            MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    // The chooser opens on whatever colour it last held, not on the
    // background; Cancel leaves that colour, and it is applied all the same.
    m_commonDialog.showColor();
    changeBackground(m_commonDialog.color);
    focusDraw();
}

} // namespace rsx
