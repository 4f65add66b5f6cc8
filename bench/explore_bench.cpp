// View > Explore on the heaviest series: the 3 x 3 grid made and drawn at
// 200 pixels a tile, the first tile's time (the design now, which the window
// shows while it searches the rest), the grid's designs alone, and how soon
// a grid being made stops once a newer one cancels it.

#include "BenchSupport.h"
#include "JobRunner.h"
#include "Variations.h"

#include <QGuiApplication>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int kTile = 200;

rsx::VaryOptions options()
{
    rsx::VaryOptions o;
    o.seed = 1;
    o.amount = 30;
    return o;
}

// Every tile, as the window's job draws them.
void BM_ExploreGrid(benchmark::State &state)
{
    const rsx::VaryBase base = rsx::varyBaseOf(rsxbench::worstSeries(int(state.range(0))));
    for (auto _ : state) {
        const rsx::VariationGrid grid = rsx::makeVariationGrid(base, options());
        for (const rsx::Variation &tile : grid.tiles)
            if (tile.valid)
                benchmark::DoNotOptimize(rsx::drawVariation(tile.design, kTile));
    }
}

// The window's first tile: the design now, drawn before the grid is searched.
void BM_ExploreFirstTile(benchmark::State &state)
{
    const rsx::VaryBase base = rsx::varyBaseOf(rsxbench::worstSeries(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(rsx::drawVariation(base.design, kTile));
}

// The grid's designs alone: each candidate checked as Load and the run take it.
void BM_ExploreGridDesigns(benchmark::State &state)
{
    const rsx::VaryBase base = rsx::varyBaseOf(rsxbench::worstSeries(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(rsx::makeVariationGrid(base, options()));
}

// From cancel() to the worker's end, the grid's job caught a few
// milliseconds into its work (making the grid, or drawing a tile).
void BM_ExploreCancel(benchmark::State &state)
{
    const rsx::VaryBase base = rsx::varyBaseOf(rsxbench::worstSeries(int(state.range(0))));
    rsx::JobRunner runner;
    for (auto _ : state) {
        std::atomic<bool> started{false};
        runner.request([&base, &started](const rsx::JobControl &control) {
            started = true;
            const auto cancelled = [&control] { return control.isCancelled(); };
            const rsx::VariationGrid grid = rsx::makeVariationGrid(base, options(), cancelled);
            for (const rsx::Variation &tile : grid.tiles)
                if (tile.valid && !control.isCancelled())
                    benchmark::DoNotOptimize(rsx::drawVariation(tile.design, kTile, cancelled));
        });
        while (!started)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(1)));
        const auto from = std::chrono::steady_clock::now();
        runner.cancel();
        runner.waitUntilIdle();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
    }
}

} // namespace

BENCHMARK(BM_ExploreGrid)->ArgName("thickness")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreFirstTile)->ArgName("thickness")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreGridDesigns)->ArgName("thickness")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreCancel)
    ->ArgNames({"thickness", "after_ms"})
    ->Args({1, 5})
    ->Args({1, 60})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    return rsxbench::runBenchmarks(argc, argv);
}
