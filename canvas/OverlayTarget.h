#pragma once

#include "DesignCanvas.h"
#include "DrawTarget.h"
#include "RasterPainter.h"

#include <QImage>

namespace rsx {

// Draws as the canvas draws (its rasteriser and its pen rules) onto an image
// the size of the canvas whose untouched pixels stay transparent, without the
// canvas's list of shapes: the preview's ghost of the next DRAW.
class OverlayTarget : public DrawTarget {
public:
    OverlayTarget();

    void setDrawWidth(int pixels) override;
    void setDrawStyle(int style) override;
    void plotstart(float x, float y, ColourValue colour) override;
    void lineto(float x, float y, ColourValue colour) override;
    void dot(float x, float y, ColourValue colour) override;
    void circle(float x, float y, float radius, ColourValue colour) override;

    // The drawing in its own colours on transparent pixels (Format_ARGB32).
    QImage take();

private:
    QImage m_image;
    RasterPainter m_painter{&m_image};
};

} // namespace rsx
