#include "ParamFileTestSupport.h"
#include "ParameterFile.h"
#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace rsx;
using namespace rsxtest;

// Reading and writing parameter files on disk.
class TestParameterFile : public QObject {
    Q_OBJECT
private slots:
    void saveAndLoad();
    void saveFailures();
    void loadProblems();
};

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

RSX_TEST_MAIN(TestParameterFile)
#include "tst_parameterfile.moc"
