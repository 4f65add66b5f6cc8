#include "OverlayTarget.h"

#include "PenRules.h"

#include <cstring>

namespace rsx {

OverlayTarget::OverlayTarget()
    : m_image(DesignCanvas::kWidth, DesignCanvas::kHeight, QImage::Format_RGB32)
{
    // Raw zeros, not fill(): fill() would make every pixel opaque. The
    // rasteriser writes 0xff in the top byte of every pixel it draws.
    std::memset(m_image.bits(), 0, std::size_t(m_image.sizeInBytes()));
}

void OverlayTarget::setDrawWidth(int pixels)
{
    m_painter.setWidth(penWidth(pixels));
}

void OverlayTarget::setDrawStyle(int style)
{
    m_painter.setStyle(penStyle(style));
}

void OverlayTarget::plotstart(float x, float y, ColourValue colour)
{
    m_painter.plotstart(x, y, colour);
}

void OverlayTarget::lineto(float x, float y, ColourValue colour)
{
    m_painter.lineto(x, y, colour);
}

void OverlayTarget::dot(float x, float y, ColourValue colour)
{
    m_painter.dot(x, y, colour);
}

void OverlayTarget::circle(float x, float y, float radius, ColourValue colour)
{
    m_painter.circle(x, y, radius, colour);
}

QImage OverlayTarget::take()
{
    m_painter.flush();
    // Same bits, read with their top byte as alpha.
    QImage overlay = m_image;
    overlay.reinterpretAsFormat(QImage::Format_ARGB32);
    return overlay;
}

} // namespace rsx
