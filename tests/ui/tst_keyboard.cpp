// The panel as a keyboard-only user meets it: where Tab goes, what the arrow
// keys, Enter and the page shortcuts do, and where the focus ends after them.

#include "FieldValues.h"
#include "PanelControls.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

using rsx::Field;
using rsx::FieldValue;
using rsxtest::WindowFixture;

Q_DECLARE_METATYPE(rsx::Field)

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void tabReachesEveryControlOfThePage_data();
    void tabReachesEveryControlOfThePage();
    void tabOrderOfTheWholePanel();
    void aClickFocusesASlider();
    void sliderKeysRunTheRule_data();
    void sliderKeysRunTheRule();
    void ctrlTabTurnsThePage_data();
    void ctrlTabTurnsThePage();
    void arrowKeysOnTheTabs_data();
    void arrowKeysOnTheTabs();
    void enterOnDrawDraws_data();
    void enterOnDrawDraws();
    void enterOnDrawDrawsOncePerPress();
    void arrowKeysOnOptions_data();
    void arrowKeysOnOptions();
};

namespace {

using rsxtest::control;
using rsxtest::description;
using rsxtest::face;
using rsxtest::name;
using rsxtest::number;
using rsxtest::tabStops;

void showPageOf(WindowFixture &w, QWidget *widget)
{
    for (int page = 0; page < w.ui.settingsTabs->count(); ++page)
        if (w.ui.settingsTabs->widget(page)->isAncestorOf(widget))
            w.ui.settingsTabs->setCurrentIndex(page);
}

QAccessibleInterface *tabList(WindowFixture &w)
{
    return face(w.ui.settingsTabs)->child(0);
}

} // namespace

// From the tab strip, Tab goes through the enabled controls of the page in
// front, then the Controls buttons, and back to the tab strip; Shift+Tab
// goes back the same way.
void TestKeyboard::tabReachesEveryControlOfThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("autoRotate");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("WHEELS") << 0 << false << QStringList{"largeWheelSlider", "smallWheelSlider",
                                                         "holeSlider",       "rotateDegreeSlider",
                                                         "wheelWidthSlider", "wheelHeightSlider"};
    QTest::newRow("WHEELS with Rotate ticked")
        << 0 << true << QStringList{"largeWheelSlider",   "smallWheelSlider", "holeSlider",
                                    "rotateDegreeSlider", "rotateStepSlider", "wheelWidthSlider",
                                    "wheelHeightSlider"};
    QTest::newRow("CHANGE") << 1 << false
                            << QStringList{"designTypeButton", "mirrorBox",     "flipBox",
                                           "warpBox",          "bendBox",       "curveBox",
                                           "autoHoleBox",      "autoRotateBox", "autoWidthBox",
                                           "autoHeightBox",    "autoXPosBox",   "autoYPosBox"};
    QTest::newRow("COLOURS") << 2 << false
                             << QStringList{"colourCountButton", "paletteSwatch1",
                                            "backgroundSwatch"};
    QTest::newRow("MISC.") << 3 << false << QStringList{"divisionSlider"};
    QTest::newRow("MODES") << 4 << false
                           << QStringList{"linesButton", "solidStyleOption", "thicknessSlider"};
    QTest::newRow("POSITION") << 5 << false
                              << QStringList{"xPosSlider",
                                             "yPosSlider",
                                             "topLeftPositionButton",
                                             "topRightPositionButton",
                                             "bottomLeftPositionButton",
                                             "bottomRightPositionButton",
                                             "centrePositionButton",
                                             "topCentrePositionButton",
                                             "leftCentrePositionButton",
                                             "rightCentrePositionButton",
                                             "bottomCentrePositionButton"};
}

void TestKeyboard::tabReachesEveryControlOfThePage()
{
    QFETCH(int, page);
    QFETCH(bool, autoRotate);
    QFETCH(QStringList, order);
    WindowFixture w;
    if (autoRotate)
        w.ui.autoRotateBox->setChecked(true);
    w.ui.settingsTabs->setCurrentIndex(page);
    w.ui.settingsTabs->setFocus(Qt::TabFocusReason);
    order << "drawButton"
          << "clearButton"
          << "randomButton";

    QStringList forward;
    for (int press = 0; press < 80; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == w.ui.settingsTabs)
            break;
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, order);

    QStringList backward;
    for (int press = 0; press < 80; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        if (QApplication::focusWidget() == w.ui.settingsTabs)
            break;
        backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, order);
    QCOMPARE(w.ui.settingsTabs->currentIndex(), page);
}

// The order comes from the field map and the few controls that are no
// setting; every page's controls, the ones not shown now included, stand
// where they always have.
void TestKeyboard::tabOrderOfTheWholePanel()
{
    WindowFixture w;
    QStringList order;
    for (const QWidget *stop : tabStops(w))
        order << stop->objectName();
    const QStringList expected = {
        "settingsTabs",
        // WHEELS
        "largeWheelSlider", "smallWheelSlider", "holeSlider", "rotateDegreeSlider",
        "rotateStepSlider", "wheelWidthSlider", "wheelHeightSlider",
        // CHANGE
        "designTypeButton", "mirrorBox", "flipBox", "warpBox", "bendBox", "curveBox", "autoHoleBox",
        "autoRotateBox", "autoWidthBox", "autoHeightBox", "autoXPosBox", "autoYPosBox",
        "autoSmallWheelBox",
        // COLOURS
        "colourCountButton", "paletteSwatch1", "paletteSwatch2", "paletteSwatch3", "paletteSwatch4",
        "paletteSwatch5", "withinButton", "eachButton", "backgroundSwatch",
        // MISC.
        "divisionSlider", "widthStepSlider", "heightStepSlider", "moveXSlider", "moveYSlider",
        // MODES
        "linesButton", "dotsButton", "circlesButton", "solidStyleOption", "dashedStyleOption",
        "dottedStyleOption", "thicknessSlider", "radiusSlider",
        // POSITION
        "xPosSlider", "xStepSlider", "yPosSlider", "yStepSlider", "topLeftPositionButton",
        "topRightPositionButton", "bottomLeftPositionButton", "bottomRightPositionButton",
        "centrePositionButton", "topCentrePositionButton", "leftCentrePositionButton",
        "rightCentrePositionButton", "bottomCentrePositionButton",
        // Controls
        "drawButton", "undoButton", "clearButton", "randomButton", "stopButton"};
    QCOMPARE(order, expected);
}

// A click on a scroll bar's thumb changes nothing and leaves the focus there,
// where a frame shows it.
void TestKeyboard::aClickFocusesASlider()
{
    WindowFixture w;
    QScrollBar *bar = w.ui.holeSlider;
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->value();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, bar);
    QVERIFY(!thumb.isEmpty());
    const int before = bar->value();
    QTest::mouseClick(bar, Qt::LeftButton, {}, thumb.center());
    QCOMPARE(bar->value(), before);
    QCOMPARE(w.focus(), bar);
    // The style draws no focus on a scroll bar: a frame goes round it, and
    // leaves with the focus.
    auto *frame = w.form.findChild<QFocusFrame *>();
    QVERIFY(frame);
    QCOMPARE(frame->widget(), bar);
    QVERIFY(frame->isVisible());
    w.ui.drawButton->setFocus();
    QVERIFY(!frame->isVisible());
}

// Keys change a focused slider as the mouse does: its rule runs (the large
// wheel pulls the small one below it), the labels and descriptions follow
// and the focus goes to DRAW.
void TestKeyboard::sliderKeysRunTheRule_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("expected");      // the slider's new value
    QTest::addColumn<int>("expectedSmall"); // the small wheel after the rule
    QTest::newRow("Up on the large wheel pulls the small")
        << "largeWheelSlider" << int(Qt::Key_Up) << 50 << 49 << 49 << 48;
    QTest::newRow("PageUp on the large wheel pulls the small")
        << "largeWheelSlider" << int(Qt::Key_PageUp) << 50 << 45 << 40 << 39;
    QTest::newRow("Home on the large wheel")
        << "largeWheelSlider" << int(Qt::Key_Home) << 50 << 49 << 2 << 1;
    QTest::newRow("Down on the large wheel leaves the small")
        << "largeWheelSlider" << int(Qt::Key_Down) << 50 << 49 << 51 << 49;
    QTest::newRow("PageDown on the large wheel")
        << "largeWheelSlider" << int(Qt::Key_PageDown) << 50 << 49 << 60 << 49;
    QTest::newRow("Down on the small wheel stops below the large")
        << "smallWheelSlider" << int(Qt::Key_PageDown) << 50 << 45 << 49 << 49;
    QTest::newRow("Right on the X position")
        << "xPosSlider" << int(Qt::Key_Right) << 50 << 49 << 10 << 49;
    QTest::newRow("Left on the X position")
        << "xPosSlider" << int(Qt::Key_Left) << 50 << 49 << -10 << 49;
    QTest::newRow("PageUp on the Y position")
        << "yPosSlider" << int(Qt::Key_PageUp) << 50 << 49 << -100 << 49;
}

void TestKeyboard::sliderKeysRunTheRule()
{
    QFETCH(QString, slider);
    QFETCH(int, key);
    QFETCH(int, large);
    QFETCH(int, small);
    QFETCH(int, expected);
    QFETCH(int, expectedSmall);
    WindowFixture w;
    QVERIFY(w.form.document().applyField(Field::LargeWheel, number(large)));
    QVERIFY(w.form.document().applyField(Field::SmallWheel, number(small)));
    auto *bar = qobject_cast<QScrollBar *>(control(w, slider));
    QVERIFY(bar);
    showPageOf(w, bar);
    bar->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.focus(), bar);

    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(bar->value(), expected);
    QCOMPARE(w.ui.smallWheelSlider->value(), expectedSmall);
    QCOMPARE(description(bar), QStringLiteral("%1: %2").arg(name(bar)).arg(expected));
    QCOMPARE(w.ui.smallWheelLabel->text(), QString::number(expectedSmall));
    QCOMPARE(description(w.ui.smallWheelSlider),
             QStringLiteral("SIZE small: %1").arg(expectedSmall));
    QCOMPARE(w.focus(), w.ui.drawButton);
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the page wherever the focus is, going
// round at either end, and leave the focus on the tab strip. The keys come
// in through the window as the platform hands them over, and go through
// Qt's shortcut map. Ctrl+Shift+Tab comes in two forms: Backtab with Shift
// (the key X sends), and Tab with Shift, which is what X's key mapper offers
// the shortcut map for it, so the second form fails under X whenever the
// first alone would fire.
void TestKeyboard::ctrlTabTurnsThePage_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    QTest::newRow("on DRAW, forward") << "drawButton" << 0 << tab << ctrl << 1;
    QTest::newRow("on a slider, forward") << "holeSlider" << 0 << tab << ctrl << 1;
    QTest::newRow("forward from the last") << "drawButton" << 5 << tab << ctrl << 0;
    QTest::newRow("on a check box, back as Backtab") << "flipBox" << 1 << backtab << ctrlShift << 0;
    QTest::newRow("on a check box, back as Tab") << "flipBox" << 1 << tab << ctrlShift << 0;
    QTest::newRow("back from the first as Backtab")
        << "randomButton" << 0 << backtab << ctrlShift << 5;
    QTest::newRow("back from the first as Tab") << "randomButton" << 0 << tab << ctrlShift << 5;
    QTest::newRow("on a slider, back as Tab") << "largeWheelSlider" << 0 << tab << ctrlShift << 5;
    QTest::newRow("on an option, back as Tab") << "dotsButton" << 4 << tab << ctrlShift << 3;
}

void TestKeyboard::ctrlTabTurnsThePage()
{
    QFETCH(QString, focus);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);
    WindowFixture w;
    w.ui.settingsTabs->setCurrentIndex(start);
    QWidget *widget = control(w, focus);
    QVERIFY(widget);
    widget->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.focus(), widget);
    QTest::keyClick(w.form.windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(w.ui.settingsTabs->currentIndex(), expected);
    QCOMPARE(w.focus(), w.ui.settingsTabs);
    QAccessibleInterface *tab = tabList(w)->child(expected);
    QVERIFY(tab->state().focused);
    QCOMPARE(face(w.ui.settingsTabs)->focusChild(), tab);
}

// The arrow keys, Home and End move along the tabs while the tab strip has
// the focus, going round at either end; on a control of a page they are that
// control's.
void TestKeyboard::arrowKeysOnTheTabs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("Right") << "settingsTabs" << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("Down into the second row") << "settingsTabs" << 2 << int(Qt::Key_Down) << 3;
    QTest::newRow("Left from the first") << "settingsTabs" << 0 << int(Qt::Key_Left) << 5;
    QTest::newRow("Up") << "settingsTabs" << 4 << int(Qt::Key_Up) << 3;
    QTest::newRow("Right from the last") << "settingsTabs" << 5 << int(Qt::Key_Right) << 0;
    QTest::newRow("Home") << "settingsTabs" << 4 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << "settingsTabs" << 1 << int(Qt::Key_End) << 5;
    QTest::newRow("Left on a check box") << "mirrorBox" << 1 << int(Qt::Key_Left) << 1;
    QTest::newRow("Right on a button") << "colourCountButton" << 2 << int(Qt::Key_Right) << 2;
}

void TestKeyboard::arrowKeysOnTheTabs()
{
    QFETCH(QString, focus);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    WindowFixture w;
    w.ui.settingsTabs->setCurrentIndex(start);
    QWidget *widget =
        focus == QLatin1String("settingsTabs") ? w.ui.settingsTabs : control(w, focus);
    QVERIFY(widget);
    widget->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.focus(), widget);
    QTest::keyClick(widget, Qt::Key(key));
    QCOMPARE(w.ui.settingsTabs->currentIndex(), expected);
    if (widget == w.ui.settingsTabs) {
        QCOMPARE(w.focus(), w.ui.settingsTabs);
        QVERIFY(tabList(w)->child(expected)->state().focused);
        QVERIFY(!tabList(w)->child(start)->state().selected);
    }
}

// Enter and the keypad's Enter on the focused DRAW draw at once, as the
// space bar does: after a change of a control gave DRAW the focus, and with
// the focus put there. Enter elsewhere draws nothing, and neither does
// Enter with Ctrl. Keys are written as QKeySequence reads them ("Num+" is
// the keypad) and come in through the window one after the other.
void TestKeyboard::enterOnDrawDraws_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("draws");
    QTest::newRow("Return") << "drawButton"
                            << "Return" << 1;
    QTest::newRow("the keypad's Enter") << "drawButton"
                                        << "Num+Enter" << 1;
    QTest::newRow("the space bar") << "drawButton"
                                   << "Space" << 1;
    QTest::newRow("a slider moved, then Return") << "largeWheelSlider"
                                                 << "Down, Return" << 1;
    QTest::newRow("a box ticked, then the keypad's Enter") << "mirrorBox"
                                                           << "Space, Num+Enter" << 1;
    QTest::newRow("twice") << "drawButton"
                           << "Return, Return" << 2;
    QTest::newRow("Ctrl+Return") << "drawButton"
                                 << "Ctrl+Return" << 0;
    QTest::newRow("Return on a slider") << "holeSlider"
                                        << "Return" << 0;
    QTest::newRow("Return on RANDOM") << "randomButton"
                                      << "Return" << 0;
    QTest::newRow("Return on an option") << "dotsButton"
                                         << "Return" << 0;
}

void TestKeyboard::enterOnDrawDraws()
{
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(int, draws);
    WindowFixture w;
    QWidget *widget = control(w, focus);
    QVERIFY(widget);
    showPageOf(w, widget);
    widget->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.focus(), widget);
    const QSignalSpy drawn(w.ui.drawButton, &QAbstractButton::clicked);
    const QImage before = w.form.document().canvas().image();
    const QKeySequence sequence = QKeySequence::fromString(keys);
    QVERIFY(!sequence.isEmpty());
    for (int i = 0; i < sequence.count(); ++i)
        QTest::keyClick(w.form.windowHandle(), sequence[i].key(), sequence[i].keyboardModifiers());
    QCOMPARE(drawn.count(), draws);
    QCOMPARE(w.form.document().canvas().image() != before, draws > 0);
    QCOMPARE(w.ui.undoButton->isEnabled(), draws > 0);
}

// A held Enter draws once: the key's repeats draw nothing. A disabled DRAW
// has given the focus away, and Enter draws nothing.
void TestKeyboard::enterOnDrawDrawsOncePerPress()
{
    WindowFixture w;
    QWindow *window = w.form.windowHandle();
    const QSignalSpy drawn(w.ui.drawButton, &QAbstractButton::clicked);
    w.ui.drawButton->setFocus(Qt::TabFocusReason);
    QTest::simulateEvent(window, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    for (int repeat = 0; repeat < 3; ++repeat)
        QTest::simulateEvent(window, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             true);
    QTest::simulateEvent(window, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                         false);
    QCOMPARE(drawn.count(), 1);

    QCOMPARE(w.focus(), w.ui.drawButton);
    w.ui.drawButton->setEnabled(false);
    QVERIFY(w.focus() != w.ui.drawButton);
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(drawn.count(), 1);
}

// The arrow keys on a selected option button select the next option of its
// group. Where the option's rule gives DRAW the focus (the colour mode, the
// drawing mode), the focus ends there, not on the new option; the draw
// styles have no such rule, and the focus goes on to the new option.
void TestKeyboard::arrowKeysOnOptions_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::addColumn<Field>("field");
    QTest::addColumn<bool>("focusOnDraw");
    const int down = Qt::Key_Down;
    const int up = Qt::Key_Up;
    QTest::newRow("WITHIN to EACH")
        << "withinButton" << down << "eachButton" << Field::ColourMode << true;
    QTest::newRow("EACH to WITHIN")
        << "eachButton" << up << "withinButton" << Field::ColourMode << true;
    QTest::newRow("LINES to DOTS")
        << "linesButton" << down << "dotsButton" << Field::DrawingMode << true;
    QTest::newRow("DOTS to CIRCLES")
        << "dotsButton" << down << "circlesButton" << Field::DrawingMode << true;
    QTest::newRow("CIRCLES to DOTS")
        << "circlesButton" << up << "dotsButton" << Field::DrawingMode << true;
    QTest::newRow("solid to dashes")
        << "solidStyleOption" << down << "dashedStyleOption" << Field::DrawStyle << false;
    QTest::newRow("dots to dashes")
        << "dottedStyleOption" << up << "dashedStyleOption" << Field::DrawStyle << false;
}

void TestKeyboard::arrowKeysOnOptions()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QFETCH(Field, field);
    QFETCH(bool, focusOnDraw);
    WindowFixture w;
    // Automatic Hole with two colours: the colour mode can be chosen.
    w.ui.autoHoleBox->click();
    w.ui.colourCountButton->click();
    auto *start = qobject_cast<QAbstractButton *>(control(w, from));
    auto *next = qobject_cast<QAbstractButton *>(control(w, to));
    QVERIFY(start && next);
    QVERIFY(start->isEnabled() && next->isEnabled());
    showPageOf(w, start);
    if (!start->isChecked())
        start->click();
    start->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.focus(), start);
    const FieldValue before = rsx::fieldValueOf(w.form.document().design(), field);

    QTest::keyClick(w.form.windowHandle(), Qt::Key(key));
    QVERIFY(next->isChecked());
    QVERIFY(!start->isChecked());
    QCOMPARE(w.focus(), focusOnDraw ? static_cast<QWidget *>(w.ui.drawButton) : next);
    // The panel has the new choice: DRAW draws with it.
    QVERIFY(rsx::fieldValueOf(w.form.document().design(), field) != before);
}

RSX_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
