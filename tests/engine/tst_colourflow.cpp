#include "ColourFlow.h"
#include "RunFixture.h"
#include "TestMain.h"

#include <QTest>

#include <cmath>
#include <cstdlib>

using namespace rsx;
using namespace rsxtest;

Q_DECLARE_METATYPE(rsx::FlowColours)
Q_DECLARE_METATYPE(rsx::FlowShape)
Q_DECLARE_METATYPE(rsx::FlowBy)

namespace {

const std::array<ColourValue, 5> kPalette{makeColour(200, 30, 10), makeColour(20, 180, 40),
                                          makeColour(10, 40, 220), makeColour(250, 250, 0),
                                          makeColour(0, 0, 0)};

ColourFlow flowOf(FlowColours colours, FlowShape shape, int repeats, FlowBy by = FlowBy::Distance)
{
    ColourFlow f;
    f.by = by;
    f.colours = colours;
    f.shape = shape;
    f.repeats = repeats;
    return f;
}

// The largest difference of one channel.
int channelDistance(ColourValue a, ColourValue b)
{
    return std::max({std::abs(colourRed(a) - colourRed(b)),
                     std::abs(colourGreen(a) - colourGreen(b)),
                     std::abs(colourBlue(a) - colourBlue(b))});
}

void addFlowRows()
{
    QTest::addColumn<FlowColours>("colours");
    QTest::addColumn<FlowShape>("shape");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("count");
    for (FlowColours colours : {FlowColours::Palette, FlowColours::Hues})
        for (FlowShape shape : {FlowShape::SawTooth, FlowShape::ThereAndBack})
            for (int repeats : {1, 3, 7, 100})
                for (int count : {1, 2, 5}) {
                    const QByteArray name =
                        QByteArray(colours == FlowColours::Palette ? "palette" : "hues") +
                        (shape == FlowShape::SawTooth ? " saw-tooth" : " there-and-back") + " x" +
                        QByteArray::number(repeats) + " of " + QByteArray::number(count);
                    QTest::newRow(name.constData()) << colours << shape << repeats << count;
                }
}

} // namespace

class TestColourFlow : public QObject {
    Q_OBJECT
private slots:
    void repeatsStartOnColourOne_data();
    void repeatsStartOnColourOne();
    void paletteStops_data();
    void paletteStops();
    void thereAndBackIsSymmetric_data();
    void thereAndBackIsSymmetric();
    void hueCircle();
    void curvePositions_data();
    void curvePositions();
};

// Colour 1 exactly at the start of the flow and of every repeat, even where
// the position comes from a sum that rounds; and no jump anywhere in
// between, the end of a repeat included.
void TestColourFlow::repeatsStartOnColourOne_data()
{
    addFlowRows();
}

void TestColourFlow::repeatsStartOnColourOne()
{
    QFETCH(FlowColours, colours);
    QFETCH(FlowShape, shape);
    QFETCH(int, repeats);
    QFETCH(int, count);
    const FlowGradient flow(flowOf(colours, shape, repeats), kPalette, count);
    for (int k = 0; k <= repeats; ++k) {
        double summed = 0; // k / repeats as a run sums it, step by step
        for (int i = 0; i < 10 * k; ++i)
            summed += 0.1 / repeats;
        QCOMPARE(flow.along(double(k) / repeats), kPalette[0]);
        QCOMPARE(flow.along(summed), kPalette[0]);
    }
    // Saw-tooth palettes step from colour to colour in 1 / count of a
    // repeat, there-and-back ones in half that; a hue turns a whole circle
    // (1530 channel steps) or half one there and back.
    const int steps = 4096;
    int worst = 0;
    for (int i = 0; i < steps; ++i)
        worst = std::max(
            worst, channelDistance(flow.at(double(i) / steps), flow.at(double(i + 1) / steps)));
    QVERIFY2(worst <= 12, QByteArray::number(worst).constData());
}

// The palette's colours in turn, at their even places: saw-tooth 1..n and
// on to 1, there and back 1..n..1.
void TestColourFlow::paletteStops_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("five") << 5;
    QTest::newRow("unknown count: all five") << 0;
}

void TestColourFlow::paletteStops()
{
    QFETCH(int, count);
    const int n = count == 0 ? 5 : count;
    const FlowGradient saw(flowOf(FlowColours::Palette, FlowShape::SawTooth, 1), kPalette, count);
    const FlowGradient back(flowOf(FlowColours::Palette, FlowShape::ThereAndBack, 1), kPalette,
                            count);
    for (int k = 0; k < n; ++k) {
        QCOMPARE(saw.at(double(k) / n), kPalette[std::size_t(k)]);
        const double t = n > 1 ? double(k) / (2 * (n - 1)) : 0;
        QCOMPARE(back.at(t), kPalette[std::size_t(k)]);
        QCOMPARE(back.at(1 - t), kPalette[std::size_t(k)]);
    }
    // Half way between the last colour and the first, saw-tooth only.
    const ColourValue last = kPalette[std::size_t(n - 1)];
    const ColourValue between = saw.at(1 - 0.5 / n);
    QVERIFY(channelDistance(between, last) > 0 && channelDistance(between, kPalette[0]) > 0);
    QVERIFY(channelDistance(back.at(1 - 0.5 / n), last) > 0);
    // Colours beyond the count are never used.
    for (int i = 0; i < 1000; ++i)
        for (std::size_t c = std::size_t(n); c < 5; ++c)
            QVERIFY(saw.at(i / 1000.0) != kPalette[c] && back.at(i / 1000.0) != kPalette[c]);
}

void TestColourFlow::thereAndBackIsSymmetric_data()
{
    QTest::addColumn<FlowColours>("colours");
    QTest::newRow("palette") << FlowColours::Palette;
    QTest::newRow("hues") << FlowColours::Hues;
}

void TestColourFlow::thereAndBackIsSymmetric()
{
    QFETCH(FlowColours, colours);
    const FlowGradient flow(flowOf(colours, FlowShape::ThereAndBack, 1), kPalette, 4);
    for (int i = 1; i < 512; ++i)
        QCOMPARE(flow.at(i / 512.0), flow.at(1 - i / 512.0));
}

// The hue circle starts at colour 1 and keeps its saturation and value.
void TestColourFlow::hueCircle()
{
    const std::array<ColourValue, 5> red{makeColour(255, 0, 0), 0, 0, 0, 0};
    const FlowGradient saw(flowOf(FlowColours::Hues, FlowShape::SawTooth, 1), red, 1);
    QCOMPARE(saw.at(0), makeColour(255, 0, 0));
    QCOMPARE(saw.at(1.0 / 3), makeColour(0, 255, 0));
    QCOMPARE(saw.at(0.5), makeColour(0, 255, 255));
    QCOMPARE(saw.at(2.0 / 3), makeColour(0, 0, 255));
    const FlowGradient back(flowOf(FlowColours::Hues, FlowShape::ThereAndBack, 1), red, 1);
    QCOMPARE(back.at(0.5), makeColour(0, 255, 255)); // the opposite hue at the turn
    QCOMPARE(back.at(1.0 / 3), makeColour(0, 255, 0));

    // A pale orange: every hue keeps its brightest channel (value) and its
    // spread (saturation).
    const std::array<ColourValue, 5> pale{makeColour(240, 180, 120), 0, 0, 0, 0};
    const FlowGradient pastel(flowOf(FlowColours::Hues, FlowShape::SawTooth, 2), pale, 5);
    for (int i = 0; i < 600; ++i) {
        const ColourValue c = pastel.at(i / 600.0);
        const int high = std::max({colourRed(c), colourGreen(c), colourBlue(c)});
        const int low = std::min({colourRed(c), colourGreen(c), colourBlue(c)});
        QCOMPARE(high, 240);
        QVERIFY2(std::abs(low - 120) <= 1, QByteArray::number(low).constData());
    }
    // Grey has no hue to turn.
    const std::array<ColourValue, 5> grey{makeColour(90, 90, 90), 0, 0, 0, 0};
    const FlowGradient flat(flowOf(FlowColours::Hues, FlowShape::SawTooth, 1), grey, 2);
    for (int i = 0; i < 100; ++i)
        QCOMPARE(flat.at(i / 100.0), grey[0]);
}

// What a curve's points are coloured by: the length drawn so far (the line
// to a point takes the colour where it starts), the laps, or the curve.
void TestColourFlow::curvePositions_data()
{
    QTest::addColumn<FlowBy>("by");
    QTest::newRow("distance") << FlowBy::Distance;
    QTest::newRow("lap") << FlowBy::Lap;
    QTest::newRow("curve") << FlowBy::Curve;
}

void TestColourFlow::curvePositions()
{
    QFETCH(FlowBy, by);
    const FlowGradient colours(flowOf(FlowColours::Palette, FlowShape::SawTooth, 2, by), kPalette,
                               5);
    // Segments of 1, 2, 3 and 4 twips: 10 in all; laps given as 0.1 a point.
    const std::vector<float> xs{0, 1, 3, 6, 10};
    CurveLength measure;
    for (float x : xs)
        measure.add(x, 5);
    QCOMPARE(measure.length(), 10.0);

    CurveFlow flow(colours, by, 0.25, measure.length());
    const ColourValue first = flow.start(xs[0], 5);
    QCOMPARE(first, by == FlowBy::Curve ? colours.along(0.25) : kPalette[0]);
    double before = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        flow.next(xs[i], 5, 0.1 * double(i));
        const double at = by == FlowBy::Distance ? xs[i] / 10.0
                          : by == FlowBy::Lap    ? 0.1 * double(i)
                                                 : 0.25;
        const double from = by == FlowBy::Curve ? 0.25 : before;
        QCOMPARE(flow.lineColour(), colours.along(from));
        QCOMPARE(flow.pointColour(), colours.along(at));
        before = at;
    }
    // The end of a curve measured by its length is the start of a repeat.
    if (by == FlowBy::Distance)
        QCOMPARE(flow.pointColour(), kPalette[0]);
}

RSX_TEST_MAIN(TestColourFlow)
#include "tst_colourflow.moc"
