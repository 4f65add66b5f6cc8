#pragma once

#include "PlotDrawing.h"

#include <QString>

#include <vector>

class QIODevice;

namespace rsx {

// Files for the machines that draw, written from a PlotDrawing. Each writer
// makes the whole file in memory first and writes it to the device only when
// it is complete: on bad input or options it writes nothing, returns false
// and says why in `error` (when given). A drawing without strokes is bad
// input: there would be nothing to draw.

// ---- HP-GL ---------------------------------------------------------------

enum class HpglProfile { Hp7475A, Hp7550A, RolandDxy };
enum class PlotPaper { A4, A3, Letter, Tabloid };
enum class PlotOrientation { Landscape, Portrait };

// "A4", "A3", "Letter", "Tabloid": in messages and in the export dialog.
QString plotPaperName(PlotPaper paper);

// What a plotter can draw on one paper: the hard-clip limits in plotter
// units (40 to the millimetre), paper loaded long side along X, origin at
// the lower left, y up.
struct HpglPaperLimits {
    PlotPaper paper;
    int maxX;
    int maxY;
};

struct HpglDevice {
    HpglProfile profile;
    const char *name;
    int pens;               // the carousel's stalls, numbered from 1
    double unitsPerMm = 40; // 0.025 mm a plotter unit
    std::vector<HpglPaperLimits> papers;
};

// HP 7475A: 6 pens; A4 11040 x 7721, A3 16158 x 11040, Letter 10365 x 7962,
// Tabloid 16640 x 10365. HP 7550A: 8 pens; A4 10870 x 7600, A3 15970 x
// 10870. Roland DXY: 8 pens; A4 11040 x 7721, A3 16640 x 11040.
const HpglDevice &hpglDevice(HpglProfile profile);

struct HpglOptions {
    HpglProfile profile = HpglProfile::Hp7475A;
    PlotPaper paper = PlotPaper::A4;
    // Landscape: the drawing's x along the plotter's X. Portrait: the page
    // turned a quarter turn to the left to be looked at, so the drawing's x
    // runs along the plotter's -Y and its y (down) along -X.
    PlotOrientation orientation = PlotOrientation::Landscape;
    double marginMm = 10;      // kept clear inside the hard-clip limits, each side
    int maxPointsPerLine = 16; // pairs in one PD instruction, one to a line
};

// Where the drawing's sheet lands, in plotter units: the sheet (its size,
// widened to take any stroke outside it) scaled to fit the hard-clip area less
// the margin, centred in it. `scale` is plotter units per sheet millimetre.
struct HpglPlacement {
    double scale = 0;
    QPointF sheetOrigin; // the sheet's top left in the drawing's millimetres
    double offsetX = 0;  // plotter units of the sheet's top left
    double offsetY = 0;
    PlotOrientation orientation = PlotOrientation::Landscape;
    QPointF map(QPointF sheetMm) const;
};

// `IN;`, then for each stroke `SP n;` when the pen changes (`PU;` first),
// `PU x,y;` to its start and `PD x,y,...;` along it (split every
// maxPointsPerLine points), all in whole plotter units, ending `PU;SP0;`
// with the pen put back. Points that round to the one before are left out; a
// stroke of one point is a dot. Pens: the drawing's colours in the order of
// `pens` (then any stroke colour not listed, in the order first drawn) take
// pens 1, 2, ...; past the carousel's count they wrap around: the k-th
// colour (from 0) takes pen k % pens + 1, so colours that share a stall are
// drawn with whatever pen is in it.
bool writeHpgl(const PlotDrawing &drawing, const HpglOptions &options, QIODevice &device,
               QString *error = nullptr);
bool hpglPlacement(const PlotDrawing &drawing, const HpglOptions &options, HpglPlacement *placement,
                   QString *error = nullptr);

// ---- G-code --------------------------------------------------------------

enum class GcodeOrigin { LowerLeft, Centre };
enum class GcodePen { ZMoves, Commands };

// User text (before the drawing, between colours, after it) is copied line
// for line with these placeholders replaced:
//   {minx} {miny} {maxx} {maxy}  the pen-down points' bounds, in the file's
//                                coordinates (mm, 3 decimals)
//   {width} {height}             the bounds' size
//   {colour}                     the pen's colour as #rrggbb
//   {pen}                        the pen's number, 1 for the first colour
// Before the drawing {colour} and {pen} are the first colour's; between
// colours, the colour coming next's; after the drawing, the last one's. Any
// other {word} is an error, so that a misspelt placeholder never reaches the
// machine.
struct GcodeOptions {
    // Lower left: the sheet's lower left corner at 0,0, y up. Centre: the
    // sheet's centre at 0,0, y up.
    GcodeOrigin origin = GcodeOrigin::LowerLeft;
    GcodePen pen = GcodePen::ZMoves;
    double penUpZ = 5;                            // mm; lifted with G0
    double penDownZ = 0;                          // mm; lowered with G1 at zFeed
    double zFeed = 500;                           // mm/min
    QString penUpCommands = QStringLiteral("M5"); // lines, used with GcodePen::Commands
    QString penDownCommands = QStringLiteral("M3 S90");
    double drawFeed = 1500;   // mm/min
    double travelFeed = 3000; // mm/min; 0 moves pen up with G0 at the machine's own speed
    QString before;
    QString between;
    QString after;
};

// G21 (millimetres) and G90 (absolute), the text before, the pen lifted,
// then for each stroke a travel move to its start, the pen lowered, G1 along
// it at drawFeed and the pen lifted; the text between colours where the
// colour changes; the text after. Numbers with 3 decimals and '.' whatever
// the locale.
bool writeGcode(const PlotDrawing &drawing, const GcodeOptions &options, QIODevice &device,
                QString *error = nullptr);

// ---- Sand table theta-rho ------------------------------------------------

enum class ThetaRhoEnd { Centre, Rim };
enum class ThetaRhoJoin { Straight, Spiral };

struct ThetaRhoOptions {
    // rho = distance from the centre of the strokes' bounds / the largest such
    // distance x maxRho; short of 1 so the ball keeps off the table's rim.
    double maxRho = 0.98;
    // No step between lines moves more than these. 0.005 in rho is half a
    // millimetre on a table of 20 cm radius; 0.05 rad is under 3 degrees,
    // so straight lines near the rim stay straight to the eye.
    double maxRhoStep = 0.005;
    double maxThetaStep = 0.05;
    ThetaRhoEnd start = ThetaRhoEnd::Centre;
    ThetaRhoEnd end = ThetaRhoEnd::Rim;
    // Between strokes (and from the start and to the end) the ball moves on
    // a straight line or on a spiral, linear in theta and rho.
    ThetaRhoJoin join = ThetaRhoJoin::Straight;
};
// The steps may be no finer than these, so a file stays of a size a table
// can read.
constexpr double kMinRhoStep = 0.0001;
constexpr double kMinThetaStep = 0.001;

// One continuous path through every stroke in order: lines "theta rho", 5
// decimals, theta in radians clockwise from the drawing's up (x = rho sin
// theta, y up = rho cos theta) and never jumping a turn between lines, rho
// from 0 at the centre to 1 at the rim. Comment lines start with '#'.
bool writeThetaRho(const PlotDrawing &drawing, const ThetaRhoOptions &options, QIODevice &device,
                   QString *error = nullptr);

} // namespace rsx
