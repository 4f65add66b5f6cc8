#pragma once

// The plain way to draw the program's calls: one QPainter::drawLine per
// segment, round caps, no antialiasing, on a QImage of the canvas's size and
// format. The canvas is measured against it.

#include "ColourValue.h"
#include "DrawTarget.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

namespace rsxbench {

class PainterTarget : public rsx::DrawTarget {
public:
    explicit PainterTarget(QImage *image) : m_painter(image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_pen.setCapStyle(Qt::RoundCap);
        m_pen.setJoinStyle(Qt::RoundJoin);
    }
    void setDrawWidth(int pixels) override { m_pen.setWidth(pixels); }
    void setDrawStyle(int) override {}
    void plotstart(float x, float y, rsx::ColourValue c) override
    {
        use(c);
        m_current = QPointF(x / 15.0, y / 15.0);
        m_painter.drawPoint(m_current);
    }
    void lineto(float x, float y, rsx::ColourValue c) override
    {
        use(c);
        const QPointF to(x / 15.0, y / 15.0);
        m_painter.drawLine(m_current, to);
        m_current = to;
    }
    void dot(float, float, rsx::ColourValue) override {}
    void circle(float, float, float, rsx::ColourValue) override {}

private:
    void use(rsx::ColourValue c)
    {
        const QColor colour(rsx::colourRed(c), rsx::colourGreen(c), rsx::colourBlue(c));
        if (m_pen.color() != colour || m_painter.pen() != m_pen) {
            m_pen.setColor(colour);
            m_painter.setPen(m_pen);
        }
    }
    QPainter m_painter;
    QPen m_pen;
    QPointF m_current;
};

} // namespace rsxbench
