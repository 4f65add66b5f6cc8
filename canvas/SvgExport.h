#pragma once

#include <QByteArray>

namespace rsx {

class CanvasImage;

// The picture as an SVG document the size of the canvas in pixels (424 x 422,
// with a matching viewBox), drawn from its list: the background as a
// rectangle, each run of lines of one colour, width and style as one path
// with round caps and joins, dots (and circles of radius 0) as filled
// circles, circles as outlines. Every shape lies where the canvas draws it:
// the placing, the cutting of lines, which circles can be seen and the dash
// pattern all come from CanvasGeometry. A dashed or dotted run is one path
// for each unbroken stretch of it, its stroke-dasharray listing the dashes
// the canvas draws along it; a dashed outline lists them round the circle.
// Parts that cannot be seen on the canvas are left out. A picture that came
// from elsewhere is embedded as PNG under its shapes. Empty for a null
// picture.
QByteArray svgDocument(const CanvasImage &image);

} // namespace rsx
