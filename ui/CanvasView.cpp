/*
 * Paints the canvas view from borrowed pixels. Each paint event copies only the exposed rectangle
 * from the canvas image, or fills it white without a canvas. It then blends the preview over the
 * same rectangle at kPreviewOpacity and draws the note band along the bottom edge. The setters
 * store their value and ask for a repaint, and setPreview skips both when an empty preview stays
 * empty.
 */
#include "CanvasView.h"

#include "DesignCanvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace rsx {

CanvasView::CanvasView(QWidget *parent) : QWidget(parent)
{
    // Every pixel comes from the canvas image, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
}

void CanvasView::setCanvas(const DesignCanvas *canvas)
{
    m_canvas = canvas;
    update();
}

void CanvasView::setPreview(const QImage &overlay)
{
    if (overlay.isNull() && m_preview.isNull())
        return;
    m_preview = overlay;
    update();
    emit previewChanged();
}

void CanvasView::setPreviewNote(const QString &note)
{
    if (note == m_note)
        return;
    // The band is invalidated around the change of text; its rectangle comes from the font height
    // and the widget size, not from the note, so only that strip repaints.
    update(noteRect());
    m_note = note;
    update(noteRect());
}

QRect CanvasView::noteRect() const
{
    // Line height plus 4 pixels of padding: a 16-pixel font gives a 20-pixel band at the widget's
    // bottom.
    const int height = fontMetrics().height() + 4;
    return QRect(0, this->height() - height, width(), height);
}

void CanvasView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (m_canvas)
        painter.drawImage(area, m_canvas->image(), area);
    else
        painter.fillRect(area, Qt::white);

    if (!m_preview.isNull()) {
        painter.setOpacity(kPreviewOpacity);
        painter.drawImage(area, m_preview, area);
        painter.setOpacity(1.0);
    }
    if (!m_note.isEmpty()) {
        const QRect band = noteRect();
        painter.fillRect(band, QColor(255, 255, 224, 230));
        painter.setPen(Qt::black);
        painter.drawText(band.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(m_note, Qt::ElideRight, band.width() - 8));
    }
}

} // namespace rsx
