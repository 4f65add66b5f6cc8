#pragma once

#include "ColourValue.h"
#include "DesignExtras.h"

#include <array>

namespace rsx {

// The colour that flows along the curve: the pen's colour as a function of
// a position, with no blending inside a segment (each drawn segment takes
// one solid colour).
//
// A position counts what the repeats are counted over: the fraction of a
// curve's length drawn so far (by Distance, 0 to 1 over the true length of
// the drawn polyline), the laps of the piece rolled so far (by Lap, a whole
// lap per unit), or the curve's place in the series (by Curve, curve i of N
// at i / N). One unit holds `repeats` repeats; within a repeat t runs over
// [0, 1):
//
// - Palette, saw-tooth: colour 1 to 2 to ... to n and on back to 1, evenly,
//   so the end of a repeat meets the start of the next without a jump; n is
//   the design's colour count (an unknown count text uses all five, as the
//   classic cycle does). One colour stays colour 1.
// - Palette, there and back: 1 to n over the first half, n back to 1 over
//   the second.
// - Hues, saw-tooth: once round the hue circle from colour 1's hue, keeping
//   colour 1's saturation and value (a pale first colour gives pale hues; a
//   grey one has no hue to turn and stays grey).
// - Hues, there and back: half way round, to the opposite hue, and back
//   (the whole circle there and back would show the saw-tooth twice).
//
// The start of every repeat is colour 1 exactly.
class FlowGradient {
public:
    // `colourCount` as colourCountOf() gives it: 1..5, 0 for an unknown text.
    FlowGradient(const ColourFlow &flow, const std::array<ColourValue, 5> &colours,
                 int colourCount);

    // The colour at t in [0, 1) of one repeat; t outside is taken modulo 1.
    ColourValue at(double t) const;
    // The colour at a position (above): t is the fraction of position *
    // repeats, a position within a millionth of a repeat's start counted
    // as that start, so that rounding does not move colour 1 there.
    ColourValue along(double position) const;

    int count() const { return m_count; }

private:
    ColourValue hueAt(double turn) const;

    FlowColours m_kind = FlowColours::Palette;
    FlowShape m_shape = FlowShape::SawTooth;
    int m_repeats = 1;
    int m_count = 1;
    std::array<ColourValue, 5> m_colours{};
    // Colour 1 as hue (degrees), saturation and value (0..1).
    double m_hue = 0;
    double m_saturation = 0;
    double m_value = 0;
};

// The fraction of one repeat that `position` is at (see FlowGradient::along).
double flowFraction(double position, int repeats);

// The run's side of the flow for one curve: it is told each point as the
// run computes it and gives the colour for what the run draws there. By
// Distance the curve's whole length must be known before its first point:
// the run measures it first (CurveLength).
class CurveFlow {
public:
    CurveFlow(const FlowGradient &colours, FlowBy by, double curvePosition, double length);

    // The curve's first point, at loop value 0: its colour (colour 1 but
    // by Curve).
    ColourValue start(float x, float y);
    // The next point at loop value u, `laps` laps of the piece from the
    // start. The line to it takes the colour where the line starts; a dot
    // or circle the colour at its own point.
    void next(float x, float y, double laps);
    ColourValue lineColour() const { return m_before; }
    ColourValue pointColour() const { return m_at; }

private:
    double positionOf(double laps) const;

    FlowGradient m_colours;
    FlowBy m_by;
    double m_curvePosition;
    double m_length;
    double m_drawn = 0; // length so far, twips
    float m_x = 0;
    float m_y = 0;
    ColourValue m_before = 0; // the colour at the point before
    ColourValue m_at = 0;     // and at this one
};

// The length of a polyline, point by point, as CurveFlow measures it.
class CurveLength {
public:
    void add(float x, float y);
    double length() const { return m_length; }

private:
    bool m_started = false;
    float m_x = 0;
    float m_y = 0;
    double m_length = 0;
};

} // namespace rsx
