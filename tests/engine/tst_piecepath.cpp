/*
 * Tests readPiecePath, which turns SVG-style path data into a PiecePath of vertices and a problem
 * sentence, and firstOutline, which takes the first outline of the data and writes it in absolute
 * commands. Good data must come back as a closed counter-clockwise polygon with perimeter 2π,
 * centred on its area centroid, that a PieceOutline accepts. Bad data must come back with no
 * vertices and a sentence that contains the given words and ends with a full stop. The last test
 * rolls a wheel on a circle drawn with arcs and compares it with the circle piece.
 */
#include "Piece.h"
#include "PiecePath.h"
#include "TestMain.h"

#include <QTest>

#include <cmath>
#include <string>

using namespace rsx;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Builds the long inputs that exceed the command, point and length limits.
std::string repeated(const std::string &part, int times)
{
    std::string s;
    for (int k = 0; k < times; ++k)
        s += part;
    return s;
}

// A circle of radius 5 about (5, 5) as two arcs, starting on its right.
const char *const kArcCircle = "M 10 5 A 5 5 0 1 1 0 5 A 5 5 0 1 1 10 5 Z";

} // namespace

class TestPiecePath : public QObject {
    Q_OBJECT
private slots:
    void goodData_data();
    void goodData();
    void badData_data();
    void badData();
    void firstOutlineKeepsTheShape();
    void arcCircleRollsAsTheCircle();
};

void TestPiecePath::goodData_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("area"); // of the normalised outline (perimeter 2π)
    // A square scaled to perimeter 2π has sides of π/2, so its area is π²/4.
    const double square = kPi * kPi / 4;
    QTest::newRow("square") << "M0 0 L10 0 L10 10 L0 10 Z" << square;
    QTest::newRow("relative, H and V") << "m5,5 h10 v10 h-10 z" << square;
    QTest::newRow("clockwise in SVG terms") << "M0 0 L0 10 L10 10 L10 0 Z" << square;
    QTest::newRow("repeated pairs after M") << "M0 0 10 0 10 10 0 10z" << square;
    QTest::newRow("relative repeats after m") << "m0 0 10 0 0 10 -10 0z" << square;
    // An area of −1 turns off the area check below, for shapes whose area is not worked out here.
    QTest::newRow("exponents and dots")
        << "M0,0L1e1,0L1E1,1e+1L.1e1,.1e2L0,10 Z" << -1.0; // a pentagon of a kind
    QTest::newRow("packed numbers") << "M0-0L10-0L10.0.0e1L10,10L0,10Z" << square;
    QTest::newRow("ends at its start without Z") << "M0 0 L10 0 L10 10 L0 10 L0 0" << square;
    QTest::newRow("a move after the outline") << "M0 0 L10 0 L10 10 L0 10 Z M50 50" << square;
    // A circle of perimeter 2π has radius 1 and area π.
    QTest::newRow("arcs") << QString(kArcCircle) << kPi;
    // 1110 packs both flags, 1 and 1, with the x coordinate 10; the end point lies 0.001 from the
    // start and Z closes the gap.
    QTest::newRow("arc flags without spaces") << "M10 5A5 5 0 1110 5.001 Z" << kPi;
    QTest::newRow("cubic curves, S") << "M0 5 C0 -1.6 10 -1.6 10 5 S0 11.6 0 5 Z" << -1.0;
    QTest::newRow("quadratic curves, T") << "M0 0 Q5 -5 10 0 T20 0 L20 10 L0 10 Z" << -1.0;
    QTest::newRow("relative curves") << "m0 0 c3 -3 7 -3 10 0 q0 5 -5 10 t-5 -10 z" << -1.0;
    QTest::newRow("hollow star")
        << "M0 -10 L2.9 -4 L9.5 -3.1 L4.8 1.5 L5.9 8.1 L0 5 L-5.9 8.1 L-4.8 1.5 L-9.5 -3.1 "
           "L-2.9 -4 Z"
        << -1.0;
}

// Good data gives a closed counter-clockwise outline of perimeter 2π about the
// centre of its area, with its area as drawn.
void TestPiecePath::goodData()
{
    QFETCH(QString, data);
    QFETCH(double, area);
    const PiecePath path = readPiecePath(data.toStdString());
    QVERIFY2(path.problem.empty(), path.problem.c_str());
    const auto &v = path.points;
    QVERIFY(v.size() >= 3);
    // Shoelace sums: perimeter, twice the signed area, and the sums behind the area's centroid.
    double perimeter = 0, twiceArea = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const PathVertex &a = v[i], &b = v[(i + 1) % v.size()];
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
        const double c = a.x * b.y - a.y * b.x;
        twiceArea += c;
        cx += (a.x + b.x) * c;
        cy += (a.y + b.y) * c;
    }
    QVERIFY(std::abs(perimeter - 2 * kPi) < 1e-9);
    // A positive signed area means counter-clockwise, even for the row drawn clockwise in SVG
    // terms.
    QVERIFY(twiceArea > 0);
    // The centroid is Σ(xᵢ + xᵢ₊₁)cᵢ / (6A), and 3·twiceArea is 6A.
    QVERIFY2(std::abs(cx / (3 * twiceArea)) < 1e-9 && std::abs(cy / (3 * twiceArea)) < 1e-9,
             "not centred");
    if (area > 0)
        QVERIFY2(std::abs(twiceArea / 2 - area) < 2e-3 * area,
                 qPrintable(QString::number(twiceArea / 2)));
    // The vertices must also make a path piece of radius 50, whose perimeter then scales to 2π·50.
    const PieceOutline outline({PieceKind::Path, 0, 1, 5, 0, 0, 0, v}, 50);
    QCOMPARE(outline.perimeter(), 2 * kPi * 50);
}

void TestPiecePath::badData_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("words");
    QTest::newRow("empty") << ""
                           << "empty";
    QTest::newRow("only spaces") << " \n\t, "
                                 << "empty";
    QTest::newRow("no move first") << "L0 0 10 10 0 10 Z"
                                   << "begin with a move";
    QTest::newRow("numbers first") << "0 0 10 10"
                                   << "begin with a move";
    QTest::newRow("only a move") << "M0 0"
                                 << "draws nothing";
    QTest::newRow("not closed") << "M0 0 L10 0 L10 10"
                                << "not closed";
    QTest::newRow("two outlines") << "M0 0 L10 0 L10 10 Z M20 20 L30 20 L30 30 Z"
                                  << "2 outlines";
    QTest::newRow("drawn on after Z") << "M0 0 L10 0 L10 10 Z L-5 -5 L-5 0 Z"
                                      << "2 outlines";
    QTest::newRow("bow tie") << "M0 0 L10 10 L10 0 L0 10 Z"
                             << "crosses";
    QTest::newRow("touches itself") << "M0 0 L10 0 L10 10 L5 0 L0 10 Z"
                                    << "crosses";
    QTest::newRow("a line there and back") << "M0 0 L10 0 Z"
                                           << "no area";
    QTest::newRow("spike back") << "M0 0 L10 0 L10 10 L10 5 L0 10 Z"
                                << "turns back";
    // 1e999 overflows a double.
    QTest::newRow("too large") << "M0 0 L1e999 0 L0 1 Z"
                               << "too large";
    QTest::newRow("beyond the bound") << "M0 0 L2e9 0 L0 1 Z"
                                      << "too large";
    // Each relative step is small, but the start already sits at 1e9, so the steps carry the
    // position past it.
    QTest::newRow("relative steps beyond the bound") << "m50 1e9 t205,5 h10 v10 h-10 z"
                                                     << "farther out than 1e+09";
    QTest::newRow("not a number") << "M0 0 Lnan 0 L0 1 Z"
                                  << "where a number belongs";
    QTest::newRow("unknown command") << "M0 0 X1 1"
                                     << "unknown command X";
    QTest::newRow("a lone sign") << "M0 0 L- 0 L0 1 Z"
                                 << "where a number belongs";
    QTest::newRow("ends too early") << "M0 0 L10"
                                    << "where a number belongs";
    QTest::newRow("numbers after Z") << "M0 0 L10 0 L10 10 Z 5 5"
                                     << "after a Z";
    QTest::newRow("bad arc flag") << "M0 0 A5 5 0 2 0 10 0 Z"
                                  << "flags";
    // 2600 repeats of two commands plus the move come to 5201 commands.
    QTest::newRow("too many commands")
        << QString::fromStdString("M0 0" + repeated(" l1 1 l-1 -1", 2600))
        << "more than 5000 commands";
    // 200 curves pass the point limit only if flattening gives them more than 20 points each on
    // average.
    QTest::newRow("too many points")
        << QString::fromStdString("M0 0" + repeated(" c0 -1000 1 -1000 1 0", 200) +
                                  " L200 10 L0 10 Z")
        << "more than 4000 points";
    // 100001 digits in one number push the text over the length limit.
    QTest::newRow("too long") << QString::fromStdString("M0 0 L" + std::string(100001, '0'))
                              << "longer than";
}

// Bad data is refused with a sentence that names the reason, and no outline.
void TestPiecePath::badData()
{
    QFETCH(QString, data);
    QFETCH(QString, words);
    const PiecePath path = readPiecePath(data.toStdString());
    // The words only need to appear somewhere in the sentence.
    QVERIFY2(QString::fromStdString(path.problem).contains(words),
             qPrintable(QString::fromStdString(path.problem)));
    QVERIFY(path.points.empty());
    // A failed check above returns first, so back() here is only reached with a problem that is
    // not empty.
    QVERIFY(path.problem.back() == '.');
}

// The first outline of data with several, written absolute, reads as that
// outline on its own.
void TestPiecePath::firstOutlineKeepsTheShape()
{
    // The second outline is dropped, and the relative commands of the first come back absolute and
    // closed with Z.
    const std::string first = firstOutline("m5 5 h10 v10 c-3 3 -7 3 -10 0 z m20 0 h1 v1 z");
    QVERIFY(first.find('m') == std::string::npos);
    QCOMPARE(first.back(), 'Z');
    const PiecePath a = readPiecePath(first);
    // The same shape written by hand in absolute commands must give the same vertices.
    const PiecePath b = readPiecePath("M5 5 L15 5 L15 15 C12 18 8 18 5 15 Z");
    QVERIFY(a.problem.empty());
    QCOMPARE(a.points.size(), b.points.size());
    for (std::size_t i = 0; i < a.points.size(); ++i)
        QVERIFY(std::abs(a.points[i].x - b.points[i].x) < 1e-12 &&
                std::abs(a.points[i].y - b.points[i].y) < 1e-12);
    // Data that cannot be read gives an empty string.
    QVERIFY(firstOutline("M0 0 X").empty());
}

// A circle drawn with arcs is the circle piece, to within its flattening.
void TestPiecePath::arcCircleRollsAsTheCircle()
{
    PieceShape shape;
    shape.kind = PieceKind::Path;
    shape.path = readPiecePath(kArcCircle).points;
    const double R = 100;
    const PieceOutline path(shape, R);
    const PieceOutline circle(PieceShape{}, R);
    for (const bool outside : {false, true}) {
        for (int j = 0; j <= 1000; ++j) {
            const double s = closingTravel(100, 37) * j / 1000;
            const PiecePoint a = rollingPoint(path, s, 37, 50, outside);
            const PiecePoint b = rollingPoint(circle, s, 37, 50, outside);
            const double off = std::hypot(a.pen.x - b.pen.x, a.pen.y - b.pen.y);
            // A loose tolerance of a hundredth of R, because the arcs are flattened into straight
            // pieces.
            if (off > 1e-2 * R)
                QFAIL(qPrintable(QStringLiteral("s = %1: pen off by %2").arg(s).arg(off)));
        }
    }
}

RSX_TEST_MAIN(TestPiecePath)
#include "tst_piecepath.moc"
