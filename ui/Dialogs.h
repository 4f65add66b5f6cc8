#pragma once

#include "CanvasExport.h"
#include "ColourValue.h"
#include "ExportOptions.h"
#include "Messages.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace rsx {

// The one seam for every modal interaction of the main window. The program
// uses QtDialogs (message boxes, colour chooser, file dialogs); tests install
// a scripted implementation that records each question and answers from a list,
// so nothing in a test ever blocks on a real dialog.

struct FileRequest {
    QString defaultExtension; // without the dot: "bmp", "rsx"
    QString filter;           // "*.bmp", "Rosetrix (*.rsx)", "*.rsx"
    QString fileName;         // initial name, "*.bmp"
    QString folder;           // where the dialog opens; empty: the dialog's choice
};

// The choices of the export options dialog: the one options record of every
// export; which of them the dialog shows depends on the format.
using ExportChoices = ExportOptions;

// The progress of a long task the window waits for without blocking, with
// a way to cancel it.
class ProgressReport {
public:
    virtual ~ProgressReport() = default;
    // The share done, 0 to 1.
    virtual void setDone(double done) = 0;
    // True once the user has asked to stop.
    virtual bool cancelled() const = 0;
    // `cancel` is called once the user asks to stop, on the window's thread
    // (at once when that has happened already). A report that only answers
    // cancelled() is asked again with each share done.
    virtual void whenCancelled(std::function<void()> cancel)
    {
        if (cancelled())
            cancel();
    }
};

class Dialogs : public Questions {
public:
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
    // The export options, shown with `current`; nullopt when cancelled. A
    // seam that never asks keeps `current`.
    virtual std::optional<ExportChoices> exportOptions(const ExportChoices &current)
    {
        return current;
    }
    // A progress dialog with Cancel, shown while it lives. A seam that never
    // asks shows nothing and is never cancelled.
    virtual std::unique_ptr<ProgressReport> progress(const QString &title, const QString &label);
    // The print dialog for `printer`; false when cancelled (or when there is
    // nobody to ask).
    virtual bool print(QPrinter & /*printer*/) { return false; }
    // The print preview of `printer`, whose pages `paint` draws.
    virtual void printPreview(QPrinter & /*printer*/,
                              const std::function<void(QPrinter &)> & /*paint*/)
    {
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
    std::optional<ExportChoices> exportOptions(const ExportChoices &current) override;
    std::unique_ptr<ProgressReport> progress(const QString &title, const QString &label) override;
    bool print(QPrinter &printer) override;
    void printPreview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override;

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
