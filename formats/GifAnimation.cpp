/*
 * Encodes an animated GIF through giflib: GifAnimation's add and finish drive a Private that holds
 * the encoder, the palette lookup and the picture shown so far. Giflib's output goes through
 * Private::output into a buffer that flush writes to the device in kChunk pieces. Any failure sets
 * `failed`, and after that output accepts no more bytes and every call returns false. The first
 * add opens the encoder and makes a full frame; each later one compares itself with the shown
 * picture and either lengthens the held frame or writes it and holds the new one. finish writes
 * the last held frame, closes the encoder and flushes what is left.
 */
#include "GifAnimation.h"

#include "GifPalette.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImage>
#include <QRect>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace rsx {

namespace {

// Translated in the rsx::GifAnimation context; these are the sentences errorString returns.
QString tr(const char *text)
{
    return QCoreApplication::translate("rsx::GifAnimation", text);
}

// Index 255 is kept for the pixels a frame leaves as they were.
constexpr std::uint8_t kUnchanged = 255;

// The device is written in pieces of this size, not in giflib's blocks of
// 255 bytes.
constexpr int kChunk = 1 << 16;

} // namespace

struct GifAnimation::Private {
    QIODevice *device;
    QSize size;
    std::vector<QRgb> palette;
    int loops;
    // Declared after `palette` so that the constructor's nearest(palette) sees the moved-in
    // palette; members are initialised in declaration order.
    NearestColour nearest;
    // Null until the first add opens it and again once finish takes it; the destructor frees it
    // only while it is set.
    GifFileType *gif = nullptr;
    QByteArray buffer;
    // Kept from the first failure: fail leaves a set error alone, so a device error is not
    // replaced by the giflib code reported for the same write.
    QString error;
    bool failed = false;

    // The picture as shown so far: its pixels and their palette entries.
    std::vector<QRgb> shownPixels;
    std::vector<std::uint8_t> shownIndices;
    // The entries of the frame being made where they change; kUnchanged
    // elsewhere (cleared after each frame, over its rectangle only).
    std::vector<std::uint8_t> changes;

    // A frame as written: its rectangle and that rectangle's entries, row
    // by row.
    struct Frame {
        QRect rect;
        std::vector<std::uint8_t> pixels;
        bool transparent = false;
        // Used only to round the delay where it ends; the first frame starts at 0 and each later
        // one at the end of the one before.
        long long start = 0; // when it shows, in milliseconds from the start
        long long delay = 0;
    };
    Frame held; // the frame held back, when `holding`
    Frame next;
    bool holding = false;

    Private(QIODevice *d, QSize s, std::vector<QRgb> p, int l)
        : device(d), size(s), palette(std::move(p)), loops(l), nearest(palette)
    {
    }

    // Giflib's write callback: returning less than `length` reports a write error to giflib, so
    // once failed every block is refused.
    static int output(GifFileType *gif, const GifByteType *data, int length)
    {
        auto *self = static_cast<Private *>(gif->UserData);
        if (self->failed)
            return 0;
        self->buffer.append(reinterpret_cast<const char *>(data), length);
        if (self->buffer.size() >= kChunk && !self->flush())
            return 0;
        return length;
    }

    bool flush()
    {
        if (buffer.isEmpty())
            return true;
        // A short write counts as a failure, with the device's own reason.
        if (device->write(buffer) != buffer.size()) {
            error = device->errorString();
            failed = true;
            return false;
        }
        buffer.clear();
        return true;
    }

    bool fail(int code)
    {
        if (error.isEmpty())
            error = tr("the GIF encoder failed (%1).").arg(QString::fromUtf8(GifErrorString(code)));
        failed = true;
        return false;
    }

    // True for any result but GIF_ERROR; otherwise records gif->Error, or a write failure when no
    // encoder exists.
    bool check(int result)
    {
        return result != GIF_ERROR || fail(gif ? gif->Error : E_GIF_ERR_WRITE_FAILED);
    }

    bool open()
    {
        int code = 0;
        gif = EGifOpen(this, &Private::output, &code);
        if (!gif)
            return fail(code);
        // GIF89a, which the graphics control and application extensions need.
        EGifSetGifVersion(gif, true);
        ColorMapObject *map = GifMakeMapObject(256, nullptr);
        if (!map)
            return fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        // All 256 entries are written, those past the palette filled with its first colour; the
        // constructor keeps the palette to 255, so entry 255 is never one of its colours.
        for (int i = 0; i < 256; ++i) {
            const QRgb c = palette[std::size_t(i) < palette.size() ? std::size_t(i) : 0];
            map->Colors[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
        }
        // 8 bits of colour resolution, background entry 0, the global colour map every frame uses.
        const bool ok = check(EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, map));
        GifFreeMapObject(map);
        if (!ok)
            return false;
        // A GIF without a NETSCAPE2.0 block plays once, so loops 1 needs none.
        if (loops == 1)
            return true;
        // The block counts plays after the first, 0 for ever, little-endian: loops 3 gives repeats
        // 2, bytes 1, 2, 0.
        const int repeats = loops == 0 ? 0 : loops - 1;
        const GifByteType count[3] = {1, GifByteType(repeats & 0xff), GifByteType(repeats >> 8)};
        return check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE)) &&
               check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0")) &&
               check(EGifPutExtensionBlock(gif, 3, count)) && check(EGifPutExtensionTrailer(gif));
    }

    bool write(const Frame &frame)
    {
        const QRect &rect = frame.rect;
        GraphicsControlBlock control;
        // Each frame stays drawn under the next, which is what lets a later frame carry only its
        // changes.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        // Rounded where it ends, so that the errors do not add up.
        const auto hundredths = [](long long ms) { return (ms + 5) / 10; };
        // At 25 ms a frame the first spans 0 to 25 ms, hundredths 0 and 3, giving 3; the second 25
        // to 50 ms, hundredths 3 and 5, giving 2; the sum stays on the true time.
        control.DelayTime =
            int(std::min(65535LL, hundredths(frame.start + frame.delay) - hundredths(frame.start)));
        control.TransparentColor = frame.transparent ? kUnchanged : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // No local colour map and not interlaced: the rows go in order, top to bottom.
        if (!check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension)) ||
            !check(EGifPutImageDesc(gif, rect.x(), rect.y(), rect.width(), rect.height(), false,
                                    nullptr)))
            return false;
        for (int y = 0; y < rect.height(); ++y)
            if (!check(EGifPutLine(gif,
                                   const_cast<GifPixelType *>(frame.pixels.data()) +
                                       std::size_t(y) * std::size_t(rect.width()),
                                   rect.width())))
                return false;
        return true;
    }

    // The first frame: every pixel.
    void takeFirst(const QImage &frame, Frame &out)
    {
        // Sizes the shown buffers to the frame and fills changes with kUnchanged, the state
        // takeChanges starts from.
        const std::size_t width = std::size_t(size.width());
        shownPixels.resize(width * std::size_t(size.height()));
        shownIndices.resize(shownPixels.size());
        changes.assign(shownPixels.size(), kUnchanged);
        for (int y = 0; y < size.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            std::memcpy(shownPixels.data() + std::size_t(y) * width, line, width * sizeof(QRgb));
            for (std::size_t x = 0; x < width; ++x)
                shownIndices[std::size_t(y) * width + x] = nearest(line[x]);
        }
        out.rect = QRect(QPoint(0, 0), size);
        // The whole frame's entries, copied, since shownIndices goes on changing.
        out.pixels = shownIndices;
        out.transparent = false;
    }

    // A later frame: the rectangle round the entries that change. False
    // when no pixel changes at all.
    bool takeChanges(const QImage &frame, Frame &out)
    {
        const std::size_t width = std::size_t(size.width());
        int left = size.width(), right = -1, top = size.height(), bottom = -1;
        bool any = false;
        // A row identical to the shown one is skipped with one memcmp.
        for (int y = 0; y < size.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            QRgb *shown = shownPixels.data() + std::size_t(y) * width;
            if (std::memcmp(line, shown, width * sizeof(QRgb)) == 0)
                continue;
            any = true;
            std::uint8_t *indices = shownIndices.data() + std::size_t(y) * width;
            std::uint8_t *changed = changes.data() + std::size_t(y) * width;
            for (std::size_t x = 0; x < width; ++x) {
                // shownPixels takes every new colour, even one that keeps its entry, so the next
                // frame is compared with this frame's true pixels.
                if (line[x] == shown[x])
                    continue;
                shown[x] = line[x];
                const std::uint8_t index = nearest(line[x]);
                // Only an entry that changes goes into changes and widens the rectangle.
                if (index == indices[x])
                    continue;
                indices[x] = index;
                changed[x] = index;
                left = std::min(left, int(x));
                right = std::max(right, int(x));
                top = std::min(top, y);
                // bottom just follows y, which only grows.
                bottom = y;
            }
        }
        if (!any)
            return false;
        // Colours that changed too little to change an entry: one pixel
        // left as it was, the frame's time kept.
        const QRect rect =
            right < 0 ? QRect(0, 0, 1, 1) : QRect(left, top, right - left + 1, bottom - top + 1);
        out.rect = rect;
        out.pixels.resize(std::size_t(rect.width()) * std::size_t(rect.height()));
        // Copies the rectangle out and resets those rows of changes to kUnchanged; nothing outside
        // it was set, so changes is all kUnchanged again for the next frame.
        for (int y = 0; y < rect.height(); ++y) {
            std::uint8_t *row =
                changes.data() + std::size_t(rect.y() + y) * width + std::size_t(rect.x());
            std::memcpy(out.pixels.data() + std::size_t(y) * std::size_t(rect.width()), row,
                        std::size_t(rect.width()));
            std::memset(row, kUnchanged, std::size_t(rect.width()));
        }
        out.transparent = true;
        return true;
    }
};

GifAnimation::GifAnimation(QIODevice *device, QSize size, std::vector<QRgb> palette, int loops)
{
    // White when empty, so that the colour map and nearest have an entry to use.
    if (palette.empty())
        palette.push_back(qRgb(255, 255, 255));
    // At most 255 colours, leaving index 255 to kUnchanged.
    palette.resize(std::min<std::size_t>(palette.size(), kUnchanged));
    d = std::make_unique<Private>(device, size, std::move(palette), loops);
}

GifAnimation::~GifAnimation()
{
    if (d->gif) {
        // Only to free it: nothing more goes to the device.
        d->failed = true;
        EGifCloseFile(d->gif, nullptr);
    }
}

bool GifAnimation::add(const QImage &frame, int delay)
{
    if (d->failed)
        return false;
    // RGB32 because rows are compared and copied as QRgb arrays of the animation's width.
    if (frame.size() != d->size || frame.format() != QImage::Format_RGB32) {
        d->error = tr("a frame of the wrong size or kind was given.");
        d->failed = true;
        return false;
    }
    // The first frame opens the encoder and is held, not written, until a later one changes
    // something or finish comes.
    if (!d->gif) {
        if (!d->open())
            return false;
        d->takeFirst(frame, d->held);
        d->held.delay = delay;
        d->holding = true;
        return true;
    }
    Private::Frame &next = d->next;
    // No pixel changed: the held frame lasts longer and nothing is written.
    if (!d->takeChanges(frame, next)) {
        d->held.delay += delay;
        return true;
    }
    // A change shows the held frame's delay is complete, so it is written now.
    if (!d->write(d->held))
        return false;
    next.start = d->held.start + d->held.delay;
    next.delay = delay;
    // The new frame becomes the held one, and `next` gets the old one's vector to reuse.
    std::swap(d->held, next);
    return true;
}

bool GifAnimation::finish()
{
    // False also when no frame was ever added: there is no encoder to close.
    if (d->failed || !d->gif)
        return false;
    if (d->holding && !d->write(d->held))
        return false;
    d->holding = false;
    int code = 0;
    GifFileType *gif = d->gif;
    // Cleared before closing so the destructor never closes it a second time, whatever the close
    // returns.
    d->gif = nullptr;
    if (EGifCloseFile(gif, &code) == GIF_ERROR)
        return d->fail(code);
    // Closing sends the file's end through output; this writes what is still buffered.
    return d->flush();
}

QString GifAnimation::errorString() const
{
    return d->error;
}

} // namespace rsx
