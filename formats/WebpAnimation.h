#pragma once

#include <QRgb>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;
class QImage;

namespace rsx {

// A lossless animated WebP (libwebp's animation encoder): each frame is
// encoded as it is added, the encoder keeping only the compressed frames
// and the pictures it compares with; the file is put together at the end.
// The encoder itself stores a frame as the rectangle that changed, and a
// frame the same as the one before lengthens that one.
class WebpAnimation {
public:
    // `loops`: times played, 0 for ever. `background`: the colour a viewer
    // may show round the picture.
    WebpAnimation(QSize size, int loops, QRgb background);
    ~WebpAnimation();
    WebpAnimation(const WebpAnimation &) = delete;
    WebpAnimation &operator=(const WebpAnimation &) = delete;

    // `frame`: Format_RGB32 of the animation's size, shown `delay`
    // milliseconds.
    bool add(const QImage &frame, int delay);
    // Puts the file together and writes it to `device`.
    bool finish(QIODevice *device);
    // Why the last call failed.
    QString errorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace rsx
