// The program killed with SIGKILL at random moments (inside a drawing run,
// while the session is being written) and started again: the canvas it
// restores is the one after a step it completed, and never one older than
// the last session it had finished writing.

#include "TestMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

struct Run {
    std::map<long long, QByteArray> steps; // serial -> canvas hash
    long long saved = 0;                   // steps covered by the last session written
    QStringList asked;
    long long restored = -2;
    QByteArray restoredHash;
};

void readLines(const QByteArray &output, Run &run)
{
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "step")
            run.steps[words[1].toLongLong()] = words[2];
        else if (words.size() == 2 && words[0] == "saved")
            run.saved = std::max(run.saved, words[1].toLongLong());
        else if (words.size() == 3 && words[0] == "restored") {
            run.restored = words[1].toLongLong();
            run.restoredHash = words[2];
        } else if (line.startsWith("asked "))
            run.asked << QString::fromUtf8(line.mid(6));
    }
}

QProcessEnvironment environment(const QTemporaryDir &state)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace

class SessionKillTest : public QObject {
    Q_OBJECT

private slots:
    void restartAfterKill_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("savesFirst"); // sessions written before the kill is timed
        QTest::addColumn<int>("delay");      // ms after that
        // Then at the next step's end, while its session is being written.
        QTest::addColumn<bool>("onStep");
        QTest::newRow("at once") << 1u << 0 << 0 << false;
        QTest::newRow("after the first session") << 2u << 1 << 0 << false;
        QTest::newRow("a little later") << 3u << 2 << 37 << false;
        QTest::newRow("later") << 4u << 3 << 150 << false;
        QTest::newRow("much later") << 5u << 5 << 400 << false;
        QTest::newRow("while a session is written") << 6u << 3 << 0 << true;
        QTest::newRow("while a later session is written") << 7u << 6 << 0 << true;
        QTest::newRow("random moment") << QRandomGenerator::global()->generate() << 2
                                       << int(QRandomGenerator::global()->bounded(500)) << false;
    }
    void restartAfterKill()
    {
        QFETCH(quint32, seed);
        QFETCH(int, savesFirst);
        QFETCH(int, delay);
        QFETCH(bool, onStep);
        QTemporaryDir state;
        QVERIFY(state.isValid());

        QProcess host;
        host.setProcessEnvironment(environment(state));
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QStringLiteral(ROSETRIX_SESSION_HOST),
                   {QStringLiteral("run"), QString::number(seed)});
        QVERIFY(host.waitForStarted());
        Run run;
        QByteArray output;
        QElapsedTimer clock;
        clock.start();
        while (run.saved < savesFirst && clock.elapsed() < 60000) {
            host.waitForReadyRead(100);
            output += host.readAllStandardOutput();
            readLines(output, run);
        }
        QVERIFY2(run.saved >= savesFirst, "the host wrote no session");
        QTest::qWait(delay);
        if (onStep) {
            // The step's line comes right after its session was handed to
            // the writer.
            const std::size_t before = run.steps.size();
            while (run.steps.size() == before && clock.elapsed() < 60000) {
                host.waitForReadyRead(5);
                output += host.readAllStandardOutput();
                readLines(output, run);
            }
        }
        host.kill();
        QVERIFY(host.waitForFinished());
        output += host.readAllStandardOutput();
        run = Run();
        readLines(output, run);

        QProcess again;
        again.setProcessEnvironment(environment(state));
        again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        again.start(QStringLiteral(ROSETRIX_SESSION_HOST), {QStringLiteral("restore")});
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(again.exitCode(), 0);
        run.asked.clear(); // the questions of the restart only
        readLines(again.readAllStandardOutput(), run);
        QVERIFY2(run.restored >= -1, "the host did not start again");

        const QString question = QStringLiteral("Restore the drawing you were working on?");
        if (run.restored == -1) {
            // Killed before its first session was whole: nothing to offer.
            QCOMPARE(run.saved, 0);
            QVERIFY(run.asked.isEmpty());
            return;
        }
        QCOMPARE(run.asked, QStringList{question});
        // Never older than the last session it finished writing.
        QVERIFY2(
            run.restored + 1 >= run.saved,
            qPrintable(
                QStringLiteral("restored step %1, saved %2").arg(run.restored).arg(run.saved)));
        const auto step = run.steps.find(run.restored);
        if (step != run.steps.end()) {
            QCOMPARE(run.restoredHash, step->second);
        } else {
            // Completed and written, killed before it could say so.
            const long long lastSaid = run.steps.empty() ? -1 : run.steps.rbegin()->first;
            QCOMPARE(run.restored, lastSaid + 1);
        }
    }
};

RSX_TEST_MAIN(SessionKillTest)
#include "tst_sessionkill.moc"
