#include "Curve.h"

#include "DesignParameters.h"

#include <cmath>

namespace rsx {

// ASSUMPTION: every constant and every expression keeps the form and order in
// which the designs were first drawn (6.28318 rather than a library pi, sums
// bracketed as written); another order can move a point by one twip where a
// value lies within rounding error of a whole number.

CurveGeometry setupcurve(double R, double r, double hole, double rot, double wf, double hf)
{
    CurveGeometry g;
    g.phase = rot / 28.65;
    g.ratio = (R - r) / r;
    g.arm = (R - r) / (hole / 10 + 1.2);
    g.total = r * 6.28318;
    g.steps = 10 * (R + r);
    if (g.steps > 400)
        g.steps = 400;
    g.increment = g.total / g.steps;
    g.sizey = 6500 + 2000 * hf;
    g.sizex = 6500 + 2000 * wf;
    g.originy = -100 - 1000 * hf;
    g.originx = -100 - 1000 * wf;
    g.scaley = 2 * R / g.sizey;
    g.scalex = 2 * R / g.sizex;
    return g;
}

CurveForm curveform(std::string_view designtype, double u, double total)
{
    switch (designTypeOf(designtype)) {
    case DesignType::Hypocycloid:
        return CurveForm::Hypocycloid;
    case DesignType::HypoEpicycloid:
        return u > total / 2 ? CurveForm::Hypocycloid : CurveForm::Epicycloid;
    case DesignType::Epicycloid:
    case DesignType::Other:
        break;
    }
    return CurveForm::Epicycloid;
}

CurvePointDetail curvepointdetail(const CurveGeometry &g, double R, double r, double u, double D,
                                  bool warp, bool bend, bool curve, bool flip, bool mirror,
                                  CurveForm form, double xpos, double ypos, double offsetx,
                                  double offsety)
{
    const double phi = g.phase;
    const double k = g.ratio;
    const double A = g.arm;
    const double t = u / D;

    double p;
    if (!warp && !bend)
        p = A * std::cos(phi + t) + r * std::cos(k * t);
    else if (warp && !bend)
        p = A * std::sin(phi + t) * std::cos(t) + r * std::sin(k * t);
    else if (!warp && bend)
        p = A * std::cos(phi) + r * std::cos(k * t);
    else
        p = A * std::sin(phi) * std::cos(t) + r * std::sin(k * t);

    double q;
    if (form == CurveForm::Hypocycloid)
        q = curve ? A * std::sin(phi + t / 2) - r * std::sin(k * t / 2)
                  : A * std::sin(phi + t) - r * std::sin(k * t);
    else
        q = curve ? A * std::sin(phi + t / k) + r * std::sin(t)
                  : A * std::sin(phi + t) + r * std::sin(k * t);
    return placepoint(g, R, p, q, flip, mirror, xpos, ypos, offsetx, offsety);
}

CurvePointDetail placepoint(const CurveGeometry &g, double R, double p, double q, bool flip,
                            bool mirror, double xpos, double ypos, double offsetx, double offsety)
{
    CurvePointDetail d;
    d.p = p;
    d.q = q;
    // The floor, also below zero: a reflected design has negative positions.
    d.iy = std::floor((d.p + R) / g.scaley + 0.5);
    d.ix = std::floor((d.q + R) / g.scalex + 0.5);

    d.point.y = flip ? ((g.originy + d.iy) - ypos) - offsety
                     : offsety + (ypos + (g.originy + (g.sizey - d.iy)));
    d.point.x = mirror ? ((g.originx + d.ix) - xpos) - offsetx
                       : offsetx + (xpos + (g.originx + (g.sizex - d.ix)));
    return d;
}

} // namespace rsx
