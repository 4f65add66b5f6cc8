// The Help menu.

#include "AboutBox.h"
#include "Form1.h"
#include "HelpWindow.h"

namespace rsx {

void Form1::showAbout()
{
    AboutBox::showSingle(&dialogs(), this);
}

// One help window: asked for again, it comes to the front.
void Form1::showInstructions()
{
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

} // namespace rsx
