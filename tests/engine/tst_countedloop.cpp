#include "CountedLoop.h"
#include "TestMain.h"

#include <QTest>

#include <vector>

using namespace rsx;

class TestCountedLoop : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
};

void TestCountedLoop::values_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("passes");
    QTest::addColumn<double>("last");
    // 20 sums of 1.1 is 22.000000000000004, above the end.
    QTest::newRow("0 to 22 by 1.1") << 0.0 << 22.0 << 1.1 << 20 << 20.900000000000002;
    QTest::newRow("end reached exactly") << 0.0 << 17.0 << 1.0 << 18 << 17.0;
    QTest::newRow("start above end") << 1.0 << 0.0 << 1.0 << 0 << 0.0;
    // Out-of-range settings must not hang the window: a step that makes no
    // progress runs the body once.
    QTest::newRow("zero step") << 0.0 << 0.0 << 0.0 << 1 << 0.0;
    QTest::newRow("negative step") << 0.0 << 5.0 << -1.0 << 1 << 0.0;
}

void TestCountedLoop::values()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(int, passes);
    QFETCH(double, last);
    std::vector<double> seen;
    for (CountedLoop loop(start, end, step); loop.running() && seen.size() < 1000; loop.next())
        seen.push_back(loop.value());
    QCOMPARE(int(seen.size()), passes);
    if (passes > 0)
        QCOMPARE(seen.back(), last);
}

RSX_TEST_MAIN(TestCountedLoop)
#include "tst_countedloop.moc"
