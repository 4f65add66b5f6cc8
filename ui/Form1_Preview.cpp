// View > Preview next design: the curves that DRAW would draw now, shown
// half transparent over the canvas while the settings change.

#include "Form1.h"
#include "PreviewWorker.h"
#include "Settings.h"

#include "ui_Form1.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QScrollBar>
#include <QTimer>

namespace rsx {

namespace {
constexpr const char *kPreviewKey = "view/previewNextDesign";
const QString kPreviewTip = QStringLiteral("Shows, half transparent over the canvas, what DRAW "
                                           "would draw with the settings as they are now");
} // namespace

void Form1::wirePreview()
{
    m_preview = std::make_unique<PreviewWorker>();
    connect(m_preview.get(), &PreviewWorker::ready, this, &Form1::previewReady,
            Qt::QueuedConnection);

    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(0);
    connect(m_previewTimer, &QTimer::timeout, this, &Form1::updatePreview);

    // Every control of the panel, with the signals that fire while a slider
    // is dragged or held with the arrow keys.
    for (const FieldWidgets &w : m_fields) {
        if (w.slider)
            connect(w.slider, &QScrollBar::valueChanged, this, &Form1::schedulePreview);
        if (w.box)
            connect(w.box, &QCheckBox::toggled, this, &Form1::schedulePreview);
        for (QAbstractButton *option : w.options)
            connect(option, &QAbstractButton::toggled, this, &Form1::schedulePreview);
    }
    // Commands change captions and colours without a signal of the control
    // (pickers, colour count, design type, RANDOM, Reset, Load...): look
    // again after each button and menu entry.
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::clicked, this, &Form1::schedulePreview);
    for (QAction *action : findChildren<QAction *>())
        if (action != ui->previewAction)
            connect(action, &QAction::triggered, this, &Form1::schedulePreview);
    // Whatever else changed a setting, the window looks before it waits.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Form1::updatePreview);

    ui->previewAction->setToolTip(kPreviewTip);
    ui->previewAction->setChecked(openSettings()->value(kPreviewKey, false).toBool());
    connect(ui->previewAction, &QAction::toggled, this, &Form1::setPreviewShown);
    schedulePreview();
}

bool Form1::previewShown() const
{
    return ui->previewAction->isChecked();
}

void Form1::setPreviewShown(bool on)
{
    if (ui->previewAction->isChecked() != on) {
        ui->previewAction->setChecked(on); // comes back here through toggled
        return;
    }
    openSettings()->setValue(kPreviewKey, on);
    if (on) {
        schedulePreview();
    } else {
        m_previewWanted = m_preview->cancel();
        m_previewAsked.reset();
        ui->canvasView->setPreview(QImage());
        ui->canvasView->setPreviewNote(QString());
        ui->previewAction->setToolTip(kPreviewTip);
    }
}

bool Form1::previewUpToDate() const
{
    return previewShown() && !m_drawing && m_previewAsked && *m_previewAsked == readParameters();
}

void Form1::schedulePreview()
{
    if (m_previewTimer && previewShown() && !m_drawing)
        m_previewTimer->start();
}

void Form1::updatePreview()
{
    if (!m_preview || !previewShown() || m_drawing || m_quitting)
        return;
    DesignParameters now = readParameters();
    if (m_previewAsked && *m_previewAsked == now)
        return;
    m_previewWanted = m_preview->request(now);
    m_previewAsked = std::move(now);
}

void Form1::previewReady(quint64 generation, const QImage &overlay, const QString &status)
{
    // Only the newest request is ever shown: an older result would show
    // settings that are no longer the panel's.
    if (generation != m_previewWanted || !previewShown() || m_drawing)
        return;
    ui->canvasView->setPreview(overlay);
    ui->canvasView->setPreviewNote(status.isEmpty() ? QString()
                                                    : QStringLiteral("No preview: ") + status);
    ui->previewAction->setToolTip(status.isEmpty() ? kPreviewTip : status);
}

void Form1::hidePreview()
{
    m_previewTimer->stop();
    m_previewWanted = m_preview->cancel();
    m_previewAsked.reset();
    ui->canvasView->setPreview(QImage());
    ui->canvasView->setPreviewNote(QString());
}

} // namespace rsx
