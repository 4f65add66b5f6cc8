// The undo snapshot and the commands that act on the canvas as a whole.

#include "Form1.h"

#include "ui_Form1.h"

namespace rsx {

void Form1::takesnapshot()
{
    undosnapshot = m_canvas.snapshot();
}

void Form1::restoresnapshot()
{
    // Before the first snapshot (reachable through the Edit menu's Undo,
    // which is never disabled) there is nothing to go back to but a blank
    // canvas.
    if (undosnapshot.isNull())
        m_canvas.clear();
    else
        m_canvas.restore(undosnapshot);
    refreshCanvas();
}

void Form1::undoClicked()
{
    restoresnapshot();
    ui->Command2->setEnabled(false);
    focusDraw();
}

void Form1::clearButtonClicked() {}

void Form1::clearMenuClicked() {}

void Form1::backgroundClicked() {}

void Form1::copyToClipboard() {}

void Form1::saveBitmap() {}

} // namespace rsx
