#pragma once

// Designs drawn by the drawing run onto a canvas, and the animations read
// back by decoders other than the encoders: gifsicle and Qt's GIF reader,
// libwebp's animation decoder.

#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "DrawingRun.h"
#include "FixedSettingsHost.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <webp/demux.h>

#include <vector>

namespace rsxtest {

// The design drawn by DRAW on a blank canvas of its background colour, or
// on `picture` (a picture from elsewhere) when given.
inline rsx::CanvasImage drawnDesign(const rsx::DesignParameters &settings,
                                    const QImage &picture = QImage())
{
    rsx::DesignCanvas canvas;
    canvas.setBackcolour(settings.backcolour);
    if (!picture.isNull())
        canvas.restore(rsx::CanvasImage(picture));
    rsx::FixedSettingsHost host(settings);
    rsx::drawdesign(host, canvas);
    return canvas.snapshot();
}

// R = 100, r = 37 (the heaviest series' wheels) with the hole stepping 0 to
// `holes`: holes + 1 curves.
inline rsx::DesignParameters holeSeries(int holes)
{
    rsx::DesignParameters p;
    p.largewheel = 100;
    p.smallwheel = 37;
    p.holenumber = holes;
    p.autohole = holes > 0;
    p.drawingmode = rsx::text::kLines;
    p.backcolour = rsx::makeColour(250, 250, 230);
    return p;
}

struct Animation {
    std::vector<QImage> frames; // each as shown, Format_RGB32
    std::vector<int> delays;    // milliseconds
    int loops = -1;             // times played, 0 for ever
};

// What gifsicle makes of a GIF: its images, delays, loop and palette.
struct GifInfo {
    int images = 0;
    std::vector<int> delays; // hundredths
    int loops = 1;           // times played, 0 for ever
    std::vector<QRgb> palette;
};

inline GifInfo gifsicleInfo(const QByteArray &gif)
{
    GifInfo out;
    QProcess process;
    process.start(QStringLiteral("gifsicle"), {"--info", "--color-info", "-"});
    process.write(gif);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return out;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    bool global = false;
    for (const QString &line : text.split('\n')) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1String("global color table")))
            global = true;
        else if (l.startsWith(QLatin1String("+ image")))
            ++out.images, global = false;
        else if (l.startsWith(QLatin1String("background")))
            global = false;
        if (l == QLatin1String("loop forever"))
            out.loops = 0;
        static const QRegularExpression count(QStringLiteral("^loop count (\\d+)"));
        if (const auto m = count.match(l); m.hasMatch())
            out.loops = m.captured(1).toInt() + 1;
        static const QRegularExpression delay(QStringLiteral("delay (\\d+)\\.(\\d\\d)s"));
        if (const auto m = delay.match(l); m.hasMatch())
            out.delays.push_back(m.captured(1).toInt() * 100 + m.captured(2).toInt());
        if (global && l.startsWith('|')) {
            static const QRegularExpression entry(QStringLiteral("#([0-9A-F]{6})"));
            for (auto it = entry.globalMatch(l); it.hasNext();)
                out.palette.push_back(0xff000000u | it.next().captured(1).toUInt(nullptr, 16));
        }
    }
    return out;
}

// The frames as Qt's GIF reader composes them.
inline std::vector<QImage> qtGifFrames(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> out;
    for (QImage image = reader.read(); !image.isNull(); image = reader.read())
        out.push_back(image.convertToFormat(QImage::Format_RGB32));
    return out;
}

// libwebp's own decoder of animations.
inline Animation webpAnimation(const QByteArray &webp)
{
    Animation out;
    WebPData data{reinterpret_cast<const uint8_t *>(webp.constData()), std::size_t(webp.size())};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_BGRA; // a QRgb in memory, on a little-endian machine
    WebPAnimDecoder *decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return out;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    out.loops = int(info.loop_count);
    int before = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t *pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp))
            break;
        QImage frame(pixels, int(info.canvas_width), int(info.canvas_height),
                     int(info.canvas_width) * 4, QImage::Format_ARGB32);
        out.frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        // A frame's timestamp is when it ends.
        out.delays.push_back(timestamp - before);
        before = timestamp;
    }
    WebPAnimDecoderDelete(decoder);
    return out;
}

} // namespace rsxtest
