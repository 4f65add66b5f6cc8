#pragma once

#include "ColourValue.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace rsx {

class RasterPainter;

enum class DrawnKind : std::uint8_t { PlotStart, LineTo, Dot, Circle };

// One drawing call as the canvas received it, with the pen it was drawn in.
// Kept small (20 bytes): a long series leaves some 145,000 of them.
struct DrawnShape {
    float x = 0; // twips
    float y = 0;
    float radius = 0; // twips, circles only
    ColourValue colour = 0;
    DrawnKind kind = DrawnKind::Dot;
    std::uint8_t width = 1; // drawwidth, 1..100
    std::uint8_t style = 0; // drawstyle, 0..2
};
static_assert(sizeof(DrawnShape) <= 20, "one drawn shape stays small");

// What is on a canvas since it was last blank: the blank's colour (or, for a
// picture that came from elsewhere, that picture) and the calls drawn on it
// since, in order. Replaying it onto a blank gives the canvas's pixels again,
// at any scale; the vector export reads it too.
struct DrawnList {
    ColourValue background = 16777215;
    QImage base; // when not null, the picture the shapes were drawn on
    // The pen's position when the canvas was blank, for a lineto that comes
    // before any plotstart.
    float startX = 0;
    float startY = 0;
    float startPhase = 0; // dash pattern position there, in canvas pixels
    std::vector<DrawnShape> shapes;
};

// Draws the shapes (not the background) with the painter's scale; leaves the
// painter's pen as the last shape left it.
void replay(const DrawnList &list, RasterPainter &painter);

} // namespace rsx
