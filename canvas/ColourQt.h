#pragma once

#include "ColourValue.h"

#include <QColor>
#include <QRgb>

namespace rsx {

// ColourValue keeps red in the low byte; QRgb keeps blue there. Bits above the
// 24 colour bits are ignored, so any int converts without surprise.

constexpr QRgb toQRgb(ColourValue c)
{
    return 0xff000000u | (QRgb(colourRed(c)) << 16) | (QRgb(colourGreen(c)) << 8) |
           QRgb(colourBlue(c));
}

constexpr ColourValue fromQRgb(QRgb rgb)
{
    return makeColour(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

inline QColor toQColor(ColourValue c)
{
    return QColor(colourRed(c), colourGreen(c), colourBlue(c));
}

inline ColourValue fromQColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return makeColour(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace rsx
