// The session kept in the user's state folder: offered back at the next
// start and restored pixel for pixel with its history and settings;
// declined or quit, it is gone; damaged, it is set aside and the program
// starts all the same, or left whole where it cannot be set aside. When it
// cannot be written the window says so once, draws on, and writes it again
// once the folder works.

#include "FieldValues.h"
#include "FileFault.h"
#include "SessionKeeper.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using rsx::Field;
using rsx::FieldValue;
using rsx::MsgAnswer;
using rsxtest::WindowFixture;

namespace {

using rsxtest::number;

const QString kRestorePrompt = QStringLiteral("Restore the drawing you were working on?");

// What a window left behind when it went away without Quit.
struct LeftBehind {
    QImage canvas;
    std::string design;
    std::vector<QImage> steps;
};

LeftBehind drawAndGo()
{
    LeftBehind left;
    WindowFixture w;
    w.form.setKeepsSession(true);
    const int wheels[][2] = {{96, 40}, {150, 49}, {77, 33}};
    for (const auto &pair : wheels) {
        w.form.document().applyField(Field::LargeWheel, number(pair[0]));
        w.form.document().applyField(Field::SmallWheel, number(pair[1]));
        w.form.drawdesign();
        left.steps.push_back(w.form.document().canvas().image().copy());
    }
    w.form.document().stepBack();
    w.form.document().changeBackground(0x123456);
    left.steps.pop_back();
    left.steps.push_back(w.form.document().canvas().image().copy());
    w.form.document().applyField(Field::LargeWheel, number(120));
    w.form.document().applyField(Field::Thickness, number(3));
    w.form.drawdesign();
    left.steps.push_back(w.form.document().canvas().image().copy());
    left.canvas = w.form.document().canvas().image().copy();
    left.design = w.form.document().designText();
    w.form.document().sessionKeeper()->waitUntilWritten();
    return left;
}

QString sessionFolder()
{
    return rsx::SessionKeeper::defaultFolder();
}

using Damage = std::function<void(const QString &folder)>;

void cutShort(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() / 2));
}

void flipByte(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString firstStepFile(const QString &folder)
{
    return QDir(folder).filePath(rsx::sessionStepFileName(0));
}

// How a window with a session to restore ends.
enum class End { Declined, Quit, WindowClosed };

// Breaks writing (or renaming) in the session folder and returns what
// repairs it, or nothing where this machine cannot break it that way.
using Breakage = std::function<std::function<void()>(const QString &folder)>;

const QString kDiskFull = QStringLiteral("No space left on device");

// Every write of the files' `step` fails until the repair, as on a full disk.
Breakage injected(rsx::FileStep step, const QString &reason = kDiskFull)
{
    return [=](const QString &) -> std::function<void()> {
        auto fault = std::make_shared<std::optional<rsx::InjectedFileFault>>();
        fault->emplace(step, reason, rsx::FaultLasts::UntilWithdrawn);
        return [fault] { fault->reset(); };
    };
}

// Root writes into read-only folders: there such a folder breaks nothing.
Breakage readOnly(const QString &which)
{
    return [=](const QString &folder) -> std::function<void()> {
        const QString path = which.isEmpty() ? folder : QDir(folder).absoluteFilePath(which);
        const QFile::Permissions before = QFile::permissions(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(QDir(path).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(path, before);
            return {};
        }
        return [=] { QFile::setPermissions(path, before); };
    };
}

// The folder (and what it held) gone, a file in its place.
std::function<void()> replacedByFile(const QString &folder)
{
    QDir(folder).removeRecursively();
    QFile file(folder);
    if (!file.open(QIODevice::WriteOnly) || file.write("not a folder") < 0)
        return {};
    return [folder] { QFile::remove(folder); };
}

// The pictures of the steps a new keeper reads back from `folder`, or
// nothing when it finds no whole session there.
std::optional<std::vector<QImage>> keptSteps(const QString &folder)
{
    const rsx::SessionKeeper::ReadBack back = rsx::SessionKeeper(folder).read();
    if (back.found != rsx::SessionKeeper::Found::Session)
        return std::nullopt;
    std::vector<QImage> pictures;
    for (const rsx::HistoryStep &step : back.steps)
        pictures.push_back(step.unpackedPixels());
    return pictures;
}

// Each file of a folder with its bytes.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

QString said(const QString &reason)
{
    return QStringLiteral("Rosetrix cannot keep this drawing for recovery: ") + reason;
}

QString nativeFolder()
{
    return QDir::toNativeSeparators(rsx::SessionKeeper::defaultFolder());
}

// What the window shows of its session's state: the status bar's note and
// the History window's, each empty while hidden.
void checkShown(WindowFixture &w, const QString &problem)
{
    auto *note = w.form.statusBar()->findChild<QLabel *>(QStringLiteral("sessionProblemNote"));
    QVERIFY(note);
    QCOMPARE(note->isVisible() ? note->text() : QString(), problem);
    QCOMPARE(w.form.statusBar()->isVisible(), !problem.isEmpty());
    QLabel *inHistory = w.form.historyWindow()->sessionNote();
    QCOMPARE(inHistory->isVisible() ? inHistory->text() : QString(), problem);
}

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(End)
Q_DECLARE_METATYPE(Breakage)

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_state = std::make_unique<QTemporaryDir>();
        QVERIFY(m_state->isValid());
        qputenv("XDG_STATE_HOME", m_state->path().toLocal8Bit());
    }
    void cleanup() { qunsetenv("XDG_STATE_HOME"); }

    // The folder is the user's state folder, not the program's settings.
    void folderIsTheStateFolder()
    {
        QCOMPARE(sessionFolder(), m_state->path() + QStringLiteral("/rosetrix/session"));
        qunsetenv("XDG_STATE_HOME");
        QCOMPARE(sessionFolder(),
                 QDir::homePath() + QStringLiteral("/.local/state/rosetrix/session"));
    }

    // Yes brings back the canvas pixel for pixel, every step and the panel.
    void restoredAfterCrash()
    {
        const LeftBehind left = drawAndGo();
        WindowFixture w;
        w.dialogs.answer(MsgAnswer::Yes);
        w.form.setKeepsSession(true);
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(w.dialogs.messages[0].prompt, kRestorePrompt);
        QCOMPARE(w.dialogs.messages[0].buttons, rsx::MsgButtons::YesNo);
        QVERIFY(w.form.document().canvas().image() == left.canvas);
        QCOMPARE(w.form.document().designText(), left.design);
        QVERIFY(!w.ui.undoButton->isEnabled());

        const rsx::HistoryStore &history = w.form.document().history();
        QCOMPARE(std::size_t(history.size()), left.steps.size());
        for (int i = 0; i < history.size(); ++i) {
            w.form.document().goToStep(i);
            QVERIFY2(w.form.document().canvas().image() == left.steps[std::size_t(i)],
                     qPrintable(QString::number(i)));
            QVERIFY(!history.at(i).thumbnail.isNull());
        }
        // The first DRAW's design is there too.
        QVERIFY(w.form.document().useHistoryDesign(0));
        QCOMPARE(w.form.document().field(Field::LargeWheel).number, 96);
        // Drawing on goes on keeping the session.
        w.form.drawdesign();
        w.form.document().sessionKeeper()->waitUntilWritten();
        const rsx::SessionKeeper::ReadBack back = rsx::SessionKeeper(sessionFolder()).read();
        QCOMPARE(back.found, rsx::SessionKeeper::Found::Session);
        QCOMPARE(back.steps.size(), std::size_t(history.size()));
    }

    // No starts afresh and forgets it; Quit answered Yes, or the window
    // closed, ends the program normally and leaves nothing.
    void declinedOrQuit_data()
    {
        QTest::addColumn<End>("end");
        QTest::newRow("restore declined") << End::Declined;
        QTest::newRow("Quit answered Yes") << End::Quit;
        QTest::newRow("window closed") << End::WindowClosed;
    }
    void declinedOrQuit()
    {
        QFETCH(End, end);
        drawAndGo();
        QVERIFY(QDir(sessionFolder()).exists());
        WindowFixture w;
        if (end == End::Quit) {
            w.dialogs.answer(MsgAnswer::Yes); // restore
            w.dialogs.answer(MsgAnswer::Yes); // quit
            w.form.setKeepsSession(true);
            w.form.quitClicked();
        } else if (end == End::WindowClosed) {
            w.dialogs.answer(MsgAnswer::Yes); // restore
            w.form.setKeepsSession(true);
            w.form.drawdesign();
            QVERIFY(QDir(sessionFolder()).exists());
            w.form.close();
        } else {
            w.dialogs.answer(MsgAnswer::No);
            w.form.setKeepsSession(true);
            QVERIFY(w.form.document().history().empty());
            QCOMPARE(w.form.document().canvas().pixel(200, 200), rsx::ColourValue(16777215));
        }
        QVERIFY(w.dialogs.allUsed());
        QVERIFY(!QDir(sessionFolder()).exists());
        // Nothing is asked at the next start.
        WindowFixture next;
        next.form.setKeepsSession(true);
        QVERIFY(next.dialogs.messages.empty());
    }

    // A damaged session is set aside with a message; the window starts
    // blank and keeps a new session from there.
    void damagedSetAside_data()
    {
        QTest::addColumn<Damage>("damage");
        const auto index = [](const QString &folder) {
            return QDir(folder).filePath(rsx::sessionIndexFileName());
        };
        QTest::newRow("index cut short") << Damage([=](const QString &f) { cutShort(index(f)); });
        QTest::newRow("index byte changed")
            << Damage([=](const QString &f) { flipByte(index(f)); });
        QTest::newRow("index empty") << Damage([=](const QString &f) {
            QFile file(index(f));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        });
        QTest::newRow("step cut short")
            << Damage([](const QString &f) { cutShort(firstStepFile(f)); });
        QTest::newRow("step byte changed")
            << Damage([](const QString &f) { flipByte(firstStepFile(f)); });
        QTest::newRow("step missing")
            << Damage([](const QString &f) { QVERIFY(QFile::remove(firstStepFile(f))); });
    }
    void damagedSetAside()
    {
        QFETCH(Damage, damage);
        drawAndGo();
        damage(sessionFolder());
        if (QTest::currentTestFailed())
            return;

        WindowFixture w;
        w.dialogs.answer(MsgAnswer::Ok);
        w.form.setKeepsSession(true);
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        const rsx::MessageRequest &said = w.dialogs.messages[0];
        QCOMPARE(said.icon, rsx::MsgIcon::Exclamation);
        QVERIFY2(said.prompt.contains(QStringLiteral("set aside")), qPrintable(said.prompt));
        QVERIFY(w.form.document().history().empty());
        QCOMPARE(w.form.document().canvas().pixel(200, 200), rsx::ColourValue(16777215));

        const QStringList aside = QDir(m_state->path() + QStringLiteral("/rosetrix"))
                                      .entryList({QStringLiteral("session-damaged-*")}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QVERIFY(said.prompt.contains(aside[0]));
        QVERIFY(!QDir(sessionFolder()).exists());

        w.form.drawdesign();
        w.form.document().sessionKeeper()->waitUntilWritten();
        QCOMPARE(rsx::SessionKeeper(sessionFolder()).read().found,
                 rsx::SessionKeeper::Found::Session);
    }

    // A session that cannot be written is said once, in the status bar and
    // the History window, without a dialog; the drawing goes on, the folder
    // keeps the last whole session, and once the folder works again (the
    // timer's try the first time, the next step the second) the session is
    // written whole and the note goes.
    void writeFailures_data()
    {
        QTest::addColumn<Breakage>("breakage");
        QTest::addColumn<QString>("reason"); // %1: the folder
        QTest::addColumn<bool>("keptMeanwhile");
        const QString cannotWrite = QStringLiteral("the folder %1 cannot be written (%2)");
        QTest::newRow("folder read-only")
            << readOnly(QString())
            << cannotWrite.arg(QStringLiteral("%1"), QStringLiteral("Permission denied")) << true;
        QTest::newRow("folder replaced by a file")
            << Breakage(replacedByFile) << QStringLiteral("%1 is a file, not a folder") << false;
        QTest::newRow("open refused") << injected(rsx::FileStep::Open)
                                      << cannotWrite.arg(QStringLiteral("%1"), kDiskFull) << true;
        QTest::newRow("disk full after a step")
            << injected(rsx::FileStep::Write) << cannotWrite.arg(QStringLiteral("%1"), kDiskFull)
            << true;
        QTest::newRow("file not put in place")
            << injected(rsx::FileStep::Commit, QStringLiteral("Input/output error"))
            << cannotWrite.arg(QStringLiteral("%1"), QStringLiteral("Input/output error")) << true;
    }
    void writeFailures()
    {
        QFETCH(Breakage, breakage);
        QFETCH(QString, reason);
        QFETCH(bool, keptMeanwhile);
        const QString folder = sessionFolder();
        const QString problem = said(reason.arg(nativeFolder()));

        WindowFixture w;
        w.form.setKeepsSession(true);
        w.form.showHistory();
        std::vector<QImage> steps;
        int large = 60;
        const auto step = [&] {
            w.form.document().applyField(Field::LargeWheel, number(large += 13));
            w.form.drawdesign();
            steps.push_back(w.form.document().canvas().image().copy());
            w.form.document().sessionKeeper()->waitUntilWritten();
            QCoreApplication::processEvents();
        };
        step();
        QVERIFY(keptSteps(folder) == steps);

        for (const bool byTimer : {true, false}) {
            const std::vector<QImage> before = steps;
            const std::function<void()> repair = breakage(folder);
            if (!repair)
                QSKIP("this machine cannot break the folder that way");
            step();
            QTRY_COMPARE(w.form.document().sessionProblem(), problem);
            checkShown(w, problem);
            // Drawing goes on, and a second failure says nothing more.
            step();
            QVERIFY(steps.back() != steps[steps.size() - 2]);
            QCOMPARE(w.form.document().sessionProblem(), problem);
            checkShown(w, problem);
            QVERIFY(w.dialogs.messages.empty());
            // The folder holds the last whole session, or nothing at all.
            if (keptMeanwhile)
                QVERIFY(keptSteps(folder) == before);
            else
                QVERIFY(!keptSteps(folder));

            repair();
            auto *retry =
                w.form.document().findChild<QTimer *>(QStringLiteral("sessionRetryTimer"));
            QVERIFY(retry && retry->isActive());
            if (byTimer)
                retry->setInterval(20); // rather than its quarter of a minute
            else
                step();
            QTRY_VERIFY(w.form.document().sessionProblem().isEmpty());
            w.form.document().sessionKeeper()->waitUntilWritten();
            checkShown(w, QString());
            QVERIFY(!retry->isActive());
            QVERIFY(keptSteps(folder) == steps);
            // The folder holds the session's files and nothing more.
            QCOMPARE(QDir(folder).entryList(QDir::Files).size(), qsizetype(steps.size() + 1));
        }
        QVERIFY(w.dialogs.messages.empty());
    }

    // Going back and drawing while the disk is full drops the later steps
    // from the history; their files stay as long as the index on disk names
    // them, and go once the new one is written.
    void branchWhileFailing()
    {
        const QString folder = sessionFolder();
        WindowFixture w;
        w.form.setKeepsSession(true);
        std::vector<QImage> steps;
        for (const int large : {96, 150, 77}) {
            w.form.document().applyField(Field::LargeWheel, number(large));
            w.form.drawdesign();
            steps.push_back(w.form.document().canvas().image().copy());
        }
        w.form.document().stepBack();
        w.form.document().stepBack();
        w.form.document().sessionKeeper()->waitUntilWritten();
        {
            const rsx::InjectedFileFault full(rsx::FileStep::Write, kDiskFull,
                                              rsx::FaultLasts::UntilWithdrawn);
            w.form.document().applyField(Field::LargeWheel, number(120));
            w.form.drawdesign();
            w.form.document().sessionKeeper()->waitUntilWritten();
            QVERIFY(full.used());
            QVERIFY(keptSteps(folder) == steps);
        }
        steps.resize(1);
        steps.push_back(w.form.document().canvas().image().copy());
        w.dialogs.answer(MsgAnswer::Yes);
        w.form.clearMenuClicked();
        steps.push_back(w.form.document().canvas().image().copy());
        w.form.document().sessionKeeper()->waitUntilWritten();
        QVERIFY(keptSteps(folder) == steps);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), qsizetype(steps.size() + 1));
        QTRY_VERIFY(w.form.document().sessionProblem().isEmpty());
    }

    // A damaged session that cannot be renamed is left whole where it is,
    // and the window says so; this run keeps nothing there, and removes
    // nothing at Quit. Moved away by the user, the new session is kept
    // there; left, the next start sets it aside as usual.
    void setAsideRefused_data()
    {
        QTest::addColumn<Breakage>("breakage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("userMovesIt");
        const QString busy = QStringLiteral("Device or resource busy");
        QTest::newRow("rename refused, set aside at the next start")
            << injected(rsx::FileStep::Rename, busy) << busy << false;
        QTest::newRow("rename refused, moved away by the user")
            << injected(rsx::FileStep::Rename, busy) << busy << true;
        QTest::newRow("parent folder read-only")
            << readOnly(QStringLiteral("..")) << QStringLiteral("Permission denied") << false;
    }
    void setAsideRefused()
    {
        QFETCH(Breakage, breakage);
        QFETCH(QString, reason);
        QFETCH(bool, userMovesIt);
        const QString folder = sessionFolder();
        drawAndGo();
        flipByte(firstStepFile(folder));
        const QMap<QString, QByteArray> left = contents(folder);
        const QDir parent(m_state->path() + QStringLiteral("/rosetrix"));
        const QStringList others = parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        {
            WindowFixture w;
            w.dialogs.answer(MsgAnswer::Ok);
            const std::function<void()> repair = breakage(folder);
            if (!repair)
                QSKIP("this machine cannot break the folder that way");
            w.form.setKeepsSession(true);
            w.form.showHistory();
            QVERIFY(w.dialogs.allUsed());
            QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
            QCOMPARE(w.dialogs.messages[0].prompt,
                     QStringLiteral("The drawing kept from the last run could not be read, and "
                                    "it could not be set aside (%1). It has been left as it was "
                                    "in %2. This run's drawing is not kept for recovery until "
                                    "that folder is moved or deleted.")
                         .arg(reason, nativeFolder()));
            const QString problem =
                said(QStringLiteral("the unreadable drawing of the last run is still in %1")
                         .arg(nativeFolder()));
            QTRY_COMPARE(w.form.document().sessionProblem(), problem);
            checkShown(w, problem);

            w.form.drawdesign();
            w.form.document().sessionKeeper()->waitUntilWritten();
            QCoreApplication::processEvents();
            QCOMPARE(w.form.document().sessionProblem(), problem);
            QCOMPARE(contents(folder), left);
            QCOMPARE(parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), others);
            repair();
            if (userMovesIt) {
                const QString moved = folder + QStringLiteral("-moved");
                QVERIFY(QDir().rename(folder, moved));
                w.form.drawdesign();
                QTRY_VERIFY(w.form.document().sessionProblem().isEmpty());
                w.form.document().sessionKeeper()->waitUntilWritten();
                checkShown(w, QString());
                QVERIFY(keptSteps(folder));
                QCOMPARE(contents(moved), left);
                return;
            }
            w.form.close();
            QCOMPARE(contents(folder), left);
        }
        // Nothing was lost: the next start sets it aside whole.
        WindowFixture next;
        next.dialogs.answer(MsgAnswer::Ok);
        next.form.setKeepsSession(true);
        QCOMPARE(next.dialogs.messages.size(), std::size_t(1));
        const QStringList aside =
            parent.entryList({QStringLiteral("session-damaged-*")}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(next.dialogs.messages[0].prompt,
                 QStringLiteral("The drawing kept from the last run could not be read. It has "
                                "been set aside as %1.")
                     .arg(QDir::toNativeSeparators(parent.filePath(aside[0]))));
        QCOMPARE(contents(parent.filePath(aside[0])), left);
    }

private:
    std::unique_ptr<QTemporaryDir> m_state;
};

RSX_TEST_MAIN(SessionTest)
#include "tst_session.moc"
