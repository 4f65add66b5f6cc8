#pragma once

#include "DesignExtras.h"

#include <optional>
#include <string>
#include <vector>

namespace rsx {

// The pieces of a toy drawing kit, by their teeth, and the classic settings
// that draw what they would.
//
// Teeth to sliders: one tooth is one unit of the large and the small wheel
// sliders, so the ratio of the teeth, which alone decides after how many laps
// the pen is back at its start, is kept exactly; every kit piece lies well
// within the sliders' ranges (the largest ring has 150 teeth, the large wheel
// takes up to 1000). A racetrack or a bar counts the teeth all round it:
// the program scales any piece so that its length all round is the circle's
// of the large wheel, so a wheel closes on it after the same laps as on a
// ring of as many teeth.
//
// Holes: a wheel's holes are numbered from 1, the one nearest its centre,
// outwards. The classic hole slider puts the pen a tenth of the wheel's
// radius further out per step, from 1.2 radii at 0, and cannot put it
// within the rim; so hole n is slider value n - 1: the order and the step
// from hole to hole are kept, the first hole drawn where the classic pen
// is nearest the wheel.

enum class KitFixedKind { Ring, Racetrack, Bar };

struct KitFixedPiece {
    KitFixedKind kind = KitFixedKind::Ring;
    int teeth = 96;   // all round (inside, where the wheel runs)
    int straight = 0; // racetracks and bars: each straight side, percent of the large wheel
    std::string name; // as the window lists it: "Ring 96"
};

struct KitWheel {
    int teeth = 24;
    int holes = 4;    // numbered 1 (nearest the centre) to holes
    std::string name; // "Wheel 24"
};

// The kit's pieces, smallest first within each kind.
const std::vector<KitFixedPiece> &kitFixedPieces();
const std::vector<KitWheel> &kitWheels();

// What a kit choice sets: the three classic sliders and the piece.
struct KitSettings {
    int largeWheel = 0;
    int smallWheel = 0;
    int holeNumber = 0;
    PieceSettings piece;
};

// The settings for `wheel` running in `fixed` with the pen in hole `hole`
// (1..wheel.holes); nothing when the hole is not on the wheel or the wheel is
// not smaller than the piece. The piece keeps `current`'s turn and the
// settings of the forms it is not.
std::optional<KitSettings> kitSettings(const KitFixedPiece &fixed, const KitWheel &wheel, int hole,
                                       const PieceSettings &current = PieceSettings());

class RandomSource;

// RANDOM's piece when it picks one: a circle, racetrack, oval or polygon
// with settings drawn from `random`, never a path (there is none to pick).
PieceSettings randomPiece(RandomSource &random, const PieceSettings &current);

} // namespace rsx
