// The built rosetrix program started where no display can be reached (no
// DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM), as from a text console
// or over ssh: the command line is answered as with a display, and a start
// says in one line why no window opens instead of aborting.

#include "TestMain.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    bool normalExit = false; // false: crashed (an abort), or did not end
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runProgram(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ROSETRIX_PROGRAM), arguments);
    Run run;
    if (!process.waitForStarted(30000))
        return run;
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.normalExit = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestNoDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_home.isValid()); }
    void commandLine_data();
    void commandLine();

private:
    // Only PATH and HOME, plus `more`.
    QProcessEnvironment environment(const QList<QPair<QString, QString>> &more = {}) const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        for (const auto &[name, value] : more)
            env.insert(name, value);
        return env;
    }

    QTemporaryDir m_home;
};

void TestNoDisplay::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display"); // empty: DISPLAY is not set
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");    // how standard output starts
    QTest::addColumn<QByteArray>("err");    // the whole of standard error
    QTest::addColumn<bool>("asWithWindow"); // the same answer as on a window platform

    const QByteArray version = QByteArray("rosetrix ") +
                               QByteArray::number(ROSETRIX_VERSION_MAJOR) + '.' +
                               QByteArray::number(ROSETRIX_VERSION_MINOR) + '.' +
                               QByteArray::number(ROSETRIX_VERSION_PATCH) + '\n';
    const QByteArray tryHelp("Try 'rosetrix --help' for more information.\n");
    const QByteArray noWindow("rosetrix: cannot open the window: no display could be reached (");
    const QByteArray useRender("). Use rosetrix-render to draw designs without a window.\n");
    // No server listens on this display: a DISPLAY that is set but dead.
    const QString dead = QStringLiteral(":4917");

    const QByteArray usage =
        QByteArray("Usage: ") + QByteArray(ROSETRIX_PROGRAM) + " [options] [FILE]\n";
    const QByteArray none;

    QTest::newRow("--help") << QStringList{"--help"} << QString() << 0 << usage << none << true;
    QTest::newRow("--help, dead X display")
        << QStringList{"--help"} << dead << 0 << usage << none << true;
    QTest::newRow("--version") << QStringList{"--version"} << QString() << 0 << version << none
                               << true;
    QTest::newRow("-v, dead X display")
        << QStringList{"-v"} << dead << 0 << version << none << true;
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "a.rsx"} << QString() << 1 << none
        << QByteArray("rosetrix: Unknown option 'bogus'.\n") + tryHelp << true;
    QTest::newRow("two files") << QStringList{"a.rsx", "b.rsx"} << dead << 1 << none
                               << QByteArray("rosetrix: Only one design file can be opened.\n") +
                                      tryHelp
                               << true;
    QTest::newRow("plain start") << QStringList{} << QString() << 1 << none
                                 << noWindow + "DISPLAY is not set" + useRender << false;
    QTest::newRow("a design, dead X display")
        << QStringList{"design.rsx"} << dead << 1 << none
        << noWindow + "the X display " + dead.toLatin1() + " did not answer" + useRender << false;
}

void TestNoDisplay::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(bool, asWithWindow);

    QList<QPair<QString, QString>> more;
    if (!display.isEmpty())
        more.append({QStringLiteral("DISPLAY"), display});
    const Run run = runProgram(arguments, environment(more));
    QVERIFY2(run.normalExit, run.err.constData());
    QCOMPARE(run.status, status);
    QCOMPARE(run.err, err);
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), run.out.constData());
    if (!asWithWindow)
        return;
    // Byte for byte what the program says where its window can open.
    // (A private runtime folder, or the window platform warns about it.)
    const Run withWindow =
        runProgram(arguments, environment({{QStringLiteral("QT_QPA_PLATFORM"), "offscreen"},
                                           {QStringLiteral("XDG_RUNTIME_DIR"), m_home.path()}}));
    QVERIFY(withWindow.normalExit);
    QCOMPARE(run.status, withWindow.status);
    QCOMPARE(run.out, withWindow.out);
    QCOMPARE(run.err, withWindow.err);
}

RSX_TEST_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
