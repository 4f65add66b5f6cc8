/*
 * Drives the main window through a WindowFixture and checks the buttons whose captions change on a
 * click against the states they should leave. Each data function lists rows, and its test function
 * builds a fresh fixture per row, so no state carries from one row to the next. colourModeRule
 * reads each row as a short script of user actions and then checks the WITHIN/EACH pair, the
 * colour-count caption and the design's colourmodeenabled flag. The two cycle tests instead set a
 * caption directly on the document's panel, click once, and compare the caption, the linked
 * widgets, the design fields and where the focus ends.
 */
#include "TestMain.h"
#include "WindowFixture.h"

#include <QTest>

using rsxtest::WindowFixture;

// The rules of the buttons that change captions: the colour-mode pair
// (WITHIN/EACH), the design type and the colour count.
class TestButtonInterlocks : public QObject {
    Q_OBJECT
private slots:
    void colourModeRule_data();
    void colourModeRule();
    void designTypeCycles_data();
    void designTypeCycles();
    void colourCountCycles_data();
    void colourCountCycles();
};

namespace {

// Searches the central widget for a button with this object name and returns null when none
// matches; colourModeRule's QVERIFY2 turns that null into a failure naming the step.
QAbstractButton *button(Ui::Form1 &ui, const QString &name)
{
    return ui.centralWidget->findChild<QAbstractButton *>(name);
}

QImage pictureOf(const QString &file)
{
    // Loads from the ":/pictures/" resource prefix and converts to QImage, so the diagram label's
    // pixmap can be compared with it pixel by pixel.
    return QPixmap(QStringLiteral(":/pictures/") + file).toImage();
}

} // namespace

// Each row is a list of steps on the window, then what the colour-mode pair
// shows. Steps: "autoHoleBox+" ticks a box, "autoHoleBox-" clears it, "count" clicks the
// colour count, "caption:TEXT" sets its caption, "EACH" selects EACH,
// "small:N" sets the small wheel (under a large wheel of 100).
void TestButtonInterlocks::colourModeRule_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("within");
    QTest::addColumn<QString>("caption");

    const QString one = QStringLiteral("ONE COLOUR"), two = QStringLiteral("TWO COLOURS");
    // Hole, Width, Rotate, Height: A and not "ONE COLOUR".
    QTest::newRow("hole with one colour") << QStringList{"autoHoleBox+"} << false << true << one;
    QTest::newRow("hole then count") << QStringList{"autoHoleBox+", "count"} << true << true << two;
    QTest::newRow("count then height")
        << QStringList{"count", "autoHeightBox+"} << true << true << two;
    // Clearing the only ticked box while EACH is checked both disables the pair and moves the
    // check back to WITHIN.
    QTest::newRow("clearing hole selects within")
        << QStringList{"autoHoleBox+", "count", "EACH", "autoHoleBox-"} << false << true << two;
    QTest::newRow("second box keeps each")
        << QStringList{"autoHoleBox+", "count", "EACH", "autoWidthBox+"} << true << false << two;
    // With Hole and Rotate both ticked, clearing Hole still leaves Rotate, so the pair stays
    // enabled and EACH keeps its check.
    QTest::newRow("clearing one of two boxes keeps each")
        << QStringList{"autoHoleBox+", "autoRotateBox+", "count", "EACH", "autoHoleBox-"} << true
        << false << two;
    // Unlike the "small wheel alone" row below, which enables the pair, ticking Hole under ONE
    // COLOUR leaves it disabled even with the small-wheel box ticked.
    QTest::newRow("small wheel plays no part for hole")
        << QStringList{"small:5", "autoSmallWheelBox+", "autoHoleBox+"} << false << true << one;

    // The colour count: the new caption two to five colours, and A or S.
    QTest::newRow("count without any box") << QStringList{"count"} << false << true << two;
    QTest::newRow("count with small wheel")
        << QStringList{"small:5", "autoSmallWheelBox+", "count"} << true << true << two;
    // The caption is set straight to FOUR COLOURS, so one click is enough to show the step to FIVE
    // COLOURS.
    QTest::newRow("four to five with width")
        << QStringList{"autoWidthBox+", "caption:FOUR COLOURS", "count"} << true << true
        << "FIVE COLOURS";
    // From FIVE COLOURS the click wraps to ONE COLOUR, which disables the pair and moves the check
    // from EACH back to WITHIN.
    QTest::newRow("five wraps to one")
        << QStringList{"autoWidthBox+", "caption:FOUR COLOURS", "count", "EACH", "count"} << false
        << true << one;
    QTest::newRow("five wraps to one with small wheel")
        << QStringList{"small:5", "autoWidthBox+", "caption:FIVE COLOURS", "autoSmallWheelBox+",
                       "EACH",    "count"}
        << false << true << one;
    // A caption outside the cycle is left unchanged by the click, yet the ticked Rotate box alone
    // still enables the pair.
    QTest::newRow("unknown caption with rotate")
        << QStringList{"autoRotateBox+", "caption:SIX COLOURS", "count"} << true << true
        << "SIX COLOURS";
    // The caption is matched case-sensitively: lower-case "one colour" is not recognised, so the
    // click leaves it, and with no box ticked the pair stays disabled.
    QTest::newRow("unknown caption alone")
        << QStringList{"caption:one colour", "count"} << false << true << "one colour";

    // Small Wheel: S alone.
    QTest::newRow("small wheel alone")
        << QStringList{"small:5", "autoSmallWheelBox+"} << true << true << one;
    QTest::newRow("small wheel cleared")
        << QStringList{"small:5", "autoSmallWheelBox+", "EACH", "autoSmallWheelBox-"} << false
        << true << one;
    // Ticking the small-wheel box while EACH is checked keeps the pair enabled but moves the check
    // back to WITHIN.
    QTest::newRow("small wheel selects within")
        << QStringList{"autoHoleBox+", "count", "EACH", "small:5", "autoSmallWheelBox+"} << true
        << true << two;
}

void TestButtonInterlocks::colourModeRule()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    QFETCH(bool, within);
    QFETCH(QString, caption);
    WindowFixture w;
    // Steps run in the listed order, and the expected result depends on that order, as the rows
    // that differ only in the place of "EACH" show.
    for (const QString &step : steps) {
        if (step == QLatin1String("count")) {
            w.ui.colourCountButton->click();
        } else if (step == QLatin1String("EACH")) {
            // A row that clicks EACH while it is disabled fails here, instead of the click
            // silently doing nothing.
            QVERIFY2(w.ui.eachButton->isEnabled(), "EACH cannot be chosen here");
            w.ui.eachButton->click();
        } else if (step.startsWith(QLatin1String("caption:"))) {
            // mid(8) removes the "caption:" prefix; the caption goes straight onto the document's
            // panel without passing through the button's click handler.
            w.form.document().panel().setCaption(rsx::Field::ColourCount,
                                                 step.mid(8).toStdString());
        } else if (step.startsWith(QLatin1String("small:"))) {
            // The large wheel is set before the small one, so every "small:N" step puts N under
            // the same large wheel of 100; mid(6) removes the "small:" prefix.
            w.ui.largeWheelSlider->setValue(100);
            w.ui.smallWheelSlider->setValue(step.mid(6).toInt());
        } else {
            // chopped(1) drops the trailing sign to leave the box's object name; qobject_cast
            // yields null if that widget is not a QCheckBox.
            auto *box = qobject_cast<QCheckBox *>(button(w.ui, step.chopped(1)));
            QVERIFY2(box && box->isEnabled(), qPrintable(step));
            box->click();
            // A click toggles the box, so a step asking for the state the box already has ends in
            // the opposite state and fails here.
            QCOMPARE(box->isChecked(), step.endsWith(QLatin1Char('+')));
        }
    }
    // Both buttons of the pair must share one enabled state, and exactly one of them must be
    // checked.
    QCOMPARE(w.ui.withinButton->isEnabled(), enabled);
    QCOMPARE(w.ui.eachButton->isEnabled(), enabled);
    QCOMPARE(w.ui.withinButton->isChecked(), within);
    QCOMPARE(w.ui.eachButton->isChecked(), !within);
    QCOMPARE(w.ui.colourCountButton->text(), caption);
    // The document's design flag must follow the enabled state shown on the widgets.
    QCOMPARE(w.form.document().design().colourmodeenabled, enabled);
}

void TestButtonInterlocks::designTypeCycles_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("hypo") << "HYPOCYCLOID"
                          << "EPICYCLOID"
                          << "epicycloid.svg"
                          << "Small Wheel outside Large Wheel.";
    QTest::newRow("epi") << "EPICYCLOID"
                         << "HYPO/EPICYCLOID"
                         << "hypoepicycloid.svg"
                         << "Small Wheel outside Large Wheel 1/2 the time.";
    QTest::newRow("hypo/epi") << "HYPO/EPICYCLOID"
                              << "HYPOCYCLOID"
                              << "hypocycloid.svg"
                              << "Small Wheel inside Large Wheel.";
    // Any caption outside the three-step cycle, whether a different letter case or one read from a
    // file, restarts the cycle at HYPOCYCLOID.
    QTest::newRow("other case") << "Epicycloid"
                                << "HYPOCYCLOID"
                                << "hypocycloid.svg"
                                << "Small Wheel inside Large Wheel.";
    QTest::newRow("from a file") << "TROCHOID"
                                 << "HYPOCYCLOID"
                                 << "hypocycloid.svg"
                                 << "Small Wheel inside Large Wheel.";
}

void TestButtonInterlocks::designTypeCycles()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, picture);
    QFETCH(QString, toolTip);
    WindowFixture w;
    // The caption is set directly and the focus moved away first, so the final check shows that
    // the click itself puts the focus on drawButton.
    w.form.document().panel().setCaption(rsx::Field::DesignType, before.toStdString());
    w.focusElsewhere();
    w.ui.designTypeButton->click();
    QCOMPARE(w.ui.designTypeButton->text(), after);
    QCOMPARE(w.ui.designTypeButton->toolTip(), toolTip);
    QCOMPARE(w.ui.designTypeDiagram->pixmap().toImage(), pictureOf(picture));
    // The button text and the design's designtype must agree after the click.
    QCOMPARE(QString::fromStdString(w.form.document().design().designtype), after);
    QCOMPARE(w.focus(), w.ui.drawButton);
}

void TestButtonInterlocks::colourCountCycles_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("shown");
    QTest::newRow("one") << "ONE COLOUR"
                         << "TWO COLOURS" << 2;
    QTest::newRow("two") << "TWO COLOURS"
                         << "THREE COLOURS" << 3;
    QTest::newRow("three") << "THREE COLOURS"
                           << "FOUR COLOURS" << 4;
    QTest::newRow("four") << "FOUR COLOURS"
                          << "FIVE COLOURS" << 5;
    QTest::newRow("five") << "FIVE COLOURS"
                          << "ONE COLOUR" << 1;
    // An unrecognised caption is left as it is, and the one shown swatch is the fixture's starting
    // state, untouched by the click.
    QTest::newRow("unknown keeps the swatches") << "TWO COLOUR"
                                                << "TWO COLOUR" << 1;
}

void TestButtonInterlocks::colourCountCycles()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, shown);
    WindowFixture w;
    const auto swatches = w.form.testSwatches();
    // Only the FIVE row first shows all five swatches, so its wrap to ONE COLOUR must actually
    // hide four of them.
    if (before == QLatin1String("FIVE COLOURS"))
        w.form.document().panel().showSwatches(5);
    // The colours are copied before the click so the check after it can show that hiding swatches
    // leaves their colours alone.
    const auto colours = w.form.document().design().colours;
    w.form.document().panel().setCaption(rsx::Field::ColourCount, before.toStdString());
    w.focusElsewhere();

    w.ui.colourCountButton->click();
    QCOMPARE(w.ui.colourCountButton->text(), after);
    // Swatches at indices below shown must be visible and the rest hidden; for shown 3, indices 0
    // to 2 are visible and 3 and 4 are hidden. isHidden is used because isVisible also depends on
    // whether the parent window is shown.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(!swatches[static_cast<std::size_t>(i)]->isHidden(), i < shown);
    QCOMPARE(w.form.document().design().colours, colours); // hidden swatches keep their colour
    QCOMPARE(w.focus(), w.ui.randomButton);                // the focus stays on the button pressed
}

RSX_TEST_MAIN(TestButtonInterlocks)
#include "tst_buttoninterlocks.moc"
