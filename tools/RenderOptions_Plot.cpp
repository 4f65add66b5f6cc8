#include "RenderOptions_Plot.h"

#include "ExportFormats.h"

#include <QRegularExpression>

namespace rsx::render {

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
    return arg == QLatin1String("--plot-order") || arg == QLatin1String("--plot-start") ||
           arg == QLatin1String("--plot-simplify") || arg == QLatin1String("--plot-seed");
}

QString parsePlotOption(const QString &arg, const QString &value, ExportOptions *picture)
{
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
        // Digits with an optional decimal point, nothing else.
        static const QRegularExpression form(QStringLiteral("^[0-9]{1,6}(\\.[0-9]{1,6})?$"));
        const double mm = value.toDouble();
        if (!form.match(value).hasMatch() || mm > kMaxPlotSimplifyMm)
            return QStringLiteral("--plot-simplify %1: the tolerance is 0 to %2 mm")
                .arg(value)
                .arg(kMaxPlotSimplifyMm);
        picture->plotSimplifyMm = mm;
    } else {
        const std::optional<long long> n = wholeNumber(value);
        if (!n || *n < 0 || *n > kMaxPlotSeed)
            return QStringLiteral("--plot-seed %1: the seed is 0 to %2")
                .arg(value)
                .arg(kMaxPlotSeed);
        picture->plotSeed = static_cast<std::uint32_t>(*n);
    }
    return {};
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
        "                     the plotter file draws it, one line each\n");
}

} // namespace rsx::render
