#pragma once

// The window's run host without the event pump: the settings read from the
// panel once per curve and answered from a copy at every point, the canvas
// handed to the screen once per curve. What the pump and the window's phases
// cost depends on the user, so the benchmarks leave them out.

#include "DesignParameters.h"
#include "DrawingHost.h"
#include "Form1.h"

namespace rsxbench {

class NoEventsHost : public rsx::DrawingHost {
public:
    explicit NoEventsHost(rsx::Form1 &window)
        : m_window(window), m_settings(window.readParameters())
    {
    }
    const rsx::DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override { m_window.takesnapshot(); }
    void refuse(const std::string &, const std::string &) override {}
    void phase(rsx::RunPhase) override {}
    bool betweenCurves(const rsx::RunProgress &) override
    {
        m_window.refreshCanvas();
        m_settings = m_window.readParameters();
        return true;
    }

private:
    rsx::Form1 &m_window;
    rsx::DesignParameters m_settings;
};

} // namespace rsxbench
