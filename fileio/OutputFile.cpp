#include "OutputFile.h"

#include "FileFault.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <optional>

#ifdef Q_OS_UNIX
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rsx {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rsx::OutputFile", text);
}

// Passes the content's writes on to the file and keeps the first failure,
// real or injected: whatever the content makes of a failed write, the file
// is not taken as written.
class CheckedOutput final : public QIODevice {
public:
    explicit CheckedOutput(QIODevice &file) : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    const QString &failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (!m_failure.isEmpty())
            return -1;
        if (const auto fault = takeInjectedFault(FileStep::Write))
            return fail(*fault);
        // The file is unbuffered: a write the system cut short is taken up
        // again, and the attempt that fails outright carries the reason (a
        // short write by itself says nothing of why).
        for (qint64 done = 0; done < size;) {
            const qint64 written = m_file.write(data + done, size - done);
            if (written <= 0)
                return fail(m_file.errorString());
            done += written;
        }
        return size;
    }

private:
    qint64 fail(const QString &reason)
    {
        m_failure = reason.isEmpty() ? tr("the data could not be written") : reason;
        setErrorString(m_failure);
        return -1;
    }

    QIODevice &m_file;
    QString m_failure;
};

// Runs the content into `file`; the reason it failed, or empty.
QString fill(QFileDevice &file, const OutputContent &content)
{
    CheckedOutput output(file);
    QString reason;
    const bool written = content(output, &reason);
    if (!output.failure().isEmpty())
        return output.failure();
    if (written)
        return {};
    if (!reason.isEmpty())
        return reason;
    return file.error() != QFileDevice::NoError ? file.errorString()
                                                : tr("the content could not be made");
}

// True when `path`, or a link on the way to what it names, is an entry of
// /proc for a process's open file (where /dev/stdout and /dev/fd/N lead):
// replacing the file behind it would not reach whoever holds it open.
bool namesOpenFile(const QString &path)
{
#ifdef Q_OS_LINUX
    QFileInfo step(path);
    for (int depth = 0; depth < 40 && step.isSymLink(); ++depth) {
        const QString folder = QFileInfo(step.absolutePath()).canonicalFilePath();
        if (folder.startsWith(QLatin1String("/proc/")) && folder.endsWith(QLatin1String("/fd")))
            return true;
        step.setFile(step.symLinkTarget());
    }
#else
    Q_UNUSED(path);
#endif
    return false;
}

// Whether `path` is written directly rather than replaced.
bool writesDirectly(const QString &path)
{
    const QFileInfo destination(path); // what the links lead to
    if (!destination.exists() || destination.isDir())
        return false; // a new name; for a folder, the replacing write says why not
    return !destination.isFile() || namesOpenFile(path);
}

#ifdef Q_OS_UNIX
// A reader that goes away must make the write fail, not end the program:
// SIGPIPE is held back while writing, and one the writes raised is taken back.
class HeldBrokenPipe {
public:
    HeldBrokenPipe()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_alreadyPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~HeldBrokenPipe()
    {
        if (!m_alreadyPending) {
            const timespec now{};
            while (sigtimedwait(&m_pipe, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    HeldBrokenPipe(const HeldBrokenPipe &) = delete;
    HeldBrokenPipe &operator=(const HeldBrokenPipe &) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_previous;
    bool m_alreadyPending = false;
};
#endif

#ifdef Q_OS_UNIX
// What a replacement takes over from the file it replaces.
struct KeptStatus {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0; // permission, set-id and sticky bits
};

// The status of the regular file that `path` names (through its links).
std::optional<KeptStatus> statusToKeep(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return KeptStatus{status.st_uid, status.st_gid, mode_t(status.st_mode & 07777)};
}

// Gives the new file the old one's owner, group and mode bits. Qt copies only
// the permissions it has names for, leaving out the set-id and sticky bits,
// and it takes the owner's write permission as there when root may write,
// so a read-only file came back writable. The owner can only be kept by
// root and the group by a member; a set-user-id or set-group-id bit is kept
// only with its owner or group, as the system itself clears them for a
// writer that is not their owner. Writing clears them as well, so this comes
// after the content.
QString keepStatus(QFileDevice &file, const KeptStatus &old)
{
    const int fd = file.handle();
    struct stat now {};
    if (fd < 0 || ::fstat(fd, &now) != 0)
        return qt_error_string(errno);
    if (now.st_uid != old.owner || now.st_gid != old.group) {
        if (::fchown(fd, old.owner, old.group) != 0 && ::fchown(fd, uid_t(-1), old.group) != 0) {
            // The new file stays with the owner and group it was made with.
        }
        if (::fstat(fd, &now) != 0)
            return qt_error_string(errno);
    }
    mode_t mode = old.mode;
    if (now.st_uid != old.owner)
        mode &= ~mode_t(S_ISUID);
    if (now.st_gid != old.group)
        mode &= ~mode_t(S_ISGID);
    if ((now.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0)
        return qt_error_string(errno);
    return {};
}
#endif

QString writeReplacing(const QString &path, const OutputContent &content)
{
#ifdef Q_OS_UNIX
    const std::optional<KeptStatus> old = statusToKeep(path);
#endif
    QSaveFile file(path);
    // Never fall back to writing in place: a failure must leave the old file
    // as it was.
    file.setDirectWriteFallback(false);
    if (const auto fault = takeInjectedFault(FileStep::Open))
        return *fault;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (const QString failure = fill(file, content); !failure.isEmpty()) {
        file.cancelWriting(); // the temporary file goes with `file`
        return failure;
    }
#ifdef Q_OS_UNIX
    if (old)
        if (const QString failure = keepStatus(file, *old); !failure.isEmpty()) {
            file.cancelWriting();
            return failure;
        }
#endif
    if (const auto fault = takeInjectedFault(FileStep::Commit)) {
        file.cancelWriting();
        return *fault;
    }
    errno = 0;
    if (!file.commit()) {
        // Qt loses the reason when the temporary file cannot take a name
        // beside the destination (a name too long for it, say).
        if (file.error() == QFileDevice::UnspecifiedError)
            return errno != 0 ? qt_error_string(errno)
                              : tr("the new file could not be put in place");
        return file.errorString();
    }
    return {};
}

QString writeDirectly(const QString &path, const OutputContent &content)
{
    if (const auto fault = takeInjectedFault(FileStep::Open))
        return *fault;
    QFile file;
#ifdef Q_OS_UNIX
    // Opened as it is: never created or truncated. Appending keeps what a
    // shell's ">>" put before; a FIFO waits here for its reader.
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return qt_error_string(errno);
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    const HeldBrokenPipe heldBrokenPipe;
#else
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return file.errorString();
#endif
    QString failure = fill(file, content);
    if (failure.isEmpty() && !file.flush())
        failure = file.errorString();
    if (failure.isEmpty())
        if (const auto fault = takeInjectedFault(FileStep::Commit))
            failure = *fault;
    file.close();
    if (failure.isEmpty() && file.error() != QFileDevice::NoError)
        failure = file.errorString();
    return failure;
}

} // namespace

QString writeOutputFile(const QString &path, const OutputContent &content)
{
    return writesDirectly(path) ? writeDirectly(path, content) : writeReplacing(path, content);
}

QString writeOutputFile(const QString &path, QByteArrayView bytes)
{
    return writeOutputFile(path, [bytes](QIODevice &device, QString *) {
        return device.write(bytes.data(), bytes.size()) == bytes.size();
    });
}

QString renameEntry(const QString &from, const QString &to)
{
    if (const auto fault = takeInjectedFault(FileStep::Rename))
        return *fault;
#ifdef Q_OS_UNIX
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef Q_OS_LINUX
    const int renamed =
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (renamed == 0)
        return {};
    // File systems without the flag say so; the others give the reason.
    if (errno != EINVAL && errno != ENOSYS)
        return qt_error_string(errno);
#endif
    // A plain rename would replace an empty folder or a file of that name.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return qt_error_string(EEXIST);
    if (::rename(source.constData(), target.constData()) != 0)
        return qt_error_string(errno);
    return {};
#else
    if (QFileInfo::exists(to))
        return tr("something else has that name");
    return QDir().rename(from, to) ? QString() : tr("the name could not be changed");
#endif
}

QString cannotWriteMessage(const QString &path, const QString &reason)
{
    return tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace rsx
