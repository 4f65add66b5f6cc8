#pragma once

#include "ExportOptions.h"

#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QIODevice;

namespace rsx {

struct DrawnList;

// An animation of the pen at work: the picture drawn again from the true
// curve by the smooth filler, as it grows. A series shows one more curve a
// frame; a single curve shows one more equal share of its points a frame
// (animationFrames).
// The last frame is exactly the smooth PNG of the same size (renderSmooth);
// every frame before it is that picture as far as it has been drawn.
// The animation formats are ExportFormat::Gif and ExportFormat::Webp; any
// other format in the record gives a GIF.
using AnimationFormat = ExportFormat;

// How an animation is made: the record's format, scale and width (as for the
// smooth PNG; scale 1 is drawn smoothly too), delay, hold, loops and
// curveFrames.
using AnimationOptions = ExportOptions;

// Below 20 ms (two hundredths of a second) browsers show GIF frames slower,
// not faster.
constexpr int kMinFrameDelay = 20;
constexpr int kMaxFrameDelay = 60000;
constexpr int kMaxLoops = 65535;
constexpr int kMaxCurveFrames = 1000;
// The largest side of a WebP picture.
constexpr int kMaxWebpSide = 16383;

// How the export reports back to whoever waits for it, between frames.
struct AnimationProgress {
    // The share done, 0 to 1: after each frame, and 1 when the file is
    // complete.
    std::function<void(double done)> progress;
    // Asked before each frame; true stops the export.
    std::function<bool()> cancelled;
};

// The size in pixels of the animation's frames.
QSize animationSize(const AnimationOptions &options);

// The frames the list makes: for each, the index one past the last of the
// list's shapes it shows. Every curve starts with its plotstart. A series
// gives one frame per curve. A single curve (DRAW without a series draws it
// twice over: a curve that traces the one before again, in whatever colours,
// does not count) gives `curveFrames` frames (0: about four seconds at
// `delay`), each ending at an equal share of its shapes (its points); the
// passes over it again come with the last. Empty for a list with no shapes.
std::vector<std::size_t> animationFrames(const DrawnList &list, int curveFrames, int delay);

// How long each of `frames` frames shows, in milliseconds: the delay, and
// the hold (or the delay when longer) for the last.
std::vector<int> frameDelays(int frames, const AnimationOptions &options);

// Writes the animation of the list to `device` (open for writing), a frame
// at a time: no more than a few frames are ever held, and the GIF goes out
// as it is made (the WebP encoder keeps its compressed frames until the
// end). A frame the same as the one before (a curve hidden by earlier ones)
// lengthens that one instead.
//
// On failure, or when `progress.cancelled` asks to stop, returns false with
// the reason, a sentence for cannotWriteMessage, in *error (if given); what
// reached the device by then is to be thrown away (write through
// writeOutputFile, which leaves no partial file).
bool writeAnimation(const DrawnList &list, const AnimationOptions &options, QIODevice *device,
                    const AnimationProgress &progress = {}, QString *error = nullptr);

} // namespace rsx
