// Points of one design: the classic formula on the circle against the wheel
// rolling along each kind of piece. The piece's arc-length table is built
// once per curve, outside the timed points; its own cost is timed apart.

#include "Curve.h"
#include "DrawTarget.h"
#include "DrawingRun.h"
#include "Piece.h"
#include "WorstSeries.h"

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

// Counts the drawing calls and keeps the last point, so that nothing is
// drawn and nothing is optimised away.
class CountingTarget : public DrawTarget {
public:
    void setDrawWidth(int) override {}
    void setDrawStyle(int) override {}
    void plotstart(float x, float y, ColourValue) override { take(x, y); }
    void lineto(float x, float y, ColourValue) override { take(x, y); }
    void dot(float x, float y, ColourValue) override { take(x, y); }
    void circle(float x, float y, float, ColourValue) override { take(x, y); }

    long calls = 0;
    float last = 0;

private:
    void take(float x, float y)
    {
        ++calls;
        last = x + y;
    }
};

PieceSettings seriesPiece(int index)
{
    PieceSettings p;
    switch (index) {
    case 1:
        p.form = PieceForm::Racetrack;
        p.straight = 100;
        break;
    case 2:
        p.form = PieceForm::Circle;
        p.turn = 30; // the circle by the general way: the formula, then turned
        break;
    case 3:
        p.form = PieceForm::Polygon;
        p.sides = 16;
        p.roundness = 20;
        p.pull = 100;
        break;
    case 4:
        p.form = PieceForm::Path;
        p.path = "M50 90 C20 65 0 45 0 25 C0 5 25 -5 50 20 C75 -5 100 5 100 25 C100 45 80 65 50 "
                 "90 Z";
        break;
    default:
        break;
    }
    return p;
}

const char *const kSeriesNames[] = {"classic circle", "racetrack", "turned circle", "16-star",
                                    "path (heart)"};

// The heaviest series the program draws (361 curves of 402 calls), the whole
// drawing run without a canvas: on the classic circle, and on pieces, with
// the same points per curve. The pieces' tables are built inside the run, so
// their cost is part of the figure.
void BM_WorstSeries(benchmark::State &state)
{
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(kSeriesNames[index]);
    DesignParameters p = rsxbench::worstSeries(1);
    p.division = 1;
    p.extras.piece = seriesPiece(index);
    long calls = 0;
    for (auto _ : state) {
        rsxbench::SeriesHost host(p);
        CountingTarget target;
        drawdesign(host, target);
        calls = target.calls;
        benchmark::DoNotOptimize(target.last);
    }
    state.counters["calls"] = static_cast<double>(calls);
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_WorstSeries)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
