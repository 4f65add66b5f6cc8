#pragma once

#include "DesignParameters.h"

#include <string>
#include <string_view>

namespace rsx {

// Whether a piece's settings can be drawn: empty when they can, otherwise one
// sentence naming the setting or the reason (a value out of its range, a
// path that is not closed, crosses itself or has too many points). Load and
// the renderer refuse such a design whole; the window never offers one.
std::string pieceProblem(const PieceSettings &piece);

// Whether a run can draw this piece with these wheels and this design type:
// empty when it can, otherwise one sentence. Beyond pieceProblem, a wheel
// rolling around a piece other than the circle (EPICYCLOID, and the first half
// of HYPO/EPICYCLOID) needs a piece of radius R - 2r above 0, and no hollow of
// the piece tighter than the wheel: the wheel would touch both sides of such a
// hollow before its bottom, so it has no rolling way there, and the run refuses
// the design rather than draw one it made up. Rolling inside, a corner tighter
// than the wheel is passed by pivoting about it, as every sharp corner is.
std::string pieceRunProblem(const PieceSettings &piece, double R, double r,
                            std::string_view designtype);

// Empty when the option (one of the CHANGE page's check boxes) does what it
// says on this piece; otherwise the tip that tells why it is not offered.
std::string alterOptionUnavailable(Field option, const PieceSettings &piece);

} // namespace rsx
