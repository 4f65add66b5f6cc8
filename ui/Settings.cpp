#include "Settings.h"

#include <QStandardPaths>

namespace rsx {

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}
} // namespace

std::unique_ptr<QSettings> openSettings()
{
    QString path = overridePath();
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/rosetrix/rosetrix.conf");
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void setSettingsFile(const QString &path)
{
    overridePath() = path;
}

} // namespace rsx
