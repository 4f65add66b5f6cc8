// The whole DRAW run as the window does it, against bare canvas drawing, on
// the heaviest series: R = 100, r = 37, hole stepping 0..360 (361 curves of
// 402 calls), LINES mode.
//
// BM_Run: the engine, a host that does what the window's does between curves
// (settings read from the panel model once per curve and answered from a
// copy at every point, the canvas handed to the screen once per curve) and
// the window's canvas. The event pump and the window's phases are left out:
// what they cost depends on the user.
// BM_RunWithoutDrawing: the same with a target that draws nothing, the
// engine's and the host's share of BM_Run.
// BM_BareCanvas: the same drawing calls replayed onto the canvas, taking the
// changed rectangle once per curve, as canvas_bench's BM_DesignCanvas does.

#include "DesignCanvas.h"
#include "DrawTarget.h"
#include "DrawingHost.h"
#include "DrawingRun.h"
#include "Form1.h"

#include <QApplication>

#include "BenchSupport.h"
#include "WindowRunHost.h"

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace {

using namespace rsx;
using rsxbench::NoEventsHost;

class NullTarget : public DrawTarget {
public:
    void setDrawWidth(int) override {}
    void setDrawStyle(int) override {}
    void plotstart(float, float, ColourValue) override {}
    void lineto(float, float, ColourValue) override {}
    void dot(float, float, ColourValue) override {}
    void circle(float, float, float, ColourValue) override {}
};

// The one window, made in main() after the application.
Form1 *theWindow = nullptr;

// The window set to the series at a thickness.
Form1 &window(int thickness)
{
    Form1 &form = *theWindow;
    rsxbench::setWorstSeries(form, thickness);
    return form;
}

void runOnce(Form1 &form, DrawTarget &target)
{
    NoEventsHost host(form);
    drawdesign(host, target);
}

// The calls of the series at a thickness, as the canvas recorded them.
const DrawnShapes &series(int thickness)
{
    static std::map<int, DrawnShapes> cache;
    DrawnShapes &shapes = cache[thickness];
    if (shapes.empty()) {
        Form1 &form = window(thickness);
        form.document().canvas().clear();
        runOnce(form, form.document().canvas());
        shapes = form.document().canvas().drawn().shapes;
    }
    return shapes;
}

void replay(const DrawnShapes &shapes, DesignCanvas &canvas, QRect &repainted)
{
    for (const DrawnShape &s : shapes) {
        if (s.width != canvas.drawwidth())
            canvas.setDrawWidth(s.width);
        if (s.style != canvas.drawstyle())
            canvas.setDrawStyle(s.style);
        switch (s.kind) {
        case DrawnKind::PlotStart:
            // A curve begins: the one before goes to the screen.
            repainted |= canvas.takeDirtyRect();
            canvas.plotstart(s.x, s.y, s.colour);
            break;
        case DrawnKind::LineTo:
            canvas.lineto(s.x, s.y, s.colour);
            break;
        case DrawnKind::Dot:
            canvas.dot(s.x, s.y, s.colour);
            break;
        case DrawnKind::Circle:
            canvas.circle(s.x, s.y, s.radius, s.colour);
            break;
        }
    }
    repainted |= canvas.takeDirtyRect();
}

void BM_Run(benchmark::State &state)
{
    Form1 &form = window(int(state.range(0)));
    for (auto _ : state) {
        form.document().canvas().clear();
        runOnce(form, form.document().canvas());
    }
    state.counters["calls"] = double(form.document().canvas().drawn().shapes.size());
}

void BM_RunWithoutDrawing(benchmark::State &state)
{
    Form1 &form = window(int(state.range(0)));
    NullTarget nothing;
    for (auto _ : state)
        runOnce(form, nothing);
}

void BM_BareCanvas(benchmark::State &state)
{
    const int thickness = int(state.range(0));
    const DrawnShapes &shapes = series(thickness);
    DesignCanvas canvas;
    canvas.setDrawWidth(thickness);
    for (auto _ : state) {
        canvas.clear();
        QRect repainted;
        replay(shapes, canvas, repainted);
        benchmark::DoNotOptimize(repainted);
    }
    state.counters["calls"] = double(shapes.size());
}

void thicknesses(benchmark::internal::Benchmark *b)
{
    rsxbench::thicknessArgs(b, {1, 10, 100});
}

BENCHMARK(BM_BareCanvas)->Apply(thicknesses);
BENCHMARK(BM_Run)->Apply(thicknesses);
BENCHMARK(BM_RunWithoutDrawing)->Apply(thicknesses);

} // namespace

int main(int argc, char **argv)
{
    // The window is made but never shown.
    rsxbench::useOffscreenByDefault();
    QApplication app(argc, argv);
    Form1 form;
    theWindow = &form;
    return rsxbench::runBenchmarks(argc, argv);
}
