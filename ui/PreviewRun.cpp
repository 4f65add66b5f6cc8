#include "PreviewRun.h"

#include "DesignCanvas.h"
#include "DrawingRun.h"
#include "RasterPainter.h"

#include <algorithm>
#include <cstring>

namespace rsx {

void PreviewHost::showExclamation(const std::string &prompt, const std::string &title)
{
    m_refusal =
        QString::fromStdString(title) + QStringLiteral(": ") + QString::fromStdString(prompt);
}

namespace {

// The canvas's pen rules (width and style limits) on the canvas's
// rasteriser, without the canvas's list of shapes: the pixels are the ones
// the canvas would get, and pixels never written keep the value 0.
class OverlayTarget : public DrawTarget {
public:
    OverlayTarget() : m_image(DesignCanvas::kWidth, DesignCanvas::kHeight, QImage::Format_RGB32)
    {
        // Raw zeros, not fill(): fill() would make every pixel opaque. The
        // rasteriser writes 0xff in the top byte of every pixel it draws.
        std::memset(m_image.bits(), 0, std::size_t(m_image.sizeInBytes()));
    }

    void setDrawWidth(int pixels) override
    {
        m_painter.setWidth(std::clamp(pixels, 1, DesignCanvas::kMaxDrawWidth));
    }
    void setDrawStyle(int style) override
    {
        m_painter.setStyle((style == 1 || style == 2) ? style : 0);
    }
    void plotstart(float x, float y, ColourValue colour) override
    {
        m_painter.plotstart(x, y, colour);
    }
    void lineto(float x, float y, ColourValue colour) override { m_painter.lineto(x, y, colour); }
    void dot(float x, float y, ColourValue colour) override { m_painter.dot(x, y, colour); }
    void circle(float x, float y, float radius, ColourValue colour) override
    {
        m_painter.circle(x, y, radius, colour);
    }

    QImage take()
    {
        m_painter.flush();
        // Same bits, read with their top byte as alpha.
        QImage overlay = m_image;
        overlay.reinterpretAsFormat(QImage::Format_ARGB32);
        return overlay;
    }

private:
    QImage m_image;
    RasterPainter m_painter{&m_image};
};

} // namespace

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
