#include "ColourFlow.h"

#include <algorithm>
#include <cmath>

namespace rsx {

namespace {

// Rounded to the nearest; v is never below -0.5.
int channel(double v)
{
    return std::min(static_cast<int>(v + 0.5), 255);
}

double distance(float x0, float y0, float x1, float y1)
{
    const double dx = double(x1) - double(x0), dy = double(y1) - double(y0);
    return std::sqrt(dx * dx + dy * dy);
}

// Channel by channel, rounded: f = 0 gives `from` exactly.
ColourValue mix(ColourValue from, ColourValue to, double f)
{
    const auto one = [f](int a, int b) { return channel(a + (b - a) * f); };
    return makeColour(one(colourRed(from), colourRed(to)), one(colourGreen(from), colourGreen(to)),
                      one(colourBlue(from), colourBlue(to)));
}

// 0 at t = 0, 1 at t = 1/2, back to 0 at t = 1; t and 1 - t alike.
double thereAndBack(double t)
{
    return 1 - std::abs(1 - 2 * t);
}

} // namespace

FlowGradient::FlowGradient(const ColourFlow &flow, const std::array<ColourValue, 5> &colours,
                           int colourCount)
    : m_kind(flow.colours), m_shape(flow.shape), m_repeats(std::max(1, flow.repeats)),
      m_count(colourCount >= 1 && colourCount <= 5 ? colourCount : 5), m_colours(colours)
{
    const int r = colourRed(colours[0]), g = colourGreen(colours[0]), b = colourBlue(colours[0]);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    const double range = high - low;
    m_value = high / 255.0;
    m_saturation = high > 0 ? range / high : 0;
    if (range > 0) {
        double sector = 0;
        if (high == r)
            sector = (g - b) / range;
        else if (high == g)
            sector = (b - r) / range + 2;
        else
            sector = (r - g) / range + 4;
        m_hue = sector < 0 ? 60 * sector + 360 : 60 * sector;
    }
}

ColourValue FlowGradient::at(double t) const
{
    t -= std::floor(t);
    if (t <= 0)
        return m_colours[0];
    if (m_kind == FlowColours::Hues)
        return hueAt(m_shape == FlowShape::SawTooth ? t : thereAndBack(t) / 2);
    if (m_count == 1)
        return m_colours[0];
    // Saw-tooth: n steps, the last one from colour n back to colour 1.
    // There and back: n - 1 steps out, the same back.
    const int steps = m_shape == FlowShape::SawTooth ? m_count : m_count - 1;
    const double x = (m_shape == FlowShape::SawTooth ? t : thereAndBack(t)) * steps;
    const int k = std::min(static_cast<int>(x), steps - 1); // x is not negative
    return mix(m_colours[static_cast<std::size_t>(k)],
               m_colours[static_cast<std::size_t>(k + 1 == m_count ? 0 : k + 1)], x - k);
}

ColourValue FlowGradient::along(double position) const
{
    return at(flowFraction(position, m_repeats));
}

// Colour 1's saturation and value at its hue turned by `turn` of the circle.
ColourValue FlowGradient::hueAt(double turn) const
{
    if (turn <= 0)
        return m_colours[0];
    double h = m_hue + 360 * turn;
    h -= 360 * std::floor(h / 360);
    const double c = m_value * m_saturation;
    const double sector = h / 60;
    const double x = c * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    const double m = m_value - c;
    double r = 0, g = 0, b = 0;
    switch (std::clamp(static_cast<int>(sector), 0, 5)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return makeColour(channel((r + m) * 255), channel((g + m) * 255), channel((b + m) * 255));
}

double flowFraction(double position, int repeats)
{
    const double x = position * std::max(1, repeats);
    if (!std::isfinite(x))
        return 0;
    // Whole numbers by truncation where that is the floor: a run's
    // positions are never negative, and the call of floor costs more than
    // the rest of a colour.
    const double whole = x >= 0 && x < 1e15 ? double(static_cast<long long>(x)) : std::floor(x);
    const double t = x - whole;
    return t < 1e-6 || t > 1 - 1e-6 ? 0 : t;
}

CurveFlow::CurveFlow(const FlowGradient &colours, FlowBy by, double curvePosition, double length)
    : m_colours(colours), m_by(by), m_curvePosition(curvePosition), m_length(length)
{
}

double CurveFlow::positionOf(double laps) const
{
    switch (m_by) {
    case FlowBy::Distance:
        return m_length > 0 ? m_drawn / m_length : 0;
    case FlowBy::Lap:
        return laps;
    case FlowBy::Curve:
    case FlowBy::Off:
        break;
    }
    return m_curvePosition;
}

ColourValue CurveFlow::start(float x, float y)
{
    m_x = x;
    m_y = y;
    m_drawn = 0;
    m_before = m_at = m_colours.along(positionOf(0));
    return m_at;
}

void CurveFlow::next(float x, float y, double laps)
{
    if (m_by == FlowBy::Distance) {
        m_drawn += distance(m_x, m_y, x, y);
        m_x = x;
        m_y = y;
    }
    m_before = m_at;
    // By curve the colour is the curve's throughout.
    if (m_by != FlowBy::Curve)
        m_at = m_colours.along(positionOf(laps));
}

void CurveLength::add(float x, float y)
{
    if (m_started)
        m_length += distance(m_x, m_y, x, y);
    m_started = true;
    m_x = x;
    m_y = y;
}

} // namespace rsx
