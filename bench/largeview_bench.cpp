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
// - RedrawCircles: Redraw of the same series in circles (some 145,000 rings
//   of the pen's width), the heaviest picture for the view's filler.
// - WindowHeavyCircles: DRAW of that series in the window with the view
//   open at 2560 x 1440, timed as a person sees it: the pictures shown
//   during the run, the time from the run's end until the view holds every
//   circle, from UNDO of a CLEAR until it does, and of a fresh redraw of
//   the same picture (as a zoom makes it) for comparison.
//
// CPU time here is the process's (all threads), real time the wall clock.

#include "DesignCanvas.h"
#include "DrawingRun.h"
#include "FixedSettingsHost.h"
#include "Form1.h"
#include "LargeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "BenchSupport.h"
#include "DrawnSeries.h"
#include "WindowRunHost.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <time.h>

namespace {

using namespace rsx;

// The heaviest series drawn in circles: some 145,000 circles, each a ring
// of the pen's width.
DesignParameters heavyCircles(int thickness)
{
    DesignParameters p = rsxbench::worstSeries(thickness);
    p.drawingmode = rsx::text::kCircles;
    return p;
}

// The whole picture of `settings` drawn again at 2560 x 1440.
void redraw(benchmark::State &state, const DesignParameters &settings)
{
    // The same shapes drawn twice, in lists of their own: each restore is a
    // new drawing to the view.
    const CanvasImage lists[2] = {rsxbench::drawnCanvas(settings), rsxbench::drawnCanvas(settings)};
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

void BM_LargeViewRedraw(benchmark::State &state)
{
    redraw(state, rsxbench::worstSeries(int(state.range(0))));
}

void BM_LargeViewRedrawCircles(benchmark::State &state)
{
    redraw(state, heavyCircles(int(state.range(0))));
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
        form.document().canvas().clear();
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

// Lets the window's events through until `done` says so (two minutes at
// most); the milliseconds that took.
double waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 120'000) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return double(waited.nsecsElapsed()) / 1e6;
}

// DRAW of the heavy circle series in the window with the large view open at
// 2560 x 1440, as a person sees it: the time measured is the run's; the
// counters say how many pictures the view showed during the run
// (`pictures`), how long after the run its picture held every circle
// (`after_run_ms`), and how long after UNDO of a CLEAR (`after_undo_ms`).
void BM_WindowHeavyCircles(benchmark::State &state)
{
    Form1 &form = *theWindow;
    rsxbench::setWorstSeries(form, int(state.range(0)));
    FieldValue circles;
    circles.text = rsx::text::kCircles;
    form.document().applyField(Field::DrawingMode, circles);
    form.showLargeView();
    form.largeView()->resize(2560, 1440);
    LargeView &view = form.largeView()->view();
    view.fit();
    // The whole drawing as a fresh redraw shows it, to compare with.
    form.document().clearWithUndo();
    form.drawdesign();
    view.setZoom(view.zoom());
    const QImage whole = view.drawing().copy();
    const auto complete = [&view, &whole] { return view.shownDrawing() == whole; };
    double pictures = 0, afterRun = 0, afterUndo = 0, redrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.document().clearWithUndo();
        view.drawing();
        QCoreApplication::processEvents();
        const std::uint64_t taken = view.picturesTaken();
        state.ResumeTiming();
        form.drawdesign();
        state.PauseTiming();
        pictures += double(view.picturesTaken() - taken);
        afterRun += waitUntil(complete);
        form.document().clearWithUndo();
        view.drawing();
        QCoreApplication::processEvents();
        form.undoClicked();
        afterUndo += waitUntil(complete);
        // The same picture drawn afresh, as a zoom draws it.
        const std::uint64_t shown = view.picturesTaken();
        view.setZoom(view.zoom());
        redrawn += waitUntil([&] { return view.picturesTaken() > shown && complete(); });
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["pictures"] = pictures / runs;
    state.counters["after_run_ms"] = afterRun / runs;
    state.counters["after_undo_ms"] = afterUndo / runs;
    state.counters["redraw_ms"] = redrawn / runs;
    form.largeView()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FieldValue lines;
    lines.text = rsx::text::kLines;
    form.document().applyField(Field::DrawingMode, lines);
}

void args(benchmark::internal::Benchmark *b)
{
    rsxbench::thicknessArgs(b, {1, 10});
    b->MeasureProcessCPUTime()->UseRealTime();
}

} // namespace

BENCHMARK(BM_LargeViewRedraw)->Apply(args);
BENCHMARK(BM_LargeViewRedrawCircles)->Apply(args);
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
BENCHMARK(BM_WindowHeavyCircles)
    ->ArgName("thickness")
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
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
