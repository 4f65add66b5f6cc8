#pragma once

// What the plotter writers (PlotWriters_*.cpp) share: the checks of a
// drawing, its bounds and pens, and how numbers are written. Private to
// formats/.

#include "PlotWriters.h"

#include <QByteArray>
#include <QRectF>

#include <vector>

namespace rsx::plotwriters {

constexpr double kPi = 3.14159265358979323846;

void setError(QString *error, const QString &message);
// The whole file at once, so a failed write is all the caller has to report.
bool writeAll(QIODevice &device, const QByteArray &bytes, QString *error);
bool finitePoint(QPointF p);
// Strokes present, every point a number: what every writer needs.
bool checkDrawing(const PlotDrawing &drawing, QString *error);
QRectF strokeBounds(const PlotDrawing &drawing);
// The sheet widened to take every stroke.
QRectF sheetRect(const PlotDrawing &drawing);
// The drawing's colours in pen order: `pens` first, then any stroke colour
// they leave out, in the order first drawn.
std::vector<ColourValue> colourOrder(const PlotDrawing &drawing);
int colourIndex(const std::vector<ColourValue> &order, ColourValue colour);
// Fixed decimals with '.', never "-0.000".
QByteArray fixed(double v, int decimals);

} // namespace rsx::plotwriters
