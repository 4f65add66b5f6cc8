// The animations of the pen at work on the heaviest series the program
// draws (R = 100, r = 37, hole stepping 0..360: 361 curves, one frame each)
// and of one curve of it in 120 frames, 600 pixels across: the time, the
// file's size and the process's peak memory so far (run one benchmark at a
// time with --benchmark_filter for a peak of its own).

#include "Animation.h"
#include "DesignCanvas.h"
#include "DesignParameters.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>

#include "BenchSupport.h"
#include "DrawnSeries.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace rsx;

// The series, or its curve with hole 300 alone (DRAW without a series draws
// it twice over), drawn at thickness 1, as the canvas keeps it.
const CanvasImage &drawn(bool series)
{
    static std::map<bool, CanvasImage> cache;
    CanvasImage &image = cache[series];
    if (image.isNull()) {
        DesignParameters p = rsxbench::worstSeries(1);
        if (!series) {
            p.autohole = false;
            p.holenumber = 300;
        }
        p.colourcount = text::kThreeColours;
        p.colourmode = text::kWithin;
        image = rsxbench::drawnCanvas(p);
    }
    return image;
}

// The process's peak resident memory so far, in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

void animation(benchmark::State &state, bool series, AnimationFormat format)
{
    const CanvasImage &image = drawn(series);
    AnimationOptions options;
    options.format = format;
    options.width = 600;
    options.curveFrames = 120;
    QByteArray file;
    for (auto _ : state) {
        file.clear();
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        if (!writeAnimation(*image.drawn(), options, &buffer))
            state.SkipWithError("the animation failed");
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["frames"] =
        double(animationFrames(*image.drawn(), options.curveFrames, options.delay).size());
    state.counters["MB"] = double(file.size()) / 1e6;
    state.counters["peakMB"] = peakMegabytes();
}

void BM_GifSeries600(benchmark::State &state)
{
    animation(state, true, AnimationFormat::Gif);
}

void BM_WebpSeries600(benchmark::State &state)
{
    animation(state, true, AnimationFormat::Webp);
}

void BM_GifCurve600(benchmark::State &state)
{
    animation(state, false, AnimationFormat::Gif);
}

void BM_WebpCurve600(benchmark::State &state)
{
    animation(state, false, AnimationFormat::Webp);
}

BENCHMARK(BM_GifSeries600)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WebpSeries600)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GifCurve600)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WebpCurve600)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    return rsxbench::runBenchmarks(argc, argv);
}
