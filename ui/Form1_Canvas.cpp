// The commands that act on the canvas as a whole: UNDO, CLEAR and the
// background. What they do is the document's; the questions are the window's.

#include "Form1.h"

#include "ui_Form1.h"

namespace rsx {

void Form1::undoClicked()
{
    m_document.undo();
    focusDraw();
}

void Form1::clearButtonClicked()
{
    if (ask(QStringLiteral("Clear design area?"), QStringLiteral("Clear?"), MsgButtons::YesNo,
            MsgIcon::Question, MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    m_document.clear();
    focusDraw();
}

void Form1::clearMenuClicked()
{
    if (ask(QString(), QStringLiteral("Clear design area ?"), MsgButtons::YesNo, MsgIcon::None,
            MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    m_document.clear();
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
    m_document.changeBackground(m_commonDialog.color);
    focusDraw();
}

} // namespace rsx
