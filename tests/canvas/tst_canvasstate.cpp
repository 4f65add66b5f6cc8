/*
 * Qt Test cases for a DesignCanvas as a whole. Each slot builds a fresh canvas, draws through
 * helpers such as drawCurve, and checks the image, snapshots, the dirty rectangle or the change
 * counters. Slots whose names end in _data add rows, and Qt Test runs the matching slot once per
 * row, with QFETCH reading that row's values. Snapshots are checked against later drawing,
 * background changes, pictures of another size and format, and null pictures. Pending wide drawing
 * is compared with the same drawing forced out by a read after each call.
 */
#include "CanvasTestHelpers.h"
#include "DesignCanvas.h"
#include "TestMain.h"

#include <QTest>

using namespace rsx;
using namespace rsxtest;

// The canvas as a whole: snapshots, background, colours kept exactly, the
// changed rectangle, and pending wide drawing.
class TestCanvasState : public QObject {
    Q_OBJECT
private slots:
    void startsBlankWhite();
    void snapshotRestoreGivesExactPixels();
    void restoreAfterBackgroundChange();
    // Qt Test calls each _data slot before the slot of the same name without the suffix; the
    // columns added there must match the QFETCH types used in that slot.
    void everyPixelTakesItsColourOutright_data();
    void everyPixelTakesItsColourOutright();
    void pendingDrawingEqualsDrawingOneByOne_data();
    void pendingDrawingEqualsDrawingOneByOne();
    void dirtyRectCoversChanges();
    void restoreForeignPicture();
    void countersTellGrowthFromOtherChanges_data();
    void countersTellGrowthFromOtherChanges();
    void growthKeepsTheShapesSeen();
};

void TestCanvasState::startsBlankWhite()
{
    DesignCanvas canvas;
    // The size is fixed at 424 by 422, and restoreForeignPicture expects a picture of another size
    // to come out at this size too.
    QCOMPARE(canvas.image().size(), QSize(424, 422));
    QCOMPARE(canvas.backcolour(), kWhite);
    QVERIFY(changedPixels(canvas.image(), kWhite).empty());
}

void TestCanvasState::snapshotRestoreGivesExactPixels()
{
    DesignCanvas canvas;
    canvas.setDrawWidth(12);
    drawCurve(canvas, 0, {kRed});
    // copy() takes a deep copy, so `before` keeps the pixels as they are now even after the canvas
    // is drawn on again.
    const QImage before = canvas.image().copy();
    const CanvasImage shot = canvas.snapshot();

    // Drawing afterwards (thin and wide) changes neither the snapshot...
    canvas.setDrawWidth(1);
    drawCurve(canvas, 50, {kBlue});
    canvas.setDrawWidth(30);
    drawCurve(canvas, 200, {kGreen});
    // The width-30 curve may still be pending here; the snapshot must already hold exactly the
    // width-12 picture.
    QCOMPARE(shot.pixels(), before);
    QVERIFY(canvas.image() != before);

    // ...nor what restore brings back, which can be done again.
    canvas.restore(shot);
    QCOMPARE(canvas.image(), before);
    drawCurve(canvas, 100, {kBlue});
    // A second restore after more drawing proves that drawing after a restore does not write into
    // the snapshot's own pixels.
    canvas.restore(shot);
    QCOMPARE(canvas.image(), before);
    QCOMPARE(canvas.snapshot(), shot);

    // Pen settings and the current point stay as they were.
    QCOMPARE(canvas.drawwidth(), 30);
    const QPointF at = canvas.currentpoint();
    canvas.restore(shot);
    QCOMPARE(canvas.currentpoint(), at);

    // A null picture changes nothing.
    canvas.restore(CanvasImage());
    QCOMPARE(canvas.image(), before);
}

void TestCanvasState::restoreAfterBackgroundChange()
{
    DesignCanvas canvas;
    drawCurve(canvas, 0, {kRed});
    const CanvasImage shot = canvas.snapshot();
    canvas.setBackcolour(kBlue);
    // A new background repaints the whole canvas, so the red curve is gone and only blue remains.
    QCOMPARE(coloursOf(canvas.image()), std::set<ColourValue>{kBlue});
    canvas.restore(shot);
    QCOMPARE(canvas.image(), shot.pixels());
    // The picture comes from the snapshot (white ground), but the background colour stays blue,
    // which is why clear() below gives all blue.
    QCOMPARE(canvas.pixel(0, 0), kWhite);
    QCOMPARE(canvas.backcolour(), kBlue);
    canvas.clear();
    QCOMPARE(coloursOf(canvas.image()), std::set<ColourValue>{kBlue});
}

void TestCanvasState::everyPixelTakesItsColourOutright_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("mode");
    QTest::newRow("thin lines") << 1 << 0 << int(Mode::Lines);
    QTest::newRow("dashed lines") << 1 << 1 << int(Mode::Lines);
    QTest::newRow("wide lines") << 7 << 0 << int(Mode::Lines);
    QTest::newRow("wide dots") << 6 << 0 << int(Mode::Dots);
    QTest::newRow("dotted circles") << 1 << 2 << int(Mode::Circles);
    QTest::newRow("wide circles") << 4 << 0 << int(Mode::Circles);
}

void TestCanvasState::everyPixelTakesItsColourOutright()
{
    QFETCH(int, width);
    QFETCH(int, style);
    QFETCH(int, mode);
    // Colours whose channels differ, so that any mixing would show; red is
    // kept in the low byte of a ColourValue.
    const ColourValue a = makeColour(250, 3, 77), b = makeColour(1, 254, 128);
    const ColourValue c = makeColour(17, 34, 201), back = makeColour(90, 90, 0);
    DesignCanvas canvas;
    canvas.setBackcolour(back);
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(style);
    drawCurve(canvas, 0, {a, b, c}, Mode(mode));
    drawCurve(canvas, 90, {c, a}, Mode(mode));
    // The set must be exactly these four colours; any smoothing or blending at edges would add
    // colours to it.
    QCOMPARE(coloursOf(canvas.image()), (std::set<ColourValue>{a, b, c, back}));
    // The top-right pixel lies outside both curves, so it shows the background colour.
    const QRgb rgb = canvas.image().pixel(canvas.image().width() - 1, 0);
    QCOMPARE(qRed(rgb), 90);
    QCOMPARE(qBlue(rgb), 0);
}

void TestCanvasState::pendingDrawingEqualsDrawingOneByOne_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("2") << 2;
    QTest::newRow("10") << 10;
    QTest::newRow("100") << 100;
}

void TestCanvasState::pendingDrawingEqualsDrawingOneByOne()
{
    QFETCH(int, width);
    // The same calls, once gathered and once with a read after every call
    // (which writes what is pending): wide lines, dots and circles of
    // several colours overlapping, and thin lines between them.
    struct Reading : DrawTarget {
        DesignCanvas &canvas;
        explicit Reading(DesignCanvas &c) : canvas(c) {}
        void setDrawWidth(int w) override { canvas.setDrawWidth(w); }
        void setDrawStyle(int s) override { canvas.setDrawStyle(s); }
        void plotstart(float x, float y, ColourValue c) override
        {
            canvas.plotstart(x, y, c);
            canvas.pixel(0, 0);
        }
        void lineto(float x, float y, ColourValue c) override
        {
            canvas.lineto(x, y, c);
            canvas.pixel(0, 0);
        }
        void dot(float x, float y, ColourValue c) override
        {
            canvas.dot(x, y, c);
            canvas.pixel(0, 0);
        }
        void circle(float x, float y, float r, ColourValue c) override
        {
            canvas.circle(x, y, r, c);
            canvas.pixel(0, 0);
        }
    };
    DesignCanvas gathered, oneByOne;
    Reading reading(oneByOne);
    // Both targets receive the identical call sequence, so any difference in the final images
    // comes from gathering versus writing one by one.
    for (DrawTarget *t : std::initializer_list<DrawTarget *>{&gathered, &reading}) {
        t->setDrawWidth(width);
        drawCurve(*t, 0, {kRed});
        drawCurve(*t, 40, {kRed, kRed, kBlue});
        drawCurve(*t, 80, {kGreen}, Mode::Dots, 600);
        t->setDrawWidth(1);
        drawCurve(*t, 120, {kBlue});
        t->setDrawWidth(width);
        drawCurve(*t, 160, {kRed}, Mode::Circles, -900);
    }
    // Comparison is pixel-exact, so both ways of drawing must give identical results, including
    // where the thin blue line crosses wide shapes.
    QCOMPARE(gathered.image(), oneByOne.image());
}

void TestCanvasState::dirtyRectCoversChanges()
{
    DesignCanvas canvas;
    QCOMPARE(canvas.takeDirtyRect(), QRect());
    // Each step draws in a colour not yet used, so the rectangle must be
    // exactly the bounds of the pixels it changed.
    const auto step = [&](ColourValue colour, auto draw) {
        const QImage before = canvas.image().copy();
        draw(colour);
        QRect changed;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != canvas.image().pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        // takeDirtyRect also resets it: a second call straight after returns an empty QRect.
        return std::make_pair(canvas.takeDirtyRect(), changed);
    };
    auto [thin, thinChanged] = step(kRed, [&](ColourValue c) {
        canvas.plotstart(tw(10), tw(10), c);
        canvas.lineto(tw(20), tw(30), c);
    });
    // A thin line covers its end points exactly, so the bounds run from 10,10 to 20,30 inclusive.
    QCOMPARE(thin, QRect(QPoint(10, 10), QPoint(20, 30)));
    QCOMPARE(thin, thinChanged);
    QCOMPARE(canvas.takeDirtyRect(), QRect());

    canvas.setDrawWidth(5);
    auto [wide, wideChanged] = step(kBlue, [&](ColourValue c) {
        canvas.plotstart(tw(100), tw(200), c);
        canvas.lineto(tw(150), tw(180), c);
        canvas.circle(tw(300), tw(300), 20 * 15, c);
    });
    // Width 5 spreads 2 pixels on each side: 98 = 100 − 2 and 178 = 180 − 2 from the line, and 322
    // = 300 + 20 + 2 from the circle, so the radius 20*15 works out to 20 pixels.
    QCOMPARE(wide, QRect(QPoint(98, 178), QPoint(322, 322)));
    QCOMPARE(wide, wideChanged);

    // Clipped drawing reports only what lies on the canvas.
    auto [clipped, clippedChanged] = step(kGreen, [&](ColourValue c) {
        // These points lie far off the canvas, so only the clipped part drawn on it may enter the
        // rectangle.
        canvas.lineto(-1e6f, tw(5), c);
        canvas.lineto(-1e6f, -1e6f, c);
    });
    QCOMPARE(clipped, clippedChanged);

    canvas.clear();
    // Clear and restore mark the whole image dirty, even when restoring the picture as it already
    // is.
    QCOMPARE(canvas.takeDirtyRect(), canvas.image().rect());
    canvas.restore(canvas.snapshot());
    QCOMPARE(canvas.takeDirtyRect(), canvas.image().rect());
}

void TestCanvasState::restoreForeignPicture()
{
    // A picture from elsewhere, of another size and format, is cut or padded
    // to the canvas rather than refused or stretched.
    QImage small(100, 50, QImage::Format_ARGB32);
    small.fill(qRgb(10, 20, 30));
    DesignCanvas canvas;
    canvas.restore(CanvasImage(small));
    QCOMPARE(canvas.image().size(), QSize(424, 422));
    QCOMPARE(canvas.image().format(), QImage::Format_RGB32);
    QCOMPARE(canvas.pixel(99, 49), makeColour(10, 20, 30));
    // Beyond the 100×50 source the padding is 0, not the white background.
    QCOMPARE(canvas.pixel(100, 49), 0);
    canvas.lineto(tw(200), tw(200), kRed);
    // Drawing after the restore leaves the restored pixels outside its path unchanged.
    QCOMPARE(canvas.pixel(99, 49), makeColour(10, 20, 30));
}

// The counters a follower of the canvas (the large view) reads: every change
// of the picture counts; only changes that are not more shapes drawn start
// a new generation. Pen settings and snapshots change nothing.
void TestCanvasState::countersTellGrowthFromOtherChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("newGeneration");
    // Each row gives a change to make, whether changes() must rise, and whether generation() must
    // move.
    QTest::newRow("a line drawn") << "line" << true << false;
    QTest::newRow("a circle drawn") << "circle" << true << false;
    QTest::newRow("drawn after a snapshot") << "after snapshot" << true << false;
    QTest::newRow("pen width and style") << "pen" << false << false;
    QTest::newRow("snapshot") << "snapshot" << false << false;
    QTest::newRow("clear") << "clear" << true << true;
    QTest::newRow("clear of a blank canvas") << "clear twice" << true << true;
    QTest::newRow("background") << "background" << true << true;
    QTest::newRow("restore (UNDO)") << "restore" << true << true;
    QTest::newRow("restore of the picture as it is") << "restore same" << true << true;
    QTest::newRow("picture from elsewhere") << "foreign" << true << true;
    QTest::newRow("restore of a null picture") << "null" << false << false;
}

void TestCanvasState::countersTellGrowthFromOtherChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);
    QFETCH(bool, newGeneration);
    DesignCanvas canvas;
    drawCurve(canvas, 0, {kRed});
    const CanvasImage earlier = canvas.snapshot();
    drawCurve(canvas, 40, {kBlue});
    // "clear twice" clears before the counters are read, so the measured clear acts on a blank
    // canvas; "after snapshot" makes the measured line draw onto a list a snapshot shares.
    if (change == "clear twice")
        canvas.clear();
    else if (change == "after snapshot")
        (void)canvas.snapshot();
    // Read after the setup drawing, so only the change made below is measured.
    const std::uint64_t changes = canvas.changes(), generation = canvas.generation();

    if (change == "line" || change == "after snapshot") {
        canvas.lineto(900, 1200, kGreen);
    } else if (change == "circle") {
        canvas.circle(3000, 3000, 400, kGreen);
    } else if (change == "pen") {
        canvas.setDrawWidth(7);
        canvas.setDrawStyle(2);
    } else if (change == "snapshot") {
        (void)canvas.snapshot();
    } else if (change == "clear" || change == "clear twice") {
        canvas.clear();
    } else if (change == "background") {
        canvas.setBackcolour(kBlue);
    } else if (change == "restore") {
        canvas.restore(earlier);
    } else if (change == "restore same") {
        // Restoring the canvas's own current snapshot still counts as a new generation.
        canvas.restore(canvas.snapshot());
    } else if (change == "foreign") {
        QImage foreign(50, 40, QImage::Format_ARGB32);
        foreign.fill(Qt::darkCyan);
        canvas.restore(CanvasImage(foreign));
    } else if (change == "null") {
        canvas.restore(CanvasImage());
    }

    QCOMPARE(canvas.changes() > changes, changed);
    // changes() never goes down, whatever the change.
    QCOMPARE(canvas.changes() < changes, false);
    QCOMPARE(canvas.generation() != generation, newGeneration);
    if (newGeneration)
        QVERIFY(canvas.generation() > generation);
}

// Within one generation the list only grows: the shapes a follower has seen
// stay as they were, across snapshots the list shares its blocks with.
void TestCanvasState::growthKeepsTheShapesSeen()
{
    DesignCanvas canvas;
    canvas.setDrawWidth(3);
    drawCurve(canvas, 0, {kRed, kBlue});
    const std::uint64_t generation = canvas.generation();
    // Copies the shapes by value, so the later comparison is against what a follower saw then, not
    // against the same storage.
    const std::vector<DrawnShape> seen(canvas.drawn().shapes.begin(), canvas.drawn().shapes.end());
    for (int i = 0; i < 3; ++i) {
        // Each snapshot shares the list's blocks and goes out of scope after the next curve, so
        // drawing happens while a sharer exists.
        const CanvasImage shot = canvas.snapshot();
        drawCurve(canvas, 30 + 20 * i, {kGreen});
    }
    QCOMPARE(canvas.generation(), generation);
    const DrawnShapes &now = canvas.drawn().shapes;
    QVERIFY(now.size() > seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        QCOMPARE(now[i].x, seen[i].x);
        QCOMPARE(now[i].y, seen[i].y);
        QCOMPARE(now[i].colour, seen[i].colour);
        // kind is cast to int for QCOMPARE, as in the other fields only the stored values are
        // compared.
        QCOMPARE(int(now[i].kind), int(seen[i].kind));
    }
}

RSX_TEST_MAIN(TestCanvasState)
#include "tst_canvasstate.moc"
