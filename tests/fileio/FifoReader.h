#pragma once

// The reading end of a FIFO, in a thread of its own, for writers that must
// stream into it rather than replace it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace rsxtest {

class FifoReader {
public:
    enum class Mode {
        ReadAll,     // reads until the writer closes
        LeaveAtOnce, // opens and closes again without reading
    };

    // Makes a FIFO at `path` and starts its reader, which waits for a writer.
    FifoReader(const QString &path, Mode mode)
    {
        const QByteArray name = QFile::encodeName(path);
        // A second name keeps the FIFO reachable even if a faulty writer
        // replaces it at `path`, so that the waiting reader can be let go.
        m_spare = QFile::encodeName(m_spareDir.filePath(QStringLiteral("fifo")));
        m_made = ::mkfifo(name.constData(), 0600) == 0 &&
                 ::link(name.constData(), m_spare.constData()) == 0;
        if (!m_made)
            return;
        m_thread = std::thread([this, name, mode] {
            const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                m_done = true;
                return;
            }
            char buffer[65536];
            ssize_t got = 0;
            while (mode == Mode::ReadAll && (got = ::read(fd, buffer, sizeof buffer)) > 0)
                m_received.append(buffer, got);
            ::close(fd);
            m_done = true;
        });
    }
    ~FifoReader() { finish(); }
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    bool made() const { return m_made; }

    // What the reader got, once the writer has closed. A reader still
    // waiting for its writer is let go first.
    QByteArray received()
    {
        finish();
        return m_received;
    }

private:
    void finish()
    {
        if (!m_thread.joinable())
            return;
        // Opening the other end lets a reader waiting for its writer go on
        // (to read nothing); it fails at once while no reader is there.
        while (!m_done) {
            const int fd = ::open(m_spare.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_thread.join();
    }

    QTemporaryDir m_spareDir;
    QByteArray m_spare;
    bool m_made = false;
    QByteArray m_received;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

// True when `path` itself (not what a link leads to) is a FIFO.
inline bool isFifo(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace rsxtest
