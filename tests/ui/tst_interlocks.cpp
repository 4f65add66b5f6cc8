/*
 * Qt Test cases that build the main form through a WindowFixture, change its controls in code, and
 * check how the controls hold each other in step. The checks cover labels echoing slider values,
 * the small wheel kept below the large one, positions snapping to tens, widgets enabled by check
 * boxes and drawing modes, preset positions, and the focus moving to DRAW. Each `_data` slot fills
 * a table whose rows the slot of the same name runs, and every run gets a fresh fixture. Values
 * are set with setValue, setChecked and click, so the form reacts through the change signals that
 * those calls emit. The last test shows that a call which changes no value triggers nothing.
 */
#include "TestMain.h"
#include "WindowFixture.h"

#include <QTest>

using rsxtest::WindowFixture;

// Qt Test runs each private slot as a test; a slot ending in `_data` supplies the rows for the
// slot without that suffix, which reads them with QFETCH.
class TestInterlocks : public QObject {
    Q_OBJECT
private slots:
    void valueLabelsFollowSliders_data();
    void valueLabelsFollowSliders();
    void smallWheelPulledBelowLarge_data();
    void smallWheelPulledBelowLarge();
    void smallWheelAtStartComesBack();
    void smallWheelBoxFollowsSmallWheel();
    void positionsSnapDown_data();
    void positionsSnapDown();
    void thicknessAndModeShareDrawStyle();
    void drawingModes_data();
    void drawingModes();
    void rotateZeroesItsStep();
    void widthAndHeightKeepTheirStep_data();
    void widthAndHeightKeepTheirStep();
    void positionBoxesZeroTheMove_data();
    void positionBoxesZeroTheMove();
    void defaultPositions_data();
    void defaultPositions();
    void focusGoesToDrawOnlyWhileEnabled();
    void unchangedValueRunsNothing();
};

namespace {

// findChild returns nullptr when no QScrollBar has that object name under centralWidget, and the
// tests use the result unchecked, so every name in a data row must match a widget in the form.
QScrollBar *slider(Ui::Form1 &ui, const QString &name)
{
    return ui.centralWidget->findChild<QScrollBar *>(name);
}

QLabel *label(Ui::Form1 &ui, const QString &name)
{
    return ui.centralWidget->findChild<QLabel *>(name);
}

QAbstractButton *button(Ui::Form1 &ui, const QString &name)
{
    return ui.centralWidget->findChild<QAbstractButton *>(name);
}

} // namespace

void TestInterlocks::valueLabelsFollowSliders_data()
{
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<int>("value");
    // Each row's slider name doubles as the row's tag in the test log, so a failing row is
    // reported by the slider it drove.
    const struct {
        const char *slider, *label;
        int value;
    } rows[] = {{"largeWheelSlider", "largeWheelLabel", 640},
                {"holeSlider", "holeLabel", 17},
                {"rotateDegreeSlider", "rotateDegreeLabel", 360},
                {"rotateStepSlider", "rotateStepLabel", 250},
                {"wheelWidthSlider", "wheelWidthLabel", 33},
                {"wheelHeightSlider", "wheelHeightLabel", 60},
                {"divisionSlider", "divisionLabel", 2000},
                {"thicknessSlider", "thicknessLabel", 100},
                {"widthStepSlider", "widthStepLabel", 999},
                {"heightStepSlider", "heightStepLabel", 42},
                {"radiusSlider", "radiusLabel", 1000},
                {"yStepSlider", "yStepLabel", 360},
                {"yPosSlider", "yPosLabel", -3200},
                {"moveYSlider", "moveYLabel", 7},
                {"moveXSlider", "moveXLabel", 1000},
                {"xPosSlider", "xPosLabel", 3200},
                {"xStepSlider", "xStepLabel", 5}};
    // The values sit inside each slider's range, and the position values are multiples of ten, so
    // no clamping or snapping alters them and the label must show exactly what was set.
    for (const auto &row : rows)
        QTest::newRow(row.slider) << row.slider << row.label << row.value;
}

void TestInterlocks::valueLabelsFollowSliders()
{
    QFETCH(QString, sliderName);
    QFETCH(QString, labelName);
    QFETCH(int, value);
    WindowFixture w;
    // The slider is looked up again for the comparison rather than kept, which is harmless because
    // findChild returns the same widget each time.
    slider(w.ui, sliderName)->setValue(value);
    QCOMPARE(slider(w.ui, sliderName)->value(), value);
    QCOMPARE(label(w.ui, labelName)->text(), QString::number(value));
}

void TestInterlocks::smallWheelPulledBelowLarge_data()
{
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<bool>("smallWheelBox");
    // Small wheel at 30 under a large wheel of 100, then the large wheel moves.
    QTest::newRow("large to 20") << 20 << 19 << 10 << true;
    // The page step is 10 while the large wheel is above 10 and 1 from 10 down, as the rows for 20
    // and 11 (step 10) against 10 and 8 (step 1) show.
    QTest::newRow("large to 8") << 8 << 7 << 1 << true;
    QTest::newRow("large to 11") << 11 << 10 << 10 << true;
    QTest::newRow("large to 10") << 10 << 9 << 1 << true;
    // Here the small wheel's 30 already fits below the new maximum of 30 (31 - 1), so its value
    // stays at 30.
    QTest::newRow("large to 31 leaves small") << 31 << 30 << 10 << true;
    // Large at 2 leaves a maximum of 1, so the small wheel drops to 1, and at 1 the automatic
    // small-wheel box is disabled.
    QTest::newRow("large to 2") << 2 << 1 << 1 << false;
}

void TestInterlocks::smallWheelPulledBelowLarge()
{
    QFETCH(int, large);
    QFETCH(int, small);
    QFETCH(int, pageStep);
    QFETCH(bool, smallWheelBox);
    WindowFixture w;
    w.ui.largeWheelSlider->setValue(100);
    w.ui.smallWheelSlider->setValue(30);
    QCOMPARE(w.ui.smallWheelSlider->value(), 30);

    // The rule then sets the small wheel's maximum to large - 1 and pulls its value down to that
    // maximum when it is higher. Example: large 20 gives maximum 19, so 30 becomes 19.
    w.ui.largeWheelSlider->setValue(large);
    QCOMPARE(w.ui.smallWheelSlider->value(), small);
    QCOMPARE(w.ui.smallWheelSlider->maximum(), large - 1);
    QCOMPARE(w.ui.smallWheelSlider->pageStep(), pageStep);
    QCOMPARE(w.ui.largeWheelLabel->text(), QString::number(large));
    QCOMPARE(w.ui.smallWheelLabel->text(), QString::number(small));
    QCOMPARE(w.ui.autoSmallWheelBox->isEnabled(), smallWheelBox);
}

void TestInterlocks::smallWheelAtStartComesBack()
{
    WindowFixture w;
    // At start the maximum is still 999 while the large wheel sits at 2. The rule still clamps a
    // set value to large - 1, so 500 ends as 1, not 500.
    QCOMPARE(w.ui.smallWheelSlider->maximum(), 999);
    w.ui.smallWheelSlider->setValue(500);
    QCOMPARE(w.ui.smallWheelSlider->value(), 1);
    QCOMPARE(w.ui.smallWheelLabel->text(), QStringLiteral("1"));
    QVERIFY(!w.ui.autoSmallWheelBox->isEnabled());
}

void TestInterlocks::smallWheelBoxFollowsSmallWheel()
{
    WindowFixture w;
    w.ui.largeWheelSlider->setValue(50);
    w.ui.smallWheelSlider->setValue(5);
    QVERIFY(w.ui.autoSmallWheelBox->isEnabled());
    w.ui.autoSmallWheelBox->setChecked(true);

    // The box is disabled whenever the small wheel reads 1 and enabled again above 1, whatever its
    // tick.
    w.ui.smallWheelSlider->setValue(1);
    QVERIFY(!w.ui.autoSmallWheelBox->isEnabled());
    QVERIFY(w.ui.autoSmallWheelBox->isChecked()); // the tick stays as it was
    w.ui.smallWheelSlider->setValue(2);
    QVERIFY(w.ui.autoSmallWheelBox->isEnabled());
}

// Position sliders snap down to the next multiple of ten toward negative infinity. Examples: 9
// becomes 0, -1 becomes -10, -15 becomes -20 and 3199 becomes 3190; -3200 and -20 are already
// multiples and stay.
void TestInterlocks::positionsSnapDown_data()
{
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("snapped");
    QTest::newRow("X 2005") << "xPosSlider"
                            << "xPosLabel" << 2005 << 2000;
    QTest::newRow("X -3195") << "xPosSlider"
                             << "xPosLabel" << -3195 << -3200;
    QTest::newRow("X 9") << "xPosSlider"
                         << "xPosLabel" << 9 << 0;
    QTest::newRow("X -1") << "xPosSlider"
                          << "xPosLabel" << -1 << -10;
    QTest::newRow("Y -15") << "yPosSlider"
                           << "yPosLabel" << -15 << -20;
    QTest::newRow("Y -3200") << "yPosSlider"
                             << "yPosLabel" << -3200 << -3200;
    QTest::newRow("Y 3199") << "yPosSlider"
                            << "yPosLabel" << 3199 << 3190;
    QTest::newRow("Y -20") << "yPosSlider"
                           << "yPosLabel" << -20 << -20;
}

void TestInterlocks::positionsSnapDown()
{
    QFETCH(QString, sliderName);
    QFETCH(QString, labelName);
    QFETCH(int, value);
    QFETCH(int, snapped);
    WindowFixture w;
    slider(w.ui, sliderName)->setValue(value);
    QCOMPARE(slider(w.ui, sliderName)->value(), snapped);
    QCOMPARE(label(w.ui, labelName)->text(), QString::number(snapped));
}

// Whichever of the thickness and the drawing mode changed last decides
// whether the draw style can be chosen.
void TestInterlocks::thicknessAndModeShareDrawStyle()
{
    WindowFixture w;
    // Returns the solid option's enabled state after checking that the dashed and dotted options
    // and the heading all match it. A mismatch is recorded as a failure even if the returned value
    // satisfies the caller.
    const auto styleEnabled = [&w] {
        const bool on = w.ui.solidStyleOption->isEnabled();
        for (QWidget *c : {static_cast<QWidget *>(w.ui.dashedStyleOption),
                           static_cast<QWidget *>(w.ui.dottedStyleOption),
                           static_cast<QWidget *>(w.ui.drawStyleHeading)})
            if (c->isEnabled() != on)
                QTest::qFail("the draw-style group is split", __FILE__, __LINE__);
        return on;
    };
    // The dashed style is chosen first so the test can show that disabling the group keeps the
    // selection rather than resetting it.
    w.ui.dashedStyleOption->setChecked(true);
    // Thickness 5 disables the styles; CIRCLES then re-enables them, DOTS disables them, and
    // thickness 1 enables them even while DOTS is the mode.
    w.ui.thicknessSlider->setValue(5);
    QVERIFY(!styleEnabled());
    QVERIFY(w.ui.dashedStyleOption->isChecked()); // the selected style does not change
    w.ui.circlesButton->setChecked(true);
    QVERIFY(styleEnabled());
    w.ui.dotsButton->setChecked(true);
    QVERIFY(!styleEnabled());
    w.ui.thicknessSlider->setValue(1);
    QVERIFY(styleEnabled()); // in DOTS mode too
    w.ui.linesButton->setChecked(true);
    QVERIFY(styleEnabled());
    QCOMPARE(w.ui.thicknessLabel->text(), QStringLiteral("1"));
}

void TestInterlocks::drawingModes_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("circleRadius");
    QTest::addColumn<bool>("drawStyle");
    QTest::newRow("DOTS") << "dotsButton"
                          << "DOTS" << false << false;
    QTest::newRow("CIRCLES") << "circlesButton"
                             << "CIRCLES" << true << true;
    QTest::newRow("LINES after CIRCLES") << "linesButton"
                                         << "LINES" << false << true;
}

void TestInterlocks::drawingModes()
{
    QFETCH(QString, option);
    QFETCH(QString, mode);
    QFETCH(bool, circleRadius);
    QFETCH(bool, drawStyle);
    WindowFixture w;
    // LINES is the starting mode, and re-selecting a checked button emits nothing, so CIRCLES is
    // selected first to make LINES a real change that runs its handler.
    if (option == QLatin1String("linesButton"))
        w.ui.circlesButton->setChecked(true);
    w.focusElsewhere();
    button(w.ui, option)->setChecked(true);
    // The mode is read from both the document and its design so that the two copies are seen to
    // agree.
    QCOMPARE(QString::fromStdString(w.form.document().drawingMode()), mode);
    QCOMPARE(QString::fromStdString(w.form.document().design().drawingmode), mode);
    QCOMPARE(w.ui.radiusSlider->isEnabled(), circleRadius);
    QCOMPARE(w.ui.radiusLabel->isEnabled(), circleRadius);
    QCOMPARE(w.ui.radiusHeading->isEnabled(), circleRadius);
    QCOMPARE(w.ui.dottedStyleOption->isEnabled(), drawStyle);
    QCOMPARE(w.ui.drawStyleHeading->isEnabled(), drawStyle);
    QCOMPARE(w.focus(), w.ui.drawButton);
    // One mode selected at a time.
    int selected = 0;
    // The three mode buttons act as an exclusive group, so checking one must uncheck the previous
    // one.
    for (QAbstractButton *b : {w.ui.linesButton, w.ui.dotsButton, w.ui.circlesButton})
        selected += b->isChecked() ? 1 : 0;
    QCOMPARE(selected, 1);
}

void TestInterlocks::rotateZeroesItsStep()
{
    WindowFixture w;
    // Rotate starts unticked, so its step slider starts disabled.
    QVERIFY(!w.ui.rotateStepSlider->isEnabled());
    w.ui.autoRotateBox->click();
    for (QWidget *c :
         {static_cast<QWidget *>(w.ui.rotateStepSlider), static_cast<QWidget *>(w.ui.stepWord),
          static_cast<QWidget *>(w.ui.rotateStepLabel)})
        QVERIFY(c->isEnabled());
    w.ui.rotateStepSlider->setValue(15);
    QCOMPARE(w.ui.rotateStepLabel->text(), QStringLiteral("15"));

    w.focusElsewhere();
    w.ui.autoRotateBox->click();
    QCOMPARE(w.ui.rotateStepSlider->value(), 0);
    QCOMPARE(w.ui.rotateStepLabel->text(), QStringLiteral("0"));
    QVERIFY(!w.ui.rotateStepSlider->isEnabled());
    QVERIFY(!w.ui.stepWord->isEnabled());
    QVERIFY(!w.ui.rotateStepLabel->isEnabled());
    QCOMPARE(w.focus(), w.ui.drawButton);

    w.ui.autoRotateBox->click();
    QCOMPARE(w.ui.rotateStepSlider->value(), 0);
    QVERIFY(w.ui.rotateStepSlider->isEnabled());
}

void TestInterlocks::widthAndHeightKeepTheirStep_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("labelName");
    QTest::newRow("Width") << "autoWidthBox"
                           << "widthStepSlider"
                           << "widthStepHeading"
                           << "widthStepLabel";
    QTest::newRow("Height") << "autoHeightBox"
                            << "heightStepSlider"
                            << "heightStepHeading"
                            << "heightStepLabel";
}

void TestInterlocks::widthAndHeightKeepTheirStep()
{
    QFETCH(QString, box);
    QFETCH(QString, sliderName);
    QFETCH(QString, heading);
    QFETCH(QString, labelName);
    WindowFixture w;
    QScrollBar *step = slider(w.ui, sliderName);
    QList<QWidget *> group{step, label(w.ui, heading), label(w.ui, labelName)};
    for (QWidget *c : group)
        QVERIFY(!c->isEnabled());

    // Unlike Rotate, the width and height boxes only enable or disable their group: the step
    // starts at 1, and a value of 7 survives the unticking.
    button(w.ui, box)->click();
    for (QWidget *c : group)
        QVERIFY(c->isEnabled());
    QCOMPARE(step->value(), 1);
    step->setValue(7);

    button(w.ui, box)->click();
    for (QWidget *c : group)
        QVERIFY(!c->isEnabled());
    QCOMPARE(step->value(), 7);
    QCOMPARE(label(w.ui, labelName)->text(), QStringLiteral("7"));
}

void TestInterlocks::positionBoxesZeroTheMove_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QString>("stepName");
    QTest::addColumn<QString>("moveName");
    QTest::addColumn<QString>("moveLabel");
    QTest::newRow("X Position") << "autoXPosBox"
                                << QStringList{"xStepSlider", "xStepHeading", "xStepLabel",
                                               "moveXSlider", "moveXHeading", "moveXLabel"}
                                << "xStepSlider"
                                << "moveXSlider"
                                << "moveXLabel";
    QTest::newRow("Y Position") << "autoYPosBox"
                                << QStringList{"yStepSlider", "yStepHeading", "yStepLabel",
                                               "moveYSlider", "moveYHeading", "moveYLabel"}
                                << "yStepSlider"
                                << "moveYSlider"
                                << "moveYLabel";
}

void TestInterlocks::positionBoxesZeroTheMove()
{
    QFETCH(QString, box);
    QFETCH(QStringList, group);
    QFETCH(QString, stepName);
    QFETCH(QString, moveName);
    QFETCH(QString, moveLabel);
    WindowFixture w;
    const auto groupEnabled = [&](bool on) {
        for (const QString &name : group) {
            // A name that no widget carries makes the group count as not in the expected state,
            // instead of dereferencing nullptr.
            auto *c = w.ui.centralWidget->findChild<QWidget *>(name);
            if (!c || c->isEnabled() != on)
                return false;
        }
        return true;
    };
    QVERIFY(groupEnabled(false));
    button(w.ui, box)->click();
    QVERIFY(groupEnabled(true));
    // Both the step and the move are set to non-zero values so the test can tell that unticking
    // zeroes only the move and leaves the step at 40.
    slider(w.ui, stepName)->setValue(40);
    slider(w.ui, moveName)->setValue(300);

    button(w.ui, box)->click();
    QVERIFY(groupEnabled(false));
    QCOMPARE(slider(w.ui, moveName)->value(), 0);
    QCOMPARE(label(w.ui, moveLabel)->text(), QStringLiteral("0"));
    QCOMPARE(slider(w.ui, stepName)->value(), 40);
    // These boxes leave the colour mode alone.
    QVERIFY(!w.ui.withinButton->isEnabled());
}

void TestInterlocks::defaultPositions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("0") << 0 << "centre" << 0 << 0;
    QTest::newRow("1") << 1 << "bottom right" << 2000 << 2000;
    QTest::newRow("2") << 2 << "bottom left" << -2000 << 2000;
    QTest::newRow("3") << 3 << "top left" << -2000 << -2000;
    QTest::newRow("4") << 4 << "top right" << 2000 << -2000;
    QTest::newRow("5") << 5 << "Top Centre" << 0 << -2000;
    QTest::newRow("6") << 6 << "Right Centre" << 2000 << 0;
    QTest::newRow("7") << 7 << "Bottom Centre" << 0 << 2000;
    QTest::newRow("8") << 8 << "Left Centre" << -2000 << 0;
}

void TestInterlocks::defaultPositions()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, x);
    QFETCH(int, y);
    WindowFixture w;
    // Both sliders are first moved to values that no preset uses (multiples of ten, so they do not
    // snap), so even the centre preset must visibly change them.
    w.ui.xPosSlider->setValue(1230);
    w.ui.yPosSlider->setValue(-450);
    QPushButton *const buttons[] = {w.ui.centrePositionButton,      w.ui.bottomRightPositionButton,
                                    w.ui.bottomLeftPositionButton,  w.ui.topLeftPositionButton,
                                    w.ui.topRightPositionButton,    w.ui.topCentrePositionButton,
                                    w.ui.rightCentrePositionButton, w.ui.bottomCentrePositionButton,
                                    w.ui.leftCentrePositionButton};
    // The index comes from the data rows and must stay below the array's nine entries.
    QPushButton *b = buttons[index];
    QCOMPARE(b->text(), caption);
    b->click();
    QCOMPARE(w.ui.xPosSlider->value(), x);
    QCOMPARE(w.ui.yPosSlider->value(), y);
    QCOMPARE(w.ui.xPosLabel->text(), QString::number(x));
    QCOMPARE(w.ui.yPosLabel->text(), QString::number(y));
    QCOMPARE(w.focus(), w.ui.drawButton);
}

void TestInterlocks::focusGoesToDrawOnlyWhileEnabled()
{
    WindowFixture w;
    w.focusElsewhere();
    w.ui.holeSlider->setValue(12);
    QCOMPARE(w.focus(), w.ui.drawButton);

    // During a run DRAW is disabled and the focus stays where it is.
    w.ui.drawButton->setEnabled(false);
    w.focusElsewhere();
    w.ui.holeSlider->setValue(13);
    w.ui.mirrorBox->click();
    w.ui.topLeftPositionButton->click();
    QCOMPARE(w.focus(), w.ui.randomButton);
}

void TestInterlocks::unchangedValueRunsNothing()
{
    WindowFixture w;
    w.focusElsewhere();
    w.ui.holeLabel->setText(QStringLiteral("untouched"));
    // QAbstractSlider emits no valueChanged when the value does not change, so the handler that
    // rewrites the label never runs and the marker text survives.
    w.ui.holeSlider->setValue(w.ui.holeSlider->value());
    QCOMPARE(w.ui.holeLabel->text(), QStringLiteral("untouched"));

    // LINES' handler would disable the circle-radius slider again.
    w.ui.radiusSlider->setEnabled(true);
    // setChecked(true) on an already checked button emits no toggled signal, so the radius slider
    // that was enabled by hand stays enabled.
    w.ui.linesButton->setChecked(true); // already selected
    QVERIFY(w.ui.radiusSlider->isEnabled());
    QCOMPARE(w.form.document().drawingMode(), std::string(rsx::text::kLines));

    // Captions, maxima and page steps run nothing either.
    w.ui.largeWheelSlider->setMaximum(1000);
    w.ui.smallWheelSlider->setPageStep(3);
    w.ui.colourCountButton->setText(QStringLiteral("TWO COLOURS"));
    QCOMPARE(w.ui.largeWheelLabel->text(), QStringLiteral("2"));
    QVERIFY(w.ui.paletteSwatch2->isHidden());
    QCOMPARE(w.focus(), w.ui.randomButton);
}

RSX_TEST_MAIN(TestInterlocks)
#include "tst_interlocks.moc"
