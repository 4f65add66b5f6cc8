/*
 * Checks writeHpgl by reading its output back with the fixture's readHpgl. Strokes must land at
 * the plotter units the fixture predicts for each plotter, paper and orientation. Colours must map
 * to carousel pens by their place in the drawing's pen list. Drawings or options that cannot be
 * plotted must fail with a message and leave no output.
 */
#include "PlotWriterFixture.h"
#include "TestMain.h"

#include <QBuffer>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <clocale>
#include <cmath>
#include <functional>
#include <tuple>

using namespace rsx;
using namespace plotwriterfixture;

class TestPlotWritersHpgl : public QObject {
    Q_OBJECT
private slots:
    void hpglDrawsTheStrokes_data();
    void hpglDrawsTheStrokes();
    void hpglPensWrapAround();
    void hpglRefusesWhatCannotBePlotted();
};

void TestPlotWritersHpgl::hpglDrawsTheStrokes_data()
{
    QTest::addColumn<PlotDrawing>("input");
    QTest::addColumn<HpglOptions>("options");
    for (const auto &[name, d] : drawings())
        QTest::newRow(name) << d << HpglOptions{};
    // The sheet's corners on every plotter, paper and orientation, with no
    // margin when upright so the corners reach the limits themselves.
    const PlotDrawing corners = drawings()[3].second;
    for (HpglProfile profile : {HpglProfile::Hp7475A, HpglProfile::Hp7550A, HpglProfile::RolandDxy})
        for (const HpglPaperLimits &limits : hpglDevice(profile).papers)
            for (PlotOrientation orientation :
                 {PlotOrientation::Landscape, PlotOrientation::Portrait}) {
                HpglOptions options;
                options.profile = profile;
                options.paper = limits.paper;
                options.orientation = orientation;
                const bool upright = orientation == PlotOrientation::Portrait;
                options.marginMm = upright ? 0 : 5;
                // Paper names are looked up by the enum's integer value, so this array must follow
                // the enum's order.
                const char *paper[] = {"A4", "A3", "Letter", "Tabloid"};
                QTest::addRow("%s %s %s", hpglDevice(profile).name, paper[int(limits.paper)],
                              upright ? "portrait" : "landscape")
                    << corners << options;
            }
}

void TestPlotWritersHpgl::hpglDrawsTheStrokes()
{
    QFETCH(PlotDrawing, input);
    QFETCH(HpglOptions, options);
    const HpglDevice &device = hpglDevice(options.profile);
    // The options' paper is expected to be among the device's papers, and its limits bound every
    // point checked below.
    const HpglPaperLimits limits =
        *std::find_if(device.papers.begin(), device.papers.end(),
                      [&](const HpglPaperLimits &l) { return l.paper == options.paper; });
    const QByteArray text = written(
        [&](QIODevice &out, QString *error) { return writeHpgl(input, options, out, error); });
    const HpglRead read = readHpgl(text);
    QVERIFY2(read.ok, qPrintable(read.fault));
    QCOMPARE(read.instructions.front(), QStringLiteral("IN"));
    // The output must end by lifting the pen and putting it away with SP0.
    QVERIFY(text.endsWith("PU;SP0;\n"));
    QVERIFY(read.maxPairs <= options.maxPointsPerLine);
    std::vector<Polyline> want;
    for (const PlotStroke &s : input.strokes) {
        Polyline line;
        // A stroke's pen is its colour's index in the drawing's pens, modulo the carousel size,
        // counted from 1. A colour missing from the list gets index pens.size(): with seven listed
        // colours on six pens, that gives 7 % 6 + 1 = 2.
        line.pen =
            int(std::find(input.pens.begin(), input.pens.end(), s.colour) - input.pens.begin()) %
                device.pens +
            1;
        for (QPointF p : s.points)
            line.points.push_back(expectedUnits(p, input.size, limits, options));
        want.push_back(line);
    }
    // Half a plotter unit plus slack allows for each coordinate's rounding.
    compareLines(read.lines, want, 0.5 + 1e-6);
    for (const Polyline &line : read.lines)
        for (QPointF p : line.points)
            QVERIFY2(p.x() >= 0 && p.x() <= limits.maxX && p.y() >= 0 && p.y() <= limits.maxY,
                     qPrintable(QStringLiteral("%1, %2 outside").arg(p.x()).arg(p.y())));
}

void TestPlotWritersHpgl::hpglPensWrapAround()
{
    // Eight colours on a six pen carousel, the last not among the drawing's
    // pens: it comes after them.
    PlotDrawing input;
    input.size = QSizeF(100, 100);
    for (int i = 0; i < 8; ++i) {
        const ColourValue colour = makeColour(i * 30, 0, 0);
        if (i < 7)
            input.pens.push_back(colour);
        input.strokes.push_back(stroke(colour, {{10.0 * i, 10}, {10.0 * i, 90}}));
    }
    // Swapping the first two strokes checks that pens follow stroke order rather than being
    // sorted. Indices 1, 0, 2 to 6 give 2, 1, 3, 4, 5, 6, 1, and the unlisted colour gives 7 % 6 +
    // 1 = 2.
    std::swap(input.strokes[0], input.strokes[1]);
    const HpglRead read = readHpgl(
        written([&](QIODevice &out, QString *error) { return writeHpgl(input, {}, out, error); }));
    QVERIFY2(read.ok, qPrintable(read.fault));
    std::vector<int> pens;
    for (const Polyline &line : read.lines)
        pens.push_back(line.pen);
    QCOMPARE(pens, (std::vector<int>{2, 1, 3, 4, 5, 6, 1, 2}));
}

void TestPlotWritersHpgl::hpglRefusesWhatCannotBePlotted()
{
    const PlotDrawing good = drawings()[0].second;
    PlotDrawing notANumber = good;
    notANumber.strokes[0].points[1].setX(std::nan(""));
    HpglOptions letterOn7550;
    letterOn7550.profile = HpglProfile::Hp7550A;
    letterOn7550.paper = PlotPaper::Letter;
    HpglOptions wideMargin;
    wideMargin.marginMm = 120;
    // Each case must be refused with an error naming its cause: Letter paper on the 7550A profile,
    // a 120 mm margin, an empty drawing, and a NaN coordinate.
    const std::vector<std::tuple<PlotDrawing, HpglOptions, QString>> cases = {
        {good, letterOn7550, QStringLiteral("Letter")},
        {good, wideMargin, QStringLiteral("margin")},
        {PlotDrawing{}, HpglOptions{}, QStringLiteral("nothing to draw")},
        {notANumber, HpglOptions{}, QStringLiteral("not a number")},
    };
    for (const auto &[input, options, message] : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!writeHpgl(input, options, buffer, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        // An empty buffer shows that a refused plot writes nothing.
        QVERIFY(buffer.data().isEmpty());
    }
}

RSX_TEST_MAIN(TestPlotWritersHpgl)
#include "tst_plotwriters_hpgl.moc"
