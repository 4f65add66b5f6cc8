// Colour along the curve against one colour, on the heaviest series the
// program draws (R = 100, r = 37, hole stepping 0..360: 361 curves of 402
// calls), drawn by the real run onto the canvas. With the flow every segment
// takes its own colour, and by distance each curve is measured before it is
// drawn; the flow should cost at most a tenth more than one colour.
//
// Also the grouping of such a picture into a few pens, as the vector
// outputs draw it.

#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "DrawingRun.h"
#include "DrawnList.h"
#include "PenGroups.h"

#include <QGuiApplication>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rsx;

// Arguments: the flow (0 one colour, 1 by distance, 2 by lap, 3 by curve)
// and the thickness.
DesignParameters series(int flow, int thickness)
{
    DesignParameters p = rsxbench::worstSeries(thickness);
    p.colourcount = flow == 0 ? text::kOneColour : text::kFiveColours;
    if (flow > 0) {
        p.extras.flow.by = flow == 1 ? FlowBy::Distance : flow == 2 ? FlowBy::Lap : FlowBy::Curve;
        p.extras.flow.repeats = 3;
    }
    return p;
}

void BM_ColourFlowRun(benchmark::State &state)
{
    const DesignParameters p = series(int(state.range(0)), int(state.range(1)));
    DesignCanvas canvas;
    for (auto _ : state) {
        canvas.clear();
        rsxbench::SeriesHost host(p);
        drawdesign(host, canvas);
        benchmark::DoNotOptimize(canvas.takeDirtyRect());
    }
}

void BM_PenGroups(benchmark::State &state)
{
    DesignCanvas canvas;
    rsxbench::SeriesHost host(series(1, 1));
    drawdesign(host, canvas);
    const std::shared_ptr<const DrawnList> drawn = canvas.snapshot().drawn();
    for (auto _ : state) {
        const DrawnList grouped = groupedForPens(
            *drawn, PenGroups::forColours(drawnColours(*drawn), int(state.range(0))));
        benchmark::DoNotOptimize(grouped.shapes.size());
    }
    state.counters["shapes"] = double(drawn->shapes.size());
}

BENCHMARK(BM_ColourFlowRun)
    ->ArgNames({"flow", "thickness"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenGroups)->ArgName("pens")->Arg(6)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    return rsxbench::runBenchmarks(argc, argv);
}
