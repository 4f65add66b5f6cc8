#include "ViewFiller.h"

#include "SmoothRaster.h"
#include "VectorShapes.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace rsx {

namespace {

// Pieces filled between two looks for a newer picture: a few milliseconds.
constexpr std::size_t kChunk = 8192;
// A run's curves come at least this often while it draws: no new shapes for
// this long, and the rest of the growth is filled on every core.
constexpr auto kQuiet = std::chrono::milliseconds(150);

std::size_t pointsOf(const VectorShape &shape)
{
    std::size_t points = 0;
    for (const std::vector<QPointF> &subpath : shape.subpaths)
        points += subpath.size();
    return points;
}

} // namespace

ViewFiller::ViewFiller(Ready ready) : m_ready(std::move(ready)) {}

ViewFiller::~ViewFiller()
{
    // The runner, destroyed next, runs the jobs still waiting: each sees
    // m_stop and returns at once, and the part being filled is cut short.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_incoming.clear();
}

void ViewFiller::setDrawing(const DrawnList &head, std::vector<DrawnShape> shapes)
{
    DrawnList start;
    start.background = head.background;
    start.base = head.base;
    start.startX = head.startX;
    start.startY = head.startY;
    start.startPhase = head.startPhase;
    std::uint64_t drawing = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The old drawing's growth still waiting is moot: filling it would
        // only hold up the new drawing's picture.
        drawing = ++m_drawing;
        m_incoming.clear();
        m_growthWaiting = false;
        m_drawingWaiting = true;
    }
    m_runner.post([this, drawing, start = std::move(start),
                   shapes = std::move(shapes)](const JobControl &control) {
        newDrawing(drawing, start, shapes);
        afterJob(control);
    });
}

void ViewFiller::addShapes(std::vector<DrawnShape> shapes)
{
    if (shapes.empty())
        return;
    std::uint64_t drawing = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lastShapes = Clock::now();
        m_incoming.insert(m_incoming.end(), std::make_move_iterator(shapes.begin()),
                          std::make_move_iterator(shapes.end()));
        if (m_growthWaiting)
            return; // the job waiting takes these too
        m_growthWaiting = true;
        drawing = m_drawing;
    }
    m_runner.post([this, drawing](const JobControl &control) {
        growth(drawing);
        afterJob(control);
    });
}

void ViewFiller::start(std::uint64_t generation, QSize size, double devicePixelRatio,
                       QColor background, const QImage &base, const QTransform &baseTransform,
                       const PieceFrame &frame)
{
    Start start;
    start.generation = generation;
    start.size = size;
    start.devicePixelRatio = devicePixelRatio;
    start.background = background;
    start.base = base;
    start.baseTransform = baseTransform;
    start.frame = frame;
    {
        // Pictures still waiting are moot; the drawing's changes are not.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_newest = generation;
        m_pictureWaiting = true;
    }
    m_runner.post([this, start = std::move(start)](const JobControl &control) {
        newPicture(start);
        afterJob(control);
    });
}

void ViewFiller::settle()
{
    // What has changed is handed out now, not at its time; again while
    // shapes keep coming from another thread.
    do {
        m_runner.post([this](const JobControl &) {
            if (m_changed)
                handOut();
        });
        m_runner.waitUntilIdle();
    } while (m_changed);
}

bool ViewFiller::take(Picture &shown)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_latest.serial <= shown.serial)
        return false;
    shown = m_latest;
    return true;
}

void ViewFiller::newDrawing(std::uint64_t drawing, const DrawnList &head,
                            const std::vector<DrawnShape> &shapes)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop || drawing != m_drawing)
            return;
        m_drawingWaiting = false;
    }
    m_shapes = std::make_unique<GrowingShapes>(head);
    for (const DrawnShape &shape : shapes)
        m_shapes->add(shape);
    // The picture shows another drawing: nothing more goes onto it.
    m_generation = 0;
}

void ViewFiller::growth(std::uint64_t drawing)
{
    std::vector<DrawnShape> shapes;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop || drawing != m_drawing)
            return;
        shapes.swap(m_incoming);
        m_growthWaiting = false;
    }
    if (!m_shapes)
        return;
    for (const DrawnShape &shape : shapes)
        m_shapes->add(shape);
    // The curves of a run drawing in the window: one core for them, the
    // other left to the run, while it goes on.
    if (m_generation != 0 && !superseded(m_generation))
        fillNew(true);
}

void ViewFiller::newPicture(const Start &start)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop || start.generation != m_newest)
            return;
        m_pictureWaiting = false;
    }
    startPicture(start);
}

void ViewFiller::afterJob(const JobControl &control)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return;
    }
    handOutWhenDue();
    if (!m_changed || m_handOutTimed.exchange(true))
        return;
    // Until it is due: the worker has nothing else to wait on, the
    // runner's thread keeps the time.
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(m_handed + m_frameTime - Clock::now());
    const int ms = int(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
    control.deliver([this, ms] {
        QTimer::singleShot(ms, Qt::PreciseTimer, &m_runner, [this] {
            m_runner.post([this](const JobControl &later) {
                m_handOutTimed = false;
                afterJob(later);
            });
        });
    });
}

// At most one picture a frame, and at most a tenth of the time spent
// handing pictures out.
void ViewFiller::handOut()
{
    const Clock::time_point start = Clock::now();
    hand();
    m_handed = Clock::now();
    m_frameTime =
        std::max<Clock::duration>(std::chrono::milliseconds(kFrameMs), 10 * (m_handed - start));
}

void ViewFiller::handOutWhenDue()
{
    if (m_changed && Clock::now() - m_handed >= m_frameTime)
        handOut();
}

bool ViewFiller::growthQuiet()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_growthWaiting && !m_drawingWaiting && !m_pictureWaiting &&
           Clock::now() - m_lastShapes >= kQuiet;
}

bool ViewFiller::superseded(std::uint64_t generation)
{
    // Stopping cuts a long part short too.
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop || m_newest != generation;
}

void ViewFiller::startPicture(const Start &start)
{
    m_filler.reset();
    m_generation = 0;
    m_image = QImage(start.size, QImage::Format_RGB32);
    if (m_image.isNull())
        return;
    if (start.base.isNull()) {
        m_image.fill(start.background);
    } else {
        // A picture from elsewhere: its pixels, smoothly enlarged, under
        // the shapes, as the smooth PNG draws it.
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(start.baseTransform);
        painter.drawImage(QPointF(0, 0), start.base);
    }
    // Only now: a painter would scale its drawing by it.
    m_image.setDevicePixelRatio(start.devicePixelRatio);
    m_filler = std::make_unique<SmoothFiller>(m_image);
    m_frame = start.frame;
    m_generation = start.generation;
    m_doneShape = 0;
    m_donePoint = 0;
    m_changed = true;
    if (m_shapes)
        fillNew(false);
}

void ViewFiller::fillNew(bool growth)
{
    int threads = growth ? 1 : 0;
    SmoothPieceList list(m_frame);
    const std::vector<VectorShape> &closed = m_shapes->closed();
    const VectorShape *open = m_shapes->open();
    std::size_t points = 0;
    for (std::size_t i = m_doneShape; i < closed.size(); ++i)
        points += pointsOf(closed[i]);
    list.reserve(points + (open ? pointsOf(*open) : 0));
    for (std::size_t i = m_doneShape; i < closed.size(); ++i)
        list.add(closed[i], i == m_doneShape ? m_donePoint : 0);
    if (open)
        list.add(*open, closed.size() == m_doneShape ? m_donePoint : 0);
    m_doneShape = closed.size();
    m_donePoint = open ? pointsOf(*open) : 0;
    const std::vector<SmoothPiece> pieces = list.take();
    for (std::size_t from = 0; from < pieces.size(); from += kChunk) {
        if (superseded(m_generation)) {
            // Cut short: nothing more goes onto this picture.
            m_generation = 0;
            m_changed = false;
            return;
        }
        const std::size_t to = std::min(pieces.size(), from + kChunk);
        // Growth that has stopped coming (the run has ended) is all there
        // is left to show: every core for the rest of it.
        if (threads == 1 && growthQuiet())
            threads = 0;
        m_filler->fill(pieces.data() + from, pieces.data() + to, threads);
        m_changed = true;
        // Growth shows as it is filled, not only once a long part is done:
        // the curves of a heavy run come in as the run draws them. (A new
        // picture shows only whole: until then the older one stays.)
        if (growth && to < pieces.size())
            handOutWhenDue();
    }
}

void ViewFiller::hand()
{
    Picture picture;
    picture.serial = ++m_serial;
    picture.generation = m_generation;
    // A picture the window no longer holds is used again: a fresh one of
    // this size costs as much in new pages as its copy does. The window
    // lets go of pictures only in take(), under the same lock.
    QImage *spare = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (QImage &image : m_spares)
            if (image.isDetached() && image.size() == m_image.size())
                spare = &image;
        if (!spare) {
            m_spares.erase(m_spares.begin());
            m_spares.emplace_back(m_image.size(), m_image.format());
            spare = &m_spares.back();
        }
    }
    if (!spare->isNull() && m_filler) {
        m_filler->picture(*spare);
        spare->setDevicePixelRatio(m_image.devicePixelRatio());
    }
    picture.image = *spare;
    m_changed = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_latest = picture;
    }
    m_ready();
}

} // namespace rsx
