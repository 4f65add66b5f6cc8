#include "SessionKeeper.h"

#include "JobRunner.h"
#include "OutputFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace rsx {

namespace {

// Far beyond any step or index the program writes: a larger file is not
// one of them, and is not read into memory.
constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;

QByteArray readWhole(const QString &path, bool *exists)
{
    QFile file(path);
    *exists = file.exists();
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return QByteArray();
    return file.readAll();
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Something other than a folder has a name on the way to `path`.
QString blockedBy(const QString &path)
{
    for (QFileInfo part(path);; part.setFile(part.absolutePath())) {
        if (part.exists() || part.isSymLink())
            return part.isDir() ? QString() : part.absoluteFilePath();
        if (part.absolutePath() == part.absoluteFilePath())
            return QString();
    }
}

} // namespace

SessionKeeper::SessionKeeper(QString folder)
    : m_folder(std::move(folder)), m_runner(std::make_unique<JobRunner>())
{
}

SessionKeeper::~SessionKeeper()
{
    // The runner would drop the save still waiting: it is written first.
    m_runner->waitUntilIdle();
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

SessionKeeper::SetAside SessionKeeper::setAside()
{
    SetAside result;
    onWorker([this, &result] {
        const QString aside =
            m_folder + QStringLiteral("-damaged-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
        result.reason = renameEntry(m_folder, aside);
        if (result.reason.isEmpty()) {
            result.name = aside;
            m_onDisk.clear();
            return;
        }
        // Whatever is left of the last run stays as it is: writing this
        // run's steps beside its files could mix the two, removing them
        // would lose it.
        m_held = true;
        report(heldProblem());
    });
    return result;
}

void SessionKeeper::discard()
{
    m_discarded = true;
    onWorker([this] {
        m_onDisk.clear();
        if (!m_held)
            QDir(m_folder).removeRecursively();
    });
}

void SessionKeeper::adopt(const HistoryStore &history)
{
    std::vector<std::uint64_t> serials;
    for (int i = 0; i < history.size(); ++i)
        serials.push_back(history.at(i).serial);
    onWorker([this, &serials] { m_onDisk.insert(serials.begin(), serials.end()); });
}

void SessionKeeper::save(const HistoryStore &history, const std::string &panelDesign)
{
    if (m_discarded || history.empty())
        return;
    Snapshot snapshot;
    SessionIndex &index = snapshot.index;
    index.stepsRecorded = history.stepsRecorded();
    index.current = history.current();
    index.dropped = history.dropped();
    index.panelDesign = panelDesign;
    snapshot.steps.reserve(std::size_t(history.size()));
    for (int i = 0; i < history.size(); ++i) {
        const HistoryStep &step = history.at(i);
        index.serials.push_back(step.serial);
        // Every step goes, whether or not it is on disk already: only the
        // worker knows which of them it still has to write. Pixels and texts
        // are shared, not copied; the shapes stay behind.
        HistoryStep copy = step;
        copy.drawn.reset();
        snapshot.steps.push_back(std::move(copy));
    }
    // A save still waiting gives way to this one; the one being written
    // is written to its end, whatever it is told.
    m_runner->request(
        [this, snapshot = std::move(snapshot)](const JobControl &) { write(snapshot); });
}

void SessionKeeper::write(const Snapshot &snapshot)
{
    if (m_held) {
        const QFileInfo left(m_folder);
        if (left.exists() || left.isSymLink()) {
            report(heldProblem());
            return;
        }
        m_held = false; // moved away by the user: this run's session starts there
    }
    if (const QString problem = makeFolder(); !problem.isEmpty()) {
        report(problem);
        return;
    }
    const QDir dir(m_folder);
    const auto cannotWrite = [this](const QString &reason) {
        return QStringLiteral("the folder %1 cannot be written (%2)").arg(native(m_folder), reason);
    };
    for (const HistoryStep &step : snapshot.steps) {
        const QString path = dir.filePath(sessionStepFileName(step.serial));
        // A step counts as written while its file is there: the folder may
        // have been emptied or replaced since.
        if (m_onDisk.count(step.serial) && QFileInfo::exists(path))
            continue;
        m_onDisk.erase(step.serial);
        if (const QString reason = writeOutputFile(path, encodeSessionStep(step));
            !reason.isEmpty()) {
            report(cannotWrite(reason));
            return;
        }
        m_onDisk.insert(step.serial);
    }
    const QString indexPath = dir.filePath(sessionIndexFileName());
    if (const QString reason = writeOutputFile(indexPath, encodeSessionIndex(snapshot.index));
        !reason.isEmpty()) {
        report(cannotWrite(reason));
        return;
    }
    // The steps the new index no longer names go now, not before: until it
    // was in place the old index named them. One that cannot be removed is
    // tried again after the next index.
    const std::set<std::uint64_t> named(snapshot.index.serials.begin(),
                                        snapshot.index.serials.end());
    for (auto serial = m_onDisk.begin(); serial != m_onDisk.end();) {
        const QString path = dir.filePath(sessionStepFileName(*serial));
        if (named.count(*serial) || (!QFile::remove(path) && QFileInfo::exists(path)))
            ++serial;
        else
            serial = m_onDisk.erase(serial);
    }
    report(QString());
    std::function<void(std::uint64_t)> written;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        written = m_written;
    }
    if (written)
        written(snapshot.index.stepsRecorded);
}

// The folder, made if need be; the reason it cannot be, in the user's words.
QString SessionKeeper::makeFolder() const
{
    if (QFileInfo(m_folder).isDir())
        return QString();
    if (const QString file = blockedBy(m_folder); !file.isEmpty())
        return QStringLiteral("%1 is a file, not a folder").arg(native(file));
    errno = 0;
    if (QDir().mkpath(m_folder))
        return QString();
    const int error = errno;
    if (error == 0)
        return QStringLiteral("the folder %1 cannot be made").arg(native(m_folder));
    return QStringLiteral("the folder %1 cannot be made (%2)")
        .arg(native(m_folder), qt_error_string(error));
}

QString SessionKeeper::heldProblem() const
{
    return QStringLiteral("the unreadable drawing of the last run is still in %1")
        .arg(native(m_folder));
}

void SessionKeeper::report(const QString &problem)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (problem == m_problem)
        return;
    m_problem = problem;
    // To the keeper's own thread, in the order of the changes: an ordered
    // job's result is never dropped, a save's may be (a newer save asks).
    m_runner->post([](const JobControl &) {},
                   [this, problem] {
                       std::function<void(const QString &)> handler;
                       {
                           const std::lock_guard<std::mutex> handlerLock(m_mutex);
                           handler = m_problemHandler;
                       }
                       if (handler)
                           handler(problem);
                   });
}

QString SessionKeeper::problem() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_problem;
}

void SessionKeeper::waitUntilWritten()
{
    m_runner->waitUntilIdle();
}

void SessionKeeper::onWorker(const std::function<void()> &work)
{
    // Only the GUI thread gives the runner jobs: once it is idle, this job
    // runs next, after everything saved before it.
    m_runner->waitUntilIdle();
    m_runner->post([&work](const JobControl &) { work(); });
    m_runner->waitUntilIdle();
}

void SessionKeeper::setWrittenHandler(std::function<void(std::uint64_t)> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_written = std::move(handler);
}

void SessionKeeper::setProblemHandler(std::function<void(const QString &)> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_problemHandler = std::move(handler);
}

} // namespace rsx
