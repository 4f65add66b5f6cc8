#include "CanvasExport.h"

#include "CarriedDesign.h"
#include "ColourQt.h"
#include "DesignCanvas.h"
#include "SmoothRaster.h"
#include "SvgExport.h"
#include "VectorPainter.h"
#include "VectorShapes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace rsx {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rsx::CanvasExport", text);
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

namespace {

// The height of a smooth picture `width` pixels across, in the canvas's
// proportions.
int smoothHeight(int width)
{
    return std::max(1,
                    int(std::lround(DesignCanvas::kHeight * double(width) / DesignCanvas::kWidth)));
}

} // namespace

namespace {

// `pixels` smoothly enlarged to `size`, on white; null when too large.
QImage enlarged(const QImage &pixels, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(double(size.width()) / DesignCanvas::kWidth,
                  double(size.height()) / DesignCanvas::kHeight);
    painter.drawImage(QPointF(0, 0), pixels);
    return out;
}

} // namespace

QImage smoothBase(const DrawnList &list, int width, bool transparent)
{
    if (width < 1 || width > kMaxPngWidth)
        return {};
    const QSize size(width, smoothHeight(width));
    // A picture that came from elsewhere: its pixels under the shapes.
    if (!list.base.isNull())
        return enlarged(list.base, size);
    QImage out(size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (!out.isNull())
        out.fill(transparent ? QColor(Qt::transparent) : toQColor(list.background));
    return out;
}

QImage renderSmooth(const CanvasImage &image, int width, bool transparent)
{
    if (image.isNull() || width < 1 || width > kMaxPngWidth)
        return {};
    const DrawnList *list = image.drawn().get();
    // One with no list: its pixels, smoothly enlarged.
    QImage out = list ? smoothBase(*list, width, transparent)
                      : enlarged(image.pixels(), QSize(width, smoothHeight(width)));
    if (list && !out.isNull())
        fillSmooth(out, vectorShapes(*list), double(width) / DesignCanvas::kWidth,
                   double(out.height()) / DesignCanvas::kHeight);
    return out;
}

QSize pngSize(const PngOptions &options)
{
    if (options.width > 0)
        return {options.width, smoothHeight(options.width)};
    return {DesignCanvas::kWidth * options.scale, DesignCanvas::kHeight * options.scale};
}

QImage pngPicture(const CanvasImage &image, const PngOptions &options)
{
    if (image.isNull() || options.scale < 1 || options.scale > kMaxPngScale || options.width < 0 ||
        options.width > kMaxPngWidth)
        return {};
    if (options.width > 0 || options.scale > 1) {
        const int width = options.width > 0 ? options.width : DesignCanvas::kWidth * options.scale;
        return renderSmooth(image, width, options.transparent);
    }
    QImage pixels = image.pixels().convertToFormat(QImage::Format_RGB32);
    if (!options.transparent || !image.drawn() || !image.drawn()->base.isNull())
        return pixels;
    pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = toQRgb(image.drawn()->background);
    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if ((line[x] | 0xff000000u) == (background | 0xff000000u))
                line[x] = 0;
    }
    return pixels;
}

namespace {

// The time a reproducible build stands still at: SOURCE_DATE_EPOCH, whole
// seconds since 1970 in UTC, when it is set and is such a number within the
// years a PDF date can hold.
std::optional<QDateTime> sourceDateEpoch()
{
    const QByteArray text = qgetenv("SOURCE_DATE_EPOCH");
    if (text.isEmpty() || text.size() > 12 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    constexpr qint64 kLastSecondOf9999 = 253402300799;
    const qint64 seconds = text.toLongLong();
    if (seconds > kLastSecondOf9999)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// Qt writes the document's dictionaries and then a table of where each
// object starts ("xref", a first number and a count, then one line of 20
// bytes per object) and where that table starts ("startxref"). After an
// edit at `at` has made the file `shift` bytes longer, the objects and the
// table behind it are moved in both. False when the table is not as Qt
// writes it (the file is then left half changed, for the caller to drop).
bool shiftOffsets(QByteArray &pdf, qsizetype at, qsizetype shift)
{
    constexpr qsizetype kLine = 20; // "0000001234 00000 n \n"
    const qsizetype table = pdf.lastIndexOf("\nxref\n");
    const qsizetype mark = pdf.lastIndexOf("\nstartxref\n");
    if (table < at || mark < table)
        return false;
    const qsizetype header = table + 6;
    const qsizetype headerEnd = pdf.indexOf('\n', header);
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> counts = pdf.mid(header, headerEnd - header).split(' ');
    bool ok = counts.size() == 2;
    const qsizetype count = ok ? counts.at(1).toLongLong(&ok) : 0;
    const qsizetype lines = headerEnd + 1;
    if (!ok || count < 0 || lines + count * kLine > mark + 1)
        return false;
    const qsizetype numberStart = mark + 11;
    qsizetype numberEnd = numberStart;
    while (numberEnd < pdf.size() && pdf.at(numberEnd) >= '0' && pdf.at(numberEnd) <= '9')
        ++numberEnd;
    const qsizetype tableAt = pdf.mid(numberStart, numberEnd - numberStart).toLongLong(&ok);
    if (!ok || tableAt != table + 1 - shift)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype line = lines + i * kLine;
        const qsizetype offset = pdf.mid(line, 10).toLongLong(&ok);
        if (!ok)
            return false;
        if (pdf.at(line + 17) == 'n' && offset > at)
            pdf.replace(line, 10, QByteArray::number(offset + shift).rightJustified(10, '0'));
    }
    pdf.replace(numberStart, numberEnd - numberStart, QByteArray::number(table + 1));
    return true;
}

// Qt dates the document with the time it was written, in the local time
// zone: no two exports of one design would be alike, and the form of the
// date depends on the zone ("D:YYYYMMDDHHmmSSZ" in UTC, "+HH'mm'" in place of
// the "Z" elsewhere, also "+00'00'"). The date becomes SOURCE_DATE_EPOCH's,
// always in the first form, when that is set, and otherwise goes with its
// line: a PDF needs none. The table of offsets is moved to match; were it
// not as Qt writes it, the date would go in place, replaced by spaces.
void setCreationDate(QByteArray &pdf)
{
    const QByteArray key = "/CreationDate (";
    const qsizetype entry = pdf.indexOf(key);
    if (entry < 0)
        return;
    const qsizetype end = pdf.indexOf(')', entry + key.size());
    if (end < 0)
        return;
    const qsizetype lineEnd = end + 1 < pdf.size() && pdf.at(end + 1) == '\n' ? end + 2 : end + 1;
    QByteArray replacement;
    if (const std::optional<QDateTime> epoch = sourceDateEpoch())
        replacement =
            key + "D:" + epoch->toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)\n";
    const QByteArray before = pdf;
    pdf.replace(entry, lineEnd - entry, replacement);
    if (!shiftOffsets(pdf, entry, replacement.size() - (lineEnd - entry))) {
        pdf = before;
        pdf.replace(entry, end + 1 - entry, QByteArray(end + 1 - entry, ' '));
    }
}

// Qt gives a page whole points, so a page of the design's own size is
// written a fraction of a point taller than the design. The page's height
// is set to `points` in its media box, as a number of the same length.
void setPageHeight(QByteArray &pdf, double points)
{
    const QByteArray key = "/MediaBox [0 0 ";
    const qsizetype box = pdf.indexOf(key);
    if (box < 0)
        return;
    const qsizetype space = pdf.indexOf(' ', box + key.size());
    const qsizetype end = pdf.indexOf(']', box + key.size());
    if (space < 0 || end < 0 || space > end)
        return;
    const qsizetype start = space + 1;
    const qsizetype dot = pdf.indexOf('.', start);
    if (dot < 0 || dot > end)
        return; // no room for the fraction
    const QByteArray height = QByteArray::number(points, 'f', int(end - dot - 1));
    if (height.size() == end - start)
        pdf.replace(start, height.size(), height);
}

// The document's XMP packet: its title, the program and the design's .rsx
// text. No dates, so one design always gives the same bytes.
QByteArray xmpPacket(const QString &title, const std::string &design)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString xmp = QStringLiteral("http://ns.adobe.com/xap/1.0/");
    const QString ours = QLatin1String(kDesignNamespace);
    xml.writeProcessingInstruction(QStringLiteral("xpacket"),
                                   QStringLiteral("begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\""));
    xml.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    xml.writeNamespace(rdf, QStringLiteral("rdf"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeNamespace(xmp, QStringLiteral("xmp"));
    xml.writeNamespace(ours, QLatin1String(kDesignPrefix));
    xml.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    xml.writeStartElement(rdf, QStringLiteral("RDF"));
    xml.writeStartElement(rdf, QStringLiteral("Description"));
    xml.writeAttribute(rdf, QStringLiteral("about"), QString());
    xml.writeStartElement(dc, QStringLiteral("title"));
    xml.writeStartElement(rdf, QStringLiteral("Alt"));
    xml.writeStartElement(rdf, QStringLiteral("li"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    xml.writeCharacters(title);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeTextElement(xmp, QStringLiteral("CreatorTool"), QStringLiteral("Rosetrix"));
    xml.writeStartElement(ours, QLatin1String(kDesignElement));
    writeDesignCharacters(xml, design);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end=\"r\""));
    return out;
}

} // namespace

QByteArray pdfDocument(const CanvasImage &image, const PdfOptions &options)
{
    if (image.isNull())
        return {};
    // 72 points to the inch, 96 canvas pixels.
    constexpr double kPointsPerPixel = 0.75;
    const QSizeF design(DesignCanvas::kWidth * kPointsPerPixel,
                        DesignCanvas::kHeight * kPointsPerPixel);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Rosetrix"));
        writer.setTitle(tr("Rosetrix design"));
        if (!options.design.empty())
            writer.setDocumentXmpMetadata(xmpPacket(tr("Rosetrix design"), options.design));
        // Device units are canvas pixels at 96 to the inch.
        writer.setResolution(96);
        QPageSize page;
        switch (options.paper) {
        case Paper::Design:
            page = QPageSize(design, QPageSize::Point, QString(), QPageSize::ExactMatch);
            break;
        case Paper::A4:
            page = QPageSize(QPageSize::A4);
            break;
        case Paper::Letter:
            page = QPageSize(QPageSize::Letter);
            break;
        }
        writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const QSizeF pagePoints = writer.pageLayout().fullRectPoints().size();
        QRectF area(QPointF(0, 0), pagePoints / kPointsPerPixel);
        if (options.paper == Paper::Design) {
            // The design at the foot of Qt's page in whole points: that is
            // where the page of the design's own height, set below, lies
            // (a PDF page's origin is its bottom left corner).
            area.setTop(area.bottom() - DesignCanvas::kHeight);
        } else {
            const double margin = 10 / 25.4 * 96;
            area.adjust(margin, margin, -margin, -margin);
        }
        paintFitted(painter, image, area, options.transparent);
    }
    if (options.paper == Paper::Design)
        setPageHeight(out, design.height());
    setCreationDate(out);
    return out;
}

namespace {

// The PNG's picture with the design's text; null with the reason when there
// is none.
QImage pngWithDesign(const CanvasImage &image, const PngOptions &options, QString *reason)
{
    QImage pixels = pngPicture(image, options);
    if (!pixels.isNull() && !options.design.empty())
        pixels.setText(
            QLatin1String(kDesignTextKey),
            QString::fromLatin1(options.design.data(), qsizetype(options.design.size())));
    if (pixels.isNull()) {
        if (image.isNull())
            *reason = tr("there is no picture.");
        else if (options.width < 0 || options.width > kMaxPngWidth)
            *reason = tr("the width must be 1 to 16384 pixels.");
        else if (options.width == 0 && (options.scale < 1 || options.scale > kMaxPngScale))
            *reason = tr("the scale must be 1 to 16.");
        else { // the options were right: the picture did not fit in memory
            const QSize size = pngSize(options);
            *reason = tr("there is not enough memory for a picture of %1 × %2 pixels.")
                          .arg(size.width())
                          .arg(size.height());
        }
    }
    return pixels;
}

bool writeBytes(QIODevice &device, const QByteArray &bytes, QString *reason)
{
    if (bytes.isEmpty()) {
        *reason = tr("there is no picture.");
        return false;
    }
    if (device.write(bytes) == bytes.size())
        return true;
    *reason = device.errorString();
    return false;
}

} // namespace

bool writeBitmap(const CanvasImage &image, QIODevice &device, QString *reason)
{
    if (image.isNull()) {
        *reason = tr("there is no picture.");
        return false;
    }
    return writeImage(device, image.pixels().convertToFormat(QImage::Format_RGB32), "bmp", reason);
}

bool writePng(const CanvasImage &image, const PngOptions &options, QIODevice &device,
              QString *reason)
{
    const QImage pixels = pngWithDesign(image, options, reason);
    return !pixels.isNull() && writeImage(device, pixels, "png", reason);
}

bool writeSvg(const CanvasImage &image, const SvgOptions &options, QIODevice &device,
              QString *reason)
{
    return writeBytes(device, svgDocument(image, options), reason);
}

bool writePdf(const CanvasImage &image, const PdfOptions &options, QIODevice &device,
              QString *reason)
{
    return writeBytes(device, pdfDocument(image, options), reason);
}

} // namespace rsx
