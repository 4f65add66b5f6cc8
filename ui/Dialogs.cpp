/*
 * Implements the dialog seam with Qt's own dialogs, and the shared CommonDialog on top of it.
 * QtDialogs turns each request into a modal Qt dialog parented to the window and turns a cancel
 * into nullopt, or into No or Ok for messages. CommonDialog calls whichever Dialogs it holds,
 * makes the chosen path absolute and, with keepsFolder, reads and writes the last folder in the
 * settings. Progress comes either silent, for seams that never ask, or as a window-modal
 * QProgressDialog counting to 1000 steps.
 */
#include "Dialogs.h"

#include "ColourQt.h"
#include "ExportDialog.h"
#include "Settings.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace rsx {

namespace {

// MsgIcon::None, and any value outside the switch, falls through to NoIcon.
QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QFileDialog::Options fileDialogOptions()
{
    // The program asks its own overwrite question in its own words, and the
    // Qt dialog (not the desktop's) keeps keyboard input reachable everywhere.
    return QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog;
}

std::optional<QString> runFileDialog(QWidget *parent, const FileRequest &request,
                                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setOptions(fileDialogOptions());
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setNameFilter(request.filter);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    // A name holding '*' is a pattern such as "*.bmp", not a file to preselect, so the dialog then
    // starts with no name.
    if (!request.fileName.contains(QLatin1Char('*')))
        dialog.selectFile(request.fileName);
    // Cancel, or an accept with nothing selected, gives nullopt; otherwise the first selected
    // path, which ExistingFile and AnyFile modes keep to one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

const QString kFolderKey = QStringLiteral("lastFolder");

void rememberFolder(const QString &path)
{
    openSettings()->setValue(kFolderKey, QFileInfo(path).absolutePath());
}

} // namespace

MsgAnswer QtDialogs::message(const MessageRequest &request)
{
    QString prompt = request.prompt;
    // Each carriage return becomes a line feed, so a "\r\n" pair gives an empty line between the
    // two lines.
    prompt.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(toQtIcon(request.icon), request.title, prompt, QMessageBox::NoButton, m_parent);
    if (request.buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any default other than No, Ok included, makes Yes the default.
        box.setDefaultButton(request.defaultButton == MsgAnswer::No ? QMessageBox::No
                                                                    : QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (result == QMessageBox::Yes)
        return MsgAnswer::Yes;
    if (result == QMessageBox::No)
        return MsgAnswer::No;
    // Any other result of exec counts as No for a Yes/No question and as Ok for an Ok box.
    return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

std::optional<ColourValue> QtDialogs::chooseColour(ColourValue initial)
{
    const QColor chosen = QColorDialog::getColor(toQColor(initial), m_parent);
    // getColor gives an invalid colour when the chooser is cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

std::optional<QString> QtDialogs::saveFileName(const FileRequest &request)
{
    return runFileDialog(m_parent, request, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::openFileName(const FileRequest &request)
{
    return runFileDialog(m_parent, request, QFileDialog::AcceptOpen);
}

std::optional<int> QtDialogs::chooseItem(const QString &title, const QString &label,
                                         const QStringList &items, int current)
{
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(m_parent, title, label, items, current, false, &ok);
    // The index comes from looking the chosen text up again, so with duplicate items the first
    // match is returned.
    const auto index = items.indexOf(chosen);
    // Cancel, or a text not among the items, gives nullopt.
    if (!ok || index < 0)
        return std::nullopt;
    return static_cast<int>(index);
}

std::optional<ExportChoices> QtDialogs::exportOptions(const ExportChoices &current)
{
    ExportDialog dialog(current, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choices();
}

namespace {

// Shows nothing and is never cancelled.
class SilentProgress : public ProgressReport {
public:
    void setDone(double) override {}
    bool cancelled() const override { return false; }
};

// A window-modal progress dialog: the window repaints while the task runs,
// but takes no command until it ends.
class ProgressDialogReport : public ProgressReport {
public:
    ProgressDialogReport(QWidget *parent, const QString &title, const QString &label)
        : m_dialog(label, QProgressDialog::tr("Cancel"), 0, kSteps, parent)
    {
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::WindowModal);
        // Without auto close and reset, reaching kSteps neither hides the dialog nor clears
        // wasCanceled; the dialog lives exactly as long as the report.
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        // A task that ends within half a second never shows the dialog.
        m_dialog.setMinimumDuration(500);
        m_dialog.setValue(0);
    }
    // The share from 0 to 1 becomes 0 to 1000, truncated: 0.4567 shows as 456.
    void setDone(double done) override { m_dialog.setValue(int(done * kSteps)); }
    bool cancelled() const override { return m_dialog.wasCanceled(); }
    void whenCancelled(std::function<void()> cancel) override
    {
        // A cancel that happened before this call will not signal again, so the callback runs at
        // once.
        if (m_dialog.wasCanceled()) {
            cancel();
            return;
        }
        // The connection belongs to the dialog and ends when the report is destroyed.
        QObject::connect(&m_dialog, &QProgressDialog::canceled, &m_dialog, std::move(cancel));
    }

private:
    static constexpr int kSteps = 1000;
    QProgressDialog m_dialog;
};

} // namespace

// The base seam shows nothing and is never cancelled.
std::unique_ptr<ProgressReport> Dialogs::progress(const QString &, const QString &)
{
    return std::make_unique<SilentProgress>();
}

std::unique_ptr<ProgressReport> QtDialogs::progress(const QString &title, const QString &label)
{
    return std::make_unique<ProgressDialogReport>(m_parent, title, label);
}

bool QtDialogs::print(QPrinter &printer)
{
    QPrintDialog dialog(&printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::printPreview(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
{
    QPrintPreviewDialog dialog(&printer, m_parent);
    // The preview asks for its pages on each refresh; paint is held by reference, which lasts
    // through the exec below.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter *pages) { paint(*pages); });
    dialog.exec();
}

void CommonDialog::showColor()
{
    if (const auto chosen = m_dialogs->chooseColour(color))
        color = *chosen;
}

QString CommonDialog::lastFolder()
{
    const QString folder = openSettings()->value(kFolderKey).toString();
    // A folder that has gone since leaves the choice to the dialog.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void CommonDialog::showSave()
{
    // Without keepsFolder the request carries an empty folder and the settings are not read.
    const FileRequest request{defaultExt, filter, fileName, keepsFolder ? lastFolder() : QString()};
    if (auto chosen = m_dialogs->saveFileName(request)) {
        QString path = QFileInfo(*chosen).absoluteFilePath();
        // The extension is added only when the chosen name has none: "spiral" with defaultExt
        // "rsx" becomes "spiral.rsx", while "spiral.bmp" stays as chosen.
        if (!defaultExt.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + defaultExt;
        fileName = path;
        if (keepsFolder)
            rememberFolder(path);
    }
}

void CommonDialog::showOpen()
{
    const FileRequest request{defaultExt, filter, fileName, keepsFolder ? lastFolder() : QString()};
    if (auto chosen = m_dialogs->openFileName(request)) {
        // Stored absolute, so the name and the remembered folder do not depend on the current
        // directory.
        fileName = QFileInfo(*chosen).absoluteFilePath();
        if (keepsFolder)
            rememberFolder(fileName);
    }
}

} // namespace rsx
