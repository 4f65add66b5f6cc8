// The large view on the heaviest series the program draws (R = 100, r = 37,
// hole stepping 0..360: 361 curves, about 145,000 line segments):
//
// - Redraw: the whole picture drawn again from the canvas's list at
//   2560 x 1440 (a new list each time: its shapes made again as true curves,
//   then filled), as after UNDO, a clear or Load.
// - Zoom and Pan: the worst series zoomed in and out, or dragged, in a
//   1920 x 1080 view (the shapes kept, the part in view filled again).
// - RunWithView: the drawing run with the view following it curve by curve
//   at 2560 x 1440, as the window does while the large view is open, beside
//   the same run without it (RunAlone). The counter `follow_ms` is what the
//   view costs the run's thread per curve (its CPU time); the filling goes
//   on on the view's own thread. RunWithViewFinished also waits for the
//   view's picture of the whole series.
// - WindowRun: DRAW in the real (offscreen) main window, its events let
//   through between curves as always, with the large view's window open at
//   2560 x 1440 (view:1) or not (view:0): what the view costs a run in the
//   window, its picture painted as it comes.
//
// CPU time here is the process's (all threads), real time the wall clock.

#include "DesignCanvas.h"
#include "DrawingRun.h"
#include "FixedSettingsHost.h"
#include "Form1.h"
#include "LargeView.h"

#include <QApplication>

#include "BenchSupport.h"
#include "DrawnSeries.h"
#include "WindowRunHost.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <time.h>

namespace {

using namespace rsx;

void BM_LargeViewRedraw(benchmark::State &state)
{
    // The same shapes drawn twice, in lists of their own: each restore is a
    // new drawing to the view. (Snapshots of one canvas would share the
    // list's blocks, which the view takes for the same drawing.)
    const int thickness = int(state.range(0));
    const CanvasImage lists[2] = {rsxbench::drawnSeries(thickness),
                                  rsxbench::drawnCanvas(rsxbench::worstSeries(thickness))};
    DesignCanvas canvas;
    canvas.restore(lists[1]);
    LargeView view(canvas);
    view.resize(2560, 1440);
    view.fit();
    int i = 0;
    for (auto _ : state) {
        canvas.restore(lists[i++ % 2]);
        view.follow();
        benchmark::DoNotOptimize(view.drawing().constBits());
    }
    state.counters["width"] = view.canvasRect().width();
}

// Zoom in and out round the centre, or drag, of a 1920 x 1080 view.
void moveView(benchmark::State &state, bool zoom)
{
    DesignCanvas canvas;
    canvas.restore(rsxbench::drawnSeries(int(state.range(0))));
    LargeView view(canvas);
    view.resize(1920, 1080);
    view.fit();
    view.setZoom(2.5);
    view.drawing();
    int i = 0;
    for (auto _ : state) {
        const bool back = i++ % 2;
        if (zoom)
            view.setZoom(back ? 2.5 : 3.2);
        else
            view.pan(back ? QPoint(-60, -35) : QPoint(60, 35));
        benchmark::DoNotOptimize(view.drawing().constBits());
    }
}

void BM_LargeViewZoom(benchmark::State &state)
{
    moveView(state, true);
}

void BM_LargeViewPan(benchmark::State &state)
{
    moveView(state, false);
}

// The run's host with the view following between curves, as the window's
// refresh does; the time that costs the run's own thread is summed apart.
class ViewHost : public FixedSettingsHost {
public:
    ViewHost(const DesignParameters &settings, LargeView *view)
        : FixedSettingsHost(settings), m_view(view)
    {
    }
    bool betweenCurves(const RunProgress &) override
    {
        if (m_view) {
            const double start = threadSeconds();
            m_view->follow();
            viewSeconds += threadSeconds() - start;
            ++curves;
        }
        // The window lets events through here (with or without the view):
        // the pictures the view's filler hands out arrive.
        QCoreApplication::processEvents();
        return true;
    }
    double viewSeconds = 0;
    long curves = 0;

private:
    static double threadSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    LargeView *m_view;
};

// `view`: 0 none, 1 the view following (the run does not wait for it),
// 2 the same and the view's picture finished at the end.
void runSeries(benchmark::State &state, int view)
{
    const DesignParameters settings = rsxbench::worstSeries(int(state.range(0)));
    DesignCanvas canvas;
    LargeView largeView(canvas);
    largeView.resize(2560, 1440);
    largeView.fit();
    ViewHost host(settings, view > 0 ? &largeView : nullptr);
    for (auto _ : state) {
        canvas.clear();
        drawdesign(host, canvas);
        if (view == 2)
            benchmark::DoNotOptimize(largeView.drawing().constBits());
    }
    if (view > 0 && host.curves > 0)
        state.counters["follow_ms"] = 1000.0 * host.viewSeconds / double(host.curves);
}

void BM_RunAlone(benchmark::State &state)
{
    runSeries(state, 0);
}

void BM_RunWithView(benchmark::State &state)
{
    runSeries(state, 1);
}

void BM_RunWithViewFinished(benchmark::State &state)
{
    runSeries(state, 2);
}

// The one main window, made in main() after the application.
Form1 *theWindow = nullptr;

void BM_WindowRun(benchmark::State &state)
{
    Form1 &form = *theWindow;
    const bool withView = state.range(0) != 0;
    rsxbench::setWorstSeries(form, int(state.range(1)));
    if (withView) {
        form.showLargeView();
        form.largeView()->resize(2560, 1440);
        form.largeView()->view().fit();
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        form.canvas().clear();
        if (withView)
            form.largeView()->view().drawing();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.drawdesign();
    }
    if (form.largeView()) {
        form.largeView()->close();
        // Gone now, not at the next turn of an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void args(benchmark::internal::Benchmark *b)
{
    rsxbench::thicknessArgs(b, {1, 10});
    b->MeasureProcessCPUTime()->UseRealTime();
}

} // namespace

BENCHMARK(BM_LargeViewRedraw)->Apply(args);
BENCHMARK(BM_LargeViewZoom)->Apply(args);
BENCHMARK(BM_LargeViewPan)->Apply(args);
BENCHMARK(BM_RunAlone)->Apply(args);
BENCHMARK(BM_RunWithView)->Apply(args);
BENCHMARK(BM_RunWithViewFinished)->Apply(args);
BENCHMARK(BM_WindowRun)
    ->ArgNames({"view", "thickness"})
    ->ArgsProduct({{0, 1}, {1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    theWindow = &form;
    return rsxbench::runBenchmarks(argc, argv);
}
