#include "FileFault.h"
#include "ParamFileTestSupport.h"
#include "ParameterFile.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace rsx;
using namespace rsxtest;

// Reading and writing parameter files on disk.
class TestParameterFile : public QObject {
    Q_OBJECT
private slots:
    void saveAndLoad();
    void saveFailures();
    void saveRefused_data();
    void saveRefused();
    void loadProblems();
    void loadRefused_data();
    void loadRefused();
};

Q_DECLARE_METATYPE(rsx::FileStep)

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

void TestParameterFile::saveAndLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("design.rsx");
    // A longer file there before is replaced whole.
    writeFile(path, QByteArray(1000, 'x'));
    const ParameterValues startup = parameterValuesOf(DesignParameters{});
    QCOMPARE(saveParameterFile(path, startup), QString());
    QCOMPARE(contents(path), fixture("v25_startup.rsx"));

    const LoadResult r = loadParameterFile(path);
    QVERIFY2(r.ok(), r.problem.c_str());
    QVERIFY(r.design->values == startup);
}

void TestParameterFile::saveFailures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ParameterValues startup = parameterValuesOf(DesignParameters{});
    QVERIFY(!saveParameterFile(dir.filePath("no/such/folder/a.rsx"), startup).isEmpty());

    // Values the file cannot hold leave the file that was there as it was.
    const QString path = dir.filePath("kept.rsx");
    writeFile(path, fixture("v25_complete.rsx"));
    ParameterValues bad = startup;
    bad.text(rsx::Field::ColourCount) = "TWO \"COLOURS\"";
    QVERIFY(saveParameterFile(path, bad).startsWith("The colour count holds a character"));
    QCOMPARE(contents(path), fixture("v25_complete.rsx"));
}

// The system refusing a step of the save: the reason comes back as it is,
// the file that was there stays whole and nothing else is left beside it.
// A device is written, not replaced, and its failure is reported too.
void TestParameterFile::saveRefused_data()
{
    QTest::addColumn<QString>("destination"); // empty: a file in the temporary folder
    QTest::addColumn<int>("step");            // a FileStep, or -1 for none injected
    QTest::addColumn<QString>("reason");
    const QString full = QStringLiteral("No space left on device");
    QTest::newRow("open refused") << QString() << int(FileStep::Open)
                                  << QStringLiteral("Permission denied");
    QTest::newRow("a write refused") << QString() << int(FileStep::Write) << full;
    QTest::newRow("putting in place refused")
        << QString() << int(FileStep::Commit) << QStringLiteral("Input/output error");
    QTest::newRow("full device") << QStringLiteral("/dev/full") << -1 << full;
}

void TestParameterFile::saveRefused()
{
    QFETCH(QString, destination);
    QFETCH(int, step);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = destination.isEmpty() ? dir.filePath("kept.rsx") : destination;
    if (destination.isEmpty())
        writeFile(path, fixture("v25_complete.rsx"));

    std::optional<InjectedFileFault> fault;
    if (step >= 0)
        fault.emplace(FileStep(step), reason);
    QCOMPARE(saveParameterFile(path, parameterValuesOf(DesignParameters{})), reason);
    if (fault)
        QVERIFY(fault->used());
    if (destination.isEmpty()) {
        QCOMPARE(contents(path), fixture("v25_complete.rsx"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.rsx"});
    }
}

void TestParameterFile::loadProblems()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(QString::fromStdString(loadParameterFile(dir.filePath("none.rsx")).problem),
             QString("The file does not exist."));
    QVERIFY(QDir(dir.path()).mkdir("folder.rsx"));
    QCOMPARE(QString::fromStdString(loadParameterFile(dir.filePath("folder.rsx")).problem),
             QString("This is not a file."));

    // A huge file is refused after reading no more than the cap and one byte.
    const QString huge = dir.filePath("huge.rsx");
    {
        QFile f(huge);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(1) << 30));
    }
    QCOMPARE(QString::fromStdString(loadParameterFile(huge).problem),
             QString("The file is larger than 64 KB; a parameter file is a few hundred bytes."));
}

// A file that is there but cannot be opened or read: the problem says which,
// with the system's reason.
void TestParameterFile::loadRefused_data()
{
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<QString>("problem");
    QTest::newRow("open refused") << FileStep::Open
                                  << "The file cannot be opened: Permission denied.";
    QTest::newRow("read refused") << FileStep::Read
                                  << "The file cannot be read: Input/output error.";
}

void TestParameterFile::loadRefused()
{
    QFETCH(FileStep, step);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("design.rsx");
    writeFile(path, fixture("v25_complete.rsx"));
    const InjectedFileFault fault(step, step == FileStep::Open
                                            ? QStringLiteral("Permission denied")
                                            : QStringLiteral("Input/output error"));

    const LoadResult r = loadParameterFile(path);
    QVERIFY(fault.used());
    QVERIFY(!r.ok());
    QVERIFY(!r.design);
    QCOMPARE(QString::fromStdString(r.problem), problem);
    // Nothing stays injected: the same file loads.
    QVERIFY(loadParameterFile(path).ok());
}

RSX_TEST_MAIN(TestParameterFile)
#include "tst_parameterfile.moc"
