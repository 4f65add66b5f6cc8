// View > Explore on the real window: a tile chosen with the keyboard becomes
// the document's design and its drawing a step of the history; Back and
// Forward walk the grids; a new seed drops the grid being made and the
// window never waits for one.

#include "ExploreWindow.h"
#include "StepDescription.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using rsx::ExploreWindow;

namespace {

rsx::DesignParameters oneCurve()
{
    rsx::DesignParameters p;
    p.largewheel = 100;
    p.smallwheel = 37;
    p.holenumber = 60;
    p.colourcount = rsx::text::kThreeColours;
    return p;
}

struct ExploreFixture : rsxtest::WindowFixture {
    ExploreWindow *explore = nullptr;

    ExploreFixture()
    {
        QVERIFY(rsx::useVariation(form.document(), oneCurve()));
        auto *action = form.findChild<QAction *>(QStringLiteral("exploreAction"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
        action->trigger();
        explore = form.findChild<ExploreWindow *>();
        QVERIFY(explore);
        QVERIFY(QTest::qWaitForWindowExposed(explore));
        QTRY_VERIFY_WITH_TIMEOUT(allDrawn(), 20000);
    }

    bool allDrawn() const
    {
        if (!explore->gridReady())
            return false;
        int wanted = 0;
        for (const rsx::Variation &v : explore->grid().tiles)
            wanted += v.valid;
        return explore->tilesDrawn() == wanted;
    }
    // The design now, at the grid's middle.
    const rsx::DesignParameters &centre() const
    {
        return explore->grid().tiles[std::size_t(explore->grid().centre())].design;
    }
};

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

class ExploreTest : public QObject {
    Q_OBJECT

private slots:
    void keyboardChoosesATile()
    {
        ExploreFixture w;
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.centre(), w.form.document().design());
        // Every tile names its design for a screen reader.
        for (int i = 0; i < w.explore->tileCount(); ++i)
            QCOMPARE(accessibleName(w.explore->tile(i)),
                     w.explore->grid().tiles[std::size_t(i)].description);

        const int steps = w.form.document().history().size();
        QTRY_VERIFY(w.explore->tile(4)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(w.explore->tile(5)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(w.explore->tile(2)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // the edge holds
        QVERIFY(w.explore->tile(2)->hasFocus());
        const rsx::Variation chosen = w.explore->grid().tiles[2];
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(w.form.document().design(), chosen.design);
        QCOMPARE(w.form.document().designText(), chosen.text);
        // Drawn as DRAW draws it: one step holding the chosen design.
        QTRY_VERIFY(!w.form.document().isDrawing());
        QCOMPARE(w.form.document().history().size(), steps + 1);
        const rsx::HistoryStep &step = w.form.document().history().at(steps);
        QCOMPARE(step.kind, rsx::StepKind::Draw);
        QCOMPARE(step.design, chosen.text);
        // The grid forms around it, the focus on it.
        QTRY_VERIFY_WITH_TIMEOUT(w.allDrawn(), 20000);
        QCOMPARE(w.centre(), chosen.design);
        QVERIFY(w.explore->tile(4)->hasFocus());
    }

    void backAndForwardWalkTheGrids()
    {
        ExploreFixture w;
        if (QTest::currentTestFailed())
            return;
        const rsx::DesignParameters first = w.centre();
        QVERIFY(!w.explore->backButton()->isEnabled());
        w.explore->drawBox()->setChecked(false);
        QVERIFY(w.explore->choose(0));
        QTRY_VERIFY_WITH_TIMEOUT(w.allDrawn(), 20000);
        const rsx::DesignParameters second = w.centre();
        QVERIFY(second != first);
        w.explore->setSeed(99);
        QTRY_VERIFY_WITH_TIMEOUT(w.allDrawn(), 20000);
        QCOMPARE(w.centre(), second);

        QVERIFY(w.explore->backButton()->isEnabled());
        QTest::mouseClick(w.explore->backButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.allDrawn(), 20000);
        QCOMPARE(w.explore->seedEdit()->text(), QStringLiteral("1"));
        w.explore->back();
        QTRY_VERIFY_WITH_TIMEOUT(w.allDrawn(), 20000);
        QCOMPARE(w.centre(), first);
        QVERIFY(!w.explore->backButton()->isEnabled());
        // Walking the grids leaves the document's design alone.
        QCOMPARE(w.form.document().design(), second);

        QTest::mouseClick(w.explore->forwardButton(), Qt::LeftButton);
        w.explore->forward();
        QTRY_VERIFY_WITH_TIMEOUT(w.allDrawn(), 20000);
        QCOMPARE(w.centre(), second);
        QCOMPARE(w.explore->seedEdit()->text(), QStringLiteral("99"));
        QVERIFY(!w.explore->forwardButton()->isEnabled());
    }

    void newSeedCancelsAndRedraws()
    {
        ExploreFixture w;
        if (QTest::currentTestFailed())
            return;
        QSignalSpy formed(w.explore, &ExploreWindow::gridFormed);
        const std::uint64_t before = w.explore->requests();
        w.explore->setSeed(100);
        // Asked for, not waited for: nothing of it is there yet.
        QVERIFY(!w.explore->gridReady());
        QCOMPARE(w.explore->tilesDrawn(), 0);
        // Typed, the way a person changes it.
        w.explore->seedEdit()->setFocus();
        w.explore->seedEdit()->selectAll();
        QTest::keyClicks(w.explore->seedEdit(), QStringLiteral("101"));
        QTest::keyClick(w.explore->seedEdit(), Qt::Key_Return);
        QCOMPARE(w.explore->requests(), before + 2);
        QCOMPARE(w.explore->seed(), std::uint64_t(101));
        QTRY_VERIFY_WITH_TIMEOUT(w.allDrawn(), 20000);
        // Only the newest grid arrived, and it is the one its seed gives.
        QCOMPARE(formed.count(), 1);
        rsx::VaryOptions options;
        options.seed = 101;
        const rsx::VariationGrid expected =
            rsx::makeVariationGrid(rsx::varyBaseOf(w.form.document()), options);
        for (std::size_t i = 0; i < expected.tiles.size(); ++i)
            QCOMPARE(w.explore->grid().tiles[i].text, expected.tiles[i].text);
    }
};

RSX_TEST_MAIN(ExploreTest)
#include "tst_explore.moc"
