#include "ParameterWriter.h"

#include <string_view>

namespace rsx {

namespace {

constexpr const char *kLineEnd = "\r\n";

bool storableText(std::string_view s)
{
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b > 126 || c == '"')
            return false;
    }
    return true;
}

bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

class Line {
public:
    Line &number(long long n)
    {
        separate();
        m_text += std::to_string(n);
        return *this;
    }
    Line &text(const std::string &s)
    {
        separate();
        m_text += '"' + s + '"';
        return *this;
    }
    Line &boolean(bool b)
    {
        separate();
        m_text += b ? "#TRUE#" : "#FALSE#";
        return *this;
    }
    std::string end() { return m_text + kLineEnd; }

private:
    void separate()
    {
        if (!m_first)
            m_text += ',';
        m_first = false;
    }
    std::string m_text;
    bool m_first = true;
};

} // namespace

std::string unwritableReason(const ParameterValues &v)
{
    const std::pair<const char *, const std::string *> texts[] = {
        {"The drawing mode", &v.drawingmode},
        {"The colour count", &v.colourcount},
        {"The design type", &v.designtype},
        {"The colour mode", &v.colourmode},
    };
    for (const auto &[what, value] : texts)
        if (!storableText(*value))
            return std::string(what) +
                   " holds a character that a parameter file cannot store "
                   "(a double quote, a control character or a character outside ASCII).";
    if (drawingModeOf(v.drawingmode) == DrawingMode::Other)
        return "The drawing mode \"" + v.drawingmode + "\" is none of LINES, DOTS and CIRCLES.";
    // The reader tells the layouts apart by this ending.
    if (!endsWith(v.designtype, "CYCLOID"))
        return "The design type \"" + v.designtype + "\" does not end in CYCLOID.";
    return {};
}

std::string formatParameters(const ParameterValues &v)
{
    std::string file;
    file += Line()
                .number(v.largewheel)
                .number(v.smallwheel)
                .number(v.holenumber)
                .number(v.rotatedegree)
                .number(v.rotatestep)
                .number(v.wheelwidth)
                .number(v.wheelheight)
                .end();
    file += Line()
                .number(v.autohole)
                .number(v.autorotate)
                .number(v.autowidth)
                .number(v.autoheight)
                .number(v.mirror)
                .number(v.flip)
                .number(v.warp)
                .number(v.bend)
                .number(v.curve)
                .end();
    file += Line()
                .text(v.drawingmode)
                .number(v.circleradius)
                .text(v.colourcount)
                .text(v.designtype)
                .end();
    file += Line().number(v.colours[0]).number(v.colours[1]).number(v.colours[2]).end();
    file += Line().number(v.colours[3]).number(v.colours[4]).boolean(v.colourmodeenabled).end();
    file += Line().text(v.colourmode).number(v.autosmallwheel).end();
    file += Line().number(v.backcolour).number(v.division).number(v.thickness).end();
    file += Line().number(v.xpos).number(v.ypos).end();
    file += Line().number(v.autoxpos).number(v.autoypos).end();
    file += Line().number(v.xstep).number(v.ystep).end();
    return file;
}

} // namespace rsx
