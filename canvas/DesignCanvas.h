#pragma once

#include "ColourValue.h"
#include "DrawTarget.h"
#include "DrawnList.h"
#include "PenRules.h"
#include "RasterPainter.h"

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <memory>

namespace rsx {

// One whole-canvas picture held by value: later drawing on the canvas does not
// change it, and restoring it does not consume it. It carries the list of
// what was drawn, so the picture can also be exported larger or as vectors.
class CanvasImage {
public:
    CanvasImage() = default;
    // A picture from elsewhere: its list holds just that picture.
    explicit CanvasImage(QImage pixels);
    CanvasImage(QImage pixels, std::shared_ptr<const DrawnList> drawn)
        : m_pixels(std::move(pixels)), m_drawn(std::move(drawn))
    {
    }

    bool isNull() const { return m_pixels.isNull(); }
    const QImage &pixels() const { return m_pixels; }
    ColourValue pixel(int x, int y) const;
    // Never null for a picture that is not null.
    const std::shared_ptr<const DrawnList> &drawn() const { return m_drawn; }

    bool operator==(const CanvasImage &other) const { return m_pixels == other.m_pixels; }
    bool operator!=(const CanvasImage &other) const { return !(*this == other); }

private:
    QImage m_pixels;
    std::shared_ptr<const DrawnList> m_drawn;
};

// The persistent 424 x 422 raster canvas. Coordinates are twips (15 to the
// pixel) with the origin at the top left; everything outside is clipped.
// The pixel rules are RasterPainter's at scale 1.
//
// Wide lines of one colour are gathered as pending pixels and written in one
// go; every reader below (image, pixel, snapshot, takeDirtyRect) sees them.
class DesignCanvas : public DrawTarget {
public:
    static constexpr int kWidth = 424;  // pixels
    static constexpr int kHeight = 422; // pixels
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kMaxDrawWidth = kMaxPenWidth;
    // Past this many shapes since the last blank (some 14 series of the
    // heaviest kind) the list starts again from the picture as it is, so
    // that memory stays bounded; later exports enlarge that picture.
    static constexpr std::size_t kMaxDrawnShapes = 2'000'000;

    DesignCanvas();
    DesignCanvas(const DesignCanvas &) = delete;
    DesignCanvas &operator=(const DesignCanvas &) = delete;

    // Drawing primitives and pen settings.
    void setDrawWidth(int pixels) override; // kept within 1..kMaxDrawWidth
    void setDrawStyle(int style) override;  // 0, 1 or 2; anything else is 0
    void plotstart(float x, float y, ColourValue colour) override;
    void lineto(float x, float y, ColourValue colour) override;
    void dot(float x, float y, ColourValue colour) override;
    void circle(float x, float y, float radius, ColourValue colour) override;

    int drawwidth() const { return m_drawWidth; }
    int drawstyle() const { return m_drawStyle; }
    QPointF currentpoint() const { return m_painter.currentPoint(); }

    // Whole-canvas operations.
    ColourValue backcolour() const { return m_backColour; }
    void setBackcolour(ColourValue colour); // repaints every pixel with it
    void clear();
    CanvasImage snapshot() const;
    void restore(const CanvasImage &image);

    // The picture as it is now (pending drawing included).
    const QImage &image() const;
    ColourValue pixel(int x, int y) const; // 0 outside the canvas
    // What was drawn since the canvas was last blank, in step with image().
    const DrawnList &drawn() const { return *m_drawn; }

    // The part of the picture changed since the last call, in pixels; the
    // window repaints just that.
    QRect takeDirtyRect();

    // Counters for those that follow the canvas (the large view). changes()
    // grows with every change of the picture; generation() only with the
    // changes that are not more shapes drawn onto what is there: clear, a
    // new background, restore (UNDO, Load, the history), the list started
    // again from the picture. Within one generation drawn() only grows, so
    // a follower that saw n of its shapes has only to add the ones after.
    // A snapshot changes neither.
    std::uint64_t changes() const { return m_changes; }
    std::uint64_t generation() const { return m_generation; }

private:
    void record(DrawnKind kind, float x, float y, float radius, ColourValue colour);
    // A new list, on a blank of the background colour or on `base`.
    void startBlank(const QImage &base = QImage());
    // The list, for changing; null when it is shared and copyIfShared is false.
    DrawnList *editableList(bool copyIfShared);

    QImage m_image;
    // Mutable: readers write the pending pixels first.
    mutable RasterPainter m_painter{&m_image};
    ColourValue m_backColour = 16777215;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    QRect m_dirty;
    std::shared_ptr<const DrawnList> m_drawn;
    // m_drawn while the canvas alone holds it; null after a restore, until
    // the first change copies the restored list.
    DrawnList *m_ownList = nullptr;
    std::uint64_t m_changes = 0;
    std::uint64_t m_generation = 0;
};

} // namespace rsx
