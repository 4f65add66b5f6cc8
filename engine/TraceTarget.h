#pragma once

#include "DrawTarget.h"

#include <iosfwd>

namespace rsx {

// A DrawTarget that writes every call as one text line (LF-terminated, single
// spaces), so that a run can be compared line by line:
//   drawwidth W | drawstyle S | plotstart X Y C | lineto X Y C | dot X Y C |
//   circle X Y R C
// X and Y are the single-precision values handed over, written with "%.9g"
// (enough digits to give back the same float); R is the radius as a whole
// number; C the ColourValue in decimal.
class TraceTarget : public DrawTarget {
public:
    explicit TraceTarget(std::ostream &out) : m_out(out) {}

    void setDrawWidth(int pixels) override;
    void setDrawStyle(int style) override;
    void plotstart(float x, float y, ColourValue colour) override;
    void lineto(float x, float y, ColourValue colour) override;
    void dot(float x, float y, ColourValue colour) override;
    void circle(float x, float y, float radius, ColourValue colour) override;

private:
    void point(const char *name, float x, float y, ColourValue colour);

    std::ostream &m_out;
};

// Hands every call to two targets, the first first: a run can be traced and
// drawn at once.
class TeeTarget : public DrawTarget {
public:
    TeeTarget(DrawTarget &first, DrawTarget &second) : m_first(first), m_second(second) {}

    void setDrawWidth(int pixels) override;
    void setDrawStyle(int style) override;
    void plotstart(float x, float y, ColourValue colour) override;
    void lineto(float x, float y, ColourValue colour) override;
    void dot(float x, float y, ColourValue colour) override;
    void circle(float x, float y, float radius, ColourValue colour) override;

private:
    DrawTarget &m_first;
    DrawTarget &m_second;
};

} // namespace rsx
