#pragma once

#include "DesignParameters.h"
#include "DrawingHost.h"

namespace rsx {

class Form1;

// The drawing run's view of the main window: the window's controls for the
// steps of a run, its dialog seam for the refusals, its event loop between
// curves and its stop flag.
//
// The run reads a setting at every point, so settings() answers from a copy
// of the panel. The copy is exact: it is taken when the host is made (at the
// DRAW click) and again right after each processEvents(), and only handlers
// run while events are processed can change the panel.
class WindowDrawingHost : public DrawingHost {
public:
    explicit WindowDrawingHost(Form1 &window);

    const DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override;
    void showExclamation(const std::string &prompt, const std::string &title) override;
    void applyWindowStep(WindowStep step) override;
    // Brings the visible canvas up to date, handles every pending event
    // without waiting for more, then reads the panel again.
    void processEvents() override;
    bool cancelRequested() override;
    void setProgressWidth(float width) override;

protected:
    void rereadSettings();
    Form1 &window() { return m_window; }

private:
    Form1 &m_window;
    DesignParameters m_settings;
};

} // namespace rsx
