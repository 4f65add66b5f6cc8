/*
 * Tests loading an .rsx file through the menu where the load stops early or first asks a question.
 * Each test builds a WindowFixture, draws with drawLikeRun and keeps the canvas image. It then
 * queues the dialog answers it expects on w.dialogs and calls loadThroughMenu. Afterwards it
 * checks that every queued answer was used, then compares the messages, the panel, drawingmode,
 * the canvas image and the UNDO state with what the row predicts. Rows supply an edit to a
 * start-up parameter file, raw file bytes, or a pair of background colours.
 */
#include "ButtonLook.h"
#include "DesignOnCanvas.h"
#include "FileCommandSupport.h"
#include "TestMain.h"

#include <QTest>

using rsx::DesignParameters;
using rsx::MsgAnswer;
using rsx::MsgButtons;
using rsx::MsgIcon;
using rsx::ParameterValues;
using rsxtest::compareMessage;
using rsxtest::dataFile;
using rsxtest::drawLikeRun;
using rsxtest::Edit;
using rsxtest::loadedCaption;
using rsxtest::loadThroughMenu;
using rsxtest::movedPanel;
using rsxtest::Setup;
using rsxtest::WindowFixture;
using rsxtest::writeEdited;

// Where a load stops short or asks before it ends: values a control turns
// away, damaged files, and a background colour of its own.
class LoadStopsTest : public QObject {
    Q_OBJECT

private slots:
    // A value its control cannot take at the moment it is written stops the
    // load there: the steps before keep their effect, drawingmode already
    // holds the file's mode, nothing after runs, and past the clearing step
    // the canvas stays blank with UNDO bringing the design back.
    void rejectedValue_data()
    {
        // Each row gives an edit to the start-up values, whether the load got past the step that
        // clears the canvas, and extra panel checks run after the load.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<Setup>("check");

        // Once the large wheel is 3, the row expects the small wheel slider's maximum to be 2, so
        // writing 5 is refused. The small wheel keeps 1, and the lines button stays checked even
        // though drawingmode already holds dots.
        QTest::newRow("small wheel 5 once the large wheel is 3") << Edit{[](ParameterValues &v) {
            v[rsx::Field::LargeWheel] = 3;
            v[rsx::Field::SmallWheel] = 5;
        }} << false << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.largeWheelSlider->value(), 3);
            QCOMPARE(w.ui.smallWheelSlider->value(), 1);
            QCOMPARE(w.ui.smallWheelSlider->maximum(), 2);
            QVERIFY(w.ui.linesButton->isChecked());
        }};
        // 2001 lies above the division slider's range. Wheel height 9, written before it, keeps
        // its effect, while the division slider stays at 1.
        QTest::newRow("division above its range") << Edit{[](ParameterValues &v) {
            v[rsx::Field::WheelHeight] = 9;
            v[rsx::Field::Division] = 2001;
        }} << false << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.wheelHeightSlider->value(), 9);
            QCOMPARE(w.ui.divisionSlider->value(), 1);
        }};
        // 3 is not a check box state, so only the two boxes written before it end up ticked.
        QTest::newRow("check box state 3") << Edit{[](ParameterValues &v) {
            v[rsx::Field::AutoHole] = 1;
            v[rsx::Field::AutoWidth] = 2; // the grayed state counts as ticked
            v[rsx::Field::AutoHeight] = 3;
        }} << false << Setup{[](WindowFixture &w) {
            QVERIFY(w.ui.autoHoleBox->isChecked());
            QVERIFY(w.ui.autoWidthBox->isChecked());
            QVERIFY(!w.ui.autoHeightBox->isChecked());
        }};
        // 19 is below the radius slider's lowest value of 20, and this step comes after the
        // clearing step. The canvas is therefore blank, and the colour count button still reads
        // ONE COLOUR because the ColourCount step after it never ran.
        QTest::newRow("circle radius below 20") << Edit{[](ParameterValues &v) {
            v[rsx::Field::LargeWheel] = 50;
            v[rsx::Field::CircleRadius] = 19;
            v.text(rsx::Field::ColourCount) = rsx::text::kTwoColours;
        }} << true << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.largeWheelSlider->value(), 50);
            QVERIFY(w.ui.dotsButton->isChecked());
            QCOMPARE(w.ui.radiusSlider->value(), 20);
            QCOMPARE(w.ui.colourCountButton->text(), QStringLiteral("ONE COLOUR"));
        }};
        // 16777216 is one past the largest 24-bit value, 16777215. Swatch 3 takes 3, swatch 4
        // keeps its 65535, and THREE COLOURS already hides swatch 2.
        QTest::newRow("colour beyond 24 bits") << Edit{[](ParameterValues &v) {
            v.text(rsx::Field::ColourCount) = rsx::text::kThreeColours;
            v.colours = {1, 2, 3, 16777216, 5};
        }} << true << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.colourCountButton->text(), QStringLiteral("THREE COLOURS"));
            QCOMPARE(rsx::buttonColour(w.ui.paletteSwatch3), 3);
            QCOMPARE(rsx::buttonColour(w.ui.paletteSwatch4), 65535);
            QVERIFY(w.ui.paletteSwatch2->isHidden());
        }};
        // A negative colour is refused, so both the background swatch and the canvas keep white
        // (16777215).
        QTest::newRow("negative background colour") << Edit{[](ParameterValues &v) {
            v.text(rsx::Field::ColourCount) = rsx::text::kTwoColours;
            v[rsx::Field::BackColour] = -1;
        }} << true << Setup{[](WindowFixture &w) {
            QVERIFY(!w.ui.paletteSwatch2->isHidden());
            QCOMPARE(rsx::buttonColour(w.ui.backgroundSwatch), 16777215);
            QCOMPARE(w.form.document().canvas().backcolour(), 16777215);
        }};
    }
    void rejectedValue()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, cleared);
        QFETCH(Setup, check);

        QTemporaryDir dir;
        // Dots is always written before the row's own edit, so the file's mode differs from the
        // panel's lines. The drawingmode check below then shows the mode was taken even when the
        // load stopped.
        const QString path = writeEdited(dir, Edit{[&edit](ParameterValues &v) {
                                             v.text(rsx::Field::DrawingMode) = rsx::text::kDots;
                                             edit.run(v);
                                         }});
        WindowFixture w;
        drawLikeRun(w.form);
        // UNDO is turned off by hand. In rows that stop before clearing, a button that is still
        // disabled shows the load left UNDO alone; in cleared rows the load must turn it back on.
        w.ui.undoButton->setEnabled(false);
        const QImage picture = w.form.document().canvas().image();
        // One Ok is queued for the single "Unable to load old .rsx file" message.
        w.dialogs.answer(MsgAnswer::Ok);
        loadThroughMenu(w, path);

        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        compareMessage(w.dialogs.messages[0], QStringLiteral("Please try to load another."),
                       QStringLiteral("Unable to load old .rsx file"), MsgIcon::Critical);
        // The recent-file caption names the file even though the load failed.
        QCOMPARE(w.ui.lastLoadedAction->text(), loadedCaption(QStringLiteral("edited.rsx")));
        QCOMPARE(w.form.document().drawingMode(), std::string(rsx::text::kDots));
        check.run(w);
        // When a row's own panel check failed, the canvas comparisons are skipped so that only the
        // first failure is reported.
        if (QTest::currentTestFailed())
            return;
        if (cleared) {
            QCOMPARE(w.form.document().canvas().image(), rsxtest::blankImage(16777215));
            QVERIFY(w.ui.undoButton->isEnabled());
            w.ui.undoButton->click();
            QCOMPARE(w.form.document().canvas().image(), picture);
        } else {
            QCOMPARE(w.form.document().canvas().image(), picture);
            QVERIFY(!w.ui.undoButton->isEnabled());
        }
    }

    // A damaged file is refused whole, naming the file and what is wrong:
    // the panel, drawingmode, the canvas and UNDO stay as they were.
    void damagedFile_data()
    {
        // Each row is the content of a damaged file; most are built by altering the start-up file
        // as bytes.
        QTest::addColumn<QByteArray>("content");
        const QByteArray startUp = rsxtest::parameterFile(rsxtest::startUpValues());
        // firstSix is the start-up file up to the first occurrence of the text 16777215. The rows
        // built on it end the file at or just after that value.
        const QByteArray firstSix = startUp.left(startUp.indexOf("16777215"));
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("not text") << QByteArray("2,1,\x01\x02\r\n");
        QTest::newRow("text where a number belongs")
            << QByteArray(startUp).replace("2,1,0,", "\"big\",1,0,");
        // 70000 is above 65535, the largest 16-bit value.
        QTest::newRow("number beyond 16 bits")
            << QByteArray(startUp).replace("2,1,0,", "70000,1,0,");
        QTest::newRow("unknown drawing mode") << QByteArray(startUp).replace("LINES", "SPIRALS");
        QTest::newRow("2.5 ending before value 30") << firstSix + "16777215\r\n";
        QTest::newRow("2.5 ending inside the position pair") << firstSix + "16777215,1,1\r\n5\r\n";
        QTest::newRow("2.0 ending before value 29")
            << QByteArray(startUp.left(startUp.indexOf("#FALSE#")) + "\"+\"\r\n\"x\",#TRUE#\r\n");
        // This is a hand-written file whose circle radius the slider refuses. Unlike the
        // rejectedValue rows, it is expected to be reported as damaged.
        QTest::newRow("1.9 with a circle radius its slider turns away")
            << QByteArray("120,30,10,45,0,0,0\r\n1,0,0,0,1,0,1,0,1\r\n"
                          "\"CIRCLES\",5,\"FOUR COLOURS\",255\r\n"
                          "65280,16711680,65535,16711935\r\n0,#TRUE#\r\n");
    }
    void damagedFile()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = rsxtest::writeFile(dir, QStringLiteral("damaged.rsx"), content);
        WindowFixture w;
        // The panel is moved and drawn on before the design and image are kept. Comparing
        // afterwards then shows the damaged file changed none of it.
        movedPanel(w);
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        const DesignParameters before = w.form.document().design();

        w.dialogs.answer(MsgAnswer::Ok);
        loadThroughMenu(w, path);
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        const rsx::MessageRequest &report = w.dialogs.messages[0];
        // The prompt must begin with the native path, " cannot be loaded." and a carriage return,
        // and then run for more than five further characters, where the fault is named.
        const QString start =
            QDir::toNativeSeparators(path) + QStringLiteral(" cannot be loaded.\r");
        QVERIFY2(report.prompt.startsWith(start) && report.prompt.size() > start.size() + 5,
                 qPrintable(report.prompt));
        QCOMPARE(report.title, QStringLiteral("Damaged .rsx file"));
        QCOMPARE(report.buttons, MsgButtons::Ok);
        QCOMPARE(report.icon, MsgIcon::Critical);

        // UNDO stays enabled from the drawing, so the refused load took nothing away.
        RSX_COMPARE_DESIGN(w.form.document().design(), before, false);
        QCOMPARE(w.form.document().canvas().image(), picture);
        QVERIFY(w.ui.undoButton->isEnabled());
        QCOMPARE(w.ui.lastLoadedAction->text(), loadedCaption(QStringLiteral("damaged.rsx")));
    }

    // A background other than the swatch's is offered once. Yes leaves a
    // blank canvas in it that UNDO cannot take back; No keeps the background
    // and the design. An old file counts as white.
    void backgroundQuestion_data()
    {
        QTest::addColumn<QString>("file"); // a fixture; empty: start-up values with `colour`
        QTest::addColumn<rsx::ColourValue>("background"); // the canvas and swatch before
        QTest::addColumn<rsx::ColourValue>("colour");     // the file's
        QTest::addColumn<MsgAnswer>("answer");            // Ok: not asked
        // In the Yes and No rows the canvas is white and the file's background is 255, so the
        // question is asked. Equal colours skip it.
        QTest::newRow("Yes") << QString() << 16777215 << 255 << MsgAnswer::Yes;
        QTest::newRow("No") << QString() << 16777215 << 255 << MsgAnswer::No;
        QTest::newRow("same colour, not asked") << QString() << 255 << 255 << MsgAnswer::Ok;
        // The fixture is an old file that counts as white, so over a background of 255 the
        // question is asked.
        QTest::newRow("old file over another background, Yes")
            << "v20_plus.rsx" << 255 << 16777215 << MsgAnswer::Yes;
    }
    void backgroundQuestion()
    {
        QFETCH(QString, file);
        QFETCH(rsx::ColourValue, background);
        QFETCH(rsx::ColourValue, colour);
        QFETCH(MsgAnswer, answer);

        QTemporaryDir dir;
        // The fixture path is worked out for every row and replaced with a written file when the
        // row names none.
        QString path = dataFile(qPrintable(file));
        if (file.isEmpty())
            path = writeEdited(
                dir, Edit{[colour](ParameterValues &v) { v[rsx::Field::BackColour] = colour; }});
        WindowFixture w;
        // The background is changed before drawing, so the kept picture lies on that background.
        w.form.document().changeBackground(background);
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        // A fixture file gets an Ok queued ahead of the question's answer, so messages.back()
        // below is the background question.
        if (!file.isEmpty())
            w.dialogs.answer(MsgAnswer::Ok);
        if (answer != MsgAnswer::Ok)
            w.dialogs.answer(answer);
        loadThroughMenu(w, path);

        QVERIFY(w.dialogs.allUsed());
        if (answer != MsgAnswer::Ok) {
            const rsx::MessageRequest &asked = w.dialogs.messages.back();
            QCOMPARE(asked.prompt,
                     QStringLiteral("The background colour will change and clear "
                                    "the current design. Do you want this to happen?"));
            QCOMPARE(asked.title, QStringLiteral("Load new Background Colour?"));
            QCOMPARE(asked.buttons, MsgButtons::YesNo);
            QCOMPARE(asked.icon, MsgIcon::Critical);
            QCOMPARE(asked.defaultButton, MsgAnswer::Yes);
        } else {
            QVERIFY(w.dialogs.messages.empty());
        }
        // Only Yes takes the file's colour; No and the not-asked row keep the earlier background.
        const rsx::ColourValue after = answer == MsgAnswer::Yes ? colour : background;
        QCOMPARE(w.form.document().canvas().backcolour(), after);
        QCOMPARE(rsx::buttonColour(w.ui.backgroundSwatch), after);
        const QImage expected = answer == MsgAnswer::Yes ? rsxtest::blankImage(colour) : picture;
        QCOMPARE(w.form.document().canvas().image(), expected);
        // UNDO is disabled in every row, and triggering it leaves the image as it is. A Yes
        // clearing therefore cannot be undone, and No keeps the drawing.
        QVERIFY(!w.ui.undoButton->isEnabled());
        w.ui.undoAction->trigger();
        QCOMPARE(w.form.document().canvas().image(), expected);
    }
};

RSX_TEST_MAIN(LoadStopsTest)
#include "tst_loadstops.moc"
