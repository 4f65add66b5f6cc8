#include "ParameterValues.h"

#include <tuple>

namespace rsx {

namespace {

auto tied(const ParameterValues &v)
{
    return std::tie(v.largewheel, v.smallwheel, v.holenumber, v.rotatedegree, v.rotatestep,
                    v.wheelwidth, v.wheelheight, v.autohole, v.autorotate, v.autowidth,
                    v.autoheight, v.mirror, v.flip, v.warp, v.bend, v.curve, v.drawingmode,
                    v.circleradius, v.colourcount, v.designtype, v.colours, v.colourmodeenabled,
                    v.colourmode, v.autosmallwheel, v.backcolour, v.division, v.thickness, v.xpos,
                    v.ypos, v.autoxpos, v.autoypos, v.xstep, v.ystep);
}

int state(bool ticked)
{
    return ticked ? 1 : 0;
}

} // namespace

bool ParameterValues::operator==(const ParameterValues &other) const
{
    return tied(*this) == tied(other);
}

ParameterValues parameterValuesOf(const DesignParameters &d)
{
    ParameterValues v;
    v.largewheel = d.largewheel;
    v.smallwheel = d.smallwheel;
    v.holenumber = d.holenumber;
    v.rotatedegree = d.rotatedegree;
    v.rotatestep = d.rotatestep;
    v.wheelwidth = d.wheelwidth;
    v.wheelheight = d.wheelheight;
    v.autohole = state(d.autohole);
    v.autorotate = state(d.autorotate);
    v.autowidth = state(d.autowidth);
    v.autoheight = state(d.autoheight);
    v.mirror = state(d.mirror);
    v.flip = state(d.flip);
    v.warp = state(d.warp);
    v.bend = state(d.bend);
    v.curve = state(d.curve);
    v.drawingmode = d.drawingmode;
    v.circleradius = d.circleradius;
    v.colourcount = d.colourcount;
    v.designtype = d.designtype;
    v.colours = d.colours;
    v.colourmodeenabled = d.colourmodeenabled;
    v.colourmode = d.colourmode == text::kWithin ? text::kWithin : text::kEach;
    v.autosmallwheel = state(d.autosmallwheel);
    v.backcolour = d.backcolour;
    v.division = d.division;
    v.thickness = d.thickness;
    v.xpos = d.xpos;
    v.ypos = d.ypos;
    v.autoxpos = state(d.autoxpos);
    v.autoypos = state(d.autoypos);
    v.xstep = d.xstep;
    v.ystep = d.ystep;
    return v;
}

} // namespace rsx
