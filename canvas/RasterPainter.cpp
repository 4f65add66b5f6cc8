#include "RasterPainter.h"

#include "ColourQt.h"

#include <cmath>

namespace rsx {

namespace {

// Segments are cut to this many pixels round the image before they are put
// on whole pixels, so that any finite point, however far, gives small whole
// numbers. It is far more than half the widest pen, so the cut-off parts
// could never have reached the image.
constexpr double kMargin = 4096;

// Shapes further away than this (in pixels) are not drawn: at such sizes a
// single-precision twip coordinate is itself millions of twips coarse.
constexpr double kFarthest = 1099511627776.0; // 2^40

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// Liang-Barsky: narrows [t0, t1] to the part of p + t d inside the box.
bool clipSegment(double px, double py, double dx, double dy, double left, double top, double right,
                 double bottom, double &t0, double &t1)
{
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {px - left, right - px, py - top, bottom - py};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
    }
    return true;
}

} // namespace

RasterPainter::RasterPainter(QImage *image, int scale)
    : m_surface(image), m_scale(std::max(1, scale))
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
    m_style = (style == 1 || style == 2) ? style : 0;
    updatePen();
}

void RasterPainter::updatePen()
{
    const int pixels = m_width * m_scale;
    if (m_disc.width() != pixels)
        m_disc = raster::DiscShape(pixels);
    m_dash = raster::dashPattern(m_width == 1 ? m_style : 0, m_scale);
}

void RasterPainter::moveTo(double x, double y, double dashPhase)
{
    m_x = x;
    m_y = y;
    m_phase = std::isfinite(dashPhase) ? std::int64_t(std::floor(dashPhase * m_scale)) : 0;
}

void RasterPainter::plotstart(double x, double y, ColourValue colour)
{
    m_x = x;
    m_y = y;
    m_phase = 0;
    if (!finite(x, y))
        return;
    m_surface.begin(toQRgb(colour));
    drawDisc(toPixels(x), toPixels(y));
}

void RasterPainter::dot(double x, double y, ColourValue colour)
{
    m_x = x;
    m_y = y;
    if (!finite(x, y))
        return;
    m_surface.begin(toQRgb(colour));
    drawDisc(toPixels(x), toPixels(y));
}

void RasterPainter::drawDisc(double px, double py)
{
    if (px < -kMargin || py < -kMargin || px > m_surface.width() + kMargin ||
        py > m_surface.height() + kMargin)
        return;
    raster::disc(m_surface, int(std::floor(px)), int(std::floor(py)), m_disc);
}

void RasterPainter::lineto(double x, double y, ColourValue colour)
{
    const double fromX = m_x, fromY = m_y;
    m_x = x;
    m_y = y;
    if (!finite(fromX, fromY) || !finite(x, y))
        return;
    const double x0 = toPixels(fromX), y0 = toPixels(fromY);
    const double x1 = toPixels(x), y1 = toPixels(y);
    const double left = -kMargin, top = -kMargin;
    const double right = m_surface.width() + kMargin, bottom = m_surface.height() + kMargin;

    // The pattern position at the start and, for the next segment, at the end.
    const std::int64_t phase = m_phase;
    const double fx0 = std::floor(x0), fy0 = std::floor(y0);
    if (!m_dash.solid()) {
        const double along =
            std::max(std::abs(std::floor(x1) - fx0), std::abs(std::floor(y1) - fy0));
        m_phase = std::int64_t(std::fmod(double(m_phase) + along, double(m_dash.period)));
    }

    double t0 = 0, t1 = 1;
    const bool inside = x0 >= left && x0 <= right && y0 >= top && y0 <= bottom && x1 >= left &&
                        x1 <= right && y1 >= top && y1 <= bottom;
    if (!inside && !clipSegment(x0, y0, x1 - x0, y1 - y0, left, top, right, bottom, t0, t1))
        return;
    const double cx0 = t0 > 0 ? x0 + t0 * (x1 - x0) : x0;
    const double cy0 = t0 > 0 ? y0 + t0 * (y1 - y0) : y0;
    const double cx1 = t1 < 1 ? x0 + t1 * (x1 - x0) : x1;
    const double cy1 = t1 < 1 ? y0 + t1 * (y1 - y0) : y1;
    const int ax = int(std::floor(cx0)), ay = int(std::floor(cy0));
    const int bx = int(std::floor(cx1)), by = int(std::floor(cy1));
    std::int64_t startPhase = phase;
    if (t0 > 0 && !m_dash.solid()) {
        const double skipped = std::max(std::abs(ax - fx0), std::abs(ay - fy0));
        startPhase = std::int64_t(std::fmod(double(phase) + skipped, double(m_dash.period)));
    }

    m_surface.begin(toQRgb(colour));
    if (m_disc.width() == 1)
        raster::thinLine(m_surface, ax, ay, bx, by, m_dash, startPhase);
    else
        raster::wideLine(m_surface, ax, ay, bx, by, m_disc, m_dash, startPhase);
}

void RasterPainter::circle(double x, double y, double radius, ColourValue colour)
{
    m_x = x;
    m_y = y;
    if (!finite(x, y) || !std::isfinite(radius))
        return;
    const double cx = std::floor(toPixels(x));
    const double cy = std::floor(toPixels(y));
    const double r = std::floor(toPixels(std::abs(radius)));
    // Nothing to draw when the outline misses the image: the image lies
    // wholly outside its outer edge or wholly inside its inner edge.
    const double reach = m_disc.width() / 2.0 + 2;
    const double px = cx + 0.5, py = cy + 0.5;
    const double w = m_surface.width(), h = m_surface.height();
    const double nearX = std::max({0.0, -px, px - w}), nearY = std::max({0.0, -py, py - h});
    const double farX = std::max(std::abs(px), std::abs(px - w));
    const double farY = std::max(std::abs(py), std::abs(py - h));
    if (std::hypot(nearX, nearY) > r + reach || std::hypot(farX, farY) < r - reach)
        return;
    if (std::abs(cx) > kFarthest || std::abs(cy) > kFarthest || r > kFarthest)
        return;
    m_surface.begin(toQRgb(colour));
    raster::ring(m_surface, std::int64_t(cx), std::int64_t(cy), std::int64_t(r), m_disc,
                 m_width == 1 ? raster::dashPattern(m_style, m_scale) : raster::DashPattern{});
}

} // namespace rsx
