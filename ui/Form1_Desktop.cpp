// The window on the desktop: the designs loaded and saved lately, the
// examples that come with the program, and design files dropped on the
// window. Each of them loads through the Load command, with its messages.

#include "DesignText.h"
#include "Form1.h"
#include "Settings.h"

#include "ui_Form1.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace rsx {

namespace {

const QString kRecentKey = QStringLiteral("recentDesigns");

// A menu caption shows "&" as an access key; a file's name should show as it
// is.
QString menuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A .rsx file, or a picture that may carry its design.
bool isDesignFile(const QFileInfo &file)
{
    return file.suffix().compare(QLatin1String("rsx"), Qt::CaseInsensitive) == 0 ||
           isDesignPicture(file.fileName());
}

void storeRecent(const QStringList &list)
{
    openSettings()->setValue(kRecentKey, list);
}

} // namespace

void Form1::wireDesktop()
{
    setAcceptDrops(true);
    // Rebuilt each time they open, so they show the disk and the list as
    // they are now.
    connect(ui->recentMenu, &QMenu::aboutToShow, this, &Form1::fillRecentMenu);
    connect(ui->examplesMenu, &QMenu::aboutToShow, this, &Form1::fillExamplesMenu);
    fillRecentMenu();
    fillExamplesMenu();
}

// ---- Recent designs ---------------------------------------------------------

void Form1::setKeepsHistory(bool keeps)
{
    m_keepsHistory = keeps;
    m_commonDialog.keepsFolder = keeps;
}

QStringList Form1::recentDesigns() const
{
    if (!m_keepsHistory)
        return {};
    QStringList list = openSettings()->value(kRecentKey).toStringList();
    list.removeAll(QString());
    list.removeDuplicates();
    while (list.size() > kRecentDesigns)
        list.removeLast();
    return list;
}

void Form1::rememberDesign(const QString &path)
{
    if (!m_keepsHistory)
        return;
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList list = recentDesigns();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > kRecentDesigns)
        list.removeLast();
    storeRecent(list);
}

void Form1::openRecentDesign(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        QStringList list = recentDesigns();
        list.removeAll(path);
        storeRecent(list);
        ask(QStringLiteral("%1\rno longer exists; it has been taken off the list.")
                .arg(QDir::toNativeSeparators(path)),
            QStringLiteral("Recent designs"), MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok);
        return;
    }
    loadDesignFile(path);
}

void Form1::clearRecentDesigns()
{
    storeRecent({});
}

void Form1::fillRecentMenu()
{
    QMenu *menu = ui->recentMenu;
    menu->clear();
    const QStringList list = recentDesigns();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &path = list.at(i);
        QAction *entry = menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(menuText(QFileInfo(path).fileName())));
        entry->setData(path);
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { openRecentDesign(path); });
    }
    menu->addSeparator();
    QAction *clear = menu->addAction(QStringLiteral("Clear list"));
    clear->setEnabled(!list.isEmpty());
    connect(clear, &QAction::triggered, this, &Form1::clearRecentDesigns);
}

// ---- Examples -----------------------------------------------------------------

QString Form1::examplesFolder()
{
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("rosetrix/examples"),
                                                     QStandardPaths::LocateDirectory);
    if (!installed.isEmpty())
        return installed;
    // A build that has not been installed uses the examples of its sources.
    return QStringLiteral(ROSETRIX_SOURCE_EXAMPLES);
}

QString Form1::exampleCaption(const QString &fileName)
{
    QString caption = QFileInfo(fileName).completeBaseName();
    caption.replace(QLatin1Char('-'), QLatin1Char(' '));
    caption.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!caption.isEmpty())
        caption[0] = caption.at(0).toUpper();
    return caption;
}

void Form1::fillExamplesMenu()
{
    QMenu *menu = ui->examplesMenu;
    menu->clear();
    const QDir folder(examplesFolder());
    const QStringList names =
        folder.entryList({QStringLiteral("*.rsx")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names) {
        const QString path = folder.absoluteFilePath(name);
        QAction *entry = menu->addAction(menuText(exampleCaption(name)));
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { loadDesignFile(path); });
    }
    if (names.isEmpty())
        menu->addAction(QStringLiteral("No examples found"))->setEnabled(false);
}

// ---- Dropped files ---------------------------------------------------------------

QString Form1::droppedDesign(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QFileInfo file(urls.constFirst().toLocalFile());
    return isDesignFile(file) ? file.absoluteFilePath() : QString();
}

void Form1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_document.isDrawing() && !droppedDesign(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void Form1::dropEvent(QDropEvent *event)
{
    const QString path = m_document.isDrawing() ? QString() : droppedDesign(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Loaded once the drop has ended: the load may ask questions, and the
    // program the file came from should not wait for them.
    QMetaObject::invokeMethod(
        this, [this, path] { loadDesignFile(path); }, Qt::QueuedConnection);
}

} // namespace rsx
