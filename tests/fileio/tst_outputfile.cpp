// The one writer of output files: what each kind of destination ends up
// holding, and how every failure is reported.

#include "FifoReader.h"
#include "FileFault.h"
#include "OutputFile.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rsx;
using rsxtest::FifoReader;

namespace {

const QByteArray kOld = "the old content, longer than what replaces it\n";
const QByteArray kNew = "the new content\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything in the folder, broken links and FIFOs too.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

struct stat statusOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        status.st_mode = 0;
    return status;
}

bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
}

// More than a pipe holds, so that a reader has to take it in parts.
QByteArray largeContent()
{
    QByteArray bytes;
    for (int line = 0; bytes.size() < (1 << 20); ++line)
        bytes += "line " + QByteArray::number(line) + '\n';
    return bytes;
}

bool sigPipeBlocked()
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, SIGPIPE) == 1;
}

bool sigPipePending()
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

// A group this process may give its files besides its own: any for root,
// otherwise one it belongs to.
std::optional<gid_t> otherGroup()
{
    if (::geteuid() == 0)
        return gid_t(4242);
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid())
            return groups[i];
    return std::nullopt;
}

} // namespace

class TestOutputFile : public QObject {
    Q_OBJECT
private slots:
    void replaces_data();
    void replaces();
    void keepsStatus_data();
    void keepsStatus();
    void unwritable_data();
    void unwritable();
    void failsHalfway_data();
    void failsHalfway();
    void fifoReaderGetsEverything_data();
    void fifoReaderGetsEverything();
    void fifoReaderLeaving();
    void openFileOfThisProcess_data();
    void openFileOfThisProcess();
};

// A new name, a regular file and what a link leads to get the whole content
// through a new file put in place: nothing else is left in the folder, and a
// link stays a link.
void TestOutputFile::replaces_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("new name") << "nothing";
    QTest::newRow("regular file") << "file";
    QTest::newRow("link to a regular file") << "link";
    QTest::newRow("link to nothing yet") << "dangling link";
}

void TestOutputFile::replaces()
{
    QFETCH(QString, before);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    const bool link = before.contains(QLatin1String("link"));
    if (before == QLatin1String("file") || before == QLatin1String("link"))
        QVERIFY(writeAll(link ? target : path, kOld));
    if (link)
        QVERIFY(makeLink(QStringLiteral("target.txt"), path));
    const ino_t oldFile = statusOf(path).st_ino;

    QCOMPARE(writeOutputFile(path, kNew), QString());

    QCOMPARE(readAll(path), kNew);
    if (link) {
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QCOMPARE(entries(dir.path()), (QStringList{"out.txt", "target.txt"}));
    } else {
        QCOMPARE(entries(dir.path()), QStringList{"out.txt"});
    }
    // Put in place, not written over: whoever had the old file open keeps it.
    if (before == QLatin1String("file"))
        QVERIFY(statusOf(path).st_ino != oldFile);
}

// A replaced file keeps its owner, group and mode bits exactly, read-only,
// private, executable, set-id and sticky ones too; a new name gets the usual
// ones, and its group from a set-group-id folder. Set-ups this process may
// not make (another owner, a second group) are skipped.
void TestOutputFile::keepsStatus_data()
{
    QTest::addColumn<int>("mode");          // of the file there before; -1: a new name
    QTest::addColumn<QString>("owner");     // "self", "other group", "other user"
    QTest::addColumn<bool>("setgidFolder"); // the folder's group another, and inherited

    QTest::newRow("0644") << 0644 << "self" << false;
    QTest::newRow("0444, read-only") << 0444 << "self" << false;
    QTest::newRow("0400, read-only and private") << 0400 << "self" << false;
    QTest::newRow("0600, private") << 0600 << "self" << false;
    QTest::newRow("0755, executable") << 0755 << "self" << false;
    QTest::newRow("0664, group writable") << 0664 << "self" << false;
    QTest::newRow("04755, set-user-id") << 04755 << "self" << false;
    QTest::newRow("02755, set-group-id") << 02755 << "self" << false;
    QTest::newRow("01644, sticky") << 01644 << "self" << false;
    QTest::newRow("0640, another group") << 0640 << "other group" << false;
    QTest::newRow("02750, set-group-id, another group") << 02750 << "other group" << false;
    QTest::newRow("0644, another owner") << 0644 << "other user" << false;
    QTest::newRow("06755, set-id, another owner and group") << 06755 << "other user" << false;
    QTest::newRow("set-group-id folder, 0640 of its group") << 0640 << "self" << true;
    QTest::newRow("set-group-id folder, 0444 of its group") << 0444 << "self" << true;
    QTest::newRow("set-group-id folder, 0640 of the user's group") << 0640 << "other group" << true;
    QTest::newRow("new name") << -1 << "self" << false;
    QTest::newRow("new name in a set-group-id folder") << -1 << "self" << true;
}

void TestOutputFile::keepsStatus()
{
    QFETCH(int, mode);
    QFETCH(QString, owner);
    QFETCH(bool, setgidFolder);
    const bool root = ::geteuid() == 0;
    const std::optional<gid_t> group = otherGroup();
    if (owner == QLatin1String("other user") && !root)
        QSKIP("only root can make a file of another user");
    if ((owner == QLatin1String("other group") || setgidFolder) && !group)
        QSKIP("this user belongs to no second group");
    if (mode >= 0 && !(mode & S_IWUSR) && !root)
        QSKIP("only root may replace a read-only file");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString folder = dir.path();
    if (setgidFolder) {
        folder = dir.filePath(QStringLiteral("shared"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shared")));
        const QByteArray name = QFile::encodeName(folder);
        QCOMPARE(::chown(name.constData(), uid_t(-1), *group), 0);
        QCOMPARE(::chmod(name.constData(), 02775), 0);
    }
    const QString path = QDir(folder).filePath(QStringLiteral("out.txt"));
    const QByteArray name = QFile::encodeName(path);
    if (mode >= 0) {
        QVERIFY(writeAll(path, kOld));
        // In a set-group-id folder "other group" is the user's own, not the
        // folder's.
        const gid_t fileGroup = owner == QLatin1String("self")          ? statusOf(path).st_gid
                                : setgidFolder                          ? ::getegid()
                                : owner == QLatin1String("other group") ? *group
                                                                        : gid_t(4243);
        const uid_t fileOwner = owner == QLatin1String("other user") ? uid_t(4243) : ::geteuid();
        QCOMPARE(::chown(name.constData(), fileOwner, fileGroup), 0);
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
    }
    const struct stat before = statusOf(path);

    QCOMPARE(writeOutputFile(path, kNew), QString());

    QCOMPARE(readAll(path), kNew);
    const struct stat after = statusOf(path);
    if (mode >= 0) {
        QVERIFY(after.st_ino != before.st_ino); // replaced, not written over
        QCOMPARE(QString::number(after.st_mode & 07777, 8), QString::number(mode, 8));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(QString::number(after.st_mode & 07777, 8), QString::number(0666 & ~mask, 8));
        QCOMPARE(after.st_uid, ::geteuid());
        QCOMPARE(after.st_gid, setgidFolder ? *group : ::getegid());
    }
    QCOMPARE(entries(folder), QStringList{"out.txt"});
}

// Destinations nobody can write, root included: the reason is the system's,
// nothing is left behind and a file that was there stays as it was.
void TestOutputFile::unwritable_data()
{
    QTest::addColumn<QString>("name"); // in the temporary folder, unless absolute
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/out.txt" << qt_error_string(ENOENT);
    QTest::newRow("below a regular file") << "plain/out.txt" << qt_error_string(ENOTDIR);
    QTest::newRow("folder") << "folder"
                            << "Filename refers to a directory";
    // The few characters a temporary name beside it adds do not fit.
    QTest::newRow("regular file with no room for a temporary name")
        << QString(250, QLatin1Char('x')) << qt_error_string(ENAMETOOLONG);
    QTest::newRow("full device") << "/dev/full" << qt_error_string(ENOSPC);
}

void TestOutputFile::unwritable()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeAll(dir.filePath(QStringLiteral("plain")), kOld));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = QDir(dir.path()).filePath(name);
    const bool existing = name.startsWith(QLatin1Char('x'));
    if (existing)
        QVERIFY(writeAll(path, kOld));
    const QStringList before = entries(dir.path());
    const struct stat device = statusOf(QStringLiteral("/dev/full"));

    QCOMPARE(writeOutputFile(path, kNew), reason);

    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("plain"))), kOld);
    if (existing)
        QCOMPARE(readAll(path), kOld);
    // Written to, never replaced, even by root.
    QVERIFY(S_ISCHR(statusOf(QStringLiteral("/dev/full")).st_mode));
    QCOMPARE(statusOf(QStringLiteral("/dev/full")).st_rdev, device.st_rdev);
}

// Failures in the middle of a write, by the content itself or injected into
// the steps the system could refuse: always reported with their reason; an
// old file stays whole and no partial file is left. Each injected fault is
// used once: the next write goes through.
void TestOutputFile::failsHalfway_data()
{
    QTest::addColumn<QString>("destination"); // "old file", "new name" or a device
    QTest::addColumn<QString>("fault");       // "content", or the FileStep refused
    QTest::addColumn<bool>("checked");        // whether the content checks its writes

    QTest::newRow("content fails halfway, old file") << "old file"
                                                     << "content" << true;
    QTest::newRow("open refused, old file") << "old file"
                                            << "open" << true;
    QTest::newRow("a write refused, old file") << "old file"
                                               << "write" << true;
    QTest::newRow("a write refused unnoticed by the content, old file") << "old file"
                                                                        << "write" << false;
    QTest::newRow("putting in place refused, old file") << "old file"
                                                        << "commit" << true;
    QTest::newRow("a write refused, new name") << "new name"
                                               << "write" << true;
    QTest::newRow("open refused, device") << "/dev/null"
                                          << "open" << true;
    QTest::newRow("a write refused unnoticed by the content, device") << "/dev/null"
                                                                      << "write" << false;
    QTest::newRow("final flush refused, device") << "/dev/null"
                                                 << "commit" << true;
}

void TestOutputFile::failsHalfway()
{
    QFETCH(QString, destination);
    QFETCH(QString, fault);
    QFETCH(bool, checked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const bool device = destination.startsWith(QLatin1Char('/'));
    const QString path = device ? destination : dir.filePath(QStringLiteral("out.txt"));
    const bool old = destination == QLatin1String("old file");
    if (old)
        QVERIFY(writeAll(path, kOld));

    const QString reason = QStringLiteral("No space left on device (as if)");
    std::unique_ptr<InjectedFileFault> injected;
    if (fault != QLatin1String("content"))
        injected = std::make_unique<InjectedFileFault>(
            fault == QLatin1String("open")    ? FileStep::Open
            : fault == QLatin1String("write") ? FileStep::Write
                                              : FileStep::Commit,
            reason);
    const QString written = writeOutputFile(path, [&](QIODevice &output, QString *why) {
        const bool whole = output.write(QByteArray(100000, 'x')) == 100000;
        if (fault == QLatin1String("content")) {
            *why = reason;
            return false;
        }
        return whole || !checked;
    });

    QCOMPARE(written, reason);
    if (injected)
        QVERIFY(injected->used());
    if (!device) {
        QCOMPARE(entries(dir.path()), old ? QStringList{"out.txt"} : QStringList());
        QCOMPARE(readAll(path), old ? kOld : QByteArray());
    }
    QCOMPARE(writeOutputFile(path, kNew), QString());
    if (!device)
        QCOMPARE(readAll(path), kNew);
}

// A FIFO, named or behind a link, is written into, not replaced: its reader
// gets every byte and it is still a FIFO after.
void TestOutputFile::fifoReaderGetsEverything_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("FIFO") << false;
    QTest::newRow("link to a FIFO") << true;
}

void TestOutputFile::fifoReaderGetsEverything()
{
    QFETCH(bool, throughLink);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString link = dir.filePath(QStringLiteral("link"));
    FifoReader reader(fifo, FifoReader::Mode::ReadAll);
    QVERIFY(reader.made());
    if (throughLink)
        QVERIFY(makeLink(fifo, link));
    const QByteArray content = largeContent();

    const QString reason = writeOutputFile(throughLink ? link : fifo, content);

    const QByteArray received = reader.received();
    QCOMPARE(reason, QString());
    QVERIFY(received == content); // a megabyte: no dump of both on failure
    QVERIFY(rsxtest::isFifo(fifo));
    QCOMPARE(entries(dir.path()),
             (throughLink ? QStringList{"fifo", "link"} : QStringList{"fifo"}));
}

// A reader that goes away makes the write fail with the system's reason; the
// program is not ended by the broken pipe and its signal state is as before.
void TestOutputFile::fifoReaderLeaving()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    FifoReader reader(fifo, FifoReader::Mode::LeaveAtOnce);
    QVERIFY(reader.made());
    QVERIFY(!sigPipeBlocked());

    const QString reason = writeOutputFile(fifo, largeContent());

    reader.received();
    QCOMPARE(reason, qt_error_string(EPIPE));
    QVERIFY(!sigPipePending());
    QVERIFY(!sigPipeBlocked());
    QVERIFY(rsxtest::isFifo(fifo));
}

// Names of files this process already holds open, as a shell hands them
// over: written through to whoever reads them, appended to a regular file
// rather than replacing it.
void TestOutputFile::openFileOfThisProcess_data()
{
    QTest::addColumn<QString>("name"); // %1: the descriptor
    QTest::addColumn<bool>("asStandardOutput");
    QTest::addColumn<bool>("toFile"); // a regular file opened to append; otherwise a pipe
    QTest::newRow("/dev/stdout, a pipe") << "/dev/stdout" << true << false;
    QTest::newRow("/dev/stdout, a file opened to append (>>)") << "/dev/stdout" << true << true;
    QTest::newRow("/dev/fd/N, a pipe (process substitution)") << "/dev/fd/%1" << false << false;
    QTest::newRow("/proc/self/fd/N, a pipe") << "/proc/self/fd/%1" << false << false;
    QTest::newRow("/dev/fd/N, a file opened to append") << "/dev/fd/%1" << false << true;
}

void TestOutputFile::openFileOfThisProcess()
{
    QFETCH(QString, name);
    QFETCH(bool, asStandardOutput);
    QFETCH(bool, toFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("earlier.txt"));
    const QByteArray earlier = "written before\n";
    int pipeEnds[2] = {-1, -1};
    int fd = -1;
    if (toFile) {
        QVERIFY(writeAll(file, earlier));
        fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    } else {
        QCOMPARE(::pipe2(pipeEnds, O_CLOEXEC), 0);
        fd = pipeEnds[1];
    }
    QVERIFY(fd >= 0);
    const ino_t inode = statusOf(file).st_ino;

    QString reason;
    if (asStandardOutput) {
        std::fflush(stdout);
        const int savedOutput = ::dup(STDOUT_FILENO);
        ::dup2(fd, STDOUT_FILENO);
        reason = writeOutputFile(name, kNew);
        ::dup2(savedOutput, STDOUT_FILENO);
        ::close(savedOutput);
    } else {
        reason = writeOutputFile(name.arg(fd), kNew);
    }
    ::close(fd);

    QCOMPARE(reason, QString());
    if (toFile) {
        QCOMPARE(readAll(file), earlier + kNew);
        QCOMPARE(statusOf(file).st_ino, inode);
        QCOMPARE(entries(dir.path()), QStringList{"earlier.txt"});
    } else {
        QFile readEnd;
        QVERIFY(readEnd.open(pipeEnds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(readEnd.readAll(), kNew);
    }
}

RSX_TEST_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
