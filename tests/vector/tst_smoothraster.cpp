#include "CanvasExport.h"
#include "CanvasTestHelpers.h"
#include "DesignCanvas.h"
#include "DrawnList.h"
#include "SmoothRaster.h"
#include "TestMain.h"
#include "VectorPainter.h"
#include "VectorShapes.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>
#include <random>

using namespace rsx;
using namespace rsxtest;

namespace {

using Drawing = std::function<void(DesignCanvas &)>;

// Lines out from a point at every tenth of a turn and the halves between,
// horizontal, vertical and diagonal among them, in three colours.
void star(DesignCanvas &canvas, int cx, int cy, int length)
{
    const ColourValue colours[] = {kRed, kBlue, kGreen};
    for (int i = 0; i < 40; ++i) {
        const double angle = i * 3.14159265358979 / 20 + (i % 3) * 0.013;
        const double reach = length * (0.6 + 0.4 * (i % 4) / 3.0);
        canvas.plotstart(tw(cx), tw(cy), colours[i % 3]);
        canvas.lineto(float(tw(cx) + 15 * reach * std::cos(angle)),
                      float(tw(cy) + 15 * reach * std::sin(angle)), colours[i % 3]);
    }
}

CanvasImage drawn(int width, int style, const Drawing &drawing)
{
    DesignCanvas canvas;
    canvas.setBackcolour(makeColour(250, 250, 230));
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(style);
    drawing(canvas);
    return canvas.snapshot();
}

// The same picture through QPainter's own anti-aliased rasteriser.
QImage painted(const CanvasImage &image, int width)
{
    const double scale = double(width) / DesignCanvas::kWidth;
    const int height = int(std::lround(DesignCanvas::kHeight * scale));
    QImage out(width, height, QImage::Format_RGB32);
    QPainter painter(&out);
    painter.scale(scale, double(height) / DesignCanvas::kHeight);
    paintVector(painter, image);
    painter.end();
    return out;
}

constexpr QRgb kBackground = 0xfffafae6; // makeColour(250, 250, 230)

struct Difference {
    double mean = 0; // per channel, 0 to 255, over the pixels either inks
    double far = 0;  // share of those more than 64 apart in a channel
    int largest = 0;
};

// Over the pixels either picture inks, so that one wrong edge of one line
// shows however large the picture.
Difference difference(const QImage &a, const QImage &b)
{
    Difference out;
    long long far = 0, inked = 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (p[x] == kBackground && q[x] == kBackground)
                continue;
            const int d[] = {std::abs(qRed(p[x]) - qRed(q[x])),
                             std::abs(qGreen(p[x]) - qGreen(q[x])),
                             std::abs(qBlue(p[x]) - qBlue(q[x]))};
            const int most = std::max({d[0], d[1], d[2]});
            sum += d[0] + d[1] + d[2];
            far += most > 64;
            ++inked;
            out.largest = std::max(out.largest, most);
        }
    }
    out.mean = inked ? sum / (3.0 * double(inked)) : 0;
    out.far = inked ? double(far) / double(inked) : 0;
    return out;
}

} // namespace

// The smooth PNG's own filler against QPainter's anti-aliasing of the same
// shapes: the two must agree but for the rounding of edge pixels.
class TestSmoothRaster : public QObject {
    Q_OBJECT
private slots:
    void agreesWithQPainter_data();
    void agreesWithQPainter();
    void ringMatchesTrueCircle_data();
    void ringMatchesTrueCircle();
    void transparentKeepsCoverage();
    void tinyPictures();
    void overdrawnKeepsLargestCoverage_data();
    void overdrawnKeepsLargestCoverage();
};

void TestSmoothRaster::agreesWithQPainter_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("imageWidth");
    QTest::addColumn<Drawing>("drawing");

    const Drawing starAt = [](DesignCanvas &c) { star(c, 212, 211, 180); };
    for (int pen : {1, 3, 12})
        for (int width : {848, 3392})
            QTest::addRow("star, pen %d, %d wide", pen, width) << pen << 0 << width << starAt;
    QTest::newRow("star thinner than a pixel") << 1 << 0 << 200 << starAt;
    // Level and upright lines, and lines a pixel off them over 300 pixels:
    // cases of their own in the filler's arithmetic along a row.
    const Drawing square = [](DesignCanvas &c) {
        c.plotstart(tw(50), tw(60), kRed);
        c.lineto(tw(350), tw(60), kRed);
        c.plotstart(tw(380), tw(50), kBlue);
        c.lineto(tw(380), tw(350), kBlue);
        c.plotstart(tw(50), tw(100), kGreen);
        c.lineto(tw(350), tw(101), kGreen);
        c.plotstart(tw(100), tw(130), kRed);
        c.lineto(tw(101), tw(400), kRed);
    };
    for (int pen : {1, 5})
        QTest::addRow("level and upright, pen %d", pen) << pen << 0 << 848 << square;
    const Drawing curve = [](DesignCanvas &c) { drawCurve(c, 23, {kRed, kBlue, kGreen}); };
    QTest::newRow("curve, pen 1") << 1 << 0 << 1696 << curve;
    QTest::newRow("curve, pen 6") << 6 << 0 << 1696 << curve;
    QTest::newRow("dashed star") << 1 << 1 << 1696 << starAt;
    QTest::newRow("dotted star") << 1 << 2 << 1696 << starAt;
    const Drawing dots = [](DesignCanvas &c) { drawCurve(c, 40, {kRed, kBlue}, Mode::Dots); };
    QTest::newRow("dots") << 4 << 0 << 1696 << dots;
    // Small circles and thin pens only: QPainter's circle is four Bezier
    // curves, off the true circle by 0.03 % of its radius, and its stroker
    // moves the edges of a wide pen round a small circle by up to a pixel;
    // those are checked against the true circle below.
    const Drawing circles = [](DesignCanvas &c) {
        c.circle(tw(100), tw(300), 600, kBlue);
        c.circle(tw(300), tw(100), 7, kGreen); // a dot
        drawCurve(c, 60, {kGreen, kBlue}, Mode::Circles);
    };
    QTest::newRow("circles, pen 1") << 1 << 0 << 1696 << circles;
    QTest::newRow("dashed circles") << 1 << 1 << 1696 << circles;
    // Shapes that leave the picture on every side.
    const Drawing edges = [](DesignCanvas &c) {
        star(c, 5, 5, 300);
        star(c, 420, 418, 300);
    };
    QTest::newRow("over the edges, pen 2") << 2 << 0 << 1696 << edges;
    QTest::newRow("over the edges, pen 20") << 20 << 0 << 1000 << edges;
}

void TestSmoothRaster::agreesWithQPainter()
{
    QFETCH(int, penWidth);
    QFETCH(int, style);
    QFETCH(int, imageWidth);
    QFETCH(Drawing, drawing);
    const CanvasImage image = drawn(penWidth, style, drawing);
    const QImage ours = renderSmooth(image, imageWidth).convertToFormat(QImage::Format_RGB32);
    const QImage theirs = painted(image, imageWidth);
    QCOMPARE(ours.size(), theirs.size());
    const Difference d = difference(ours, theirs);
    const QString report =
        QStringLiteral("mean %1, far %2 %, largest %3").arg(d.mean).arg(d.far * 100).arg(d.largest);
    qInfo("%s", qPrintable(report));
    // Edge pixels round differently by a few levels; a shape missing, moved
    // or drawn the wrong width shows in whole pixels far apart.
    QVERIFY2(d.mean < 5, qPrintable(report));
    QVERIFY2(d.far < 0.005, qPrintable(report));
}

void TestSmoothRaster::ringMatchesTrueCircle_data()
{
    QTest::addColumn<float>("x"); // twips
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("radius");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("imageWidth");
    QTest::newRow("large, pen 1") << tw(212) << tw(211) << 2800.f << 1 << 1696;
    QTest::newRow("large, pen 7") << tw(212) << tw(211) << 2800.f << 7 << 1696;
    QTest::newRow("small, pen 3") << 1000.f << 1200.f << 75.f << 3 << 1696;
    QTest::newRow("small, pen 7") << 1000.f << 1200.f << 300.f << 7 << 1696;
    QTest::newRow("over the edge, pen 20") << 0.f << tw(211) << 3000.f << 20 << 1000;
    QTest::newRow("thinner than a pixel") << tw(212) << tw(211) << 2800.f << 1 << 300;
}

// Each pixel against the share of it the true ring covers, from 8 x 8
// samples: the coverage from the distance to the edge is exact for a
// straight edge through the pixel and near it on a curved one.
void TestSmoothRaster::ringMatchesTrueCircle()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, radius);
    QFETCH(int, penWidth);
    QFETCH(int, imageWidth);
    const CanvasImage image =
        drawn(penWidth, 0, [&](DesignCanvas &c) { c.circle(x, y, radius, kBlue); });
    const QImage out = renderSmooth(image, imageWidth);
    const double scaleX = double(imageWidth) / DesignCanvas::kWidth;
    const double scaleY = double(out.height()) / DesignCanvas::kHeight;
    // The ring as the vector exports place it: the true centre and radius.
    const double cx = x / 15.0 * scaleX, cy = y / 15.0 * scaleY;
    const double r = radius / 15.0 * std::sqrt(scaleX * scaleY);
    const double half = penWidth / 2.0 * std::sqrt(scaleX * scaleY);
    double largest = 0, sum = 0;
    int edge = 0;
    for (int py = 0; py < out.height(); ++py)
        for (int px = 0; px < out.width(); ++px) {
            const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy) - r;
            if (std::abs(d) > half + 1)
                continue;
            int inside = 0;
            for (int sy = 0; sy < 8; ++sy)
                for (int sx = 0; sx < 8; ++sx) {
                    const double e =
                        std::hypot(px + (sx + 0.5) / 8 - cx, py + (sy + 0.5) / 8 - cy) - r;
                    inside += std::abs(e) <= half;
                }
            // Blue on a background whose green is 250.
            const double coverage = (250 - qGreen(out.pixel(px, py))) / 250.0;
            const double error = std::abs(coverage - inside / 64.0);
            largest = std::max(largest, error);
            sum += error;
            ++edge;
        }
    QVERIFY(edge > 100);
    const QString report = QStringLiteral("largest error %1, mean %2 over %3 pixels")
                               .arg(largest)
                               .arg(sum / edge)
                               .arg(edge);
    qInfo("%s", qPrintable(report));
    QVERIFY2(largest < 0.1, qPrintable(report));
    QVERIFY2(sum / edge < 0.02, qPrintable(report));
}

// On a transparent picture the edges are partly transparent, not blended
// with a background that is not there.
void TestSmoothRaster::transparentKeepsCoverage()
{
    const CanvasImage image = drawn(1, 0, [](DesignCanvas &c) {
        c.plotstart(tw(10), tw(10), kRed);
        c.lineto(tw(400), tw(300), kRed);
    });
    const QImage out = renderSmooth(image, 1696, true);
    QCOMPARE(out.format(), QImage::Format_ARGB32_Premultiplied);
    int partial = 0, opaque = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = qUnpremultiply(out.pixel(x, y));
            if (qAlpha(p) == 0)
                continue;
            QCOMPARE(qRed(p) >= 250 && qGreen(p) <= 5 && qBlue(p) <= 5, true);
            ++(qAlpha(p) == 255 ? opaque : partial);
        }
    QVERIFY(opaque > 1000);
    QVERIFY(partial > 1000);
}

// Narrower than the filler's windows of pixels: still the whole design,
// shrunk.
void TestSmoothRaster::tinyPictures()
{
    const CanvasImage image = drawn(12, 0, [](DesignCanvas &c) { star(c, 212, 211, 180); });
    for (int width : {1, 5, 15}) {
        const QImage out = renderSmooth(image, width);
        QCOMPARE(out.width(), width);
        const QRgb background = toQRgb(makeColour(250, 250, 230));
        QVERIFY2(out.pixel(width / 2, out.height() / 2) != background,
                 qPrintable(QString::number(width)));
    }
}

void TestSmoothRaster::overdrawnKeepsLargestCoverage_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("imageWidth");
    for (int pen : {1, 3, 12})
        for (int width : {600, 1100})
            QTest::addRow("pen %d, %d wide", pen, width) << pen << width;
}

// A design covering its middle many times over in one colour, as a long
// series does: however the filler saves work where pixels are covered
// already, each pixel must show the largest coverage any one shape gives
// it. Black on white shows a coverage as 255 less it, so the whole picture
// is the darkest, pixel by pixel, of its shapes each filled alone.
void TestSmoothRaster::overdrawnKeepsLargestCoverage()
{
    QFETCH(int, penWidth);
    QFETCH(int, imageWidth);
    const ColourValue black = makeColour(0, 0, 0);
    const CanvasImage image = drawn(penWidth, 0, [&](DesignCanvas &c) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> near(tw(120), tw(300));
        for (int line = 0; line < 40; ++line) {
            c.plotstart(near(random), near(random), black);
            for (int point = 0; point < 60; ++point)
                c.lineto(near(random), near(random), black);
        }
        for (int ring = 0; ring < 30; ++ring)
            c.circle(near(random), near(random), 200 + 40 * float(ring), black);
        for (int dot = 0; dot < 30; ++dot)
            c.dot(near(random), near(random), black);
    });
    const std::vector<VectorShape> shapes = vectorShapes(*image.drawn());
    const double scale = double(imageWidth) / DesignCanvas::kWidth;
    const auto fill = [&](const std::vector<VectorShape> &some) {
        QImage out(imageWidth, imageWidth, QImage::Format_RGB32);
        out.fill(Qt::white);
        fillSmooth(out, some, scale, scale);
        return out;
    };
    const QImage whole = fill(shapes);
    QImage darkest(whole.size(), QImage::Format_RGB32);
    darkest.fill(Qt::white);
    for (const VectorShape &shape : shapes) {
        const QImage alone = fill({shape});
        for (int y = 0; y < alone.height(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(alone.constScanLine(y));
            auto *to = reinterpret_cast<QRgb *>(darkest.scanLine(y));
            for (int x = 0; x < alone.width(); ++x)
                to[x] = std::min(to[x], from[x]);
        }
    }
    int covered = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            covered += whole.pixel(x, y) == 0xff000000u;
    QVERIFY2(covered > whole.width() * whole.height() / 10, "the design covers little");
    QCOMPARE(whole, darkest);
}

RSX_TEST_MAIN(TestSmoothRaster)
#include "tst_smoothraster.moc"
