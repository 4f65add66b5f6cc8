/*
 * Drives the window's commands as a user would, then reads back both the design parameters and the
 * widgets that show them. Each test builds a fresh WindowFixture and queues the answers for its
 * dialogs before it triggers the action, because the question is asked and answered inside that
 * call. Reset all, Random and Quit are checked for both Yes and No. Random draws its numbers from
 * a scripted source set through setRandomSource, so exact wheel sizes and colours can be expected.
 * The rounding of floats to whole numbers, which the random wheel sizes go through, is tested on
 * its own.
 */
#include "ButtonLook.h"
#include "RandomSource.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QTest>

#include <deque>

using rsx::MsgAnswer;
using rsx::MsgButtons;
using rsx::MsgIcon;
using rsxtest::WindowFixture;

namespace {

// Known numbers in place of the clock-seeded source.
class ScriptedRandom : public rsx::RandomSource {
public:
    // Hands out the prepared numbers front first. If more are taken than were prepared, the test
    // fails rather than getting unplanned values.
    explicit ScriptedRandom(std::deque<float> numbers) : m_numbers(std::move(numbers)) {}
    // Only counts the calls, so the tests can see how often Random asks for a reseed: twice after
    // Yes and never after No.
    void reseedFromClock() override { ++reseeds; }
    float next() override
    {
        if (m_numbers.empty()) {
            // qFail records the failure, but next() must still return a float, so 0 is given back.
            QTest::qFail("more random numbers taken than prepared", __FILE__, __LINE__);
            return 0.0f;
        }
        const float g = m_numbers.front();
        m_numbers.pop_front();
        return g;
    }
    int reseeds = 0;

private:
    std::deque<float> m_numbers;
};

// The top of the [0, 1) range a source gives. It drives a value to its largest result; the row
// names show it giving a large wheel of 1001, which is brought down to 1000.
constexpr float kAlmostOne = 0.99999994f; // the largest float below 1

// Checks every field of one Yes/No question. A failing QCOMPARE returns only from this helper, so
// the calling test goes on to its later checks.
void compareQuestion(const rsx::MessageRequest &asked, const QString &prompt, const QString &title,
                     MsgIcon icon, MsgAnswer defaultButton)
{
    QCOMPARE(asked.prompt, prompt);
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.buttons, MsgButtons::YesNo);
    QCOMPARE(asked.icon, icon);
    QCOMPARE(asked.defaultButton, defaultButton);
}

// Moves every setting away from its start-up value, as a user might.
void changeEverything(WindowFixture &w)
{
    w.ui.largeWheelSlider->setValue(300);
    w.ui.smallWheelSlider->setValue(50);
    w.ui.autoSmallWheelBox->setChecked(true);
    w.ui.holeSlider->setValue(12);
    w.ui.rotateDegreeSlider->setValue(90);
    w.ui.wheelWidthSlider->setValue(3);
    w.ui.wheelHeightSlider->setValue(4);
    w.ui.autoHoleBox->click();
    w.ui.autoWidthBox->click();
    w.ui.autoRotateBox->click();
    w.ui.rotateStepSlider->setValue(15);
    w.ui.autoHeightBox->click();
    for (QCheckBox *b : {w.ui.mirrorBox, w.ui.warpBox, w.ui.flipBox, w.ui.bendBox, w.ui.curveBox,
                         w.ui.autoXPosBox, w.ui.autoYPosBox})
        b->click();
    w.ui.widthStepSlider->setValue(9);
    w.ui.heightStepSlider->setValue(8);
    w.ui.moveXSlider->setValue(300);
    w.ui.moveYSlider->setValue(200);
    w.ui.xStepSlider->setValue(40);
    w.ui.yStepSlider->setValue(30);
    w.ui.designTypeButton->click();
    w.ui.colourCountButton->click();
    w.ui.colourCountButton->click();
    w.ui.eachButton->click();
    // The five swatches are set through the panel directly, with no colour dialog.
    for (int i = 0; i < 5; ++i)
        w.form.document().panel().setSwatchColour(i, 0x123456);
    w.ui.divisionSlider->setValue(7);
    w.ui.dashedStyleOption->click();
    w.ui.circlesButton->click();
    w.ui.radiusSlider->setValue(300);
    w.ui.thicknessSlider->setValue(5);
    w.ui.xPosSlider->setValue(1000);
    w.ui.yPosSlider->setValue(-500);
    w.ui.settingsTabs->setCurrentIndex(4);
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void resetAllParameters();
    void resetAllAnsweredNo();
    void resetColoursKeepsVisibility();
    void wholeNumberThroughText_data();
    void wholeNumberThroughText();
    void randomValues_data();
    void randomValues();
    void randomStaysInRange();
    void randomAnsweredNo();
    void palettePicker_data();
    void palettePicker();
    void quitAnsweredNo();
    void stop_data();
    void stop();
};

void TestCommands::resetAllParameters()
{
    WindowFixture w;
    const rsx::ColourValue blue = 16711680;
    w.form.document().canvas().setBackcolour(blue);
    w.form.document().canvas().dot(1500.0f, 1500.0f, 255);
    const rsx::CanvasImage design = w.form.document().canvas().snapshot();
    changeEverything(w);
    QVERIFY(!w.ui.undoButton->isEnabled());

    // Queued before the trigger, because the question is asked and answered inside the trigger
    // call.
    w.dialogs.answer(MsgAnswer::Yes);
    w.ui.resetAllAction->trigger();
    QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
    compareQuestion(w.dialogs.messages[0], "Do you really want to reset ALL parameters?",
                    "Reset ALL parameters?", MsgIcon::Question, MsgAnswer::No);

    // Every field at its start-up value but the draw style and the canvas colour.
    rsx::DesignParameters expected;
    // Only the dashed draw style picked by changeEverything and the canvas colour survive the
    // reset; every other field of a default DesignParameters is expected.
    expected.drawstyle = 1;
    expected.backcolour = blue;
    const rsx::DesignParameters now = w.form.document().design();
    // Fields are compared one by one before the whole-struct check, so that a failure names the
    // field that differs.
    QCOMPARE(now.largewheel, expected.largewheel);
    QCOMPARE(now.smallwheel, expected.smallwheel);
    QCOMPARE(now.rotatestep, 0);
    QCOMPARE(now.designtype, expected.designtype);
    QCOMPARE(now.colourcount, expected.colourcount);
    QCOMPARE(now.colours, expected.colours);
    QCOMPARE(now.movex, 0);
    QVERIFY(now == expected);
    QVERIFY(w.ui.dashedStyleOption->isChecked());

    // The canvas keeps its colour and design; the swatch shows white.
    QVERIFY(w.form.document().canvas().snapshot() == design);
    QCOMPARE(rsx::buttonColour(w.ui.backgroundSwatch), 16777215);
    QVERIFY(w.ui.undoButton->isEnabled());
    QCOMPARE(w.ui.settingsTabs->currentIndex(), 0);
    QCOMPARE(w.focus(), w.ui.drawButton);

    // The panel is in line with its values.
    QVERIFY(!w.ui.autoRotateBox->isChecked());
    QVERIFY(!w.ui.rotateStepSlider->isEnabled());
    QCOMPARE(w.ui.rotateStepLabel->text(), QStringLiteral("0"));
    QVERIFY(!w.ui.autoSmallWheelBox->isEnabled());
    QVERIFY(!w.ui.withinButton->isEnabled());
    QVERIFY(!w.ui.radiusSlider->isEnabled());
    QVERIFY(!w.ui.xStepSlider->isEnabled());
    QVERIFY(w.ui.paletteSwatch2->isHidden());
    QCOMPARE(w.ui.designTypeButton->toolTip(), QStringLiteral("Small Wheel inside Large Wheel."));
    QCOMPARE(w.ui.designTypeDiagram->pixmap().toImage(),
             QPixmap(QStringLiteral(":/pictures/hypocycloid.svg")).toImage());
    // Every listed slider's label must show that slider's value, so the reset refreshed the labels
    // as well as the values.
    const std::pair<QScrollBar *, QLabel *> labels[] = {
        {w.ui.largeWheelSlider, w.ui.largeWheelLabel},
        {w.ui.smallWheelSlider, w.ui.smallWheelLabel},
        {w.ui.holeSlider, w.ui.holeLabel},
        {w.ui.divisionSlider, w.ui.divisionLabel},
        {w.ui.thicknessSlider, w.ui.thicknessLabel},
        {w.ui.radiusSlider, w.ui.radiusLabel},
        {w.ui.moveXSlider, w.ui.moveXLabel},
        {w.ui.xPosSlider, w.ui.xPosLabel},
        {w.ui.yPosSlider, w.ui.yPosLabel}};
    for (const auto &[slider, label] : labels)
        QCOMPARE(label->text(), QString::number(slider->value()));
}

// After No, the design, the page (still tab 4 from changeEverything) and the disabled Undo all
// stay as they were.
void TestCommands::resetAllAnsweredNo()
{
    WindowFixture w;
    changeEverything(w);
    const rsx::DesignParameters before = w.form.document().design();
    w.dialogs.answer(MsgAnswer::No);
    w.ui.resetAllAction->trigger();
    QVERIFY(w.form.document().design() == before);
    QCOMPARE(w.ui.settingsTabs->currentIndex(), 4);
    QVERIFY(!w.ui.undoButton->isEnabled());
}

// Reset colours asks nothing. It puts back the default colours but keeps the count chosen by the
// two clicks, and the swatches shown follow that count.
void TestCommands::resetColoursKeepsVisibility()
{
    WindowFixture w;
    w.ui.colourCountButton->click();
    w.ui.colourCountButton->click();
    for (int i = 0; i < 5; ++i)
        w.form.document().panel().setSwatchColour(i, 7);
    w.ui.resetColoursAction->trigger();
    QVERIFY(w.dialogs.messages.empty());
    QCOMPARE(w.form.document().design().colours, rsx::DesignParameters{}.colours);
    QCOMPARE(w.ui.colourCountButton->text(), QStringLiteral("THREE COLOURS"));
    QVERIFY(!w.ui.paletteSwatch3->isHidden());
    QVERIFY(w.ui.paletteSwatch4->isHidden());
}

// The value is rounded after being written with seven significant digits, then halves go to the
// even number. For example, 3.4999998 becomes 3.500000, a half, and gives 4; 2.4999998 becomes
// 2.500000 and gives 2; 2.499999 stays below a half and gives 2.
void TestCommands::wholeNumberThroughText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("whole");
    QTest::newRow("half to even below") << 500.5f << 500;
    QTest::newRow("half to even above") << 501.5f << 502;
    QTest::newRow("seven digits round up") << 1000.99994f << 1001;
    QTest::newRow("seven digits make a half, even above") << 3.4999998f << 4;
    QTest::newRow("seven digits make a half, even below") << 2.4999998f << 2;
    QTest::newRow("below a half in seven digits") << 2.499999f << 2;
    QTest::newRow("zero") << 0.0f << 0;
    QTest::newRow("below a half") << 0.49f << 0;
}

void TestCommands::wholeNumberThroughText()
{
    QFETCH(float, value);
    QFETCH(int, whole);
    QCOMPARE(rsx::wholeNumberOf(value), whole);
}

// The wheels from the numbers g1 (large) and g2 (small), and the colours from
// the next five; values outside a slider's range are brought into it.
void TestCommands::randomValues_data()
{
    QTest::addColumn<float>("g1");
    QTest::addColumn<float>("g2");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    QTest::newRow("half goes to even") << 0.4995f << 0.5f << 500 << 250;
    QTest::newRow("large of 1 becomes 2") << 0.0f << kAlmostOne << 2 << 1;
    QTest::newRow("large of 1001 becomes 1000") << kAlmostOne << 0.0f << 1000 << 1;
    QTest::newRow("small equal to large") << 0.009f << kAlmostOne << 10 << 9;
    // The large wheel stays at 2, so its handler does not run and the small
    // wheel's maximum is still 999.
    QTest::newRow("large unchanged at start") << 0.0005f << 0.9f << 2 << 1;
}

// Seven numbers are prepared: two for the wheels and five for the colours. Taking an eighth fails
// the test.
void TestCommands::randomValues()
{
    QFETCH(float, g1);
    QFETCH(float, g2);
    QFETCH(int, large);
    QFETCH(int, small);
    WindowFixture w;
    ScriptedRandom random({g1, g2, 0.0f, 0.5f, kAlmostOne, 0.25f, 1e-7f});
    w.form.setRandomSource(&random);
    const rsx::DesignParameters before = w.form.document().design();

    w.dialogs.answer(MsgAnswer::Yes);
    w.ui.randomButton->click();
    // One click with Yes reseeds twice.
    QCOMPARE(random.reseeds, 2);
    QCOMPARE(w.ui.largeWheelSlider->value(), large);
    QCOMPARE(w.ui.smallWheelSlider->value(), small);
    QCOMPARE(w.ui.largeWheelLabel->text(), QString::number(large));
    QCOMPARE(w.ui.smallWheelLabel->text(), QString::number(small));
    // The automatic small wheel box is on offer only when the small wheel is above 1.
    QCOMPARE(w.ui.autoSmallWheelBox->isEnabled(), small > 1);
    // The colours that the last five numbers give, 0.0, 0.5, kAlmostOne, 0.25 and 1e-7, in order.
    // Even the tiny 1e-7 gives 2, not 0.
    const std::array<rsx::ColourValue, 5> colours{0, 8388608, 16777214, 4194304, 2};
    QCOMPARE(w.form.document().design().colours, colours);

    // Nothing else changes.
    rsx::DesignParameters expected = before;
    expected.largewheel = large;
    expected.smallwheel = small;
    expected.colours = colours;
    QVERIFY(w.form.document().design() == expected);
    // Random leaves the number of swatches shown alone.
    QVERIFY(w.ui.paletteSwatch2->isHidden());
    QCOMPARE(w.focus(), w.ui.drawButton);
}

// Uses the window's own random source, with one Yes queued for each of the 40 clicks. Each result
// must keep the small wheel below the large one and inside the small slider's maximum.
void TestCommands::randomStaysInRange()
{
    WindowFixture w;
    for (int i = 0; i < 40; ++i)
        w.dialogs.answer(MsgAnswer::Yes);
    for (int i = 0; i < 40; ++i) {
        w.ui.randomButton->click();
        const rsx::DesignParameters p = w.form.document().design();
        QVERIFY(p.largewheel >= 2 && p.largewheel <= 1000);
        QVERIFY(p.smallwheel >= 1 && p.smallwheel < p.largewheel);
        QCOMPARE(w.ui.smallWheelSlider->maximum(), w.ui.largeWheelSlider->value() - 1);
        QCOMPARE(w.ui.smallWheelLabel->text(), QString::number(p.smallwheel));
        for (rsx::ColourValue c : p.colours)
            QVERIFY(rsx::isColourValue(c));
    }
}

// The empty script makes any number taken fail the test, so after No, Random neither reseeds nor
// draws.
void TestCommands::randomAnsweredNo()
{
    WindowFixture w;
    ScriptedRandom random({});
    w.form.setRandomSource(&random);
    const rsx::DesignParameters before = w.form.document().design();
    w.dialogs.answer(MsgAnswer::No);
    w.ui.randomButton->click();
    QVERIFY(w.form.document().design() == before);
    QCOMPARE(random.reseeds, 0);
    QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
    // The prompt is compared as shown, including the space before the comma.
    compareQuestion(w.dialogs.messages[0], "Choose random Large Wheel , Small Wheel & Colour?",
                    "Random Wheel Sizes", MsgIcon::None, MsgAnswer::Yes);
}

// The swatch column counts from 0, while the row names count from 1.
void TestCommands::palettePicker_data()
{
    QTest::addColumn<int>("swatch");
    QTest::addColumn<bool>("ok");
    QTest::newRow("swatch 1 OK") << 0 << true;
    QTest::newRow("swatch 1 Cancel") << 0 << false;
    QTest::newRow("swatch 5 OK") << 4 << true;
    QTest::newRow("swatch 3 Cancel") << 2 << false;
}

void TestCommands::palettePicker()
{
    QFETCH(int, swatch);
    QFETCH(bool, ok);
    WindowFixture w;
    QPushButton *button = w.form.testSwatches()[static_cast<std::size_t>(swatch)];
    const rsx::ColourValue own = rsx::buttonColour(button);
    const rsx::ColourValue chosen = 0x0a0b0c;
    // An empty result stands for Cancel in the colour chooser.
    w.dialogs.colourResult(ok ? std::optional<rsx::ColourValue>(chosen) : std::nullopt);
    w.focusElsewhere();

    button->click();
    // The chooser is opened exactly once, and it starts from the swatch's own colour.
    QCOMPARE(w.dialogs.colourRequests, std::vector<rsx::ColourValue>{own});
    const rsx::ColourValue now = ok ? chosen : own;
    QCOMPARE(rsx::buttonColour(button), now);
    QCOMPARE(w.form.document().design().colours[static_cast<std::size_t>(swatch)], now);
    // The chooser keeps its colour for the next use.
    QCOMPARE(w.form.commonDialog().color, now);
    QCOMPARE(w.focus(), w.ui.drawButton);
}

// After No, the window stays shown, the document stays open and no stop is asked for.
void TestCommands::quitAnsweredNo()
{
    WindowFixture w;
    w.dialogs.answer(MsgAnswer::No);
    w.ui.quitAction->trigger();
    QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
    compareQuestion(w.dialogs.messages[0], "Do you really want to quit ?", "Quit program.",
                    MsgIcon::Question, MsgAnswer::No);
    QVERIFY(w.form.isVisible());
    QVERIFY(!w.form.document().isClosed());
    QCOMPARE(w.form.document().stopRequested(), false);
}

void TestCommands::stop_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("stop button") << false;
    QTest::newRow("stop menu") << true;
}

// Sets up the window as a run leaves it between curves, then asks to stop. Stop gives back Draw,
// Undo, the cursor and the focus, but leaves the settings pages hidden for the run to show again.
void TestCommands::stop()
{
    QFETCH(bool, menu);
    WindowFixture w;
    // The window as a run leaves it between two curves.
    w.ui.settingsTabs->hide();
    w.ui.stopButton->setEnabled(true);
    w.ui.stopMenu->setEnabled(true);
    w.ui.stopAction->setEnabled(true);
    w.ui.progressBar->show();
    w.ui.drawButton->setEnabled(false);
    w.ui.undoButton->setEnabled(false);
    w.form.setCursor(Qt::WaitCursor);
    w.focusElsewhere();

    if (menu)
        w.ui.stopAction->trigger();
    else
        w.ui.stopButton->click();
    QCOMPARE(w.form.document().stopRequested(), true);
    QVERIFY(w.ui.drawButton->isEnabled());
    QVERIFY(w.ui.undoButton->isEnabled());
    QVERIFY(w.ui.progressBar->isHidden());
    QCOMPARE(w.form.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w.focus(), w.ui.drawButton);
    // The run itself shows the pages again when it has ended.
    QVERIFY(w.ui.settingsTabs->isHidden());
}

RSX_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
