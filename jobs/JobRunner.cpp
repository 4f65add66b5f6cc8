#include "JobRunner.h"

#include <algorithm>

#ifdef __linux__
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace rsx {

namespace {

// The calling thread's own nice value raised to at least 10 (never
// lowered: that would ask for more than the process has).
void lowerPriority()
{
#ifdef __linux__
    constexpr int kLowNice = 10;
    const auto thread = id_t(syscall(SYS_gettid));
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, thread);
    if (errno != 0)
        nice = 0;
    setpriority(PRIO_PROCESS, thread, std::max(nice, kLowNice));
#endif
}

} // namespace

bool JobControl::isCancelled() const
{
    return !m_runner.wanted(m_generation);
}

void JobControl::deliver(std::function<void()> call) const
{
    m_runner.deliver(m_generation, std::move(call));
}

JobRunner::JobRunner(QObject *parent) : JobRunner(Priority::Normal, parent) {}

JobRunner::JobRunner(Priority priority, QObject *parent) : QObject(parent)
{
    connect(this, &JobRunner::deliveryWaiting, this, &JobRunner::runDeliveries,
            Qt::QueuedConnection);
    m_thread = std::thread([this, priority] { loop(priority); });
}

JobRunner::~JobRunner()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_request.reset();
    }
    ++m_generation; // the request running stops early
    m_wake.notify_one();
    m_thread.join();
    // The calls still on their way are dropped with m_delivery, and the
    // signal that would fetch them by QObject's own destructor.
}

void JobRunner::post(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_ordered.push_back(std::move(job));
    }
    m_wake.notify_one();
}

std::uint64_t JobRunner::request(Job job)
{
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_request = std::move(job);
        generation = ++m_generation;
        m_requested = generation;
    }
    m_wake.notify_one();
    return generation;
}

std::uint64_t JobRunner::cancel()
{
    // A request still waiting stays in the queue until the worker takes it
    // and, seeing its generation is old, skips it: so idle() follows every
    // request, run or not.
    const std::lock_guard lock(m_mutex);
    return ++m_generation;
}

void JobRunner::waitUntilIdle()
{
    Q_ASSERT(std::this_thread::get_id() != m_thread.get_id());
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_ordered.empty() && !m_request && !m_running; });
}

bool JobRunner::hasWaiting() const
{
    const std::lock_guard lock(m_mutex);
    return !m_ordered.empty() || m_request;
}

bool JobRunner::wanted(std::uint64_t generation) const
{
    return generation == 0 || generation == m_generation.load();
}

void JobRunner::deliver(std::uint64_t generation, std::function<void()> call)
{
    if (!wanted(generation))
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_delivery.push_back(Delivery{generation, std::move(call)});
    }
    emit deliveryWaiting(QPrivateSignal());
}

void JobRunner::runDeliveries()
{
    // One call for each signal, the oldest first: a call that runs an event
    // loop of its own (a progress dialog does) has the ones after it run
    // from there, still in order.
    Delivery next;
    {
        const std::lock_guard lock(m_mutex);
        if (m_delivery.empty())
            return;
        next = std::move(m_delivery.front());
        m_delivery.pop_front();
    }
    // Looked at again on arrival: a newer request may have come meanwhile.
    if (wanted(next.generation))
        next.call();
}

void JobRunner::loop(Priority priority)
{
    if (priority == Priority::Low)
        lowerPriority();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_ordered.empty() || m_request; });
        if (m_ordered.empty() && !m_request)
            return; // stopping, every ordered job run
        Job job;
        std::uint64_t generation = 0;
        if (!m_ordered.empty()) {
            job = std::move(m_ordered.front());
            m_ordered.pop_front();
        } else {
            job = std::move(*m_request);
            m_request.reset();
            generation = m_requested;
        }
        m_running = true;
        lock.unlock();
        if (wanted(generation))
            job(JobControl(*this, generation));
        job = nullptr; // what the job holds goes here, outside the lock
        lock.lock();
        m_running = false;
        if (m_ordered.empty() && !m_request) {
            m_idle.notify_all();
            lock.unlock();
            deliver(0, [this] { emit idle(); });
            lock.lock();
        }
    }
}

} // namespace rsx
