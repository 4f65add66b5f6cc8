#pragma once

#include <QByteArray>

namespace rsx {

class CanvasImage;

// The picture as an SVG document the size of the canvas in pixels (424 x 422,
// with a matching viewBox), drawn from its list: the background as a
// rectangle, each run of lines of one colour, width and style as one path
// with round caps and joins (dashes and dots as stroke-dasharray), dots as
// filled circles, circles as outlines. Parts that cannot be seen on the
// canvas are left out. A picture that came from elsewhere is embedded as PNG
// under its shapes. Empty for a null picture.
QByteArray svgDocument(const CanvasImage &image);

} // namespace rsx
