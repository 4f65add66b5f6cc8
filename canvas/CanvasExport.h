#pragma once

#include <QImage>
#include <QString>

namespace rsx {

class CanvasImage;

// Scales a picture can be exported at.
bool isExportScale(int scale); // 1, 2, 4 or 8

// The picture drawn again `scale` times larger from its list, with line
// widths, dot sizes, circle radii and dash lengths scaled too; scale 1 gives
// the canvas pixels as they are. A picture that came from elsewhere is
// enlarged pixel by pixel under its shapes. Null for a null picture or a
// scale that isExportScale refuses.
QImage renderScaled(const CanvasImage &image, int scale);

// File writers, writing as writeOutputFile does: a regular file is replaced
// only by a complete new one, so on failure nothing partial is left and a
// file already at `path` is untouched; a FIFO or a device is written directly.
// On failure they return false and set *errorString (if given) to a sentence
// naming the file and the reason.

// A 24-bit Windows bitmap of the canvas pixels, every colour kept exactly.
bool writeBitmap(const CanvasImage &image, const QString &path, QString *errorString);
// A PNG of renderScaled(image, scale).
bool writePng(const CanvasImage &image, int scale, const QString &path, QString *errorString);
// The svgDocument of the picture.
bool writeSvg(const CanvasImage &image, const QString &path, QString *errorString);

} // namespace rsx
