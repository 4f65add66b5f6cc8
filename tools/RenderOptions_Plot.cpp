#include "RenderOptions_Plot.h"

#include "PlotWriters.h"
#include "RenderOptions.h"

#include <QRegularExpression>

#include <utility>
#include <vector>

namespace rsx::render {

namespace {

// The formats an option belongs to, for the message when -o is another.
enum class Belongs { PlotPaths, Svg, Hpgl, Gcode, ThetaRho };

Belongs belongsTo(const QString &arg)
{
    if (arg == QLatin1String("--plot-ready") || arg == QLatin1String("--pen-pause") ||
        arg == QLatin1String("--travel-layer"))
        return Belongs::Svg;
    if (arg.startsWith(QLatin1String("--hpgl-")))
        return Belongs::Hpgl;
    if (arg.startsWith(QLatin1String("--gcode-")))
        return Belongs::Gcode;
    if (arg.startsWith(QLatin1String("--thr-")))
        return Belongs::ThetaRho;
    return Belongs::PlotPaths;
}

const QStringList &valueOptions()
{
    static const QStringList names = {
        QStringLiteral("--plot-order"),        QStringLiteral("--plot-start"),
        QStringLiteral("--plot-simplify"),     QStringLiteral("--plot-seed"),
        QStringLiteral("--hpgl-device"),       QStringLiteral("--hpgl-paper"),
        QStringLiteral("--hpgl-orientation"),  QStringLiteral("--gcode-origin"),
        QStringLiteral("--gcode-pen"),         QStringLiteral("--gcode-up-z"),
        QStringLiteral("--gcode-down-z"),      QStringLiteral("--gcode-pen-up"),
        QStringLiteral("--gcode-pen-down"),    QStringLiteral("--gcode-feed"),
        QStringLiteral("--gcode-travel-feed"), QStringLiteral("--gcode-before"),
        QStringLiteral("--gcode-between"),     QStringLiteral("--gcode-after"),
        QStringLiteral("--thr-max-rho"),       QStringLiteral("--thr-start"),
        QStringLiteral("--thr-end"),
    };
    return names;
}

// A word of a short list: its value, or nothing.
template <typename T>
std::optional<T> oneOf(const QString &value, const std::vector<std::pair<const char *, T>> &words)
{
    for (const auto &[word, meaning] : words)
        if (value == QLatin1String(word))
            return meaning;
    return std::nullopt;
}

// Digits with an optional decimal point (and a minus sign where `negative`),
// nothing else, within lowest to highest.
std::optional<double> decimal(const QString &value, double lowest, double highest,
                              bool negative = false)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,6}(\\.[0-9]{1,6})?$"));
    const bool minus = negative && value.startsWith(QLatin1Char('-'));
    if (!form.match(minus ? value.mid(1) : value).hasMatch())
        return std::nullopt;
    const double v = value.toDouble();
    if (v < lowest || v > highest)
        return std::nullopt;
    return v;
}

} // namespace

// "+5", " 5" and "5.0" are refused rather than guessed at.
std::optional<long long> wholeNumber(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]{1,12}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

bool isPlotValueOption(const QString &arg)
{
    return valueOptions().contains(arg);
}

bool isPlotFlag(const QString &arg)
{
    return arg == QLatin1String("--plot-figures") || arg == QLatin1String("--plot-ready") ||
           arg == QLatin1String("--pen-pause") || arg == QLatin1String("--travel-layer");
}

void setPlotFlag(const QString &arg, RenderOptions *options)
{
    if (arg == QLatin1String("--plot-figures"))
        options->plotFigures = true;
    else if (arg == QLatin1String("--plot-ready"))
        options->picture.svgPlotReady = true;
    else if (arg == QLatin1String("--pen-pause"))
        options->picture.svgPenPause = true;
    else
        options->picture.svgTravelLayer = true;
}

QString parsePlotOption(const QString &arg, const QString &value, ExportOptions *picture)
{
    const auto refuse = [&arg, &value](const char *what) {
        return QStringLiteral("%1 %2: ").arg(arg, value) + QString::fromUtf8(what);
    };
    if (arg == QLatin1String("--plot-order")) {
        if (value != QLatin1String("none") && value != QLatin1String("sorted"))
            return QStringLiteral("--plot-order %1: the order is none or sorted").arg(value);
        picture->plotSort = value == QLatin1String("sorted");
    } else if (arg == QLatin1String("--plot-start")) {
        if (value == QLatin1String("drawn"))
            picture->plotStart = PlotStart::AsDrawn;
        else if (value == QLatin1String("nearest"))
            picture->plotStart = PlotStart::Nearest;
        else if (value == QLatin1String("random"))
            picture->plotStart = PlotStart::Random;
        else
            return QStringLiteral("--plot-start %1: the start is drawn, nearest or random")
                .arg(value);
    } else if (arg == QLatin1String("--plot-simplify")) {
        const std::optional<double> mm = decimal(value, 0, kMaxPlotSimplifyMm);
        if (!mm)
            return QStringLiteral("--plot-simplify %1: the tolerance is 0 to %2 mm")
                .arg(value)
                .arg(kMaxPlotSimplifyMm);
        picture->plotSimplifyMm = *mm;
    } else if (arg == QLatin1String("--plot-seed")) {
        const std::optional<long long> n = wholeNumber(value);
        if (!n || *n < 0 || *n > kMaxPlotSeed)
            return QStringLiteral("--plot-seed %1: the seed is 0 to %2")
                .arg(value)
                .arg(kMaxPlotSeed);
        picture->plotSeed = static_cast<std::uint32_t>(*n);
    } else if (arg == QLatin1String("--hpgl-device")) {
        const auto device = oneOf<HpglProfile>(value, {{"7475a", HpglProfile::Hp7475A},
                                                       {"7550a", HpglProfile::Hp7550A},
                                                       {"dxy", HpglProfile::RolandDxy}});
        if (!device)
            return refuse("the plotter is 7475a, 7550a or dxy");
        picture->hpgl.profile = *device;
    } else if (arg == QLatin1String("--hpgl-paper")) {
        const auto paper = oneOf<PlotPaper>(value, {{"a4", PlotPaper::A4},
                                                    {"a3", PlotPaper::A3},
                                                    {"letter", PlotPaper::Letter},
                                                    {"tabloid", PlotPaper::Tabloid}});
        if (!paper)
            return refuse("the paper is a4, a3, letter or tabloid");
        picture->hpgl.paper = *paper;
    } else if (arg == QLatin1String("--hpgl-orientation")) {
        const auto turn = oneOf<PlotOrientation>(value, {{"landscape", PlotOrientation::Landscape},
                                                         {"portrait", PlotOrientation::Portrait}});
        if (!turn)
            return refuse("the orientation is landscape or portrait");
        picture->hpgl.orientation = *turn;
    } else if (arg == QLatin1String("--gcode-origin")) {
        const auto origin = oneOf<GcodeOrigin>(
            value, {{"lower-left", GcodeOrigin::LowerLeft}, {"centre", GcodeOrigin::Centre}});
        if (!origin)
            return refuse("the origin is lower-left or centre");
        picture->gcode.origin = *origin;
    } else if (arg == QLatin1String("--gcode-pen")) {
        const auto pen =
            oneOf<GcodePen>(value, {{"z", GcodePen::ZMoves}, {"commands", GcodePen::Commands}});
        if (!pen)
            return refuse("the pen moves by z or commands");
        picture->gcode.pen = *pen;
    } else if (arg == QLatin1String("--gcode-up-z") || arg == QLatin1String("--gcode-down-z")) {
        const std::optional<double> z = decimal(value, -100, 100, true);
        if (!z)
            return refuse("the height is -100 to 100 mm");
        (arg == QLatin1String("--gcode-up-z") ? picture->gcode.penUpZ : picture->gcode.penDownZ) =
            *z;
    } else if (arg == QLatin1String("--gcode-feed") ||
               arg == QLatin1String("--gcode-travel-feed")) {
        const bool travel = arg == QLatin1String("--gcode-travel-feed");
        const std::optional<double> feed = decimal(value, travel ? 0 : 1, 100000);
        if (!feed)
            return refuse(travel ? "the feed is 0 (the machine's own) to 100000 mm/min"
                                 : "the feed is 1 to 100000 mm/min");
        (travel ? picture->gcode.travelFeed : picture->gcode.drawFeed) = *feed;
    } else if (arg == QLatin1String("--gcode-pen-up")) {
        picture->gcode.penUpCommands = value;
    } else if (arg == QLatin1String("--gcode-pen-down")) {
        picture->gcode.penDownCommands = value;
    } else if (arg == QLatin1String("--gcode-before")) {
        picture->gcode.before = value;
    } else if (arg == QLatin1String("--gcode-between")) {
        picture->gcode.between = value;
    } else if (arg == QLatin1String("--gcode-after")) {
        picture->gcode.after = value;
    } else if (arg == QLatin1String("--thr-max-rho")) {
        const std::optional<double> rho = decimal(value, 0.1, 0.999);
        if (!rho)
            return refuse("the largest rho is 0.1 to 0.999");
        picture->thetaRho.maxRho = *rho;
    } else {
        const auto end =
            oneOf<ThetaRhoEnd>(value, {{"centre", ThetaRhoEnd::Centre}, {"rim", ThetaRhoEnd::Rim}});
        if (!end)
            return refuse("the ball is at the centre or the rim");
        (arg == QLatin1String("--thr-start") ? picture->thetaRho.start : picture->thetaRho.end) =
            *end;
    }
    return {};
}

QString checkPlotOptions(const QStringList &given, const ExportFormatInfo *format,
                         const ExportOptions &picture)
{
    const auto takes = [format](ExportOption option) { return format && format->takes(option); };
    for (const QString &arg : given) {
        switch (belongsTo(arg)) {
        case Belongs::PlotPaths:
            if (takes(TakesPlotterSvg) ? picture.svgPlotReady : takes(TakesPlotPaths))
                continue;
            // An SVG takes them with --plot-ready, which the message adds.
            return QStringLiteral("%1 applies to a plotter file (-o NAME.hpgl, .gcode or .thr) "
                                  "only%2")
                .arg(arg, takes(TakesPlotterSvg)
                              ? QStringLiteral(", or to an SVG image with --plot-ready")
                              : QString());
        case Belongs::Svg:
            if (takes(TakesPlotterSvg))
                continue;
            return QStringLiteral("%1 applies to an SVG image (-o NAME.svg) only").arg(arg);
        case Belongs::Hpgl:
            if (takes(TakesHpgl))
                continue;
            return QStringLiteral("%1 applies to an HP-GL file (-o NAME.hpgl or .plt) only")
                .arg(arg);
        case Belongs::Gcode:
            if (takes(TakesGcode))
                continue;
            return QStringLiteral("%1 applies to a G-code file (-o NAME.gcode) only").arg(arg);
        case Belongs::ThetaRho:
            if (takes(TakesThetaRho))
                continue;
            return QStringLiteral("%1 applies to a sand table path (-o NAME.thr) only").arg(arg);
        }
    }
    // The writer's own checks, before anything is drawn.
    const QString problem = format ? plotWriterProblem(picture) : QString();
    if (problem.isEmpty())
        return {};
    const QString what = takes(TakesHpgl)    ? QStringLiteral("HP-GL")
                         : takes(TakesGcode) ? QStringLiteral("G-code")
                                             : QStringLiteral("sand table");
    return QStringLiteral("the %1 options: %2").arg(what, problem);
}

QString plotOptionsUsage()
{
    return QStringLiteral(
        "  --plot-order O     the strokes of each colour in a plotter file: sorted\n"
        "                     to shorten the pen's way up (default), or none (as\n"
        "                     drawn)\n"
        "  --plot-start S     where a closed stroke starts: drawn, nearest (to the\n"
        "                     pen, default) or random (the same for the same seed)\n"
        "  --plot-simplify MM drop points while the line stays within MM of them:\n"
        "                     0 (default, every point) to 10\n"
        "  --plot-seed N      the seed of --plot-start random: 0 to 999999999\n"
        "                     (default 1)\n"
        "  --plot-figures     print to standard error the pen's way as drawn and as\n"
        "                     the plotter file draws it, one line each\n"
        "  --plot-ready       the SVG's strokes in a plotter file's order, with the\n"
        "                     --plot- options above\n"
        "  --pen-pause        SVG: one layer per colour, each after the first named\n"
        "                     \"!N #rrggbb\", a pause for the pen change\n"
        "  --travel-layer     SVG: one layer per colour, and the pen-up moves as a\n"
        "                     hidden layer \"%pen-up moves\" that plotters skip\n"
        "  --hpgl-device D    the HP-GL plotter: 7475a (default), 7550a or dxy\n"
        "  --hpgl-paper P     its paper: a4 (default), a3, letter, tabloid (as the\n"
        "                     plotter takes it)\n"
        "  --hpgl-orientation O\n"
        "                     landscape (default) or portrait\n"
        "  --gcode-origin O   where 0,0 is: lower-left (default) or centre\n"
        "  --gcode-pen P      the pen moves by z (default) or commands\n"
        "  --gcode-up-z MM    the pen's height up: -100 to 100 (default 5)\n"
        "  --gcode-down-z MM  and down (default 0)\n"
        "  --gcode-pen-up TEXT\n"
        "                     the lines that lift the pen with --gcode-pen commands\n"
        "                     (default M5)\n"
        "  --gcode-pen-down TEXT\n"
        "                     the lines that lower it (default \"M3 S90\")\n"
        "  --gcode-feed F     the feed pen down: 1 to 100000 mm/min (default 1500)\n"
        "  --gcode-travel-feed F\n"
        "                     the feed pen up: 0 (the machine's own, G0) to 100000\n"
        "                     (default 3000)\n"
        "  --gcode-before TEXT\n"
        "                     lines before the drawing; {minx} {miny} {maxx}\n"
        "                     {maxy} {width} {height} {colour} {pen} are filled in\n"
        "  --gcode-between TEXT\n"
        "                     lines between colours, filled in likewise\n"
        "  --gcode-after TEXT\n"
        "                     lines after the drawing, filled in likewise\n"
        "  --thr-max-rho R    the sand table's largest rho: 0.1 to 0.999 (default\n"
        "                     0.98)\n"
        "  --thr-start E      where the ball starts: centre (default) or rim\n"
        "  --thr-end E        where it ends: centre or rim (default)\n");
}

} // namespace rsx::render
