/*
 * Tests for the rolling-piece engine: each case builds a PieceOutline from a PieceShape and a
 * large radius R, samples rollingPoint or at() by arc length s, and checks pen, centre, outline
 * point and normal against a second result worked out here. That second result comes from the
 * classic curve formula, a circle piece of the same turn, a rotated copy, central differences, or
 * ellipse and racetrack outlines measured in this file. The helpers in the anonymous namespace
 * start from a default PieceShape and set only the fields of one kind, and addPieces fills the
 * shared data table for four tests. Most tolerances are multiplied by R so they stay relative to
 * the piece's size.
 */
#include "Curve.h"
#include "Piece.h"
#include "PiecePath.h"
#include "TestMain.h"

#include <QTest>

#include <cmath>
#include <stdexcept>

using namespace rsx;

// Lets PieceShape sit in a QTest data column and come back out through QFETCH.
Q_DECLARE_METATYPE(PieceShape)

namespace {

constexpr double kPi = 3.14159265358979323846;

// The default PieceShape serves as the circle piece in every test here; the other builders start
// from it and change only the fields of their kind.
PieceShape circle()
{
    return {};
}

PieceShape racetrack(double straight)
{
    PieceShape s;
    s.kind = PieceKind::Racetrack;
    s.straight = straight;
    return s;
}

PieceShape oval(double aspect)
{
    PieceShape s;
    s.kind = PieceKind::Oval;
    s.aspect = aspect;
    return s;
}

PieceShape polygon(int sides, double roundness, double pull = 0)
{
    PieceShape s;
    s.kind = PieceKind::Polygon;
    s.sides = sides;
    s.roundness = roundness;
    s.pull = pull;
    return s;
}

// The problem text from readPiecePath is not looked at, so only data that reads without a problem
// belongs here.
PieceShape path(const char *data)
{
    PieceShape s;
    s.kind = PieceKind::Path;
    s.path = readPiecePath(data).points;
    return s;
}

// The shape comes in by value, so the caller's shape keeps its own turn.
PieceShape turned(PieceShape s, double degrees)
{
    s.turn = degrees;
    return s;
}

double distance(PieceVec a, PieceVec b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Counter-clockwise turn about the origin, which is the piece's centre; for example (1, 0) turned
// by 90 gives about (0, 1).
PieceVec rotated(PieceVec v, double degrees)
{
    const double a = degrees * kPi / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Every kind of piece, sharp and rounded corners, hollow ones, and a turn.
void addPieces()
{
    QTest::addColumn<PieceShape>("shape");
    QTest::newRow("circle") << circle();
    QTest::newRow("racetrack") << racetrack(80);
    QTest::newRow("long racetrack") << racetrack(400);
    QTest::newRow("flat oval") << oval(0.4);
    QTest::newRow("tall oval") << oval(2.5);
    QTest::newRow("sharp triangle") << polygon(3, 0);
    QTest::newRow("rounded hexagon") << polygon(6, 0.4);
    QTest::newRow("rounded star") << polygon(5, 0.3, 1);
    QTest::newRow("sharp 16-star") << polygon(16, 0, 0.5);
    QTest::newRow("turned square") << turned(polygon(4, 0.2), 30);
    // Four cubic segments that end where they began, so the piece has curved sides with no
    // straight runs.
    QTest::newRow("path of curves") << path("M50 90 C20 65 0 45 0 25 C0 5 25 -5 50 20 C75 -5 100 5 "
                                            "100 25 C100 45 80 65 50 90 Z");
    // Ten straight-sided vertices with inward corners, then a turn of 100 degrees on top.
    QTest::newRow("turned path of corners")
        << turned(path("M0 -10 L2.9 -4 L9.5 -3.1 L4.8 1.5 L5.9 8.1 L0 5 L-5.9 8.1 L-4.8 1.5 "
                       "L-9.5 -3.1 L-2.9 -4 Z"),
                  100);
}

} // namespace

class TestPiece : public QObject {
    Q_OBJECT

private slots:
    void circleIsClassicCurve_data();
    void circleIsClassicCurve();
    void degenerateShapesAreCircle_data();
    void degenerateShapesAreCircle();
    void closesAfterClassicLaps_data();
    void closesAfterClassicLaps();
    void wheelCentreOnNormal_data();
    void wheelCentreOnNormal();
    void rollsWithoutSlipping_data();
    void rollsWithoutSlipping();
    void turnTurnsDesign_data();
    void turnTurnsDesign();
    void arcLengthTable_data();
    void arcLengthTable();
    void lookupAgainstExactOutline_data();
    void lookupAgainstExactOutline();
    void closingLaps_data();
    void closingLaps();
    void badSettingsRefused_data();
    void badSettingsRefused();
};

void TestPiece::circleIsClassicCurve_data()
{
    // R and r are the two wheel radii, hole and rot the classic settings, D the division of the
    // loop value, and outside picks the epicycloid.
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("hole");
    QTest::addColumn<double>("rot");
    QTest::addColumn<double>("D");
    QTest::addColumn<bool>("outside");
    QTest::newRow("hypo 100/37") << 100.0 << 37.0 << 0.0 << 0.0 << 1.0 << false;
    QTest::newRow("hypo 100/37 hole 10 rot 45") << 100.0 << 37.0 << 10.0 << 45.0 << 1.0 << false;
    QTest::newRow("hypo 2/1") << 2.0 << 1.0 << 0.0 << 0.0 << 1.0 << false;
    QTest::newRow("hypo 150/149 hole 360 rot 359")
        << 150.0 << 149.0 << 360.0 << 359.0 << 1.0 << false;
    // The only row with a division above 1, so it checks that the travel is divided by D.
    QTest::newRow("hypo 64/24 division 4") << 64.0 << 24.0 << 25.0 << 10.0 << 4.0 << false;
    QTest::newRow("epi 100/37") << 100.0 << 37.0 << 0.0 << 0.0 << 1.0 << true;
    QTest::newRow("epi 96/20 hole 50 rot 300") << 96.0 << 20.0 << 50.0 << 300.0 << 1.0 << true;
    QTest::newRow("epi 3/1") << 3.0 << 1.0 << 5.0 << 0.0 << 1.0 << true;
}

// The circle piece through rolling gives the classic formula's design values
// for every loop value of a whole curve.
void TestPiece::circleIsClassicCurve()
{
    QFETCH(double, R);
    QFETCH(double, r);
    QFETCH(double, hole);
    QFETCH(double, rot);
    QFETCH(double, D);
    QFETCH(bool, outside);

    // Only steps and increment of the geometry are used below, to walk u over one whole curve.
    const CurveGeometry g = setupcurve(R, r, hole, rot, -0.1, -0.1);
    const CurveForm form = outside ? CurveForm::Epicycloid : CurveForm::Hypocycloid;
    // classicRolling turns the classic settings into a piece turn, a piece radius, a pen distance
    // and start, and a shrink factor that maps the rolled design back to the classic scale.
    const ClassicRolling c = classicRolling(R, r, hole, rot, outside);
    const PieceOutline piece(turned(circle(), c.turnDegrees), c.pieceRadius);

    double u = 0;
    for (int j = 0; j <= g.steps; ++j, u += g.increment) {
        const CurvePointDetail classic =
            curvepointdetail(g, R, r, u, D, false, false, false, false, false, form, 0, 0, 0, 0);
        // The loop value u becomes travel pieceRadius·u/D; with D = 1, u = 2π is 2π·pieceRadius of
        // travel, one lap of a circle piece whose perimeter is 2π times its radius.
        const PiecePoint p =
            rollingPoint(piece, c.pieceRadius * u / D, r, c.penDistance, outside, c.penStart);
        const double x = p.pen.x * c.shrink;
        const double y = p.pen.y * c.shrink;
        // Each coordinate must match to a billionth of R at every step, not just at the ends.
        if (std::abs(x - classic.p) > 1e-9 * R || std::abs(y - classic.q) > 1e-9 * R)
            QFAIL(qPrintable(QStringLiteral("u = %1: (%2, %3) instead of (%4, %5)")
                                 .arg(u, 0, 'g', 17)
                                 .arg(x, 0, 'g', 17)
                                 .arg(y, 0, 'g', 17)
                                 .arg(classic.p, 0, 'g', 17)
                                 .arg(classic.q, 0, 'g', 17)));
    }
}

void TestPiece::degenerateShapesAreCircle_data()
{
    QTest::addColumn<PieceShape>("shape");
    QTest::addColumn<bool>("outside");
    QTest::newRow("racetrack without straights, inside") << racetrack(0) << false;
    QTest::newRow("racetrack without straights, outside") << racetrack(0) << true;
    QTest::newRow("round oval, inside") << oval(1) << false;
    QTest::newRow("round oval, turned, outside") << turned(oval(1), 77) << true;
    QTest::newRow("fully rounded pentagon") << polygon(5, 1) << false;
    QTest::newRow("fully rounded 16-gon, outside") << polygon(16, 1) << true;
}

// A racetrack without straights, a round oval and a fully rounded polygon
// roll exactly as the circle of the same turn.
void TestPiece::degenerateShapesAreCircle()
{
    QFETCH(PieceShape, shape);
    QFETCH(bool, outside);
    const double R = 100, r = 37, d = 52;
    const PieceOutline piece(shape, R);
    // The reference circle carries the same turn, because a turn alone turns the design and would
    // separate the two pens.
    const PieceOutline round(turned(circle(), shape.turn), R);
    // Every kind is scaled to the circle's perimeter, so the two outlines must agree here before
    // any rolling.
    QCOMPARE(piece.perimeter(), round.perimeter());
    for (int j = 0; j <= 2000; ++j) {
        // 2001 samples from start to the closing travel of R 100 and r 37, which closingLaps_data
        // puts at 37 laps.
        const double s = closingTravel(100, 37) * j / 2000;
        const PiecePoint a = rollingPoint(piece, s, r, d, outside);
        const PiecePoint b = rollingPoint(round, s, r, d, outside);
        if (distance(a.pen, b.pen) > 1e-9 * R || distance(a.centre, b.centre) > 1e-9 * R)
            QFAIL(qPrintable(
                QStringLiteral("s = %1: pen off by %2").arg(s).arg(distance(a.pen, b.pen))));
    }
}

void TestPiece::closesAfterClassicLaps_data()
{
    addPieces();
}

// The pen is back at its start after closingLaps laps and not before, for
// every piece, inside and outside, with the pen inside and outside the wheel.
void TestPiece::closesAfterClassicLaps()
{
    QFETCH(PieceShape, shape);
    struct Wheels {
        // Integer radii because closingLaps and closingTravel take whole numbers.
        int R, r;
        double d;
    };
    for (const Wheels w : {Wheels{100, 37, 52.0}, Wheels{96, 60, 20.0}, Wheels{120, 45, 70.0}}) {
        const PieceOutline piece(shape, w.R);
        const int laps = rsx::closingLaps(w.R, w.r);
        const double travel = closingTravel(w.R, w.r);
        // The closing travel must be a whole number of the piece's own laps, whatever its shape.
        QCOMPARE(travel, laps * piece.perimeter());
        for (const bool outside : {false, true}) {
            const PiecePoint first = rollingPoint(piece, 0, w.r, w.d, outside);
            const PiecePoint last = rollingPoint(piece, travel, w.r, w.d, outside);
            QVERIFY2(distance(first.pen, last.pen) < 1e-6,
                     qPrintable(QStringLiteral("R %1 r %2: ends %3 from its start")
                                    .arg(w.R)
                                    .arg(w.r)
                                    .arg(distance(first.pen, last.pen))));
            // At each earlier whole lap the touching point is back at its start but the wheel is
            // not at its starting angle, so the pen must still be away from its start.
            for (int lap = 1; lap < laps; ++lap) {
                const PiecePoint p =
                    rollingPoint(piece, lap * piece.perimeter(), w.r, w.d, outside);
                QVERIFY(distance(p.outline, first.outline) < 1e-6);
                QVERIFY2(distance(p.pen, first.pen) > 1e-3,
                         qPrintable(QStringLiteral("R %1 r %2 closes after %3 laps")
                                        .arg(w.R)
                                        .arg(w.r)
                                        .arg(lap)));
            }
        }
    }
}

void TestPiece::wheelCentreOnNormal_data()
{
    addPieces();
}

// The wheel's centre is r from the touching point, square to the outline as
// its neighbouring points run, on the inner side for a wheel inside and on
// the outer side for one outside (the outline runs counter-clockwise).
void TestPiece::wheelCentreOnNormal()
{
    QFETCH(PieceShape, shape);
    // r = 23 and pen distance 30 put the pen outside the wheel's rim.
    const double R = 100, r = 23, d = 30;
    const PieceOutline piece(shape, R);
    // Half-width of the central difference that estimates the outline's direction at s.
    const double h = 1e-5 * R;
    for (int j = 0; j < 997; ++j) {
        const double s = piece.perimeter() * j / 997;
        for (const bool outside : {false, true}) {
            const PiecePoint p = rollingPoint(piece, s, r, d, outside);
            const PieceVec before = piece.at(s - h).point;
            const PieceVec after = piece.at(s + h).point;
            // The direction of the chord: round a tight corner it is shorter than 2h.
            const double chord = distance(after, before);
            const PieceVec tangent{(after.x - before.x) / chord, (after.y - before.y) / chord};
            const PieceVec arm{p.centre.x - p.outline.x, p.centre.y - p.outline.y};
            // The arm from touching point to wheel centre must be exactly the wheel's radius long.
            QVERIFY(std::abs(std::hypot(arm.x, arm.y) - r) < 1e-9 * R);
            QVERIFY(distance(p.outline, piece.at(s).point) < 1e-12 * R);
            // along is the cosine between the tangent and the arm, and across the sine; the
            // outline runs counter-clockwise, so across near +1 means the arm points into the
            // piece and near −1 out of it.
            const double along = (tangent.x * arm.x + tangent.y * arm.y) / r;
            const double across = (tangent.x * arm.y - tangent.y * arm.x) / r;
            // Inside wheels need across of at least 0.99999 and outside wheels at most −0.99999,
            // with along almost 0.
            if (std::abs(along) > 1e-5 || (outside ? across > -0.99999 : across < 0.99999))
                QFAIL(qPrintable(QStringLiteral("s = %1 %2: along %3, across %4")
                                     .arg(s)
                                     .arg(outside ? "outside" : "inside")
                                     .arg(along)
                                     .arg(across)));
        }
    }
}

void TestPiece::rollsWithoutSlipping_data()
{
    addPieces();
}

// A pen on the wheel's rim meets the piece again each time the wheel has
// rolled its own circumference, and stands still there: the wheel's turn and
// the distance rolled agree, with no slipping.
void TestPiece::rollsWithoutSlipping()
{
    QFETCH(PieceShape, shape);
    const double R = 100;
    const PieceOutline piece(shape, R);
    // Half-width of the central difference for the pen's speed.
    const double h = 1e-4;
    for (const double r : {9.0, 31.0}) {
        for (const bool outside : {false, true}) {
            // Inside, the rim's start point touches at once; outside, after half a turn.
            const double first = outside ? kPi * r : 0;
            for (int turn = 0; turn < 12; ++turn) {
                // Each 2πr of travel is one full turn of the wheel; for r = 9 inside, turn 1 is at
                // s = 18π, about 56.5.
                const double s = first + 2 * kPi * r * turn;
                // A pen distance equal to r puts the pen on the rim.
                const PiecePoint p = rollingPoint(piece, s, r, r, outside);
                QVERIFY2(distance(p.pen, p.outline) < 1e-9 * R,
                         qPrintable(QStringLiteral("r %1 turn %2: pen %3 off the piece")
                                        .arg(r)
                                        .arg(turn)
                                        .arg(distance(p.pen, p.outline))));
                const PiecePoint a = rollingPoint(piece, s - h, r, r, outside);
                const PiecePoint b = rollingPoint(piece, s + h, r, r, outside);
                // At a cusp the rim point touching the piece has no velocity, so the difference
                // quotient should be close to 0.
                const double penSpeed = distance(a.pen, b.pen) / (2 * h);
                QVERIFY2(penSpeed < 1e-3, qPrintable(QStringLiteral("r %1 turn %2: pen moves at %3")
                                                         .arg(r)
                                                         .arg(turn)
                                                         .arg(penSpeed)));
            }
        }
    }
}

void TestPiece::turnTurnsDesign_data()
{
    QTest::addColumn<PieceShape>("shape");
    QTest::addColumn<double>("degrees");
    QTest::newRow("racetrack 90") << racetrack(60) << 90.0;
    QTest::newRow("oval 33") << oval(0.3) << 33.0;
    QTest::newRow("star 359") << polygon(7, 0.5, 0.8) << 359.0;
    QTest::newRow("sharp triangle 180") << polygon(3, 0) << 180.0;
}

// Turning the piece turns the whole design about the centre by as much.
void TestPiece::turnTurnsDesign()
{
    QFETCH(PieceShape, shape);
    QFETCH(double, degrees);
    const double R = 100, r = 37, d = 45;
    const PieceOutline plain(shape, R);
    const PieceOutline turnedPiece(turned(shape, degrees), R);
    for (int j = 0; j <= 3000; ++j) {
        const double s = closingTravel(100, 37) * j / 3000;
        for (const bool outside : {false, true}) {
            const PiecePoint a = rollingPoint(plain, s, r, d, outside);
            const PiecePoint b = rollingPoint(turnedPiece, s, r, d, outside);
            // Both pen and wheel centre must move to the turned positions, about the origin,
            // within a billionth of R.
            QVERIFY(distance(rotated(a.pen, degrees), b.pen) < 1e-9 * R);
            QVERIFY(distance(rotated(a.centre, degrees), b.centre) < 1e-9 * R);
        }
    }
}

void TestPiece::arcLengthTable_data()
{
    addPieces();
}

// The table measures true arc length: the outline's points at small steps of
// s lie those steps apart, and they add up to the perimeter 2πR.
void TestPiece::arcLengthTable()
{
    QFETCH(PieceShape, shape);
    const double R = 80;
    const PieceOutline piece(shape, R);
    // The perimeter is 2πR for every kind, not just for the circle.
    QCOMPARE(piece.perimeter(), 2 * kPi * R);
    // 200000 steps of 2π·80/200000, about 0.00251 each.
    const int steps = 200000;
    const double step = piece.perimeter() / steps;
    double length = 0;
    PieceVec last = piece.at(0).point;
    for (int j = 1; j <= steps; ++j) {
        const PieceVec p = piece.at(step * j).point;
        const double chord = distance(p, last);
        // A chord can never be longer than the arc it spans; the lower bound of 0.9 of a step
        // leaves room for chords that cut across sharp corners.
        QVERIFY2(chord <= step * (1 + 1e-6) && chord > step * 0.9,
                 qPrintable(QStringLiteral("s = %1: step of %2 instead of %3")
                                .arg(step * j)
                                .arg(chord)
                                .arg(step)));
        length += chord;
        last = p;
    }
    QVERIFY2(
        std::abs(length - piece.perimeter()) < 1e-6 * piece.perimeter(),
        qPrintable(QStringLiteral("%1 round instead of %2").arg(length).arg(piece.perimeter())));
    // After the last step the outline is back at its starting point.
    QVERIFY(distance(last, piece.at(0).point) < 1e-9 * R);
}

void TestPiece::lookupAgainstExactOutline_data()
{
    QTest::addColumn<int>("kind"); // 0 oval, 1 racetrack
    QTest::addColumn<double>("value");
    QTest::newRow("oval 0.05") << 0 << 0.05;
    QTest::newRow("oval 0.3") << 0 << 0.3;
    QTest::newRow("oval 1.7") << 0 << 1.7;
    QTest::newRow("oval 20") << 0 << 20.0;
    QTest::newRow("racetrack 1") << 1 << 1.0;
    QTest::newRow("racetrack 250") << 1 << 250.0;
}

// The table's lookup against outlines measured independently: the ellipse
// by Simpson's rule on its usual parameter, the racetrack piece by piece.
// Points and normals agree within a millionth of the perimeter.
void TestPiece::lookupAgainstExactOutline()
{
    QFETCH(int, kind);
    QFETCH(double, value);
    const double R = 50;
    const PieceOutline piece(kind == 0 ? oval(value) : racetrack(value), R);
    const double P = piece.perimeter();

    struct Exact {
        double s;
        PieceVec point, normal;
    };
    std::vector<Exact> exact;
    if (kind == 0) {
        // Semi-axes before scaling: a = R along x, b = R·value along y.
        const double a = R, b = R * value;
        // Speed of the point (a cos t, b sin t) with respect to t, the integrand of its arc
        // length.
        const auto speed = [a, b](double t) {
            return std::hypot(a * std::sin(t), b * std::cos(t));
        };
        const int n = 400000; // Simpson intervals over the whole ellipse
        const double dt = 2 * kPi / n;
        double s = 0;
        for (int j = 0; j < n; ++j) {
            const double t = j * dt;
            // Every thousandth of the 400000 intervals records a reference point, 400 in all, with
            // the arc length reached so far.
            if (j % 1000 == 0) {
                // The outward normal is along (b cos t, a sin t), the gradient of the ellipse
                // equation at that point, made unit length.
                const double w = std::hypot(b * std::cos(t), a * std::sin(t));
                exact.push_back({s,
                                 {a * std::cos(t), b * std::sin(t)},
                                 {b * std::cos(t) / w, a * std::sin(t) / w}});
            }
            // Simpson's rule on one interval, adding that interval's arc length.
            s += (speed(t) + 4 * speed(t + dt / 2) + speed(t + dt)) * dt / 6;
        }
        // The piece keeps the circle's perimeter: scale the ellipse to it.
        const double scale = P / s;
        for (Exact &e : exact) {
            e.s *= scale;
            e.point = {e.point.x * scale, e.point.y * scale};
        }
    } else {
        // Worked at unit radius: two half circles of radius 1 centred at ±L/2, joined by straights
        // of length L; for value 250 and R 50, L = 5 and the unit perimeter is 2π + 10, about
        // 16.28.
        const double L = value / R;
        const double scale = P / (2 * kPi + 2 * L);
        const double half = L / 2;
        for (int j = 0; j < 500; ++j) {
            const double u = (2 * kPi + 2 * L) * j / 500; // unit arc length
            PieceVec p, n;
            // Five stretches counter-clockwise from (half + 1, 0): a quarter arc up, the top
            // straight going left, the left half circle, the bottom straight going right, and a
            // last quarter arc back.
            if (u < kPi / 2) {
                n = {std::cos(u), std::sin(u)};
                p = {half + n.x, n.y};
            } else if (u < kPi / 2 + L) {
                n = {0, 1};
                p = {half - (u - kPi / 2), 1};
            } else if (u < 3 * kPi / 2 + L) {
                // Subtracting L keeps the arc angle running on from π/2 to 3π/2 after the top
                // straight.
                const double a = u - L;
                n = {std::cos(a), std::sin(a)};
                p = {-half + n.x, n.y};
            } else if (u < 3 * kPi / 2 + 2 * L) {
                n = {0, -1};
                p = {-half + (u - 3 * kPi / 2 - L), -1};
            } else {
                const double a = u - 2 * L;
                n = {std::cos(a), std::sin(a)};
                p = {half + n.x, n.y};
            }
            // The normal stays unit length while s and the point take the scale.
            exact.push_back({u * scale, {p.x * scale, p.y * scale}, n});
        }
    }

    for (const Exact &e : exact) {
        const OutlinePoint o = piece.at(e.s);
        // Points are held to a millionth of the perimeter; normals, being unit vectors, to a plain
        // millionth.
        if (distance(o.point, e.point) > 1e-6 * P || distance(o.normal, e.normal) > 1e-6)
            QFAIL(qPrintable(QStringLiteral("s = %1: point off by %2, normal by %3")
                                 .arg(e.s)
                                 .arg(distance(o.point, e.point))
                                 .arg(distance(o.normal, e.normal))));
    }
}

void TestPiece::closingLaps_data()
{
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("laps");
    // Every row fits r divided by the largest common divisor of R and r: 96 and 60 share 12,
    // giving 5; 150 and 50 share 50, giving 1.
    QTest::newRow("coprime") << 100 << 37 << 37;
    QTest::newRow("common factor") << 96 << 60 << 5;
    QTest::newRow("r divides R") << 150 << 50 << 1;
    QTest::newRow("smallest") << 2 << 1 << 1;
    QTest::newRow("one less") << 150 << 149 << 149;
}

void TestPiece::closingLaps()
{
    QFETCH(int, R);
    QFETCH(int, r);
    QFETCH(int, laps);
    QCOMPARE(rsx::closingLaps(R, r), laps);
    // The closing travel is that many laps of the circle's perimeter 2πR.
    QCOMPARE(closingTravel(R, r), laps * (2 * kPi * R));
}

void TestPiece::badSettingsRefused_data()
{
    QTest::addColumn<PieceShape>("shape");
    QTest::addColumn<double>("R");
    QTest::addColumn<QString>("message");
    // The message must match word for word, full stop included.
    QTest::newRow("radius 0") << circle() << 0.0 << "The large wheel's radius must be above 0.";
    QTest::newRow("negative straight")
        << racetrack(-1) << 100.0 << "The racetrack's straight sides must be 0 or longer.";
    QTest::newRow("flat oval") << oval(0.01) << 100.0
                               << "The oval's second axis must be from 0.05 to 20 times the first.";
    QTest::newRow("two sides") << polygon(2, 0) << 100.0 << "A polygon piece has 3 to 16 sides.";
    QTest::newRow("17 sides") << polygon(17, 0) << 100.0 << "A polygon piece has 3 to 16 sides.";
    QTest::newRow("roundness") << polygon(5, 1.5) << 100.0
                               << "The corner roundness must be from 0 to 1.";
    QTest::newRow("pull") << polygon(5, 0, -0.1) << 100.0
                          << "The pull towards a star must be from 0 to 1.";
    QTest::newRow("turn 360") << turned(circle(), 360) << 100.0
                              << "The piece's turn must be from 0 to below 360 degrees.";
}

void TestPiece::badSettingsRefused()
{
    QFETCH(PieceShape, shape);
    QFETCH(double, R);
    QFETCH(QString, message);
    // The constructor must throw std::invalid_argument; QFAIL is reached only if it returns, and
    // any other exception type is not caught here.
    try {
        const PieceOutline piece(shape, R);
        QFAIL("accepted");
    } catch (const std::invalid_argument &e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

RSX_TEST_MAIN(TestPiece)
#include "tst_piece.moc"
