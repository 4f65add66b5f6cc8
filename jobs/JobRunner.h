#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace rsx {

class JobRunner;

// What a job sees of its runner while it runs on the worker thread.
class JobControl {
public:
    // True once nobody wants the job's result: a newer request came,
    // cancel() was called or the runner is ending. A long job looks now and
    // then and returns early. Ordered jobs are never cancelled.
    bool isCancelled() const;
    // The request's generation; 0 for an ordered job.
    std::uint64_t generation() const { return m_generation; }
    // Runs `call` on the runner's own thread (the one that made it), queued
    // behind what is already there; dropped when the job has been cancelled
    // by then or the runner is gone. For what a job shows before its end:
    // progress, a picture so far.
    void deliver(std::function<void()> call) const;

private:
    friend class JobRunner;
    JobControl(JobRunner &runner, std::uint64_t generation)
        : m_runner(runner), m_generation(generation)
    {
    }

    JobRunner &m_runner;
    std::uint64_t m_generation;
};

// One worker thread for work that must not hold up the window: the
// window's thread gives it jobs and gets their results back by queued
// calls, never waiting on a timer.
//
// Two kinds of job share the thread:
// - ordered jobs (post): each runs, in the order given, none dropped and
//   none cancelled, also those still waiting when the runner is destroyed;
// - requests (request): latest wins. Each takes the next generation
//   number; a newer request replaces the one still waiting and cancels the
//   one running (it sees isCancelled() and may stop early), and cancel()
//   does the same without a new one. Only a result of the newest
//   generation is delivered.
// Waiting ordered jobs run before the waiting request, so a request sees
// everything posted before it started.
//
// A result (what the work returns) is handed to `done` on the thread that
// made the runner, by a call queued there; a request's result is dropped
// when its generation is no longer the newest by the time it would arrive.
// Nothing arrives after the runner is destroyed.
//
// post(), request(), cancel() and hasWaiting() may be called from any
// thread; the results always go to the runner's own. Jobs must not throw.
class JobRunner : public QObject {
    Q_OBJECT

public:
    using Job = std::function<void(const JobControl &)>;

    // How the worker thread stands beside the window's: Low gives way to
    // it (a nice value of at least 10 on Linux), for work that may take
    // every core it can get but must not slow a drawing run down. Threads
    // a job starts inherit it.
    enum class Priority { Normal, Low };

    explicit JobRunner(QObject *parent = nullptr);
    explicit JobRunner(Priority priority, QObject *parent = nullptr);
    // Drops the waiting request, cancels the running one, runs every
    // ordered job still waiting and joins the thread. Results not yet
    // delivered are dropped. An owner whose waiting request must still run
    // (a save that writes what is pending) calls waitUntilIdle() first.
    ~JobRunner() override;
    JobRunner(const JobRunner &) = delete;
    JobRunner &operator=(const JobRunner &) = delete;

    void post(Job job);
    // `work(const JobControl &)` on the worker, then `done(result)` (or
    // `done()` when the work returns nothing) on the runner's thread.
    template <typename Work, typename Done> void post(Work work, Done done)
    {
        post(withDelivery(std::move(work), std::move(done)));
    }

    // Returns the request's generation.
    std::uint64_t request(Job job);
    template <typename Work, typename Done> std::uint64_t request(Work work, Done done)
    {
        return request(withDelivery(std::move(work), std::move(done)));
    }

    // Drops the waiting request and cancels the running one; ordered jobs
    // go on. Returns the new generation, which no result carries.
    std::uint64_t cancel();
    // The newest generation given out by request() or cancel().
    std::uint64_t generation() const { return m_generation.load(); }

    // Blocks until no job waits or runs. Results still on their way arrive
    // when the runner's thread next handles its events. Not from a job.
    void waitUntilIdle();
    // A job waits that has not started yet.
    bool hasWaiting() const;

signals:
    // The worker has run out of jobs (a cancelled request that never
    // started counts as one that ran); queued, after the results of the
    // jobs before it.
    void idle();
    // A call waits in m_delivery (queued to the runner's own thread).
    void deliveryWaiting(QPrivateSignal);

private:
    friend class JobControl;

    template <typename Work, typename Done> static Job withDelivery(Work work, Done done)
    {
        return [work = std::move(work), done = std::move(done)](const JobControl &control) {
            using Result = std::invoke_result_t<Work, const JobControl &>;
            if constexpr (std::is_void_v<Result>) {
                work(control);
                control.deliver(done);
            } else {
                auto result = std::make_shared<Result>(work(control));
                control.deliver([done, result] { done(std::move(*result)); });
            }
        };
    }

    void loop(Priority priority);
    bool wanted(std::uint64_t generation) const;
    void deliver(std::uint64_t generation, std::function<void()> call);
    void runDeliveries();

    // A call for the runner's own thread, with the generation it belongs to.
    struct Delivery {
        std::uint64_t generation = 0;
        std::function<void()> call;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_ordered;     // guarded by m_mutex
    std::optional<Job> m_request;  // guarded by m_mutex
    std::uint64_t m_requested = 0; // the waiting request's generation; guarded
    bool m_running = false;        // guarded by m_mutex
    bool m_stopping = false;       // guarded by m_mutex
    // The calls on their way to the runner's thread, in order. They wait
    // here, under the lock, rather than in Qt's events: Qt's own locks are
    // invisible to ThreadSanitizer, this one is not.
    std::deque<Delivery> m_delivery; // guarded by m_mutex
    std::atomic<std::uint64_t> m_generation{0};
    // Last member: started once everything above exists.
    std::thread m_thread;
};

} // namespace rsx
