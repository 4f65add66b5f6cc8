#pragma once

#include <QRgb>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;
class QImage;

namespace rsx {

// An animated GIF written to a device frame by frame (giflib), with one
// palette for the whole animation. A frame after the first holds only the
// rectangle round the pixels that changed, the unchanged ones in it
// transparent (index 255), and leaves the picture in place for the next:
// a series' curve costs little more than its own pixels.
//
// Delays are in milliseconds; a GIF counts in hundredths of a second, so
// each frame's is rounded to the nearest hundredth with the error carried to
// the next: 25 ms gives 2, 3, 2, 3... hundredths and the whole lasts as
// long as it should. Delays of 20 ms or more never round below 2
// hundredths, the least browsers show as it stands.
//
// A frame the same as the one before lengthens that one: one frame is held
// back until the next shows whether it changes anything.
class GifAnimation {
public:
    // `palette`: up to 255 colours (gifPalette). `loops`: times played, 0
    // for ever (a NETSCAPE2.0 block; a GIF without one plays once, and its
    // count is of the plays after the first).
    GifAnimation(QIODevice *device, QSize size, std::vector<QRgb> palette, int loops);
    ~GifAnimation();
    GifAnimation(const GifAnimation &) = delete;
    GifAnimation &operator=(const GifAnimation &) = delete;

    // `frame`: Format_RGB32 of the animation's size.
    bool add(const QImage &frame, int delay);
    // Writes the frame held back and the end of the file.
    bool finish();
    // Why the last call failed.
    QString errorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace rsx
