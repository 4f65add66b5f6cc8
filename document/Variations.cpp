/*
 * Builds variations of a design: each one is the design with some groups of settings nudged by
 * seeded random draws, the draws growing with the chosen amount and with the ring the tile sits
 * on. A candidate is kept only after checks: it must survive a quiet Load into a copy of the panel
 * unchanged, draw without refusal, land mostly on the canvas, and look different from the centre
 * and from every tile already taken. makeVariationGrid and makeVariationList set out the places
 * and their rings, then fill takes each place in turn, trying up to kTries seeds. drawVariation
 * turns a kept design into a smooth thumbnail, and useVariation hands one to the document through
 * its Load.
 */
#include "Variations.h"

#include "DesignCanvas.h"
#include "DesignDocument.h"
#include "DesignText.h"
#include "DrawTarget.h"
#include "DrawingHost.h"
#include "DrawingRun.h"
#include "DrawnList.h"
#include "LoadCommand.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "PenRules.h"
#include "PieceCheck.h"
#include "SmoothRaster.h"
#include "StepDescription.h"
#include "VectorShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace rsx {

namespace {

// ---- Numbers ---------------------------------------------------------------------

// The engine is fixed by the standard (its output for a seed is the same
// everywhere); the ranges below are ours, since the library's distributions
// may differ between versions.
class Draws {
public:
    // The whole sequence of draws follows from the seed, so one seed and stream always give one
    // variation.
    explicit Draws(std::uint64_t seed) : m_engine(seed) {}

    // [0, 1)
    double unit() { return double(m_engine() >> 11) * (1.0 / 9007199254740992.0); }
    // True with probability p; a p of 0 or below is never true, and one of 1 or above always is.
    bool chance(double p) { return unit() < p; }
    // lo..hi, both included
    int between(int lo, int hi)
    {
        // An empty or reversed range gives lo without using a draw.
        if (hi <= lo)
            return lo;
        // Worked in 64 bits so that a wide range cannot overflow int; lo = -3, hi = 3 gives a span
        // of 7 and results -3 + (0..6).
        const auto span = std::uint64_t(std::int64_t(hi) - lo + 1);
        return int(std::int64_t(lo) + std::int64_t(m_engine() % span));
    }
    // -1..1
    double signedUnit() { return unit() * 2.0 - 1.0; }

private:
    std::mt19937_64 m_engine;
};

// A seed of its own for each place and try, mixed so that near seeds give
// unrelated streams.
std::uint64_t mix(std::uint64_t x)
{
    // Two seeds that differ by one bit come out unrelated, so place 0 and place 1 of a grid do not
    // move in step.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t stream)
{
    // Seed and stream are each mixed before they are combined, so the same stream under different
    // seeds, or the reverse, gives different streams.
    return mix(mix(seed) ^ mix(stream + 0x51ed270b27c6a3f1ULL));
}

// A value moved by up to `reach` either way (at least one step when it
// moves), kept in lo..hi.
int nudge(Draws &d, int value, int lo, int hi, double reach, int grain = 1)
{
    // The move is rounded to whole grains: value 50, reach 20, grain 1 and a draw of 0.3 give 6,
    // so 56. With grain 10 and reach 400, a draw of 0.01 rounds to 0 and is then forced to +10 or
    // -10.
    int delta = int(std::lround(d.signedUnit() * reach / grain)) * grain;
    if (delta == 0)
        delta = d.chance(0.5) ? grain : -grain;
    // The clamp may undo the move at an end: a value already at hi nudged upwards stays at hi.
    return std::clamp(value + delta, lo, hi);
}

ColourValue hueColour(double hue, double saturation, double value)
{
    // HSV to RGB: the hue picks one of six sectors and f is how far along it. Hue 0.5, saturation
    // 1, value 1 gives h = 3, sector 3, p = 0, q = 1, so RGB (0, 255, 255).
    const double h = std::fmod(hue, 1.0) * 6.0;
    const int i = int(h) % 6;
    const double f = h - std::floor(h);
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
    case 0:
        r = value, g = t, b = p;
        break;
    case 1:
        r = q, g = value, b = p;
        break;
    case 2:
        r = p, g = value, b = t;
        break;
    case 3:
        r = p, g = q, b = value;
        break;
    case 4:
        r = t, g = p, b = value;
        break;
    default:
        r = value, g = p, b = q;
        break;
    }
    // Each channel is scaled to 0..255 and rounded, with the clamp catching rounding beyond the
    // ends.
    auto byte = [](double c) { return std::clamp(int(std::lround(c * 255)), 0, 255); };
    return makeColour(byte(r), byte(g), byte(b));
}

// The field's slider limits as fieldInfo gives them: the maximum when high, otherwise the minimum.
int range(Field f, bool high)
{
    const FieldInfo &info = fieldInfo(f);
    return high ? info.maximum : info.minimum;
}

// A group is locked when its bit is set in the options' locked mask; locked groups are never
// offered to varyOnce.
bool locked(const VaryOptions &o, VaryGroup g)
{
    return (o.locked & unsigned(g)) != 0;
}

// ---- One variation ----------------------------------------------------------------------

void varyWheels(DesignParameters &p, Draws &d, double s)
{
    // Sizes move by a share of what they are: a wheel of 5 and one of 150
    // both change visibly and neither beyond recognition.
    if (d.chance(0.3 + 0.7 * s))
        p.largewheel = nudge(d, p.largewheel, 2, std::min(range(Field::LargeWheel, true), 1000),
                             std::max(1.0, p.largewheel * 0.4 * s));
    // The small wheel is kept below the large one: a large wheel of 10 lets the small one reach 9
    // at most.
    if (d.chance(0.5 + 0.5 * s))
        p.smallwheel = nudge(d, p.smallwheel, 1, std::max(1, p.largewheel - 1),
                             std::max(1.0, p.smallwheel * 0.6 * s));
    // Clamped again even when the small wheel was not drawn, since the large wheel may just have
    // shrunk below it.
    p.smallwheel = std::min(p.smallwheel, std::max(1, p.largewheel - 1));
    // The hole's reach is scaled by the hole or the small wheel, whichever is larger, so a hole of
    // 0 on a big wheel can still move far.
    if (d.chance(0.3 + 0.6 * s))
        p.holenumber = nudge(d, p.holenumber, 0, 360,
                             std::max(2.0, std::max(p.holenumber, p.smallwheel) * 0.8 * s));
    // Width and height move together or not at all.
    if (d.chance(0.4 * s)) {
        p.wheelwidth = nudge(d, p.wheelwidth, 0, 60, 30 * s);
        p.wheelheight = nudge(d, p.wheelheight, 0, 60, 30 * s);
    }
    if (d.chance(0.25 * s)) {
        const char *types[] = {text::kHypocycloid, text::kEpicycloid, text::kHypoEpicycloid};
        p.designtype = types[d.between(0, 2)];
    }
}

void varySeries(DesignParameters &p, Draws &d, double s)
{
    // The series that stay short: hole, rotation, width and height. The
    // others (positions, small wheel) are kept or turned off, never turned on.
    if (d.chance(0.5 * s)) {
        // One of the four short series is switched, on or off, with equal chance.
        switch (d.between(0, 3)) {
        case 0:
            p.autohole = !p.autohole;
            break;
        case 1:
            p.autorotate = !p.autorotate;
            break;
        case 2:
            p.autowidth = !p.autowidth;
            break;
        default:
            p.autoheight = !p.autoheight;
            break;
        }
    }
    // The longer series are only ever turned off, all three at once.
    if (d.chance(0.15 * s)) {
        p.autoxpos = false;
        p.autoypos = false;
        p.autosmallwheel = false;
    }
    if (d.chance(0.5 + 0.5 * s))
        p.rotatedegree = nudge(d, p.rotatedegree, 0, 360, std::max(2.0, 120 * s));
    if (d.chance(0.5 * s))
        p.rotatestep = nudge(d, p.rotatestep, 0, 250, std::max(2.0, 100 * s));
    if (d.chance(0.3 * s))
        p.division = nudge(d, p.division, 1, 40, std::max(1.0, 10 * s));
    // The run refuses these series; the hole belongs to the wheels' group,
    // so that series is turned off rather than the hole moved.
    if (p.autohole && p.holenumber == 0)
        p.autohole = false;
    // A rotation series without a hole series needs a degree that is not 0; one of 5..90 is drawn.
    if (p.autorotate && !p.autohole && p.rotatedegree == 0)
        p.rotatedegree = d.between(5, 90);
}

void varyColours(DesignParameters &p, Draws &d, double s)
{
    // The count the colour text names, at least 1; when it changes, the text is written back so
    // the panel reads the new count.
    int count = std::max(1, colourCountOf(p.colourcount));
    if (d.chance(0.4 * s)) {
        count = nudge(d, count, 1, 5, 2 * s);
        p.colourcount = colourCountText(count);
    }
    for (int i = 0; i < count; ++i) {
        if (!d.chance(0.3 + 0.7 * s))
            continue;
        // Round the hue circle from where the colour stands, further with the amount.
        const ColourValue c = p.colours[std::size_t(i)];
        // The colour's hue is found from its RGB: pure red (255, 0, 0) gives mx = r = 1, mn = 0
        // and a hue of 0.
        const double r = colourRed(c) / 255.0, g = colourGreen(c) / 255.0,
                     b = colourBlue(c) / 255.0;
        const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
        double hue = 0;
        if (mx > mn) {
            if (mx == r)
                hue = std::fmod((g - b) / (mx - mn) / 6.0 + 1.0, 1.0);
            else if (mx == g)
                hue = ((b - r) / (mx - mn) + 2) / 6.0;
            else
                hue = ((r - g) / (mx - mn) + 4) / 6.0;
        } else {
            // A grey has no hue, so one is drawn at random.
            hue = d.unit();
        }
        // s is at most 1, so the shift is at least -0.5 and adding 1.0 keeps the argument to fmod
        // positive; the hue wraps round the circle.
        hue = std::fmod(hue + 1.0 + d.signedUnit() * 0.5 * s, 1.0);
        const double sat =
            std::clamp((mx > 0 ? (mx - mn) / mx : 0.0) + d.signedUnit() * 0.3 * s, 0.45, 1.0);
        const double val = std::clamp(mx + d.signedUnit() * 0.3 * s, 0.35, 1.0);
        p.colours[std::size_t(i)] = hueColour(hue, sat, val);
    }
    // Switches between within and each; any other mode becomes within.
    if (p.colourmodeenabled && d.chance(0.3 * s))
        p.colourmode = p.colourmode == text::kWithin ? text::kEach : text::kWithin;
}

void varyModes(DesignParameters &p, Draws &d, double s)
{
    if (d.chance(0.3 * s)) {
        const char *modes[] = {text::kLines, text::kDots, text::kCircles};
        p.drawingmode = modes[d.between(0, 2)];
    }
    if (d.chance(0.4 * s))
        p.thickness = nudge(d, p.thickness, 1, 6, 3 * s);
    // The circle radius only matters, and only moves, when circles are drawn.
    if (p.drawingmode == text::kCircles && d.chance(0.3 + 0.7 * s))
        p.circleradius = nudge(d, p.circleradius, 20, 400, std::max(5.0, 150 * s));
    // Each option is paired with its field, so the piece's rules can be asked about it before it
    // is flipped.
    const std::pair<Field, bool DesignParameters::*> options[] = {
        {Field::Mirror, &DesignParameters::mirror}, {Field::Flip, &DesignParameters::flip},
        {Field::Warp, &DesignParameters::warp},     {Field::Bend, &DesignParameters::bend},
        {Field::Curve, &DesignParameters::curve},
    };
    // An option is flipped only when alterOptionUnavailable gives an empty text for it with this
    // piece.
    for (const auto &[field, member] : options)
        if (d.chance(0.12 * s) && alterOptionUnavailable(field, p.extras.piece).empty())
            p.*member = !(p.*member);
}

void varyPosition(DesignParameters &p, Draws &d, double s)
{
    // Positions are kept on the slider's grid of ten.
    if (d.chance(0.6 + 0.4 * s))
        p.xpos = nudge(d, p.xpos, -1500, 1500, std::max(10.0, 400 * s), 10);
    if (d.chance(0.6 + 0.4 * s))
        p.ypos = nudge(d, p.ypos, -1500, 1500, std::max(10.0, 400 * s), 10);
    if (p.autoxpos && d.chance(0.5 * s))
        p.xstep = nudge(d, p.xstep, 0, 360, 60 * s);
    if (p.autoypos && d.chance(0.5 * s))
        p.ystep = nudge(d, p.ystep, 0, 360, 60 * s);
}

void varyPiece(PieceSettings &piece, Draws &d, double s)
{
    if (d.chance(0.5 + 0.5 * s))
        piece.turn = (piece.turn + 360 + int(std::lround(d.signedUnit() * 180 * s))) % 360;
    // Each form varies only its own measures; circle and path have none here, so only their turn
    // moves.
    switch (piece.form) {
    case PieceForm::Racetrack:
        piece.straight = nudge(d, piece.straight, 0, 400, std::max(2.0, 150 * s));
        break;
    case PieceForm::Oval:
        piece.aspect = nudge(d, piece.aspect, 20, 500, std::max(2.0, 120 * s));
        break;
    case PieceForm::Polygon:
        if (d.chance(0.5 * s))
            piece.sides = nudge(d, piece.sides, 3, 16, 4 * s);
        if (d.chance(0.5 + 0.5 * s))
            piece.roundness = nudge(d, piece.roundness, 0, 100, std::max(2.0, 50 * s));
        if (d.chance(0.4 * s))
            piece.pull = nudge(d, piece.pull, 0, 100, std::max(2.0, 60 * s));
        break;
    case PieceForm::Circle:
    case PieceForm::Path:
        break;
    }
}

// Sends a group to its own function; the piece group works on the piece inside the extras.
void varyGroup(VaryGroup g, DesignParameters &p, Draws &d, double s)
{
    switch (g) {
    case VaryGroup::Wheels:
        varyWheels(p, d, s);
        break;
    case VaryGroup::Series:
        varySeries(p, d, s);
        break;
    case VaryGroup::Colours:
        varyColours(p, d, s);
        break;
    case VaryGroup::Modes:
        varyModes(p, d, s);
        break;
    case VaryGroup::Position:
        varyPosition(p, d, s);
        break;
    case VaryGroup::Piece:
        varyPiece(p.extras.piece, d, s);
        break;
    }
}

double strength(const VaryOptions &o, int ring)
{
    // The amount is clamped to its bounds and read as a share; the ring then scales it by 0.35,
    // 1.0 or 1.4, capped at 1. An amount of 50 gives 0.175 on ring 1, 0.5 on ring 2 and 0.7 on
    // ring 3.
    const double a = std::clamp(o.amount, VaryOptions::kMinAmount, VaryOptions::kMaxAmount) / 100.0;
    return std::min(1.0, a * (ring <= 1 ? 0.35 : ring == 2 ? 1.0 : 1.4));
}

// ---- The checks ---------------------------------------------------------------------------

struct QuietLoad : LoadHost {
    // Each question of the check's Load is answered with its default button, and no canvas step is
    // taken.
    MsgAnswer ask(const MessageRequest &request) override { return request.defaultButton; }
    // The extras Load hands over are kept, to be compared with the candidate's.
    void takeExtras(const DesignExtras &taken) override { extras = taken; }
    DesignExtras extras;
    void takesnapshot() override {}
    void restoresnapshot() override {}
    void clearWithUndo() override {}
    void offerBackground(ColourValue) override {}
};

struct CheckHost : DrawingHost {
    // A run host for checks and thumbnails: fixed settings, no snapshots, and a refusal noted
    // rather than shown. It holds the cancel function by reference, so that function must outlive
    // it.
    CheckHost(const DesignParameters &s, const std::function<bool()> &cancelled)
        : m_settings(s), m_cancelled(cancelled)
    {
    }
    const DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override {}
    void refuse(const std::string &, const std::string &) override { refused = true; }
    void phase(RunPhase) override {}
    // Returning false ends the run before its next curve once cancelled says so.
    bool betweenCurves(const RunProgress &) override { return !(m_cancelled && m_cancelled()); }

    bool refused = false;
    const DesignParameters &m_settings;
    const std::function<bool()> &m_cancelled;
};

// A coarse look at a drawing: which cells of a grid over the canvas it
// touches and in which colour, and how much of it lies off the canvas.
class Look : public DrawTarget {
public:
    // A 32 by 32 grid over the canvas, measured in twips like the coordinates a run draws.
    static constexpr int kCells = 32;
    static constexpr float kW = DesignCanvas::kWidth * DesignCanvas::kTwipsPerPixel;
    static constexpr float kH = DesignCanvas::kHeight * DesignCanvas::kTwipsPerPixel;

    void setDrawWidth(int) override {}
    void setDrawStyle(int) override {}
    void plotstart(float x, float y, ColourValue c) override
    {
        // Sets the pen position that the next lineto starts from.
        mark(x, y, c);
        m_x = x, m_y = y;
    }
    void lineto(float x, float y, ColourValue c) override
    {
        // Along the line at half a cell, so that long lines mark what they
        // cross; most lines of a curve are far shorter and mark their end.
        const float dx = x - m_x, dy = y - m_y;
        const float longest = std::max(std::fabs(dx), std::fabs(dy));
        // A line as long as five cells spans ten half cells and is marked at eleven points; at
        // most 64 points, whatever its length.
        const int steps = longest < kHalfCell ? 1 : std::min(64, int(longest / kHalfCell) + 1);
        for (int i = 1; i < steps; ++i)
            mark(m_x + dx * float(i) / float(steps), m_y + dy * float(i) / float(steps), c);
        mark(x, y, c);
        m_x = x, m_y = y;
    }
    void dot(float x, float y, ColourValue c) override { mark(x, y, c); }
    void circle(float x, float y, float r, ColourValue c) override
    {
        // Eight points on the circle's outline stand for the whole circle; the pen is left at its
        // centre.
        for (int i = 0; i < 8; ++i)
            mark(x + r * float(std::cos(i * 0.785398)), y + r * float(std::sin(i * 0.785398)), c);
        m_x = x, m_y = y;
    }

    // Counts of marked points on and off the canvas, used by check for Empty and OffCanvas.
    long inside = 0;
    long outside = 0;
    // Each cell holds the last colour to land there plus one, or 0 when nothing has.
    std::array<std::int32_t, kCells * kCells> cells{};

    // The share of cells that differ, among those either touches.
    double difference(const Look &o) const
    {
        // Cells both looks leave untouched are ignored: with 10 cells touched by either and 3 of
        // them different, the result is 0.3. Two empty looks give 0.
        int either = 0, differ = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == 0 && o.cells[i] == 0)
                continue;
            ++either;
            if (cells[i] != o.cells[i])
                ++differ;
        }
        return either == 0 ? 0.0 : double(differ) / either;
    }

private:
    void mark(float x, float y, ColourValue c)
    {
        // Written as a negated test so that a NaN coordinate also counts as off the canvas.
        if (!(x >= 0 && y >= 0 && x < kW && y < kH)) {
            ++outside;
            return;
        }
        ++inside;
        // The bounds test above keeps both cell indexes within 0..31.
        cells[std::size_t(int(y * kToCellY) * kCells + int(x * kToCellX))] = c + 1;
    }
    static constexpr float kToCellX = kCells / kW;
    static constexpr float kToCellY = kCells / kH;
    static constexpr float kHalfCell = kW / kCells / 2;
    float m_x = 0, m_y = 0;
};

// Lists what a run draws as the canvas lists it (DesignCanvas::record),
// without drawing it.
class ShapeRecorder : public DrawTarget {
public:
    // Width and style go through the pen rules, as the canvas records them.
    void setDrawWidth(int pixels) override { m_width = penWidth(pixels); }
    void setDrawStyle(int style) override { m_style = penStyle(style); }
    void plotstart(float x, float y, ColourValue c) override
    {
        add(DrawnKind::PlotStart, x, y, 0, c);
    }
    void lineto(float x, float y, ColourValue c) override { add(DrawnKind::LineTo, x, y, 0, c); }
    void dot(float x, float y, ColourValue c) override { add(DrawnKind::Dot, x, y, 0, c); }
    void circle(float x, float y, float r, ColourValue c) override
    {
        add(DrawnKind::Circle, x, y, r, c);
    }

    DrawnList list;

private:
    void add(DrawnKind kind, float x, float y, float r, ColourValue c)
    {
        // The colour is masked to kMaxColourValue and width and style narrowed to a byte each, the
        // form DrawnShape holds.
        list.shapes.push_back(DrawnShape{x, y, r, c & kMaxColourValue, kind, std::uint8_t(m_width),
                                         std::uint8_t(m_style)});
    }
    int m_width = 1;
    int m_style = 0;
};

// Why a candidate was taken or turned away; each reason but Taken and Cancelled has a count in the
// grid.
enum class Verdict { Taken, Refused, Empty, OffCanvas, Alike, Cancelled };

// Tiles closer than this share of their cells look alike at a thumbnail's size.
constexpr double kAlike = 0.12;

// A variation and its coarse look, kept together so later candidates can be compared with it.
struct Candidate {
    Variation variation;
    Look look;
};

Verdict check(const VaryBase &base, Candidate &c, const std::vector<const Look *> &taken,
              const std::function<bool()> &cancelled)
{
    DesignParameters &p = c.variation.design;
    // A piece with a problem is refused before any Load or drawing is tried.
    if (!pieceProblem(p.extras.piece).empty())
        return Verdict::Refused;
    // As Load would take it: the panel's rules may refuse a value or move another.
    c.variation.text = formatDesign(parameterValuesOf(p), p.extras);
    // A copy of the base panel with no observer, so the check's Load changes nothing the document
    // sees.
    PanelModel panel(base.panel);
    panel.setObserver(nullptr);
    QuietLoad quiet;
    if (loadDesignRsx(panel, c.variation.text, QStringLiteral("A variation"), quiet) !=
        LoadOutcome::Loaded)
        return Verdict::Refused;
    // The background and extras are taken from outside the panel's values, so the comparison
    // covers every setting.
    DesignParameters loaded = panel.design();
    loaded.backcolour = p.backcolour;
    loaded.extras = quiet.extras;
    // Any difference means the panel's rules refused or moved a value, so the design could not be
    // reached by Load.
    if (loaded != p)
        return Verdict::Refused;
    CheckHost host(p, cancelled);
    // The run draws only into the look; nothing touches a canvas.
    drawdesign(host, c.look);
    if (cancelled && cancelled())
        return Verdict::Cancelled;
    if (host.refused)
        return Verdict::Refused;
    if (c.look.inside == 0)
        return Verdict::Empty;
    // Off the canvas when more than a third as many points land outside as inside: 90 inside and
    // 31 outside is refused, 30 outside is kept.
    if (c.look.outside > c.look.inside / 3)
        return Verdict::OffCanvas;
    // Compared with every look taken so far, the centre's first.
    for (const Look *other : taken)
        if (c.look.difference(*other) < kAlike)
            return Verdict::Alike;
    return Verdict::Taken;
}

constexpr int kTries = 16;

// Fills `places` (their rings given) in order, each with the first of its
// candidates that passes the checks.
void fill(const VaryBase &base, const VaryOptions &options, std::vector<Variation *> places,
          VariationGrid &grid, const std::function<bool()> &cancelled)
{
    // The centre is drawn first so that no tile can look like the design itself.
    Candidate centre;
    {
        CheckHost host(base.design, cancelled);
        drawdesign(host, centre.look);
    }
    std::vector<Candidate> kept;
    // Reserved in full so that push_back never moves the looks whose addresses taken holds.
    kept.reserve(places.size());
    std::vector<const Look *> taken{&centre.look};
    for (std::size_t place = 0; place < places.size(); ++place) {
        Variation &slot = *places[place];
        bool found = false;
        // Each place gets at most kTries candidates; the loop ends as soon as one is taken.
        for (int attempt = 0; attempt < kTries && !found; ++attempt) {
            if (cancelled && cancelled()) {
                grid.cancelled = true;
                return;
            }
            Candidate c;
            c.variation.ring = slot.ring;
            // The stream is place * 1000 + attempt (place 2, attempt 5 gives 2005), so each try
            // has its own stream and a grid with the same seed comes out the same.
            c.variation.design = varyOnce(base.design, options, slot.ring,
                                          std::uint64_t(place) * 1000 + std::uint64_t(attempt));
            switch (check(base, c, taken, cancelled)) {
            case Verdict::Taken:
                found = true;
                break;
            case Verdict::Refused:
                ++grid.counts.refused;
                break;
            case Verdict::Empty:
                ++grid.counts.empty;
                break;
            case Verdict::OffCanvas:
                ++grid.counts.offCanvas;
                break;
            case Verdict::Alike:
                ++grid.counts.alike;
                break;
            case Verdict::Cancelled:
                grid.cancelled = true;
                return;
            }
            if (found) {
                c.variation.valid = true;
                c.variation.description = describeVariation(c.variation.design);
                // The whole variation replaces the slot, its ring included, once it has been
                // marked valid and described.
                slot = c.variation;
                kept.push_back(std::move(c));
                taken.push_back(&kept.back().look);
            }
        }
        // A place whose tries were all turned away keeps its empty tile and is counted as given
        // up.
        if (!found)
            ++grid.counts.givenUp;
    }
}

Variation centreTile(const VaryBase &base)
{
    Variation v;
    v.design = base.design;
    v.text = formatDesign(parameterValuesOf(base.design), base.design.extras);
    v.description = describeVariation(base.design);
    v.valid = true;
    return v;
}

} // namespace

// The name of each group; a value outside the enum gives an empty name.
const char *varyGroupName(VaryGroup group)
{
    switch (group) {
    case VaryGroup::Wheels:
        return "wheels";
    case VaryGroup::Series:
        return "series";
    case VaryGroup::Colours:
        return "colours";
    case VaryGroup::Modes:
        return "modes";
    case VaryGroup::Position:
        return "position";
    case VaryGroup::Piece:
        return "piece";
    }
    return "";
}

const std::vector<VaryGroup> &varyGroups()
{
    // This order is also the order in which varyOnce draws for the groups, so changing it changes
    // every variation a seed gives.
    static const std::vector<VaryGroup> groups{VaryGroup::Wheels,   VaryGroup::Series,
                                               VaryGroup::Colours,  VaryGroup::Modes,
                                               VaryGroup::Position, VaryGroup::Piece};
    return groups;
}

VaryBase varyBaseOf(const DesignDocument &document)
{
    // The document's panel is copied and the copy's observer cleared, so checks that load into
    // copies of it tell no one.
    VaryBase base{document.panel(), document.design()};
    base.panel.setObserver(nullptr);
    return base;
}

VaryBase varyBaseOf(const DesignParameters &design)
{
    // A fresh panel takes the design through a quiet Load, as a file would bring it.
    VaryBase base{PanelModel(), design};
    QuietLoad quiet;
    loadDesignRsx(base.panel, formatDesign(parameterValuesOf(design), design.extras),
                  QStringLiteral("The design"), quiet);
    // What the panel took, so that the centre is a design Load gives.
    DesignParameters taken = base.panel.design();
    // The panel's values with the design's own background and extras.
    taken.backcolour = design.backcolour;
    taken.extras = design.extras;
    base.design = taken;
    return base;
}

DesignParameters varyOnce(const DesignParameters &design, const VaryOptions &options, int ring,
                          std::uint64_t stream)
{
    // One stream per call, so a candidate follows from the seed, the stream and the ring alone.
    Draws d(streamSeed(options.seed, stream));
    const double s = strength(options, ring);
    DesignParameters p = design;
    // Each open group changes with a chance that grows with the amount; at
    // least one does, so that no variation is the design itself.
    std::vector<VaryGroup> open;
    // Locked groups are left out, and so is the piece group while the piece is classic.
    for (VaryGroup g : varyGroups())
        if (!locked(options, g) && (g != VaryGroup::Piece || !design.extras.piece.isClassic()))
            open.push_back(g);
    // With every group locked the design comes back unchanged.
    if (open.empty())
        return p;
    // One open group is chosen to change for certain; the others each change with chance 0.25 +
    // 0.5 * s, so 0.5 at s = 0.5.
    const VaryGroup sure = open[std::size_t(d.between(0, int(open.size()) - 1))];
    for (VaryGroup g : open) {
        if (g != sure && !d.chance(0.25 + 0.5 * s))
            continue;
        // The sure group is drawn again until it moves (a draw may land where it was).
        const DesignParameters before = p;
        // Each chosen group is drawn once; the sure group is drawn again while the design is still
        // as it was, up to eight draws in all.
        for (int again = 0; again < 8 && (again == 0 || (g == sure && p == before)); ++again)
            varyGroup(g, p, d, s);
    }
    return p;
}

VariationGrid makeVariationGrid(const VaryBase &base, const VaryOptions &options,
                                const std::function<bool()> &cancelled)
{
    VariationGrid grid;
    // Any size other than 5 gives 3.
    grid.size = options.size == 5 ? 5 : 3;
    grid.tiles.resize(std::size_t(grid.size * grid.size));
    const int mid = grid.size / 2;
    std::vector<Variation *> places;
    // Places are listed ring by ring, each ring in row order, where a tile's ring is its larger
    // distance from the middle row or column. A 3 by 3 grid has 8 tiles on ring 1; a 5 by 5 adds
    // 16 on ring 2.
    for (int ring = 1; ring <= mid; ++ring)
        for (int r = 0; r < grid.size; ++r)
            for (int c = 0; c < grid.size; ++c)
                if (std::max(std::abs(r - mid), std::abs(c - mid)) == ring) {
                    Variation &tile = grid.tiles[std::size_t(r * grid.size + c)];
                    tile.ring = ring;
                    places.push_back(&tile);
                }
    // The centre tile is the base itself, set before filling so it is never a place.
    grid.tiles[std::size_t(grid.centre())] = centreTile(base);
    fill(base, options, places, grid, cancelled);
    return grid;
}

VariationGrid makeVariationList(const VaryBase &base, const VaryOptions &options, int count,
                                const std::function<bool()> &cancelled)
{
    VariationGrid grid;
    // A size of 0 marks a list rather than a grid.
    grid.size = 0;
    // A negative count gives no tiles and no places.
    grid.tiles.resize(std::size_t(std::max(0, count)));
    std::vector<Variation *> places;
    for (int i = 0; i < count; ++i) {
        Variation &tile = grid.tiles[std::size_t(i)];
        // Rings follow a 5 by 5 grid's counts: the first 8 tiles ring 1, the next 16 ring 2, any
        // further ring 3.
        tile.ring = i < 8 ? 1 : i < 24 ? 2 : 3;
        places.push_back(&tile);
    }
    fill(base, options, places, grid, cancelled);
    return grid;
}

bool useVariation(DesignDocument &document, const DesignParameters &design)
{
    const std::string text = formatDesign(parameterValuesOf(design), design.extras);
    // Goes through the document's Load, with its questions, its background offer and its step in
    // the history.
    if (document.loadText(designAsText(text)) != LoadOutcome::Loaded)
        return false;
    document.setExtras(design.extras);
    // True only when the document ended with every setting asked for; a declined background
    // question is one way it does not.
    return document.design() == design;
}

QString describeVariation(const DesignParameters &design)
{
    QString text = describeDesign(design);
    const PieceSettings &piece = design.extras.piece;
    if (!piece.isClassic()) {
        // Indexed by the form's numeric value.
        static const char *const forms[] = {"circle", "racetrack", "oval", "polygon", "path"};
        text += QStringLiteral(", on a ") + QLatin1String(forms[int(piece.form)]);
        if (piece.turn != 0)
            text += QStringLiteral(" turned %1°").arg(piece.turn);
    }
    return text;
}

QImage drawVariation(const DesignParameters &design, int width,
                     const std::function<bool()> &cancelled)
{
    // A width below 1 gives a null image.
    if (width < 1)
        return {};
    // The shapes alone, as the canvas would list them: no pixels of the
    // canvas's own are needed for a smooth picture.
    ShapeRecorder recorder;
    recorder.list.background = design.backcolour;
    CheckHost host(design, cancelled);
    drawdesign(host, recorder);
    // A refused or cancelled run gives a null image rather than a partial one.
    if (host.refused || (cancelled && cancelled()))
        return {};
    // The height keeps the canvas's proportions, rounded and at least 1.
    const int height =
        std::max(1, int(std::lround(double(width) * DesignCanvas::kHeight / DesignCanvas::kWidth)));
    QImage out(width, height, QImage::Format_RGB32);
    // A null image here is returned as it is.
    if (out.isNull())
        return out;
    const ColourValue b = design.backcolour;
    out.fill(qRgb(colourRed(b), colourGreen(b), colourBlue(b)));
    // The recorded shapes are scaled from canvas pixels to the thumbnail's size and painted over
    // the background.
    fillSmooth(out, vectorShapes(recorder.list), double(width) / DesignCanvas::kWidth,
               double(height) / DesignCanvas::kHeight, SmoothFill::Small);
    if (cancelled && cancelled())
        return {};
    return out;
}

} // namespace rsx
