// Strokes for the machines that draw, on the heaviest series the program
// draws (R = 100, r = 37, hole stepping 0..360, LINES mode) on an A4 sheet:
// the picture's shapes made into strokes, and the strokes made plot-ready
// (joined, ordered, closed ones started nearest), with the pen's way up
// before and after in metres.

#include "DesignCanvas.h"
#include "PlotPaths.h"
#include "VectorShapes.h"

#include <QGuiApplication>

#include "BenchSupport.h"
#include "DrawnSeries.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rsx;

const QSizeF kA4(210, 297);

void BM_PlotDrawing(benchmark::State &state)
{
    const std::vector<VectorShape> shapes =
        vectorShapes(*rsxbench::drawnSeries(int(state.range(0))).drawn());
    std::size_t strokes = 0;
    for (auto _ : state) {
        const PlotDrawing drawing = plotDrawing(shapes, kA4, 10);
        strokes = drawing.strokes.size();
        benchmark::DoNotOptimize(drawing.strokes.data());
    }
    state.counters["strokes"] = double(strokes);
}

void BM_PlotReady(benchmark::State &state)
{
    const PlotDrawing drawing =
        plotDrawing(vectorShapes(*rsxbench::drawnSeries(int(state.range(0))).drawn()), kA4, 10);
    PlotDrawing ready;
    for (auto _ : state) {
        ready = plotReady(drawing, PlotOptions());
        benchmark::DoNotOptimize(ready.strokes.data());
    }
    const PlotSpeeds speeds;
    state.counters["up_m_before"] = plotFigures(drawing, speeds).penUpMm / 1000;
    state.counters["up_m_after"] = plotFigures(ready, speeds).penUpMm / 1000;
    state.counters["strokes"] = double(ready.strokes.size());
}

// 100,000 short strokes scattered over the sheet: the order's cost where
// nothing joins and the nearest-neighbour search does all the work.
void BM_PlotReadyScattered(benchmark::State &state)
{
    PlotDrawing drawing;
    drawing.size = kA4;
    drawing.pens = {0};
    std::uint64_t x = 1;
    const auto next = [&x](double range) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return double(x >> 11) / double(1ull << 53) * range;
    };
    for (int i = 0; i < 100000; ++i) {
        PlotStroke s;
        const QPointF p(10 + next(190), 10 + next(277));
        s.points = {p, p + QPointF(next(2) - 1, next(2) - 1)};
        drawing.strokes.push_back(s);
    }
    PlotDrawing ready;
    for (auto _ : state) {
        PlotOptions o;
        o.improveMilliseconds = int(state.range(0));
        ready = plotReady(drawing, o);
        benchmark::DoNotOptimize(ready.strokes.data());
    }
    const PlotSpeeds speeds;
    state.counters["up_m_before"] = plotFigures(drawing, speeds).penUpMm / 1000;
    state.counters["up_m_after"] = plotFigures(ready, speeds).penUpMm / 1000;
}

void thicknesses(benchmark::internal::Benchmark *b)
{
    rsxbench::thicknessArgs(b, {1});
}

BENCHMARK(BM_PlotDrawing)->Apply(thicknesses);
BENCHMARK(BM_PlotReady)->Apply(thicknesses);
BENCHMARK(BM_PlotReadyScattered)
    ->Arg(0)
    ->Arg(300)
    ->ArgName("improve_ms")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    return rsxbench::runBenchmarks(argc, argv);
}
