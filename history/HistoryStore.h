#pragma once

#include "DesignCanvas.h"
#include "HistoryLimits.h"
#include "StepDescription.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace rsx {

class JobRunner;

// One step that changed the canvas, with the canvas as it was after it.
//
// The pixels are kept either as they are (the newest steps; a QImage that
// shares its data with the canvas until the canvas next draws) or packed
// with zlib. The list of drawn shapes is the canvas's own, whose blocks the
// steps share, so the vector exports still work after going back.
struct HistoryStep {
    std::uint64_t serial = 0; // unique within a session, also across restarts
    StepKind kind = StepKind::Draw;
    QDateTime time;
    QString description;
    std::string design; // a DRAW's .rsx text, as Save would write it
    ColourValue background = 16777215;
    QImage thumbnail;
    QImage pixels;     // null once packed
    QByteArray packed; // zlib of the RGB32 rows, when pixels is null
    std::shared_ptr<const DrawnList> drawn;
    // The pixels being packed by the store's job runner, so a run does not
    // wait for it; collect() takes the result once it is there.
    std::shared_future<QByteArray> packing;

    // The canvas as it was after the step.
    CanvasImage image() const;
    // The pixels, unpacked when need be.
    QImage unpackedPixels() const;
    void pack();
    // Packs on `runner`'s thread, in the order asked.
    void startPacking(JobRunner &runner);
    // True when the packed pixels have replaced the full ones.
    bool collect();
    // What the step itself holds, without the shapes it shares.
    std::size_t ownBytes() const;
};

// zlib of an RGB32 picture's rows and back (null for damaged data).
QByteArray packPixels(const QImage &pixels);
QImage unpackPixels(const QByteArray &packed, int width, int height);

// Every step that changed the canvas, oldest first, with the one the canvas
// shows now. Recording after a step that is not the newest drops the steps
// after it: drawing from an earlier step starts a new branch. Past
// kHistoryMaxSteps steps or kHistoryMaxBytes the oldest are dropped.
class HistoryStore {
public:
    HistoryStore();
    // Waits for the pixels still being packed.
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    int size() const { return int(m_steps.size()); }
    bool empty() const { return m_steps.empty(); }
    const HistoryStep &at(int index) const { return m_steps[std::size_t(index)]; }
    // The step the canvas shows, or -1 before the first.
    int current() const { return m_current; }
    // Steps dropped from the oldest end since the session began.
    int dropped() const { return m_dropped; }
    // Steps recorded since the session began, dropped ones included.
    std::uint64_t stepsRecorded() const { return m_nextSerial; }
    // What the steps hold, the shapes' blocks counted once.
    std::size_t bytes() const;

    // A new step after the current one, with the canvas as `state` shows it.
    const HistoryStep &record(StepKind kind, const QString &description, std::string design,
                              const CanvasImage &state, ColourValue background,
                              const QDateTime &time = QDateTime::currentDateTime());
    void setCurrent(int index);

    // A session read back: its steps, its current one and how many were
    // dropped before.
    void restore(std::vector<HistoryStep> steps, int current, int dropped);
    void clear();

    // Told after every change (a new step, a new current step).
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

private:
    void dropOldest();
    void changed();

    std::vector<HistoryStep> m_steps;
    int m_current = -1;
    int m_dropped = 0;
    std::uint64_t m_nextSerial = 0;
    std::function<void()> m_listener;
    // Made with the first step that is packed.
    std::unique_ptr<JobRunner> m_packer;
};

} // namespace rsx
