#pragma once

#include "DesignParameters.h"

#include <QString>

namespace rsx {

// What changed the canvas in one step of the history.
enum class StepKind : int { Draw = 0, Clear = 1, Background = 2, Undo = 3, Load = 4 };

// A short line on a design: its type, wheels, automatic series, colour count
// and drawing mode, e.g. "HYPOCYCLOID 150/75, series of hole and rotation,
// THREE COLOURS, LINES".
QString describeDesign(const DesignParameters &design);

// The word the history shows for a kind of step.
QString stepKindName(StepKind kind);

} // namespace rsx
