#include "PreviewRun.h"

#include "DrawingRun.h"
#include "OverlayTarget.h"

namespace rsx {

void PreviewHost::refuse(const std::string &prompt, const std::string &title)
{
    m_refusal =
        QString::fromStdString(title) + QStringLiteral(": ") + QString::fromStdString(prompt);
}

QString runPreview(const DesignParameters &settings, DrawTarget &target,
                   const std::function<bool()> &cancelled)
{
    PreviewHost host(settings, cancelled);
    drawdesign(host, target);
    return host.refusal();
}

PreviewResult renderPreview(const DesignParameters &settings,
                            const std::function<bool()> &cancelled)
{
    PreviewResult result;
    OverlayTarget target;
    result.status = runPreview(settings, target, cancelled);
    result.cancelled = cancelled && cancelled();
    if (result.status.isEmpty() && !result.cancelled)
        result.overlay = target.take();
    return result;
}

} // namespace rsx
