#pragma once

#include "WindowFixture.h"

namespace rsxtest {

// The window as the desktop program runs it: it keeps the recent designs and
// the file dialogs' folder between runs (in the settings file the test sets).
struct DesktopWindow : WindowFixture {
    DesktopWindow() { form.setKeepsHistory(true); }
};

} // namespace rsxtest
