#include "RunFixture.h"
#include "TestMain.h"

#include <QTest>

#include <set>

using namespace rsx;
using namespace rsxtest;

namespace {

// Palette colours that name their own position: colour n is 1000 + n.
DesignParameters colourDesign(const char *colourmode, const char *colourcount, int curves)
{
    DesignParameters p = smallDesign();
    p.colours = {1001, 1002, 1003, 1004, 1005};
    p.colourmode = colourmode;
    p.colourcount = colourcount;
    p.autohole = true;
    p.holenumber = curves - 1;
    return p;
}

int positionOf(long long colour)
{
    return int(colour - 1000);
}

} // namespace

// The palette colour of every point: WITHIN from point to point, EACH from
// curve to curve, and the counts they cycle through.
class TestDrawingColours : public QObject {
    Q_OBJECT
private slots:
    void within_data();
    void within();
    void each_data();
    void each();
    void oneColourKeepsStartColour();
    void countLoweredDuringRun();
};

void TestDrawingColours::within_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("cycle");
    QTest::newRow("ONE COLOUR") << "ONE COLOUR" << 1;
    QTest::newRow("TWO COLOURS") << "TWO COLOURS" << 2;
    QTest::newRow("THREE COLOURS") << "THREE COLOURS" << 3;
    QTest::newRow("FOUR COLOURS") << "FOUR COLOURS" << 4;
    QTest::newRow("FIVE COLOURS") << "FIVE COLOURS" << 5;
    QTest::newRow("unknown count wraps like five") << "SIX COLOURS" << 5;
}

void TestDrawingColours::within()
{
    QFETCH(QString, count);
    QFETCH(int, cycle);
    const RunRecord run = runDesign(colourDesign("within", qPrintable(count), 4));
    QCOMPARE(int(run.curves.size()), 4);
    // The cycle runs on from curve to curve; the first point of each later
    // curve repeats the colour of the point before it.
    int step = 0;
    for (std::size_t c = 0; c < run.curves.size(); ++c) {
        for (std::size_t i = 0; i < run.curves[c].size(); ++i) {
            if (i > 0)
                ++step;
            QCOMPARE(positionOf(run.curves[c][i].colour), step % cycle + 1);
        }
    }
}

void TestDrawingColours::each_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("cycle");
    QTest::newRow("ONE COLOUR") << "ONE COLOUR" << 1;
    QTest::newRow("TWO COLOURS") << "TWO COLOURS" << 2;
    QTest::newRow("THREE COLOURS") << "THREE COLOURS" << 3;
    QTest::newRow("FIVE COLOURS") << "FIVE COLOURS" << 5;
    QTest::newRow("unknown count wraps like five") << "five colours" << 5;
}

void TestDrawingColours::each()
{
    QFETCH(QString, count);
    QFETCH(int, cycle);
    const RunRecord run = runDesign(colourDesign("each", qPrintable(count), 6));
    QCOMPARE(int(run.curves.size()), 6);
    // With three colours: curve 1 is 1 then 2, curve 2 is 2 then 3, curve 3 is
    // 3 then 1, curve 4 is 1 then 2.
    for (std::size_t c = 0; c < run.curves.size(); ++c) {
        const int first = int(c) % cycle + 1;
        const int rest = int(c + 1) % cycle + 1;
        QCOMPARE(positionOf(run.curves[c].front().colour), first);
        for (std::size_t i = 1; i < run.curves[c].size(); ++i)
            QCOMPARE(positionOf(run.curves[c][i].colour), rest);
    }
}

void TestDrawingColours::oneColourKeepsStartColour()
{
    // ONE COLOUR is decided once, at the start: colour 1 as it was then, even
    // if the palette and the count change between curves.
    const RunRecord run =
        runDesign(colourDesign("each", "ONE COLOUR", 3), [](int call, FakeHost &h) {
            if (call == 2) {
                h.params.colours[0] = 2001;
                h.params.colourcount = "THREE COLOURS";
            }
        });
    for (const TracedCurve &c : run.curves)
        for (const Traced &t : c)
            QCOMPARE(t.colour, 1001LL);
}

void TestDrawingColours::countLoweredDuringRun()
{
    // EACH with five colours reaches colour 4 in the third curve; a command
    // then lowers the count to two. The cycle comes back into the palette at
    // once instead of running past the wrap value.
    const RunRecord run =
        runDesign(colourDesign("each", "FIVE COLOURS", 6), [](int call, FakeHost &h) {
            if (call == 4)
                h.params.colourcount = "TWO COLOURS";
        });
    QCOMPARE(int(run.curves.size()), 6);
    QCOMPARE(positionOf(run.curves[2].back().colour), 4);
    std::set<int> used;
    for (std::size_t c = 3; c < run.curves.size(); ++c)
        for (std::size_t i = 1; i < run.curves[c].size(); ++i)
            used.insert(positionOf(run.curves[c][i].colour));
    QCOMPARE(used, (std::set<int>{1, 2}));
}

RSX_TEST_MAIN(TestDrawingColours)
#include "tst_drawingcolours.moc"
