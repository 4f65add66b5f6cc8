#pragma once

#include "ColourValue.h"
#include "DrawTarget.h"

#include <QImage>
#include <QPointF>
#include <QRect>

namespace rsx {

// One whole-canvas picture held by value: later drawing on the canvas does not
// change it, and restoring it does not consume it.
class CanvasImage {
public:
    CanvasImage() = default;
    explicit CanvasImage(QImage pixels) : m_pixels(std::move(pixels)) {}

    bool isNull() const { return m_pixels.isNull(); }
    const QImage &pixels() const { return m_pixels; }
    ColourValue pixel(int x, int y) const;

    bool operator==(const CanvasImage &other) const { return m_pixels == other.m_pixels; }
    bool operator!=(const CanvasImage &other) const { return !(*this == other); }

private:
    QImage m_pixels;
};

// The persistent 424 x 422 raster canvas. Coordinates are twips (15 to the
// pixel) with the origin at the top left; everything outside is clipped.
class DesignCanvas : public DrawTarget {
public:
    static constexpr int kWidth = 424;  // pixels
    static constexpr int kHeight = 422; // pixels
    static constexpr int kTwipsPerPixel = 15;

    DesignCanvas();

    // Drawing primitives and pen settings.
    void setDrawWidth(int pixels) override;
    void setDrawStyle(int style) override;
    void plotstart(float x, float y, ColourValue colour) override;
    void lineto(float x, float y, ColourValue colour) override;
    void dot(float x, float y, ColourValue colour) override;
    void circle(float x, float y, float radius, ColourValue colour) override;

    int drawwidth() const { return m_drawWidth; }
    int drawstyle() const { return m_drawStyle; }
    QPointF currentpoint() const { return m_current; }

    // Whole-canvas operations.
    ColourValue backcolour() const { return m_backColour; }
    void setBackcolour(ColourValue colour); // repaints every pixel with it
    void clear();
    CanvasImage snapshot() const;
    void restore(const CanvasImage &image);

    // The picture as it is now (pending drawing included).
    const QImage &image() const;
    ColourValue pixel(int x, int y) const;

    // The part of the picture changed since the last call, in pixels; the
    // window repaints just that.
    QRect takeDirtyRect();

private:
    void markDirty(const QRect &r) { m_dirty |= r; }

    QImage m_image;
    ColourValue m_backColour = 16777215;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    QPointF m_current{0, 0};
    QRect m_dirty;
};

} // namespace rsx
