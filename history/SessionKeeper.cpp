#include "SessionKeeper.h"

#include "OutputFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace rsx {

namespace {

QByteArray readWhole(const QString &path, bool *exists)
{
    QFile file(path);
    *exists = file.exists();
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

SessionKeeper::SessionKeeper(QString folder)
    : m_folder(std::move(folder)), m_worker([this] { work(); })
{
}

SessionKeeper::~SessionKeeper()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

QString SessionKeeper::defaultFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/rosetrix/session");
}

SessionKeeper::ReadBack SessionKeeper::read() const
{
    ReadBack back;
    const QDir dir(m_folder);
    bool exists = false;
    const QByteArray indexBytes = readWhole(dir.filePath(sessionIndexFileName()), &exists);
    if (!exists)
        return back;
    back.found = Found::Damaged;
    const auto index = decodeSessionIndex(indexBytes);
    if (!index)
        return back;
    for (const std::uint64_t serial : index->serials) {
        const auto step =
            decodeSessionStep(readWhole(dir.filePath(sessionStepFileName(serial)), &exists));
        if (!step || step->serial != serial)
            return back;
        back.steps.push_back(*step);
    }
    back.index = *index;
    back.found = Found::Session;
    return back;
}

QString SessionKeeper::setAside()
{
    waitUntilWritten();
    const QString aside =
        m_folder + QStringLiteral("-damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (!QDir().rename(m_folder, aside)) {
        QDir(m_folder).removeRecursively();
        return QString();
    }
    m_onDisk.clear();
    return aside;
}

void SessionKeeper::discard()
{
    waitUntilWritten();
    m_discarded = true;
    m_onDisk.clear();
    QDir(m_folder).removeRecursively();
}

void SessionKeeper::adopt(const HistoryStore &history)
{
    for (int i = 0; i < history.size(); ++i)
        m_onDisk.insert(history.at(i).serial);
}

void SessionKeeper::save(const HistoryStore &history, const std::string &panelDesign)
{
    if (m_discarded || history.empty())
        return;
    SessionIndex index;
    index.stepsRecorded = history.stepsRecorded();
    index.current = history.current();
    index.dropped = history.dropped();
    index.panelDesign = panelDesign;
    std::vector<HistoryStep> fresh;
    std::set<std::uint64_t> kept;
    for (int i = 0; i < history.size(); ++i) {
        const HistoryStep &step = history.at(i);
        index.serials.push_back(step.serial);
        kept.insert(step.serial);
        if (m_onDisk.count(step.serial))
            continue;
        // Pixels and texts are shared, not copied; the shapes stay behind.
        HistoryStep copy = step;
        copy.drawn.reset();
        fresh.push_back(std::move(copy));
    }
    std::vector<std::uint64_t> gone;
    for (const std::uint64_t serial : m_onDisk)
        if (!kept.count(serial))
            gone.push_back(serial);
    m_onDisk = std::move(kept);

    post([this, index = std::move(index), fresh = std::move(fresh), gone = std::move(gone)] {
        const QDir dir(m_folder);
        if (!QDir().mkpath(m_folder)) {
            fail(QStringLiteral("cannot make the folder %1").arg(m_folder));
            return;
        }
        for (const HistoryStep &step : fresh) {
            const QString path = dir.filePath(sessionStepFileName(step.serial));
            const QString reason = writeOutputFile(path, encodeSessionStep(step));
            if (!reason.isEmpty()) {
                fail(cannotWriteMessage(path, reason));
                return;
            }
        }
        const QString indexPath = dir.filePath(sessionIndexFileName());
        const QString reason = writeOutputFile(indexPath, encodeSessionIndex(index));
        if (!reason.isEmpty()) {
            fail(cannotWriteMessage(indexPath, reason));
            return;
        }
        for (const std::uint64_t serial : gone)
            QFile::remove(dir.filePath(sessionStepFileName(serial)));
        std::function<void(std::uint64_t)> written;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            written = m_written;
        }
        if (written)
            written(index.stepsRecorded);
    });
}

void SessionKeeper::waitUntilWritten()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void SessionKeeper::setWrittenHandler(std::function<void(std::uint64_t)> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_written = std::move(handler);
}

void SessionKeeper::setFailureHandler(std::function<void(const QString &)> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = std::move(handler);
}

void SessionKeeper::fail(const QString &reason)
{
    std::function<void(const QString &)> failed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        failed = m_failed;
    }
    if (failed)
        failed(reason);
}

void SessionKeeper::post(Job job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SessionKeeper::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, with everything written
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace rsx
