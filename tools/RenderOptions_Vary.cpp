#include "RenderOptions_Vary.h"

#include "DesignCanvas.h"
#include "DesignDocument.h"
#include "OutputFile.h"
#include "RenderOptions.h"
#include "RenderOptions_Plot.h"
#include "Variations.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace rsx::render {

namespace {

constexpr int kSheetTile = 200; // pixels across a tile of the contact sheet
constexpr int kSheetGap = 4;

QString numbered(const QString &stem, int k, int count, const QString &ending)
{
    const int digits = int(QString::number(count).size());
    return QStringLiteral("%1-%2%3")
        .arg(stem)
        .arg(k, std::max(2, digits), 10, QLatin1Char('0'))
        .arg(ending);
}

QString writePng(const QString &path, const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QStringLiteral("the picture could not be made");
    return writeOutputFile(path, bytes);
}

} // namespace

bool isVaryOption(const QString &arg)
{
    return arg == QLatin1String("--vary") || arg == QLatin1String("--seed") ||
           arg == QLatin1String("--vary-amount") || arg == QLatin1String("--vary-keep");
}

QString parseVaryOption(const QString &arg, const QString &value, VaryGiven *vary)
{
    const auto twice = [&arg] { return QStringLiteral("%1 is given twice").arg(arg); };
    if (arg == QLatin1String("--vary")) {
        if (vary->count > 0)
            return twice();
        const std::optional<long long> n = wholeNumber(value);
        if (!n || *n < 1 || *n > kMaxVariations)
            return QStringLiteral("--vary %1: the count is 1 to %2").arg(value).arg(kMaxVariations);
        vary->count = int(*n);
        return {};
    }
    if (arg == QLatin1String("--seed")) {
        if (vary->seedGiven)
            return twice();
        bool ok = !value.isEmpty() && !value.startsWith(QLatin1Char('+'));
        const std::uint64_t seed = ok ? value.toULongLong(&ok) : 0;
        if (!ok)
            return QStringLiteral("--seed %1: the seed is a whole number, 0 or more").arg(value);
        vary->seed = seed;
        vary->seedGiven = true;
        return {};
    }
    if (arg == QLatin1String("--vary-amount")) {
        if (vary->amountGiven)
            return twice();
        const std::optional<long long> n = wholeNumber(value);
        if (!n || *n < VaryOptions::kMinAmount || *n > VaryOptions::kMaxAmount)
            return QStringLiteral("--vary-amount %1: the amount is %2 to %3")
                .arg(value)
                .arg(VaryOptions::kMinAmount)
                .arg(VaryOptions::kMaxAmount);
        vary->amount = int(*n);
        vary->amountGiven = true;
        return {};
    }
    // --vary-keep
    if (vary->keepGiven)
        return twice();
    for (const QString &name : value.split(QLatin1Char(','))) {
        bool known = false;
        for (VaryGroup group : varyGroups())
            if (name == QLatin1String(varyGroupName(group))) {
                vary->locked |= unsigned(group);
                known = true;
            }
        if (!known) {
            QStringList names;
            for (VaryGroup group : varyGroups())
                names << QLatin1String(varyGroupName(group));
            return QStringLiteral("--vary-keep %1: the groups are %2")
                .arg(value, names.join(QStringLiteral(", ")));
        }
    }
    vary->keepGiven = true;
    return {};
}

QString checkVaryOptions(const RenderOptions &options)
{
    const VaryGiven &vary = options.vary;
    if (!vary.given()) {
        if (vary.seedGiven)
            return QStringLiteral("--seed applies to --vary only");
        if (vary.amountGiven)
            return QStringLiteral("--vary-amount applies to --vary only");
        if (vary.keepGiven)
            return QStringLiteral("--vary-keep applies to --vary only");
        return {};
    }
    if (options.image.isEmpty() || options.image == QLatin1String("-") ||
        !options.image.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return QStringLiteral("--vary writes PNG pictures: give -o NAME.png");
    if (options.animate)
        return QStringLiteral("--vary and --animate cannot be given together");
    if (!options.trace.isEmpty())
        return QStringLiteral("--vary and --trace cannot be given together");
    return {};
}

QString varyOptionsUsage()
{
    QStringList names;
    for (VaryGroup group : varyGroups())
        names << QLatin1String(varyGroupName(group));
    return QStringLiteral(
               "  --vary N           write N variations of the design instead of drawing it\n"
               "                     (1 to %1): NAME-01.png and NAME-01.rsx for each, and\n"
               "                     NAME-sheet.png with all of them, where -o is NAME.png\n"
               "  --seed S           the variations' seed (default 1): the same seed gives\n"
               "                     the same variations\n"
               "  --vary-amount A    how far they go, 1 to 100 (default 30)\n"
               "  --vary-keep G,...  groups of settings they keep: %2\n")
        .arg(kMaxVariations)
        .arg(names.join(QStringLiteral(", ")));
}

bool writeVariations(const RenderOptions &options, const DesignDocument &document,
                     const std::function<void(const QString &)> &error)
{
    VaryOptions vary;
    vary.seed = options.vary.seed;
    vary.amount = options.vary.amount;
    vary.locked = options.vary.locked;
    const int count = options.vary.count;
    const VariationGrid list = makeVariationList(varyBaseOf(document), vary, count);

    const QString stem = options.image.left(options.image.size() - 4);
    const int width = options.picture.width > 0
                          ? options.picture.width
                          : DesignCanvas::kWidth * std::max(1, options.picture.scale);
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + columns - 1) / columns;
    const int tileHeight =
        int(std::lround(double(kSheetTile) * DesignCanvas::kHeight / DesignCanvas::kWidth));
    QImage sheet(columns * (kSheetTile + kSheetGap) + kSheetGap,
                 rows * (tileHeight + kSheetGap) + kSheetGap, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    for (int k = 0; k < count; ++k) {
        const Variation &v = list.tiles[std::size_t(k)];
        if (!v.valid)
            continue; // counted below
        const QImage picture = drawVariation(v.design, width);
        const QString png = numbered(stem, k + 1, count, QStringLiteral(".png"));
        const QString rsx = numbered(stem, k + 1, count, QStringLiteral(".rsx"));
        if (const QString why = writePng(png, picture); !why.isEmpty()) {
            error(cannotWriteMessage(png, why));
            return false;
        }
        const QString why =
            writeOutputFile(rsx, QByteArrayView(v.text.data(), qsizetype(v.text.size())));
        if (!why.isEmpty()) {
            error(cannotWriteMessage(rsx, why));
            return false;
        }
        const QRect place(kSheetGap + (k % columns) * (kSheetTile + kSheetGap),
                          kSheetGap + (k / columns) * (tileHeight + kSheetGap), kSheetTile,
                          tileHeight);
        painter.drawImage(place, picture);
    }
    painter.end();
    const QString sheetPath = stem + QStringLiteral("-sheet.png");
    if (const QString why = writePng(sheetPath, sheet); !why.isEmpty()) {
        error(cannotWriteMessage(sheetPath, why));
        return false;
    }
    if (list.counts.givenUp > 0)
        error(QStringLiteral("%1 of %2 variations were not found: every try was turned away")
                  .arg(list.counts.givenUp)
                  .arg(count));
    return true;
}

} // namespace rsx::render
