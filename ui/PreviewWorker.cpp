#include "PreviewWorker.h"

#include "PreviewRun.h"

namespace rsx {

PreviewWorker::PreviewWorker(QObject *parent) : QObject(parent)
{
    m_thread = std::thread([this] { loop(); });
}

PreviewWorker::~PreviewWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_pending.reset();
    }
    ++m_generation; // the run in progress stops at its next curve
    m_wake.notify_one();
    m_thread.join();
}

std::uint64_t PreviewWorker::request(const DesignParameters &settings)
{
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_pending = settings;
        generation = ++m_generation;
    }
    m_wake.notify_one();
    return generation;
}

std::uint64_t PreviewWorker::cancel()
{
    const std::lock_guard lock(m_mutex);
    m_pending.reset();
    return ++m_generation;
}

void PreviewWorker::loop()
{
    for (;;) {
        DesignParameters settings;
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_pending; });
            if (m_quit)
                return;
            settings = *m_pending;
            m_pending.reset();
            generation = m_generation.load();
        }
        const PreviewResult result = renderPreview(
            settings, [this, generation] { return m_generation.load() != generation; });
        if (!result.cancelled)
            emit ready(generation, result.overlay, result.status);
    }
}

} // namespace rsx
