#include "TestMain.h"
#include "TraceTarget.h"

#include <QTest>

#include <sstream>
#include <string>

using namespace rsx;

class TestTraceTarget : public QObject {
    Q_OBJECT
private slots:
    void lines();
    void teeForwardsInOrder();
};

void TestTraceTarget::lines()
{
    std::ostringstream out;
    TraceTarget trace(out);
    trace.setDrawWidth(3);
    trace.setDrawStyle(1);
    trace.plotstart(3150, 331, 65280);
    trace.lineto(-1.8189894e-12f, 6299.99951f, 16777215);
    trace.dot(0.1f, -832, 0);
    trace.circle(1e10f, 2584.5f, 35, 255);
    trace.lineto(16777217.0f, -0.0f, 1);
    QCOMPARE(out.str(), std::string("drawwidth 3\n"
                                    "drawstyle 1\n"
                                    "plotstart 3150 331 65280\n"
                                    "lineto -1.8189894e-12 6299.99951 16777215\n"
                                    "dot 0.100000001 -832 0\n"
                                    "circle 1e+10 2584.5 35 255\n"
                                    "lineto 16777216 -0 1\n"));
}

void TestTraceTarget::teeForwardsInOrder()
{
    std::ostringstream both;
    std::ostringstream second;
    TraceTarget first(both);
    TraceTarget one(both);
    TraceTarget other(second);
    // The first target hears each call before the second.
    TeeTarget tee(first, one);
    tee.setDrawWidth(2);
    tee.circle(1, 2, 20, 7);
    QCOMPARE(both.str(),
             std::string("drawwidth 2\ndrawwidth 2\ncircle 1 2 20 7\ncircle 1 2 20 7\n"));

    TeeTarget apart(first, other);
    apart.setDrawStyle(2);
    apart.plotstart(1, 2, 3);
    apart.lineto(4, 5, 6);
    apart.dot(7, 8, 9);
    QCOMPARE(second.str(), std::string("drawstyle 2\nplotstart 1 2 3\nlineto 4 5 6\ndot 7 8 9\n"));
}

RSX_TEST_MAIN(TestTraceTarget)
#include "tst_tracetarget.moc"
