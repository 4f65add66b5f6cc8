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

void CanvasView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (m_canvas)
        painter.drawImage(area, m_canvas->image(), area);
    else
        painter.fillRect(area, Qt::white);
}

} // namespace rsx
