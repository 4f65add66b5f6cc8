#include "PreviewController.h"

#include "CanvasView.h"
#include "PreviewWorker.h"

#include <QImage>
#include <QTimer>

namespace rsx {

PreviewController::PreviewController(CanvasView &view, std::function<DesignParameters()> settings,
                                     QObject *parent)
    : QObject(parent), m_view(view), m_settings(std::move(settings)),
      m_worker(std::make_unique<PreviewWorker>())
{
    // The worker's results arrive on this thread already.
    connect(m_worker.get(), &PreviewWorker::ready, this, &PreviewController::ready);
    // Several changes in one handler (a Load, a Reset) make one request.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &PreviewController::update);
}

PreviewController::~PreviewController() = default;

void PreviewController::setShown(bool on)
{
    m_shown = on;
    if (on) {
        settingsChanged();
    } else {
        m_wanted = m_worker->cancel();
        m_asked.reset();
        clearView();
        emit statusChanged(QString());
    }
}

void PreviewController::settingsChanged()
{
    if (m_shown && !m_suspended && !m_stopped)
        m_timer->start();
}

void PreviewController::setSuspended(bool suspended)
{
    m_suspended = suspended;
    if (suspended) {
        m_timer->stop();
        m_wanted = m_worker->cancel();
        m_asked.reset();
        clearView();
    } else {
        settingsChanged();
    }
}

void PreviewController::stop()
{
    m_stopped = true;
    m_timer->stop();
    m_wanted = m_worker->cancel();
}

bool PreviewController::upToDate() const
{
    return m_shown && !m_suspended && m_asked && *m_asked == m_settings();
}

void PreviewController::update()
{
    if (!m_shown || m_suspended || m_stopped)
        return;
    DesignParameters now = m_settings();
    if (m_asked && *m_asked == now)
        return;
    m_wanted = m_worker->request(now);
    m_asked = std::move(now);
}

void PreviewController::ready(quint64 generation, const QImage &overlay, const QString &status)
{
    // Only the newest request is ever shown: an older result would show
    // settings that are no longer the panel's.
    if (generation != m_wanted || !m_shown || m_suspended)
        return;
    m_view.setPreview(overlay);
    m_view.setPreviewNote(status.isEmpty() ? QString() : QStringLiteral("No preview: ") + status);
    emit statusChanged(status);
}

void PreviewController::clearView()
{
    m_view.setPreview(QImage());
    m_view.setPreviewNote(QString());
}

} // namespace rsx
