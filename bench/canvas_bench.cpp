// The canvas against a plain QPainter on the heaviest series the program can
// draw: R = 100, r = 37, hole stepping 0..360 (361 curves of 402 calls,
// about 145,000 line segments), LINES mode, at several thicknesses.
//
// The drawing calls are recorded once from the real drawing run and then
// replayed, so that only drawing is timed. After each curve the changed
// rectangle is taken, as the window does when it repaints.

#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "DrawTarget.h"
#include "DrawingHost.h"
#include "DrawingRun.h"

#include <QGuiApplication>
#include <QImage>

#include "BenchSupport.h"
#include "PainterTarget.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace rsx;

struct Call {
    enum Kind { Width, Style, PlotStart, LineTo, Dot, Circle, CurveEnd } kind;
    float x = 0;
    float y = 0;
    float radius = 0;
    int value = 0; // colour, width or style
};

class Recorder : public DrawTarget, public DrawingHost {
public:
    explicit Recorder(const DesignParameters &settings) : m_settings(settings) {}
    std::vector<Call> calls;

    void setDrawWidth(int pixels) override { calls.push_back({Call::Width, 0, 0, 0, pixels}); }
    void setDrawStyle(int style) override { calls.push_back({Call::Style, 0, 0, 0, style}); }
    void plotstart(float x, float y, ColourValue c) override
    {
        calls.push_back({Call::PlotStart, x, y, 0, c});
    }
    void lineto(float x, float y, ColourValue c) override
    {
        calls.push_back({Call::LineTo, x, y, 0, c});
    }
    void dot(float x, float y, ColourValue c) override { calls.push_back({Call::Dot, x, y, 0, c}); }
    void circle(float x, float y, float r, ColourValue c) override
    {
        calls.push_back({Call::Circle, x, y, r, c});
    }

    const DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override {}
    void refuse(const std::string &, const std::string &) override {}
    void phase(RunPhase) override {}
    bool betweenCurves(const RunProgress &) override
    {
        if (!calls.empty())
            calls.push_back({Call::CurveEnd});
        return true;
    }

private:
    DesignParameters m_settings;
};

// The worst-case series at the given thickness, recorded from drawdesign.
const std::vector<Call> &series(int thickness)
{
    static std::vector<Call> cache[101];
    std::vector<Call> &calls = cache[thickness];
    if (calls.empty()) {
        Recorder recorder(rsxbench::worstSeries(thickness));
        drawdesign(recorder, recorder);
        recorder.calls.push_back({Call::CurveEnd});
        calls = std::move(recorder.calls);
    }
    return calls;
}

std::int64_t segments(const std::vector<Call> &calls)
{
    std::int64_t n = 0;
    for (const Call &c : calls)
        n += c.kind == Call::LineTo;
    return n;
}

// Steps along the major axis of every segment: the pixels a width-1 line
// walk writes.
std::int64_t steps(const std::vector<Call> &calls)
{
    std::int64_t n = 0;
    float x = 0, y = 0;
    for (const Call &c : calls) {
        if (c.kind == Call::LineTo) {
            const auto px = [](float v) { return std::int64_t(std::floor(v / 15.0)); };
            n += std::max(std::abs(px(c.x) - px(x)), std::abs(px(c.y) - px(y))) + 1;
        }
        if (c.kind == Call::LineTo || c.kind == Call::PlotStart) {
            x = c.x;
            y = c.y;
        }
    }
    return n;
}

template <typename OnCurveEnd>
void replay(const std::vector<Call> &calls, DrawTarget &target, OnCurveEnd onCurveEnd)
{
    for (const Call &c : calls) {
        switch (c.kind) {
        case Call::Width:
            target.setDrawWidth(c.value);
            break;
        case Call::Style:
            target.setDrawStyle(c.value);
            break;
        case Call::PlotStart:
            target.plotstart(c.x, c.y, c.value);
            break;
        case Call::LineTo:
            target.lineto(c.x, c.y, c.value);
            break;
        case Call::Dot:
            target.dot(c.x, c.y, c.value);
            break;
        case Call::Circle:
            target.circle(c.x, c.y, c.radius, c.value);
            break;
        case Call::CurveEnd:
            onCurveEnd();
            break;
        }
    }
}

void BM_DesignCanvas(benchmark::State &state)
{
    const std::vector<Call> &calls = series(int(state.range(0)));
    DesignCanvas canvas;
    for (auto _ : state) {
        canvas.clear();
        QRect repainted;
        replay(calls, canvas, [&] { repainted |= canvas.takeDirtyRect(); });
        benchmark::DoNotOptimize(repainted);
    }
    state.counters["segments"] = double(segments(calls));
    state.counters["steps"] = double(steps(calls));
}

void BM_QPainter(benchmark::State &state)
{
    const std::vector<Call> &calls = series(int(state.range(0)));
    QImage image(DesignCanvas::kWidth, DesignCanvas::kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        rsxbench::PainterTarget target(&image);
        replay(calls, target, [] {});
        benchmark::DoNotOptimize(image.constBits());
    }
    // The same counters on both sides: the CSV report wants every counter
    // in every row.
    state.counters["segments"] = double(segments(calls));
    state.counters["steps"] = double(steps(calls));
}

void thicknesses(benchmark::internal::Benchmark *b)
{
    rsxbench::thicknessArgs(b, {1, 2, 4, 10, 30, 100});
}

BENCHMARK(BM_DesignCanvas)->Apply(thicknesses);
BENCHMARK(BM_QPainter)->Apply(thicknesses);

} // namespace

int main(int argc, char **argv)
{
    // QPainter on a QImage needs the Gui application, not a screen.
    rsxbench::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    return rsxbench::runBenchmarks(argc, argv);
}
