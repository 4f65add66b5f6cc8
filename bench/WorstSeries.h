#pragma once

// The heaviest series the program draws, and a host that runs it without a
// window; for the benchmarks and the plain program beside them.

#include "DesignParameters.h"
#include "DrawingHost.h"

namespace rsxbench {

// R = 100, r = 37, hole stepping 0..360 (Automatic Hole), LINES mode: 361
// curves of 402 drawing calls.
inline rsx::DesignParameters worstSeries(int thickness)
{
    rsx::DesignParameters p;
    p.largewheel = 100;
    p.smallwheel = 37;
    p.holenumber = 360;
    p.autohole = true;
    p.thickness = thickness;
    p.drawingmode = rsx::text::kLines;
    return p;
}

// The drawing run's host with nothing but the settings: no events, no
// stopping, no window.
class SeriesHost : public rsx::DrawingHost {
public:
    explicit SeriesHost(const rsx::DesignParameters &settings) : m_settings(settings) {}
    const rsx::DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override {}
    void refuse(const std::string &, const std::string &) override {}
    void phase(rsx::RunPhase) override {}
    bool betweenCurves(const rsx::RunProgress &) override { return true; }

private:
    rsx::DesignParameters m_settings;
};

} // namespace rsxbench
