#pragma once

#include "ColourValue.h"

#include <QString>

class QPushButton;

namespace rsx {

// The dynamic property that holds the ColourValue of a button drawn in its
// own colour (the form gives it to those that start in a colour).
inline constexpr const char *kColourProperty = "colourValue";

// Buttons drawn in a colour of the program's choosing. The ColourValue is
// kept in the button, so reading it back is exact.
void setButtonColour(QPushButton *button, ColourValue colour);
ColourValue buttonColour(const QPushButton *button);

// The style sheet of a push button drawn in its own colour: the face exactly
// in that colour, inside the two-pixel raised edge of a classic button (white
// and a lighter face colour at the top and left, black and a darker face
// colour at the bottom and right), sunken while the button is down and
// framed in black while it has the focus. The edge colours come from the face
// so that the button reads as raised on any colour, white and black included.
QString colourButtonStyleSheet(ColourValue face);

} // namespace rsx
