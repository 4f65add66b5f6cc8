#include "ColourFlow.h"
#include "RunFixture.h"
#include "TestMain.h"

#include <QTest>

#include <cmath>
#include <cstdlib>
#include <set>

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

// Four curves of the small design in the test palette.
DesignParameters flowingRun(FlowBy by, const char *mode)
{
    DesignParameters p = smallDesign();
    p.colours = kPalette;
    p.colourcount = text::kThreeColours;
    p.drawingmode = mode;
    p.autohole = true;
    p.holenumber = 3;
    p.extras.flow = flowOf(FlowColours::Palette, FlowShape::SawTooth, 2, by);
    return p;
}

double between(const Traced &a, const Traced &b)
{
    const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
    return std::sqrt(dx * dx + dy * dy);
}

// Loop values of a curve of the small design after its first point.
std::vector<double> loopValues(const DesignParameters &p)
{
    // The increment and the total hang on the wheels alone.
    const CurveGeometry g = setupcurve(p.largewheel, p.smallwheel, 0, 0, 0, 0);
    std::vector<double> out;
    for (CountedLoop loop(g.increment, g.total + g.increment, g.increment); loop.running();
         loop.next())
        out.push_back(loop.value());
    return out;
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
    void offDrawsTheClassicColours_data();
    void offDrawsTheClassicColours();
    void runColours_data();
    void runColours();
    void flowStartsAtTheNextCurve();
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

// With the flow off, every colour mode draws as it always has, whatever the
// other flow settings hold.
void TestColourFlow::offDrawsTheClassicColours_data()
{
    QTest::addColumn<QString>("colourmode");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("drawingmode");
    for (const char *colourmode : {text::kWithin, text::kEach})
        for (const char *count : {text::kOneColour, text::kThreeColours, text::kFiveColours})
            for (const char *drawing : {text::kLines, text::kDots, text::kCircles})
                QTest::newRow(QByteArray(colourmode) + " " + count + " " + drawing)
                    << colourmode << count << drawing;
}

void TestColourFlow::offDrawsTheClassicColours()
{
    QFETCH(QString, colourmode);
    QFETCH(QString, count);
    QFETCH(QString, drawingmode);
    DesignParameters classic = smallDesign();
    classic.colours = kPalette;
    classic.colourmode = colourmode.toStdString();
    classic.colourcount = count.toStdString();
    classic.drawingmode = drawingmode.toStdString();
    classic.autohole = true;
    classic.holenumber = 4;
    DesignParameters off = classic;
    off.extras.flow = flowOf(FlowColours::Hues, FlowShape::ThereAndBack, 7, FlowBy::Off);
    off.extras.flow.pens = 9;
    QCOMPARE(runDesign(off).log, runDesign(classic).log);
}

// Every call of a flowing run in the flow's colour at its place: by
// distance the length of the traced curve so far, by lap the loop value
// over the division's lap, by curve the curve's place among the four.
void TestColourFlow::runColours_data()
{
    QTest::addColumn<FlowBy>("by");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("racetrack");
    for (FlowBy by : {FlowBy::Distance, FlowBy::Lap, FlowBy::Curve})
        for (const char *mode : {text::kLines, text::kDots}) {
            const char *name = by == FlowBy::Distance ? "distance"
                               : by == FlowBy::Lap    ? "lap"
                                                      : "curve";
            QTest::newRow(QByteArray(name) + " " + mode) << by << mode << false;
        }
    // A lap of another piece is a lap of its outline, as long as the circle's.
    QTest::newRow("lap on a racetrack") << FlowBy::Lap << QString(text::kLines) << true;
    QTest::newRow("distance on a racetrack") << FlowBy::Distance << QString(text::kLines) << true;
}

void TestColourFlow::runColours()
{
    QFETCH(FlowBy, by);
    QFETCH(QString, mode);
    QFETCH(bool, racetrack);
    DesignParameters p = flowingRun(by, mode.toLatin1().constData());
    p.division = 3;
    if (racetrack) {
        p.largewheel = 40;
        p.smallwheel = 9;
        p.designtype = text::kHypocycloid;
        p.extras.piece.form = PieceForm::Racetrack;
    }
    const FlowGradient flow(p.extras.flow, p.colours, 3);
    const RunRecord record = runDesign(p);
    const std::vector<double> us = loopValues(p);
    const bool lines = mode == text::kLines;
    QCOMPARE(record.curves.size(), std::size_t(4));
    std::set<ColourValue> seen;
    for (std::size_t c = 0; c < record.curves.size(); ++c) {
        const TracedCurve &curve = record.curves[c];
        QCOMPARE(curve.size(), us.size() + 1);
        double length = 0;
        for (std::size_t i = 1; i < curve.size(); ++i)
            length += between(curve[i - 1], curve[i]);
        const auto position = [&](std::size_t i, double drawn) {
            switch (by) {
            case FlowBy::Distance:
                return drawn / length;
            case FlowBy::Lap:
                return i == 0 ? 0.0 : us[i - 1] / (3 * 6.283185307179586);
            default:
                return c / 4.0;
            }
        };
        QCOMPARE(ColourValue(curve[0].colour),
                 by == FlowBy::Curve ? flow.along(c / 4.0) : kPalette[0]);
        double drawn = 0;
        for (std::size_t i = 1; i < curve.size(); ++i) {
            const double before = position(i - 1, drawn);
            drawn += between(curve[i - 1], curve[i]);
            const ColourValue expected = flow.along(lines ? before : position(i, drawn));
            QVERIFY2(ColourValue(curve[i].colour) == expected,
                     (curveLabel(c) + " call " + QByteArray::number(qulonglong(i))).constData());
            seen.insert(ColourValue(curve[i].colour));
        }
    }
    // Blends between the palette's colours, not its colours alone (by
    // curve, two repeats over four curves: colour 1 and the half-way blend).
    QVERIFY(seen.size() > (by == FlowBy::Curve ? 1u : 20u));
}

// A flow chosen while a series runs colours the curves after it; the ones
// before keep the classic colour.
void TestColourFlow::flowStartsAtTheNextCurve()
{
    DesignParameters p = flowingRun(FlowBy::Off, text::kLines);
    const RunRecord record = runDesign(p, [](int call, FakeHost &host) {
        if (call == 3)
            host.params.extras.flow.by = FlowBy::Curve;
    });
    const RunRecord classic = runDesign(p);
    QCOMPARE(record.curves.size(), std::size_t(4));
    const FlowGradient flow(flowOf(FlowColours::Palette, FlowShape::SawTooth, 2), kPalette, 3);
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t i = 0; i < record.curves[c].size(); ++i)
            QCOMPARE(ColourValue(record.curves[c][i].colour),
                     c < 2 ? ColourValue(classic.curves[c][i].colour) : flow.along(c / 4.0));
}

RSX_TEST_MAIN(TestColourFlow)
#include "tst_colourflow.moc"
