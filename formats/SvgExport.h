#pragma once

#include "ExportOptions.h"

#include <QByteArray>

#include <string>

class QXmlStreamWriter;

namespace rsx {

class CanvasImage;

// How an SVG is made: the record's transparent (no background rectangle),
// layers (one Inkscape layer per colour, numbered in the order the colours
// are first used; inside a layer the shapes keep their drawing order) and
// design (kept in the document's metadata).
using SvgOptions = ExportOptions;

// Writes `text` as the characters of the element open in `xml`, carriage
// returns as character references: an XML reader turns a bare one into a
// line feed, and the .rsx text must come back byte for byte.
void writeDesignCharacters(QXmlStreamWriter &xml, const std::string &text);

// The picture as an SVG document drawn from its list, from the true points:
// twips / 15 in canvas pixels, written to the thousandth. The user unit is
// the canvas pixel (viewBox 0 0 424 422); width and height are in
// millimetres at 96 pixels to the inch. The background is a rectangle, each
// run of lines of one colour, width and style one path with round caps and
// joins, dots (and circles of radius 0) filled circles, circles outlines.
// Which parts can be seen, the cutting of lines far outside and the dash
// pattern come from CanvasGeometry, as on the canvas: a dashed or dotted run
// is one path for each unbroken stretch of it, its stroke-dasharray listing
// the dashes the canvas draws along it, at the same fractions of each true
// line; a dashed outline lists them round the circle. Parts that cannot be
// seen on the canvas are left out. A picture that came from elsewhere is
// embedded as PNG under its shapes. Empty for a null picture.
QByteArray svgDocument(const CanvasImage &image, const SvgOptions &options = {});

} // namespace rsx
