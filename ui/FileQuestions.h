#pragma once

#include "Messages.h"

#include <QString>

namespace rsx {

// The program's own overwrite question for a chosen file that exists: true
// when the user answered Yes or there is nothing to overwrite. A folder of
// that name is not offered for overwriting; the write then fails and says why.
bool overwriteAllowed(Questions &questions, const QString &path);

} // namespace rsx
