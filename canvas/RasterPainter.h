#pragma once

#include "CanvasGeometry.h"
#include "ColourValue.h"
#include "RasterGeometry.h"
#include "RasterSurface.h"

#include <QPointF>

#include <cmath>
#include <cstdint>

namespace rsx {

// The canvas pen on one Format_RGB32 image: the four primitives with the
// canvas's rendering rules, on points in twips. `scale` pixels stand for one
// canvas pixel, so the same drawing can be made larger (line widths, dot
// sizes, radii and dash lengths grow with it).
//
// - A point in twips lies in pixel floor(x * scale / 15): pixel i covers
//   twips [15 i, 15 i + 15) at scale 1, so the visible area 0..6360 maps
//   onto pixels 0..423. A circle radius is converted the same way.
// - Dashes and dots (styles 1 and 2) apply to lines and outlines of width 1
//   only; a wider pen draws solid. The pattern runs on from one segment to
//   the next (a curve of short segments still shows its dashes) and starts
//   afresh at every plotstart and every circle.
// - Where lines are cut, which circles and dots are drawn at all and where
//   the pattern is on come from CanvasGeometry, which the vector export
//   follows too.
// - Points that are not finite are not drawn; they still become the current
//   point, and a line from or to one is not drawn either.
class RasterPainter {
public:
    explicit RasterPainter(QImage *image, int scale = 1);

    void setWidth(int pixels); // in canvas pixels, at least 1
    void setStyle(int style);  // 0 solid, 1 dashes, 2 dots; anything else solid
    int width() const { return m_width; }
    int style() const { return m_style; }

    void plotstart(double x, double y, ColourValue colour);
    void lineto(double x, double y, ColourValue colour);
    void dot(double x, double y, ColourValue colour);
    void circle(double x, double y, double radius, ColourValue colour);

    QPointF currentPoint() const { return {m_x, m_y}; }
    // The dash pattern's position at the current point, in canvas pixels.
    double dashPhase() const { return double(m_phase) / m_scale; }
    void moveTo(double x, double y, double dashPhase);

    // Pending pixels reach the image (before anyone reads it) or are dropped
    // (when the whole image is about to be replaced).
    void flush() { m_surface.flush(); }
    void discard() { m_surface.discard(); }
    QRect takeDirtyRect() { return m_surface.takeDirtyRect(); }

private:
    double toPixels(double twips) const { return geometry::toPixels(twips, m_scale); }
    geometry::Area area() const { return {m_surface.width(), m_surface.height()}; }
    void drawDisc(double px, double py);
    void setCurrent(double x, double y)
    {
        m_x = x;
        m_y = y;
        m_finite = std::isfinite(x) && std::isfinite(y);
        // Both, not either: no branch on the first.
        m_near = nearPixel(x, m_nearX, m_pixelX) & nearPixel(y, m_nearY, m_pixelY);
    }
    // The pixel floor(toPixels(twips)) of a point from the area's top left
    // corner to well inside the margin beyond its other edges (where a line
    // needs no cut), worked out without a division; false for any other
    // point, which then takes the general way.
    //
    // toPixels rounds the quotient t / 15 to a double once, and the floor
    // of the rounded quotient is that of the exact one: a double t below
    // 15 k lies at least ulp(15 k), eight ulp(k) or more, below it, so
    // t / 15 lies more than ulp(k) / 2 below k and does not round up to it.
    // And floor(t / 15) is floor(floor(t) / 15), a division of whole
    // numbers by a constant, which is a multiplication.
    bool nearPixel(double twips, double limit, int &pixel) const
    {
        const double t = twips * m_scale;
        if (!(t >= 0 && t < limit)) // also false for NaN
            return false;
        // floor(t) by truncation; n / 15 is (n * 0x88888889) >> 35 for any
        // 32-bit n.
        pixel = int((std::uint64_t(std::uint32_t(t)) * 0x88888889u) >> 35);
        return true;
    }
    void updatePen();

    RasterSurface m_surface;
    int m_scale = 1;
    int m_width = 1;
    int m_style = 0;
    raster::DiscShape m_disc{1};
    raster::RingShape m_ring; // the last wide outline's rows
    geometry::DashPattern m_dash;
    double m_x = 0; // current point, twips
    double m_y = 0;
    bool m_finite = true;
    // Whether the current point is near (see nearPixel), and its pixel then.
    bool m_near = true;
    // Twips times the scale below which a point is near: 15 times the
    // pixels of the area's width (height) and the margin together.
    double m_nearX = 0;
    double m_nearY = 0;
    int m_pixelX = 0;
    int m_pixelY = 0;
    std::int64_t m_phase = 0; // pattern position at the current point
};

} // namespace rsx
