#include "PieceCheck.h"

#include "PieceCurve.h"
#include "PiecePath.h"

#include <stdexcept>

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

std::string pieceRunProblem(const PieceSettings &piece, double R, double r,
                            std::string_view designtype)
{
    std::string problem = pieceProblem(piece);
    if (!problem.empty() || piece.form == PieceForm::Circle || !rollsAround(designtype))
        return problem;
    try {
        std::unique_ptr<PieceOutline> outline;
        return aroundProblem(R, r, [&]() -> const PieceOutline & {
            const double radius = R - 2 * r;
            outline = std::make_unique<PieceOutline>(pieceShapeOf(piece, radius), radius);
            return *outline;
        });
    } catch (const std::invalid_argument &e) {
        return e.what();
    }
}

// Every option of the CHANGE page keeps its meaning on every piece, so none
// is taken away. The run reads each of the formula's terms off the rolling
// wheel (the arm's terms are the wheel's centre, the pen's terms the pen from
// it, and t the travel over the piece's radius), so WARP, BEND and CURVE
// change the design on any piece as they do on the circle; MIRROR, FLIP, the
// width, height and moves act on the finished points; the hole sets the pen
// and the size, the rotation turns the piece and starts the pen back, and a
// smaller wheel is only a smaller wheel. None of them assumes a circle.
std::string alterOptionUnavailable(Field, const PieceSettings &)
{
    return {};
}

} // namespace rsx
