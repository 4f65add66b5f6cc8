#include "Curve.h"
#include "TestMain.h"

#include <QTest>

#include <cmath>

using namespace rsx;

namespace {

// One point of the R = 100, r = 37 design, with the settings a row changes.
struct PointSetup {
    int steps = 1; // u = steps * du
    double hole = 0;
    double rot = 0;
    int wheelwidth = 0;
    int wheelheight = 0;
    double D = 1;
    double xpos = 0;
    double ypos = 0;
    double offsetx = 0;
    double offsety = 0;
    bool warp = false;
    bool bend = false;
    bool curve = false;
    bool flip = false;
    bool mirror = false;
    CurveForm form = CurveForm::Hypocycloid;
};

struct PointExpect {
    double p = 0;
    double q = 0;
    double iy = 0;
    double ix = 0;
    double x = 0;
    double y = 0;
};

constexpr double R = 100;
constexpr double r = 37;

CurveGeometry geometryOf(const PointSetup &s)
{
    // The width and height factors as the drawing run derives them.
    return setupcurve(R, r, s.hole, s.rot, (9 - s.wheelwidth) / 10.0 - 1,
                      (9 - s.wheelheight) / 10.0 - 1);
}

CurvePointDetail pointOf(const PointSetup &s)
{
    const CurveGeometry g = geometryOf(s);
    double u = 0;
    for (int i = 0; i < s.steps; ++i)
        u += g.increment;
    return curvepointdetail(g, R, r, u, s.D, s.warp, s.bend, s.curve, s.flip, s.mirror, s.form,
                            s.xpos, s.ypos, s.offsetx, s.offsety);
}

} // namespace

Q_DECLARE_METATYPE(PointSetup)
Q_DECLARE_METATYPE(PointExpect)

class TestCurve : public QObject {
    Q_OBJECT
private slots:
    void workedExampleGeometry();
    void workedExample_data();
    void workedExample();
    void steps_data();
    void steps();
    void floorBelowZero();
    void form_data();
    void form();
    void formsMeetAtStart();
};

void TestCurve::workedExampleGeometry()
{
    const CurveGeometry g = geometryOf(PointSetup{});
    QCOMPARE(g.phase, 0.0);
    QVERIFY(std::abs(g.ratio - 1.7027027027) < 1e-10);
    QCOMPARE(g.arm, 52.5);
    QVERIFY(std::abs(g.total - 232.47766) < 1e-9);
    QCOMPARE(g.steps, 400.0);
    QVERIFY(std::abs(g.increment - 0.58119415) < 1e-11);
    // 6300 and 0 up to the rounding of (9 - 0) / 10 - 1.
    QVERIFY(std::abs(g.sizex - 6300) < 1e-9);
    QVERIFY(std::abs(g.sizey - 6300) < 1e-9);
    QVERIFY(std::abs(g.originx) < 1e-9);
    QVERIFY(std::abs(g.originy) < 1e-9);
    QVERIFY(std::abs(g.scalex - 0.031746031746) < 1e-12);
    QVERIFY(std::abs(g.scaley - 0.031746031746) < 1e-12);
}

void TestCurve::workedExample_data()
{
    QTest::addColumn<PointSetup>("setup");
    QTest::addColumn<PointExpect>("expect");

    auto row = [](const char *name, PointSetup s, PointExpect e) { QTest::newRow(name) << s << e; };
    auto at = [](auto change) {
        PointSetup s;
        change(s);
        return s;
    };
    const PointExpect base{64.193771, -2.101179, 5172, 3084, 3216, 1128};
    auto expect = [&](auto change) {
        PointExpect e = base;
        change(e);
        return e;
    };

    row("u = 0", at([](PointSetup &s) { s.steps = 0; }), {89.5, 0, 5969, 3150, 3150, 331});
    row("u = du", PointSetup{}, base);
    row("u = 2du", at([](PointSetup &s) { s.steps = 2; }),
        {6.155896, 14.225152, 3344, 3598, 2702, 2956});

    row("warp on", at([](PointSetup &s) { s.warp = true; }),
        expect([](PointExpect &e) { e.p = 55.015904, e.iy = 4883, e.y = 1417; }));
    row("bend on", at([](PointSetup &s) { s.bend = true; }),
        expect([](PointExpect &e) { e.p = 72.813870, e.iy = 5444, e.y = 856; }));
    row("warp and bend on", at([](PointSetup &s) { s.warp = s.bend = true; }),
        expect([](PointExpect &e) { e.p = 30.924855, e.iy = 4124, e.y = 2176; }));
    row("curve on", at([](PointSetup &s) { s.curve = true; }),
        expect([](PointExpect &e) { e.q = -2.527146, e.ix = 3070, e.x = 3230; }));
    row("epicycloid form", at([](PointSetup &s) { s.form = CurveForm::Epicycloid; }),
        expect([](PointExpect &e) { e.q = 59.748532, e.ix = 5032, e.x = 1268; }));
    row("epicycloid form, curve on", at([](PointSetup &s) {
            s.form = CurveForm::Epicycloid;
            s.curve = true;
        }),
        expect([](PointExpect &e) { e.q = 37.888023, e.ix = 4343, e.x = 1957; }));
    row("flip on", at([](PointSetup &s) { s.flip = true; }),
        expect([](PointExpect &e) { e.y = 5172; }));
    row("mirror on", at([](PointSetup &s) { s.mirror = true; }),
        expect([](PointExpect &e) { e.x = 3084; }));
    row("hole 10, rotation 45", at([](PointSetup &s) { s.hole = 10, s.rot = 45; }),
        {4.594634, -6.988545, 3295, 2930, 3370, 3005});
    row("wheelwidth 10, wheelheight 20",
        at([](PointSetup &s) { s.wheelwidth = 10, s.wheelheight = 20; }),
        expect([](PointExpect &e) { e.iy = 1888, e.ix = 2105, e.x = 3195, e.y = 2412; }));
    row("wheelwidth 40", at([](PointSetup &s) { s.wheelwidth = 40; }),
        expect([](PointExpect &e) { e.ix = -832, e.x = 3132; }));
    row("D = 4", at([](PointSetup &s) { s.D = 4; }), {87.820230, -1.459353, 5916, 3104, 3196, 384});
    row("xpos 500, ypos -300", at([](PointSetup &s) { s.xpos = 500, s.ypos = -300; }),
        expect([](PointExpect &e) { e.x = 3716, e.y = 828; }));
    row("xpos 500, ypos -300, flip and mirror on", at([](PointSetup &s) {
            s.xpos = 500, s.ypos = -300;
            s.flip = s.mirror = true;
        }),
        expect([](PointExpect &e) { e.x = 2584, e.y = 5472; }));
    row("offsetx 30, offsety 20", at([](PointSetup &s) { s.offsetx = 30, s.offsety = 20; }),
        expect([](PointExpect &e) { e.x = 3246, e.y = 1148; }));
    row("offsetx 30, offsety 20, flip and mirror on", at([](PointSetup &s) {
            s.offsetx = 30, s.offsety = 20;
            s.flip = s.mirror = true;
        }),
        expect([](PointExpect &e) { e.x = 3054, e.y = 5152; }));
}

void TestCurve::workedExample()
{
    QFETCH(PointSetup, setup);
    QFETCH(PointExpect, expect);
    const CurvePointDetail d = pointOf(setup);
    // P and Q are given to six decimals; the whole twips must match exactly.
    QVERIFY2(std::abs(d.p - expect.p) <= 5e-7, qPrintable(QString::number(d.p, 'f', 9)));
    QVERIFY2(std::abs(d.q - expect.q) <= 5e-7, qPrintable(QString::number(d.q, 'f', 9)));
    QCOMPARE(d.iy, expect.iy);
    QCOMPARE(d.ix, expect.ix);
    // X and Y carry the rounding residue of the origin, far below a twip.
    QVERIFY2(std::abs(d.point.x - expect.x) < 1e-9,
             qPrintable(QString::number(d.point.x, 'g', 17)));
    QVERIFY2(std::abs(d.point.y - expect.y) < 1e-9,
             qPrintable(QString::number(d.point.y, 'g', 17)));
}

void TestCurve::steps_data()
{
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("steps");
    QTest::addColumn<double>("increment");
    QTest::newRow("smallest design") << 2.0 << 1.0 << 30.0 << 0.2094393333333333;
    QTest::newRow("R = 3, r = 1") << 3.0 << 1.0 << 40.0 << 0.157079500;
    QTest::newRow("R + r = 40, not capped") << 21.0 << 19.0 << 400.0 << 19 * 6.28318 / 400;
    QTest::newRow("1370 capped to 400") << 100.0 << 37.0 << 400.0 << 0.58119415;
    QTest::newRow("largest design") << 1000.0 << 999.0 << 400.0 << 999 * 6.28318 / 400;
}

void TestCurve::steps()
{
    QFETCH(double, R);
    QFETCH(double, r);
    QFETCH(double, steps);
    QFETCH(double, increment);
    const CurveGeometry g = setupcurve(R, r, 0, 0, -0.1, -0.1);
    QCOMPARE(g.steps, steps);
    QVERIFY(std::abs(g.increment - increment) < 1e-12);
}

void TestCurve::floorBelowZero()
{
    // A negative width gives negative positions: the floor, not the truncation.
    PointSetup s;
    s.wheelwidth = 40;
    const CurveGeometry g = geometryOf(s);
    QVERIFY(g.sizex < 0 && g.scalex < 0);
    const CurvePointDetail d = pointOf(s);
    const double raw = (d.q + R) / g.scalex + 0.5;
    QVERIFY2(std::abs(raw - -831.64) < 0.01, qPrintable(QString::number(raw)));
    QCOMPARE(d.ix, -832.0);
    QCOMPARE(d.point.x, 3132.0);
}

void TestCurve::form_data()
{
    QTest::addColumn<QString>("designtype");
    QTest::addColumn<double>("u");
    QTest::addColumn<bool>("hypocycloid");
    // T = 10: the switch of HYPO/EPICYCLOID comes after u = 5.
    QTest::newRow("HYPOCYCLOID at 0") << "HYPOCYCLOID" << 0.0 << true;
    QTest::newRow("HYPOCYCLOID at 9") << "HYPOCYCLOID" << 9.0 << true;
    QTest::newRow("EPICYCLOID at 9") << "EPICYCLOID" << 9.0 << false;
    QTest::newRow("HYPO/EPICYCLOID first half") << "HYPO/EPICYCLOID" << 4.0 << false;
    QTest::newRow("HYPO/EPICYCLOID at half") << "HYPO/EPICYCLOID" << 5.0 << false;
    QTest::newRow("HYPO/EPICYCLOID past half") << "HYPO/EPICYCLOID" << 5.000001 << true;
    QTest::newRow("lower case text") << "hypocycloid" << 9.0 << false;
    QTest::newRow("unknown text") << "CYCLOID" << 9.0 << false;
    QTest::newRow("empty text") << "" << 9.0 << false;
}

void TestCurve::form()
{
    QFETCH(QString, designtype);
    QFETCH(double, u);
    QFETCH(bool, hypocycloid);
    const std::string text = designtype.toStdString();
    QCOMPARE(curveform(text, u, 10) == CurveForm::Hypocycloid, hypocycloid);
}

void TestCurve::formsMeetAtStart()
{
    const CurveGeometry g = setupcurve(100, 37, 10, 45, -0.1, -0.1);
    for (bool curve : {false, true}) {
        auto at0 = [&](CurveForm f) {
            return curvepointdetail(g, 100, 37, 0, 1, false, false, curve, false, false, f, 0, 0, 0,
                                    0);
        };
        const CurvePointDetail hypo = at0(CurveForm::Hypocycloid);
        const CurvePointDetail epi = at0(CurveForm::Epicycloid);
        QCOMPARE(hypo.q, epi.q);
        QCOMPARE(hypo.point.x, epi.point.x);
    }
}

RSX_TEST_MAIN(TestCurve)
#include "tst_curve.moc"
