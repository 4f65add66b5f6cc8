// `rosetrix [FILE.rsx]`: what main does with its arguments, run in process.
// A design named on the command line is loaded by the window's Load command
// once the window shows, with the messages the Load dialog path gives.

#include "CommandLine.h"
#include "DesktopWindow.h"
#include "FileCommandSupport.h"
#include "Settings.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using rsx::MsgAnswer;
using rsx::MsgIcon;
using rsxtest::DesktopWindow;
using rsxtest::WindowFixture;

namespace {

// One dialog the load is expected to show. The title must match exactly. A prompt holding "%1" is
// compared after the file's native full path is put in its place. An empty prompt matches any
// text.
struct Message {
    QString title;
    QString prompt; // empty: any
};
using Messages = QList<Message>;

} // namespace

// Registers Message with Qt's meta-type system, so that a QList of them can fill a QTest data
// column and be read back by QFETCH.
Q_DECLARE_METATYPE(Message)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Runs before every row. It points the program's settings at a file in this test's temporary
    // folder. The isValid check stops the row if that folder could not be made.
    void init()
    {
        QVERIFY(m_settings.isValid());
        rsx::setSettingsFile(m_settings.filePath(QStringLiteral("rosetrix.conf")));
    }
    // Runs after every row and hands an empty name back to setSettingsFile.
    void cleanup() { rsx::setSettingsFile(QString()); }

    void options_data();
    void options();
    void opensFile_data();
    void opensFile();

private:
    // One folder for the whole test object. Every row uses the same rosetrix.conf in it, so
    // whatever one row writes is still there for the next.
    QTemporaryDir m_settings;
};

// The options answered without a window, and what goes where.
void TestCommandLine::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status"); // -1: the program goes on
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString version = QStringLiteral("rosetrix %1.%2.%3\n")
                                .arg(ROSETRIX_VERSION_MAJOR)
                                .arg(ROSETRIX_VERSION_MINOR)
                                .arg(ROSETRIX_VERSION_PATCH);
    const QString tryHelp = QStringLiteral("Try 'rosetrix --help' for more information.\n");
    QTest::newRow("no arguments") << QStringList{} << -1 << QString() << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
    // The usage text starts with the program's path: only its part here.
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral(" [options] [FILE]\n")
                            << QString();
    QTest::newRow("unknown long option")
        << QStringList{"--bogus", "a.rsx"} << 1 << QString()
        << QStringLiteral("rosetrix: Unknown option 'bogus'.\n") + tryHelp;
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << 1 << QString()
        << QStringLiteral("rosetrix: Unknown option 'x'.\n") + tryHelp;
    QTest::newRow("two files") << QStringList{"a.rsx", "b.rsx"} << 1 << QString()
                               << QStringLiteral(
                                      "rosetrix: Only one design file can be opened.\n") +
                                      tryHelp;
}

// Each row's arguments follow "rosetrix" in place of the program's path, as argv would give them.
void TestCommandLine::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QString written;
    QString errors;
    QTextStream outStream(&written);
    QTextStream errStream(&errors);
    QString path = QStringLiteral("left over");
    const auto result = rsx::readCommandLine(QStringList{QStringLiteral("rosetrix")} + arguments,
                                             outStream, errStream, path);
    QCOMPARE(result.value_or(-1), status);
    // The usage text begins with the program's path, so for --help it is checked only by its
    // start, the option fragment and a mention of --version. Every other row must match byte for
    // byte.
    if (arguments == QStringList{QStringLiteral("--help")})
        QVERIFY2(written.startsWith(QLatin1String("Usage: ")) && written.contains(out) &&
                     written.contains(QLatin1String("--version")),
                 qPrintable(written));
    else
        QCOMPARE(written, out);
    QCOMPARE(errors, err);
    QVERIFY(path.isEmpty());
}

void TestCommandLine::opensFile_data()
{
    QTest::addColumn<QString>("name");
    // With no bytes, nothing is written. If folder is also true, a folder of that name is made, so
    // the name exists but is not a file.
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file, or a folder
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("largeWheel"); // after the load
    QTest::addColumn<Messages>("messages");
    QTest::addColumn<bool>("loaded"); // the caption names the file

    // Start-up values with only the large wheel moved to 123, so a load that really happened shows
    // on the slider.
    rsx::ParameterValues good = rsxtest::startUpValues();
    good[rsx::Field::LargeWheel] = 123;
    const int startLarge = rsx::fieldInfo(rsx::Field::LargeWheel).startNumber;

    QTest::newRow("a good file") << "good.rsx" << rsxtest::parameterFile(good) << false << 123
                                 << Messages{} << true;
    // The expected 120 comes from the stored 1.9 data file. It loads after one notice, whose
    // prompt comes from oldFilePrompt.
    QTest::newRow("an old file") << "v19.rsx" << rsxtest::readFile(rsxtest::dataFile("v19.rsx"))
                                 << false << 120
                                 << Messages{{QStringLiteral("Old rsx file loaded"),
                                              rsxtest::oldFilePrompt("1.9")}}
                                 << true;
    QTest::newRow("a damaged file")
        << "damaged.rsx" << QByteArray("12,not a design\r\n") << false << startLarge
        << Messages{{QStringLiteral("Damaged .rsx file"), QString()}} << true;
    // A name typed on the command line is named back with the reason ("%1"
    // stands for the file's full path), not answered as the dialog's Cancel.
    QTest::newRow("a missing file")
        << "missing.rsx" << QByteArray() << false << startLarge
        << Messages{{QStringLiteral("Nothing loaded"),
                     QStringLiteral("Cannot open the design %1: No such file or directory.")}}
        << false;
    QTest::newRow("a folder") << "folder.rsx" << QByteArray() << true << startLarge
                              << Messages{{QStringLiteral("Nothing loaded"),
                                           QStringLiteral("Cannot open the design %1: it is a "
                                                          "folder.")}}
                              << false;
}

// The name is given relative to the current folder, as a shell passes it.
void TestCommandLine::opensFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QFETCH(int, largeWheel);
    QFETCH(Messages, messages);
    QFETCH(bool, loaded);

    QTemporaryDir dir;
    if (!bytes.isEmpty())
        rsxtest::writeFile(dir, name, bytes);
    if (folder)
        QVERIFY(QDir(dir.path()).mkdir(name));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QString errors;
    QTextStream errStream(&errors);
    QTextStream outStream(&errors);
    QString path;
    const auto status =
        rsx::readCommandLine({QStringLiteral("rosetrix"), name}, outStream, errStream, path);
    QVERIFY(QDir::setCurrent(before));
    QVERIFY2(!status, qPrintable(errors));
    QCOMPARE(path, dir.filePath(name));

    DesktopWindow w;
    // The Load caption before any load. If it is unchanged at the end, nothing was loaded.
    const QString startCaption = w.ui.lastLoadedAction->text();
    for (qsizetype i = 0; i < messages.size(); ++i)
        w.dialogs.answer(MsgAnswer::Ok);
    rsx::openDesignAtStart(w.form, path);
    // Not before the window's event loop runs.
    QVERIFY(w.dialogs.messages.empty());
    // Spins the event loop until a message shows or the caption changes. A good file shows no
    // message, so only the caption can end this wait.
    QTRY_VERIFY(!w.dialogs.messages.empty() || w.ui.lastLoadedAction->text() != startCaption);
    QVERIFY(w.dialogs.allUsed());

    QCOMPARE(w.dialogs.messages.size(), std::size_t(messages.size()));
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const rsx::MessageRequest &asked = w.dialogs.messages[std::size_t(i)];
        QCOMPARE(asked.title, messages[i].title);
        if (messages[i].prompt.contains(QLatin1String("%1")))
            QCOMPARE(asked.prompt, messages[i].prompt.arg(QDir::toNativeSeparators(path)));
        else if (!messages[i].prompt.isEmpty())
            QCOMPARE(asked.prompt, messages[i].prompt);
    }
    if (messages.size() == 1 && messages[0].prompt.isEmpty()) // the damaged file is named
        QVERIFY(w.dialogs.messages[0].prompt.startsWith(QDir::toNativeSeparators(path)));
    QCOMPARE(w.ui.largeWheelSlider->value(), largeWheel);
    QCOMPARE(w.ui.lastLoadedAction->text(), loaded ? rsxtest::loadedCaption(name) : startCaption);
    // No file dialog is asked for. The path from the command line takes the place of the dialog
    // that the menu's Load opens.
    QVERIFY(w.dialogs.openRequests.empty());
}

RSX_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
