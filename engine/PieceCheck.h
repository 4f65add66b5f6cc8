#pragma once

#include "DesignParameters.h"

#include <string>

namespace rsx {

// Whether a piece's settings can be drawn: empty when they can, otherwise one
// sentence naming the setting or the reason (a value out of its range, a
// path that is not closed, crosses itself or has too many points). Load and
// the renderer refuse such a design whole; the window never offers one.
std::string pieceProblem(const PieceSettings &piece);

// Empty when the option (one of the CHANGE page's check boxes) does what it
// says on this piece; otherwise the tip that tells why it is not offered.
std::string alterOptionUnavailable(Field option, const PieceSettings &piece);

} // namespace rsx
