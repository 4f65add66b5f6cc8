// The picture leaving the program: the clipboard copy, the file exports
// (the formats of ExportFormats.h: bitmap, SVG, PNG, PDF, the animations and
// the files for plotters and sand tables) and printing. Every file is written whole or not at all,
// so a failed or cancelled export never damages a file that was there.

#include "CanvasExport.h"
#include "ExportFormats.h"
#include "FileQuestions.h"
#include "Form1.h"
#include "JobRunner.h"
#include "OutputFile.h"
#include "PenGroups.h"
#include "Printing.h"
#include "VectorPainter.h"

#include "ui_Form1.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

#include <array>
#include <memory>
#include <optional>

namespace rsx {

namespace {

// The file to write, asked through m_commonDialog like the bitmap export asks
// it, then the program's own overwrite question. Nothing when the dialog was
// cancelled or the question answered No.
std::optional<QString> chooseExportFile(Form1 &window, const QString &extension,
                                        const QString &filter)
{
    CommonDialog &dialog = window.commonDialog();
    // Cancel leaves this name in the dialog; the test below is exact and
    // case-sensitive, so any name the user chose differs from it.
    const QString unchosen = QStringLiteral("*.") + extension;
    dialog.defaultExt = extension;
    dialog.filter = filter;
    dialog.fileName = unchosen;
    dialog.showSave();
    if (dialog.fileName == unchosen)
        return std::nullopt;

    const QString path = dialog.fileName;
    if (!overwriteAllowed(window.dialogs(), path))
        return std::nullopt;
    return path;
}

// `error` names the file and the reason (see CanvasExport.h).
void reportWriteFailure(Form1 &window, const QString &title, const QString &error)
{
    window.ask(error, title, MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok);
}

// The hourglass while a large picture is drawn and written.
class WaitPointer {
public:
    WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

// The options of the export, asked first and kept for the next one; false
// when cancelled.
bool askOptions(Dialogs &dialogs, ExportChoices &choices)
{
    const std::optional<ExportChoices> chosen = dialogs.exportOptions(choices);
    if (!chosen)
        return false;
    // The dialog may change the format only among the animations, which
    // share it.
    const bool animation = exportFormat(choices.format).animation;
    const ExportChoices::Format format = choices.format;
    choices = *chosen;
    if (!animation || !exportFormat(choices.format).animation)
        choices.format = format;
    return true;
}

} // namespace

void Form1::copyToClipboard()
{
    const QImage picture = m_document.canvas().snapshot().pixels();
    bool copied = false;
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setImage(picture);
        // A platform without a usable clipboard drops the image silently;
        // reading it back is the one test that works everywhere.
        copied = clipboard->image().size() == picture.size();
    }
    if (!copied)
        ask(QStringLiteral("The design could not be copied to the clipboard."),
            QStringLiteral("Copy design to clipboard"), MsgButtons::Ok, MsgIcon::Exclamation,
            MsgAnswer::Ok);
}

// Ends, whatever happened, with UNDO disabled and the canvas restored from
// the snapshot taken at the start, as the parameter file commands do.
void Form1::saveBitmap()
{
    m_document.takesnapshot();
    if (const auto path = chooseExportFile(*this, QStringLiteral("bmp"), QStringLiteral("*.bmp"))) {
        QString error;
        if (!writeExport(m_document.undoSnapshot(), ExportOptions{ExportFormat::Bmp}, *path,
                         &error))
            reportWriteFailure(*this, QString::fromUtf8(exportFormat(ExportFormat::Bmp).command),
                               error);
    }
    m_document.setUndoAvailable(false);
    m_document.restoresnapshot();
}

// The vector, PNG and PDF exports, the plotter files and printing leave the
// undo snapshot and UNDO alone. A format that takes no options goes straight
// to the file's name, as the bitmap does.
void Form1::exportPicture(ExportFormat format)
{
    const ExportFormatInfo &info = exportFormat(format);
    ExportChoices &choices =
        m_exportChoices.try_emplace(format, ExportChoices{format}).first->second;
    // The dialog works out the plotter figures of the picture to be exported.
    if (info.takes(TakesPlotPaths))
        choices.figuresOf = m_document.canvas().snapshot().drawn();
    choices.pens = exportPens(m_document.design());
    const bool asked = info.options == 0 || askOptions(*m_dialogs, choices);
    choices.figuresOf.reset();
    if (!asked)
        return;
    const auto path = chooseExportFile(*this, info.extension(), QString::fromUtf8(info.filter));
    if (!path)
        return;
    ExportOptions options = choices;
    if (info.carriesDesign)
        options.design = m_document.designText();
    QString error;
    bool written = false;
    {
        const WaitPointer wait;
        written = writeExport(m_document.canvas().snapshot(), options, *path, &error);
    }
    if (!written)
        reportWriteFailure(*this, QString::fromUtf8(info.command), error);
}

void Form1::exportAnimation()
{
    if (!askOptions(*m_dialogs, m_animationChoices))
        return;
    const ExportFormatInfo &info = exportFormat(m_animationChoices.format);
    const auto path = chooseExportFile(*this, info.extension(), QString::fromUtf8(info.filter));
    if (!path)
        return;

    // The job has a copy of all it needs: the list of what was drawn
    // (shared, never changed again: the canvas starts a new one) and the
    // options. Its progress and its end come back as calls queued on this
    // thread, which run only while the loop below does: idle() follows the
    // job's last one.
    const CanvasImage picture(QImage(), m_document.canvas().snapshot().drawn());
    const ExportOptions options = m_animationChoices;
    const QString file = *path;
    const auto write = info.write;
    JobRunner runner;
    const std::unique_ptr<ProgressReport> progress =
        m_dialogs->progress(QString::fromUtf8(info.command),
                            tr("Drawing the frames of %1\u2026").arg(QFileInfo(file).fileName()));
    QEventLoop loop;
    bool ended = false;
    bool cancelled = false;
    QString reason;
    const auto cancel = [&runner, &cancelled] {
        cancelled = true;
        runner.cancel(); // the encoder stops before its next frame
    };
    connect(&runner, &JobRunner::idle, &loop, [&] {
        ended = true;
        loop.quit();
    });

    runner.request(
        [&progress, cancel, picture, options, file, write](const JobControl &control) {
            AnimationProgress report;
            int shown = -1;
            report.progress = [&](double done) {
                // Only a change the dialog can show is handed over.
                if (int(done * 1000) == shown)
                    return;
                shown = int(done * 1000);
                control.deliver([&progress, cancel, done] {
                    progress->setDone(done);
                    if (progress->cancelled())
                        cancel();
                });
            };
            report.cancelled = [&control] { return control.isCancelled(); };
            return writeOutputFile(file, [&](QIODevice &device, QString *why) {
                return write(picture, options, device, report, why);
            });
        },
        [&reason](const QString &why) { reason = why; });
    progress->whenCancelled(cancel);
    // The window waits in an event loop of its own, so it keeps repainting;
    // the progress dialog keeps it from taking other commands meanwhile.
    if (!ended)
        loop.exec();

    if (cancelled || reason.isEmpty())
        return;
    reportWriteFailure(*this, QString::fromUtf8(info.command), cannotWriteMessage(file, reason));
}

void Form1::wireExports()
{
    // The entries the form has, found by their text; a format whose entry
    // it lacks gets one after the last export entry. Formats with the same
    // entry (the animations) share it.
    QMenu *menu = ui->fileMenu;
    QAction *last = ui->exportPdfAction;
    QStringList wired;
    for (const ExportFormatInfo &info : exportFormats()) {
        const QString text = QString::fromUtf8(info.menuText);
        if (wired.contains(text))
            continue;
        wired << text;
        QAction *action = nullptr;
        for (QAction *entry : menu->actions())
            if (entry->text() == text)
                action = entry;
        if (!action) {
            action = new QAction(text, this);
            const QList<QAction *> entries = menu->actions();
            const qsizetype after = entries.indexOf(last);
            menu->insertAction(
                after >= 0 && after + 1 < entries.size() ? entries[after + 1] : nullptr, action);
        }
        last = action;
        const ExportFormat format = info.format;
        if (format == ExportFormat::Bmp)
            connect(action, &QAction::triggered, this, &Form1::saveBitmap);
        else if (info.animation)
            connect(action, &QAction::triggered, this, &Form1::exportAnimation);
        else
            connect(action, &QAction::triggered, this, [this, format] { exportPicture(format); });
    }
}

// The design centred and scaled to fit the printable area, as vectors.
void printPicture(QPrinter &printer, const CanvasImage &picture)
{
    QPainter painter(&printer);
    // The painter's origin is the printable area's corner.
    const QRectF area(QPointF(0, 0),
                      printer.pageLayout().paintRectPixels(printer.resolution()).size());
    paintFitted(painter, picture, area);
}

void Form1::printDesign()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Rosetrix design"));
    if (!m_dialogs->print(printer))
        return;
    printPicture(printer, m_document.canvas().snapshot());
}

void Form1::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Rosetrix design"));
    const CanvasImage picture = m_document.canvas().snapshot();
    m_dialogs->printPreview(printer, [&picture](QPrinter &pages) { printPicture(pages, picture); });
}

} // namespace rsx
