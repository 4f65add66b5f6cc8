#pragma once

#include "DrawnList.h"
#include "SmoothPieces.h"
#include "ViewFiller.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;

namespace rsx {

class DesignCanvas;

// The canvas's drawing shown large: drawn again from its true curves by the
// smooth filler at the screen's own device pixels, at any zoom, over the
// canvas's background colour. Only the part of the canvas in view is drawn;
// around it the view shows a plain dark surround.
//
// It follows the canvas through follow(), by the canvas's counters of
// change: shapes added since the last call are filled onto the picture as
// it is (as an animation is filled frame by frame), anything else (clear,
// UNDO, a new background, Load) draws the picture again from the whole list,
// as a zoom does.
class LargeView : public QWidget {
    Q_OBJECT
public:
    // The canvas must outlive the view.
    explicit LargeView(const DesignCanvas &canvas, QWidget *parent = nullptr);
    ~LargeView() override;

    // Catches up with the canvas; cheap when nothing changed.
    void follow();

    // A canvas-sized picture shown half transparent over the drawing (the
    // preview of the next design); null shows none.
    void setGhost(const QImage &ghost);

    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 64;
    // Screen pixels (logical) per canvas pixel.
    double zoom() const { return m_scale / m_dpr; }
    // Zooms keeping the canvas point under `anchor` (logical pixels in the
    // view) where it is; the view's centre when none is given.
    void setZoom(double zoom);
    void setZoom(double zoom, QPointF anchor);
    void zoomIn();
    void zoomOut();
    // The whole canvas, as large as the view allows, centred; kept so as
    // the view is resized until the next zoom or pan.
    void fit();
    bool fitted() const { return m_fit; }
    // Moves the drawing by `delta` logical pixels.
    void pan(QPoint delta);

    // What the view shows, in device pixels, without the preview ghost: the
    // picture Export view as PNG writes.
    QImage picture();
    // The drawn part alone (the canvas's part in view), in device pixels.
    const QImage &drawing();
    const QImage &ghost() const { return m_ghost; }
    // The drawing shown now, as it is (nothing is waited for), and how many
    // pictures the view has taken from its filler so far.
    const QImage &shownDrawing() const { return m_picture.image; }
    std::uint64_t picturesTaken() const { return m_picturesTaken; }
    // Where the canvas lies, in device pixels of the view.
    QRect canvasRect() const;

signals:
    void zoomChanged(double zoom);
    // The view's filler has a new picture (emitted on the filler's thread;
    // the view takes it on its own).
    void pictureFilled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QSize deviceSize() const;
    // The canvas's picture size at the current scale, in device pixels.
    QSize canvasSize() const;
    void setScale(double scale, QPointF anchor);
    // Keeps some of the canvas in view.
    void keepInView();
    // Draws what is out of date.
    void ensureDrawn();
    // Starts the picture of the part in view again from every shape.
    void redraw();
    // Hands the shapes gathered to the filler.
    void handOver();
    // The filler has a new picture: shown now or a little later.
    void pictureReady();
    // Shows the newest picture of the filler, if there is a newer one.
    void takePicture();
    PieceFrame frame() const;

    const DesignCanvas &m_canvas;
    // The canvas as last seen, by its counters, and how many of its shapes
    // the filler has been given: the same generation with more shapes is
    // growth, handed over as it comes; a new generation is drawn afresh.
    std::uint64_t m_seenChanges = 0;
    std::uint64_t m_seenGeneration = 0;
    std::size_t m_seenShapes = 0;
    bool m_following = false;
    // Shapes drawn since the last hand-over, and how long the oldest has
    // waited; they wait kHandOverMs at most, and go when they fill half of
    // kHandOverShapes (80 kB), room for a curve more.
    static constexpr int kHandOverMs = 20;
    static constexpr std::size_t kHandOverShapes = 4096;
    std::vector<DrawnShape> m_pending;
    QElapsedTimer m_pendingAge;
    QTimer m_handOverTimer;

    // Device pixels per canvas pixel across; the canvas's top left in device
    // pixels of the view.
    double m_scale = 1;
    double m_dpr = 1;
    QPoint m_origin;
    bool m_fit = true;

    // Where a picture lies: the canvas's scale and place, the part of the
    // canvas in view it holds (device pixels of the view).
    struct Placing {
        double scale = 1;
        QPoint origin;
        QRect area;
    };
    // The picture in the making (its generation and place) and the one
    // shown, which may be an older one until the newer is filled.
    std::uint64_t m_generation = 0;
    Placing m_placing;
    bool m_stale = true;
    ViewFiller::Picture m_picture;
    std::uint64_t m_picturesTaken = 0;
    Placing m_shownPlacing;
    // Painting pictures that come while a run draws takes at most about
    // 1 / kPaintShare of the window's time: the last paint's cost, and the
    // time since a picture was last taken.
    static constexpr double kPaintShare = 40;
    double m_paintMs = 0;
    QElapsedTimer m_shownAge;
    QTimer m_pictureTimer;
    // Each generation's place, until its pictures can no longer come.
    std::map<std::uint64_t, Placing> m_placings;
    // Last of the drawing members: its thread stops first.
    std::unique_ptr<ViewFiller> m_filler;

    QImage m_ghost;
    QPoint m_dragFrom;
    bool m_dragging = false;
};

// The top-level window round the view: its menus (export, zoom, full
// screen) and a status line with the zoom. Export view as PNG asks the
// program (exportRequested) for the file, which then writes it with
// writeView().
class LargeViewWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LargeViewWindow(const DesignCanvas &canvas, QWidget *parent = nullptr);

    LargeView &view() { return *m_view; }

    // Writes the view's picture() to `path` as a PNG carrying `design` (the
    // .rsx text; empty: none). False with *errorString set on failure;
    // nothing partial is left and a file already there is untouched.
    bool writeView(const QString &path, const std::string &design, QString *errorString) const;
    // F11: full screen and back.
    void toggleFullScreen();

signals:
    void exportRequested();

protected:
    // Escape leaves full screen too.
    void keyPressEvent(QKeyEvent *event) override;

private:
    LargeView *m_view;
    QLabel *m_zoomLabel;
};

} // namespace rsx
