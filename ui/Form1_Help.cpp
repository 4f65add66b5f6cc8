// The Help menu.

#include "AboutBox.h"
#include "Form1.h"

namespace rsx {

void Form1::showAbout()
{
    AboutBox::showSingle(&dialogs(), this);
}

} // namespace rsx
