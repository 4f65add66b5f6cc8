#pragma once

#include "ExportOptions.h"
#include "SvgExport.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>

class QIODevice;

namespace rsx {

class CanvasImage;
struct DrawnList;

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
// One picture always gives the same bytes, in every time zone: the
// document's creation date is SOURCE_DATE_EPOCH's (seconds since 1970,
// written in UTC) when that is set, and there is none otherwise.
QByteArray pdfDocument(const CanvasImage &image, const PdfOptions &options);

// The writers of the table of ExportFormats.h, to a device open for writing
// (a file is written through writeExport): false with the reason, a
// sentence for cannotWriteMessage, in *reason.
// A 24-bit Windows bitmap of the canvas pixels, every colour kept exactly.
bool writeBitmap(const CanvasImage &image, QIODevice &device, QString *reason);
// A PNG of pngPicture(image, options), with the design in a text chunk.
bool writePng(const CanvasImage &image, const PngOptions &options, QIODevice &device,
              QString *reason);
// The svgDocument of the picture.
bool writeSvg(const CanvasImage &image, const SvgOptions &options, QIODevice &device,
              QString *reason);
// The pdfDocument of the picture.
bool writePdf(const CanvasImage &image, const PdfOptions &options, QIODevice &device,
              QString *reason);

} // namespace rsx
