#pragma once

#include "Curve.h"
#include "DesignExtras.h"
#include "Piece.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rsx {

// The piece of the settings as the engine draws it, for a large wheel of the
// given radius: the racetrack's straight sides are percent of that radius, the
// oval's axis and the polygon's roundness and pull percent of 1. A Path piece
// comes out as its normalised outline (pieceProblem says whether it has one).
// The turn is left out: the run turns the finished design by it, so that the
// design turns with the piece whatever the CHANGE page does to it.
PieceShape pieceShapeOf(const PieceSettings &piece, double radius);

// Whether the design type rolls the wheel around the piece (EPICYCLOID, and
// the first half of HYPO/EPICYCLOID).
bool rollsAround(std::string_view designtype);

// Whether the wheel r can roll around a piece other than the circle drawn for
// the large wheel R: the piece it rolls round, of radius R - 2r (as the
// classic outer form reads), must be above 0, and no hollow of its outline
// (asked for only then) tighter than the wheel. Empty when it can.
std::string aroundProblem(double R, double r, const std::function<const PieceOutline &()> &outline);

// The points of the curves of one run on a piece other than the classic
// circle: the classic formula read as a wheel rolling along the piece
// (classicRolling), each source value P, Q taken from the rolling wheel where
// the formula has its arm and pen terms, and then placed as every point is.
// The outlines are built once per run (inside) and once per small wheel
// (around), never per point. Each curve keeps the classic loop (the same loop
// values, so the same number of points) and rolls pieceRadius * u / D: at
// division 1 that is r laps of the piece, a whole multiple of closingLaps, so
// the curve closes where the classic one does.
class PieceCurve {
public:
    explicit PieceCurve(const PieceSettings &piece);

    const PieceSettings &settings() const { return m_settings; }

    // Before each curve, with its wheels, hole, rotation and design type:
    // builds the outlines this curve needs, unless they are built already,
    // and returns what stops it from being drawn (as pieceRunProblem), if
    // anything; the curve is drawn only when that is empty.
    std::string setCurve(double R, double r, double hole, double rot, std::string_view designtype);

    CurvePointDetail pointdetail(const CurveGeometry &g, double u, double D, bool warp, bool bend,
                                 bool curve, bool flip, bool mirror, CurveForm form, double xpos,
                                 double ypos, double offsetx, double offsety);

private:
    struct Terms {
        PieceVec arm; // the wheel's centre, shrunk as the design is
        PieceVec pen; // from the centre to the pen, shrunk alike
    };
    Terms terms(double t, bool outside);
    const PieceOutline &outline(bool outside);

    PieceSettings m_settings;
    bool m_circle = false;
    std::string m_problem; // pieceProblem of the settings
    double m_R = 0;
    double m_r = 0;
    double m_penDistance = 0; // r * spread, as classicRolling reads the hole
    double m_shrink = 1;      // 1 / spread
    double m_phase = 0;
    double m_cosPhase = 1;
    double m_sinPhase = 0;
    double m_cosTurn = 1;
    double m_sinTurn = 0;
    std::unique_ptr<PieceOutline> m_inside;
    double m_insideRadius = 0;
    std::unique_ptr<PieceOutline> m_outside;
    double m_outsideRadius = 0;
};

} // namespace rsx
