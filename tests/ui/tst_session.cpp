// The session kept in the user's state folder: offered back at the next
// start and restored pixel for pixel with its history and settings;
// declined or quit, it is gone; damaged, it is set aside and the program
// starts all the same.

#include "FieldValues.h"
#include "SessionKeeper.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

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
        w.form.applyField(Field::LargeWheel, number(pair[0]));
        w.form.applyField(Field::SmallWheel, number(pair[1]));
        w.form.drawdesign();
        left.steps.push_back(w.form.canvas().image().copy());
    }
    w.form.historyBack();
    w.form.changeBackground(0x123456);
    left.steps.pop_back();
    left.steps.push_back(w.form.canvas().image().copy());
    w.form.applyField(Field::LargeWheel, number(120));
    w.form.applyField(Field::Thickness, number(3));
    w.form.drawdesign();
    left.steps.push_back(w.form.canvas().image().copy());
    left.canvas = w.form.canvas().image().copy();
    left.design = w.form.designFileText();
    w.form.sessionKeeper()->waitUntilWritten();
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

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(End)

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
        QVERIFY(w.form.canvas().image() == left.canvas);
        QCOMPARE(w.form.designFileText(), left.design);
        QVERIFY(!w.ui.undoButton->isEnabled());

        const rsx::HistoryStore &history = w.form.history();
        QCOMPARE(std::size_t(history.size()), left.steps.size());
        for (int i = 0; i < history.size(); ++i) {
            w.form.goToHistoryStep(i);
            QVERIFY2(w.form.canvas().image() == left.steps[std::size_t(i)],
                     qPrintable(QString::number(i)));
            QVERIFY(!history.at(i).thumbnail.isNull());
        }
        // The first DRAW's design is there too.
        QVERIFY(w.form.useHistoryDesign(0));
        QCOMPARE(w.form.readField(Field::LargeWheel).number, 96);
        // Drawing on goes on keeping the session.
        w.form.drawdesign();
        w.form.sessionKeeper()->waitUntilWritten();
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
            QVERIFY(w.form.history().empty());
            QCOMPARE(w.form.canvas().pixel(200, 200), rsx::ColourValue(16777215));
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
        QVERIFY(w.form.history().empty());
        QCOMPARE(w.form.canvas().pixel(200, 200), rsx::ColourValue(16777215));

        const QStringList aside = QDir(m_state->path() + QStringLiteral("/rosetrix"))
                                      .entryList({QStringLiteral("session-damaged-*")}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QVERIFY(said.prompt.contains(aside[0]));
        QVERIFY(!QDir(sessionFolder()).exists());

        w.form.drawdesign();
        w.form.sessionKeeper()->waitUntilWritten();
        QCOMPARE(rsx::SessionKeeper(sessionFolder()).read().found,
                 rsx::SessionKeeper::Found::Session);
    }

private:
    std::unique_ptr<QTemporaryDir> m_state;
};

RSX_TEST_MAIN(SessionTest)
#include "tst_session.moc"
