#include "ExportFormats.h"

#include "CanvasExport.h"
#include "DesignCanvas.h"

#include "OutputFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace rsx {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rsx::ExportFormats", text);
}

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

bool animation(const CanvasImage &picture, const ExportOptions &options, QIODevice &device,
               const AnimationProgress &progress, QString *reason)
{
    if (!picture.drawn()) {
        *reason = tr("there is no picture.");
        return false;
    }
    return writeAnimation(*picture.drawn(), options, &device, progress, reason);
}

constexpr unsigned kAnimationOptions = TakesScale | TakesTiming;

} // namespace

const std::vector<ExportFormatInfo> &exportFormats()
{
    // clang-format off
    static const std::vector<ExportFormatInfo> table = {
        {ExportFormat::Bmp, "bmp", "Windows bitmap", "*.bmp", "Save design as bitmap",
         "&Save design as bitmap (.bmp).", 0, false, false, bitmap},
        {ExportFormat::Png, "png", "PNG image", "PNG image (*.png)", "Export design as PNG",
         "Export design as PNG\u2026", TakesScale | TakesTransparent, false, true, png},
        {ExportFormat::Svg, "svg", "SVG drawing", "SVG drawing (*.svg)", "Export design as SVG",
         "Export design as SVG\u2026", TakesTransparent | TakesLayers, false, true, svg},
        {ExportFormat::Pdf, "pdf", "PDF document", "PDF document (*.pdf)", "Export design as PDF",
         "Export design as PDF\u2026", TakesTransparent | TakesPaper, false, true, pdf},
        {ExportFormat::Gif, "gif", "Animated GIF", "Animated GIF (*.gif)", "Export animation",
         "Export animation\u2026", kAnimationOptions, true, false, animation},
        {ExportFormat::Webp, "webp", "Animated WebP", "Animated WebP (*.webp)", "Export animation",
         "Export animation\u2026", kAnimationOptions, true, false, animation},
    };
    // clang-format on
    return table;
}

const ExportFormatInfo &exportFormat(ExportFormat format)
{
    for (const ExportFormatInfo &info : exportFormats())
        if (info.format == format)
            return info;
    return exportFormats().front();
}

const ExportFormatInfo *exportFormatById(const QString &id, bool animation)
{
    for (const ExportFormatInfo &info : exportFormats())
        if (info.animation == animation && id.compare(info.extension(), Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

const ExportFormatInfo *exportFormatOfFile(const QString &path, bool animation)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? nullptr : exportFormatById(suffix, animation);
}

QStringList exportFormatIds(bool animation)
{
    QStringList ids;
    for (const ExportFormatInfo &info : exportFormats())
        if (info.animation == animation)
            ids << info.extension();
    return ids;
}

bool writeExport(const CanvasImage &picture, const ExportOptions &options, const QString &path,
                 QString *errorString, const AnimationProgress &progress)
{
    const ExportFormatInfo &info = exportFormat(options.format);
    const QString reason = writeOutputFile(path, [&](QIODevice &device, QString *why) {
        return info.write(picture, options, device, progress, why);
    });
    if (reason.isEmpty())
        return true;
    if (errorString)
        *errorString = cannotWriteMessage(path, reason);
    return false;
}

QString joinedAlternatives(const QStringList &words, const QString &last)
{
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + last +
           QLatin1Char(' ') + words.back();
}

} // namespace rsx
