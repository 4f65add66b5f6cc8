// Variations of a design for the Explore grid: the same seed gives the same
// grid, locked groups never change, what the checks turn away never shows,
// and a tile chosen is exactly its design.

#include "DesignCanvas.h"
#include "DesignDocument.h"
#include "DesignText.h"
#include "DocumentScripts.h"
#include "DrawTarget.h"
#include "DrawingRun.h"
#include "FixedSettingsHost.h"
#include "LoadCommand.h"
#include "PieceCheck.h"
#include "Variations.h"

#include <QTest>

#include <algorithm>

using rsx::DesignParameters;
using rsx::VaryGroup;

Q_DECLARE_METATYPE(rsx::DesignParameters)

namespace {

DesignParameters oneCurve()
{
    DesignParameters p;
    p.largewheel = 100;
    p.smallwheel = 37;
    p.holenumber = 60;
    p.colourcount = rsx::text::kThreeColours;
    return p;
}

DesignParameters holeSeries()
{
    DesignParameters p = oneCurve();
    p.holenumber = 120;
    p.autohole = true;
    return p;
}

DesignParameters onAPolygon()
{
    DesignParameters p = oneCurve();
    p.extras.piece.form = rsx::PieceForm::Polygon;
    p.extras.piece.sides = 6;
    return p;
}

// Off to one side: many variations leave the canvas there.
DesignParameters nearTheEdge()
{
    DesignParameters p = oneCurve();
    p.largewheel = 150;
    p.xpos = 1300;
    return p;
}

QStringList texts(const rsx::VariationGrid &grid)
{
    QStringList out;
    for (const rsx::Variation &v : grid.tiles)
        out << QString::fromStdString(v.text);
    return out;
}

// Which settings each group owns; everything else never changes.
bool sameGroup(const DesignParameters &a, const DesignParameters &b, VaryGroup group)
{
    switch (group) {
    case VaryGroup::Wheels:
        return a.largewheel == b.largewheel && a.smallwheel == b.smallwheel &&
               a.holenumber == b.holenumber && a.wheelwidth == b.wheelwidth &&
               a.wheelheight == b.wheelheight && a.designtype == b.designtype;
    case VaryGroup::Series:
        return a.autohole == b.autohole && a.autorotate == b.autorotate &&
               a.autowidth == b.autowidth && a.autoheight == b.autoheight &&
               a.autoxpos == b.autoxpos && a.autoypos == b.autoypos &&
               a.autosmallwheel == b.autosmallwheel && a.rotatedegree == b.rotatedegree &&
               a.rotatestep == b.rotatestep && a.division == b.division;
    case VaryGroup::Colours:
        return a.colourcount == b.colourcount && a.colours == b.colours &&
               a.colourmode == b.colourmode;
    case VaryGroup::Modes:
        return a.drawingmode == b.drawingmode && a.thickness == b.thickness &&
               a.circleradius == b.circleradius && a.mirror == b.mirror && a.flip == b.flip &&
               a.warp == b.warp && a.bend == b.bend && a.curve == b.curve;
    case VaryGroup::Position:
        return a.xpos == b.xpos && a.ypos == b.ypos && a.xstep == b.xstep && a.ystep == b.ystep;
    case VaryGroup::Piece:
        return a.extras.piece == b.extras.piece;
    }
    return false;
}

bool sameOutsideGroups(const DesignParameters &a, const DesignParameters &b)
{
    return a.backcolour == b.backcolour && a.colourmodeenabled == b.colourmodeenabled &&
           a.widthstep == b.widthstep && a.heightstep == b.heightstep && a.movex == b.movex &&
           a.movey == b.movey && a.drawstyle == b.drawstyle && a.extras.flow == b.extras.flow;
}

// Counts what a run puts on the canvas.
struct Count : rsx::DrawTarget {
    void setDrawWidth(int) override {}
    void setDrawStyle(int) override {}
    void plotstart(float x, float y, rsx::ColourValue) override { at(x, y); }
    void lineto(float x, float y, rsx::ColourValue) override { at(x, y); }
    void dot(float x, float y, rsx::ColourValue) override { at(x, y); }
    void circle(float x, float y, float, rsx::ColourValue) override { at(x, y); }
    void at(float x, float y)
    {
        const float w = rsx::DesignCanvas::kWidth * rsx::DesignCanvas::kTwipsPerPixel;
        const float h = rsx::DesignCanvas::kHeight * rsx::DesignCanvas::kTwipsPerPixel;
        ++(x >= 0 && y >= 0 && x < w && y < h ? inside : outside);
    }
    long inside = 0;
    long outside = 0;
};

struct Refusals : rsx::FixedSettingsHost {
    using FixedSettingsHost::FixedSettingsHost;
    void refuse(const std::string &, const std::string &) override { refused = true; }
    bool refused = false;
};

struct NoCanvas : rsx::LoadHost {
    rsx::MsgAnswer ask(const rsx::MessageRequest &r) override { return r.defaultButton; }
    void takesnapshot() override {}
    void restoresnapshot() override {}
    void clearWithUndo() override {}
    void offerBackground(rsx::ColourValue) override {}
};

} // namespace

class VariationsTest : public QObject {
    Q_OBJECT

private slots:
    void sameSeedSameGrid_data()
    {
        QTest::addColumn<DesignParameters>("design");
        QTest::addColumn<int>("size");
        QTest::newRow("one curve, 3 x 3") << oneCurve() << 3;
        QTest::newRow("hole series, 3 x 3") << holeSeries() << 3;
        QTest::newRow("one curve, 5 x 5") << oneCurve() << 5;
    }
    void sameSeedSameGrid()
    {
        QFETCH(DesignParameters, design);
        QFETCH(int, size);
        const rsx::VaryBase base = rsx::varyBaseOf(design);
        rsx::VaryOptions options;
        options.seed = 20261214;
        options.size = size;
        const rsx::VariationGrid first = rsx::makeVariationGrid(base, options);
        const rsx::VariationGrid again = rsx::makeVariationGrid(base, options);
        QCOMPARE(int(first.tiles.size()), size * size);
        QCOMPARE(texts(again), texts(first));
        QCOMPARE(first.tiles[std::size_t(first.centre())].design, base.design);
        // Every place found a variation, none of them the design itself.
        QCOMPARE(first.counts.givenUp, 0);
        for (int i = 0; i < int(first.tiles.size()); ++i)
            if (i != first.centre())
                QVERIFY(first.tiles[std::size_t(i)].design != base.design);

        options.seed += 1;
        QVERIFY(texts(rsx::makeVariationGrid(base, options)) != texts(first));
    }

    void amountScalesTheRings()
    {
        // The outer ring strays further from the design than the inner one.
        const rsx::VaryBase base = rsx::varyBaseOf(oneCurve());
        rsx::VaryOptions options;
        options.amount = 60;
        options.locked = unsigned(VaryGroup::Colours) | unsigned(VaryGroup::Modes) |
                         unsigned(VaryGroup::Series) | unsigned(VaryGroup::Position);
        long inner = 0, outer = 0;
        for (std::uint64_t i = 0; i < 300; ++i) {
            const DesignParameters near = rsx::varyOnce(base.design, options, 1, i);
            const DesignParameters far = rsx::varyOnce(base.design, options, 2, i);
            inner += std::abs(near.smallwheel - 37) + std::abs(near.holenumber - 60);
            outer += std::abs(far.smallwheel - 37) + std::abs(far.holenumber - 60);
        }
        QVERIFY2(outer > 2 * inner, qPrintable(QStringLiteral("%1 %2").arg(inner).arg(outer)));
    }

    void locksHonoured_data()
    {
        QTest::addColumn<DesignParameters>("design");
        QTest::addColumn<unsigned>("locked");
        for (VaryGroup g : rsx::varyGroups()) {
            const QByteArray name = rsx::varyGroupName(g);
            const DesignParameters design = g == VaryGroup::Piece ? onAPolygon() : holeSeries();
            QTest::newRow("only " + name + " locked") << design << unsigned(g);
            QTest::newRow("all but " + name + " locked")
                << design << (rsx::kAllVaryGroups & ~unsigned(g));
        }
        QTest::newRow("nothing locked, on a polygon") << onAPolygon() << 0u;
    }
    void locksHonoured()
    {
        QFETCH(DesignParameters, design);
        QFETCH(unsigned, locked);
        rsx::VaryOptions options;
        options.amount = 100;
        options.locked = locked;
        int changed = 0;
        for (std::uint64_t i = 0; i < 1000; ++i) {
            options.seed = i / 10;
            const DesignParameters v = rsx::varyOnce(design, options, 1 + int(i % 2), i);
            for (VaryGroup g : rsx::varyGroups())
                if (locked & unsigned(g))
                    QVERIFY2(sameGroup(v, design, g), rsx::varyGroupName(g));
            QVERIFY(sameOutsideGroups(v, design));
            changed += v != design;
        }
        // The open groups do change (most of the time; a draw may land where it was).
        QVERIFY2(changed > 900, qPrintable(QString::number(changed)));
    }

    void replacedNeverReachTheGrid_data()
    {
        QTest::addColumn<DesignParameters>("design");
        QTest::addColumn<unsigned>("locked");
        QTest::newRow("near the edge") << nearTheEdge() << 0u;
        QTest::newRow("hole series, only the wheels")
            << holeSeries() << (rsx::kAllVaryGroups & ~unsigned(VaryGroup::Wheels));
        QTest::newRow("on a polygon") << onAPolygon() << 0u;
    }
    void replacedNeverReachTheGrid()
    {
        QFETCH(DesignParameters, design);
        QFETCH(unsigned, locked);
        const rsx::VaryBase base = rsx::varyBaseOf(design);
        int replaced = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            rsx::VaryOptions options;
            options.seed = seed;
            options.amount = 100;
            options.locked = locked;
            options.size = 5;
            const rsx::VariationGrid grid = rsx::makeVariationGrid(base, options);
            replaced += grid.counts.total();
            std::vector<DesignParameters> seen;
            for (const rsx::Variation &v : grid.tiles) {
                if (!v.valid)
                    continue;
                QVERIFY(rsx::pieceProblem(v.design.extras.piece).empty());
                // Load takes it whole, its rules moving nothing.
                rsx::PanelModel panel = base.panel;
                panel.setObserver(nullptr);
                NoCanvas canvas;
                QCOMPARE(rsx::loadDesignRsx(panel, v.text, QStringLiteral("tile"), canvas),
                         rsx::LoadOutcome::Loaded);
                DesignParameters loaded = panel.design();
                loaded.backcolour = v.design.backcolour;
                loaded.extras = v.design.extras;
                QCOMPARE(loaded, v.design);
                // The run draws it, mostly on the canvas.
                Refusals host(v.design);
                Count count;
                rsx::drawdesign(host, count);
                QVERIFY(!host.refused);
                QVERIFY(count.inside > 0);
                QVERIFY(count.outside <= count.inside / 3);
                QVERIFY2(std::find(seen.begin(), seen.end(), v.design) == seen.end(),
                         "two tiles the same");
                seen.push_back(v.design);
                QVERIFY(!v.description.isEmpty());
            }
        }
        QVERIFY2(replaced > 0, "these designs always give some variations to replace");
    }

    void chosenTileIsExactlyItsDesign_data()
    {
        QTest::addColumn<DesignParameters>("design");
        QTest::newRow("hole series") << holeSeries();
        QTest::newRow("near the edge") << nearTheEdge();
        QTest::newRow("on a polygon") << onAPolygon();
    }
    void chosenTileIsExactlyItsDesign()
    {
        QFETCH(DesignParameters, design);
        rsxtest::ScriptedQuestions none;
        rsx::DesignDocument document(none, rsx::DesignDocument::Keeps::NothingButNow);
        QVERIFY(rsx::useVariation(document, rsx::varyBaseOf(design).design));
        rsx::VaryOptions options;
        options.seed = 7;
        options.amount = 80;
        const rsx::VariationGrid grid = rsx::makeVariationGrid(rsx::varyBaseOf(document), options);
        for (const rsx::Variation &tile : grid.tiles) {
            QVERIFY(tile.valid);
            QVERIFY(rsx::useVariation(document, tile.design));
            QCOMPARE(document.designText(), tile.text);
            QCOMPARE(document.design(), tile.design);
        }
        QVERIFY(none.asked.empty());
    }
};

QTEST_GUILESS_MAIN(VariationsTest)
#include "tst_variations.moc"
