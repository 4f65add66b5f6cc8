// The window on the desktop: a design file dropped on it, File > Open
// example, and the help window of F1.

#include "DesktopWindow.h"
#include "FileCommandSupport.h"
#include "HelpWindow.h"
#include "Settings.h"
#include "TestMain.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <memory>

using rsxtest::DesktopWindow;
using rsxtest::WindowFixture;

namespace {

std::unique_ptr<QMimeData> urlData(const QList<QUrl> &urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Sends a drag entering the window, as the desktop does; true when the window
// takes it.
bool dragEnters(rsx::Form1 &form, const QMimeData *data)
{
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    return enter.isAccepted();
}

bool dropped(rsx::Form1 &form, const QMimeData *data)
{
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    return drop.isAccepted();
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_settings = std::make_unique<rsxtest::SettingsFile>();
        QVERIFY(m_settings->isValid());
    }
    void cleanup() { m_settings.reset(); }

    void dragEnter_data();
    void dragEnter();
    void dropLoads();
    void nothingDuringRun();
    void exampleCaption_data();
    void exampleCaption();
    void examplesMenu();
    void exampleLoads_data();
    void exampleLoads();
    void helpWindow();

private:
    std::unique_ptr<rsxtest::SettingsFile> m_settings;
};

// Only one .rsx file or exported picture on this computer is taken; anything else is refused at
// the door and dropping it does nothing.
void TestDesktop::dragEnter_data()
{
    QTest::addColumn<QList<QUrl>>("urls"); // empty: text only
    QTest::addColumn<bool>("taken");
    const QUrl design = QUrl::fromLocalFile(QStringLiteral("/tmp/x/design.rsx"));
    QTest::newRow("one design") << QList<QUrl>{design} << true;
    QTest::newRow("upper-case extension")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/x/DESIGN.RSX"))} << true;
    QTest::newRow("two designs") << QList<QUrl>{design, QUrl::fromLocalFile(
                                                            QStringLiteral("/tmp/x/other.rsx"))}
                                 << false;
    QTest::newRow("another file") << QList<QUrl>{QUrl::fromLocalFile(
                                         QStringLiteral("/tmp/x/notes.txt"))}
                                  << false;
    // The pictures the program exports carry their design; a bitmap cannot.
    for (const char *picture : {"picture.png", "picture.svg", "PICTURE.PDF"})
        QTest::addRow("%s", picture)
            << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/x/") + QLatin1String(picture))}
            << true;
    QTest::newRow("a bitmap") << QList<QUrl>{QUrl::fromLocalFile(
                                     QStringLiteral("/tmp/x/picture.bmp"))}
                              << false;
    QTest::newRow("a name ending in rsx")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/x/notrsx"))} << false;
    QTest::newRow("a design on the web")
        << QList<QUrl>{QUrl(QStringLiteral("https://example.org/design.rsx"))} << false;
    QTest::newRow("text") << QList<QUrl>{} << false;
}

void TestDesktop::dragEnter()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, taken);
    DesktopWindow w;
    QVERIFY(w.form.acceptDrops());
    std::unique_ptr<QMimeData> data = urlData(urls);
    if (urls.isEmpty())
        data->setText(QStringLiteral("/tmp/x/design.rsx"));
    QCOMPARE(dragEnters(w.form, data.get()), taken);
    if (!taken) {
        const QString caption = w.ui.lastLoadedAction->text();
        QVERIFY(!dropped(w.form, data.get()));
        QTest::qWait(0);
        QCOMPARE(w.ui.lastLoadedAction->text(), caption);
        QVERIFY(w.dialogs.messages.empty());
    }
}

// The drop goes through Load, after the drop has ended: the panel takes the
// file, the caption names it and it is a recent design.
void TestDesktop::dropLoads()
{
    QTemporaryDir dir;
    rsx::ParameterValues values = rsxtest::startUpValues();
    values[rsx::Field::LargeWheel] = 88;
    const QString path =
        rsxtest::writeFile(dir, QStringLiteral("dropped.rsx"), rsxtest::parameterFile(values));
    DesktopWindow w;
    const std::unique_ptr<QMimeData> data = urlData({QUrl::fromLocalFile(path)});
    QVERIFY(dragEnters(w.form, data.get()));
    QVERIFY(dropped(w.form, data.get()));
    QTRY_COMPARE(w.ui.lastLoadedAction->text(),
                 rsxtest::loadedCaption(QStringLiteral("dropped.rsx")));
    QCOMPARE(w.ui.largeWheelSlider->value(), 88);
    QVERIFY(w.dialogs.messages.empty());
    QVERIFY(w.dialogs.openRequests.empty());
    QCOMPARE(w.form.recentDesigns(), QStringList{path});
}

// While a series is drawn, a design file is neither taken nor loaded.
void TestDesktop::nothingDuringRun()
{
    QTemporaryDir dir;
    const QString path = rsxtest::writeFile(dir, QStringLiteral("dropped.rsx"),
                                            rsxtest::parameterFile(rsxtest::startUpValues()));
    DesktopWindow w;
    // A series of curves, so the run lets events through.
    rsxtest::movedPanel(w);
    w.ui.holeSlider->setValue(5);
    const QString caption = w.ui.lastLoadedAction->text();
    const std::unique_ptr<QMimeData> data = urlData({QUrl::fromLocalFile(path)});
    bool sawRun = false;
    bool entered = true;
    bool droppedInRun = true;
    QMetaObject::invokeMethod(
        &w.form,
        [&] {
            sawRun = w.form.document().isDrawing();
            entered = dragEnters(w.form, data.get());
            droppedInRun = dropped(w.form, data.get());
        },
        Qt::QueuedConnection);
    w.ui.drawButton->click();
    QVERIFY(!w.form.document().isDrawing());
    QVERIFY(sawRun);
    QVERIFY(!entered);
    QVERIFY(!droppedInRun);
    QTest::qWait(0);
    QCOMPARE(w.ui.lastLoadedAction->text(), caption);
    QVERIFY(w.dialogs.messages.empty());
    // After the run the same file is taken.
    QVERIFY(dragEnters(w.form, data.get()));
}

void TestDesktop::exampleCaption_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("words") << "three-colour-rose.rsx"
                           << "Three colour rose";
    QTest::newRow("one word") << "comet.rsx"
                              << "Comet";
    QTest::newRow("underscores") << "big_wheel-two.rsx"
                                 << "Big wheel two";
}

void TestDesktop::exampleCaption()
{
    QFETCH(QString, fileName);
    QFETCH(QString, caption);
    QCOMPARE(rsx::Form1::exampleCaption(fileName), caption);
}

// Every example that ships, by its readable name, in the order of the files.
void TestDesktop::examplesMenu()
{
    const QDir folder(QStringLiteral(ROSETRIX_EXAMPLES));
    const QStringList files = folder.entryList({QStringLiteral("*.rsx")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    DesktopWindow w;
    emit w.ui.examplesMenu->aboutToShow();
    const QList<QAction *> entries = w.ui.examplesMenu->actions();
    QCOMPARE(entries.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        QCOMPARE(entries[i]->text(), rsx::Form1::exampleCaption(files[i]));
        QCOMPARE(QFileInfo(entries[i]->data().toString()).canonicalFilePath(),
                 QFileInfo(folder.filePath(files[i])).canonicalFilePath());
    }
    QCOMPARE(w.ui.examplesMenu->menuAction()->text().remove(QLatin1Char('&')),
             QStringLiteral("Open example"));
    QCOMPARE(w.ui.recentMenu->menuAction()->text().remove(QLatin1Char('&')),
             QStringLiteral("Recent designs"));
}

void TestDesktop::exampleLoads_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("first") << "Bent bell"
                           << "bent-bell.rsx";
    QTest::newRow("the rose") << "Three colour rose"
                              << "three-colour-rose.rsx";
}

// Chosen from the menu, an example loads through Load without a question and
// the panel shows the file.
void TestDesktop::exampleLoads()
{
    QFETCH(QString, caption);
    QFETCH(QString, fileName);
    const QString path = QStringLiteral(ROSETRIX_EXAMPLES "/") + fileName;
    DesktopWindow w;
    emit w.ui.examplesMenu->aboutToShow();
    QAction *entry = nullptr;
    for (QAction *a : w.ui.examplesMenu->actions())
        if (a->text() == caption)
            entry = a;
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(w.dialogs.messages.empty());
    QVERIFY(w.dialogs.openRequests.empty());
    QCOMPARE(w.ui.lastLoadedAction->text(), rsxtest::loadedCaption(fileName));

    // The panel is what Load of the same file through the dialog gives.
    WindowFixture dialogLoad;
    rsxtest::loadThroughMenu(dialogLoad, path);
    RSX_COMPARE_DESIGN(w.form.document().design(), dialogLoad.form.document().design(), false);
    QCOMPARE(QFileInfo(w.form.recentDesigns().value(0)).canonicalFilePath(),
             QFileInfo(path).canonicalFilePath());
}

// F1 and Help > Instructions F1 open one help window with the guide, beside
// the main window; closed, it is opened afresh.
void TestDesktop::helpWindow()
{
    DesktopWindow w;
    QVERIFY(!w.form.helpWindow());
    QTest::keyClick(&w.form, Qt::Key_F1);
    QPointer<rsx::HelpWindow> help = w.form.helpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(help->windowTitle(), QStringLiteral("Rosetrix user guide"));
    QCOMPARE(help->browser()->source(), QUrl(QStringLiteral("qrc:/help/guide.html")));
    const QString text = help->browser()->toPlainText();
    QVERIFY2(text.startsWith(QLatin1String("Rosetrix user guide")), qPrintable(text.left(80)));
    QVERIFY(text.contains(QLatin1String("Recent designs")));
    QVERIFY(text.contains(QLatin1String("Open example")));

    w.ui.instructionsAction->trigger();
    QCOMPARE(w.form.helpWindow(), help.data());
    QTest::keyClick(&w.form, Qt::Key_F1);
    QCOMPARE(w.form.helpWindow(), help.data());
    QCOMPARE(w.form.findChildren<rsx::HelpWindow *>().size(), 1);

    help->close();
    QTRY_VERIFY(!help);
    w.ui.instructionsAction->trigger();
    QVERIFY(w.form.helpWindow());
    QVERIFY(w.form.helpWindow()->isVisible());
}

RSX_TEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
