/*
 * Keeps the history of canvas states and holds its memory within bounds. record() cuts off the
 * steps after the current one and stores the canvas's RGB32 pixels, its shared shape list and a
 * thumbnail. It then hands the step that has just left the newest kHistoryFullFrames to a
 * JobRunner to be zlib-packed. On each record every step is polled with collect(), which swaps the
 * packed bytes in once its future is ready. Steps are then dropped from the oldest end until both
 * limits hold or one step is left, and the listener is told of every change.
 */
#include "HistoryStore.h"

#include "JobRunner.h"

#include <algorithm>
#include <cstring>

namespace rsx {

namespace {
// Packing favours speed: the pictures are mostly runs of one colour.
constexpr int kPackLevel = 1;

QImage canvasPixels(const QImage &pixels)
{
    return pixels.format() == QImage::Format_RGB32 ? pixels
                                                   : pixels.convertToFormat(QImage::Format_RGB32);
}
} // namespace

QByteArray packPixels(const QImage &image)
{
    const QImage pixels = canvasPixels(image);
    QByteArray rows;
    // Only width × 4 bytes of each row are copied, so the packed data has no line padding: a 10 ×
    // 2 picture gives 80 bytes before compressing.
    const int rowBytes = pixels.width() * 4;
    rows.resize(qsizetype(rowBytes) * pixels.height());
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(rows.data() + qsizetype(y) * rowBytes, pixels.constScanLine(y),
                    std::size_t(rowBytes));
    return qCompress(rows, kPackLevel);
}

QImage unpackPixels(const QByteArray &packed, int width, int height)
{
    const QByteArray rows = qUncompress(packed);
    const int rowBytes = width * 4;
    // Damaged data uncompresses to the wrong size and is refused here, as is a width or height
    // that does not fit the rows.
    if (width <= 0 || height <= 0 || rows.size() != qsizetype(rowBytes) * height)
        return QImage();
    QImage pixels(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.scanLine(y), rows.constData() + qsizetype(y) * rowBytes,
                    std::size_t(rowBytes));
    return pixels;
}

QImage HistoryStep::unpackedPixels() const
{
    if (!pixels.isNull())
        return pixels;
    // Packed pixels carry no size, so they are read back at the fixed canvas size.
    return unpackPixels(packed, DesignCanvas::kWidth, DesignCanvas::kHeight);
}

CanvasImage HistoryStep::image() const
{
    QImage full = unpackedPixels();
    if (drawn)
        return CanvasImage(std::move(full), drawn);
    return CanvasImage(std::move(full));
}

void HistoryStep::pack()
{
    if (pixels.isNull())
        return;
    // A packing job already started is waited for and its result used; otherwise the pixels are
    // packed here, on the caller's thread.
    packed = packing.valid() ? packing.get() : packPixels(pixels);
    packing = {};
    pixels = QImage();
}

void HistoryStep::startPacking(JobRunner &runner)
{
    if (pixels.isNull() || packing.valid())
        return;
    // Ordered jobs all run, also when the store goes: the promise is always
    // kept.
    auto promise = std::make_shared<std::promise<QByteArray>>();
    packing = promise->get_future().share();
    runner.post(
        [promise, full = pixels](const JobControl &) { promise->set_value(packPixels(full)); });
}

bool HistoryStep::collect()
{
    // A wait of zero only polls, so record() never blocks on a job that is still running.
    if (!packing.valid() || packing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    pack();
    return true;
}

std::size_t HistoryStep::ownBytes() const
{
    return std::size_t(pixels.sizeInBytes()) + std::size_t(packed.size()) +
           std::size_t(thumbnail.sizeInBytes()) + design.size() +
           std::size_t(description.size()) * 2 + sizeof(HistoryStep);
}

HistoryStore::HistoryStore() = default;

HistoryStore::~HistoryStore() = default;

std::size_t HistoryStore::bytes() const
{
    // A step's list mostly extends the one before it (a DRAW adds to what
    // was there) and shares its blocks: those are counted once.
    std::size_t total = 0;
    const DrawnList *before = nullptr;
    for (const HistoryStep &step : m_steps) {
        total += step.ownBytes();
        const DrawnList *list = step.drawn.get();
        // If A holds 100 shapes and B extends it with 20, sharing the 100, B adds only 20 shapes'
        // bytes; B's base image counts only when its pixels are not A's.
        if (!list || list == before)
            continue;
        std::size_t shapes = list->shapes.size();
        if (before)
            shapes -= list->shapes.sharedWith(before->shapes);
        total += shapes * sizeof(DrawnShape);
        if (!before || list->base.constBits() != before->base.constBits())
            total += std::size_t(list->base.sizeInBytes());
        before = list;
    }
    return total;
}

const HistoryStep &HistoryStore::record(StepKind kind, const QString &description,
                                        std::string design, const CanvasImage &state,
                                        ColourValue background, const QDateTime &time)
{
    // A step taken from an earlier one starts a new branch.
    m_steps.erase(m_steps.begin() + (m_current + 1), m_steps.end());

    HistoryStep step;
    // Serials only grow, so dropping steps never lets a serial be reused.
    step.serial = m_nextSerial++;
    step.kind = kind;
    step.time = time;
    step.description = description;
    step.design = std::move(design);
    step.background = background;
    step.pixels = canvasPixels(state.pixels());
    step.drawn = state.drawn();
    step.thumbnail = step.pixels.scaled(kHistoryThumbnailSide, kHistoryThumbnailSide,
                                        Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_steps.push_back(std::move(step));
    m_current = size() - 1;

    // Older steps keep their pixels packed, packed on the side.
    if (size() > kHistoryFullFrames) {
        if (!m_packer)
            m_packer = std::make_unique<JobRunner>();
        // With 3 full frames, the fourth step packs index 0 and the fifth index 1: each record
        // packs just the step that has left the newest three.
        m_steps[m_steps.size() - 1 - kHistoryFullFrames].startPacking(*m_packer);
    }
    for (HistoryStep &earlier : m_steps)
        earlier.collect();
    // At least one step stays, even one that is larger than the byte limit on its own.
    while (size() > kHistoryMaxSteps || (size() > 1 && bytes() > kHistoryMaxBytes))
        dropOldest();
    changed();
    return m_steps.back();
}

void HistoryStore::dropOldest()
{
    m_steps.erase(m_steps.begin());
    --m_current;
    ++m_dropped;
}

void HistoryStore::setCurrent(int index)
{
    if (index < 0 || index >= size() || index == m_current)
        return;
    m_current = index;
    changed();
}

void HistoryStore::restore(std::vector<HistoryStep> steps, int current, int dropped)
{
    m_steps = std::move(steps);
    // The current step is clamped to the steps: with 3 steps, 7 becomes 2 and -1 becomes 0.
    m_current = m_steps.empty() ? -1 : std::clamp(current, 0, size() - 1);
    m_dropped = dropped;
    m_nextSerial = 0;
    for (const HistoryStep &step : m_steps)
        m_nextSerial = std::max(m_nextSerial, step.serial + 1);
    changed();
}

void HistoryStore::clear()
{
    restore({}, -1, 0);
}

void HistoryStore::changed()
{
    if (m_listener)
        m_listener();
}

} // namespace rsx
