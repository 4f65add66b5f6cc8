#include "DesignCanvas.h"

#include <QPainter>

// Provisional implementation on QPainter; the exact rasteriser replaces it.

namespace rsx {

namespace {
QColor toQColor(ColourValue c)
{
    return QColor(colourRed(c), colourGreen(c), colourBlue(c));
}
QPointF toPixels(float x, float y)
{
    return QPointF(x / DesignCanvas::kTwipsPerPixel, y / DesignCanvas::kTwipsPerPixel);
}
} // namespace

ColourValue CanvasImage::pixel(int x, int y) const
{
    const QRgb p = m_pixels.pixel(x, y);
    return makeColour(qRed(p), qGreen(p), qBlue(p));
}

DesignCanvas::DesignCanvas() : m_image(kWidth, kHeight, QImage::Format_RGB32)
{
    m_image.fill(toQColor(m_backColour));
}

void DesignCanvas::setDrawWidth(int pixels)
{
    m_drawWidth = pixels < 1 ? 1 : pixels;
}
void DesignCanvas::setDrawStyle(int style)
{
    m_drawStyle = style;
}

void DesignCanvas::plotstart(float x, float y, ColourValue colour)
{
    dot(x, y, colour);
}

void DesignCanvas::lineto(float x, float y, ColourValue colour)
{
    QPainter p(&m_image);
    p.setPen(QPen(toQColor(colour), m_drawWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(m_current / kTwipsPerPixel, toPixels(x, y));
    m_current = QPointF(x, y);
    markDirty(m_image.rect());
}

void DesignCanvas::dot(float x, float y, ColourValue colour)
{
    QPainter p(&m_image);
    p.setPen(QPen(toQColor(colour), m_drawWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(toPixels(x, y));
    m_current = QPointF(x, y);
    markDirty(m_image.rect());
}

void DesignCanvas::circle(float x, float y, float radius, ColourValue colour)
{
    QPainter p(&m_image);
    p.setPen(QPen(toQColor(colour), m_drawWidth));
    p.drawEllipse(toPixels(x, y), radius / kTwipsPerPixel, radius / kTwipsPerPixel);
    m_current = QPointF(x, y);
    markDirty(m_image.rect());
}

void DesignCanvas::setBackcolour(ColourValue colour)
{
    m_backColour = colour;
    clear();
}

void DesignCanvas::clear()
{
    m_image.fill(toQColor(m_backColour));
    markDirty(m_image.rect());
}

CanvasImage DesignCanvas::snapshot() const
{
    return CanvasImage(m_image.copy());
}

void DesignCanvas::restore(const CanvasImage &image)
{
    if (image.isNull())
        return;
    m_image = image.pixels().copy();
    markDirty(m_image.rect());
}

const QImage &DesignCanvas::image() const
{
    return m_image;
}

ColourValue DesignCanvas::pixel(int x, int y) const
{
    const QRgb p = m_image.pixel(x, y);
    return makeColour(qRed(p), qGreen(p), qBlue(p));
}

QRect DesignCanvas::takeDirtyRect()
{
    const QRect r = m_dirty;
    m_dirty = QRect();
    return r;
}

} // namespace rsx
