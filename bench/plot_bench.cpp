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

void thicknesses(benchmark::internal::Benchmark *b)
{
    rsxbench::thicknessArgs(b, {1});
}

BENCHMARK(BM_PlotDrawing)->Apply(thicknesses);
BENCHMARK(BM_PlotReady)->Apply(thicknesses);

} // namespace

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    return rsxbench::runBenchmarks(argc, argv);
}
