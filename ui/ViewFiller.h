#pragma once

#include "DrawnList.h"
#include "JobRunner.h"
#include "SmoothPieces.h"

#include <QColor>
#include <QImage>
#include <QTransform>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rsx {

class GrowingShapes;
class SmoothFiller;

// The large view's smooth filling, on a job runner of its own (of low
// priority: its worker gives way to the window's thread), so that the
// window stays responsive while a large picture is filled and a drawing run
// is not held up by the view following it: the run's thread only hands over
// the drawing calls of each curve; making them true curves, cutting those
// into pieces and filling them happen here.
//
// The filler holds the drawing (setDrawing, then addShapes as it grows). A
// picture is started (its size, what it is drawn on, where the canvas lies
// in it) from every shape so far, and grows by the shapes added after,
// filled onto it as they come (SmoothFiller: filling the pieces part by
// part gives the pixels of one fill). Starting a new picture makes the work
// for older ones moot and cuts short the one being filled; a new drawing
// makes the old one's growth still waiting moot. The picture is handed to
// `ready` on the filler's thread at most every kFrameMs while it changes,
// also in the middle of a long part, and once more when it has stopped
// changing: a copy of a large picture costs some milliseconds, too many to
// make after every curve of a run. Growth is filled on one core while it
// keeps coming (a run draws on the other), on all once it has stopped.
//
// The filler must be made on a thread with an event loop (the window's):
// the time for the next hand-out is kept there, by a timer whose end gives
// the worker a job.
class ViewFiller {
public:
    struct Picture {
        std::uint64_t serial = 0;     // grows with every picture handed out
        std::uint64_t generation = 0; // the start() it belongs to
        QImage image;
    };
    // Called on the filler's thread when a new picture can be taken.
    using Ready = std::function<void()>;
    static constexpr int kFrameMs = 50;

    explicit ViewFiller(Ready ready);
    // Cuts short what is being filled, drops what is still waiting and
    // waits for the worker.
    ~ViewFiller();
    ViewFiller(const ViewFiller &) = delete;
    ViewFiller &operator=(const ViewFiller &) = delete;

    // A new drawing: where its pen starts and what it is drawn on (`head`,
    // whose own shapes are not read), and its shapes so far.
    void setDrawing(const DrawnList &head, std::vector<DrawnShape> shapes);
    // The drawing's next shapes, in order.
    void addShapes(std::vector<DrawnShape> shapes);
    // A new picture of `generation` (larger than any before): `size` pixels
    // (Format_RGB32) of `background`, or of `base` (when not null) drawn
    // with `baseTransform` over white, then the drawing's shapes placed by
    // `frame`; the pictures handed out carry `devicePixelRatio`.
    void start(std::uint64_t generation, QSize size, double devicePixelRatio, QColor background,
               const QImage &base, const QTransform &baseTransform, const PieceFrame &frame);
    // Waits until everything given has been filled and handed out.
    void settle();
    // Puts the newest picture into `shown` when it is newer than that one;
    // false when it is not. The picture `shown` held is let go of here, so
    // the filler can use its memory again once nobody holds it.
    bool take(Picture &shown);

private:
    using Clock = std::chrono::steady_clock;
    // What start() asks for.
    struct Start {
        std::uint64_t generation = 0;
        QSize size;
        double devicePixelRatio = 1;
        QColor background;
        QImage base;
        QTransform baseTransform;
        PieceFrame frame;
    };
    // The jobs on the worker, each after what was given before it.
    void newDrawing(std::uint64_t drawing, const DrawnList &head,
                    const std::vector<DrawnShape> &shapes);
    void growth(std::uint64_t drawing);
    void newPicture(const Start &start);
    // After every job: the picture handed out when it is due, or the time
    // it will be asked for.
    void afterJob(const JobControl &control);
    void startPicture(const Start &start);
    // Fills the shapes not yet on the picture, unless it is cut short: all
    // of a new picture on every core; growth on one core while more keeps
    // coming, handed out as it is filled.
    void fillNew(bool growth);
    bool superseded(std::uint64_t generation);
    // No shapes waiting and none added for a while: the growth has stopped.
    bool growthQuiet();
    void hand();
    void handOut();
    void handOutWhenDue();

    Ready m_ready;

    // What the callers give and the worker takes, and what it hands out.
    std::mutex m_mutex;
    bool m_stop = false;
    std::uint64_t m_newest = 0;  // the newest generation started
    std::uint64_t m_drawing = 0; // the drawing epoch: one more with every setDrawing
    // Shapes added and not yet taken by the job that waits for them: those
    // that come while the worker is busy are filled as one part.
    std::vector<DrawnShape> m_incoming;
    bool m_growthWaiting = false;
    bool m_drawingWaiting = false;
    bool m_pictureWaiting = false;
    // When shapes were last added.
    Clock::time_point m_lastShapes;
    Picture m_latest;
    // The pictures handed out last, each used again once nobody else holds
    // it (the window lets go of one only in take()).
    std::vector<QImage> m_spares = std::vector<QImage>(3);

    // The worker's own: the drawing as true curves; the picture being
    // filled (0: none that more shapes go onto), where the canvas lies in
    // it, and its filler; the shapes on it so far: those before m_doneShape,
    // and the points of that one before m_donePoint (closed shapes, then the
    // open path).
    std::unique_ptr<GrowingShapes> m_shapes;
    QImage m_image;
    PieceFrame m_frame;
    std::unique_ptr<SmoothFiller> m_filler;
    std::uint64_t m_generation = 0;
    std::size_t m_doneShape = 0;
    std::size_t m_donePoint = 0;
    std::uint64_t m_serial = 0;
    // When a picture was last handed out, and the least time until the next.
    Clock::duration m_frameTime = std::chrono::milliseconds(kFrameMs);
    Clock::time_point m_handed = Clock::now() - m_frameTime;
    // The picture has changed since it was last handed out (read by
    // settle() too).
    std::atomic<bool> m_changed{false};
    // A hand-out is timed on the runner's thread, or its job waits.
    std::atomic<bool> m_handOutTimed{false};

    // Last member: its worker stops before the rest goes.
    JobRunner m_runner{JobRunner::Priority::Low};
};

} // namespace rsx
