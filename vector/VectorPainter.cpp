#include "VectorPainter.h"

#include "ColourQt.h"
#include "DesignCanvas.h"
#include "VectorShapes.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace rsx {

namespace {

constexpr double kPi = 3.14159265358979323846;

QPen strokePen(const VectorShape &s)
{
    QPen pen(QColor::fromRgb(toQRgb(s.colour)), s.width, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    return pen;
}

// A dash of length 0: a dot the pen's width across.
void paintDot(QPainter &painter, const VectorShape &s, QPointF at)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(toQRgb(s.colour)));
    painter.drawEllipse(at, s.width / 2.0, s.width / 2.0);
}

// Each dash of a dashed path as a round-capped polyline of its own.
void paintDashedPath(QPainter &painter, const VectorShape &s)
{
    for (const std::vector<QPointF> &piece : dashPieces(s)) {
        if (piece.size() == 1) {
            paintDot(painter, s, piece.front());
            continue;
        }
        QPainterPath path(piece.front());
        for (std::size_t i = 1; i < piece.size(); ++i)
            path.lineTo(piece[i]);
        painter.setPen(strokePen(s));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

// Each dash of a dashed outline as an arc: from 3 o'clock, clockwise on the
// screen (Qt's angles run the other way).
void paintDashedOutline(QPainter &painter, const VectorShape &s)
{
    const QRectF box(s.centre.x() - s.radius, s.centre.y() - s.radius, 2 * s.radius, 2 * s.radius);
    for (const auto &[from, to] : s.dashes.clamped(s.length)) {
        const double a = double(from) / 1000 / s.radius, b = double(to) / 1000 / s.radius;
        if (a >= b) {
            paintDot(painter, s, s.centre + s.radius * QPointF(std::cos(a), std::sin(a)));
            continue;
        }
        QPainterPath path;
        path.arcMoveTo(box, -a * 180 / kPi);
        path.arcTo(box, -a * 180 / kPi, -(b - a) * 180 / kPi);
        painter.setPen(strokePen(s));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

void paintShape(QPainter &painter, const VectorShape &s)
{
    switch (s.kind) {
    case VectorShape::Kind::Disc:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(toQRgb(s.colour)));
        painter.drawEllipse(s.centre, s.radius, s.radius);
        break;
    case VectorShape::Kind::Outline:
        if (!s.dashes.empty()) {
            paintDashedOutline(painter, s);
            break;
        }
        painter.setPen(strokePen(s));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(s.centre, s.radius, s.radius);
        break;
    case VectorShape::Kind::Path: {
        if (!s.dashes.empty()) {
            paintDashedPath(painter, s);
            break;
        }
        painter.setPen(strokePen(s));
        painter.setBrush(Qt::NoBrush);
        // On pixels, one long self-crossing path is stroked as one shape,
        // which takes minutes for a long series; segment by segment with
        // round caps gives the same round joins (the pens are opaque) in a
        // fraction of a second. A vector device keeps the paths.
        if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
            // Each segment a filled band and each point a disc the pen's
            // width across: the round caps and joins, without the stroker.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgb(toQRgb(s.colour)));
            const double half = s.width / 2.0;
            for (const std::vector<QPointF> &points : s.subpaths) {
                for (std::size_t i = 0; i < points.size(); ++i) {
                    painter.drawEllipse(points[i], half, half);
                    if (i == 0)
                        continue;
                    const QPointF d = points[i] - points[i - 1];
                    const double length = std::hypot(d.x(), d.y());
                    if (length <= 0)
                        continue;
                    const QPointF n(-d.y() / length * half, d.x() / length * half);
                    const QPointF band[4] = {points[i - 1] + n, points[i] + n, points[i] - n,
                                             points[i - 1] - n};
                    painter.drawConvexPolygon(band, 4);
                }
            }
            break;
        }
        QPainterPath path;
        for (const std::vector<QPointF> &points : s.subpaths) {
            path.moveTo(points.front());
            for (std::size_t i = 1; i < points.size(); ++i)
                path.lineTo(points[i]);
        }
        painter.drawPath(path);
        break;
    }
    }
}

} // namespace

void paintVector(QPainter &painter, const CanvasImage &image, bool transparent)
{
    if (image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const DrawnList *list = image.drawn().get();
    if (!list) {
        painter.drawImage(QPointF(0, 0), image.pixels());
    } else if (!list->base.isNull()) {
        painter.drawImage(QPointF(0, 0), list->base);
    } else if (!transparent) {
        painter.fillRect(QRectF(0, 0, DesignCanvas::kWidth, DesignCanvas::kHeight),
                         QColor::fromRgb(toQRgb(list->background)));
    }
    if (list)
        for (const VectorShape &s : vectorShapes(*list))
            paintShape(painter, s);
    painter.restore();
}

void paintFitted(QPainter &painter, const CanvasImage &image, const QRectF &target,
                 bool transparent)
{
    const double scale =
        std::min(target.width() / DesignCanvas::kWidth, target.height() / DesignCanvas::kHeight);
    painter.save();
    painter.translate(target.center());
    painter.scale(scale, scale);
    painter.translate(-DesignCanvas::kWidth / 2.0, -DesignCanvas::kHeight / 2.0);
    paintVector(painter, image, transparent);
    painter.restore();
}

} // namespace rsx
