#include "RunFixture.h"
#include "TestMain.h"

#include <QTest>

#include <algorithm>

using namespace rsx;
using namespace rsxtest;

namespace {

const std::vector<std::string> kEndSteps{
    "step HideStopButton", "step EnableButtons", "step HideBusy",
    "step FocusDraw",      "step ClearCancel",   "step DisableStopMenu",
};

std::vector<std::string> lastLines(const RunRecord &run, std::size_t n)
{
    return {run.log.end() - std::min(n, run.log.size()), run.log.end()};
}

} // namespace

// What the run does to the window: the checks before it, the order of its
// start and end steps, the stop, the settings it meets between curves, the
// progress bar and the drawing calls of each mode.
class TestDrawingWindow : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void startAndEndOrder();
    void stopAfterSecondCurve();
    void settingsBetweenCurves();
    void progressWidths();
    void drawingModes_data();
    void drawingModes();
    void unknownDesignTypeDrawsEpicycloid();
};

void TestDrawingWindow::refusals_data()
{
    QTest::addColumn<bool>("autohole");
    QTest::addColumn<int>("holenumber");
    QTest::addColumn<bool>("autorotate");
    QTest::addColumn<int>("rotatedegree");
    QTest::addColumn<QString>("message");
    const QString hole = "message Please increase Hole Number to allow this function to work. | "
                         "Error ---> Hole Number = 0";
    const QString rotate = "message Please increase Degrees to allow this function to work. | "
                           "Error ---> Rotate Number = 0";
    QTest::newRow("hole 0") << true << 0 << false << 0 << hole;
    QTest::newRow("hole 0 with rotate") << true << 0 << true << 30 << hole;
    QTest::newRow("hole 0 with rotate 0") << true << 0 << true << 0 << hole;
    QTest::newRow("rotate 0") << false << 5 << true << 0 << rotate;
}

void TestDrawingWindow::refusals()
{
    QFETCH(bool, autohole);
    QFETCH(int, holenumber);
    QFETCH(bool, autorotate);
    QFETCH(int, rotatedegree);
    QFETCH(QString, message);
    DesignParameters p = smallDesign();
    p.autohole = autohole;
    p.holenumber = holenumber;
    p.autorotate = autorotate;
    p.rotatedegree = rotatedegree;
    const RunRecord run = runDesign(p);
    // The snapshot is taken anyway; nothing is drawn and the window is not touched
    // beyond bringing WHEELS to the front.
    const std::vector<std::string> expected{"snapshot", message.toStdString(),
                                            "step ShowWheelsPage"};
    QCOMPARE(run.log, expected);
}

void TestDrawingWindow::startAndEndOrder()
{
    DesignParameters p = smallDesign();
    p.thickness = 3;
    p.drawstyle = 2;
    const RunRecord run = runDesign(p);
    const std::vector<std::string> start{"snapshot",         "step ShowStopButton", "drawwidth 3",
                                         "drawstyle 2",      "step ShowBusy",       "events",
                                         "progress 11607.54"};
    QCOMPARE(std::vector<std::string>(run.log.begin(), run.log.begin() + 7), start);
    QCOMPARE(run.log[7].substr(0, 10), std::string("plotstart "));
    QCOMPARE(lastLines(run, kEndSteps.size()), kEndSteps);
    // Events are let through once per curve, right before its progress step
    // and its first point, and nowhere else.
    int events = 0;
    for (std::size_t i = 0; i < run.log.size(); ++i) {
        if (run.log[i] != "events")
            continue;
        ++events;
        QCOMPARE(run.log[i + 1].substr(0, 9), std::string("progress "));
        QCOMPARE(run.log[i + 2].substr(0, 10), std::string("plotstart "));
    }
    QCOMPARE(events, int(run.curves.size()));
}

void TestDrawingWindow::stopAfterSecondCurve()
{
    DesignParameters p = smallDesign();
    p.autohole = true;
    p.holenumber = 5;
    int calls = 0;
    const RunRecord run = runDesign(p, [&](int call, FakeHost &h) {
        calls = call;
        if (call == 3)
            h.g_cancel = -1;
    });
    QCOMPARE(calls, 3);
    QCOMPARE(int(run.curves.size()), 2);
    for (const TracedCurve &c : run.curves)
        QCOMPARE(int(c.size()), 32);
    // Each curve starts with events, progress and its first point; the stop
    // goes straight to the end of the run.
    std::vector<std::string> expected{"events"};
    expected.insert(expected.end(), kEndSteps.begin(), kEndSteps.end());
    QCOMPARE(lastLines(run, expected.size()), expected);
    QCOMPARE(run.cancelAtEnd, 0);
    QCOMPARE(int(run.progress.size()), 2);
}

void TestDrawingWindow::settingsBetweenCurves()
{
    // Four curves of R = 5, r = 3. Before the second curve a command changes
    // the drawing mode (read per point), X Position (per curve), Small Wheel
    // (at the end of each curve) and the large wheel (once per run).
    DesignParameters p = wheels(5, 3);
    p.autohole = true;
    p.holenumber = 3;
    const RunRecord run = runDesign(p, [](int call, FakeHost &h) {
        if (call != 2)
            return;
        h.params.drawingmode = "DOTS";
        h.params.autoxpos = true;
        h.params.xstep = 100;
        h.params.autosmallwheel = true;
        h.params.largewheel = 50;
    });
    QCOMPARE(int(run.curves.size()), 4);
    QCOMPARE(run.curves[0][1].op, std::string("lineto"));
    const double radii[] = {3, 3, 2, 1};
    for (int k = 0; k < 4; ++k) {
        CurveInputs in;
        in.R = 5;
        in.r = radii[k];
        in.hole = k;
        in.offsetx = k == 0 ? 0 : 100.0 * k;
        QVERIFY2(sameCurve(run.curves[k], referenceCurve(in)), curveLabel(k).constData());
        if (k > 0)
            QCOMPARE(run.curves[k].back().op, std::string("dot"));
    }
}

void TestDrawingWindow::progressWidths()
{
    DesignParameters p = smallDesign();
    p.autohole = true;
    p.holenumber = 4;
    const RunRecord run = runDesign(p);
    QCOMPARE(int(run.progress.size()), 5);
    QCOMPARE(run.progress.front(), 11607.54f);
    // Narrowed from the double result, once per curve, down to one fifth.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(run.progress[i], static_cast<float>(11607.54 - i * (11607.54 / 5)));
    QVERIFY(qFuzzyCompare(run.progress.back(), float(11607.54 / 5)));
    QVERIFY(std::find(run.log.begin(), run.log.end(), "progress 11607.54") != run.log.end());
}

void TestDrawingWindow::drawingModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("op");
    QTest::newRow("LINES") << "LINES"
                           << "lineto";
    QTest::newRow("DOTS") << "DOTS"
                          << "dot";
    QTest::newRow("CIRCLES") << "CIRCLES"
                             << "circle";
    QTest::newRow("unknown: first points only") << "Lines"
                                                << "";
}

void TestDrawingWindow::drawingModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, op);
    DesignParameters p = smallDesign();
    p.autohole = true;
    p.holenumber = 3;
    p.circleradius = 35;
    p.colourcount = "THREE COLOURS";
    DesignParameters lines = p;
    p.drawingmode = mode.toStdString();
    const RunRecord run = runDesign(p);
    const RunRecord reference = runDesign(lines);
    QCOMPARE(run.curves.size(), reference.curves.size());
    for (std::size_t c = 0; c < run.curves.size(); ++c) {
        const TracedCurve &curve = run.curves[c];
        const TracedCurve &ref = reference.curves[c];
        QCOMPARE(curve.size(), op.isEmpty() ? std::size_t(1) : ref.size());
        // Same points, same colours as LINES: the colour steps go on even
        // when nothing is drawn.
        for (std::size_t i = 0; i < curve.size(); ++i) {
            QCOMPARE(curve[i].op, i == 0 ? std::string("plotstart") : op.toStdString());
            QCOMPARE(curve[i].x, ref[i].x);
            QCOMPARE(curve[i].y, ref[i].y);
            QCOMPARE(curve[i].colour, ref[i].colour);
            QCOMPARE(curve[i].radius, curve[i].op == "circle" ? 35.0f : 0.0f);
        }
    }
}

void TestDrawingWindow::unknownDesignTypeDrawsEpicycloid()
{
    DesignParameters p = wheels(10, 3);
    auto runAs = [&](const char *type) {
        p.designtype = type;
        return runDesign(p).log;
    };
    const auto unknown = runAs("CYCLOID");
    QCOMPARE(unknown, runAs("EPICYCLOID"));
    QVERIFY(unknown != runAs("HYPOCYCLOID"));
    QVERIFY(unknown != runAs("HYPO/EPICYCLOID"));
}

RSX_TEST_MAIN(TestDrawingWindow)
#include "tst_drawingwindow.moc"
