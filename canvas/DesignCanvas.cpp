#include "DesignCanvas.h"

#include "PenRules.h"

#include "ColourQt.h"

#include <algorithm>

namespace rsx {

namespace {
constexpr ColourValue kColourBits = 0xffffff;

ColourValue pixelAt(const QImage &image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    if (image.format() != QImage::Format_RGB32) // a picture from elsewhere
        return fromQRgb(image.pixel(x, y));
    return fromQRgb(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]);
}
} // namespace

CanvasImage::CanvasImage(QImage pixels) : m_pixels(std::move(pixels))
{
    if (m_pixels.isNull())
        return;
    auto list = std::make_shared<DrawnList>();
    list->base = m_pixels;
    m_drawn = std::move(list);
}

ColourValue CanvasImage::pixel(int x, int y) const
{
    return pixelAt(m_pixels, x, y);
}

DesignCanvas::DesignCanvas() : m_image(kWidth, kHeight, QImage::Format_RGB32)
{
    m_image.fill(toQRgb(m_backColour));
    startBlank();
}

void DesignCanvas::startBlank(const QImage &base)
{
    ++m_changes;
    ++m_generation;
    // Reuse the list's memory when nothing else holds it.
    DrawnList *list = editableList(false);
    if (list) {
        list->shapes.clear();
    } else {
        auto fresh = std::make_shared<DrawnList>();
        list = fresh.get();
        m_drawn = std::move(fresh);
        m_ownList = list;
    }
    list->base = base;
    list->background = m_backColour;
    const QPointF at = m_painter.currentPoint();
    list->startX = float(at.x());
    list->startY = float(at.y());
    list->startPhase = float(m_painter.dashPhase());
}

DrawnList *DesignCanvas::editableList(bool copyIfShared)
{
    if (!m_ownList && copyIfShared) {
        // Shares the shapes' blocks; only the last one is copied, when written.
        auto copy = std::make_shared<DrawnList>(*m_drawn);
        m_ownList = copy.get();
        m_drawn = std::move(copy);
    }
    return m_ownList;
}

void DesignCanvas::record(DrawnKind kind, float x, float y, float radius, ColourValue colour)
{
    const DrawnShape shape{x,
                           y,
                           radius,
                           colour & kColourBits,
                           kind,
                           std::uint8_t(m_drawWidth),
                           std::uint8_t(m_drawStyle)};
    ++m_changes;
    // The list the canvas alone holds, far from full: by far the most calls.
    if (m_ownList && m_ownList->shapes.size() < kMaxDrawnShapes) {
        m_ownList->shapes.push_back(shape);
        return;
    }
    if (m_drawn->shapes.size() >= kMaxDrawnShapes) {
        m_painter.flush();
        startBlank(m_image.copy());
    }
    // A snapshot shares the list; it is copied before the first change.
    editableList(true)->shapes.push_back(shape);
}

void DesignCanvas::setDrawWidth(int pixels)
{
    m_drawWidth = penWidth(pixels);
    m_painter.setWidth(m_drawWidth);
}

void DesignCanvas::setDrawStyle(int style)
{
    m_drawStyle = penStyle(style);
    m_painter.setStyle(m_drawStyle);
}

void DesignCanvas::plotstart(float x, float y, ColourValue colour)
{
    record(DrawnKind::PlotStart, x, y, 0, colour);
    m_painter.plotstart(x, y, colour);
}

void DesignCanvas::lineto(float x, float y, ColourValue colour)
{
    record(DrawnKind::LineTo, x, y, 0, colour);
    m_painter.lineto(x, y, colour);
}

void DesignCanvas::dot(float x, float y, ColourValue colour)
{
    record(DrawnKind::Dot, x, y, 0, colour);
    m_painter.dot(x, y, colour);
}

void DesignCanvas::circle(float x, float y, float radius, ColourValue colour)
{
    record(DrawnKind::Circle, x, y, radius, colour);
    m_painter.circle(x, y, radius, colour);
}

void DesignCanvas::setBackcolour(ColourValue colour)
{
    m_backColour = colour & kColourBits;
    clear();
}

void DesignCanvas::clear()
{
    m_painter.discard();
    m_image.fill(toQRgb(m_backColour));
    m_dirty = m_image.rect();
    startBlank();
}

CanvasImage DesignCanvas::snapshot() const
{
    m_painter.flush();
    // QImage shares its pixels until the canvas next writes, which copies
    // them. The snapshot's list shares the blocks of shapes; the canvas keeps
    // its own list, with the spare blocks a cleared canvas draws into again.
    if (!m_ownList)
        return CanvasImage(m_image, m_drawn);
    return CanvasImage(m_image, std::make_shared<const DrawnList>(*m_ownList));
}

void DesignCanvas::restore(const CanvasImage &image)
{
    if (image.isNull())
        return;
    m_painter.discard();
    QImage pixels = image.pixels();
    if (pixels.format() != QImage::Format_RGB32)
        pixels = pixels.convertToFormat(QImage::Format_RGB32);
    // A picture of another size is cut or padded (black) to the canvas.
    const bool fits = pixels.size() == m_image.size();
    if (!fits)
        pixels = pixels.copy(m_image.rect());
    m_image = pixels;
    m_dirty = m_image.rect();
    m_ownList = nullptr;
    ++m_changes;
    ++m_generation;
    if (fits && image.drawn()) {
        m_drawn = image.drawn();
    } else {
        auto list = std::make_shared<DrawnList>();
        list->base = m_image;
        m_drawn = std::move(list);
    }
}

const QImage &DesignCanvas::image() const
{
    m_painter.flush();
    return m_image;
}

ColourValue DesignCanvas::pixel(int x, int y) const
{
    return pixelAt(image(), x, y);
}

QRect DesignCanvas::takeDirtyRect()
{
    const QRect r = m_dirty | m_painter.takeDirtyRect();
    m_dirty = QRect();
    return r;
}

} // namespace rsx
