#pragma once

// A stand-in window for the drawing run, and helpers to read back what it drew.

#include "CountedLoop.h"
#include "Curve.h"
#include "DesignParameters.h"
#include "DrawingHost.h"
#include "DrawingRun.h"
#include "TraceTarget.h"

#include <QByteArray>
#include <QMetaType>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(rsx::DesignParameters)

namespace rsxtest {

class FakeHost;
// Runs inside processEvents(); `call` counts the calls from 1, so it is the
// number of the curve about to start.
using EventScript = std::function<void(int call, FakeHost &host)>;

// Keeps the scripted settings and writes every call into the log that the
// trace of the drawing goes to, so that the order of both can be checked.
class FakeHost : public rsx::DrawingHost {
public:
    explicit FakeHost(std::ostream &log) : m_log(log) {}

    rsx::DesignParameters params;
    EventScript onEvents;
    int g_cancel = 0;
    std::vector<float> progress;

    const rsx::DesignParameters &settings() override { return params; }
    void takesnapshot() override { m_log << "snapshot\n"; }
    // The log names what a window does at each call: the message, then page
    // WHEELS in front.
    void refuse(const std::string &prompt, const std::string &title) override
    {
        m_log << "message " << prompt << " | " << title << '\n';
        m_log << "step ShowWheelsPage\n";
    }
    void phase(rsx::RunPhase phase) override
    {
        switch (phase) {
        case rsx::RunPhase::Starting:
            m_log << "step ShowStopButton\n";
            break;
        case rsx::RunPhase::PenSet:
            m_log << "step ShowBusy\n";
            break;
        case rsx::RunPhase::Ended:
            for (const char *step : {"HideStopButton", "EnableButtons", "HideBusy", "FocusDraw",
                                     "ClearCancel", "DisableStopMenu"})
                m_log << "step " << step << '\n';
            g_cancel = 0;
            break;
        }
    }
    // Events, the stop test, then the progress bar's width in the window's
    // unit, as the window does.
    bool betweenCurves(const rsx::RunProgress &p) override
    {
        m_log << "events\n";
        ++m_eventCalls;
        if (onEvents)
            onEvents(m_eventCalls, *this);
        if (g_cancel != 0)
            return false;
        const float width =
            static_cast<float>(kProgressWidth - p.done * (kProgressWidth / p.total));
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(width));
        m_log << "progress " << buffer << '\n';
        progress.push_back(width);
        fractions.push_back(p.fraction());
        return true;
    }
    std::vector<double> fractions;
    static constexpr double kProgressWidth = 11607.54;

private:
    std::ostream &m_log;
    int m_eventCalls = 0;
};

// One drawing call read back from the trace.
struct Traced {
    std::string op; // plotstart, lineto, dot or circle
    float x = 0;
    float y = 0;
    float radius = 0; // circles only
    long long colour = 0;
};
using TracedCurve = std::vector<Traced>;

struct RunRecord {
    std::vector<std::string> log;    // every line, the host's and the trace's
    std::vector<TracedCurve> curves; // the drawing calls, a new curve at each plotstart
    std::vector<float> progress;
    int cancelAtEnd = 0;
};

inline RunRecord runDesign(const rsx::DesignParameters &params, EventScript onEvents = {},
                           int cancelBefore = 0)
{
    std::ostringstream out;
    FakeHost host(out);
    host.params = params;
    host.onEvents = std::move(onEvents);
    host.g_cancel = cancelBefore;
    rsx::TraceTarget trace(out);
    rsx::drawdesign(host, trace);

    RunRecord record;
    record.progress = host.progress;
    record.cancelAtEnd = host.g_cancel;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        record.log.push_back(line);
        std::istringstream words(line);
        Traced call;
        words >> call.op;
        if (call.op != "plotstart" && call.op != "lineto" && call.op != "dot" &&
            call.op != "circle")
            continue;
        std::string x, y, radius;
        words >> x >> y;
        if (call.op == "circle")
            words >> radius;
        words >> call.colour;
        call.x = std::strtof(x.c_str(), nullptr);
        call.y = std::strtof(y.c_str(), nullptr);
        call.radius = radius.empty() ? 0 : std::strtof(radius.c_str(), nullptr);
        if (call.op == "plotstart")
            record.curves.emplace_back();
        record.curves.back().push_back(call);
    }
    return record;
}

// The start-up settings with the two wheels given.
inline rsx::DesignParameters wheels(int R, int r)
{
    rsx::DesignParameters p;
    p.largewheel = R;
    p.smallwheel = r;
    return p;
}

// Small designs for quick runs: R = 2, r = 1 draws 32 points per curve.
inline rsx::DesignParameters smallDesign()
{
    return wheels(2, 1);
}

// Names curve k (from 0) in a failure message.
inline QByteArray curveLabel(std::size_t k)
{
    return "curve " + QByteArray::number(qulonglong(k + 1));
}

// What one curve should look like, straight from setupcurve and curvepoint:
// the first point, then u = du, 2du, ... up to total + du.
struct CurveInputs {
    double R = 2;
    double r = 1;
    double hole = 0;
    double rot = 0;
    double wf = (9 - 0) / 10.0 - 1;
    double hf = (9 - 0) / 10.0 - 1;
    double offsetx = 0;
    double offsety = 0;
    std::string designtype = rsx::text::kHypocycloid;
};

struct PointF {
    float x = 0;
    float y = 0;
};

inline std::vector<PointF> referenceCurve(const CurveInputs &in)
{
    const rsx::CurveGeometry g = rsx::setupcurve(in.R, in.r, in.hole, in.rot, in.wf, in.hf);
    std::vector<PointF> points;
    auto add = [&](double u) {
        const rsx::CurvePoint p = rsx::curvepoint(g, in.R, in.r, u, 1, false, false, false, false,
                                                  false, rsx::curveform(in.designtype, u, g.total),
                                                  0, 0, in.offsetx, in.offsety);
        points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    };
    add(0);
    for (rsx::CountedLoop loop(g.increment, g.total + g.increment, g.increment); loop.running();
         loop.next())
        add(loop.value());
    return points;
}

// The largest distance in twips, on either axis, between the traced curve and
// the reference; -1 when they differ in length.
inline double curveDistance(const TracedCurve &traced, const std::vector<PointF> &reference)
{
    if (traced.size() != reference.size())
        return -1;
    double worst = 0;
    for (std::size_t i = 0; i < traced.size(); ++i) {
        const double dx = std::abs(double(traced[i].x) - double(reference[i].x));
        const double dy = std::abs(double(traced[i].y) - double(reference[i].y));
        worst = std::max(worst, std::max(dx, dy));
    }
    return worst;
}

inline bool sameCurve(const TracedCurve &traced, const std::vector<PointF> &reference)
{
    return curveDistance(traced, reference) == 0;
}

} // namespace rsxtest
