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
        m_px = toPixels(x);
        m_py = toPixels(y);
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
    // The current point in pixels (not yet whole), and whether it is finite.
    double m_px = 0;
    double m_py = 0;
    bool m_finite = true;
    std::int64_t m_phase = 0; // pattern position at the current point
};

} // namespace rsx
