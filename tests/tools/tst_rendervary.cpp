// rosetrix-render --vary: the variations' pictures, their designs and the
// contact sheet, the same for the same seed; its options refused where they
// do not apply, with nothing written.

#include "RenderProcess.h"
#include "TestMain.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

using rsxtest::runRender;

class TestRenderVary : public QObject {
    Q_OBJECT
private slots:
    void writesVariations_data();
    void writesVariations();
    void refused_data();
    void refused();
};

void TestRenderVary::writesVariations_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("count");
    const QString rings = QStringLiteral(ROSETRIX_EXAMPLES "/epicycloid-rings.rsx");
    QTest::newRow("nine, seed 5") << QStringList{rings, "--vary", "9", "--seed", "5"} << 9;
    QTest::newRow("three, colours and modes kept, far")
        << QStringList{rings,           "--vary", "3",       "--vary-keep", "colours,modes",
                       "--vary-amount", "90",     "--width", "100"}
        << 3;
}

void TestRenderVary::writesVariations()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, count);
    QTemporaryDir first, again;
    const rsxtest::RenderResult a =
        runRender(arguments + QStringList{"-o", first.filePath(QStringLiteral("v.png"))});
    QCOMPARE(a.status, 0);
    QCOMPARE(a.err, QByteArray());
    QStringList expected;
    for (int k = 1; k <= count; ++k)
        expected << QStringLiteral("v-%1.png").arg(k, 2, 10, QLatin1Char('0'))
                 << QStringLiteral("v-%1.rsx").arg(k, 2, 10, QLatin1Char('0'));
    expected << QStringLiteral("v-sheet.png");
    expected.sort();
    QCOMPARE(QDir(first.path()).entryList(QDir::Files, QDir::Name), expected);
    const QImage sheet(first.filePath(QStringLiteral("v-sheet.png")));
    QVERIFY(!sheet.isNull());
    QVERIFY(sheet.width() >= 200 * int(std::ceil(std::sqrt(count))));

    // Each design is one the renderer draws, and the same seed writes the same files.
    const rsxtest::RenderResult b =
        runRender(arguments + QStringList{"-o", again.filePath(QStringLiteral("v.png"))});
    QCOMPARE(b.status, 0);
    for (const QString &name : expected)
        QCOMPARE(rsxtest::readAll(again.filePath(name)), rsxtest::readAll(first.filePath(name)));
    const rsxtest::RenderResult drawn =
        runRender({first.filePath(QStringLiteral("v-01.rsx")), "--rsx-out", "-"});
    QCOMPARE(drawn.status, 0);
    QCOMPARE(drawn.out, rsxtest::readAll(first.filePath(QStringLiteral("v-01.rsx"))));
}

void TestRenderVary::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("seed alone") << QStringList{"--seed", "3", "-o", "OUT/x.png"}
                                << QByteArray("--seed applies to --vary only");
    QTest::newRow("not a PNG") << QStringList{"--vary", "3", "-o", "OUT/x.svg"}
                               << QByteArray("--vary writes PNG pictures: give -o NAME.png");
    QTest::newRow("no -o") << QStringList{"--vary", "3"}
                           << QByteArray("--vary writes PNG pictures: give -o NAME.png");
    QTest::newRow("count too large") << QStringList{"--vary", "101", "-o", "OUT/x.png"}
                                     << QByteArray("--vary 101: the count is 1 to 100");
    QTest::newRow("unknown group")
        << QStringList{"--vary", "2", "--vary-keep", "wheels,hue", "-o", "OUT/x.png"}
        << QByteArray("--vary-keep wheels,hue: the groups are wheels, series, colours");
    QTest::newRow("negative seed") << QStringList{"--vary", "2", "--seed", "-1", "-o", "OUT/x.png"}
                                   << QByteArray("--seed -1: the seed is a whole number");
}

void TestRenderVary::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    QTemporaryDir out;
    for (QString &a : arguments)
        a.replace(QLatin1String("OUT/"), out.path() + QLatin1Char('/'));
    const rsxtest::RenderResult result = runRender(arguments);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(message), result.err.constData());
    QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

RSX_TEST_MAIN(TestRenderVary)
#include "tst_rendervary.moc"
