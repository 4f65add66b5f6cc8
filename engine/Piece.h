#pragma once

#include "PiecePath.h"

#include <cstdint>
#include <vector>

namespace rsx {

// A fixed piece of another shape than the circle, for the wheel to roll along.
//
// Every outline is a closed curve run through counter-clockwise, with its
// point at arc length 0 on the positive x axis and its outward normal there
// along that axis, as the classic large wheel's arm starts; x is the classic
// formula's cosine term P and y its sine term Q. Lengths are in the large
// wheel's units. Every piece is drawn to its settings and then scaled as a
// whole so that its perimeter is the circle's 2πR (a racetrack or an oval thus
// comes out smaller than its half circles or axes of R say): the pen then
// closes after the same number of laps as on the circle (closingLaps),
// whatever the shape. A circle piece of radius R is exactly that circle.

enum class PieceKind {
    Circle,    // radius R
    Racetrack, // two half circles joined by two straight sides, along the x axis
    Oval,      // an ellipse with the axes R (along x) and R * aspect (along y)
    Polygon,   // a rounded polygon, or a star when pull is above 0
    Path,      // an outline read from SVG path data (readPiecePath)
};

struct PieceShape {
    PieceKind kind = PieceKind::Circle;
    double straight = 0; // racetrack: length of each straight side before scaling; 0 is the circle
    double aspect = 1;   // oval: second axis over the first, 0.05 to 20; 1 is the circle
    int sides = 5;       // polygon: 3 to 16
    // polygon: 0 sharp corners (still rounded by a hundredth, so that the wheel pivots
    // round them) to 1 (a polygon at 1 is its inscribed circle)
    double roundness = 0;
    double pull = 0; // polygon: 0 the polygon to 1 the sharpest star
    double turn = 0; // degrees, 0 to below 360, counter-clockwise about the centre
    // path: the flattened outline, closed and counter-clockwise. Its smooth
    // points (where a curve was flattened) are rounded into one curve with
    // arcs tangent at the middles of the sides; its corners keep a hundredth
    // of the shorter side as rounding, as a polygon's do, so the wheel
    // pivots round them. It starts where it lies farthest along the positive
    // x axis, where its normal points along the axis (off the axis itself
    // unless the outline is symmetric about it).
    std::vector<PathVertex> path;
};

struct PieceVec {
    double x = 0;
    double y = 0;
};

// One point of an outline with its outward unit normal.
struct OutlinePoint {
    PieceVec point;
    PieceVec normal;
};

// The outline with its arc-length table, built once per shape and radius (it
// does not depend on the wheel, so one serves every curve of a run):
// fine samples of position, normal angle and curvature against cumulative
// length, looked up through an index of equal length cells and cubic Hermite
// interpolation.
class PieceOutline {
public:
    // Throws std::invalid_argument with a message naming the setting when a
    // value is outside its range.
    PieceOutline(const PieceShape &shape, double R);

    double perimeter() const { return m_perimeter; }
    // Any s: the outline repeats every perimeter.
    OutlinePoint at(double s) const;

    // The radius of curvature of the tightest hollow (where the outline bends
    // inwards), or infinity on a convex piece. A wheel rolling around the piece
    // that is larger than this cannot reach the bottom of that hollow.
    double tightestHollow() const { return m_tightestHollow; }

    // The table's knots, for measuring its fineness.
    int sampleCount() const { return static_cast<int>(m_s.size()); }

private:
    // One interval of the table with its cubic Hermite steps multiplied out
    // and turned with the piece: at the fraction f of its length, the point
    // is x[0] + f (x[1] + f (x[2] + f x[3])) and alike for y, and the normal is
    // the start's normal turned by f (turn[0] + f (turn[1] + f turn[2])).
    struct Interval {
        double x[4], y[4];
        double turn[3];
        double nx, ny;      // the unit outward normal at the start
        double inverseStep; // 1 / the interval's length
    };

    std::vector<double> m_s;
    std::vector<Interval> m_intervals;
    // The interval each equal cell of the perimeter starts in, so that a
    // point needs no search of the table.
    std::vector<std::uint32_t> m_cellFirst;
    double m_cellScale = 0; // cells per unit of length
    double m_perimeter = 0;
    double m_tightestHollow = 0;
};

struct PiecePoint {
    PieceVec pen;
    PieceVec centre;  // of the wheel
    PieceVec outline; // where the wheel touches the piece
};

// The wheel of radius r inside (outside = false) or around the piece, having
// rolled the arc length s from the start, and its pen at distance d from its
// centre. The wheel's centre lies r along the inward (outward) normal; rolling
// without slipping turns the pen by the normal's own turn and by s / r, so the
// pen's angle is the normal's angle - s / r inside and + s / r outside, plus
// penStart. At s = 0 the pen points along the outward normal, as the classic
// pen starts furthest out.
PiecePoint rollingPoint(const PieceOutline &outline, double s, double r, double d, bool outside,
                        double penStart = 0);

// The fewest laps of the piece after which the pen is back at its start, for
// whole radii of at least 1 (std::invalid_argument otherwise): r / gcd(R, r),
// that is lcm(R, r) / R. The classic run's r turns of the arm are a whole
// multiple of it.
int closingLaps(int R, int r);
// The arc length to roll for those laps: closingLaps * 2πR.
double closingTravel(int R, int r);

// The classic formula's curve read as a rolling wheel. Its hole puts the pen
// at r * (hole / 10 + 1.2) from the wheel's centre and shrinks the design by
// the same factor about the centre; its rotation turns the piece by the
// phase and starts the pen back by as much. Its outer form turns the pen
// (R - r) / r times as fast as the arm, which is a wheel rolling round a circle
// of radius R - 2r (a piece only while r < R / 2). The classic point for
// loop value u and division D is the pen of rollingPoint on a circle piece of
// pieceRadius turned by turnDegrees, at s = pieceRadius * u / D, times shrink.
struct ClassicRolling {
    double pieceRadius = 0;
    double penDistance = 0;
    double shrink = 1;
    double turnDegrees = 0; // in [0, 360)
    double penStart = 0;
};
ClassicRolling classicRolling(double R, double r, double hole, double rot, bool outside);

} // namespace rsx
