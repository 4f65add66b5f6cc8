#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace rsx {

// What the program keeps between runs (recent designs, the last folder, the
// preview switch), in one INI file under the user's configuration folder.
// Tests point it at a file of their own.
std::unique_ptr<QSettings> openSettings();

// Tests only: an empty path goes back to the user's file.
void setSettingsFile(const QString &path);

} // namespace rsx
