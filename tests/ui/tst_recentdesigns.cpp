// File > Recent designs and the folder the file dialogs open in: what is
// kept between runs, in a settings file of the test's own.

#include "DesktopWindow.h"
#include "FileCommandSupport.h"
#include "Settings.h"
#include "TestMain.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using rsx::MsgAnswer;
using rsx::MsgIcon;
using rsxtest::DesktopWindow;
using rsxtest::loadThroughMenu;
using rsxtest::saveThroughMenu;
using rsxtest::WindowFixture;

namespace {

// What each step does with its file: load it, save it, load it as a
// damaged file, or load it after it has gone.
enum class Step { Load, Save, LoadDamaged, LoadMissing };
struct Action {
    Step step;
    QString name;
};
using Actions = QList<Action>;

Actions loads(const QStringList &names)
{
    Actions actions;
    for (const QString &name : names)
        actions << Action{Step::Load, name};
    return actions;
}

QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

// The recent menu as a user opens it: each entry's file, then "-" and the
// Clear entry.
QStringList menuEntries(QMenu *menu)
{
    emit menu->aboutToShow();
    QStringList entries;
    for (const QAction *a : menu->actions())
        entries << (a->isSeparator()      ? QStringLiteral("-")
                    : a->data().isValid() ? QFileInfo(a->data().toString()).fileName()
                                          : a->text());
    return entries;
}

QAction *menuEntryFor(QMenu *menu, const QString &path)
{
    emit menu->aboutToShow();
    for (QAction *a : menu->actions())
        if (a->data().toString() == path)
            return a;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestRecentDesigns : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_settings = std::make_unique<rsxtest::SettingsFile>();
        QVERIFY(m_settings->isValid());
    }
    void cleanup() { m_settings.reset(); }

    void order_data();
    void order();
    void keptBetweenRuns();
    void goneEntryLeavesWithMessage();
    void entryLoadsAndComesFirst();
    void clearList();
    void noHistoryUnlessKept();

private:
    std::unique_ptr<rsxtest::SettingsFile> m_settings;
};

void TestRecentDesigns::order_data()
{
    QTest::addColumn<Actions>("actions");
    QTest::addColumn<QStringList>("expected"); // newest first

    QTest::newRow("newest first") << loads({"a.rsx", "b.rsx", "c.rsx"})
                                  << QStringList{"c.rsx", "b.rsx", "a.rsx"};
    QTest::newRow("a design loaded again moves to the front")
        << loads({"a.rsx", "b.rsx", "c.rsx", "a.rsx"}) << QStringList{"a.rsx", "c.rsx", "b.rsx"};
    QTest::newRow("saved designs count")
        << Actions{{Step::Load, "a.rsx"}, {Step::Save, "s.rsx"}, {Step::Save, "a.rsx"}}
        << QStringList{"a.rsx", "s.rsx"};
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("d%1.rsx").arg(i);
    QTest::newRow("eight at most, the oldest go")
        << loads(ten) << QStringList{"d10.rsx", "d9.rsx", "d8.rsx", "d7.rsx",
                                     "d6.rsx",  "d5.rsx", "d4.rsx", "d3.rsx"};
    QTest::newRow("a damaged file is not kept")
        << Actions{{Step::Load, "a.rsx"}, {Step::LoadDamaged, "bad.rsx"}} << QStringList{"a.rsx"};
    QTest::newRow("a missing file is not kept")
        << Actions{{Step::Load, "a.rsx"}, {Step::LoadMissing, "gone.rsx"}} << QStringList{"a.rsx"};
}

void TestRecentDesigns::order()
{
    QFETCH(Actions, actions);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QByteArray design = rsxtest::parameterFile(rsxtest::startUpValues());
    DesktopWindow w;
    for (const Action &action : actions) {
        const QString path = dir.filePath(action.name);
        switch (action.step) {
        case Step::Load:
            rsxtest::writeFile(dir, action.name, design);
            loadThroughMenu(w, path);
            break;
        case Step::Save:
            if (QFileInfo::exists(path))
                w.dialogs.answer(MsgAnswer::Yes); // overwrite
            saveThroughMenu(w, path);
            break;
        case Step::LoadDamaged:
            rsxtest::writeFile(dir, action.name, "12,not a design\r\n");
            w.dialogs.answer(MsgAnswer::Ok);
            loadThroughMenu(w, path);
            break;
        case Step::LoadMissing:
            w.dialogs.answer(MsgAnswer::Ok);
            loadThroughMenu(w, path);
            break;
        }
        QVERIFY(w.dialogs.allUsed());
    }
    QCOMPARE(fileNames(w.form.recentDesigns()), expected);
    for (const QString &path : w.form.recentDesigns())
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    QCOMPARE(menuEntries(w.ui.recentMenu), (expected + QStringList{"-", "Clear list"}));
}

// The list and the dialogs' folder outlive the window, through the settings
// file.
void TestRecentDesigns::keptBetweenRuns()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QByteArray design = rsxtest::parameterFile(rsxtest::startUpValues());
    const QString a = rsxtest::writeFile(dir, QStringLiteral("a.rsx"), design);
    const QString b = rsxtest::writeFile(dir, QStringLiteral("sub/b.rsx"), design);
    {
        DesktopWindow first;
        loadThroughMenu(first, a);
        loadThroughMenu(first, b);
        QCOMPARE(first.dialogs.openRequests.at(0).folder, QString()); // nothing chosen yet
        QCOMPARE(first.dialogs.openRequests.at(1).folder, QFileInfo(a).absolutePath());
    }
    DesktopWindow second;
    QCOMPARE(second.form.recentDesigns(), (QStringList{b, a}));
    QCOMPARE(menuEntries(second.ui.recentMenu), (QStringList{"b.rsx", "a.rsx", "-", "Clear list"}));
    // Every file dialog starts where the last one ended, Save as well.
    saveThroughMenu(second, std::nullopt);
    QCOMPARE(second.dialogs.saveRequests.at(0).folder, QFileInfo(b).absolutePath());
}

void TestRecentDesigns::goneEntryLeavesWithMessage()
{
    QTemporaryDir dir;
    const QByteArray design = rsxtest::parameterFile(rsxtest::startUpValues());
    const QString a = rsxtest::writeFile(dir, QStringLiteral("a.rsx"), design);
    const QString b = rsxtest::writeFile(dir, QStringLiteral("b.rsx"), design);
    DesktopWindow w;
    loadThroughMenu(w, a);
    loadThroughMenu(w, b);
    QVERIFY(QFile::remove(a));

    QAction *entry = menuEntryFor(w.ui.recentMenu, a);
    QVERIFY(entry);
    w.dialogs.answer(MsgAnswer::Ok);
    entry->trigger();
    QVERIFY(w.dialogs.allUsed());
    QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
    rsxtest::compareMessage(
        w.dialogs.messages[0],
        QDir::toNativeSeparators(a) +
            QStringLiteral("\rno longer exists; it has been taken off the list."),
        QStringLiteral("Recent designs"), MsgIcon::Exclamation);
    QCOMPARE(w.form.recentDesigns(), QStringList{b});
    QCOMPARE(w.ui.lastLoadedAction->text(), rsxtest::loadedCaption(QStringLiteral("b.rsx")));
    QCOMPARE(menuEntries(w.ui.recentMenu), (QStringList{"b.rsx", "-", "Clear list"}));
}

// An entry goes through Load: the panel takes the file, and the entry comes
// first.
void TestRecentDesigns::entryLoadsAndComesFirst()
{
    QTemporaryDir dir;
    rsx::ParameterValues values = rsxtest::startUpValues();
    values[rsx::Field::LargeWheel] = 77;
    const QString a =
        rsxtest::writeFile(dir, QStringLiteral("a&b.rsx"), rsxtest::parameterFile(values));
    const QString b = rsxtest::writeFile(dir, QStringLiteral("b.rsx"),
                                         rsxtest::parameterFile(rsxtest::startUpValues()));
    DesktopWindow w;
    loadThroughMenu(w, a);
    loadThroughMenu(w, b);
    QCOMPARE(w.ui.largeWheelSlider->value(), rsx::fieldInfo(rsx::Field::LargeWheel).startNumber);

    QAction *entry = menuEntryFor(w.ui.recentMenu, a);
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("&2 a&&b.rsx")); // the name shows as it is
    entry->trigger();
    QVERIFY(w.dialogs.messages.empty());
    QCOMPARE(w.ui.largeWheelSlider->value(), 77);
    QCOMPARE(w.form.recentDesigns(), (QStringList{a, b}));
    QCOMPARE(w.dialogs.openRequests.size(), std::size_t(2)); // no dialog for the entry
}

void TestRecentDesigns::clearList()
{
    QTemporaryDir dir;
    const QString a = rsxtest::writeFile(dir, QStringLiteral("a.rsx"),
                                         rsxtest::parameterFile(rsxtest::startUpValues()));
    DesktopWindow w;
    QCOMPARE(menuEntries(w.ui.recentMenu), (QStringList{"-", "Clear list"}));
    QVERIFY(!w.ui.recentMenu->actions().constLast()->isEnabled());
    loadThroughMenu(w, a);
    emit w.ui.recentMenu->aboutToShow();
    QAction *clear = w.ui.recentMenu->actions().constLast();
    QVERIFY(clear->isEnabled());
    clear->trigger();
    QVERIFY(w.form.recentDesigns().isEmpty());
    QCOMPARE(menuEntries(w.ui.recentMenu), (QStringList{"-", "Clear list"}));
    QVERIFY(!w.ui.recentMenu->actions().constLast()->isEnabled());
}

// A window that keeps no history (the renderer's, the benchmarks') neither
// reads nor writes the settings.
void TestRecentDesigns::noHistoryUnlessKept()
{
    QTemporaryDir dir;
    const QString a = rsxtest::writeFile(dir, QStringLiteral("a.rsx"),
                                         rsxtest::parameterFile(rsxtest::startUpValues()));
    const QString settingsFile = m_settings->path();
    {
        DesktopWindow kept;
        loadThroughMenu(kept, a);
    }
    const QByteArray settings = rsxtest::readFile(settingsFile);
    QVERIFY(!settings.isEmpty());

    WindowFixture w;
    QVERIFY(!w.form.keepsHistory());
    QVERIFY(w.form.recentDesigns().isEmpty());
    QCOMPARE(menuEntries(w.ui.recentMenu), (QStringList{"-", "Clear list"}));
    loadThroughMenu(w, a);
    saveThroughMenu(w, dir.filePath(QStringLiteral("b.rsx")));
    QCOMPARE(w.dialogs.openRequests.at(0).folder, QString());
    QCOMPARE(w.dialogs.saveRequests.at(0).folder, QString());
    QVERIFY(w.form.recentDesigns().isEmpty());
    QCOMPARE(rsxtest::readFile(settingsFile), settings);
}

RSX_TEST_MAIN(TestRecentDesigns)
#include "tst_recentdesigns.moc"
