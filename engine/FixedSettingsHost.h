#pragma once

#include "DesignParameters.h"
#include "DrawingHost.h"

namespace rsx {

// A run's host with nothing but its settings, fixed for the run: no undo
// step, no events, no stopping, refusals ignored. For drawing a design
// where nobody watches (benchmarks, tests, tools).
class FixedSettingsHost : public DrawingHost {
public:
    explicit FixedSettingsHost(const DesignParameters &settings) : m_settings(settings) {}

    const DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override {}
    void refuse(const std::string &, const std::string &) override {}
    void phase(RunPhase) override {}
    bool betweenCurves(const RunProgress &) override { return true; }

private:
    DesignParameters m_settings;
};

} // namespace rsx
