#pragma once

#include "Settings.h"
#include "WindowFixture.h"

#include <QTemporaryDir>

namespace rsxtest {

// A settings file of the test's own in a temporary folder, in use while the
// object lives, so that no test reads or writes another's recent designs.
class SettingsFile {
public:
    SettingsFile() { rsx::setSettingsFile(path()); }
    ~SettingsFile() { rsx::setSettingsFile(QString()); }
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.filePath(QStringLiteral("rosetrix.conf")); }

private:
    QTemporaryDir m_folder;
};

// The window as the desktop program runs it: it keeps the recent designs and
// the file dialogs' folder between runs (in the settings file the test sets).
struct DesktopWindow : WindowFixture {
    DesktopWindow() { form.setKeepsHistory(true); }
};

} // namespace rsxtest
