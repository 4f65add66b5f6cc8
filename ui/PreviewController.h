#pragma once

#include "DesignParameters.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QImage;
class QTimer;

namespace rsx {

class CanvasView;
class PreviewWorker;

// The preview of the next DRAW: asks the worker thread for the run of the
// settings as they are whenever the panel reports a change, shows only the
// newest result on the canvas view, and keeps away while a run draws.
class PreviewController : public QObject {
    Q_OBJECT

public:
    // `settings` gives the panel's settings now; `view` shows the result.
    PreviewController(CanvasView &view, std::function<DesignParameters()> settings,
                      QObject *parent = nullptr);
    ~PreviewController() override;

    void setShown(bool on);
    bool shown() const { return m_shown; }
    // The one trigger: the panel changed. The preview follows once the
    // handler in progress has finished.
    void settingsChanged();
    // DRAW was pressed: no preview until the run has ended (false again).
    void setSuspended(bool suspended);
    // The program is ending: nothing more is drawn.
    void stop();
    // A preview of the settings as they are now is on its way or shown.
    bool upToDate() const;

signals:
    // What the preview says of itself: its tip, or why there is none.
    void statusChanged(const QString &status);

private:
    void update();
    void ready(quint64 generation, const QImage &overlay, const QString &status);
    void clearView();

    CanvasView &m_view;
    std::function<DesignParameters()> m_settings;
    bool m_shown = false;
    bool m_suspended = false;
    bool m_stopped = false;
    // The settings of the newest request and its generation; only that
    // generation's result is shown.
    std::optional<DesignParameters> m_asked;
    std::uint64_t m_wanted = 0;
    QTimer *m_timer = nullptr;
    // Last member: its thread is stopped and joined first.
    std::unique_ptr<PreviewWorker> m_worker;
};

} // namespace rsx
