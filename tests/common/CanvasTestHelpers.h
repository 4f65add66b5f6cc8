/*
 * Helpers for canvas tests: colour constants, a pixel-to-twips conversion, scans of an image for
 * its changed pixels, their bounding box and its colours, and a driver that draws one hypocycloid
 * onto any DrawTarget. The scans read each row as 32-bit QRgb values, so images must be in a
 * 32-bit format such as Format_RGB32.
 */
#pragma once

#include "ColourQt.h"
#include "CountedLoop.h"
#include "Curve.h"
#include "DesignCanvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <set>
#include <vector>

namespace rsxtest {

constexpr rsx::ColourValue kWhite = 16777215;
constexpr rsx::ColourValue kRed = rsx::makeColour(255, 0, 0);
constexpr rsx::ColourValue kBlue = rsx::makeColour(0, 0, 255);
constexpr rsx::ColourValue kGreen = rsx::makeColour(0, 160, 0);

// Twips of the centre of pixel p (15 twips to the pixel).
inline float tw(int pixel)
{
    // For example, pixel 2 spans twips 30 to 44, so this gives 37, its middle.
    return float(pixel * 15 + 7);
}

// The pixels of `image` that differ from `background`.
inline std::vector<QPoint> changedPixels(const QImage &image, rsx::ColourValue background)
{
    std::vector<QPoint> out;
    const QRgb bg = rsx::toQRgb(background);
    for (int y = 0; y < image.height(); ++y) {
        // The row is read straight as QRgb words, which holds only for 32-bit image formats.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != bg)
                out.emplace_back(x, y);
    }
    return out;
}

inline QRect boundsOf(const std::vector<QPoint> &points)
{
    // A default QRect is null, and uniting a null rect with another gives the other, so no points
    // gives a null rect.
    QRect r;
    for (const QPoint &p : points)
        r |= QRect(p, QSize(1, 1));
    return r;
}

// Every colour that occurs in the image.
inline std::set<rsx::ColourValue> coloursOf(const QImage &image)
{
    std::set<rsx::ColourValue> out;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out.insert(rsx::fromQRgb(line[x]));
    }
    return out;
}

inline bool isSet(const rsx::DesignCanvas &canvas, int x, int y, rsx::ColourValue colour)
{
    return canvas.pixel(x, y) == colour;
}

enum class Mode { Lines, Dots, Circles };

// One curve with R = 100 and r = 37 at the given hole, drawn as the drawing
// run draws it, the colour moving through `colours` from point to point.
inline void drawCurve(rsx::DrawTarget &target, double hole,
                      const std::vector<rsx::ColourValue> &colours, Mode mode = Mode::Lines,
                      double xpos = 0)
{
    const rsx::CurveGeometry g = rsx::setupcurve(100, 37, hole, 0, -0.1, -0.1);
    const auto point = [&](double u) {
        return rsx::curvepoint(g, 100, 37, u, 1, false, false, false, false, false,
                               rsx::CurveForm::Hypocycloid, xpos, 0, 0, 0);
    };
    std::size_t index = 0;
    // Each call advances the shared index, so the start point takes colours[0], the first step
    // colours[1], and so on, wrapping round the list.
    const auto colour = [&] { return colours[index++ % colours.size()]; };
    const rsx::CurvePoint first = point(0);
    target.plotstart(float(first.x), float(first.y), colour());
    // The start point at u = 0 is drawn before the loop, so the loop begins one increment later.
    for (rsx::CountedLoop u(g.increment, g.total + g.increment, g.increment); u.running();
         u.next()) {
        const rsx::CurvePoint p = point(u.value());
        switch (mode) {
        case Mode::Lines:
            target.lineto(float(p.x), float(p.y), colour());
            break;
        case Mode::Dots:
            target.dot(float(p.x), float(p.y), colour());
            break;
        case Mode::Circles:
            // The radius is in twips: 300 twips is 20 pixels at 15 twips to the pixel.
            target.circle(float(p.x), float(p.y), 300, colour());
            break;
        }
    }
}

} // namespace rsxtest
