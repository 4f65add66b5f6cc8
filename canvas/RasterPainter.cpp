/*
 * RasterPainter turns canvas calls on points in twips into pixel drawing on a RasterSurface. Each
 * primitive first makes its point the current one through setCurrent, then skips points that are
 * not finite, sets the surface's colour with begin and hands whole pixel positions to the raster
 * functions. updatePen keeps the disc and dash pattern in step with width, style and scale, and
 * the constructor calls it so that a pen exists before any drawing. lineto takes a direct path
 * when both ends are near and the pen solid; otherwise lineOnPixels cuts the line and carries the
 * dash phase on.
 */
#include "RasterPainter.h"

#include "ColourQt.h"

#include <cmath>

namespace rsx {

namespace {

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

} // namespace

// The near limits read m_surface, which is declared first and so built before them; they are twips
// times scale, 15 per pixel of the area and margin.
RasterPainter::RasterPainter(QImage *image, int scale)
    : m_surface(image), m_scale(std::max(1, scale)),
      m_nearX(15.0 * (m_surface.width() + geometry::kLineMargin)),
      m_nearY(15.0 * (m_surface.height() + geometry::kLineMargin))
{
    updatePen();
}

void RasterPainter::setWidth(int pixels)
{
    m_width = std::max(1, pixels);
    updatePen();
}

void RasterPainter::setStyle(int style)
{
    // Styles 1 and 2 are kept; any other value becomes 0, solid.
    m_style = (style == 1 || style == 2) ? style : 0;
    updatePen();
}

void RasterPainter::updatePen()
{
    // The disc is rebuilt only when its pixel width changes, e.g. width 2 at scale 3 gives a
    // 6-pixel disc; a pen wider than 1 always gets the solid pattern.
    const int pixels = m_width * m_scale;
    if (m_disc.width() != pixels)
        m_disc = raster::DiscShape(pixels);
    m_dash = geometry::dashPattern(m_width == 1 ? m_style : 0, m_scale);
}

void RasterPainter::moveTo(double x, double y, double dashPhase)
{
    setCurrent(x, y);
    m_phase = geometry::dashPosition(dashPhase, m_scale);
}

void RasterPainter::plotstart(double x, double y, ColourValue colour)
{
    setCurrent(x, y);
    // The pattern starts afresh at every plotstart.
    m_phase = 0;
    if (!finite(x, y))
        return;
    m_surface.begin(toQRgb(colour));
    drawDisc(toPixels(x), toPixels(y));
}

void RasterPainter::dot(double x, double y, ColourValue colour)
{
    setCurrent(x, y);
    if (!finite(x, y))
        return;
    m_surface.begin(toQRgb(colour));
    drawDisc(toPixels(x), toPixels(y));
}

void RasterPainter::drawDisc(double px, double py)
{
    // The spot is centred on the pixel holding the point; circleReaches with radius 0 skips a spot
    // wholly off the area.
    const double cx = std::floor(px), cy = std::floor(py);
    if (!geometry::circleReaches(cx, cy, 0, m_disc.width(), area()))
        return;
    raster::disc(m_surface, int(cx), int(cy), m_disc);
}

void RasterPainter::lineto(double x, double y, ColourValue colour)
{
    // The previous point's state is saved here because setCurrent overwrites it.
    const double fromX = m_x, fromY = m_y;
    const bool fromFinite = m_finite;
    const bool fromNear = m_near;
    const int fromPixelX = m_pixelX, fromPixelY = m_pixelY;
    setCurrent(x, y);
    geometry::PixelLine line;
    if (fromNear && m_near && m_dash.solid()) {
        // What lineOnPixels gives a solid line that needs no cut, without
        // its general steps: the most common line by far.
        line = {fromPixelX, fromPixelY, m_pixelX, m_pixelY, m_phase};
    } else {
        if (!fromFinite || !m_finite)
            return;
        const geometry::LineResult cut = geometry::lineOnPixels(
            toPixels(fromX), toPixels(fromY), toPixels(x), toPixels(y), area(), m_dash, m_phase);
        // The phase moves on even when nothing is left to draw, so the pattern keeps running
        // across cut segments.
        m_phase = cut.endPhase;
        if (!cut.line)
            return;
        line = *cut.line;
    }
    m_surface.begin(toQRgb(colour));
    if (m_disc.width() == 1)
        raster::thinLine(m_surface, line.ax, line.ay, line.bx, line.by, m_dash, line.phase);
    else
        raster::wideLine(m_surface, line.ax, line.ay, line.bx, line.by, m_disc, m_dash, line.phase);
}

void RasterPainter::circle(double x, double y, double radius, ColourValue colour)
{
    setCurrent(x, y);
    if (!finite(x, y) || !std::isfinite(radius))
        return;
    const double cx = std::floor(toPixels(x));
    const double cy = std::floor(toPixels(y));
    // A negative radius is drawn as its absolute value.
    const double r = std::floor(toPixels(std::abs(radius)));
    if (!geometry::circleReaches(cx, cy, r, m_disc.width(), area()))
        return;
    m_surface.begin(toQRgb(colour));
    const int width = m_disc.width();
    // Only wide solid outlines that fit use the kept rows; thin, dashed or very large ones are
    // drawn row by row.
    if (width > 1 && m_dash.solid() && raster::RingShape::fits(std::int64_t(r), width)) {
        // A run of circles keeps its radius: their rows are worked out once.
        if (!m_ring.is(std::int64_t(r), width))
            m_ring = raster::RingShape(std::int64_t(r), width);
        raster::ring(m_surface, std::int64_t(cx), std::int64_t(cy), m_ring);
        return;
    }
    raster::ring(m_surface, std::int64_t(cx), std::int64_t(cy), std::int64_t(r), m_disc, m_dash);
}

} // namespace rsx
