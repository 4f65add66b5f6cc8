#pragma once

#include "ColourValue.h"

#include <QString>

namespace rsx {

// The style sheet of a push button drawn in its own colour: the face exactly
// in that colour, inside the two-pixel raised edge of a classic button (white
// and a lighter face colour at the top and left, black and a darker face
// colour at the bottom and right), sunken while the button is down and
// framed in black while it has the focus. The edge colours come from the face
// so that the button reads as raised on any colour, white and black included.
QString colourButtonStyleSheet(ColourValue face);

} // namespace rsx
