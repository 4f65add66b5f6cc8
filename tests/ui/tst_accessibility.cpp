// The panel as assistive technology meets it, read through Qt's own
// accessibility interfaces in process. What a keyboard-only user meets is in
// tst_keyboard.

#include "FieldValues.h"
#include "PanelControls.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "Accessibility.h"
#include "ButtonLook.h"

#include <QAccessible>
#include <QSignalBlocker>
#include <QTest>

using rsx::Field;
using rsxtest::WindowFixture;

// Registers QAccessible::Role with Qt's meta-type system so the role can be a QTest column in
// controlsNamedAfterTheirCaptions_data and be read back with QFETCH.
Q_DECLARE_METATYPE(QAccessible::Role)

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // QTest runs each slot once for every row that its _data slot adds, with that row's values
    // available to QFETCH.
    void spokenCaptions_data();
    void spokenCaptions();
    void slidersNamedAfterTheirCaptions_data();
    void slidersNamedAfterTheirCaptions();
    void controlsNamedAfterTheirCaptions_data();
    void controlsNamedAfterTheirCaptions();
    void refreshCatchesChangesMadeQuietly_data();
    void refreshCatchesChangesMadeQuietly();
    void captionButtonsAnnounceTheirNewCaption();
    void valueInterfaceRunsTheRule();
    void everyTabStopIsNamed();
    void pageTabs_data();
    void pageTabs();
};

namespace {

using rsxtest::control;
using rsxtest::description;
using rsxtest::face;
using rsxtest::name;
using rsxtest::number;
using rsxtest::tabStops;
using rsxtest::text;

} // namespace

// A caption as a screen reader should say it: the lines and dots drawn
// beside the draw styles are pictures, not words.
void TestAccessibility::spokenCaptions_data()
{
    // Each row pairs a raw caption with what PanelAccessibility::spoken must return. A drawn run
    // of underscores, spaced underscores or spaced dots is dropped along with the padding before
    // it. A single underscore between words becomes a space. A dot that ends a word stays. A
    // single '&' marks a mnemonic and is dropped, while '&&' is said as one ampersand.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("line drawn with underscores") << "Solid    ____"
                                                 << "Solid";
    QTest::newRow("dashes") << "Dashes _ _ _"
                            << "Dashes";
    QTest::newRow("dots") << "Dots      . . . ."
                          << "Dots";
    QTest::newRow("underscore between words") << "Width_X"
                                              << "Width X";
    QTest::newRow("a full stop that belongs") << "MISC."
                                              << "MISC.";
    QTest::newRow("mnemonic") << "&File"
                              << "File";
    QTest::newRow("ampersand itself") << "Save && quit"
                                      << "Save & quit";
    // An empty caption must come back empty rather than fail.
    QTest::newRow("empty") << ""
                           << "";
}

void TestAccessibility::spokenCaptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(rsx::PanelAccessibility::spoken(caption), spoken);
}

// Each slider is named by the words above it; its description adds the value
// its label shows, here after a change made by code.
void TestAccessibility::slidersNamedAfterTheirCaptions_data()
{
    // The field is kept as an int column because Field has no declared meta-type here; the test
    // turns it back into a Field with Field(field).
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("caption");
    const struct {
        const char *slider;
        Field field;
        const char *caption;
    } rows[] = {
        {"largeWheelSlider", Field::LargeWheel, "SIZE large"},
        {"smallWheelSlider", Field::SmallWheel, "SIZE small"},
        {"holeSlider", Field::HoleNumber, "HOLE number"},
        {"rotateDegreeSlider", Field::RotateDegree, "ROTATE degree"},
        {"rotateStepSlider", Field::RotateStep, "ROTATE step"},
        {"wheelWidthSlider", Field::WheelWidth, "WIDTH X"},
        {"wheelHeightSlider", Field::WheelHeight, "HEIGHT Y"},
        {"divisionSlider", Field::Division, "Division"},
        {"widthStepSlider", Field::WidthStep, "Width X"},
        {"heightStepSlider", Field::HeightStep, "Height Y"},
        {"moveXSlider", Field::MoveX, "Move X"},
        {"moveYSlider", Field::MoveY, "Move Y"},
        {"thicknessSlider", Field::Thickness, "Thickness"},
        {"radiusSlider", Field::CircleRadius, "Radius"},
        {"xPosSlider", Field::XPos, "X Pos"},
        {"yPosSlider", Field::YPos, "Y Pos"},
        {"xStepSlider", Field::XStep, "X Step"},
        {"yStepSlider", Field::YStep, "Y Step"},
    };
    // Each row is tagged with the slider's object name, so a failing row names its slider.
    for (const auto &row : rows)
        QTest::newRow(row.slider) << row.slider << int(row.field) << row.caption;
}

void TestAccessibility::slidersNamedAfterTheirCaptions()
{
    QFETCH(QString, slider);
    QFETCH(int, field);
    QFETCH(QString, caption);
    WindowFixture w;
    // Every row starts with a large wheel of 1000, so the upper end read from range() below is
    // taken in that same state for each slider.
    QVERIFY(w.form.document().applyField(Field::LargeWheel, number(1000)));
    auto *bar = qobject_cast<QScrollBar *>(control(w, slider));
    QVERIFY(bar);
    // The field is set to the top of its range through the document, not through the bar. This
    // checks that the bar, its label and the description all follow a change made by code.
    const int highest = w.form.document().range(Field(field)).second;
    QVERIFY(w.form.document().applyField(Field(field), number(highest)));

    QAccessibleInterface *iface = face(bar);
    QCOMPARE(iface->role(), QAccessible::ScrollBar);
    QCOMPARE(iface->text(QAccessible::Name), caption);
    // The description is the caption, a colon and the value the label shows. For example, if
    // highest were 12 for holeSlider, it would read "HOLE number: 12".
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("%1: %2").arg(caption).arg(highest));
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), highest);
    // The value interface's bounds must match the bar's own minimum and maximum, whatever those
    // are after the change.
    QCOMPARE(value->minimumValue().toInt(), bar->minimum());
    QCOMPARE(value->maximumValue().toInt(), bar->maximum());
}

void TestAccessibility::controlsNamedAfterTheirCaptions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // This suffix ends the description of every colour swatch and of the background swatch.
    const QString pick = QStringLiteral(". Click to choose colour from palette.");
    // Most descriptions take the form "group caption: control caption". Some controls add a
    // further sentence after it, such as the UNDO shortcut or the design-type explanation.
    QTest::newRow("Alter box") << "mirrorBox" << QAccessible::CheckBox << "Mirror"
                               << "Alter: Mirror";
    QTest::newRow("Automatic box") << "autoHoleBox" << QAccessible::CheckBox << "Hole"
                                   << "Automatic: Hole";
    QTest::newRow("option drawn with a line")
        << "solidStyleOption" << QAccessible::RadioButton << "Solid"
        << "DRAW STYLE: Solid";
    QTest::newRow("option drawn with dots")
        << "dottedStyleOption" << QAccessible::RadioButton << "Dots"
        << "DRAW STYLE: Dots";
    QTest::newRow("mode button") << "circlesButton" << QAccessible::RadioButton << "CIRCLES"
                                 << "DRAWING MODES: CIRCLES";
    QTest::newRow("colour mode button") << "eachButton" << QAccessible::RadioButton << "EACH"
                                        << "COLOUR MODE: EACH";
    QTest::newRow("design type")
        << "designTypeButton" << QAccessible::Button << "HYPOCYCLOID"
        << "DESIGN TYPE: HYPOCYCLOID. Small Wheel inside Large Wheel. Click to reverse.";
    QTest::newRow("colour count") << "colourCountButton" << QAccessible::Button << "ONE COLOUR"
                                  << "PALETTE: ONE COLOUR. Choose 1,2,3,4 or 5 colours";
    QTest::newRow("first swatch") << "paletteSwatch1" << QAccessible::Button << "Colour 1"
                                  << "Colour 1: red 0, green 255, blue 0" + pick;
    // Swatch 5 is checked even though the row calls it hidden, so names and descriptions must be
    // set for swatches that are not on screen as well.
    QTest::newRow("hidden swatch") << "paletteSwatch5" << QAccessible::Button << "Colour 5"
                                   << "Colour 5: red 255, green 0, blue 255" + pick;
    QTest::newRow("background") << "backgroundSwatch" << QAccessible::Button << "BACKGROUND COLOUR"
                                << "BACKGROUND COLOUR: red 255, green 255, blue 255" + pick;
    QTest::newRow("default position")
        << "topCentrePositionButton" << QAccessible::Button << "Top Centre"
        << "Default positions: Top Centre";
    QTest::newRow("UNDO") << "undoButton" << QAccessible::Button << "UNDO"
                          << "Controls: UNDO. Undo [CTRL Z]";
    QTest::newRow("DRAW") << "drawButton" << QAccessible::Button << "DRAW"
                          << "Controls: DRAW";
    QTest::newRow("canvas") << "canvasView" << QAccessible::Graphic << "Drawing"
                            << "The design canvas";
    // A settings page has the Client role and an empty description; its name is the caption of its
    // tab.
    QTest::newRow("page") << "miscPage" << QAccessible::Client << "MISC."
                          << "";
}

void TestAccessibility::controlsNamedAfterTheirCaptions()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    WindowFixture w;
    // The global qualifier is needed because the local QString called control hides the helper of
    // the same name.
    QWidget *widget = ::control(w, control);
    QVERIFY(widget);
    QAccessibleInterface *iface = face(widget);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

// The window may set a control with its signals blocked; refresh() then
// brings every name and description up to what the panel shows.
void TestAccessibility::refreshCatchesChangesMadeQuietly_data()
{
    // The change column chooses the quiet edit that the switch makes. 0 sets holeSlider and its
    // label by hand, 1 sets the design type through the document, 2 recolours swatch 2 and 3
    // recolours the background swatch.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("slider and its label") << 0 << "holeSlider"
                                          << "HOLE number"
                                          << "HOLE number: 7";
    // The expected EPICYCLOID description has no "Click to reverse." sentence, unlike the
    // HYPOCYCLOID description in controlsNamedAfterTheirCaptions.
    QTest::newRow("design type caption")
        << 1 << "designTypeButton"
        << "EPICYCLOID"
        << "DESIGN TYPE: EPICYCLOID. Small Wheel outside Large Wheel.";
    QTest::newRow("swatch colour") << 2 << "paletteSwatch2"
                                   << "Colour 2"
                                   << "Colour 2: red 18, green 52, blue 86. Click to choose "
                                      "colour from palette.";
    QTest::newRow("background colour")
        << 3 << "backgroundSwatch"
        << "BACKGROUND COLOUR"
        << "BACKGROUND COLOUR: red 0, green 0, blue 128. Click to choose colour from palette.";
}

void TestAccessibility::refreshCatchesChangesMadeQuietly()
{
    QFETCH(int, change);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    WindowFixture w;
    auto *panel = w.form.findChild<rsx::PanelAccessibility *>();
    QVERIFY(panel);
    QWidget *widget = ::control(w, control);
    QVERIFY(widget);
    {
        // The blocker silences only this widget's signals, and only inside these braces. It is
        // released before refresh() runs, so refresh() alone must bring the texts up to date.
        const QSignalBlocker quiet(widget);
        switch (change) {
        case 0:
            w.ui.holeSlider->setValue(7);
            w.ui.holeLabel->setText(QStringLiteral("7"));
            break;
        case 1:
            // This case goes through the document, not the button, while the button's own signals
            // are blocked.
            QVERIFY(w.form.document().applyField(Field::DesignType, text(rsx::text::kEpicycloid)));
            break;
        case 2:
            rsx::setButtonColour(w.ui.paletteSwatch2, rsx::makeColour(18, 52, 86));
            break;
        case 3:
            rsx::setButtonColour(w.ui.backgroundSwatch, rsx::makeColour(0, 0, 128));
            break;
        }
    }
    panel->refresh();
    // The global qualifiers pick the helpers, because the local QStrings name and description hide
    // them.
    QCOMPARE(::name(widget), name);
    QCOMPARE(::description(widget), description);
    // Again: nothing changes.
    panel->refresh();
    QCOMPARE(::description(widget), description);
}

// The cycling caption buttons are named by the caption they show now.
void TestAccessibility::captionButtonsAnnounceTheirNewCaption()
{
    WindowFixture w;
    // Index 1 is the CHANGE page (see pageTabs_data), so the design type button is on the page
    // shown when it is clicked.
    w.ui.settingsTabs->setCurrentIndex(1);
    QTest::mouseClick(w.ui.designTypeButton, Qt::LeftButton);
    QCOMPARE(name(w.ui.designTypeButton), QStringLiteral("EPICYCLOID"));
    QCOMPARE(description(w.ui.designTypeButton),
             QStringLiteral("DESIGN TYPE: EPICYCLOID. Small Wheel outside Large Wheel."));

    w.ui.settingsTabs->setCurrentIndex(2);
    // The button gets focus first so that the Space key press goes to it; the COLOURS page at
    // index 2 is shown so that it can.
    w.ui.colourCountButton->setFocus();
    QTest::keyClick(w.ui.colourCountButton, Qt::Key_Space);
    QCOMPARE(name(w.ui.colourCountButton), QStringLiteral("TWO COLOURS"));
    QCOMPARE(description(w.ui.colourCountButton),
             QStringLiteral("PALETTE: TWO COLOURS. Choose 1,2,3,4 or 5 colours"));
}

// A screen reader that sets a slider's value runs the slider's rule.
void TestAccessibility::valueInterfaceRunsTheRule()
{
    WindowFixture w;
    // Large 50 with small 49 puts the small wheel one below the large one. When the large wheel is
    // set to 30, the rule must pull the small wheel down to 29, and both labels must show the new
    // values.
    QVERIFY(w.form.document().applyField(Field::LargeWheel, number(50)));
    QVERIFY(w.form.document().applyField(Field::SmallWheel, number(49)));
    w.focusElsewhere();
    face(w.ui.largeWheelSlider)->valueInterface()->setCurrentValue(30);
    QCOMPARE(w.ui.largeWheelSlider->value(), 30);
    QCOMPARE(w.ui.smallWheelSlider->value(), 29);
    QCOMPARE(description(w.ui.largeWheelSlider), QStringLiteral("SIZE large: 30"));
    QCOMPARE(description(w.ui.smallWheelSlider), QStringLiteral("SIZE small: 29"));
    // Setting the value through the accessibility interface must leave the keyboard focus on
    // drawButton and not move it to the slider.
    QCOMPARE(w.focus(), w.ui.drawButton);
}

// Whatever Tab stops on, a screen reader has a name and a description to say.
void TestAccessibility::everyTabStopIsNamed()
{
    WindowFixture w;
    for (QWidget *stop : tabStops(w)) {
        // The tab widget itself is left out; its tabs are checked as accessible children in
        // pageTabs.
        if (stop == w.ui.settingsTabs)
            continue;
        QVERIFY2(!name(stop).trimmed().isEmpty(), qPrintable(stop->objectName()));
        QVERIFY2(!description(stop).trimmed().isEmpty(), qPrintable(stop->objectName()));
    }
}

// The painted tabs are page tabs in a page tab list, the pages beside it;
// pressing a tab shows its page.
void TestAccessibility::pageTabs_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    // Index i on the tab bar carries captions[i], and the same caption names the page at that
    // index.
    const char *captions[] = {"WHEELS", "CHANGE", "COLOURS", "MISC.", "MODES", "POSITION"};
    for (int i = 0; i < 6; ++i)
        QTest::newRow(captions[i]) << i << captions[i];
}

void TestAccessibility::pageTabs()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    WindowFixture w;
    QAccessibleInterface *control = face(w.ui.settingsTabs);
    // The tab control has seven children: the page tab list at index 0, then page i at index i +
    // 1.
    QCOMPARE(control->childCount(), 7);
    QAccessibleInterface *list = control->child(0);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->parent(), control);
    QCOMPARE(control->indexOfChild(list), 0);
    QCOMPARE(list->childCount(), 6);

    QAccessibleInterface *tab = list->child(index);
    QVERIFY(tab && tab->isValid());
    QCOMPARE(tab->role(), QAccessible::PageTab);
    QCOMPARE(tab->text(QAccessible::Name), caption);
    QCOMPARE(tab->text(QAccessible::Description), QStringLiteral("Page %1 of 6").arg(index + 1));
    QCOMPARE(tab->parent(), list);
    QCOMPARE(list->indexOfChild(tab), index);
    // tabRect is in the tab widget's own coordinates, but accessible rectangles and childAt use
    // screen coordinates, so the centre is mapped to global coordinates first.
    const QPoint centre =
        w.ui.settingsTabs->mapToGlobal(w.ui.settingsTabs->tabRect(index).center());
    QCOMPARE(tab->rect().center(), centre);
    // Hit testing at the tab's centre must go down one level at a time: from the control to the
    // list, then from the list to the tab.
    QCOMPARE(control->childAt(centre.x(), centre.y()), list);
    QCOMPARE(list->childAt(centre.x(), centre.y()), tab);

    QAccessibleInterface *page = face(w.ui.settingsTabs->widget(index));
    QCOMPARE(page->parent(), control);
    QCOMPARE(control->indexOfChild(page), index + 1);
    QCOMPARE(page->text(QAccessible::Name), caption);

    // Before the press, only tab 0 is selected, because a fresh window opens on the first page.
    QCOMPARE(tab->state().selected, index == 0);
    QVERIFY(tab->actionInterface());
    // Pressing through the action interface must switch the page, the way a click would. After
    // that, the tab must report itself as selected and not invisible.
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.ui.settingsTabs->currentIndex(), index);
    QVERIFY(tab->state().selected);
    QVERIFY(!tab->state().invisible);
}

RSX_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
