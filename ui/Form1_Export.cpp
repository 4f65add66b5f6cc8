// The picture leaving the program: the clipboard copy, the file exports
// (bitmap, SVG, PNG, PDF) and printing. Every file is written whole or not at all, so a failed
// export never damages a file that was there.

#include "CanvasExport.h"
#include "FileQuestions.h"
#include "Form1.h"
#include "Printing.h"

#include "ui_Form1.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include <array>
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
    if (!overwriteAllowed(window, path))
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
    const ExportChoices::Format format = choices.format;
    choices = *chosen;
    choices.format = format;
    return true;
}

} // namespace

void Form1::copyToClipboard()
{
    const QImage picture = m_canvas.snapshot().pixels();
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
    takesnapshot();
    if (const auto path = chooseExportFile(*this, QStringLiteral("bmp"), QStringLiteral("*.bmp"))) {
        QString error;
        if (!writeBitmap(m_undoSnapshot, *path, &error))
            reportWriteFailure(*this, QStringLiteral("Save design as bitmap"), error);
    }
    ui->undoButton->setEnabled(false);
    restoresnapshot();
}

// The vector, PNG and PDF exports and printing leave the undo snapshot and
// UNDO alone.
void Form1::exportSvg()
{
    if (!askOptions(*m_dialogs, m_svgChoices))
        return;
    const auto path =
        chooseExportFile(*this, QStringLiteral("svg"), QStringLiteral("SVG drawing (*.svg)"));
    if (!path)
        return;
    SvgOptions options;
    options.transparent = m_svgChoices.transparent;
    options.layers = m_svgChoices.layers;
    options.design = designFileText();
    QString error;
    if (!writeSvg(m_canvas.snapshot(), *path, &error, options))
        reportWriteFailure(*this, QStringLiteral("Export design as SVG"), error);
}

void Form1::exportPng()
{
    if (!askOptions(*m_dialogs, m_pngChoices))
        return;
    const auto path =
        chooseExportFile(*this, QStringLiteral("png"), QStringLiteral("PNG image (*.png)"));
    if (!path)
        return;
    PngOptions options;
    options.scale = m_pngChoices.scale;
    options.width = m_pngChoices.width;
    options.transparent = m_pngChoices.transparent;
    options.design = designFileText();
    QString error;
    bool written = false;
    {
        const WaitPointer wait;
        written = writePng(m_canvas.snapshot(), options, *path, &error);
    }
    if (!written)
        reportWriteFailure(*this, QStringLiteral("Export design as PNG"), error);
}

void Form1::exportPdf()
{
    if (!askOptions(*m_dialogs, m_pdfChoices))
        return;
    const auto path =
        chooseExportFile(*this, QStringLiteral("pdf"), QStringLiteral("PDF document (*.pdf)"));
    if (!path)
        return;
    PdfOptions options;
    options.paper = m_pdfChoices.paper;
    options.transparent = m_pdfChoices.transparent;
    options.design = designFileText();
    QString error;
    bool written = false;
    {
        const WaitPointer wait;
        written = writePdf(m_canvas.snapshot(), options, *path, &error);
    }
    if (!written)
        reportWriteFailure(*this, QStringLiteral("Export design as PDF"), error);
}

// The design centred and scaled to fit the printable area, as vectors.
void printPicture(QPrinter &printer, const CanvasImage &picture)
{
    QPainter painter(&printer);
    // The painter's origin is the printable area's corner.
    const QRectF area(QPointF(0, 0),
                      printer.pageLayout().paintRectPixels(printer.resolution()).size());
    paintPage(painter, picture, area);
}

void Form1::printDesign()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Rosetrix design"));
    if (!m_dialogs->print(printer))
        return;
    printPicture(printer, m_canvas.snapshot());
}

void Form1::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Rosetrix design"));
    const CanvasImage picture = m_canvas.snapshot();
    m_dialogs->printPreview(printer, [&picture](QPrinter &pages) { printPicture(pages, picture); });
}

} // namespace rsx
