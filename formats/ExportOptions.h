#pragma once

#include "ColourValue.h"
#include "PlotWriters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rsx {

struct DrawnList;

// Every file the picture can leave the program as. The table of what each
// one is called and takes is in ExportFormats.h.
enum class ExportFormat {
    Png,  // the canvas pixels, or drawn again smoothly larger
    Svg,  // vectors from the true curve
    Pdf,  // one page of vectors
    Bmp,  // the canvas pixels exactly, 24 bits
    Gif,  // animated GIF, a palette of the design's colours and their blends
    Webp, // animated WebP, lossless
    // For the machines that draw, from the true curve (PlotWriters.h):
    Hpgl,     // HP-GL for pen plotters
    Gcode,    // G-code for CNC pens and drawing robots
    ThetaRho, // a sand table's theta-rho path
};

// The page of a PDF: the design's own size at 96 pixels to the inch (318 x
// 316.5 points, the design to its edges), or a paper with the design centred
// and scaled to fit inside 10 mm margins.
enum class Paper { Design, A4, Letter };

// Where a plot-ready closed stroke starts (PlotOptions::Starts).
enum class PlotStart { AsDrawn, Nearest, Random };

// The options of every export, in one record: the window's options dialog
// fills it, the renderer's command line fills it, and each writer reads the
// fields its format takes (ExportFormatInfo::options) and ignores the rest.
struct ExportOptions {
    using Format = ExportFormat;
    Format format = Format::Png;
    // The size of a PNG or an animation: `scale` times the canvas (1 to
    // kMaxPngScale), or `width` pixels across when not 0 (the height follows
    // the canvas's shape). A PNG at scale 1 with no width is the canvas
    // pixels exactly; anything larger, and every animation frame, is drawn
    // again from the true curve, anti-aliased.
    int scale = 1;
    int width = 0;
    bool transparent = false;    // PNG, SVG, PDF: no background
    bool layers = false;         // SVG: one Inkscape layer per colour
    Paper paper = Paper::Design; // PDF
    // Animations (see Animation.h).
    int delay = 40; // milliseconds a frame shows, kMinFrameDelay to kMaxFrameDelay
    // The last frame, the finished picture, shows for at least this long
    // (0 to kMaxFrameDelay milliseconds), so that it can be seen before the
    // animation starts again: by default 2 s, or the delay when longer.
    int hold = 2000;
    int loops = 0; // times it plays, 1 to kMaxLoops; 0: again and again
    // Frames for a picture of a single curve, 1 to kMaxCurveFrames (never
    // more than its points); 0: about four seconds at the delay.
    int curveFrames = 0;
    // The plotter files: the strokes sorted to shorten the pen's way up,
    // where closed ones start (a random start repeats for the same seed), and
    // points dropped while the line stays within plotSimplifyMm of them (0
    // keeps every point).
    bool plotSort = true;
    PlotStart plotStart = PlotStart::Nearest;
    double plotSimplifyMm = 0;
    std::uint32_t plotSeed = 1;
    // The SVG for pen plotters (all off: the SVG as without them). A pen
    // change pause before each colour after the first, and the pen-up moves
    // as a hidden layer that plotters skip; either gives one layer per
    // colour, as `layers` does. svgPlotReady: the strokes in the plotter
    // files' order, with the plot options above.
    bool svgPenPause = false;
    bool svgTravelLayer = false;
    bool svgPlotReady = false;
    // The writers' own options (PlotWriters.h).
    HpglOptions hpgl = {};
    GcodeOptions gcode = {};
    ThetaRhoOptions thetaRho = {};
    // The speeds of the plot's figures (time): the export dialog's settings.
    PlotSpeeds plotSpeeds = {};
    // What the export dialog works its plotter figures out from: the picture
    // about to be exported. No writer reads it.
    std::shared_ptr<const DrawnList> figuresOf = {};
    // A design whose colour flows along the curve draws hundreds of colours;
    // the vector outputs (SVG, PDF, the plotter files) draw them with these
    // few pens, each colour with its nearest. Empty: every colour as drawn.
    std::vector<ColourValue> pens = {};
    // The design's .rsx text, which PNG, SVG and PDF carry so that Load can
    // take the design back (a PNG text chunk, an SVG metadata element, the
    // PDF's XMP metadata); empty: none.
    std::string design = {};
};

constexpr int kMaxPngScale = 16;
constexpr int kMaxPngWidth = 16384;

} // namespace rsx
