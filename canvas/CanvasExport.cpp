#include "CanvasExport.h"

#include "ColourQt.h"
#include "DesignCanvas.h"
#include "SvgExport.h"

#include "OutputFile.h"

#include <QCoreApplication>
#include <QImageWriter>

namespace rsx {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rsx::CanvasExport", text);
}

// Sets *errorString to a sentence naming the file and the reason; false.
bool failed(const QString &path, const QString &reason, QString *errorString)
{
    if (errorString)
        *errorString = cannotWriteMessage(path, reason);
    return false;
}

bool written(const QString &path, const OutputContent &content, QString *errorString)
{
    const QString reason = writeOutputFile(path, content);
    return reason.isEmpty() || failed(path, reason, errorString);
}

bool writeImage(QIODevice &device, const QImage &image, const char *format, QString *reason)
{
    QImageWriter writer(&device, format);
    if (writer.write(image))
        return true;
    *reason = writer.errorString();
    return false;
}

} // namespace

bool isExportScale(int scale)
{
    return scale == 1 || scale == 2 || scale == 4 || scale == 8;
}

QImage renderScaled(const CanvasImage &image, int scale)
{
    if (image.isNull() || !isExportScale(scale))
        return {};
    if (scale == 1 || !image.drawn())
        return image.pixels().copy();
    const DrawnList &list = *image.drawn();
    QImage out;
    if (list.base.isNull()) {
        out = QImage(image.pixels().size() * scale, QImage::Format_RGB32);
        out.fill(toQRgb(list.background));
    } else {
        out = list.base
                  .scaled(list.base.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    }
    RasterPainter painter(&out, scale);
    replay(list, painter);
    painter.flush();
    return out;
}

bool writeBitmap(const CanvasImage &image, const QString &path, QString *errorString)
{
    if (image.isNull())
        return failed(path, tr("there is no picture."), errorString);
    // Qt's BMP writer stores 32-bit images with 24 bits per pixel.
    const QImage pixels = image.pixels().convertToFormat(QImage::Format_RGB32);
    return written(
        path,
        [&](QIODevice &device, QString *reason) {
            return writeImage(device, pixels, "bmp", reason);
        },
        errorString);
}

bool writePng(const CanvasImage &image, int scale, const QString &path, QString *errorString)
{
    const QImage pixels = renderScaled(image, scale);
    if (pixels.isNull())
        return failed(path,
                      image.isNull() ? tr("there is no picture.")
                                     : tr("the scale must be 1, 2, 4 or 8."),
                      errorString);
    return written(
        path,
        [&](QIODevice &device, QString *reason) {
            return writeImage(device, pixels, "png", reason);
        },
        errorString);
}

bool writeSvg(const CanvasImage &image, const QString &path, QString *errorString)
{
    const QByteArray svg = svgDocument(image);
    if (svg.isEmpty())
        return failed(path, tr("there is no picture."), errorString);
    if (const QString reason = writeOutputFile(path, svg); !reason.isEmpty())
        return failed(path, reason, errorString);
    return true;
}

} // namespace rsx
