/*
 * Tests writeAnimation's GIF and WebP output by encoding drawn designs in memory and reading the
 * result back with other decoders: libwebp, or gifsicle for timing and palette with Qt's GIF
 * reader for pixels. The read-back frames, delays and loops are compared with the asked options
 * and with renderSmooth of the shapes drawn so far. Other slots test animationFrames' split of a
 * single curve, cancellation through the progress callback and writeOutputFile, a device that runs
 * out of room, progress reports, and refused options. Helpers merge the GIF readings, compare GIF
 * pixels against a palette, cut a drawn list to its first shapes and supply a limited device.
 */
#include "Animation.h"
#include "AnimationFixture.h"
#include "CanvasExport.h"
#include "ColourQt.h"
#include "DrawnList.h"
#include "OutputFile.h"
#include "TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

using namespace rsx;
using namespace rsxtest;

Q_DECLARE_METATYPE(rsx::DesignParameters)
Q_DECLARE_METATYPE(rsx::AnimationFormat)
Q_DECLARE_METATYPE(rsx::AnimationOptions)

namespace {

// Returns empty bytes when writeAnimation fails; its reason goes to `error`.
QByteArray animate(const CanvasImage &image, const AnimationOptions &options,
                   const AnimationProgress &progress = {}, QString *error = nullptr)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!writeAnimation(*image.drawn(), options, &buffer, progress, error))
        return {};
    return out;
}

// The frames, delays and loops as the other decoders read them: libwebp's
// animation decoder, or gifsicle (delays, loops) and Qt's reader (pixels).
Animation readBack(const QByteArray &file, AnimationFormat format)
{
    if (format == AnimationFormat::Webp)
        return webpAnimation(file);
    // gifsicle reports delays in hundredths, which become milliseconds by multiplying by 10. If
    // gifsicle and Qt count different images, the frames are cleared so the frame count check
    // fails rather than pairing mismatched lists.
    const GifInfo info = gifsicleInfo(file);
    Animation out;
    out.frames = qtGifFrames(file);
    for (int d : info.delays)
        out.delays.push_back(d * 10);
    out.loops = info.loops;
    if (info.images != int(out.frames.size()))
        out.frames.clear();
    return out;
}

// Squared RGB distance; no square root is needed because only order and equality are used. (0,0,0)
// against (3,4,0) gives 25.
int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The pixels of `shown` that are not the palette entry nearest to the same
// pixel of `wanted` (by distance in RGB; a tie may go either way).
int offPalette(const QImage &shown, const QImage &wanted, const std::vector<QRgb> &palette)
{
    // A shown pixel counts only if its distance to the wanted colour equals the best any palette
    // entry reaches, so every entry tied at that distance is accepted.
    int off = 0;
    for (int y = 0; y < wanted.height(); ++y)
        for (int x = 0; x < wanted.width(); ++x) {
            const QRgb w = wanted.pixel(x, y);
            int best = INT_MAX;
            for (QRgb entry : palette)
                best = std::min(best, distance(entry, w));
            if (distance(shown.pixel(x, y), w) != best)
                ++off;
        }
    return off;
}

// The canvas's list with only its first `count` shapes.
CanvasImage firstShapes(const CanvasImage &image, std::size_t count)
{
    // Copies the whole list so that its other fields stay, then refills shapes with the first
    // `count`. `count` must not exceed the list's shapes, and the pixels are passed along
    // unchanged.
    auto list = std::make_shared<DrawnList>(*image.drawn());
    list->shapes.clear();
    for (std::size_t i = 0; i < count; ++i)
        list->shapes.push_back(image.drawn()->shapes[i]);
    return CanvasImage(image.pixels(), list);
}

// A picture from elsewhere: bands of colour from corner to corner.
QImage photo()
{
    QImage out(DesignCanvas::kWidth, DesignCanvas::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, qRgb(x * 255 / out.width(), y * 255 / out.height(), (x + y) % 200));
    return out;
}

// Takes `room` bytes, then fails every write.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A write larger than the room left fails whole; smaller ones use it up. With room 70000,
    // writes succeed until one would pass 70000 bytes in all.
    qint64 writeData(const char *, qint64 length) override
    {
        if (length > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};

DesignParameters singleCurve()
{
    // With holes 0, holeSeries leaves autohole off, so one curve is drawn at hole 30, in two
    // colours changing along its points.
    DesignParameters p = holeSeries(0);
    p.holenumber = 30;
    p.colourcount = text::kTwoColours;
    p.colourmode = text::kWithin;
    p.thickness = 3;
    return p;
}

} // namespace

class TestAnimation : public QObject {
    Q_OBJECT

private slots:
    // The frames read back by another decoder: one a curve for a series,
    // the chosen number for a single curve; the last one the smooth PNG of
    // the same size (exactly in WebP, the nearest palette entry of each of
    // its pixels in GIF); every delay and the loops as asked.
    void frames_data()
    {
        // `width` 0 keeps the canvas width. `curveFrames` 0 for a series gives a frame per curve,
        // and holeSeries(n) draws n + 1 curves, so holeSeries(6) expects 7 frames.
        QTest::addColumn<AnimationFormat>("format");
        QTest::addColumn<DesignParameters>("design");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("curveFrames");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("onPhoto");

        DesignParameters colours = holeSeries(6);
        colours.colourcount = text::kThreeColours;
        colours.colourmode = text::kEach;
        colours.thickness = 4;
        DesignParameters within = holeSeries(5);
        within.colourcount = text::kFiveColours;
        within.colourmode = text::kWithin;
        DesignParameters dashed = holeSeries(4);
        dashed.drawstyle = 1;
        DesignParameters circles = holeSeries(3);
        circles.drawingmode = text::kCircles;
        circles.circleradius = 15;
        circles.colourcount = text::kTwoColours;
        circles.colourmode = text::kEach;
        circles.backcolour = makeColour(10, 20, 60);
        DesignParameters dots = singleCurve();
        dots.drawingmode = text::kDots;
        DesignParameters dashedCurve = singleCurve();
        dashedCurve.thickness = 1;
        dashedCurve.drawstyle = 2;

        for (const auto format : {AnimationFormat::Gif, AnimationFormat::Webp}) {
            const char *f = format == AnimationFormat::Gif ? "gif" : "webp";
            QTest::addRow("%s: hole series, three colours from curve to curve", f)
                << format << colours << 0 << 0 << 7 << false;
            QTest::addRow("%s: hole series, five colours from point to point, 300 wide", f)
                << format << within << 300 << 0 << 6 << false;
            QTest::addRow("%s: dashed hole series", f) << format << dashed << 0 << 0 << 5 << false;
            QTest::addRow("%s: circles on a dark background", f)
                << format << circles << 0 << 0 << 4 << false;
            QTest::addRow("%s: one curve drawn twice, in 12 frames", f)
                << format << singleCurve() << 0 << 12 << 12 << false;
            QTest::addRow("%s: one curve of dots, 5 frames", f)
                << format << dots << 0 << 5 << 5 << false;
            QTest::addRow("%s: one dotted curve, 200 wide, 9 frames", f)
                << format << dashedCurve << 200 << 9 << 9 << false;
            QTest::addRow("%s: hole series on a picture from elsewhere, 500 wide", f)
                << format << colours << 500 << 0 << 7 << true;
        }
    }

    void frames()
    {
        QFETCH(AnimationFormat, format);
        QFETCH(DesignParameters, design);
        QFETCH(int, width);
        QFETCH(int, curveFrames);
        QFETCH(int, frames);
        QFETCH(bool, onPhoto);
        const CanvasImage image = drawnDesign(design, onPhoto ? photo() : QImage());
        // Only a design drawn on a picture keeps a base image in its list.
        QCOMPARE(!image.drawn()->base.isNull(), onPhoto);
        AnimationOptions options;
        options.format = format;
        options.width = width;
        options.curveFrames = curveFrames;
        // Every frame but the last should read back as 50 ms, the last as the 1000 ms hold.
        options.delay = 50;
        options.hold = 1000;
        options.loops = 3;
        const QByteArray file = animate(image, options);
        QVERIFY(!file.isEmpty());

        const Animation shown = readBack(file, format);
        QCOMPARE(int(shown.frames.size()), frames);
        std::vector<int> delays(std::size_t(frames), 50);
        delays.back() = 1000;
        QCOMPARE(shown.delays, delays);
        QCOMPARE(shown.loops, 3);

        const QImage png = renderSmooth(image, width > 0 ? width : DesignCanvas::kWidth);
        const QImage &last = shown.frames.back();
        QCOMPARE(last.size(), png.size());
        if (format == AnimationFormat::Webp) {
            QCOMPARE(last, png);
        } else {
            // GIF pixels are checked against gifsicle's global colour table, since a palette
            // cannot hold every colour of the smooth rendering.
            QCOMPARE(offPalette(last, png, gifsicleInfo(file).palette), 0);
        }
    }

    // Each frame is the picture drawn so far, exactly: the smooth PNG of
    // the shapes up to its end, though the filler only adds each frame's
    // own pieces to the one before (a line of one colour over two frames is
    // blended once where its pieces meet, as in one picture).
    void framesGrowAsDrawn_data()
    {
        QTest::addColumn<DesignParameters>("design");
        QTest::addColumn<int>("curveFrames");
        DesignParameters thick = holeSeries(4);
        thick.thickness = 6;
        thick.colourcount = text::kFourColours;
        thick.colourmode = text::kWithin;
        QTest::newRow("series, four colours from point to point, thick") << thick << 0;
        DesignParameters dashed = holeSeries(3);
        dashed.drawstyle = 1;
        QTest::newRow("dashed series") << dashed << 0;
        QTest::newRow("one curve, two colours from point to point") << singleCurve() << 7;
        DesignParameters oneColour = singleCurve();
        oneColour.colourcount = text::kOneColour;
        oneColour.thickness = 2;
        QTest::newRow("one curve in one colour") << oneColour << 6;
    }

    void framesGrowAsDrawn()
    {
        QFETCH(DesignParameters, design);
        QFETCH(int, curveFrames);
        const CanvasImage image = drawnDesign(design);
        AnimationOptions options;
        options.format = AnimationFormat::Webp;
        options.curveFrames = curveFrames;
        // The frame ends are taken with the same frame count and the default delay that
        // writeAnimation uses, so frame k must show exactly the first ends[k] shapes.
        const std::vector<std::size_t> ends =
            animationFrames(*image.drawn(), curveFrames, options.delay);
        const Animation shown = webpAnimation(animate(image, options));
        QCOMPARE(shown.frames.size(), ends.size());
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const QImage drawnSoFar =
                renderSmooth(firstShapes(image, ends[k]), DesignCanvas::kWidth);
            if (shown.frames[k] != drawnSoFar)
                QFAIL(qPrintable(QStringLiteral("frame %1 of %2").arg(k + 1).arg(ends.size())));
        }
    }

    // The frames of a single curve: the number asked (about four seconds at
    // the delay by default), never more than its points; the second pass of
    // DRAW over the curve comes with the last.
    void curveFrames_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("frames");
        QTest::newRow("about four seconds at 40 ms") << 0 << 40 << 100;
        QTest::newRow("about four seconds at 300 ms") << 0 << 300 << 13;
        QTest::newRow("about four seconds at 10 s") << 0 << 10000 << 1;
        QTest::newRow("as asked") << 17 << 40 << 17;
        QTest::newRow("more than the curve's points") << 1000 << 40 << 0;
    }

    void curveFrames()
    {
        QFETCH(int, asked);
        QFETCH(int, delay);
        QFETCH(int, frames);
        const CanvasImage image = drawnDesign(singleCurve());
        const auto &shapes = image.drawn()->shapes;
        // The curve is drawn twice: counting shapes until the second PlotStart gives the points in
        // one pass, and the whole list is twice that.
        std::size_t points = 1;
        while (shapes[points].kind != DrawnKind::PlotStart)
            ++points;
        QCOMPARE(points * 2, shapes.size());
        const std::vector<std::size_t> ends = animationFrames(*image.drawn(), asked, delay);
        // Zero expected frames stands for one frame per point. About four seconds at 300 ms gives
        // 13 frames.
        QCOMPARE(int(ends.size()), frames > 0 ? frames : int(points));
        QCOMPARE(ends.back(), shapes.size());
        for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
            QVERIFY(ends[k] < ends[k + 1]);
            // The frames before the last split the first pass evenly, rounded down. The second
            // pass arrives only with the last frame, whose end is every shape.
            QCOMPARE(ends[k], points * (k + 1) / ends.size());
        }
    }

    // GIF delays in hundredths: each rounded where it ends, so they add up
    // to the whole; the last frame held; the loop block as asked.
    void timing_data()
    {
        QTest::addColumn<AnimationFormat>("format");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("hold");
        QTest::addColumn<int>("loops");
        QTest::addColumn<QList<int>>("delays");
        for (const auto format : {AnimationFormat::Gif, AnimationFormat::Webp}) {
            const char *f = format == AnimationFormat::Gif ? "gif" : "webp";
            const bool gif = format == AnimationFormat::Gif;
            QTest::addRow("%s: for ever, last held 2 s", f)
                << format << 40 << 2000 << 0 << QList<int>{40, 40, 40, 2000};
            QTest::addRow("%s: once, a hold shorter than the delay", f)
                << format << 300 << 100 << 1 << QList<int>{300, 300, 300, 300};
            QTest::addRow("%s: 25 ms, twice", f)
                << format << 25 << 0 << 2
                << (gif ? QList<int>{30, 20, 30, 20} : QList<int>{25, 25, 25, 25});
            QTest::addRow("%s: 33 ms, the most plays", f)
                << format << 33 << 1234 << 65535
                << (gif ? QList<int>{30, 40, 30, 1230} : QList<int>{33, 33, 33, 1234});
        }
    }

    void timing()
    {
        QFETCH(AnimationFormat, format);
        QFETCH(int, delay);
        QFETCH(int, hold);
        QFETCH(int, loops);
        QFETCH(QList<int>, delays);
        // Static, so the design is drawn once for all rows.
        static const CanvasImage image = drawnDesign(holeSeries(3));
        AnimationOptions options;
        options.format = format;
        options.width = 100;
        options.delay = delay;
        options.hold = hold;
        options.loops = loops;
        const Animation shown = readBack(animate(image, options), format);
        QCOMPARE(shown.loops, loops);
        QCOMPARE(QList<int>(shown.delays.begin(), shown.delays.end()), delays);
    }

    // Stopped between frames: false, and through the file writer no file,
    // an old one untouched.
    void cancelled_data()
    {
        QTest::addColumn<AnimationFormat>("format");
        QTest::addColumn<int>("after");
        QTest::newRow("gif, before the first frame") << AnimationFormat::Gif << 0;
        QTest::newRow("gif, after three frames") << AnimationFormat::Gif << 3;
        QTest::newRow("webp, after three frames") << AnimationFormat::Webp << 3;
        // holeSeries(5) has 6 frames, so the seventh question comes after the last frame, before
        // the file is finished.
        QTest::newRow("webp, after the last frame") << AnimationFormat::Webp << 6;
    }

    void cancelled()
    {
        QFETCH(AnimationFormat, format);
        QFETCH(int, after);
        static const CanvasImage image = drawnDesign(holeSeries(5));
        AnimationOptions options;
        options.format = format;
        options.width = 200;
        int asked = 0;
        AnimationProgress progress;
        // Answers yes on call number `after`, counting from 0, so exactly `after + 1` calls are
        // expected.
        progress.cancelled = [&] { return asked++ == after; };
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh.gif"));
        const QString old = dir.filePath(QStringLiteral("old.gif"));
        QFile oldFile(old);
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        oldFile.write("old");
        oldFile.close();
        // The write is tried once onto a new path and once over an existing file, with the count
        // reset for each.
        for (const QString &path : {fresh, old}) {
            asked = 0;
            QString error;
            const QString reason = writeOutputFile(path, [&](QIODevice &device, QString *why) {
                return writeAnimation(*image.drawn(), options, &device, progress, why);
            });
            QCOMPARE(reason, QStringLiteral("the export was cancelled."));
            QCOMPARE(asked, after + 1);
        }
        QVERIFY(!QFile::exists(fresh));
        QVERIFY(oldFile.open(QIODevice::ReadOnly));
        QCOMPARE(oldFile.readAll(), QByteArray("old"));
        // No leftover file of any name may remain beside the old one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.gif"});
    }

    // A device that fails part of the way: false with its reason.
    void deviceFails_data()
    {
        QTest::addColumn<AnimationFormat>("format");
        QTest::addColumn<qint64>("room");
        QTest::newRow("gif, at once") << AnimationFormat::Gif << qint64(0);
        // With room 0 the first GIF write fails; 70000 bytes lets some 600-wide frames through
        // first.
        QTest::newRow("gif, after the first frames") << AnimationFormat::Gif << qint64(70000);
        // Room 0 fails WebP only when it writes its file at the end.
        QTest::newRow("webp, at the end") << AnimationFormat::Webp << qint64(0);
    }

    void deviceFails()
    {
        QFETCH(AnimationFormat, format);
        QFETCH(qint64, room);
        static const CanvasImage image = drawnDesign(holeSeries(8));
        AnimationOptions options;
        options.format = format;
        options.width = 600;
        FullDevice device(room);
        QString error;
        QVERIFY(!writeAnimation(*image.drawn(), options, &device, {}, &error));
        // The reason given is the device's own error string.
        QCOMPARE(error, QStringLiteral("No space left on device"));
    }

    // The share done after each frame, growing to 1 when the file is
    // complete.
    void progress()
    {
        const CanvasImage image = drawnDesign(holeSeries(4));
        std::vector<double> seen;
        AnimationProgress progress;
        progress.progress = [&](double done) { seen.push_back(done); };
        AnimationOptions options;
        options.width = 100;
        QVERIFY(!animate(image, options, progress).isEmpty());
        // holeSeries(4) has 5 frames: one report after each, then the final 1.0.
        QCOMPARE(seen.size(), std::size_t(6));
        for (std::size_t i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i] > seen[i - 1]);
        QVERIFY(seen.front() > 0);
        QCOMPARE(seen.back(), 1.0);
    }

    // Options out of range and an empty canvas: false, the reason, nothing
    // written.
    void refused_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<AnimationOptions>("options");
        QTest::addColumn<QString>("reason");
        // Builds default options with one field changed, so each row tests a single out-of-range
        // value.
        const auto with = [](auto change) {
            AnimationOptions o;
            change(o);
            return o;
        };
        QTest::newRow("nothing drawn")
            << true << AnimationOptions() << "there is nothing drawn to animate.";
        QTest::newRow("scale 17") << false << with([](auto &o) { o.scale = 17; })
                                  << "the scale must be 1 to 16.";
        QTest::newRow("scale 0") << false << with([](auto &o) { o.scale = 0; })
                                 << "the scale must be 1 to 16.";
        QTest::newRow("width 16385") << false << with([](auto &o) { o.width = 16385; })
                                     << "the width must be 1 to 16384 pixels.";
        QTest::newRow("delay 19 ms") << false << with([](auto &o) { o.delay = 19; })
                                     << "the delay must be 20 to 60000 milliseconds.";
        QTest::newRow("hold -1") << false << with([](auto &o) { o.hold = -1; })
                                 << "the last frame's hold must be 0 to 60000 milliseconds.";
        QTest::newRow("65536 plays") << false << with([](auto &o) { o.loops = 65536; })
                                     << "the number of plays must be 0 (for ever) to 65535.";
        QTest::newRow("1001 frames for a curve")
            << false << with([](auto &o) { o.curveFrames = 1001; })
            << "the frames for one curve must be 0 (about four seconds) to 1000.";
        // WebP's limit of 16383 is one below the general 16384-pixel width.
        QTest::newRow("WebP 16384 wide") << false << with([](auto &o) {
            o.format = AnimationFormat::Webp;
            o.width = 16384;
        }) << "a WebP animation can be at most 16383 pixels wide and high.";
    }

    void refused()
    {
        QFETCH(bool, blank);
        QFETCH(AnimationOptions, options);
        QFETCH(QString, reason);
        static const CanvasImage drawn = drawnDesign(holeSeries(2));
        DesignCanvas canvas;
        const CanvasImage image = blank ? canvas.snapshot() : drawn;
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!writeAnimation(*image.drawn(), options, &buffer, {}, &error));
        QCOMPARE(error, reason);
        // Options are refused before any byte reaches the device.
        QVERIFY(out.isEmpty());
    }
};

RSX_TEST_MAIN(TestAnimation)
#include "tst_animation.moc"
