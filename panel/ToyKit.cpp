/*
 * Lists the kit's fixed pieces and wheels, each built once in a function-local static on first
 * call. kitSettings turns a chosen piece, wheel and hole into classic slider values and a piece
 * shape. randomPiece draws a shape from a RandomSource, reading one number per pick.
 */
#include "ToyKit.h"

#include "RandomSource.h"

#include <algorithm>

namespace rsx {

namespace {

KitFixedPiece fixedPiece(KitFixedKind kind, int teeth, int straight)
{
    // Racetrack and Bar only differ in name here; kitSettings gives both the racetrack form.
    const char *word = kind == KitFixedKind::Ring        ? "Ring"
                       : kind == KitFixedKind::Racetrack ? "Racetrack"
                                                         : "Bar";
    return {kind, teeth, straight, std::string(word) + " " + std::to_string(teeth)};
}

// The hole nearest the rim stays a few teeth inside it, so a larger wheel
// has room for more holes.
KitWheel wheel(int teeth)
{
    // A 24-tooth wheel gets 24 / 4 - 2 = 4 holes, an 84-tooth wheel 19.
    return {teeth, teeth / 4 - 2, "Wheel " + std::to_string(teeth)};
}

} // namespace

const std::vector<KitFixedPiece> &kitFixedPieces()
{
    static const std::vector<KitFixedPiece> pieces{
        fixedPiece(KitFixedKind::Ring, 96, 0),
        fixedPiece(KitFixedKind::Ring, 105, 0),
        fixedPiece(KitFixedKind::Ring, 144, 0),
        fixedPiece(KitFixedKind::Ring, 150, 0),
        fixedPiece(KitFixedKind::Racetrack, 120, 60),
        fixedPiece(KitFixedKind::Racetrack, 144, 100),
        fixedPiece(KitFixedKind::Racetrack, 150, 150),
        // A bar: the half circles at its ends are small beside its sides.
        fixedPiece(KitFixedKind::Bar, 150, 400),
    };
    return pieces;
}

const std::vector<KitWheel> &kitWheels()
{
    static const std::vector<KitWheel> wheels{
        wheel(24), wheel(30), wheel(32), wheel(36), wheel(40), wheel(42),
        wheel(45), wheel(48), wheel(52), wheel(56), wheel(60), wheel(63),
        wheel(64), wheel(72), wheel(75), wheel(80), wheel(84),
    };
    return wheels;
}

std::optional<KitSettings> kitSettings(const KitFixedPiece &fixed, const KitWheel &wheel, int hole,
                                       const PieceSettings &current)
{
    // A wheel must have fewer teeth than the piece it runs in; Wheel 24 with hole 5 is refused,
    // having only 4 holes.
    if (hole < 1 || hole > wheel.holes || wheel.teeth < 1 || wheel.teeth >= fixed.teeth)
        return std::nullopt;
    KitSettings s;
    s.largeWheel = fixed.teeth;
    s.smallWheel = wheel.teeth;
    s.holeNumber = hole - 1;
    s.piece = current;
    s.piece.form = fixed.kind == KitFixedKind::Ring ? PieceForm::Circle : PieceForm::Racetrack;
    // A ring leaves current's straight as it was, while a bar's long sides go through the
    // racetrack form's straight.
    if (fixed.kind != KitFixedKind::Ring)
        s.piece.straight = fixed.straight;
    return s;
}

PieceSettings randomPiece(RandomSource &random, const PieceSettings &current)
{
    // A whole number in [lowest, highest] from the next number in [0, 1).
    const auto pick = [&random](int lowest, int highest) {
        // With 0.9 and pick(0, 3): 0 + int(0.9 x 4) = 3. The min below holds the result at highest
        // should the float product round up to the count.
        const int n = lowest + static_cast<int>(random.next() * float(highest - lowest + 1));
        return std::min(n, highest);
    };
    PieceSettings piece = current;
    // Each pick reads one number, so the form comes first, then its own settings, then the turn; a
    // source of known numbers must follow that order.
    piece.form = static_cast<PieceForm>(pick(0, 3));
    switch (piece.form) {
    case PieceForm::Racetrack:
        piece.straight = pick(10, 300);
        break;
    case PieceForm::Oval:
        piece.aspect = pick(30, 300);
        break;
    case PieceForm::Polygon:
        piece.sides = pick(3, 12);
        piece.roundness = pick(5, 60);
        piece.pull = pick(0, 70);
        break;
    case PieceForm::Circle:
    case PieceForm::Path:
        break;
    }
    // A circle's turn is set to 0 and reads no number.
    piece.turn = piece.form == PieceForm::Circle ? 0 : pick(0, 359);
    return piece;
}

} // namespace rsx
