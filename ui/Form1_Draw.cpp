// DRAW and Stop.

#include "Form1.h"

#include "ui_Form1.h"

namespace rsx {

void Form1::drawdesign() {}

// Stop acts only between two curves of a run; the run ends before its next
// curve and restores the rest of the window itself.
void Form1::stopDrawing()
{
    g_cancel = -1;
    ui->Command1->setEnabled(true);
    ui->Command2->setEnabled(true);
    ui->Shape5->hide();
    setCursor(Qt::ArrowCursor);
    focusDraw();
}

} // namespace rsx
