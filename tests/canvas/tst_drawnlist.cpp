#include "CanvasExport.h"
#include "CanvasTestHelpers.h"
#include "DesignCanvas.h"
#include "DrawnList.h"
#include "TestMain.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

using namespace rsx;
using namespace rsxtest;

// The list of what was drawn: kept in step with the pixels, and drawn again
// at a larger scale.
class TestDrawnList : public QObject {
    Q_OBJECT
private slots:
    void keptInStepWithThePixels();
    void replayGivesTheCanvasPixels_data();
    void replayGivesTheCanvasPixels();
    void longListStartsAgainFromThePicture();
    void snapshotsKeepTheirShapesAcrossBlocks();
    void copiesGrowApart_data();
    void copiesGrowApart();
    void scaledRendering_data();
    void scaledRendering();
    void scaledForeignPicture();
};

// Draws `list` again on a blank of its own and returns the pixels.
static QImage replayed(const DrawnList &list)
{
    QImage out(DesignCanvas::kWidth, DesignCanvas::kHeight, QImage::Format_RGB32);
    if (list.base.isNull())
        out.fill(toQRgb(list.background));
    else
        out = list.base.copy();
    RasterPainter painter(&out);
    replay(list, painter);
    painter.flush();
    return out;
}

// The picture as File > Export design as PNG makes it at `scale`.
static QImage exportedPng(const CanvasImage &image, int scale)
{
    PngOptions options;
    options.scale = scale;
    return pngPicture(image, options);
}

// Each channel of `pixel` lies within those of the pixels of `picture`
// next to `at` (and at it).
static bool withinPixelsAround(QRgb pixel, const QImage &picture, QPoint at)
{
    const auto channels = [](QRgb c) { return std::array<int, 3>{qRed(c), qGreen(c), qBlue(c)}; };
    const std::array<int, 3> have = channels(pixel);
    for (std::size_t i = 0; i < have.size(); ++i) {
        int lowest = 255, highest = 0;
        for (int y = at.y() - 1; y <= at.y() + 1; ++y)
            for (int x = at.x() - 1; x <= at.x() + 1; ++x) {
                const int c = channels(picture.pixel(x, y))[i];
                lowest = std::min(lowest, c);
                highest = std::max(highest, c);
            }
        if (have[i] < lowest || have[i] > highest)
            return false;
    }
    return true;
}

void TestDrawnList::keptInStepWithThePixels()
{
    DesignCanvas canvas;
    QCOMPARE(canvas.drawn().background, kWhite);
    QVERIFY(canvas.drawn().shapes.empty());

    canvas.setDrawWidth(4);
    canvas.setDrawStyle(2);
    canvas.plotstart(100, 200, kRed | 0x7f000000); // bits above the colour are not kept
    canvas.lineto(900, 1200, kBlue);
    canvas.dot(50, 60, kGreen);
    canvas.circle(3000, 3100, 450, kRed);
    const DrawnShapes &shapes = canvas.drawn().shapes;
    QCOMPARE(int(shapes.size()), 4);
    QCOMPARE(shapes[0].kind, DrawnKind::PlotStart);
    QCOMPARE(shapes[0].colour, kRed);
    QCOMPARE(shapes[1].kind, DrawnKind::LineTo);
    QCOMPARE(shapes[1].x, 900.0f);
    QCOMPARE(shapes[1].y, 1200.0f);
    QCOMPARE(shapes[1].width, std::uint8_t(4));
    QCOMPARE(shapes[1].style, std::uint8_t(2));
    QCOMPARE(shapes[3].kind, DrawnKind::Circle);
    QCOMPARE(shapes[3].radius, 450.0f);

    // A snapshot carries its list; drawing on does not change it.
    const CanvasImage shot = canvas.snapshot();
    canvas.dot(70, 80, kBlue);
    QCOMPARE(int(shot.drawn()->shapes.size()), 4);
    QCOMPARE(int(canvas.drawn().shapes.size()), 5);

    // Clear and a new background start a new list on the new blank.
    canvas.setBackcolour(kGreen);
    QCOMPARE(canvas.drawn().background, kGreen);
    QVERIFY(canvas.drawn().shapes.empty());
    canvas.dot(70, 80, kBlue);
    canvas.clear();
    QVERIFY(canvas.drawn().shapes.empty());

    // Restore brings back the snapshot's list with its background.
    canvas.restore(shot);
    QCOMPARE(canvas.drawn().background, kWhite);
    QCOMPARE(int(canvas.drawn().shapes.size()), 4);
    QCOMPARE(replayed(canvas.drawn()), canvas.image());
    canvas.dot(70, 80, kBlue);
    QCOMPARE(int(shot.drawn()->shapes.size()), 4);
}

void TestDrawnList::replayGivesTheCanvasPixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::newRow("thin solid") << 1 << 0;
    QTest::newRow("thin dashes") << 1 << 1;
    QTest::newRow("thin dots") << 1 << 2;
    QTest::newRow("width 2") << 2 << 1;
    QTest::newRow("width 37") << 37 << 0;
}

void TestDrawnList::replayGivesTheCanvasPixels()
{
    QFETCH(int, width);
    QFETCH(int, style);
    DesignCanvas canvas;
    canvas.setBackcolour(makeColour(1, 2, 3));
    // A line before any plotstart starts from the pen's place at the clear.
    canvas.lineto(3000, 3000, kGreen);
    canvas.clear();
    canvas.lineto(2000, 1000, kGreen);
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(style);
    drawCurve(canvas, 0, {kRed, kBlue});
    drawCurve(canvas, 30, {kGreen}, Mode::Dots, 2000);
    drawCurve(canvas, 60, {kBlue, kRed, kGreen}, Mode::Circles, -2500);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    canvas.lineto(nan, 0, kRed);
    canvas.lineto(100, 100, kRed);
    canvas.lineto(-1e7f, 3000, kRed);
    canvas.setDrawWidth(1);
    drawCurve(canvas, 90, {kRed}, Mode::Lines, 1500);
    QCOMPARE(replayed(canvas.drawn()), canvas.image());
}

void TestDrawnList::longListStartsAgainFromThePicture()
{
    // Memory stays bounded: past the limit, the list starts again from the
    // picture as it is, still in step with the pixels.
    DesignCanvas canvas;
    const std::size_t limit = DesignCanvas::kMaxDrawnShapes;
    for (std::size_t i = 0; i < limit; ++i)
        canvas.dot(float(i % 6360), float((i / 6360) * 20 % 6330), ColourValue(i & 0xffffff));
    QCOMPARE(canvas.drawn().shapes.size(), limit);
    const QImage full = canvas.image().copy();
    canvas.setDrawWidth(5);
    canvas.plotstart(100, 100, kRed);
    canvas.lineto(5000, 3000, kBlue);
    QCOMPARE(canvas.drawn().shapes.size(), std::size_t(2));
    QCOMPARE(canvas.drawn().base, full);
    QCOMPARE(replayed(canvas.drawn()), canvas.image());
    // The PNG export, drawn again larger, has the picture under the shapes:
    // each pixel a blend of the picture's pixels around the same place.
    const QImage larger = exportedPng(canvas.snapshot(), 2);
    QVERIFY(withinPixelsAround(larger.pixel(841, 831), full, QPoint(420, 415)));
}

// Where each dot of a list was drawn, in order: read by iterating, and
// checked against reading by index.
static std::vector<QPointF> placesOf(const DrawnShapes &shapes)
{
    std::vector<QPointF> places;
    for (const DrawnShape &s : shapes)
        places.emplace_back(s.x, s.y);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (QPointF(shapes[i].x, shapes[i].y) != places[i])
            return {};
    return places;
}

void TestDrawnList::snapshotsKeepTheirShapesAcrossBlocks()
{
    // The list is kept in blocks that snapshots share. Drawing after a
    // snapshot, or after going back to one, leaves the snapshot's shapes as
    // they were, also near and across the end of a block.
    const std::size_t block = DrawnShapes::kBlockShapes;
    DesignCanvas canvas;
    std::vector<QPointF> drawn;
    const auto draw = [&](std::size_t count, int row) {
        for (std::size_t i = 0; i < count; ++i) {
            const QPointF at(double(i % 400) * 15, double(row * 20 + i / 400) * 15);
            canvas.dot(float(at.x()), float(at.y()), ColourValue(0x10000 * row + i));
            drawn.push_back(at);
        }
    };

    draw(block - 2, 0);
    const CanvasImage beforeEnd = canvas.snapshot();
    const std::vector<QPointF> beforeEndPlaces = drawn;
    draw(5, 1); // across the end of the first block
    const CanvasImage acrossEnd = canvas.snapshot();
    const std::vector<QPointF> acrossEndPlaces = drawn;

    canvas.restore(beforeEnd);
    drawn = beforeEndPlaces;
    draw(5, 2); // the same places in the list, other shapes
    QCOMPARE(placesOf(canvas.drawn().shapes), drawn);
    QCOMPARE(replayed(canvas.drawn()), canvas.image());

    canvas.restore(acrossEnd);
    drawn = acrossEndPlaces;
    draw(block + 3, 3); // past the next block's end
    QCOMPARE(placesOf(canvas.drawn().shapes), drawn);
    QCOMPARE(replayed(canvas.drawn()), canvas.image());
    const CanvasImage longer = canvas.snapshot();

    // A blank canvas reuses only the blocks nobody else holds.
    canvas.clear();
    drawn.clear();
    draw(block + 1, 4);
    QCOMPARE(placesOf(canvas.drawn().shapes), drawn);

    QCOMPARE(placesOf(beforeEnd.drawn()->shapes), beforeEndPlaces);
    QCOMPARE(placesOf(acrossEnd.drawn()->shapes), acrossEndPlaces);
    QCOMPARE(replayed(*beforeEnd.drawn()), beforeEnd.pixels());
    QCOMPARE(replayed(*acrossEnd.drawn()), acrossEnd.pixels());
    QCOMPARE(replayed(*longer.drawn()), longer.pixels());
}

void TestDrawnList::copiesGrowApart_data()
{
    QTest::addColumn<int>("before");    // shapes in the list when it is copied
    QTest::addColumn<bool>("assigned"); // copied onto a list of its own
    const int block = int(DrawnShapes::kBlockShapes);
    for (int before : {1, 10, block - 1, block, block + 1}) {
        QTest::addRow("%d, constructed", before) << before << false;
        QTest::addRow("%d, assigned", before) << before << true;
    }
}

void TestDrawnList::copiesGrowApart()
{
    // A list and its copy share their blocks; then each adds shapes of its
    // own, turn about and past the end of a block, and keeps just those:
    // neither writes on in a block the other holds too.
    QFETCH(int, before);
    QFETCH(bool, assigned);
    const auto shape = [](int i, int list) {
        DrawnShape s;
        s.x = float(i);
        s.y = float(list);
        return s;
    };
    DrawnShapes original;
    std::vector<QPointF> originalPlaces;
    for (int i = 0; i < before; ++i) {
        original.push_back(shape(i, 0));
        originalPlaces.emplace_back(i, 0);
    }
    DrawnShapes copy;
    if (assigned) {
        for (int i = 0; i < 3; ++i)
            copy.push_back(shape(i, 9));
        copy = original;
    } else {
        copy = DrawnShapes(original);
    }
    std::vector<QPointF> copyPlaces = originalPlaces;
    const int after = int(DrawnShapes::kBlockShapes) + 3;
    for (int i = before; i < before + after; ++i) {
        original.push_back(shape(i, 1));
        originalPlaces.emplace_back(i, 1);
        copy.push_back(shape(i, 2));
        copyPlaces.emplace_back(i, 2);
    }
    QCOMPARE(placesOf(original), originalPlaces);
    QCOMPARE(placesOf(copy), copyPlaces);
}

void TestDrawnList::scaledRendering_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("4") << 4;
    QTest::newRow("8") << 8;
    QTest::newRow("16") << 16;
}

void TestDrawnList::scaledRendering()
{
    QFETCH(int, scale);
    DesignCanvas canvas;
    canvas.setBackcolour(kBlue);
    canvas.plotstart(tw(10), tw(20), kRed); // a one-pixel dot
    canvas.lineto(tw(60), tw(20), kRed);    // a thin line
    canvas.setDrawWidth(5);
    canvas.dot(tw(200), tw(100), kGreen);
    canvas.setDrawWidth(3);
    canvas.circle(tw(300), tw(300), 40 * 15, kWhite);
    const QImage out = exportedPng(canvas.snapshot(), scale);
    QCOMPARE(out.size(), QSize(424, 422) * scale);
    if (scale == 1) {
        QCOMPARE(out, canvas.image());
        return;
    }
    // Each shape grows with the scale: the thin line is `scale` pixels
    // thick, the dot and the ring's width `scale` times wider, give or take
    // the pixel at each edge that the smooth drawing blends.
    const auto nearest = [&](int x, int y, ColourValue colour) {
        const QRgb at = out.pixel(x, y);
        const QRgb want = toQRgb(colour), back = toQRgb(kBlue);
        const auto distance = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        };
        return distance(at, want) < distance(at, back);
    };
    int thick = 0;
    for (int y = 18 * scale; y < 23 * scale; ++y)
        thick += nearest(30 * scale, y, kRed);
    QVERIFY2(std::abs(thick - scale) <= 1, qPrintable(QString::number(thick)));
    int across = 0;
    for (int x = 190 * scale; x < 210 * scale; ++x)
        across += nearest(x, 100 * scale + scale / 2, kGreen);
    QVERIFY2(std::abs(across - 5 * scale) <= 1, qPrintable(QString::number(across)));
    int ring = 0;
    for (int x = 300 * scale; x < 350 * scale; ++x)
        ring += nearest(x, 300 * scale + scale / 2, kWhite);
    QVERIFY2(std::abs(ring - 3 * scale) <= 1, qPrintable(QString::number(ring)));
    // The middle of a shape is its own colour exactly.
    QCOMPARE(fromQRgb(out.pixel(200 * scale + scale / 2, 100 * scale + scale / 2)), kGreen);

    PngOptions outOfRange;
    for (const int wrong : {0, kMaxPngScale + 1}) {
        outOfRange.scale = wrong;
        QVERIFY(pngPicture(canvas.snapshot(), outOfRange).isNull());
    }
    QVERIFY(exportedPng(CanvasImage(), scale).isNull());
}

void TestDrawnList::scaledForeignPicture()
{
    // A picture from elsewhere has no shapes: it is enlarged smoothly.
    QImage picture(424, 422, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    picture.setPixel(5, 7, qRgb(255, 255, 0));
    const QImage out = exportedPng(CanvasImage(picture), 4);
    QCOMPARE(out.size(), picture.size() * 4);
    // The middle of the yellow pixel, four times larger, is yellow still.
    for (const QPoint at : {QPoint(21, 29), QPoint(22, 30)})
        QVERIFY(qRed(out.pixel(at)) > 127 && qGreen(out.pixel(at)) > 127 &&
                qBlue(out.pixel(at)) == 0);
    QCOMPARE(out.pixel(40, 40), qRgb(0, 0, 0));
}

RSX_TEST_MAIN(TestDrawnList)
#include "tst_drawnlist.moc"
