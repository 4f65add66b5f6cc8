#pragma once

#include "Animation.h"
#include "ExportOptions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

namespace rsx {

class CanvasImage;
struct DrawnList;
struct PlotFigures;
struct PlotOptions;

// The options of ExportOptions a format takes, as flags: the export options
// dialog shows their rows, and the renderer refuses the others.
enum ExportOption : unsigned {
    TakesScale = 1u << 0,       // scale, or width instead
    TakesTransparent = 1u << 1, // transparent
    TakesLayers = 1u << 2,      // layers
    TakesPaper = 1u << 3,       // paper
    TakesTiming = 1u << 4,      // delay, loops and curveFrames
    // plotSort, plotStart, plotSimplifyMm and plotSeed (an SVG's with
    // svgPlotReady only)
    TakesPlotPaths = 1u << 5,
    // SVG for plotters: svgPenPause, svgTravelLayer, svgPlotReady (which
    // brings the plot path options with it).
    TakesPlotterSvg = 1u << 6,
    TakesHpgl = 1u << 7,     // hpgl
    TakesGcode = 1u << 8,    // gcode
    TakesThetaRho = 1u << 9, // thetaRho
};

// One file format the picture can be exported as. Adding a format is a row
// of exportFormats() and its writer; the window's File menu, the export
// options dialog and the renderer's -o, --format and --help follow the table.
struct ExportFormatInfo {
    ExportFormat format;
    const char *id;       // the renderer's --format name, also the extension
    const char *name;     // "PNG image"
    const char *filter;   // the save dialog's filter, "PNG image (*.png)"
    const char *command;  // the File menu entry and the title of its messages
    const char *menuText; // the File menu entry's text
    unsigned options;     // ExportOption flags
    bool animation;       // the renderer writes it with --animate only
    bool carriesDesign;   // holds the design's .rsx text (Load takes it back)
    // Writes the picture with `options` to `device` (open for writing);
    // false with the reason, a sentence for cannotWriteMessage, in *reason.
    // An animation reports to `progress` between frames and stops when it
    // asks to.
    bool (*write)(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
                  const AnimationProgress &progress, QString *reason);

    QString extension() const { return QLatin1String(id); }
    bool takes(ExportOption option) const { return (options & option) != 0; }
};

// Every format, in the order the renderer lists them.
const std::vector<ExportFormatInfo> &exportFormats();
const ExportFormatInfo &exportFormat(ExportFormat format);
// The format of an id ("png") or of a file name's extension ("x.PNG"), of
// the still pictures or the animations; nullptr for none.
const ExportFormatInfo *exportFormatById(const QString &id, bool animation);
const ExportFormatInfo *exportFormatOfFile(const QString &path, bool animation);
// The ids of the still pictures or the animations, in the table's order.
QStringList exportFormatIds(bool animation);

// Writes the export as writeOutputFile does: a regular file is replaced only
// by a complete new one, so a failed or cancelled export leaves nothing and a
// file already at `path` untouched. False with a sentence naming the file and
// the reason in *errorString (if given).
bool writeExport(const CanvasImage &picture, const ExportOptions &options, const QString &path,
                 QString *errorString, const AnimationProgress &progress = {});

// The pen's way over a plotter file's strokes as the picture draws them
// (before) and as the file draws them with `options` (after), at
// options' plotSpeeds (an SVG's on its own millimetres); false with the
// reason, as the writer gives it, when there is nothing to plot.
bool plotFiguresOf(const CanvasImage &picture, const ExportOptions &options, PlotFigures *before,
                   PlotFigures *after, QString *reason);
// The plot-ready options the export's plotSort, plotStart, plotSimplifyMm
// and plotSeed give; the order's improvement bounded by its count of moves,
// so that a design gives the same file on every machine.
PlotOptions plotReadyOptions(const ExportOptions &options);
// The figures of a picture's list, drawn and plot-ready, at options'
// plotSpeeds, for the export dialog (an SVG's on its own millimetres); false when nothing is drawn.
// Stops early (false, no reason) when `cancelled` says so.
bool plotFiguresOfList(const DrawnList &list, const ExportOptions &options, PlotFigures *before,
                       PlotFigures *after, const std::function<bool()> &cancelled = {});
// What the writer of options.format says of its own options (hpgl, gcode
// or thetaRho), tried on a small drawing of two colours: empty when it
// takes them, else its reason (a paper the plotter has not, a misspelt
// placeholder). Empty for the formats without such options.
QString plotWriterProblem(const ExportOptions &options);
// "pen down 12.35 m, pen up 3.21 m, 140 lifts, 7 min 12 s"
QString plotFiguresText(const PlotFigures &figures);

// The most plotSimplifyMm and plotSeed take.
constexpr double kMaxPlotSimplifyMm = 10;
constexpr std::uint32_t kMaxPlotSeed = 999'999'999;

// Names joined for a sentence: "a, b or c".
QString joinedAlternatives(const QStringList &words, const QString &last);

} // namespace rsx
