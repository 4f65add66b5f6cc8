#pragma once

#include <string>

namespace rsx {

// The settings beyond the classic panel: the fixed piece the wheel rolls
// along and the colour that flows along the curve. Their start-up values are
// the classic design (a circle, the palette in steps), which is saved in the
// classic layout byte for byte; anything else needs the newer layout.

enum class PieceForm {
    Circle,    // the classic large wheel
    Racetrack, // two half circles joined by straight sides
    Oval,
    Polygon, // a rounded polygon, or a star when pulled in
    Path,    // a closed outline drawn elsewhere, kept as SVG path data
};

struct PieceSettings {
    PieceForm form = PieceForm::Circle;
    int straight = 100; // racetrack: each straight side, percent of the large wheel, 0..400
    int aspect = 60;    // oval: second axis, percent of the first, 20..500
    int sides = 5;      // polygon: 3..16
    int roundness = 20; // polygon: corner roundness, percent, 0..100
    int pull = 0;       // polygon: 0 the polygon to 100 the sharpest star
    int turn = 0;       // degrees, 0..359, counter-clockwise
    std::string path;   // Path: the outline as SVG path data (absolute, one closed subpath)
    std::string pathId; // Path: the id it had in its SVG file, if any (shown, not used)

    bool operator==(const PieceSettings &o) const
    {
        return form == o.form && straight == o.straight && aspect == o.aspect && sides == o.sides &&
               roundness == o.roundness && pull == o.pull && turn == o.turn && path == o.path &&
               pathId == o.pathId;
    }
    bool operator!=(const PieceSettings &o) const { return !(*this == o); }
    // The circle, not turned: the classic large wheel.
    bool isClassic() const { return form == PieceForm::Circle && turn == 0; }
};

// How the pen's colour moves along the curve.
enum class FlowBy {
    Off,      // the classic colour modes
    Distance, // along the length of each curve
    Lap,      // once per lap of the piece
    Curve,    // from one curve of a series to the next
};
enum class FlowColours { Palette, Hues }; // the palette's colours in turn, or a hue circle
enum class FlowShape { SawTooth, ThereAndBack };

struct ColourFlow {
    FlowBy by = FlowBy::Off;
    FlowColours colours = FlowColours::Palette;
    FlowShape shape = FlowShape::SawTooth;
    int repeats = 1; // 1..100 times over the distance, lap or series
    int pens = 6;    // 2..64: the pens (layers) that vector outputs group the colours into

    bool operator==(const ColourFlow &o) const
    {
        return by == o.by && colours == o.colours && shape == o.shape && repeats == o.repeats &&
               pens == o.pens;
    }
    bool operator!=(const ColourFlow &o) const { return !(*this == o); }
    bool isClassic() const { return by == FlowBy::Off; }
};

struct DesignExtras {
    PieceSettings piece;
    ColourFlow flow;

    bool operator==(const DesignExtras &o) const { return piece == o.piece && flow == o.flow; }
    bool operator!=(const DesignExtras &o) const { return !(*this == o); }
    // Nothing beyond the classic panel: such a design saves in the classic layout.
    bool isClassic() const { return piece.isClassic() && flow.isClassic(); }
};

} // namespace rsx
