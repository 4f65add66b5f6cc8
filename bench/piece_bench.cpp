// Points of one design: the classic formula on the circle against the wheel
// rolling along each kind of piece. The piece's arc-length table is built
// once per curve, outside the timed points; its own cost is timed apart.

#include "Curve.h"
#include "Piece.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace rsx;

constexpr int R = 100;
constexpr int r = 37;
constexpr double hole = 10;

PieceShape shapeOf(int index)
{
    PieceShape s;
    switch (index) {
    case 1:
        s.kind = PieceKind::Racetrack;
        s.straight = 80;
        break;
    case 2:
        s.kind = PieceKind::Oval;
        s.aspect = 0.4;
        break;
    case 3:
        s.kind = PieceKind::Polygon;
        s.sides = 6;
        s.roundness = 0.3;
        break;
    case 4:
        s.kind = PieceKind::Polygon;
        s.sides = 16;
        s.roundness = 0.2;
        s.pull = 1;
        break;
    default:
        break;
    }
    return s;
}

const char *const kNames[] = {"circle", "racetrack", "oval", "hexagon", "16-star"};

// The classic curve's points as the drawing run asks for them: one whole
// curve of S + 1 loop values.
void BM_ClassicPoint(benchmark::State &state)
{
    const CurveGeometry g = setupcurve(R, r, hole, 0, -0.1, -0.1);
    std::vector<double> us;
    for (double u = 0; u <= g.total + g.increment; u += g.increment)
        us.push_back(u);
    for (auto _ : state) {
        for (const double u : us) {
            const CurvePoint p = curvepoint(g, R, r, u, 1, false, false, false, false, false,
                                            CurveForm::Hypocycloid, 0, 0, 0, 0);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(us.size()));
}
BENCHMARK(BM_ClassicPoint);

// The same number of points along the closing travel of each piece.
void BM_PiecePoint(benchmark::State &state)
{
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(kNames[index]);
    const PieceOutline piece(shapeOf(index), R);
    const double travel = closingTravel(R, r);
    const int points = 401;
    std::vector<double> ss;
    for (int j = 0; j < points; ++j)
        ss.push_back(travel * j / (points - 1));
    const double d = r * (hole / 10 + 1.2);
    for (auto _ : state) {
        for (const double s : ss) {
            const PiecePoint p = rollingPoint(piece, s, r, d, false);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_PiecePoint)->DenseRange(0, 4);

// Building the arc-length table of a piece.
void BM_PieceTable(benchmark::State &state)
{
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(kNames[index]);
    const PieceShape shape = shapeOf(index);
    int knots = 0;
    for (auto _ : state) {
        const PieceOutline piece(shape, R);
        knots = piece.sampleCount();
        benchmark::DoNotOptimize(knots);
    }
    state.counters["knots"] = knots;
}
BENCHMARK(BM_PieceTable)->DenseRange(0, 4);

} // namespace

BENCHMARK_MAIN();
