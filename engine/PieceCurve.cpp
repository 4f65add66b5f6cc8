#include "PieceCurve.h"

#include "DesignParameters.h"
#include "PieceCheck.h"
#include "PiecePath.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace rsx {

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

bool rollsAround(std::string_view designtype)
{
    return designTypeOf(designtype) != DesignType::Hypocycloid;
}

std::string aroundProblem(double R, double r, const std::function<const PieceOutline &()> &outline)
{
    if (!(R - 2 * r > 0))
        return "Around a piece other than the plain circle the small wheel must be less than "
               "half the large one (now " +
               std::to_string(static_cast<long long>(r)) + " of " +
               std::to_string(static_cast<long long>(R)) +
               "); take a smaller wheel or draw a HYPOCYCLOID.";
    if (outline().tightestHollow() < r)
        return "The small wheel is too large to roll around this piece: its hollow corners are "
               "tighter than the wheel. Round the corners more, pull the star less, take a "
               "smaller wheel, or draw a HYPOCYCLOID.";
    return {};
}

PieceShape pieceShapeOf(const PieceSettings &piece, double radius)
{
    PieceShape s;
    switch (piece.form) {
    case PieceForm::Circle:
        s.kind = PieceKind::Circle;
        break;
    case PieceForm::Racetrack:
        s.kind = PieceKind::Racetrack;
        s.straight = piece.straight / 100.0 * radius;
        break;
    case PieceForm::Oval:
        s.kind = PieceKind::Oval;
        s.aspect = piece.aspect / 100.0;
        break;
    case PieceForm::Polygon:
        s.kind = PieceKind::Polygon;
        s.sides = piece.sides;
        s.roundness = piece.roundness / 100.0;
        s.pull = piece.pull / 100.0;
        break;
    case PieceForm::Path:
        s.kind = PieceKind::Path;
        s.path = readPiecePath(piece.path).points;
        break;
    }
    return s;
}

PieceCurve::PieceCurve(const PieceSettings &piece)
    : m_settings(piece), m_circle(piece.form == PieceForm::Circle),
      m_problem(pieceProblem(piece)) // once: a path is read whole for it
{
    const double turn = piece.turn * kPi / 180;
    m_cosTurn = std::cos(turn);
    m_sinTurn = std::sin(turn);
}

std::string PieceCurve::setCurve(double R, double r, double hole, double rot,
                                 std::string_view designtype)
{
    m_R = R;
    m_r = r;
    m_phase = rot / 28.65;
    // Once per curve rather than per point.
    const double spread = hole / 10 + 1.2;
    m_penDistance = r * spread;
    m_shrink = 1 / spread;
    m_cosPhase = std::cos(m_phase);
    m_sinPhase = std::sin(m_phase);
    if (m_circle)
        return {};
    std::string problem = m_problem;
    if (problem.empty() && rollsAround(designtype))
        problem = aroundProblem(R, r, [this]() -> const PieceOutline & { return outline(true); });
    if (problem.empty())
        outline(false);
    return problem;
}

const PieceOutline &PieceCurve::outline(bool outside)
{
    std::unique_ptr<PieceOutline> &built = outside ? m_outside : m_inside;
    double &builtRadius = outside ? m_outsideRadius : m_insideRadius;
    const double radius = outside ? m_R - 2 * m_r : m_R;
    if (!built || builtRadius != radius) {
        built = std::make_unique<PieceOutline>(pieceShapeOf(m_settings, radius), radius);
        builtRadius = radius;
    }
    return *built;
}

PieceCurve::Terms PieceCurve::terms(double t, bool outside)
{
    // As classicRolling reads the formula: the pen r * spread from the wheel's
    // centre, the whole shrunk by the spread, the piece turned by the phase
    // and the pen started back by as much.
    const double radius = outside ? m_R - 2 * m_r : m_R;
    const PiecePoint p =
        rollingPoint(outline(outside), radius * t, m_r, m_penDistance, outside, -m_phase);
    const double shrink = m_shrink;
    const PieceVec centre{(p.centre.x * m_cosPhase - p.centre.y * m_sinPhase) * shrink,
                          (p.centre.x * m_sinPhase + p.centre.y * m_cosPhase) * shrink};
    const PieceVec pen{(p.pen.x * m_cosPhase - p.pen.y * m_sinPhase) * shrink,
                       (p.pen.x * m_sinPhase + p.pen.y * m_cosPhase) * shrink};
    return {centre, {pen.x - centre.x, pen.y - centre.y}};
}

CurvePointDetail PieceCurve::pointdetail(const CurveGeometry &g, double u, double D, bool warp,
                                         bool bend, bool curve, bool flip, bool mirror,
                                         CurveForm form, double xpos, double ypos, double offsetx,
                                         double offsety)
{
    double p;
    double q;
    if (m_circle) {
        // The circle rolls as the classic formula says; only its turn is new.
        const CurvePointDetail c =
            curvepointdetail(g, m_R, m_r, u, D, warp, bend, curve, false, false, form, 0, 0, 0, 0);
        p = c.p;
        q = c.q;
    } else {
        // The formula's terms, each read off the rolling wheel: A cos(φ + t)
        // and A sin(φ + t) are the wheel's centre, r cos(kt) and ∓r sin(kt)
        // the pen from it, A cos φ and A sin φ the centre at the start.
        const bool outside = form == CurveForm::Epicycloid;
        const double sign = outside ? 1.0 : -1.0; // r sin(kt) is the pen's y, or minus it
        const double t = u / D;
        const Terms now = terms(t, outside);
        const PieceVec arm = bend ? terms(0, outside).arm : now.arm;
        p = warp ? arm.y * std::cos(t) + sign * now.pen.y : arm.x + now.pen.x;
        if (curve) {
            const Terms at = terms(outside ? t / g.ratio : t / 2, outside);
            q = at.arm.y + at.pen.y;
        } else {
            q = now.arm.y + now.pen.y;
        }
    }
    // The piece's own turn turns the whole design with it.
    const double tp = p * m_cosTurn - q * m_sinTurn;
    const double tq = p * m_sinTurn + q * m_cosTurn;
    return placepoint(g, m_R, tp, tq, flip, mirror, xpos, ypos, offsetx, offsety);
}

} // namespace rsx
