#include "ViewFiller.h"

#include "SmoothRaster.h"
#include "VectorShapes.h"

#include <QPainter>

#include <algorithm>
#include <chrono>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace rsx {

namespace {

// Pieces filled between two looks for a newer picture: a few milliseconds.
constexpr std::size_t kChunk = 8192;
// A run's curves come at least this often while it draws: no new shapes for
// this long, and the rest of the growth is filled on every core.
constexpr auto kQuiet = std::chrono::milliseconds(150);

using Clock = std::chrono::steady_clock;

std::size_t pointsOf(const VectorShape &shape)
{
    std::size_t points = 0;
    for (const std::vector<QPointF> &subpath : shape.subpaths)
        points += subpath.size();
    return points;
}

} // namespace

ViewFiller::ViewFiller(Ready ready) : m_ready(std::move(ready)), m_thread([this] { run(); }) {}

ViewFiller::~ViewFiller()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void ViewFiller::push(Job job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (job.kind == Job::Kind::Picture) {
            m_newest = job.generation;
            // Pictures still waiting are moot; the drawing's changes are not.
            m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(),
                                        [](const Job &j) { return j.kind == Job::Kind::Picture; }),
                         m_jobs.end());
        } else if (job.kind == Job::Kind::Drawing) {
            // A new drawing makes the old one's growth still waiting moot:
            // filling it would only hold up the new drawing's picture.
            m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(),
                                        [](const Job &j) { return j.kind != Job::Kind::Picture; }),
                         m_jobs.end());
        } else {
            m_lastShapes = Clock::now();
        }
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

void ViewFiller::setDrawing(const DrawnList &head, std::vector<DrawnShape> shapes)
{
    Job job;
    job.kind = Job::Kind::Drawing;
    job.head.background = head.background;
    job.head.base = head.base;
    job.head.startX = head.startX;
    job.head.startY = head.startY;
    job.head.startPhase = head.startPhase;
    job.shapes = std::move(shapes);
    push(std::move(job));
}

void ViewFiller::addShapes(std::vector<DrawnShape> shapes)
{
    if (shapes.empty())
        return;
    Job job;
    job.kind = Job::Kind::Shapes;
    job.shapes = std::move(shapes);
    push(std::move(job));
}

void ViewFiller::start(std::uint64_t generation, QSize size, double devicePixelRatio,
                       QColor background, const QImage &base, const QTransform &baseTransform,
                       const PieceFrame &frame)
{
    Job job;
    job.kind = Job::Kind::Picture;
    job.generation = generation;
    job.size = size;
    job.devicePixelRatio = devicePixelRatio;
    job.background = background;
    job.base = base;
    job.baseTransform = baseTransform;
    job.frame = frame;
    push(std::move(job));
}

void ViewFiller::settle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_settling = true;
    m_wake.notify_all();
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy && !m_changed; });
    m_settling = false;
}

bool ViewFiller::take(Picture &shown)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_latest.serial <= shown.serial)
        return false;
    shown = m_latest;
    return true;
}

void ViewFiller::run()
{
#ifdef __linux__
    // Below the window's thread, so that a run drawing while the view fills
    // keeps its pace; the filler's helpers started from here inherit it.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
#endif
    m_handed = Clock::now() - m_frameTime;
    for (;;) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The next job; or, when the picture has changed, the time to hand
        // it out (or someone waiting for it).
        if (m_changed)
            m_wake.wait_until(lock, m_handed + m_frameTime,
                              [this] { return m_stop || !m_jobs.empty() || m_settling; });
        else
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_stop)
            return;
        m_busy = true;
        if (m_jobs.empty()) {
            lock.unlock();
            if (m_changed)
                handOut();
        } else {
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Shapes that queued up while the filler was busy are filled as
            // one part.
            while (job.kind == Job::Kind::Shapes && !m_jobs.empty() &&
                   m_jobs.front().kind == Job::Kind::Shapes) {
                const std::vector<DrawnShape> &more = m_jobs.front().shapes;
                job.shapes.insert(job.shapes.end(), more.begin(), more.end());
                m_jobs.pop_front();
            }
            lock.unlock();
            work(job);
            handOutWhenDue();
        }
        lock.lock();
        m_busy = false;
        lock.unlock();
        m_idle.notify_all();
    }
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
    return m_jobs.empty() && Clock::now() - m_lastShapes >= kQuiet;
}

bool ViewFiller::superseded(std::uint64_t generation)
{
    // Stopping cuts a long part short too.
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop || m_newest != generation;
}

void ViewFiller::work(Job &job)
{
    switch (job.kind) {
    case Job::Kind::Drawing:
        m_shapes = std::make_unique<GrowingShapes>(job.head);
        for (const DrawnShape &shape : job.shapes)
            m_shapes->add(shape);
        // The picture shows another drawing: nothing more goes onto it.
        m_generation = 0;
        break;
    case Job::Kind::Shapes:
        if (!m_shapes)
            break;
        for (const DrawnShape &shape : job.shapes)
            m_shapes->add(shape);
        // The curves of a run drawing in the window: one core for them,
        // the other left to the run, while it goes on.
        if (m_generation != 0 && !superseded(m_generation))
            fillNew(true);
        break;
    case Job::Kind::Picture:
        if (!superseded(job.generation))
            startPicture(job);
        break;
    }
}

void ViewFiller::startPicture(const Job &job)
{
    m_filler.reset();
    m_generation = 0;
    m_image = QImage(job.size, QImage::Format_RGB32);
    if (m_image.isNull())
        return;
    if (job.base.isNull()) {
        m_image.fill(job.background);
    } else {
        // A picture from elsewhere: its pixels, smoothly enlarged, under
        // the shapes, as the smooth PNG draws it.
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(job.baseTransform);
        painter.drawImage(QPointF(0, 0), job.base);
    }
    // Only now: a painter would scale its drawing by it.
    m_image.setDevicePixelRatio(job.devicePixelRatio);
    m_filler = std::make_unique<SmoothFiller>(m_image);
    m_frame = job.frame;
    m_generation = job.generation;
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
