/*
 * Writes each drawing call as one text line on m_out: a command word, its numbers and the colour.
 * Numbers are written as "%.9g" so that every float reads back exactly. TeeTarget forwards every
 * call unchanged to m_first and then to m_second.
 */
#include "TraceTarget.h"

#include <cstdio>
#include <ostream>

namespace rsx {

namespace {

// "%.9g" of the float widened to double: nine significant digits name every
// float exactly, and tiny residues such as -1.8189894e-12 stay visible.
void writeNumber(std::ostream &out, float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    out << buffer;
}

} // namespace

void TraceTarget::setDrawWidth(int pixels)
{
    m_out << "drawwidth " << pixels << '\n';
}

void TraceTarget::setDrawStyle(int style)
{
    m_out << "drawstyle " << style << '\n';
}

// The line shape shared by plotstart, lineto and dot: "name x y colour".
void TraceTarget::point(const char *name, float x, float y, ColourValue colour)
{
    m_out << name << ' ';
    writeNumber(m_out, x);
    m_out << ' ';
    writeNumber(m_out, y);
    m_out << ' ' << colour << '\n';
}

void TraceTarget::plotstart(float x, float y, ColourValue colour)
{
    point("plotstart", x, y, colour);
}

void TraceTarget::lineto(float x, float y, ColourValue colour)
{
    point("lineto", x, y, colour);
}

void TraceTarget::dot(float x, float y, ColourValue colour)
{
    point("dot", x, y, colour);
}

void TraceTarget::circle(float x, float y, float radius, ColourValue colour)
{
    m_out << "circle ";
    writeNumber(m_out, x);
    m_out << ' ';
    writeNumber(m_out, y);
    // The run hands over whole twips; "%.0f" also copes with anything else.
    char buffer[64];
    // The radius is rounded to a whole number, so 2.6 is written as 3.
    std::snprintf(buffer, sizeof buffer, " %.0f ", static_cast<double>(radius));
    m_out << buffer << colour << '\n';
}

// Both targets get the same arguments, the first before the second.
void TeeTarget::setDrawWidth(int pixels)
{
    m_first.setDrawWidth(pixels);
    m_second.setDrawWidth(pixels);
}

void TeeTarget::setDrawStyle(int style)
{
    m_first.setDrawStyle(style);
    m_second.setDrawStyle(style);
}

void TeeTarget::plotstart(float x, float y, ColourValue colour)
{
    m_first.plotstart(x, y, colour);
    m_second.plotstart(x, y, colour);
}

void TeeTarget::lineto(float x, float y, ColourValue colour)
{
    m_first.lineto(x, y, colour);
    m_second.lineto(x, y, colour);
}

void TeeTarget::dot(float x, float y, ColourValue colour)
{
    m_first.dot(x, y, colour);
    m_second.dot(x, y, colour);
}

void TeeTarget::circle(float x, float y, float radius, ColourValue colour)
{
    m_first.circle(x, y, radius, colour);
    m_second.circle(x, y, radius, colour);
}

} // namespace rsx
