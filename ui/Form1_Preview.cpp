// View > Preview next design: the curves that DRAW would draw now, shown
// half transparent over the canvas while the settings change.

#include "Form1.h"
#include "PreviewController.h"
#include "Settings.h"

#include "ui_Form1.h"

namespace rsx {

namespace {
constexpr const char *kPreviewKey = "view/previewNextDesign";
const QString kPreviewTip = QStringLiteral("Shows, half transparent over the canvas, what DRAW "
                                           "would draw with the settings as they are now");
} // namespace

void Form1::wirePreview()
{
    m_preview = std::make_unique<PreviewController>(*ui->canvasView,
                                                    [this] { return m_document.design(); });
    connect(m_preview.get(), &PreviewController::statusChanged, this,
            [this](const QString &status) {
                ui->previewAction->setToolTip(status.isEmpty() ? kPreviewTip : status);
            });
    ui->previewAction->setToolTip(kPreviewTip);
    ui->previewAction->setChecked(openSettings()->value(kPreviewKey, false).toBool());
    connect(ui->previewAction, &QAction::toggled, this, &Form1::setPreviewShown);
    m_preview->setShown(previewShown());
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
    m_preview->setShown(on);
}

bool Form1::previewUpToDate() const
{
    return m_preview->upToDate();
}

} // namespace rsx
