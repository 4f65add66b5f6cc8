// The history of canvas steps and the session kept on disk.
//
// BM_GoToStep: going to a step of a history of 100 drawings of the heaviest
// series (each one drawn over the ones before, in other colours and places),
// through the window as View > History does, in an order that jumps far.
// BM_SeriesRun / BM_SeriesRunRecorded: the series drawn on a cleared canvas,
// without and with the step the window records after it (snapshot,
// thumbnail, an older step's pixels packed); their ratio is the history's
// share of a run.
// BM_RecordStep: that step alone.
// BM_AutosaveGuiThread: what keeping the session costs the GUI thread after
// a step, with a full history; the worker's writing is not timed (it is
// waited for outside the timing).

#include "DesignCanvas.h"
#include "DrawingHost.h"
#include "DrawingRun.h"
#include "Form1.h"
#include "SessionKeeper.h"

#include <QApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "WindowRunHost.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rsx;
using rsxbench::NoEventsHost;

Form1 *theWindow = nullptr;

void set(Field field, int value)
{
    FieldValue v;
    v.number = value;
    theWindow->document().applyField(field, v);
}

void setSeries()
{
    set(Field::LargeWheel, 100);
    set(Field::SmallWheel, 37);
    set(Field::HoleNumber, 360);
    set(Field::AutoHole, 1);
    set(Field::Thickness, 1);
}

void runSeries()
{
    NoEventsHost host(*theWindow);
    drawdesign(host, theWindow->document().canvas());
}

void record()
{
    Form1 &form = *theWindow;
    form.document().history().record(
        StepKind::Draw, QStringLiteral("series"), form.document().designText(),
        form.document().canvas().snapshot(), form.document().canvas().backcolour());
}

// 100 drawings of the series, each over the last, moved and recoloured.
void fillHistory()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    Form1 &form = *theWindow;
    form.document().history().clear();
    form.document().canvas().clear();
    DesignCanvas scratch;
    NoEventsHost host(form);
    drawdesign(host, scratch);
    const DrawnShapes shapes = scratch.drawn().shapes;
    for (int step = 0; step < kHistoryMaxSteps; ++step) {
        const float dx = float((step * 37) % 900) - 450;
        const float dy = float((step * 53) % 900) - 450;
        const ColourValue tint = ColourValue(step * 2654435u) & 0xffffff;
        DesignCanvas &canvas = form.document().canvas();
        for (const DrawnShape &s : shapes) {
            const ColourValue colour = s.colour ^ tint;
            switch (s.kind) {
            case DrawnKind::PlotStart:
                canvas.plotstart(s.x + dx, s.y + dy, colour);
                break;
            case DrawnKind::LineTo:
                canvas.lineto(s.x + dx, s.y + dy, colour);
                break;
            case DrawnKind::Dot:
                canvas.dot(s.x + dx, s.y + dy, colour);
                break;
            case DrawnKind::Circle:
                canvas.circle(s.x + dx, s.y + dy, s.radius, colour);
                break;
            }
        }
        record();
    }
}

void BM_GoToStep(benchmark::State &state)
{
    setSeries();
    fillHistory();
    Form1 &form = *theWindow;
    int at = 0;
    for (auto _ : state) {
        // Far from the step before: 0, 61, 22, 83, ...
        at = (at + 61) % form.document().history().size();
        form.document().goToStep(at);
        benchmark::DoNotOptimize(form.document().canvas().image().constBits());
    }
}

void BM_SeriesRun(benchmark::State &state)
{
    setSeries();
    for (auto _ : state) {
        theWindow->document().canvas().clear();
        runSeries();
    }
}

void BM_SeriesRunRecorded(benchmark::State &state)
{
    setSeries();
    theWindow->document().history().clear();
    for (auto _ : state) {
        theWindow->document().canvas().clear();
        runSeries();
        record();
    }
}

// The step alone, on the canvas the series left.
void BM_RecordStep(benchmark::State &state)
{
    setSeries();
    theWindow->document().canvas().clear();
    runSeries();
    theWindow->document().history().clear();
    for (auto _ : state)
        record();
}

void BM_AutosaveGuiThread(benchmark::State &state)
{
    setSeries();
    fillHistory();
    QTemporaryDir folder;
    SessionKeeper keeper(folder.path() + QStringLiteral("/session"));
    keeper.save(theWindow->document().history(), theWindow->document().designText());
    keeper.waitUntilWritten();
    for (auto _ : state) {
        state.PauseTiming();
        keeper.waitUntilWritten();
        theWindow->document().canvas().dot(3000, 3000, 255);
        record();
        state.ResumeTiming();
        keeper.save(theWindow->document().history(), theWindow->document().designText());
    }
    keeper.waitUntilWritten();
}

BENCHMARK(BM_GoToStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesRunRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMillisecond);
// Each step waits for the worker's writing, outside the timing: a fixed
// number of steps keeps that bounded.
BENCHMARK(BM_AutosaveGuiThread)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QApplication app(argc, argv);
    Form1 form;
    theWindow = &form;
    return rsxbench::runBenchmarks(argc, argv);
}
