#include "PlotWriters_Common.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace rsx::plotwriters {

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// The whole file at once, so a failed write is all the caller has to report.
bool writeAll(QIODevice &device, const QByteArray &bytes, QString *error)
{
    if (!device.isWritable()) {
        setError(error, QStringLiteral("The file is not open for writing."));
        return false;
    }
    if (device.write(bytes) != bytes.size()) {
        setError(error, QStringLiteral("Could not write the file: %1").arg(device.errorString()));
        return false;
    }
    return true;
}

bool finitePoint(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Strokes present, every point a number: what every writer needs.
bool checkDrawing(const PlotDrawing &drawing, QString *error)
{
    bool any = false;
    for (const PlotStroke &stroke : drawing.strokes) {
        for (QPointF p : stroke.points)
            if (!finitePoint(p)) {
                setError(error, QStringLiteral("The drawing has a point that is not a number."));
                return false;
            }
        any = any || !stroke.points.empty();
    }
    if (!any) {
        setError(error, QStringLiteral("The drawing has no strokes: there is nothing to draw."));
        return false;
    }
    return true;
}

QRectF strokeBounds(const PlotDrawing &drawing)
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const PlotStroke &stroke : drawing.strokes)
        for (QPointF p : stroke.points) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// The sheet widened to take every stroke; QRectF::united drops empty rects,
// and a line's bounds have no area.
QRectF sheetRect(const PlotDrawing &drawing)
{
    const QRectF bounds = strokeBounds(drawing);
    double left = bounds.left(), top = bounds.top(), right = bounds.right(),
           bottom = bounds.bottom();
    if (drawing.size.width() > 0 && drawing.size.height() > 0) {
        left = std::min(left, 0.0);
        top = std::min(top, 0.0);
        right = std::max(right, drawing.size.width());
        bottom = std::max(bottom, drawing.size.height());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The drawing's colours in pen order: `pens` first, then any stroke colour
// they leave out, in the order first drawn.
std::vector<ColourValue> colourOrder(const PlotDrawing &drawing)
{
    std::vector<ColourValue> order;
    auto add = [&order](ColourValue c) {
        if (std::find(order.begin(), order.end(), c) == order.end())
            order.push_back(c);
    };
    for (ColourValue c : drawing.pens)
        add(c);
    for (const PlotStroke &stroke : drawing.strokes)
        if (!stroke.points.empty())
            add(stroke.colour);
    return order;
}

int colourIndex(const std::vector<ColourValue> &order, ColourValue colour)
{
    return int(std::find(order.begin(), order.end(), colour) - order.begin());
}

// Fixed decimals with '.', never "-0.000".
QByteArray fixed(double v, int decimals)
{
    QByteArray text = QByteArray::number(v, 'f', decimals);
    if (text.startsWith('-') && text.count('0') == text.size() - 2)
        text.remove(0, 1);
    return text;
}

} // namespace rsx::plotwriters

namespace rsx {

QString plotPaperName(PlotPaper paper)
{
    switch (paper) {
    case PlotPaper::A4:
        return QStringLiteral("A4");
    case PlotPaper::A3:
        return QStringLiteral("A3");
    case PlotPaper::Letter:
        return QStringLiteral("Letter");
    case PlotPaper::Tabloid:
        return QStringLiteral("Tabloid");
    }
    return {};
}

} // namespace rsx
