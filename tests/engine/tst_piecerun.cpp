// The drawing run on pieces other than the classic circle.

#include "DesignExtras.h"
#include "RunFixture.h"
#include "TestMain.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace rsx;
using namespace rsxtest;

Q_DECLARE_METATYPE(rsx::PieceSettings)

namespace {

PieceSettings racetrack(int straight)
{
    PieceSettings p;
    p.form = PieceForm::Racetrack;
    p.straight = straight;
    return p;
}

PieceSettings oval(int aspect)
{
    PieceSettings p;
    p.form = PieceForm::Oval;
    p.aspect = aspect;
    return p;
}

PieceSettings polygon(int sides, int roundness, int pull = 0)
{
    PieceSettings p;
    p.form = PieceForm::Polygon;
    p.sides = sides;
    p.roundness = roundness;
    p.pull = pull;
    return p;
}

PieceSettings path(const char *data)
{
    PieceSettings p;
    p.form = PieceForm::Path;
    p.path = data;
    return p;
}

// A heart of curves and two corners, as drawing programs write it.
const char *const kHeart = "M50 90 C20 65 0 45 0 25 C0 5 25 -5 50 20 C75 -5 100 5 100 25 "
                           "C100 45 80 65 50 90 Z";

PieceSettings turned(PieceSettings p, int turn)
{
    p.turn = turn;
    return p;
}

DesignParameters design(int R, int r, const char *type, int hole = 0, int rot = 0)
{
    DesignParameters p = wheels(R, r);
    p.designtype = type;
    p.holenumber = hole;
    p.rotatedegree = rot;
    return p;
}

DesignParameters onPiece(DesignParameters p, const PieceSettings &piece)
{
    p.extras.piece = piece;
    return p;
}

// The largest distance in twips between two runs' curves, point by point; -1
// when they differ in the number of curves or points.
double runDistance(const RunRecord &a, const RunRecord &b)
{
    if (a.curves.size() != b.curves.size() || a.curves.empty())
        return -1;
    double worst = 0;
    for (std::size_t k = 0; k < a.curves.size(); ++k) {
        if (a.curves[k].size() != b.curves[k].size())
            return -1;
        for (std::size_t i = 0; i < a.curves[k].size(); ++i) {
            worst = std::max({worst, double(std::abs(a.curves[k][i].x - b.curves[k][i].x)),
                              double(std::abs(a.curves[k][i].y - b.curves[k][i].y))});
        }
    }
    return worst;
}

bool refusedWith(const RunRecord &run, const char *words)
{
    return std::any_of(run.log.begin(), run.log.end(), [words](const std::string &line) {
        return line.rfind("message ", 0) == 0 && line.find(words) != std::string::npos;
    });
}

} // namespace

class TestPieceRun : public QObject {
    Q_OBJECT
private slots:
    void roundPiecesDrawTheCircle_data();
    void roundPiecesDrawTheCircle();
    void everyCurveCloses_data();
    void everyCurveCloses();
    void turningThePieceTurnsTheDesign_data();
    void turningThePieceTurnsTheDesign();
    void undrawableWheelsRefused_data();
    void undrawableWheelsRefused();
    void pieceChangedBetweenCurves();
};

void TestPieceRun::roundPiecesDrawTheCircle_data()
{
    QTest::addColumn<DesignParameters>("classic");
    QTest::addColumn<PieceSettings>("piece");

    const DesignParameters hypo = design(100, 37, text::kHypocycloid, 10, 45);
    const DesignParameters epi = design(96, 20, text::kEpicycloid, 50, 300);
    DesignParameters both = design(100, 37, text::kHypoEpicycloid, 5, 20);
    DesignParameters warped = hypo;
    warped.warp = true;
    warped.curve = true;
    DesignParameters bent = epi;
    bent.bend = true;
    bent.curve = true;
    bent.flip = true;
    DesignParameters series = design(64, 24, text::kHypocycloid, 6, 10);
    series.autohole = true;
    series.autoxpos = true;
    series.xstep = 30;
    series.division = 2;
    DesignParameters shrinking = design(40, 9, text::kEpicycloid, 3);
    shrinking.autosmallwheel = true;
    shrinking.mirror = true;

    QTest::newRow("racetrack 0, hypo") << hypo << racetrack(0);
    QTest::newRow("racetrack 0, epi") << epi << racetrack(0);
    QTest::newRow("oval 100, hypo/epi") << both << oval(100);
    QTest::newRow("oval 100, warp and curve") << warped << oval(100);
    QTest::newRow("round polygon, bend, curve, flip") << bent << polygon(7, 100);
    QTest::newRow("racetrack 0, series of holes") << series << racetrack(0);
    QTest::newRow("oval 100, shrinking wheel, mirror") << shrinking << oval(100);
}

// A racetrack without straights, a round oval and a fully rounded polygon are
// the circle: every curve of the run has the classic points, to the twip.
void TestPieceRun::roundPiecesDrawTheCircle()
{
    QFETCH(DesignParameters, classic);
    QFETCH(PieceSettings, piece);
    if (classic.division == 0)
        classic.division = 1;
    const double off = runDistance(runDesign(classic), runDesign(onPiece(classic, piece)));
    QVERIFY2(off >= 0 && off <= 1, qPrintable(QStringLiteral("off by %1 twips").arg(off)));
}

void TestPieceRun::everyCurveCloses_data()
{
    QTest::addColumn<PieceSettings>("piece");
    QTest::addColumn<QString>("type");
    for (const char *type : {text::kHypocycloid, text::kEpicycloid}) {
        const QString t = QString::fromLatin1(type);
        QTest::addRow("racetrack, %s", type) << racetrack(150) << t;
        QTest::addRow("flat oval, %s", type) << oval(40) << t;
        QTest::addRow("tall oval, %s", type) << oval(300) << t;
        QTest::addRow("rounded hexagon, %s", type) << polygon(6, 40) << t;
        QTest::addRow("round star, %s", type) << polygon(5, 100, 30) << t;
        QTest::addRow("turned square, %s", type) << turned(polygon(4, 30), 30) << t;
        QTest::addRow("path: a rounded square, %s", type)
            << path("M10 0 H90 A10 10 0 0 1 100 10 V90 A10 10 0 0 1 90 100 H10 A10 10 0 0 1 0 90 "
                    "V10 A10 10 0 0 1 10 0 Z")
            << t;
    }
    QTest::newRow("sharp triangle, HYPO") << polygon(3, 0) << QString(text::kHypocycloid);
    QTest::newRow("path: a heart, HYPO") << path(kHeart) << QString(text::kHypocycloid);
}

// Each curve ends where it started, as the classic curve does, and the piece
// shows: somewhere the design is well away from the circle's.
void TestPieceRun::everyCurveCloses()
{
    QFETCH(PieceSettings, piece);
    QFETCH(QString, type);
    DesignParameters p = design(100, 21, qPrintable(type), 8);
    p.division = 1;
    const RunRecord run = runDesign(onPiece(p, piece));
    QVERIFY(!run.curves.empty());
    // The run's loop may take one step past the end, as on the circle: then
    // the last point is the second one again.
    for (const TracedCurve &c : run.curves) {
        const double gap = std::min(std::hypot(c[0].x - c.back().x, c[0].y - c.back().y),
                                    std::hypot(c[1].x - c.back().x, c[1].y - c.back().y));
        QVERIFY2(gap <= 3, qPrintable(QStringLiteral("ends %1 twips from its start").arg(gap)));
    }
    const double fromCircle = runDistance(run, runDesign(p));
    QVERIFY2(fromCircle > 100,
             qPrintable(QStringLiteral("only %1 from the circle").arg(fromCircle)));
}

void TestPieceRun::turningThePieceTurnsTheDesign_data()
{
    QTest::addColumn<PieceSettings>("piece");
    QTest::addColumn<QString>("type");
    QTest::newRow("circle, epi") << PieceSettings() << QString(text::kEpicycloid);
    QTest::newRow("racetrack, hypo") << racetrack(120) << QString(text::kHypocycloid);
    QTest::newRow("star, hypo/epi") << polygon(5, 100, 40) << QString(text::kHypoEpicycloid);
}

// A quarter turn of the piece gives the same design turned a quarter about its
// centre: (dx, dy) from the centre becomes (dy, -dx) in twips, y downwards.
void TestPieceRun::turningThePieceTurnsTheDesign()
{
    QFETCH(PieceSettings, piece);
    QFETCH(QString, type);
    DesignParameters p = design(90, 25, qPrintable(type), 12, 30);
    p.division = 1;
    const RunRecord plain = runDesign(onPiece(p, turned(piece, 0)));
    const RunRecord quarter = runDesign(onPiece(p, turned(piece, 90)));
    QCOMPARE(quarter.curves.size(), plain.curves.size());
    const CurveGeometry g = setupcurve(90, 25, 12, 30, -0.1, -0.1);
    const double cy = g.originy + g.sizey - 90 / g.scaley;
    const double cx = g.originx + g.sizex - 90 / g.scalex;
    const TracedCurve &a = plain.curves.front();
    const TracedCurve &b = quarter.curves.front();
    QCOMPARE(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double dx = a[i].x - cx, dy = a[i].y - cy;
        const double ex = b[i].x - cx, ey = b[i].y - cy;
        if (std::abs(ex - dy) > 1.5 || std::abs(ey + dx) > 1.5)
            QFAIL(qPrintable(QStringLiteral("point %1: (%2, %3) turned is (%4, %5)")
                                 .arg(i)
                                 .arg(dx)
                                 .arg(dy)
                                 .arg(ex)
                                 .arg(ey)));
    }
}

void TestPieceRun::undrawableWheelsRefused_data()
{
    QTest::addColumn<DesignParameters>("settings");
    QTest::addColumn<QString>("words"); // empty: drawn
    QTest::newRow("sharp star, epi")
        << onPiece(design(100, 20, text::kEpicycloid), polygon(5, 0, 60)) << "hollow corners";
    QTest::newRow("sharp star, hypo/epi")
        << onPiece(design(100, 20, text::kHypoEpicycloid), polygon(5, 0, 60)) << "hollow corners";
    QTest::newRow("sharp star, hypo")
        << onPiece(design(100, 20, text::kHypocycloid), polygon(5, 0, 60)) << "";
    QTest::newRow("round star, small wheel, epi")
        << onPiece(design(100, 3, text::kEpicycloid), polygon(5, 100, 20)) << "";
    QTest::newRow("racetrack, half-size wheel, epi")
        << onPiece(design(100, 50, text::kEpicycloid), racetrack(50)) << "less than half";
    QTest::newRow("turned circle, large wheel, epi")
        << onPiece(design(100, 70, text::kEpicycloid), turned(PieceSettings(), 10)) << "";
    QTest::newRow("heart, epi: its hollow is sharp")
        << onPiece(design(100, 20, text::kEpicycloid), path(kHeart)) << "hollow corners";
    QTest::newRow("path crossing itself")
        << onPiece(design(100, 20, text::kHypocycloid), path("M0 0 L10 10 L10 0 L0 10 Z"))
        << "crosses";
    QTest::newRow("sides out of range")
        << onPiece(design(100, 20, text::kHypocycloid), polygon(2, 0)) << "number of sides";
}

// Wheels that have no rolling way on the piece are refused with the reason,
// before anything is drawn.
void TestPieceRun::undrawableWheelsRefused()
{
    QFETCH(DesignParameters, settings);
    QFETCH(QString, words);
    settings.division = 1;
    const RunRecord run = runDesign(settings);
    if (words.isEmpty()) {
        QVERIFY(!run.curves.empty());
        for (const TracedCurve &c : run.curves)
            for (const Traced &t : c)
                QVERIFY(std::isfinite(t.x) && std::isfinite(t.y));
    } else {
        QVERIFY(run.curves.empty());
        QVERIFY2(refusedWith(run, qPrintable(words)), qPrintable(words));
    }
}

// A piece chosen while a series runs takes effect with the next curve; the
// classic circle chosen again draws the classic curve.
void TestPieceRun::pieceChangedBetweenCurves()
{
    DesignParameters p = design(60, 17, text::kHypocycloid, 3);
    p.division = 1;
    p.autohole = true;
    const RunRecord classic = runDesign(p);
    const RunRecord changed = runDesign(p, [](int call, FakeHost &host) {
        if (call == 2)
            host.params.extras.piece = racetrack(200);
        if (call == 3)
            host.params.extras.piece = PieceSettings();
    });
    QCOMPARE(changed.curves.size(), classic.curves.size());
    QCOMPARE(changed.curves.size(), std::size_t(4));
    RunRecord first = classic, second = classic, rest = classic;
    QVERIFY(changed.curves[0].size() == classic.curves[0].size());
    for (std::size_t k : {std::size_t(0), std::size_t(2), std::size_t(3)}) {
        first.curves = {classic.curves[k]};
        second.curves = {changed.curves[k]};
        QCOMPARE(runDistance(first, second), 0.0);
    }
    first.curves = {classic.curves[1]};
    second.curves = {changed.curves[1]};
    QVERIFY(runDistance(first, second) > 100);
}

RSX_TEST_MAIN(TestPieceRun)
#include "tst_piecerun.moc"
