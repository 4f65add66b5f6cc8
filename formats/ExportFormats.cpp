/*
 * Links each export format to its writer and serves the lookups and plot figures that go with
 * them. A single table of ExportFormatInfo records holds, for each format, a write function with
 * one shared signature. writeExport picks the record, regroups the picture's colours into pens
 * where the format draws vectors or plots, and hands the open device to that function through
 * writeOutputFile. The plot formats go picture → drawingOf (strokes on a sheet in millimetres) →
 * readyOf (plotReady's order) → their writer. plotFiguresOf and plotFiguresOfList run the same
 * first two steps to measure the drawing before and after ordering.
 */
#include "ExportFormats.h"

#include "CanvasExport.h"
#include "DesignCanvas.h"

#include "OutputFile.h"
#include "PenGroups.h"
#include "PlotPaths.h"
#include "PlotWriters.h"
#include "VectorShapes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace rsx {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rsx::ExportFormats", text);
}

// The still formats are wrapped to the table's one signature, so that any of them can be its write
// function; they ignore the progress, and the bitmap ignores the options too.
bool bitmap(const CanvasImage &picture, const ExportOptions &, QIODevice &device,
            const AnimationProgress &, QString *reason)
{
    return writeBitmap(picture, device, reason);
}

bool png(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
         const AnimationProgress &, QString *reason)
{
    return writePng(picture, options, device, reason);
}

bool svg(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
         const AnimationProgress &, QString *reason)
{
    return writeSvg(picture, options, device, reason);
}

bool pdf(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
         const AnimationProgress &, QString *reason)
{
    return writePdf(picture, options, device, reason);
}

// An animation is drawn again from the picture's list of shapes, so a picture that has only pixels
// gives "there is no picture."
bool animation(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
               const AnimationProgress &progress, QString *reason)
{
    if (!picture.drawn()) {
        *reason = tr("there is no picture.");
        return false;
    }
    return writeAnimation(*picture.drawn(), options, &device, progress, reason);
}

// The files for the machines that draw take the canvas at half a millimetre
// a pixel (a sheet of 212 x 211 mm, no margin): G-code draws at that size,
// the HP-GL writer fits the sheet to its A4 paper and a sand table's path
// fills the table whatever the size.
constexpr double kPlotMmPerPixel = 0.5;

// The sheet a format's strokes are measured on: an SVG's own millimetres
// (96 pixels to the inch), else the plotter files' half millimetre a pixel.
QSizeF sheetOf(ExportFormat format)
{
    // The SVG's millimetre per pixel is 25.4 / 96, about 0.265, against the plotters' 0.5, so one
    // pixel length measures about half as long on an SVG's sheet.
    const double mm = format == ExportFormat::Svg ? 25.4 / 96 : kPlotMmPerPixel;
    return QSizeF(DesignCanvas::kWidth * mm, DesignCanvas::kHeight * mm);
}

// The picture's strokes as it draws them; false with the reason when
// there is no picture.
bool drawingOf(const CanvasImage &picture, PlotDrawing *drawing, QString *reason,
               ExportFormat format = ExportFormat::Hpgl)
{
    // The default of Hpgl gives the plotters' half-millimetre sheet; plotFiguresOf passes the
    // chosen format, so an SVG's figures are measured on its own sheet.
    if (!picture.drawn()) {
        *reason = tr("there is no picture.");
        return false;
    }
    *drawing = plotDrawing(vectorShapes(*picture.drawn()), sheetOf(format), 0);
    return true;
}

// The drawing in the order a machine draws it best; false with the reason
// when nothing is drawn on the canvas.
bool readyOf(const PlotDrawing &drawing, const ExportOptions &chosen, PlotDrawing *plot,
             QString *reason)
{
    *plot = plotReady(drawing, plotReadyOptions(chosen));
    // An empty result from plotReady means no file is written at all, rather than a file with no
    // strokes.
    if (plot->strokes.empty()) {
        *reason = tr("nothing is drawn on the canvas, so there is nothing to plot.");
        return false;
    }
    return true;
}

bool plotOf(const CanvasImage &picture, const ExportOptions &chosen, PlotDrawing *plot,
            QString *reason)
{
    PlotDrawing drawing;
    // The && stops at the first failure, so *reason holds that step's sentence and readyOf never
    // sees an empty drawing.
    return drawingOf(picture, &drawing, reason) && readyOf(drawing, chosen, plot, reason);
}

bool hpgl(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
          const AnimationProgress &, QString *reason)
{
    PlotDrawing plot;
    // The writer runs only on a plot that plotOf has filled; its own failures also come back
    // through *reason.
    return plotOf(picture, options, &plot, reason) && writeHpgl(plot, options.hpgl, device, reason);
}

bool gcode(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
           const AnimationProgress &, QString *reason)
{
    PlotDrawing plot;
    return plotOf(picture, options, &plot, reason) &&
           writeGcode(plot, options.gcode, device, reason);
}

bool thetaRho(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
              const AnimationProgress &, QString *reason)
{
    PlotDrawing plot;
    return plotOf(picture, options, &plot, reason) &&
           writeThetaRho(plot, options.thetaRho, device, reason);
}

// Both animation formats take the scale and the timing options, and not transparency.
constexpr unsigned kAnimationOptions = TakesScale | TakesTiming;

} // namespace

// The table is built once, on the first call, and lives to the end of the program, so pointers and
// references into it stay valid. Its order is the order exportFormatIds lists the formats in.
const std::vector<ExportFormatInfo> &exportFormats()
{
    // clang-format off
    static const std::vector<ExportFormatInfo> table = {
        {ExportFormat::Bmp, "bmp", "Windows bitmap", "*.bmp", "Save design as bitmap",
         "&Save design as bitmap (.bmp).", 0, false, false, bitmap},
        {ExportFormat::Png, "png", "PNG image", "PNG image (*.png)", "Export design as PNG",
         "Export design as PNG\u2026", TakesScale | TakesTransparent, false, true, png},
        {ExportFormat::Svg, "svg", "SVG drawing", "SVG drawing (*.svg)", "Export design as SVG",
         "Export design as SVG\u2026", TakesTransparent | TakesLayers | TakesPlotterSvg | TakesPlotPaths, false, true, svg},
        {ExportFormat::Pdf, "pdf", "PDF document", "PDF document (*.pdf)", "Export design as PDF",
         "Export design as PDF\u2026", TakesTransparent | TakesPaper, false, true, pdf},
        {ExportFormat::Gif, "gif", "Animated GIF", "Animated GIF (*.gif)", "Export animation",
         "Export animation\u2026", kAnimationOptions, true, false, animation},
        {ExportFormat::Webp, "webp", "Animated WebP", "Animated WebP (*.webp)", "Export animation",
         "Export animation\u2026", kAnimationOptions, true, false, animation},
        {ExportFormat::Hpgl, "hpgl", "HP-GL plot", "HP-GL plot (*.hpgl)",
         "Export design as HP-GL", "Export design as HP-GL\u2026", TakesPlotPaths | TakesHpgl, false, false, hpgl},
        {ExportFormat::Gcode, "gcode", "G-code", "G-code (*.gcode)", "Export design as G-code",
         "Export design as G-code\u2026", TakesPlotPaths | TakesGcode, false, false, gcode},
        {ExportFormat::ThetaRho, "thr", "Sand table path", "Sand table path (*.thr)",
         "Export design as sand table path", "Export design as sand table path\u2026", TakesPlotPaths | TakesThetaRho,
         false, false, thetaRho},
    };
    // clang-format on
    return table;
}

const ExportFormatInfo &exportFormat(ExportFormat format)
{
    // An unknown format falls back to the first record, the bitmap, so callers always get a record
    // and never a null.
    for (const ExportFormatInfo &info : exportFormats())
        if (info.format == format)
            return info;
    return exportFormats().front();
}

const ExportFormatInfo *exportFormatById(const QString &id, bool animation)
{
    // The match ignores case, so "PNG" finds png; the animation flag keeps the two lists apart, so
    // "gif" is found only when an animation is asked for.
    for (const ExportFormatInfo &info : exportFormats())
        if (info.animation == animation && id.compare(info.extension(), Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

const ExportFormatInfo *exportFormatOfFile(const QString &path, bool animation)
{
    const QString suffix = QFileInfo(path).suffix();
    // Plotter software names HP-GL files .plt as often as .hpgl.
    if (!animation && suffix.compare(QLatin1String("plt"), Qt::CaseInsensitive) == 0)
        return &exportFormat(ExportFormat::Hpgl);
    // QFileInfo's suffix is the text after the last dot ("a.b.png" gives "png"); a name with no
    // dot gives no format.
    return suffix.isEmpty() ? nullptr : exportFormatById(suffix, animation);
}

QStringList exportFormatIds(bool animation)
{
    QStringList ids;
    // Only the ids of the asked kind, in table order.
    for (const ExportFormatInfo &info : exportFormats())
        if (info.animation == animation)
            ids << info.extension();
    return ids;
}

namespace {

std::shared_ptr<const DrawnList> penList(const std::shared_ptr<const DrawnList> &list,
                                         const ExportOptions &options)
{
    // With no pens chosen, the same shared list is returned, not a copy.
    if (!list || options.pens.empty())
        return list;
    return std::make_shared<const DrawnList>(groupedForPens(*list, PenGroups(options.pens)));
}

CanvasImage penPicture(const CanvasImage &picture, const ExportOptions &options)
{
    const ExportFormatInfo &info = exportFormat(options.format);
    // The pixel formats show the colours as the canvas does.
    const bool vector = info.format == ExportFormat::Svg || info.format == ExportFormat::Pdf ||
                        info.takes(TakesPlotPaths);
    // The pixel formats (bitmap, PNG and both animations) keep the picture as it is; for the
    // others the pixels stay and only the list of shapes is regrouped.
    if (!vector || options.pens.empty() || !picture.drawn())
        return picture;
    return CanvasImage(picture.pixels(), penList(picture.drawn(), options));
}

} // namespace

bool writeExport(const CanvasImage &picture, const ExportOptions &options, const QString &path,
                 QString *errorString, const AnimationProgress &progress)
{
    const ExportFormatInfo &info = exportFormat(options.format);
    // Pens are grouped once, before the file is opened, so a writer never sees the ungrouped list.
    const CanvasImage drawn = penPicture(picture, options);
    // writeOutputFile returns an empty string on success and otherwise the reason; the writer's
    // *why becomes that reason.
    const QString reason = writeOutputFile(path, [&](QIODevice &device, QString *why) {
        return info.write(drawn, options, device, progress, why);
    });
    if (reason.isEmpty())
        return true;
    // The message is built only when a caller asks for it; the return value alone tells success.
    if (errorString)
        *errorString = cannotWriteMessage(path, reason);
    return false;
}

bool plotFiguresOf(const CanvasImage &picture, const ExportOptions &options, PlotFigures *before,
                   PlotFigures *after, QString *reason)
{
    // before is measured on the strokes as drawn and after on plotReady's order, both at the same
    // plotSpeeds, so the two can be compared.
    PlotDrawing drawing, plot;
    if (!drawingOf(penPicture(picture, options), &drawing, reason, options.format) ||
        !readyOf(drawing, options, &plot, reason))
        return false;
    *before = plotFigures(drawing, options.plotSpeeds);
    *after = plotFigures(plot, options.plotSpeeds);
    return true;
}

PlotOptions plotReadyOptions(const ExportOptions &chosen)
{
    PlotOptions options;
    // The ready options allow 600,000 ms, ten minutes, for improving the order.
    options.improveMilliseconds = 600'000;
    options.sort = chosen.plotSort;
    // Any PlotStart other than AsDrawn and Random becomes Nearest.
    options.starts = chosen.plotStart == PlotStart::AsDrawn  ? PlotOptions::Starts::AsDrawn
                     : chosen.plotStart == PlotStart::Random ? PlotOptions::Starts::Random
                                                             : PlotOptions::Starts::Nearest;
    options.simplifyMm = chosen.plotSimplifyMm;
    options.seed = chosen.plotSeed;
    return options;
}

bool plotFiguresOfList(const DrawnList &list, const ExportOptions &options, PlotFigures *before,
                       PlotFigures *after, const std::function<bool()> &cancelled)
{
    const PlotDrawing drawing = plotDrawing(
        vectorShapes(options.pens.empty() ? list : groupedForPens(list, PenGroups(options.pens))),
        sheetOf(options.format), 0);
    // Cancellation is checked after each costly step and is also passed into plotReady; on false,
    // *before and *after are left as they were.
    if (cancelled && cancelled())
        return false;
    PlotOptions ready = plotReadyOptions(options);
    ready.cancelled = cancelled;
    const PlotDrawing plot = plotReady(drawing, ready);
    // Unlike plotFiguresOf, no reason is given: an empty plot and a cancelled one both give false.
    if (plot.strokes.empty() || (cancelled && cancelled()))
        return false;
    *before = plotFigures(drawing, options.plotSpeeds);
    *after = plotFigures(plot, options.plotSpeeds);
    return true;
}

QString plotWriterProblem(const ExportOptions &options)
{
    // Two colours, so that the text between colours is tried too.
    PlotDrawing trial;
    // A 100 × 100 sheet with one stroke in each of pens 0 and 255, enough for each writer to check
    // its settings.
    trial.size = QSizeF(100, 100);
    trial.pens = {0, 255};
    trial.strokes = {PlotStroke{0, {QPointF(10, 10), QPointF(90, 60)}},
                     PlotStroke{255, {QPointF(20, 80), QPointF(70, 30)}}};
    // The bytes written to the buffer are thrown away; only the reason is kept.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString why;
    switch (options.format) {
    case ExportFormat::Hpgl:
        writeHpgl(trial, options.hpgl, buffer, &why);
        break;
    case ExportFormat::Gcode:
        writeGcode(trial, options.gcode, buffer, &why);
        break;
    case ExportFormat::ThetaRho:
        writeThetaRho(trial, options.thetaRho, buffer, &why);
        break;
    // Formats without a plot writer try nothing and give an empty string, as a writer that accepts
    // its settings does.
    default:
        break;
    }
    return why;
}

QString plotFiguresText(const PlotFigures &figures)
{
    // Rounded to whole seconds: 125.6 s gives 126, shown as "2 min 6 s"; 59.4 s gives "59 s".
    const long long seconds = std::llround(figures.seconds);
    const QString time = seconds >= 60 ? tr("%1 min %2 s").arg(seconds / 60).arg(seconds % 60)
                                       : tr("%1 s").arg(seconds);
    // Millimetres become metres with two decimals: 12,345 mm of pen down reads "12.35 m".
    return tr("pen down %1 m, pen up %2 m, %3 lifts, %4")
        .arg(figures.penDownMm / 1000, 0, 'f', 2)
        .arg(figures.penUpMm / 1000, 0, 'f', 2)
        .arg(figures.lifts)
        .arg(time);
}

QString joinedAlternatives(const QStringList &words, const QString &last)
{
    // No words give an empty string and one word gives itself, with no joining word.
    if (words.size() < 2)
        return words.join(QString());
    // The words ("a", "b", "c") with last "or" give "a, b or c".
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + last +
           QLatin1Char(' ') + words.back();
}

} // namespace rsx
