#pragma once

#include "ParameterReader.h"
#include "ParameterValues.h"

#include <QString>

namespace rsx {

// Reads and checks the design file at `path`, of any layout. At most
// kMaxDesignFileSize + 1 bytes are read, so a huge file is refused without
// being read whole. The problem names what is wrong; the caller adds the name.
LoadResult loadParameterFile(const QString &path);

// Writes the values, with the settings beyond the classic panel, as a design
// file at `path` (formatDesign(); see writeOutputFile): a
// regular file there is replaced only by a complete new one, so a failed save
// leaves it as it was. Returns an empty string on success, otherwise why
// nothing was saved.
QString saveParameterFile(const QString &path, const ParameterValues &values,
                          const DesignExtras &extras = DesignExtras());

} // namespace rsx
