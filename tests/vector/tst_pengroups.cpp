/*
 * Checks that grouping a picture's colours into a fixed number of pens changes only colours, never
 * the marks drawn. flowingDesign builds a design whose colour flows by distance, and
 * flowingPicture draws spirals, dots and circles coloured along that flow. marks, coloursOf and
 * distance reduce pictures to comparable sets and colour gaps. The grouping test builds pens with
 * PenGroups::forFlow and with forColours, then checks the pen count, the first pen, nearest-pen
 * assignment and repeatability. Further tests check where flow pens fall, pictures with fewer
 * colours than pens, and the choices penDrawing makes.
 */
#include "ColourFlow.h"
#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "DrawnList.h"
#include "PenGroups.h"
#include "TestMain.h"
#include "VectorShapes.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

using namespace rsx;

// QTest columns and QFETCH can only carry these enum types once they are declared as metatypes.
Q_DECLARE_METATYPE(rsx::FlowColours)
Q_DECLARE_METATYPE(rsx::FlowShape)

namespace {

DesignParameters flowingDesign(FlowColours colours, FlowShape shape, int pens)
{
    DesignParameters p;
    p.colourcount = text::kFourColours;
    p.colours = {makeColour(220, 20, 60), makeColour(30, 160, 70), makeColour(20, 60, 200),
                 makeColour(240, 200, 0), makeColour(0, 0, 0)};
    p.extras.flow.by = FlowBy::Distance;
    p.extras.flow.colours = colours;
    p.extras.flow.shape = shape;
    p.extras.flow.repeats = 2;
    // The pen count is stored in the design so that forFlow can take it from there, and grouping
    // compares the pen list's size against the same value.
    p.extras.flow.pens = pens;
    return p;
}

// Two spirals with a colour per segment along the design's flow, some of
// their points partly off the canvas, then dots and circles the same way.
DrawnList flowingPicture(const DesignParameters &design)
{
    // along(t) gives the flow's colour at fraction t, which is used as the colour of each mark
    // below.
    const FlowGradient flow(design.extras.flow, design.colours, colourCountOf(design.colourcount));
    DesignCanvas canvas;
    canvas.setDrawWidth(2);
    const int n = 700;
    for (int curve = 0; curve < 2; ++curve) {
        // The angle grows by 0.05 per step, offset by the curve index so the two spirals differ.
        // The radius runs from 15 * 20 = 300 at i = 0 to 15 * 251 = 3765 at i = 700 around (3200,
        // 3150), so the outer turns go partly off the canvas.
        const auto at = [&](int i) {
            const double a = i * 0.05 + curve;
            const double r = 15.0 * (20 + i * 0.33);
            return std::pair<float, float>(float(3200 + r * std::cos(a)),
                                           float(3150 + r * std::sin(a)));
        };
        canvas.plotstart(at(0).first, at(0).second, flow.along(0));
        for (int i = 1; i <= n; ++i)
            canvas.lineto(at(i).first, at(i).second, flow.along(double(i - 1) / n));
    }
    for (int i = 0; i < 40; ++i) {
        // x runs from 600 to 600 + 140 * 39 = 6060, and y cycles through 7 rows from 500 to 1040.
        const float x = float(600 + 140 * i), y = float(500 + 90 * (i % 7));
        canvas.dot(x, y, flow.along(i / 40.0));
        canvas.circle(x, y + 3000, float(60 + 10 * i), flow.along(i / 40.0));
    }
    return *canvas.snapshot().drawn();
}

// Every segment of every path, and every disc and outline, without colours.
using Mark = std::tuple<int, double, double, double, double, double, int>;
std::multiset<Mark> marks(const DrawnList &list)
{
    std::multiset<Mark> out;
    for (const VectorShape &s : vectorShapes(list)) {
        if (s.kind == VectorShape::Kind::Path) {
            for (const auto &sub : s.subpaths)
                for (std::size_t i = 1; i < sub.size(); ++i)
                    out.insert(
                        {0, sub[i - 1].x(), sub[i - 1].y(), sub[i].x(), sub[i].y(), 0, s.width});
            continue;
        }
        // For discs and outlines, the kind's value takes the first field, the centre the next two,
        // and the unused end point is zero.
        out.insert({int(s.kind), s.centre.x(), s.centre.y(), 0, 0, s.radius, s.width});
    }
    return out;
}

std::set<ColourValue> coloursOf(const DrawnList &list)
{
    std::set<ColourValue> out;
    for (const DrawnShape &s : list.shapes)
        out.insert(s.colour);
    return out;
}

// This is the squared RGB distance, at most 3 * 255 * 255 = 195075, so it fits a long.
long distance(ColourValue a, ColourValue b)
{
    const long r = colourRed(a) - colourRed(b), g = colourGreen(a) - colourGreen(b),
               bl = colourBlue(a) - colourBlue(b);
    return r * r + g * g + bl * bl;
}

} // namespace

// A flowing picture grouped into a few pens: the same marks in the same
// places, in at most that many colours, each shape in the pen nearest its
// own colour, the same every time.
class TestPenGroups : public QObject {
    Q_OBJECT
private slots:
    void grouping_data();
    void grouping();
    void flowPensLieAlongTheFlow();
    void fewColoursKeepTheirOwn();
    void penDrawingOnlyWhenFlowing();
};

void TestPenGroups::grouping_data()
{
    QTest::addColumn<FlowColours>("colours");
    QTest::addColumn<FlowShape>("shape");
    QTest::addColumn<int>("pens");
    QTest::addColumn<bool>("fromDesign");
    for (bool fromDesign : {true, false})
        for (int pens : {2, 6, 64}) {
            const QByteArray by = fromDesign ? " by the flow" : " by the colours";
            const QByteArray n = " in " + QByteArray::number(pens);
            QTest::newRow("palette saw-tooth" + n + by)
                << FlowColours::Palette << FlowShape::SawTooth << pens << fromDesign;
            QTest::newRow("palette there-and-back" + n + by)
                << FlowColours::Palette << FlowShape::ThereAndBack << pens << fromDesign;
            QTest::newRow("hues saw-tooth" + n + by)
                << FlowColours::Hues << FlowShape::SawTooth << pens << fromDesign;
        }
}

void TestPenGroups::grouping()
{
    QFETCH(FlowColours, colours);
    QFETCH(FlowShape, shape);
    QFETCH(int, pens);
    QFETCH(bool, fromDesign);
    const DesignParameters design = flowingDesign(colours, shape, pens);
    const DrawnList picture = flowingPicture(design);
    // Over 100 distinct colours makes every pen count tested here an actual reduction.
    QVERIFY(coloursOf(picture).size() > 100);

    // The lambda lets the same grouping be built a second time to check that it repeats.
    const auto groupsOf = [&] {
        return fromDesign ? PenGroups::forFlow(design)
                          : PenGroups::forColours(drawnColours(picture), pens);
    };
    const PenGroups groups = groupsOf();
    QCOMPARE(int(groups.pens().size()), pens);
    QCOMPARE(groups.pens().front(), design.colours[0]);
    const DrawnList grouped = groupedForPens(picture, groups);

    QCOMPARE(marks(grouped), marks(picture));
    const std::set<ColourValue> used = coloursOf(grouped);
    QVERIFY(int(used.size()) <= pens);
    // At least two pens must be used, or all of them if fewer, so collapsing everything into one
    // colour fails.
    QVERIFY(used.size() >= std::min<std::size_t>(2, std::size_t(pens)));
    // Shapes are compared index by index, so grouping must keep the order of shapes. The <= check
    // allows ties between equally near pens.
    for (std::size_t i = 0; i < picture.shapes.size(); ++i) {
        const ColourValue own = picture.shapes[i].colour, pen = grouped.shapes[i].colour;
        for (ColourValue other : groups.pens())
            QVERIFY(distance(own, pen) <= distance(own, other));
    }

    const PenGroups again = groupsOf();
    QCOMPARE(again.pens(), groups.pens());
    const DrawnList twice = groupedForPens(picture, again);
    for (std::size_t i = 0; i < picture.shapes.size(); ++i)
        QCOMPARE(twice.shapes[i].colour, grouped.shapes[i].colour);
}

// The flow's pens: colour 1 first, then evenly on; there and back, the
// last pen at the turn.
void TestPenGroups::flowPensLieAlongTheFlow()
{
    const DesignParameters saw = flowingDesign(FlowColours::Palette, FlowShape::SawTooth, 8);
    const std::vector<ColourValue> sawPens = PenGroups::forFlow(saw).pens();
    // With 8 saw-tooth pens, design colours 0 to 3 sit at pens 0, 2, 4 and 6, with one blend
    // between each pair.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(sawPens[std::size_t(2 * k)], saw.colours[std::size_t(k)]);

    const DesignParameters back = flowingDesign(FlowColours::Palette, FlowShape::ThereAndBack, 7);
    const std::vector<ColourValue> backPens = PenGroups::forFlow(back).pens();
    // With 7 there-and-back pens, colours 0 to 3 fall at 0, 2, 4 and 6, which puts pen 6, the
    // last, at the turn.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(backPens[std::size_t(2 * k)], back.colours[std::size_t(k)]);
}

// A picture of fewer colours than pens keeps every colour.
void TestPenGroups::fewColoursKeepTheirOwn()
{
    DesignCanvas canvas;
    // The first and last colours differ by one in blue alone; with three pens, each must still
    // keep its own.
    const ColourValue three[] = {makeColour(1, 2, 3), makeColour(200, 0, 0), makeColour(1, 2, 4)};
    canvas.plotstart(1500, 1500, three[0]);
    for (int i = 0; i < 30; ++i)
        canvas.lineto(float(1500 + 100 * i), float(1500 + 37 * (i % 5)), three[i % 3]);
    const DrawnList picture = *canvas.snapshot().drawn();
    const DrawnList grouped =
        groupedForPens(picture, PenGroups::forColours(drawnColours(picture), 3));
    for (std::size_t i = 0; i < picture.shapes.size(); ++i)
        QCOMPARE(grouped.shapes[i].colour, picture.shapes[i].colour);
    QCOMPARE(marks(grouped), marks(picture));
}

// The vector outputs' one call: the flow's pens when the colour flows, the
// drawn colours' pens when asked for by count, and otherwise every colour.
void TestPenGroups::penDrawingOnlyWhenFlowing()
{
    DesignParameters design = flowingDesign(FlowColours::Palette, FlowShape::SawTooth, 5);
    const DrawnList picture = flowingPicture(design);
    // With the colour flowing, the pens come from the design's flow, here 5 of them.
    QCOMPARE(coloursOf(penDrawing(picture, design)).size(), std::size_t(5));
    QCOMPARE(coloursOf(penDrawing(picture, 3)).size(), std::size_t(3));
    // A count of 0 leaves every drawn colour as it was.
    QCOMPARE(coloursOf(penDrawing(picture, 0)), coloursOf(picture));
    // Once the flow is off, the design call leaves colours and marks unchanged.
    design.extras.flow.by = FlowBy::Off;
    QCOMPARE(coloursOf(penDrawing(picture, design)), coloursOf(picture));
    QCOMPARE(marks(penDrawing(picture, design)), marks(picture));
}

RSX_TEST_MAIN(TestPenGroups)
#include "tst_pengroups.moc"
