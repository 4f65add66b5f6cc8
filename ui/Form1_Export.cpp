// The picture leaving the program: the clipboard copy and the file exports
// (bitmap, SVG, PNG). Every file is written whole or not at all, so a failed
// export never damages a file that was there.

#include "CanvasExport.h"
#include "FileQuestions.h"
#include "Form1.h"

#include "ui_Form1.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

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

constexpr std::array<int, 4> kPngScales{1, 2, 4, 8};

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

// The vector and PNG exports leave the undo snapshot and UNDO alone.
void Form1::exportSvg()
{
    const auto path =
        chooseExportFile(*this, QStringLiteral("svg"), QStringLiteral("SVG drawing (*.svg)"));
    if (!path)
        return;
    QString error;
    if (!writeSvg(m_canvas.snapshot(), *path, &error))
        reportWriteFailure(*this, QStringLiteral("Export design as SVG"), error);
}

void Form1::exportPng()
{
    const QString title = QStringLiteral("Export design as PNG");
    QStringList sizes;
    for (const int scale : kPngScales)
        sizes << QStringLiteral("%1 \u00d7 (%2 \u00d7 %3 pixels)")
                     .arg(scale)
                     .arg(DesignCanvas::kWidth * scale)
                     .arg(DesignCanvas::kHeight * scale);
    const auto chosen = m_dialogs->chooseItem(title, QStringLiteral("Size:"), sizes, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(kPngScales.size()))
        return;
    const int scale = kPngScales[static_cast<std::size_t>(*chosen)];

    const auto path =
        chooseExportFile(*this, QStringLiteral("png"), QStringLiteral("PNG image (*.png)"));
    if (!path)
        return;
    QString error;
    bool written = false;
    {
        const WaitPointer wait;
        written = writePng(m_canvas.snapshot(), scale, *path, &error);
    }
    if (!written)
        reportWriteFailure(*this, title, error);
}

} // namespace rsx
