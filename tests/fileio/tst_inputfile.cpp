// Reading the start of a file, and the failures its callers name.

#include "FileFault.h"
#include "InputFile.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

using namespace rsx;

Q_DECLARE_METATYPE(rsx::FileContents::Failure)

class TestInputFile : public QObject {
    Q_OBJECT
private slots:
    void readFileStart_data();
    void readFileStart();
};

void TestInputFile::readFileStart_data()
{
    using Failure = FileContents::Failure;
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("fault"); // "open", "read" or none
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // empty: any, but one

    const QString injected = QStringLiteral("Input/output error (as if)");
    QTest::newRow("whole file") << "file" << qint64(100) << "" << Failure::None
                                << QByteArray("0123456789") << "";
    QTest::newRow("no more than the limit")
        << "file" << qint64(4) << "" << Failure::None << QByteArray("0123") << "";
    QTest::newRow("empty file") << "empty" << qint64(100) << "" << Failure::None << QByteArray()
                                << "";
    QTest::newRow("missing file") << "missing" << qint64(100) << "" << Failure::Open << QByteArray()
                                  << qt_error_string(ENOENT);
    QTest::newRow("folder") << "folder" << qint64(100) << "" << Failure::Open << QByteArray() << "";
    QTest::newRow("open refused") << "file" << qint64(100) << "open" << Failure::Open
                                  << QByteArray() << injected;
    QTest::newRow("read refused") << "file" << qint64(100) << "read" << Failure::Read
                                  << QByteArray() << injected;
}

void TestInputFile::readFileStart()
{
    QFETCH(QString, name);
    QFETCH(qint64, limit);
    QFETCH(QString, fault);
    QFETCH(FileContents::Failure, failure);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("0123456789") == 10);
    file.close();
    QFile empty(dir.filePath(QStringLiteral("empty")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    std::unique_ptr<InjectedFileFault> injected;
    if (!fault.isEmpty())
        injected = std::make_unique<InjectedFileFault>(
            fault == QLatin1String("open") ? FileStep::Open : FileStep::Read,
            QStringLiteral("Input/output error (as if)"));
    const FileContents read = rsx::readFileStart(dir.filePath(name), limit);

    QCOMPARE(read.failure, failure);
    QCOMPARE(read.ok(), failure == FileContents::Failure::None);
    QCOMPARE(read.bytes, bytes);
    if (!reason.isEmpty())
        QCOMPARE(read.reason, reason);
    QCOMPARE(read.reason.isEmpty(), read.ok());
    if (injected)
        QVERIFY(injected->used());
}

RSX_TEST_MAIN(TestInputFile)
#include "tst_inputfile.moc"
