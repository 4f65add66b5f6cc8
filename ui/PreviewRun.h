#pragma once

#include "DesignParameters.h"
#include "DrawingHost.h"

#include <QImage>
#include <QString>

#include <functional>

namespace rsx {

class DrawTarget;

// The drawing run's host for the preview: a copy of the settings taken when
// the preview starts, no events, no window, no snapshot. A refusal is kept
// as a status text instead of a message box; the stop test is the caller's
// (a newer request makes it answer true).
class PreviewHost : public DrawingHost {
public:
    PreviewHost(const DesignParameters &settings, std::function<bool()> cancelled)
        : m_settings(settings), m_cancelled(std::move(cancelled))
    {
    }

    const DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override {}
    void refuse(const std::string &prompt, const std::string &title) override;
    void phase(RunPhase) override {}
    bool betweenCurves(const RunProgress &) override { return !(m_cancelled && m_cancelled()); }

    bool refused() const { return !m_refusal.isEmpty(); }
    // The refusal's title and prompt on one line; empty when DRAW would draw.
    const QString &refusal() const { return m_refusal; }

private:
    DesignParameters m_settings;
    std::function<bool()> m_cancelled;
    QString m_refusal;
};

// What one preview produced.
struct PreviewResult {
    // The curves as DRAW would draw them onto the canvas, in their own
    // colours on transparent pixels (Format_ARGB32); null when refused or
    // cancelled.
    QImage overlay;
    // Why there is no overlay when DRAW would refuse; empty otherwise.
    QString status;
    bool cancelled = false;
};

// Runs DRAW's own drawing run for `settings` onto `target` with a preview
// host; returns the refusal text (empty when the run drew).
QString runPreview(const DesignParameters &settings, DrawTarget &target,
                   const std::function<bool()> &cancelled = {});

// The overlay: the same run drawn with the canvas's rasteriser on an image
// the size of the canvas whose untouched pixels stay transparent.
PreviewResult renderPreview(const DesignParameters &settings,
                            const std::function<bool()> &cancelled = {});

} // namespace rsx
