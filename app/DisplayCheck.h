#pragma once

#include <QString>

namespace rsx {

// Whether the window can get a display, asked before any QApplication: Qt's
// window platform ends the whole program (abort) when it cannot connect.
// Empty when a display answers, or when the user chose the platform (the
// QT_QPA_PLATFORM variable or Qt's -platform option): then Qt decides.
// Otherwise why not, for a message, e.g. "DISPLAY is not set".
QString whyNoDisplay(int argc, char **argv);

} // namespace rsx
