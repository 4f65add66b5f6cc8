#pragma once

#include "ColourValue.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace rsx {

// The one seam for every modal interaction of the main window. The program
// uses QtDialogs (message boxes, colour chooser, file dialogs); tests install
// a scripted implementation that records each question and answers from a list,
// so nothing in a test ever blocks on a real dialog.

enum class MsgIcon { None, Question, Exclamation, Critical, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageRequest {
    QString prompt; // may hold "\r" (character 13) as a line break
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    MsgAnswer defaultButton = MsgAnswer::Ok;
};

struct FileRequest {
    QString defaultExtension; // without the dot: "bmp", "rsx"
    QString filter;           // "*.bmp", "Rosetrix (*.rsx)", "*.rsx"
    QString fileName;         // initial name, "*.bmp"
    QString folder;           // where the dialog opens; empty: the dialog's choice
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MsgAnswer message(const MessageRequest &request) = 0;
    // The chooser opened on `initial`; nullopt when it was cancelled.
    virtual std::optional<ColourValue> chooseColour(ColourValue initial) = 0;
    // The file chosen, as a path; nullopt when the dialog was cancelled.
    // The save dialog must not ask its own overwrite question.
    virtual std::optional<QString> saveFileName(const FileRequest &request) = 0;
    virtual std::optional<QString> openFileName(const FileRequest &request) = 0;
    // One of `items` picked, as its index; nullopt when cancelled. A seam
    // that never asks keeps `current`.
    virtual std::optional<int> chooseItem(const QString & /*title*/, const QString & /*label*/,
                                          const QStringList & /*items*/, int current)
    {
        return current;
    }
};

// The real dialogs, parented to the main window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent) : m_parent(parent) {}
    MsgAnswer message(const MessageRequest &request) override;
    std::optional<ColourValue> chooseColour(ColourValue initial) override;
    std::optional<QString> saveFileName(const FileRequest &request) override;
    std::optional<QString> openFileName(const FileRequest &request) override;
    std::optional<int> chooseItem(const QString &title, const QString &label,
                                  const QStringList &items, int current) override;

private:
    QWidget *m_parent;
};

// The shared dialog object CommonDialog1: one instance for every file and
// colour command, keeping its colour (black before the first use) and its
// settings from one use to the next.
class CommonDialog {
public:
    explicit CommonDialog(Dialogs *dialogs) : m_dialogs(dialogs) {}

    ColourValue color = 0;
    QString defaultExt;
    QString filter;
    QString fileName;
    // The dialogs open in the folder last chosen, kept between runs; off,
    // the user's settings are neither read nor written.
    bool keepsFolder = false;

    // OK stores the chosen colour; Cancel leaves `color` as it was.
    void showColor();
    // OK stores the chosen file's full path in `fileName`, with "." + defaultExt
    // added when the name has no extension; Cancel leaves `fileName` as it was.
    // With keepsFolder, both open in the folder last chosen in either.
    void showSave();
    void showOpen();

    // The folder the file dialogs open in; empty before the first choice.
    static QString lastFolder();

    Dialogs *dialogs() const { return m_dialogs; }
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }

private:
    Dialogs *m_dialogs;
};

} // namespace rsx
