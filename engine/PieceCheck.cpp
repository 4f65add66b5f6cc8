#include "PieceCheck.h"

#include "PiecePath.h"

namespace rsx {

namespace {

std::string outside(const char *setting, int value, int lowest, int highest)
{
    return "The piece's " + std::string(setting) + " is " + std::to_string(value) +
           "; it must lie between " + std::to_string(lowest) + " and " + std::to_string(highest) +
           ".";
}

} // namespace

std::string pieceProblem(const PieceSettings &piece)
{
    if (piece.straight < 0 || piece.straight > 400)
        return outside("straight side", piece.straight, 0, 400);
    if (piece.aspect < 20 || piece.aspect > 500)
        return outside("second axis", piece.aspect, 20, 500);
    if (piece.sides < 3 || piece.sides > 16)
        return outside("number of sides", piece.sides, 3, 16);
    if (piece.roundness < 0 || piece.roundness > 100)
        return outside("corner roundness", piece.roundness, 0, 100);
    if (piece.pull < 0 || piece.pull > 100)
        return outside("pull towards a star", piece.pull, 0, 100);
    if (piece.turn < 0 || piece.turn > 359)
        return outside("turn", piece.turn, 0, 359);
    if (piece.form == PieceForm::Path) {
        if (piece.path.empty())
            return "The piece's path is empty.";
        return readPiecePath(piece.path).problem;
    }
    return {};
}

std::string alterOptionUnavailable(Field, const PieceSettings &)
{
    return {};
}

} // namespace rsx
