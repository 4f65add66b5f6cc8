#include "WebpAnimation.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImage>

#include <webp/encode.h>
#include <webp/mux.h>

namespace rsx {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rsx::WebpAnimation", text);
}

} // namespace

struct WebpAnimation::Private {
    QSize size;
    WebPAnimEncoder *encoder = nullptr;
    WebPConfig config;
    long long time = 0; // where the next frame starts, in milliseconds
    QString error;

    bool fail(const QString &reason)
    {
        error = reason;
        return false;
    }

    bool encoderFailed()
    {
        const char *text = encoder ? WebPAnimEncoderGetError(encoder) : nullptr;
        return fail(tr("the WebP encoder failed (%1).")
                        .arg(text && *text ? QString::fromUtf8(text) : tr("out of memory")));
    }
};

WebpAnimation::WebpAnimation(QSize size, int loops, QRgb background)
    : d(std::make_unique<Private>())
{
    d->size = size;
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&d->config)) {
        d->error = tr("the WebP library is not the one the program was built with.");
        return;
    }
    options.anim_params.loop_count = loops;
    // Stored blue, green, red, alpha from the highest byte down.
    options.anim_params.bgcolor = std::uint32_t(qBlue(background)) << 24 |
                                  std::uint32_t(qGreen(background)) << 16 |
                                  std::uint32_t(qRed(background)) << 8 | 0xffu;
    // No key frames: every frame after the first is the rectangle that
    // changed, kept on the one before.
    options.kmax = 0;
    options.kmin = 0;
    options.allow_mixed = 0;
    options.minimize_size = 0;
    d->config.lossless = 1;
    // Little effort: a series is hundreds of frames. Against the least
    // (method 0), this makes the heaviest series' file a fifth smaller for
    // some 40 % more time; more effort gains a few per cent at twice the
    // time and more.
    d->config.method = 1;
    d->config.quality = 25;
    d->config.exact = 1;
    d->encoder = WebPAnimEncoderNew(size.width(), size.height(), &options);
    if (!d->encoder)
        d->error = tr("the WebP encoder could not start (out of memory).");
}

WebpAnimation::~WebpAnimation()
{
    if (d->encoder)
        WebPAnimEncoderDelete(d->encoder);
}

bool WebpAnimation::add(const QImage &frame, int delay)
{
    if (!d->encoder)
        return false;
    if (frame.size() != d->size || frame.format() != QImage::Format_RGB32)
        return d->fail(tr("a frame of the wrong size or kind was given."));
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return d->fail(tr("the WebP library is not the one the program was built with."));
    picture.use_argb = 1;
    picture.width = d->size.width();
    picture.height = d->size.height();
    // Format_RGB32 is 0xffRRGGBB in a 32-bit word, as the encoder's ARGB;
    // the encoder copies what it needs and writes nothing here.
    picture.argb =
        const_cast<std::uint32_t *>(reinterpret_cast<const std::uint32_t *>(frame.constBits()));
    picture.argb_stride = int(frame.bytesPerLine() / 4);
    if (!WebPAnimEncoderAdd(d->encoder, &picture, int(d->time), &d->config))
        return d->encoderFailed();
    d->time += delay;
    return true;
}

bool WebpAnimation::finish(QIODevice *device)
{
    if (!d->encoder)
        return false;
    // The end of the last frame.
    if (!WebPAnimEncoderAdd(d->encoder, nullptr, int(d->time), nullptr))
        return d->encoderFailed();
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(d->encoder, &data))
        return d->encoderFailed();
    const qint64 size = qint64(data.size);
    const bool written = device->write(reinterpret_cast<const char *>(data.bytes), size) == size;
    WebPDataClear(&data);
    return written || d->fail(device->errorString());
}

QString WebpAnimation::errorString() const
{
    return d->error;
}

} // namespace rsx
