#pragma once

// The window set to the heaviest series, and its run host without the event
// pump: the settings read from the panel once per curve and answered from a
// copy at every point, the canvas handed to the screen once per curve. What
// the pump and the window's phases cost depends on the user, so the
// benchmarks leave them out.

#include "DesignParameters.h"
#include "DrawingHost.h"
#include "Form1.h"

namespace rsxbench {

// The window's panel set to the heaviest series (WorstSeries.h) at a
// thickness, as a person would set it.
inline void setWorstSeries(rsx::Form1 &form, int thickness)
{
    const auto set = [&form](rsx::Field field, int value) {
        rsx::FieldValue v;
        v.number = value;
        form.document().applyField(field, v);
    };
    set(rsx::Field::LargeWheel, 100);
    set(rsx::Field::SmallWheel, 37);
    set(rsx::Field::HoleNumber, 360);
    set(rsx::Field::AutoHole, 1);
    set(rsx::Field::Thickness, thickness);
}

class NoEventsHost : public rsx::DrawingHost {
public:
    explicit NoEventsHost(rsx::Form1 &window)
        : m_window(window), m_settings(window.document().design())
    {
    }
    const rsx::DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override { m_window.document().takesnapshot(); }
    void refuse(const std::string &, const std::string &) override {}
    void phase(rsx::RunPhase) override {}
    bool betweenCurves(const rsx::RunProgress &) override
    {
        m_window.refreshCanvas();
        m_settings = m_window.document().design();
        return true;
    }

private:
    rsx::Form1 &m_window;
    rsx::DesignParameters m_settings;
};

} // namespace rsxbench
