#pragma once

#include "ExportOptions.h"
#include "SvgExport.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

#include <string>

class QIODevice;
class QPainter;

namespace rsx {

class CanvasImage;
struct DrawnList;

// Scales a picture can be exported at.
bool isExportScale(int scale); // 1, 2, 4 or 8

// The picture drawn again `scale` times larger from its list, with line
// widths, dot sizes, circle radii and dash lengths scaled too; scale 1 gives
// the canvas pixels as they are. A picture that came from elsewhere is
// enlarged pixel by pixel under its shapes. Null for a null picture or a
// scale that isExportScale refuses.
QImage renderScaled(const CanvasImage &image, int scale);

// How a PNG is drawn: the record's scale, width, transparent and design.
// Scale 1 with no width is the canvas pixels exactly; a larger scale, or a
// width in pixels, draws the design again from its list as vectors,
// anti-aliased (the height follows the canvas's shape).
using PngOptions = ExportOptions;

// The size in pixels of the PNG the options give.
QSize pngSize(const PngOptions &options);

// The picture a PNG holds; null for a null picture, options out of range or
// a picture too large for the memory there is.
// At scale 1 a transparent background leaves out the canvas's pixels of the
// background colour.
QImage pngPicture(const CanvasImage &image, const PngOptions &options);

// The picture drawn again from its shapes, anti-aliased, `width` pixels
// across (fillSmooth): Format_RGB32, or Format_ARGB32_Premultiplied when
// `transparent` leaves the background out.
QImage renderSmooth(const CanvasImage &image, int width, bool transparent = false);

// What renderSmooth draws the list's shapes on, `width` pixels across: its
// background colour (left out when `transparent`), or the picture the shapes
// were drawn on, smoothly enlarged (opaque). Null for a width out of range or
// a picture too large for the memory there is.
QImage smoothBase(const DrawnList &list, int width, bool transparent = false);

// How a PDF is made: the record's paper, transparent and design.
using PdfOptions = ExportOptions;

// A one-page PDF of the picture drawn as vectors; empty for a null picture.
// One picture always gives the same bytes: the document's creation date is
// SOURCE_DATE_EPOCH's (seconds since 1970, UTC) when that is set, and there
// is none otherwise.
QByteArray pdfDocument(const CanvasImage &image, const PdfOptions &options);

// Paints the picture as vectors centred and scaled to fit `area` (device
// units): a PDF page's area inside its margins, a printer's printable area.
void paintPage(QPainter &painter, const CanvasImage &image, const QRectF &area,
               bool transparent = false);

// File writers, writing as writeOutputFile does: a regular file is replaced
// only by a complete new one, so on failure nothing partial is left and a
// file already at `path` is untouched; a FIFO or a device is written directly.
// On failure they return false and set *errorString (if given) to a sentence
// naming the file and the reason.

// A 24-bit Windows bitmap of the canvas pixels, every colour kept exactly.
bool writeBitmap(const CanvasImage &image, const QString &path, QString *errorString);
// A PNG of pngPicture(image, options).
bool writePng(const CanvasImage &image, const PngOptions &options, const QString &path,
              QString *errorString);
bool writePng(const CanvasImage &image, int scale, const QString &path, QString *errorString);
// The svgDocument of the picture.
bool writeSvg(const CanvasImage &image, const QString &path, QString *errorString,
              const SvgOptions &options = {});
// The pdfDocument of the picture.
bool writePdf(const CanvasImage &image, const PdfOptions &options, const QString &path,
              QString *errorString);

// The same pictures written to a device open for writing (the table of
// ExportFormats.h); false with the reason, a sentence for
// cannotWriteMessage, in *reason.
bool writeBitmap(const CanvasImage &image, QIODevice &device, QString *reason);
bool writePng(const CanvasImage &image, const PngOptions &options, QIODevice &device,
              QString *reason);
bool writeSvg(const CanvasImage &image, const SvgOptions &options, QIODevice &device,
              QString *reason);
bool writePdf(const CanvasImage &image, const PdfOptions &options, QIODevice &device,
              QString *reason);

} // namespace rsx
