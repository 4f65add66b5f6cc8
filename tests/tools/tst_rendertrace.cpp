// The trace of rosetrix-render against the drawing run driven directly: the
// tool's --set must reach the run through the window exactly as given.

#include "RenderProcess.h"
#include "RunFixture.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <sstream>

using namespace rsx;
using rsxtest::runRender;

namespace {

// The drawing calls of a run with these settings, as the engine's own trace
// writes them.
QByteArray engineTrace(const DesignParameters &params)
{
    std::ostringstream log;
    rsxtest::FakeHost host(log);
    host.params = params;
    std::ostringstream drawn;
    TraceTarget trace(drawn);
    rsx::drawdesign(host, trace);
    return QByteArray::fromStdString(drawn.str());
}

} // namespace

class TestRenderTrace : public QObject {
    Q_OBJECT
private slots:
    void matchesEngine_data();
    void matchesEngine();
    void workedExample();
    void traceToFileEqualsStandardOutput();
};

void TestRenderTrace::matchesEngine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<DesignParameters>("params");

    QTest::newRow("start-up design") << QStringList() << DesignParameters{};

    DesignParameters rotate = rsxtest::wheels(7, 3);
    rotate.autorotate = true;
    rotate.rotatedegree = 5;
    rotate.rotatestep = 5;
    rotate.colourcount = text::kThreeColours;
    QTest::newRow("rotate series, three colours within")
        << QStringList{"--set", "largewheel=7", "--set", "smallwheel=3",
                       "--set", "autorotate=1", "--set", "rotatedegree=5",
                       "--set", "rotatestep=5", "--set", "colourcount=THREE COLOURS"}
        << rotate;

    DesignParameters hole = rsxtest::wheels(11, 4);
    hole.autohole = true;
    hole.holenumber = 4;
    hole.colourcount = text::kTwoColours;
    hole.colourmode = text::kEach;
    hole.drawingmode = text::kDots;
    hole.colours = {1, 2, 3, 4, 5};
    QTest::newRow("hole series, dots, two colours each")
        << QStringList{"--set", "largewheel=11",     "--set", "smallwheel=4",
                       "--set", "holenumber=4",      "--set", "autohole=1",
                       "--set", "colours=1,2,3,4,5", "--set", "colourcount=TWO COLOURS",
                       "--set", "colourmode=each",   "--set", "drawingmode=DOTS"}
        << hole;

    DesignParameters circles = rsxtest::wheels(5, 2);
    circles.drawingmode = text::kCircles;
    circles.circleradius = 100;
    circles.autoxpos = true;
    circles.xstep = 50;
    circles.autoypos = true;
    circles.ystep = 30;
    circles.xpos = -200;
    circles.thickness = 3;
    QTest::newRow("circles moving, thick pen, position brought to a multiple of 10")
        << QStringList{"--set", "largewheel=5",        "--set", "smallwheel=2",
                       "--set", "drawingmode=CIRCLES", "--set", "circleradius=100",
                       "--set", "autoxpos=1",          "--set", "xstep=50",
                       "--set", "autoypos=1",          "--set", "ystep=30",
                       "--set", "xpos=-195",           "--set", "thickness=3"}
        << circles;

    DesignParameters width = rsxtest::wheels(9, 4);
    width.designtype = text::kHypoEpicycloid;
    width.mirror = true;
    width.warp = true;
    width.curve = true;
    width.division = 2;
    width.autowidth = true;
    width.widthstep = 3;
    width.wheelheight = 10;
    width.drawstyle = 1;
    QTest::newRow("hypo/epicycloid, alter options, width series, dashes")
        << QStringList{"--set",        "largewheel=9",   "--set",
                       "smallwheel=4", "--set",          "designtype=HYPO/EPICYCLOID",
                       "--set",        "mirror=1",       "--set",
                       "warp=1",       "--set",          "curve=1",
                       "--set",        "division=2",     "--set",
                       "autowidth=1",  "--set",          "widthstep=3",
                       "--set",        "wheelheight=10", "--set",
                       "drawstyle=1"}
        << width;

    // The large wheel's handler pulls the small wheel down; unticking Rotate
    // sets the rotate step back to 0.
    DesignParameters pulled = rsxtest::wheels(5, 4);
    pulled.autosmallwheel = true;
    QTest::newRow("handlers: small wheel pulled down, rotate step reset")
        << QStringList{"--set", "largewheel=20",   "--set", "smallwheel=9", "--set", "largewheel=5",
                       "--set", "autorotate=1",    "--set", "rotatestep=7", "--set", "autorotate=0",
                       "--set", "autosmallwheel=1"}
        << pulled;
}

void TestRenderTrace::matchesEngine()
{
    QFETCH(QStringList, arguments);
    QFETCH(DesignParameters, params);
    const rsxtest::RenderResult result = runRender(arguments + QStringList{"--trace", "-"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    const QByteArray expected = engineTrace(params);
    QVERIFY(expected.count('\n') > 3);
    if (result.out != expected) {
        const QList<QByteArray> got = result.out.split('\n');
        const QList<QByteArray> want = expected.split('\n');
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
            QCOMPARE(got[i], want[i]);
        QCOMPARE(got.size(), want.size());
    }
}

// Part of the curve worked out by hand for R = 100, r = 37.
void TestRenderTrace::workedExample()
{
    const rsxtest::RenderResult result =
        runRender({"--set", "largewheel=100", "--set", "smallwheel=37", "--trace", "-"});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.startsWith("drawwidth 1\n"
                                   "drawstyle 0\n"
                                   "plotstart 3150 331 65280\n"
                                   "lineto 3216 1128 65280\n"
                                   "lineto 2702 2956 65280\n"),
             result.out.left(200).constData());
}

void TestRenderTrace::traceToFileEqualsStandardOutput()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("run.trace"));
    const QStringList design{"--set", "largewheel=8", "--set", "smallwheel=3"};
    const rsxtest::RenderResult toFile = runRender(design + QStringList{"--trace", path});
    QCOMPARE(toFile.status, 0);
    QCOMPARE(toFile.out, QByteArray());
    const rsxtest::RenderResult toOut = runRender(design + QStringList{"--trace", "-"});
    QCOMPARE(toOut.status, 0);
    QCOMPARE(rsxtest::readAll(path), toOut.out);
}

RSX_TEST_MAIN(TestRenderTrace)
#include "tst_rendertrace.moc"
