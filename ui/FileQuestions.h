#pragma once

#include <QString>

namespace rsx {

class Form1;

// The program's own overwrite question for a chosen file that exists: true
// when the user answered Yes or there is nothing to overwrite. A folder of
// that name is not offered for overwriting; the write then fails and says why.
bool overwriteAllowed(Form1 &window, const QString &path);

} // namespace rsx
