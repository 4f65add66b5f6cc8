#include "RunFixture.h"
#include "TestMain.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace rsx;
using namespace rsxtest;

// Which curves a run draws: the length of each series, what changes from curve
// to curve, and how many points a curve has.
class TestDrawingSeries : public QObject {
    Q_OBJECT
private slots:
    void seriesLength_data();
    void seriesLength();
    void sizeSeries_data();
    void sizeSeries();
    void rotationSeries();
    void smallWheelSeries();
    void holeAndRotateStartAtZero();
    void rotateStepLeftWithRotateOff();
    void positionMoves();
    void pointsPerCurve_data();
    void pointsPerCurve();
    void residuesCarried();
};

void TestDrawingSeries::seriesLength_data()
{
    QTest::addColumn<DesignParameters>("params");
    QTest::addColumn<int>("curves");

    auto with = [](auto change) {
        DesignParameters p = smallDesign();
        change(p);
        return p;
    };
    QTest::newRow("no Automatic option") << smallDesign() << 2;
    QTest::newRow("X and Y Position alone") << with([](DesignParameters &p) {
        p.autoxpos = p.autoypos = true;
        p.xstep = 30;
    }) << 2;
    QTest::newRow("hole 4") << with([](DesignParameters &p) {
        p.autohole = true;
        p.holenumber = 4;
    }) << 5;
    QTest::newRow("hole 4 with rotate step 25") << with([](DesignParameters &p) {
        p.autohole = p.autorotate = true;
        p.holenumber = 4;
        p.rotatedegree = 90;
        p.rotatestep = 25;
    }) << 5;
    QTest::newRow("hole 4 with width") << with([](DesignParameters &p) {
        p.autohole = p.autowidth = true;
        p.holenumber = 4;
    }) << 5;
    QTest::newRow("rotate 22 step 1.1") << with([](DesignParameters &p) {
        p.autorotate = true;
        p.rotatedegree = 22;
        p.rotatestep = 1;
    }) << 20;
    QTest::newRow("rotate 10 step 1") << with([](DesignParameters &p) {
        p.autorotate = true;
        p.rotatedegree = 10;
    }) << 11;
    QTest::newRow("rotate with width") << with([](DesignParameters &p) {
        p.autorotate = p.autowidth = true;
        p.rotatedegree = 5;
    }) << 6;
    QTest::newRow("width") << with([](DesignParameters &p) { p.autowidth = true; }) << 18;
    QTest::newRow("height") << with([](DesignParameters &p) { p.autoheight = true; }) << 18;
    QTest::newRow("width and height")
        << with([](DesignParameters &p) { p.autowidth = p.autoheight = true; }) << 18;
    QTest::newRow("small wheel 5") << with([](DesignParameters &p) {
        p.largewheel = 6;
        p.smallwheel = 5;
        p.autosmallwheel = true;
    }) << 5;
    QTest::newRow("small wheel 5, step 2") << with([](DesignParameters &p) {
        p.largewheel = 6;
        p.smallwheel = 5;
        p.autosmallwheel = true;
        p.rotatestep = 10;
    }) << 3;
    QTest::newRow("small wheel 3 with hole 8") << with([](DesignParameters &p) {
        p.largewheel = 6;
        p.smallwheel = 3;
        p.autosmallwheel = p.autohole = true;
        p.holenumber = 8;
    }) << 3;
}

void TestDrawingSeries::seriesLength()
{
    QFETCH(DesignParameters, params);
    QFETCH(int, curves);
    const RunRecord run = runDesign(params);
    QCOMPARE(int(run.curves.size()), curves);
    QCOMPARE(int(run.progress.size()), curves);
}

void TestDrawingSeries::sizeSeries_data()
{
    QTest::addColumn<bool>("width");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("firstSize");
    QTest::addColumn<int>("sizeStep");
    QTest::newRow("width, step 1") << true << 1 << 6100 << 200;
    QTest::newRow("height, step 1") << false << 1 << 6100 << 200;
    QTest::newRow("width, step 3: reflected from the 11th curve") << true << 3 << 5700 << 600;
}

void TestDrawingSeries::sizeSeries()
{
    QFETCH(bool, width);
    QFETCH(int, step);
    QFETCH(int, firstSize);
    QFETCH(int, sizeStep);
    DesignParameters p = wheels(3, 1);
    (width ? p.autowidth : p.autoheight) = true;
    (width ? p.widthstep : p.heightstep) = step;
    const RunRecord run = runDesign(p);
    QCOMPARE(int(run.curves.size()), 18);
    // Each curve drawn at its size, the first already one step smaller. The
    // factor the run reaches by sums may differ from this one in its last bits,
    // which can move a point by a twip; a wrong size moves them by dozens.
    for (int k = 0; k < 18; ++k) {
        CurveInputs in;
        in.R = 3;
        const double factor = (firstSize - sizeStep * k - 6500) / 2000.0;
        (width ? in.wf : in.hf) = factor;
        QVERIFY2(curveDistance(run.curves[k], referenceCurve(in)) <= 1, curveLabel(k).constData());
    }
}

void TestDrawingSeries::rotationSeries()
{
    // rotatestep 1 means 0.1 degree more per curve: i runs 0, 1.1, ..., 20.9.
    DesignParameters p = wheels(100, 37);
    p.autorotate = true;
    p.rotatedegree = 22;
    p.rotatestep = 1;
    const RunRecord run = runDesign(p);
    QCOMPARE(int(run.curves.size()), 20);
    for (int k = 0; k < 20; ++k) {
        CurveInputs in;
        in.R = 100;
        in.r = 37;
        in.rot = 1.1 * k;
        QVERIFY2(curveDistance(run.curves[k], referenceCurve(in)) <= 1, curveLabel(k).constData());
    }
    CurveInputs at22;
    at22.R = 100;
    at22.r = 37;
    at22.rot = 22;
    QVERIFY(curveDistance(run.curves.back(), referenceCurve(at22)) > 10);
}

void TestDrawingSeries::smallWheelSeries()
{
    DesignParameters p = wheels(8, 5);
    p.autosmallwheel = true;
    const RunRecord run = runDesign(p);
    QCOMPARE(int(run.curves.size()), 5);
    for (int k = 0; k < 5; ++k) {
        CurveInputs in;
        in.R = 8;
        in.r = 5 - k;
        QVERIFY2(sameCurve(run.curves[k], referenceCurve(in)),
                 qPrintable(QString("curve with r = %1").arg(5 - k)));
    }
    // N = 5: the bar stops at two sixths after the curve with r = 1 (i = 4).
    QCOMPARE(run.progress.back(), static_cast<float>(11607.54 - 4 * (11607.54 / 6)));
    QVERIFY(std::abs(run.progress.back() - 11607.54 * 2 / 6) < 0.01);
}

void TestDrawingSeries::holeAndRotateStartAtZero()
{
    // Hole and rotate together may start from rotation 0: the run subtracts one
    // step at its start and adds one before each curve.
    DesignParameters p = wheels(10, 3);
    p.autohole = p.autorotate = true;
    p.holenumber = 2;
    p.rotatedegree = 0;
    p.rotatestep = 15;
    const RunRecord run = runDesign(p);
    QVERIFY(std::none_of(run.log.begin(), run.log.end(),
                         [](const std::string &l) { return l.rfind("message", 0) == 0; }));
    QCOMPARE(int(run.curves.size()), 3);
    for (int k = 0; k < 3; ++k) {
        CurveInputs in;
        in.R = 10;
        in.r = 3;
        in.hole = k;
        in.rot = 1.5 * k;
        QVERIFY2(sameCurve(run.curves[k], referenceCurve(in)), curveLabel(k).constData());
    }
}

void TestDrawingSeries::rotateStepLeftWithRotateOff()
{
    // A rotate step that a loaded file left behind still shifts the rotation.
    DesignParameters p = wheels(10, 3);
    p.rotatedegree = 10;
    p.rotatestep = 15;
    const RunRecord run = runDesign(p);
    QCOMPARE(int(run.curves.size()), 2);
    CurveInputs in;
    in.R = 10;
    in.r = 3;
    in.rot = 10 - 1.5;
    QVERIFY(sameCurve(run.curves[0], referenceCurve(in)));
    QVERIFY(sameCurve(run.curves[1], referenceCurve(in)));
}

void TestDrawingSeries::positionMoves()
{
    // The moves come before the drawing: the first curve is already moved.
    DesignParameters p = smallDesign();
    p.autoxpos = p.autoypos = true;
    p.xstep = 30;
    p.ystep = 20;
    const RunRecord run = runDesign(p);
    QCOMPARE(int(run.curves.size()), 2);
    for (int k = 0; k < 2; ++k) {
        CurveInputs in;
        in.offsetx = 30.0 * (k + 1);
        in.offsety = 20.0 * (k + 1);
        QVERIFY2(sameCurve(run.curves[k], referenceCurve(in)), curveLabel(k).constData());
    }
}

void TestDrawingSeries::pointsPerCurve_data()
{
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("division");
    QTest::addColumn<int>("points");
    // S + 1 loop values where the sums stay at or below T + du, S where the
    // last sum passes it; plus the first point.
    QTest::newRow("R = 2, r = 1: S = 30") << 2 << 1 << 1 << 32;
    QTest::newRow("R = 3, r = 1: the 41st sum passes the end") << 3 << 1 << 1 << 41;
    QTest::newRow("R = 100, r = 37: S capped at 400") << 100 << 37 << 1 << 402;
    QTest::newRow("division does not change the count") << 3 << 1 << 7 << 41;
}

void TestDrawingSeries::pointsPerCurve()
{
    QFETCH(int, R);
    QFETCH(int, r);
    QFETCH(int, division);
    QFETCH(int, points);
    DesignParameters p = wheels(R, r);
    p.division = division;
    const RunRecord run = runDesign(p);
    QCOMPARE(int(run.curves.size()), 2);
    for (const TracedCurve &c : run.curves)
        QCOMPARE(int(c.size()), points);
}

void TestDrawingSeries::residuesCarried()
{
    // A sum that should be 0 may come out a few units in the last place off:
    // the run hands it on unrounded.
    DesignParameters p = smallDesign();
    p.autowidth = p.autoheight = true;
    p.xpos = p.ypos = -3150;
    const RunRecord run = runDesign(p);
    QVERIFY(std::find(run.log.begin(), run.log.end(), "plotstart -4.54747351e-13 -1421 65280") !=
            run.log.end());
}

RSX_TEST_MAIN(TestDrawingSeries)
#include "tst_drawingseries.moc"
