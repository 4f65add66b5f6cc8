#pragma once

#include <string_view>

namespace rsx {

// The constants of one curve, derived once per curve by setupcurve.
// Lengths are twips, the radii design units; all double precision.
struct CurveGeometry {
    double phase = 0;     // rotation / 28.65, radians
    double ratio = 0;     // (R - r) / r: how much faster the small wheel turns
    double arm = 0;       // (R - r) / (hole / 10 + 1.2)
    double total = 0;     // r * 6.28318: the loop value at which the curve closes
    double steps = 0;     // 10 * (R + r), at most 400
    double increment = 0; // total / steps
    double sizey = 0;     // height of the design; negative draws it upside down
    double sizex = 0;     // width of the design; negative draws it reflected
    double originy = 0;
    double originx = 0;
    double scaley = 0; // design units per twip
    double scalex = 0;
};

CurveGeometry setupcurve(double R, double r, double hole, double rot, double wf, double hf);

enum class CurveForm { Hypocycloid, Epicycloid };

// The form of the point at loop value u of a curve of the given total:
// "HYPO/EPICYCLOID" switches to the inner form for the second half, and any
// text other than the three known ones draws as "EPICYCLOID".
CurveForm curveform(std::string_view designtype, double u, double total);

struct CurvePoint {
    double x = 0; // twips
    double y = 0;
};

// The intermediate values of one point: the vertical and horizontal source
// values in design units and their whole-twip positions inside the design.
struct CurvePointDetail {
    double p = 0;
    double q = 0;
    double iy = 0; // always a whole number, kept as double like every sum after it
    double ix = 0;
    CurvePoint point;
};

CurvePointDetail curvepointdetail(const CurveGeometry &geometry, double R, double r, double u,
                                  double D, bool warp, bool bend, bool curve, bool flip,
                                  bool mirror, CurveForm form, double xpos, double ypos,
                                  double offsetx, double offsety);

// The source values p and q of a point placed as every point is: rounded to
// whole twips inside the design, then flipped, mirrored and moved.
CurvePointDetail placepoint(const CurveGeometry &geometry, double R, double p, double q, bool flip,
                            bool mirror, double xpos, double ypos, double offsetx, double offsety);

inline CurvePoint curvepoint(const CurveGeometry &geometry, double R, double r, double u, double D,
                             bool warp, bool bend, bool curve, bool flip, bool mirror,
                             CurveForm form, double xpos, double ypos, double offsetx,
                             double offsety)
{
    return curvepointdetail(geometry, R, r, u, D, warp, bend, curve, flip, mirror, form, xpos, ypos,
                            offsetx, offsety)
        .point;
}

} // namespace rsx
