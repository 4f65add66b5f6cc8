#include "Animation.h"

#include "CanvasExport.h"
#include "ColourQt.h"
#include "DesignCanvas.h"
#include "DrawnList.h"
#include "GifAnimation.h"
#include "GifPalette.h"
#include "SmoothPieces.h"
#include "SmoothRaster.h"
#include "VectorShapes.h"
#include "WebpAnimation.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace rsx {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rsx::Animation", text);
}

bool failed(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return false;
}

// What is wrong with the options, or an empty string.
QString optionsFault(const AnimationOptions &options)
{
    if (options.width < 0 || options.width > kMaxPngWidth)
        return tr("the width must be 1 to 16384 pixels.");
    if (options.width == 0 && (options.scale < 1 || options.scale > kMaxPngScale))
        return tr("the scale must be 1 to 16.");
    if (options.delay < kMinFrameDelay || options.delay > kMaxFrameDelay)
        return tr("the delay must be 20 to 60000 milliseconds.");
    if (options.hold < 0 || options.hold > kMaxFrameDelay)
        return tr("the last frame's hold must be 0 to 60000 milliseconds.");
    if (options.loops < 0 || options.loops > kMaxLoops)
        return tr("the number of plays must be 0 (for ever) to 65535.");
    if (options.curveFrames < 0 || options.curveFrames > kMaxCurveFrames)
        return tr("the frames for one curve must be 0 (about four seconds) to 1000.");
    const QSize size = animationSize(options);
    if (options.format == AnimationFormat::Webp &&
        (size.width() > kMaxWebpSide || size.height() > kMaxWebpSide))
        return tr("a WebP animation can be at most 16383 pixels wide and high.");
    return {};
}

// The frames go to one of the two writers.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual bool add(const QImage &frame, int delay) = 0;
    virtual bool finish() = 0;
    virtual QString errorString() const = 0;
};

class GifSink : public FrameSink {
public:
    GifSink(QIODevice *device, QSize size, std::vector<QRgb> palette, int loops)
        : m_gif(device, size, std::move(palette), loops)
    {
    }
    bool add(const QImage &frame, int delay) override { return m_gif.add(frame, delay); }
    bool finish() override { return m_gif.finish(); }
    QString errorString() const override { return m_gif.errorString(); }

private:
    GifAnimation m_gif;
};

class WebpSink : public FrameSink {
public:
    WebpSink(QIODevice *device, QSize size, int loops, QRgb background)
        : m_device(device), m_webp(size, loops, background)
    {
    }
    bool add(const QImage &frame, int delay) override { return m_webp.add(frame, delay); }
    bool finish() override { return m_webp.finish(m_device); }
    QString errorString() const override { return m_webp.errorString(); }

private:
    QIODevice *m_device;
    WebpAnimation m_webp;
};

// The colours of the pieces, each once, in the order they are first drawn.
std::vector<QRgb> pieceColours(const std::vector<SmoothPiece> &pieces)
{
    std::vector<QRgb> out;
    QRgb last = 0;
    for (const SmoothPiece &p : pieces) {
        if (!out.empty() && p.colour == last)
            continue;
        last = p.colour;
        if (std::find(out.begin(), out.end(), p.colour) == out.end())
            out.push_back(p.colour);
    }
    return out;
}

} // namespace

QSize animationSize(const AnimationOptions &options)
{
    PngOptions png;
    png.scale = options.scale;
    png.width = options.width;
    return pngSize(png);
}

std::vector<std::size_t> animationFrames(const DrawnList &list, int curveFrames, int delay)
{
    const auto &shapes = list.shapes;
    const std::size_t count = shapes.size();
    std::vector<std::size_t> ends;
    if (count == 0)
        return ends;
    // Every curve starts with its plotstart; anything drawn before the first
    // belongs to the first curve.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < count; ++i)
        if (shapes[i].kind == DrawnKind::PlotStart)
            starts.push_back(i);
    starts.push_back(count);
    // DRAW without a series draws its curve twice over: curves that only
    // trace the one before again (in whatever colours) are one curve here.
    const auto retraces = [&](std::size_t curve) {
        const std::size_t a = starts[curve - 1], b = starts[curve];
        if (starts[curve + 1] - b != b - a)
            return false;
        for (std::size_t i = 0; i < b - a; ++i) {
            const DrawnShape &p = shapes[a + i], &q = shapes[b + i];
            if (p.kind != q.kind || p.x != q.x || p.y != q.y || p.radius != q.radius ||
                p.width != q.width || p.style != q.style)
                return false;
        }
        return true;
    };
    bool single = true;
    for (std::size_t curve = 1; curve + 1 < starts.size() && single; ++curve)
        single = retraces(curve);
    if (!single) {
        ends.assign(starts.begin() + 1, starts.end());
        return ends;
    }
    // A single curve: equal shares of its shapes (its points); the passes
    // over it again come with the last.
    const std::size_t points = starts[1];
    std::size_t frames = std::size_t(
        curveFrames > 0 ? curveFrames : std::max(1L, std::lround(4000.0 / std::max(1, delay))));
    frames = std::min(frames, points);
    for (std::size_t k = 1; k < frames; ++k)
        ends.push_back(points * k / frames);
    ends.push_back(count);
    return ends;
}

std::vector<int> frameDelays(int frames, const AnimationOptions &options)
{
    std::vector<int> out(std::size_t(std::max(0, frames)), options.delay);
    if (!out.empty())
        out.back() = std::max(options.delay, options.hold);
    return out;
}

namespace {

bool animate(const DrawnList &list, const AnimationOptions &options, QIODevice *device,
             const AnimationProgress &progress, QString *error)
{
    if (const QString fault = optionsFault(options); !fault.isEmpty())
        return failed(fault, error);
    if (!device || !device->isWritable())
        return failed(tr("the file is not open for writing."), error);
    const std::vector<std::size_t> ends = animationFrames(list, options.curveFrames, options.delay);
    if (ends.empty())
        return failed(tr("there is nothing drawn to animate."), error);

    const QSize size = animationSize(options);
    QImage picture = smoothBase(list, size.width());
    QImage frame(size, QImage::Format_RGB32);
    if (picture.isNull() || frame.isNull() || picture.size() != size)
        throw std::bad_alloc();

    // The whole picture's pieces, cut where each frame ends: the frames add
    // up to exactly the smooth PNG.
    std::vector<std::size_t> cuts;
    std::vector<SmoothPiece> pieces;
    {
        std::vector<ShapePlace> places;
        const std::vector<VectorShape> shapes = vectorShapes(list, ends, &places);
        pieces = smoothPieces(shapes, double(size.width()) / DesignCanvas::kWidth,
                              double(size.height()) / DesignCanvas::kHeight, size.width(),
                              size.height(), places, &cuts);
    }

    const QRgb background = toQRgb(list.background);
    std::unique_ptr<FrameSink> sink;
    if (options.format != AnimationFormat::Webp) {
        // The palette also has room for the colours of the finished picture
        // where lines of different colours blend (or of a picture from
        // elsewhere it was drawn on).
        QImage finished = picture.copy();
        if (finished.isNull())
            throw std::bad_alloc();
        {
            SmoothFiller filler(finished);
            filler.fill(pieces.data(), pieces.data() + pieces.size());
            filler.finish();
        }
        sink = std::make_unique<GifSink>(
            device, size, gifPalette(pieceColours(pieces), background, 255, &finished),
            options.loops);
    } else
        sink = std::make_unique<WebpSink>(device, size, options.loops, background);

    SmoothFiller filler(picture);
    const std::vector<int> delays = frameDelays(int(ends.size()), options);
    std::size_t done = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        if (progress.cancelled && progress.cancelled())
            return failed(tr("the export was cancelled."), error);
        filler.fill(pieces.data() + done, pieces.data() + cuts[k]);
        done = cuts[k];
        filler.picture(frame);
        if (!sink->add(frame, delays[k]))
            return failed(sink->errorString(), error);
        if (progress.progress)
            progress.progress(double(k + 1) / double(ends.size() + 1));
    }
    if (progress.cancelled && progress.cancelled())
        return failed(tr("the export was cancelled."), error);
    if (!sink->finish())
        return failed(sink->errorString(), error);
    if (progress.progress)
        progress.progress(1);
    return true;
}

} // namespace

bool writeAnimation(const DrawnList &list, const AnimationOptions &options, QIODevice *device,
                    const AnimationProgress &progress, QString *error)
{
    try {
        return animate(list, options, device, progress, error);
    } catch (const std::bad_alloc &) {
        // The frames' own buffers and the encoders' beside the picture.
        const QSize size = animationSize(options);
        return failed(tr("there is not enough memory for frames of %1 × %2 pixels.")
                          .arg(size.width())
                          .arg(size.height()),
                      error);
    }
}

} // namespace rsx
