#include "JobRunner.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using rsx::JobControl;
using rsx::JobRunner;

namespace {

// Holds a job on the worker until the test lets it go, and tells the test
// when the job has got there.
class Gate {
public:
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    // Says it got there without waiting.
    void pass()
    {
        const std::lock_guard lock(m_mutex);
        m_reached = true;
        m_changed.notify_all();
    }
    void waitUntilReached()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_reached; });
    }
    void open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_open = false;
};

// What ran on the worker, in order; written there, read once it is idle.
struct Record {
    std::mutex mutex;
    std::vector<int> ran;
    void add(int job)
    {
        const std::lock_guard lock(mutex);
        ran.push_back(job);
    }
    std::vector<int> taken()
    {
        const std::lock_guard lock(mutex);
        return ran;
    }
};

// Until the runner has fallen idle and everything queued for the test's
// thread has arrived.
bool settle(JobRunner &runner, QSignalSpy &idle)
{
    runner.waitUntilIdle();
    return idle.wait(5000) || !idle.isEmpty();
}

// A job that waits until it is cancelled (or for long) when `looks`, and
// otherwise runs to its end whatever happens.
#ifdef __linux__
// The calling thread's nice value.
int ownNice()
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
    return errno == 0 ? nice : -100;
}
#endif

bool runUntilCancelled(const JobControl &control, bool looks)
{
    if (!looks)
        return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!control.isCancelled() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return control.isCancelled();
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class JobRunnerTest : public QObject {
    Q_OBJECT

private slots:
    // Requests made while one runs: the running one is cancelled (whether
    // or not it looks), only the newest of those waiting runs, and only its
    // result arrives.
    void latestRequestWins_data()
    {
        QTest::addColumn<int>("waiting");
        QTest::addColumn<bool>("looks");
        QTest::newRow("one newer, the running job stops early") << 1 << true;
        QTest::newRow("three newer, the running job stops early") << 3 << true;
        QTest::newRow("three newer, the running job runs to its end") << 3 << false;
    }
    void latestRequestWins()
    {
        QFETCH(int, waiting);
        QFETCH(bool, looks);
        JobRunner runner;
        QSignalSpy idle(&runner, &JobRunner::idle);
        Gate gate;
        Record record;
        std::vector<int> delivered;
        std::vector<std::uint64_t> generations;
        bool firstSawCancel = false;

        const auto job = [&](int index) {
            return [&, index](const JobControl &control) {
                record.add(index);
                if (index == 0) {
                    gate.wait();
                    firstSawCancel = runUntilCancelled(control, looks);
                }
                return index;
            };
        };
        const auto done = [&](int index) { delivered.push_back(index); };
        generations.push_back(runner.request(job(0), done));
        gate.waitUntilReached();
        for (int i = 1; i <= waiting; ++i)
            generations.push_back(runner.request(job(i), done));
        gate.open();
        QVERIFY(settle(runner, idle));
        QCoreApplication::processEvents();

        QCOMPARE(record.taken(), (std::vector<int>{0, waiting}));
        QCOMPARE(firstSawCancel, looks);
        QCOMPARE(delivered, std::vector<int>{waiting});
        for (std::size_t i = 1; i < generations.size(); ++i)
            QVERIFY(generations[i] > generations[i - 1]);
        QCOMPARE(runner.generation(), generations.back());
    }

    // A result on its way when a newer request comes is dropped on arrival.
    void staleResultDroppedOnArrival()
    {
        JobRunner runner;
        QSignalSpy idle(&runner, &JobRunner::idle);
        std::vector<int> delivered;
        const auto done = [&](int index) { delivered.push_back(index); };
        runner.request([](const JobControl &) { return 1; }, done);
        runner.waitUntilIdle(); // its result is queued, not yet arrived
        runner.request([](const JobControl &) { return 2; }, done);
        QVERIFY(settle(runner, idle));
        QCoreApplication::processEvents();
        QCOMPARE(delivered, std::vector<int>{2});
    }

    // cancel(): a running request sees it and stops, a waiting one never
    // starts; neither result arrives, idle() still does, and the runner
    // takes new requests afterwards.
    void cancelStopsRequest_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("running") << true;
        QTest::newRow("waiting behind an ordered job") << false;
    }
    void cancelStopsRequest()
    {
        QFETCH(bool, started);
        JobRunner runner;
        QSignalSpy idle(&runner, &JobRunner::idle);
        Gate gate;
        Record record;
        int delivered = 0;
        bool sawCancel = false;
        if (!started)
            runner.post([&](const JobControl &) { gate.wait(); });
        const std::uint64_t asked = runner.request(
            [&](const JobControl &control) {
                record.add(1);
                if (started)
                    gate.wait();
                sawCancel = runUntilCancelled(control, true);
            },
            [&] { ++delivered; });
        gate.waitUntilReached();
        const std::uint64_t cancelled = runner.cancel();
        gate.open();
        QVERIFY(settle(runner, idle));
        QCoreApplication::processEvents();

        QVERIFY(cancelled > asked);
        QCOMPARE(record.taken(), started ? std::vector<int>{1} : std::vector<int>{});
        QCOMPARE(sawCancel, started);
        QCOMPARE(delivered, 0);

        runner.request([](const JobControl &) {}, [&] { ++delivered; });
        QVERIFY(settle(runner, idle));
        QTRY_COMPARE(delivered, 1);
    }

    // Ordered jobs all run, in the order given, and each result arrives, in
    // that order; cancel() and newer requests leave them alone; a request
    // waits for the ordered jobs given before it started.
    void orderedJobsAllRun()
    {
        JobRunner runner;
        QSignalSpy idle(&runner, &JobRunner::idle);
        Gate gate;
        Record record;
        std::vector<int> delivered;
        runner.post([&](const JobControl &) { gate.wait(); });
        gate.waitUntilReached();
        for (int i = 0; i < 50; ++i) {
            runner.post(
                [&, i](const JobControl &control) {
                    record.add(i);
                    return control.isCancelled() ? -1 : i;
                },
                [&](int index) { delivered.push_back(index); });
            if (i % 10 == 0)
                runner.cancel();
        }
        runner.request([&](const JobControl &) { record.add(100); });
        gate.open();
        QVERIFY(settle(runner, idle));
        QCoreApplication::processEvents();

        std::vector<int> expected;
        for (int i = 0; i < 50; ++i)
            expected.push_back(i);
        QCOMPARE(delivered, expected);
        expected.push_back(100);
        QCOMPARE(record.taken(), expected);
    }

    // Jobs posted from several threads at once all run, each thread's in
    // the order it gave them.
    void postsFromManyThreads()
    {
        JobRunner runner;
        Record record;
        constexpr int kThreads = 4;
        constexpr int kJobs = 200;
        std::vector<std::thread> posters;
        for (int t = 0; t < kThreads; ++t)
            posters.emplace_back([&, t] {
                for (int i = 0; i < kJobs; ++i)
                    runner.post(
                        [&record, job = t * kJobs + i](const JobControl &) { record.add(job); });
            });
        for (std::thread &poster : posters)
            poster.join();
        runner.waitUntilIdle();

        const std::vector<int> ran = record.taken();
        QCOMPARE(int(ran.size()), kThreads * kJobs);
        std::vector<int> next(kThreads, 0);
        for (const int job : ran) {
            const int t = job / kJobs;
            QCOMPARE(job % kJobs, next[std::size_t(t)]);
            ++next[std::size_t(t)];
        }
    }

    // Results, and what a job hands over before its end, arrive on the
    // thread that made the runner, in the order given, before idle().
    void resultsOnOwnThread()
    {
        JobRunner runner;
        std::vector<QString> arrived;
        std::vector<QThread *> threads;
        QThread *worker = nullptr;
        const auto note = [&](const QString &what) {
            arrived.push_back(what);
            threads.push_back(QThread::currentThread());
        };
        connect(&runner, &JobRunner::idle, this, [&] { note(QStringLiteral("idle")); });
        runner.request(
            [&](const JobControl &control) {
                worker = QThread::currentThread();
                control.deliver([&] { note(QStringLiteral("progress")); });
                return QStringLiteral("result");
            },
            note);
        QTRY_VERIFY(!arrived.empty() && arrived.back() == QStringLiteral("idle"));

        QCOMPARE(arrived, (std::vector<QString>{QStringLiteral("progress"),
                                                QStringLiteral("result"), QStringLiteral("idle")}));
        QVERIFY(worker && worker != QThread::currentThread());
        for (QThread *thread : threads)
            QCOMPARE(thread, QThread::currentThread());
    }

    // A call that runs an event loop of its own (a progress dialog does)
    // does not let later calls overtake those queued before them.
    void callsInOrderAcrossNestedLoops()
    {
        JobRunner runner;
        Gate queued;
        Gate firstRunning;
        std::vector<QString> started;
        runner.request([&](const JobControl &control) {
            control.deliver([&] {
                started.push_back(QStringLiteral("first"));
                firstRunning.open();
                QTRY_VERIFY(started.back() == QStringLiteral("third"));
            });
            control.deliver([&] { started.push_back(QStringLiteral("second")); });
            queued.pass();
            firstRunning.wait();
            control.deliver([&] { started.push_back(QStringLiteral("third")); });
        });
        queued.waitUntilReached();
        QTRY_COMPARE(started.size(), std::size_t(3));
        QCOMPARE(started, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second"),
                                                QStringLiteral("third")}));
    }

    // A low runner's worker, and the threads its jobs start, give way to
    // the window's thread; a normal one stands level with it.
    void workerPriority_data()
    {
        QTest::addColumn<bool>("low");
        QTest::newRow("normal") << false;
        QTest::newRow("low") << true;
    }
    void workerPriority()
    {
#ifdef __linux__
        QFETCH(bool, low);
        const int mine = ownNice();
        QVERIFY(mine != -100);
        JobRunner runner(low ? JobRunner::Priority::Low : JobRunner::Priority::Normal);
        int worker = -100;
        int helper = -100;
        runner.post([&](const JobControl &) {
            worker = ownNice();
            std::thread([&] { helper = ownNice(); }).join();
        });
        runner.waitUntilIdle();
        const int expected = low ? std::max(mine, 10) : mine;
        QCOMPARE(worker, expected);
        QCOMPARE(helper, expected);
        QCOMPARE(ownNice(), mine);
#else
        QSKIP("thread priorities are set on Linux only");
#endif
    }

    // Destruction: a running request is cancelled, a waiting one dropped;
    // every ordered job runs, also those still waiting (and the one running
    // is not cut short) before the destructor returns; nothing arrives
    // afterwards.
    void destructionJoins_data()
    {
        QTest::addColumn<bool>("requestRunning");
        QTest::addColumn<std::vector<int>>("ran");
        QTest::newRow("request running, ordered job waiting") << true << std::vector<int>{0, 1};
        QTest::newRow("ordered job running, request and ordered job waiting")
            << false << std::vector<int>{0, 3};
    }
    void destructionJoins()
    {
        QFETCH(bool, requestRunning);
        QFETCH(std::vector<int>, ran);
        Record record;
        int delivered = 0;
        const auto done = [&] { ++delivered; };
        bool sawCancel = false;
        Gate gate;
        // Outlives the runner: its job reads it while the destructor runs.
        std::atomic<std::uint64_t> last{0};
        {
            JobRunner runner;
            if (requestRunning) {
                runner.request(
                    [&](const JobControl &control) {
                        record.add(0);
                        gate.pass();
                        sawCancel = runUntilCancelled(control, true);
                    },
                    done);
                gate.waitUntilReached();
                runner.post([&](const JobControl &) { record.add(1); }, done);
            } else {
                // Goes on only once the destructor has begun (it raises
                // the generation).
                runner.post(
                    [&](const JobControl &control) {
                        record.add(0);
                        while (last == 0 || runner.generation() == last)
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        sawCancel = control.isCancelled();
                    },
                    done);
                last = runner.request([&](const JobControl &) { record.add(2); }, done);
                runner.post([&](const JobControl &) { record.add(3); }, done);
            }
        }
        QCOMPARE(record.taken(), ran);
        QCOMPARE(sawCancel, requestRunning); // ordered jobs are never cancelled
        QCoreApplication::processEvents();
        QCOMPARE(delivered, 0);
        QCOMPARE(record.taken(), ran);
    }
};

RSX_TEST_MAIN(JobRunnerTest)
#include "tst_jobrunner.moc"
