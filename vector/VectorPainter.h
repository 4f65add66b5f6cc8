#pragma once

#include <QRectF>

class QPainter;

namespace rsx {

class CanvasImage;

// Paints the picture as vectors, anti-aliased, from its drawn list (the same
// shapes the SVG export writes: vectorShapes), in canvas pixels: the painter's
// own transform places and scales it. The background is a rectangle of the
// canvas's size unless `transparent`; a picture that came from elsewhere is
// painted as an image under its shapes, and a picture with no list as its
// pixels.
void paintVector(QPainter &painter, const CanvasImage &image, bool transparent = false);

// paintVector scaled to fit inside `target` (device units), keeping its
// proportions, centred there.
void paintFitted(QPainter &painter, const CanvasImage &image, const QRectF &target,
                 bool transparent = false);

} // namespace rsx
