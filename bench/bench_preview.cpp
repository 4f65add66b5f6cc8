// The preview, from a settings change to the overlay ready, for one curve
// (R = 100, r = 37) and for the heaviest series (the same wheels, hole
// stepping 0..360: 361 curves of 402 calls), LINES mode, thickness 1.
//
// BM_PreviewRender: the drawing run with the preview's host onto the
// overlay, on the calling thread.
// BM_PreviewRenderCircles: the same for the heaviest circle design.
// BM_PreviewWorker: a request handed to the worker thread until its result
// arrives back on the calling thread (both hand-overs included); every
// request is a change.
// BM_PreviewWindow: a slider of the real window moved by one step until the
// canvas view holds the new overlay: the window's coalescing, the request,
// the worker, the queued result and the view's update, everything but the
// screen itself.

#include "CanvasView.h"
#include "Form1.h"
#include "PreviewRun.h"
#include "PreviewWorker.h"
#include "Settings.h"

#include "ui_Form1.h"

#include <QApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rsx;

Form1 *theWindow = nullptr;

bool seriesArg(const benchmark::State &state)
{
    return state.range(0) != 0;
}

void setField(Form1 &form, Field field, int value)
{
    FieldValue v;
    v.number = value;
    form.document().applyField(field, v);
}

// The window set to one curve or to the series.
Form1 &window(bool series)
{
    Form1 &form = *theWindow;
    setField(form, Field::LargeWheel, 100);
    setField(form, Field::SmallWheel, 37);
    setField(form, Field::HoleNumber, series ? 360 : 0);
    setField(form, Field::AutoHole, series ? 1 : 0);
    return form;
}

// Two settings that differ by one step of the large wheel, taken in turn.
DesignParameters settingsFor(bool series, int turn)
{
    DesignParameters s = window(series).document().design();
    s.largewheel += turn % 2;
    return s;
}

void BM_PreviewRender(benchmark::State &state)
{
    const DesignParameters a = settingsFor(seriesArg(state), 0);
    const DesignParameters b = settingsFor(seriesArg(state), 1);
    int turn = 0;
    for (auto _ : state) {
        PreviewResult r = renderPreview(++turn % 2 ? a : b);
        benchmark::DoNotOptimize(r.overlay);
    }
}

// The heaviest circle design: the same series in CIRCLES mode, circles of
// radius 1000 twips (66 pixels) at thickness 100, so every one of the
// 144,761 circles is a ring some 230 pixels across.
void BM_PreviewRenderCircles(benchmark::State &state)
{
    DesignParameters a = settingsFor(true, 0);
    DesignParameters b = settingsFor(true, 1);
    for (DesignParameters *s : {&a, &b}) {
        s->drawingmode = text::kCircles;
        s->circleradius = 1000;
        s->thickness = 100;
    }
    int turn = 0;
    for (auto _ : state) {
        PreviewResult r = renderPreview(++turn % 2 ? a : b);
        benchmark::DoNotOptimize(r.overlay);
    }
}

void BM_PreviewWorker(benchmark::State &state)
{
    const DesignParameters a = settingsFor(seriesArg(state), 0);
    const DesignParameters b = settingsFor(seriesArg(state), 1);
    PreviewWorker worker;
    quint64 finished = 0;
    QObject::connect(
        &worker, &PreviewWorker::ready, &worker,
        [&](quint64 generation, const QImage &, const QString &) { finished = generation; });
    int turn = 0;
    for (auto _ : state) {
        // The result arrives queued on this thread, as in the window.
        const std::uint64_t generation = worker.request(++turn % 2 ? a : b);
        while (finished != generation)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

void BM_PreviewWindow(benchmark::State &state)
{
    Form1 &form = window(seriesArg(state));
    form.setPreviewShown(true);
    CanvasView &view = *form.testUi().canvasView;
    QScrollBar &slider = *form.testUi().largeWheelSlider;
    const auto waitForPreview = [&] {
        const qint64 before = view.preview().cacheKey();
        while (!form.previewUpToDate() || view.preview().cacheKey() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };
    slider.setValue(101);
    waitForPreview();
    int turn = 0;
    for (auto _ : state) {
        slider.setValue(++turn % 2 ? 100 : 101);
        waitForPreview();
    }
    form.setPreviewShown(false);
}

void cases(benchmark::internal::Benchmark *b)
{
    b->ArgName("series")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PreviewRender)->Apply(cases);
BENCHMARK(BM_PreviewRenderCircles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewWorker)->Apply(cases);
BENCHMARK(BM_PreviewWindow)->Apply(cases);

} // namespace

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QApplication app(argc, argv);
    // The preview switch is kept in a file of the benchmark's own.
    QTemporaryDir settings;
    setSettingsFile(settings.filePath(QStringLiteral("rosetrix.conf")));
    Form1 form;
    theWindow = &form;
    return rsxbench::runBenchmarks(argc, argv);
}
