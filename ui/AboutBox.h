#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class AboutBox;
}

namespace rsx {

class Dialogs;
class SysInfoPlatform;

// frmAbout: the program's name and version, and a button that starts the
// System Information program. It does not block the main window and reads
// nothing of the design. Closing it (OK, Enter, Esc, the close box)
// discards it; the next opening loads a fresh one.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    // `dialogs` shows the "unavailable" message; it must outlive the box.
    explicit AboutBox(Dialogs *dialogs, QWidget *parent = nullptr);
    ~AboutBox() override;

    // Tests put a scripted registry in place of the system's.
    void setPlatform(SysInfoPlatform *platform) { m_platform = platform; }

    // "Version " + major.minor.revision of the build.
    static QString versionText();

    // There is only ever one about box per window: the one open over `owner`
    // is brought forward, otherwise a new one is loaded and shown without
    // blocking `owner`. The owner keeps no state for it: the box is its child
    // until it closes and is discarded.
    static AboutBox *showSingle(Dialogs *dialogs, QWidget *owner);

private:
    void load();
    void cmdSysInfoClick();

    std::unique_ptr<Ui::AboutBox> m_ui;
    Dialogs *m_dialogs = nullptr;
    SysInfoPlatform *m_platform = nullptr;
};

} // namespace rsx
