#include "LargeView.h"

#include "CanvasExport.h"
#include "ColourQt.h"
#include "DesignCanvas.h"
#include "DrawnList.h"
#include "ExportFormats.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace rsx {

namespace {

constexpr int kCanvasWidth = DesignCanvas::kWidth;
constexpr int kCanvasHeight = DesignCanvas::kHeight;
// A wheel notch or a key press zooms by this much.
constexpr double kZoomStep = 1.25;
// Dragging keeps at least this much of the canvas in view (device pixels).
constexpr int kKeepInView = 32;

QColor surround()
{
    return QColor(0x3c, 0x3c, 0x3c);
}

} // namespace

LargeView::LargeView(const DesignCanvas &canvas, QWidget *parent)
    : QWidget(parent), m_canvas(canvas)
{
    // Every pixel is painted: the drawing and the surround.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(64, 64);
    m_dpr = devicePixelRatioF();
    // The filler's thread says a picture is ready; the window's thread
    // takes it.
    connect(this, &LargeView::pictureFilled, this, &LargeView::pictureReady, Qt::QueuedConnection);
    m_pictureTimer.setSingleShot(true);
    connect(&m_pictureTimer, &QTimer::timeout, this, &LargeView::takePicture);
    m_handOverTimer.setSingleShot(true);
    m_handOverTimer.setInterval(kHandOverMs);
    connect(&m_handOverTimer, &QTimer::timeout, this, &LargeView::handOver);
    m_filler = std::make_unique<ViewFiller>([this] { emit pictureFilled(); });
}

LargeView::~LargeView()
{
    m_filler.reset();
}

void LargeView::follow()
{
    if (m_following && m_canvas.changes() == m_seenChanges)
        return;
    const DrawnList &list = m_canvas.drawn();
    const bool grown = m_following && m_canvas.generation() == m_seenGeneration &&
                       list.shapes.size() >= m_seenShapes;
    const std::size_t from = m_seenShapes;
    m_seenChanges = m_canvas.changes();
    m_seenGeneration = m_canvas.generation();
    m_seenShapes = list.shapes.size();
    // The shapes go to the filler's thread as they are: making them true
    // curves and pieces is its work, not the drawing run's.
    if (grown) {
        // Gathered and handed over a few times a frame rather than once a
        // curve: the filler is woken less often and fills larger parts.
        // In parts small enough for the heap to give the same memory again
        // (a part the size of a mapping would cost fresh pages each time).
        if (!m_pendingAge.isValid()) {
            m_pendingAge.start();
            m_handOverTimer.start();
            m_pending.reserve(kHandOverShapes);
        }
        const std::size_t needed = m_pending.size() + (list.shapes.size() - from);
        if (needed > m_pending.capacity())
            m_pending.reserve(std::max(needed, 2 * m_pending.capacity()));
        for (std::size_t i = from; i < list.shapes.size(); ++i)
            m_pending.push_back(list.shapes[i]);
        if (m_pendingAge.elapsed() >= kHandOverMs || m_pending.size() >= kHandOverShapes / 2)
            handOver();
        return;
    }
    // Anything else is a new drawing: the growth still gathered or queued
    // belongs to the old one, and the whole list is drawn afresh at once
    // (it is all there is to show), on every core, as a zoom draws it.
    m_pending.clear();
    m_pendingAge.invalidate();
    m_handOverTimer.stop();
    std::vector<DrawnShape> shapes;
    shapes.reserve(list.shapes.size());
    for (const DrawnShape &shape : list.shapes)
        shapes.push_back(shape);
    m_filler->setDrawing(list, std::move(shapes));
    m_following = true;
    redraw();
}

void LargeView::handOver()
{
    m_handOverTimer.stop();
    m_pendingAge.invalidate();
    if (!m_pending.empty())
        m_filler->addShapes(std::exchange(m_pending, {}));
}

void LargeView::setGhost(const QImage &ghost)
{
    if (ghost.isNull() && m_ghost.isNull())
        return;
    m_ghost = ghost;
    update();
}

void LargeView::setZoom(double zoom)
{
    setZoom(zoom, QPointF(width(), height()) / 2);
}

void LargeView::setZoom(double zoom, QPointF anchor)
{
    setScale(std::clamp(zoom, kMinZoom, kMaxZoom) * m_dpr, anchor * m_dpr);
}

void LargeView::zoomIn()
{
    setZoom(zoom() * kZoomStep);
}

void LargeView::zoomOut()
{
    setZoom(zoom() / kZoomStep);
}

void LargeView::fit()
{
    const QSize device = deviceSize();
    const double scale =
        std::min(double(device.width()) / kCanvasWidth, double(device.height()) / kCanvasHeight);
    m_scale = std::clamp(scale, kMinZoom * m_dpr, kMaxZoom * m_dpr);
    const QSize canvas = canvasSize();
    m_origin =
        QPoint((device.width() - canvas.width()) / 2, (device.height() - canvas.height()) / 2);
    m_fit = true;
    m_stale = true;
    update();
    emit zoomChanged(zoom());
}

void LargeView::pan(QPoint delta)
{
    if (delta.isNull())
        return;
    m_origin += QPoint(int(std::lround(delta.x() * m_dpr)), int(std::lround(delta.y() * m_dpr)));
    keepInView();
    m_fit = false;
    m_stale = true;
    update();
}

QImage LargeView::picture()
{
    drawing();
    QImage out(deviceSize(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    out.fill(surround());
    const QRect area = m_shownPlacing.area;
    const QImage &shown = m_picture.image;
    for (int y = 0; y < shown.height(); ++y)
        std::memcpy(out.scanLine(area.y() + y) + area.x() * 4, shown.constScanLine(y),
                    std::size_t(shown.width()) * 4);
    return out;
}

const QImage &LargeView::drawing()
{
    handOver();
    ensureDrawn();
    m_filler->settle();
    takePicture();
    return m_picture.image;
}

QRect LargeView::canvasRect() const
{
    return QRect(m_origin, canvasSize());
}

void LargeView::paintEvent(QPaintEvent *)
{
    ensureDrawn();
    QPainter painter(this);
    painter.fillRect(rect(), surround());
    // The newest picture filled, where its part of the canvas lies now: an
    // older one shows moved (and for a moment scaled) until the one of the
    // view as it is now has been filled.
    const Placing &was = m_shownPlacing;
    const double ratio =
        double(canvasSize().width()) / std::max(1L, std::lround(kCanvasWidth * was.scale));
    const QRectF area((QPointF(m_origin) + QPointF(was.area.topLeft() - was.origin) * ratio) /
                          m_dpr,
                      QSizeF(was.area.size()) * ratio / m_dpr);
    if (!m_picture.image.isNull()) {
        QElapsedTimer cost;
        cost.start();
        if (ratio != 1)
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, m_picture.image);
        m_paintMs = double(cost.nsecsElapsed()) / 1e6;
    }
    if (!m_ghost.isNull()) {
        const QRect canvas = canvasRect();
        const QRectF inView(QPointF(m_placing.area.topLeft()) / m_dpr,
                            QSizeF(m_placing.area.size()) / m_dpr);
        painter.setClipRect(inView);
        painter.setOpacity(0.5);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(canvas.topLeft()) / m_dpr, QSizeF(canvas.size()) / m_dpr),
                          m_ghost);
    }
}

void LargeView::resizeEvent(QResizeEvent *)
{
    if (m_fit) {
        fit();
    } else {
        keepInView();
        m_stale = true;
    }
}

void LargeView::wheelEvent(QWheelEvent *event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        setZoom(zoom() * std::pow(kZoomStep, notches), event->position());
    event->accept();
}

void LargeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_dragFrom = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void LargeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    pan(at - m_dragFrom);
    m_dragFrom = at;
}

void LargeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

QSize LargeView::deviceSize() const
{
    return QSize(int(std::lround(width() * m_dpr)), int(std::lround(height() * m_dpr)));
}

// The smooth PNG's proportions: its height follows from its width.
QSize LargeView::canvasSize() const
{
    const int w = std::max(1, int(std::lround(kCanvasWidth * m_scale)));
    const int h = std::max(1, int(std::lround(double(kCanvasHeight) * w / kCanvasWidth)));
    return {w, h};
}

void LargeView::setScale(double scale, QPointF anchor)
{
    const double before = double(canvasSize().width()) / kCanvasWidth;
    const QPointF point = (anchor - QPointF(m_origin)) / before;
    m_scale = scale;
    const double after = double(canvasSize().width()) / kCanvasWidth;
    const QPointF origin = anchor - point * after;
    m_origin = QPoint(int(std::lround(origin.x())), int(std::lround(origin.y())));
    keepInView();
    m_fit = false;
    m_stale = true;
    update();
    emit zoomChanged(zoom());
}

void LargeView::keepInView()
{
    const QSize device = deviceSize(), canvas = canvasSize();
    const auto keep = [](int origin, int size, int view) {
        const int least = std::min(kKeepInView, std::min(size, view));
        return std::clamp(origin, least - size, view - least);
    };
    m_origin = QPoint(keep(m_origin.x(), canvas.width(), device.width()),
                      keep(m_origin.y(), canvas.height(), device.height()));
}

void LargeView::ensureDrawn()
{
    // Moved to a screen of another pixel density: the same zoom there.
    if (const double dpr = devicePixelRatioF(); dpr != m_dpr) {
        m_scale *= dpr / m_dpr;
        m_origin = QPoint(int(std::lround(m_origin.x() * dpr / m_dpr)),
                          int(std::lround(m_origin.y() * dpr / m_dpr)));
        m_dpr = dpr;
        m_stale = true;
        if (m_fit)
            fit();
    }
    if (!m_following)
        follow();
    if (m_stale)
        redraw();
}

PieceFrame LargeView::frame() const
{
    const QSize canvas = canvasSize();
    PieceFrame f;
    f.scaleX = double(canvas.width()) / kCanvasWidth;
    f.scaleY = double(canvas.height()) / kCanvasHeight;
    const QRect &area = m_placing.area;
    f.originX = area.x() - m_origin.x();
    f.originY = area.y() - m_origin.y();
    f.width = area.width();
    f.height = area.height();
    return f;
}

void LargeView::redraw()
{
    m_stale = false;
    m_placing = Placing{m_scale, m_origin, canvasRect() & QRect(QPoint(0, 0), deviceSize())};
    m_placings[++m_generation] = m_placing;
    const DrawnList &list = m_canvas.drawn();
    const PieceFrame f = frame();
    QTransform baseTransform;
    baseTransform.translate(-f.originX, -f.originY);
    baseTransform.scale(f.scaleX, f.scaleY);
    m_filler->start(m_generation, m_placing.area.size(), m_dpr, toQColor(list.background),
                    list.base, baseTransform, f);
}

// Pictures come as fast as the filler's frames while a run draws, and each
// costs the window's thread a paint of the whole view: they are shown at
// most so often that painting them takes a small share of its time.
void LargeView::pictureReady()
{
    const double gap = kPaintShare * m_paintMs;
    const qint64 wait = m_shownAge.isValid() ? std::llround(gap) - m_shownAge.elapsed() : qint64(0);
    if (wait <= 0)
        takePicture();
    else if (!m_pictureTimer.isActive())
        m_pictureTimer.start(int(wait));
}

void LargeView::takePicture()
{
    m_pictureTimer.stop();
    if (!m_filler->take(m_picture))
        return;
    m_shownAge.start();
    ++m_picturesTaken;
    const auto placing = m_placings.find(m_picture.generation);
    if (placing == m_placings.end())
        return;
    m_shownPlacing = placing->second;
    // No older picture can come after this one.
    m_placings.erase(m_placings.begin(), placing);
    update();
}

LargeViewWindow::LargeViewWindow(const DesignCanvas &canvas, QWidget *parent)
    : QMainWindow(parent), m_view(new LargeView(canvas, this)), m_zoomLabel(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Large view"));
    setCentralWidget(m_view);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *exportAction = file->addAction(QStringLiteral("&Export view as PNG"));
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(exportAction, &QAction::triggered, this, &LargeViewWindow::exportRequested);
    file->addSeparator();
    QAction *closeAction = file->addAction(QStringLiteral("&Close"));
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction *in = view->addAction(QStringLiteral("Zoom &in"));
    in->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
                      QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    connect(in, &QAction::triggered, m_view, &LargeView::zoomIn);
    QAction *out = view->addAction(QStringLiteral("Zoom &out"));
    out->setShortcuts({QKeySequence(Qt::Key_Minus), QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(out, &QAction::triggered, m_view, &LargeView::zoomOut);
    QAction *fitAction = view->addAction(QStringLiteral("&Fit to window"));
    fitAction->setShortcut(QKeySequence(Qt::Key_0));
    connect(fitAction, &QAction::triggered, m_view, &LargeView::fit);
    view->addSeparator();
    QAction *full = view->addAction(QStringLiteral("F&ull screen"));
    full->setShortcut(QKeySequence(Qt::Key_F11));
    connect(full, &QAction::triggered, this, &LargeViewWindow::toggleFullScreen);

    statusBar()->addPermanentWidget(m_zoomLabel);
    const auto showZoom = [this](double zoom) {
        m_zoomLabel->setText(QStringLiteral("%1 %").arg(std::lround(zoom * 100)));
    };
    connect(m_view, &LargeView::zoomChanged, this, showZoom);
    showZoom(m_view->zoom());
    resize(900, 900);
}

// Through the one PNG writer of the exports: the view's pixels are a picture
// from elsewhere, written at scale 1 exactly as they are.
bool LargeViewWindow::writeView(const QString &path, const std::string &design,
                                QString *errorString) const
{
    ExportOptions options;
    options.format = ExportFormat::Png;
    options.design = design;
    return writeExport(CanvasImage(m_view->picture()), options, path, errorString);
}

void LargeViewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && isFullScreen())
        showNormal();
    else
        QMainWindow::keyPressEvent(event);
}

void LargeViewWindow::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

} // namespace rsx
