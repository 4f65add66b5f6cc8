/*
 * Tests loading a design file through the menu into a test window: what the panel, canvas, UNDO,
 * caption and messages show after a refused, cancelled, old, complete or short file. Each test
 * builds a WindowFixture, can move the panel with a Setup, and draws once so the canvas has a
 * picture worth keeping. It then queues the answers the expected messages need and calls
 * loadThroughMenu. Finally it checks the messages the fixture's dialogs recorded, along with the
 * design, the canvas and the caption. Row data comes from the _data functions, and the builder
 * functions give the design each fixture file should yield.
 */
#include "DesignOnCanvas.h"
#include "FileCommandSupport.h"
#include "TestMain.h"

#include <QTest>

using rsx::DesignParameters;
using rsx::MsgAnswer;
using rsx::MsgIcon;
using rsx::ParameterValues;
using rsxtest::compareMessage;
using rsxtest::dataFile;
using rsxtest::drawLikeRun;
using rsxtest::Edit;
using rsxtest::kStartUp;
using rsxtest::loadedCaption;
using rsxtest::loadThroughMenu;
using rsxtest::movedPanel;
using rsxtest::oldFilePrompt;
using rsxtest::Setup;
using rsxtest::WindowFixture;
using rsxtest::writeEdited;

namespace {

// Carries a row's expected design through QTest; the metatype declaration below lets addColumn and
// QFETCH handle it.
struct Expected {
    DesignParameters design;
};

// Colour values used by the expected designs whose files store the colours as the first five
// integers.
const std::array<rsx::ColourValue, 5> kOneToFive{1, 2, 3, 4, 5};

// Fields not set here keep DesignParameters' defaults, so the comparison checks those too.
DesignParameters v19Design()
{
    DesignParameters p;
    p.largewheel = 120;
    p.smallwheel = 30;
    p.holenumber = 10;
    p.rotatedegree = 45;
    p.autohole = p.mirror = p.warp = p.curve = true;
    p.drawingmode = rsx::text::kCircles;
    p.circleradius = 300;
    p.colourcount = rsx::text::kFourColours;
    p.colours = {255, 65280, 16711680, 65535, 16711935};
    p.colourmodeenabled = true;
    return p;
}

DesignParameters v20PercentDesign()
{
    DesignParameters p;
    p.largewheel = 90;
    p.smallwheel = 45;
    p.rotatedegree = 360;
    p.wheelwidth = 6;
    p.wheelheight = 7;
    p.autorotate = p.autoheight = true;
    p.drawingmode = rsx::text::kDots;
    p.circleradius = 40;
    p.colourcount = rsx::text::kTwoColours;
    p.designtype = rsx::text::kHypoEpicycloid;
    p.colours = kOneToFive;
    p.colourmodeenabled = true;
    p.colourmode = rsx::text::kEach; // value 28 is #FALSE#
    p.autosmallwheel = true;
    return p;
}

// Rotate stays clear, so its handler does not run and the step keeps the
// file's 3.
DesignParameters v20PlusDesign()
{
    DesignParameters p;
    p.largewheel = 60;
    p.smallwheel = 59;
    p.holenumber = 1;
    p.rotatedegree = 2;
    p.rotatestep = 3;
    p.wheelwidth = 4;
    p.wheelheight = 5;
    p.autowidth = p.flip = p.bend = true;
    p.designtype = rsx::text::kEpicycloid;
    p.colourmodeenabled = true;
    return p;
}

// The full 2.5 layout: its row expects no old-file message, and every group of values differs from
// the defaults.
DesignParameters v25CompleteDesign()
{
    DesignParameters p;
    p.largewheel = 400;
    p.smallwheel = 150;
    p.holenumber = 20;
    p.rotatedegree = 30;
    p.rotatestep = 12;
    p.wheelwidth = 8;
    p.wheelheight = 9;
    p.autorotate = p.autowidth = p.mirror = p.flip = p.curve = true;
    p.drawingmode = rsx::text::kCircles;
    p.circleradius = 250;
    p.colourcount = rsx::text::kFiveColours;
    p.designtype = rsx::text::kHypoEpicycloid;
    p.colours = {16711680, 65280, 255, 0, 16777215};
    p.colourmodeenabled = true;
    p.colourmode = rsx::text::kEach;
    p.autosmallwheel = true;
    p.division = 40;
    p.thickness = 2;
    p.xpos = -1500;
    p.ypos = 2500;
    p.autoxpos = true;
    p.xstep = 15;
    return p;
}

// Over movedPanel: the pair is disabled and keeps EACH, whatever value 27 says.
DesignParameters v25End30Design()
{
    DesignParameters p;
    p.largewheel = 40;
    p.smallwheel = 39;
    p.holenumber = 1;
    p.rotatedegree = 2;
    p.wheelwidth = 3;
    p.wheelheight = 4;
    p.autohole = true;
    p.drawingmode = rsx::text::kDots;
    p.colourcount = rsx::text::kTwoColours;
    p.designtype = rsx::text::kEpicycloid;
    p.colours = kOneToFive;
    p.colourmode = rsx::text::kEach;
    return p;
}

// Loaded over movedPanel like the other short 2.5 files; this one ends after value 31.
DesignParameters v25End31Design()
{
    DesignParameters p;
    p.largewheel = 40;
    p.smallwheel = 12;
    p.holenumber = 1;
    p.rotatedegree = 2;
    p.wheelwidth = 3;
    p.wheelheight = 4;
    p.colourmodeenabled = true;
    p.colourmode = rsx::text::kEach;
    p.autosmallwheel = true;
    p.division = 7;
    p.thickness = 4;
    return p;
}

// Rotate stays clear here too, keeping the step 250; -15 and 2005 come down
// to multiples of 10.
DesignParameters v25End33Design()
{
    DesignParameters p;
    p.largewheel = 1000;
    p.smallwheel = 999;
    p.holenumber = 360;
    p.rotatedegree = 360;
    p.rotatestep = 250;
    p.wheelwidth = 60;
    p.wheelheight = 60;
    p.curve = true;
    p.drawingmode = rsx::text::kCircles;
    p.circleradius = 1000;
    p.colourcount = rsx::text::kFiveColours;
    p.designtype = rsx::text::kEpicycloid;
    p.colourmodeenabled = true;
    p.division = 2000;
    p.thickness = 100;
    p.xpos = -20;
    p.ypos = 2000;
    return p;
}

} // namespace

// Needed so Expected can be stored in a QTest column and fetched with QFETCH.
Q_DECLARE_METATYPE(Expected)

class FileLoadTest : public QObject {
    Q_OBJECT

private slots:
    // Cancel, a name no file has and a folder load nothing: one message, and
    // nothing changes but the undo snapshot.
    void nothingLoaded_data()
    {
        QTest::addColumn<QString>("chosen"); // empty: Cancel
        QTest::newRow("Cancel") << QString();
        QTest::newRow("no such file") << "gone.rsx";
        // Only the folder row names the directory created below, so that name exists but is not a
        // readable file.
        QTest::newRow("a folder") << "folder.rsx";
    }
    void nothingLoaded()
    {
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        // Made in every row; the Cancel and missing-name rows simply never choose it.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.rsx")));
        WindowFixture w;
        // Moving the panel and drawing first makes the state differ from start-up, so an unchanged
        // result after the failed load means something.
        movedPanel(w);
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        const DesignParameters before = w.form.document().design();
        const QString caption = w.ui.lastLoadedAction->text();

        // One Ok for the single "Nothing loaded" message; allUsed() then fails if that answer was
        // never taken.
        w.dialogs.answer(MsgAnswer::Ok);
        // An empty row maps to nullopt, which stands for pressing Cancel in the open dialog.
        loadThroughMenu(w, chosen.isEmpty() ? std::nullopt
                                            : std::optional<QString>(dir.filePath(chosen)));
        QVERIFY(w.dialogs.allUsed());
        // The open dialog must have been asked for .rsx files, with *.rsx as both filter and
        // suggested name.
        const rsx::FileRequest &asked = w.dialogs.openRequests.at(0);
        QCOMPARE(asked.defaultExtension, QStringLiteral("rsx"));
        QCOMPARE(asked.filter, QStringLiteral("*.rsx"));
        QCOMPARE(asked.fileName, QStringLiteral("*.rsx"));
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        compareMessage(w.dialogs.messages[0], QStringLiteral("Cancel pressed or no such filename."),
                       QStringLiteral("Nothing loaded"), MsgIcon::Exclamation);

        RSX_COMPARE_DESIGN(w.form.document().design(), before, false);
        QCOMPARE(w.ui.lastLoadedAction->text(), caption);
        QCOMPARE(w.form.document().canvas().image(), picture);
        // UNDO stays enabled, and its snapshot now holds the picture drawn before the load.
        QVERIFY(w.ui.undoButton->isEnabled());
        QCOMPARE(w.form.document().undoSnapshot().pixels(), picture);
    }

    // A file that is there but cannot be opened or read is refused whole:
    // one message naming the file and the system's reason; the caption names
    // the file, and the panel, the canvas and UNDO stay as they were.
    void loadRefused_data()
    {
        QTest::addColumn<rsx::FileStep>("step");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("problem");
        QTest::newRow("open refused") << rsx::FileStep::Open << "Permission denied"
                                      << "The file cannot be opened: Permission denied.";
        QTest::newRow("read refused") << rsx::FileStep::Read << "Input/output error"
                                      << "The file cannot be read: Input/output error.";
    }
    void loadRefused()
    {
        QFETCH(rsx::FileStep, step);
        QFETCH(QString, reason);
        QFETCH(QString, problem);
        // A real fixture file, so only the injected fault can stop the load.
        const QString path = dataFile("v25_complete.rsx");
        WindowFixture w;
        movedPanel(w);
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        const DesignParameters before = w.form.document().design();

        w.dialogs.answer(MsgAnswer::Ok);
        {
            // The fault lives only in this block; used() proves the load reached the faulted step
            // instead of failing earlier.
            const rsx::InjectedFileFault fault(step, reason);
            loadThroughMenu(w, path);
            QVERIFY(fault.used());
        }
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        // Expected text: the path with native separators, " cannot be loaded.", a carriage return,
        // then the row's reason sentence.
        compareMessage(w.dialogs.messages[0],
                       QDir::toNativeSeparators(path) + QStringLiteral(" cannot be loaded.\r") +
                           problem,
                       QStringLiteral("Damaged .rsx file"), MsgIcon::Critical);

        RSX_COMPARE_DESIGN(w.form.document().design(), before, false);
        QCOMPARE(w.form.document().canvas().image(), picture);
        QVERIFY(w.ui.undoButton->isEnabled());
        // The caption names the file even though nothing from it was applied.
        QCOMPARE(w.ui.lastLoadedAction->text(), loadedCaption(QStringLiteral("v25_complete.rsx")));
    }

    // Files of every layout, full and short, each loaded over the panel of
    // the row: the old ones announced before anything is applied, every
    // value in place with the panel in line with it, the picture kept, UNDO
    // disabled, and the program's current folder untouched.
    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Setup>("before");
        QTest::addColumn<Expected>("expected");
        QTest::addColumn<QString>("oldVersion");

        // Rows with a version expect the old-file message; 2.5 rows pass an empty string and
        // expect no message.
        QTest::newRow("1.9") << "v19.rsx" << kStartUp << Expected{v19Design()} << "1.9";
        QTest::newRow("2.0 with %")
            << "v20_percent.rsx" << kStartUp << Expected{v20PercentDesign()} << "2.0";
        QTest::newRow("2.0 with +")
            << "v20_plus.rsx" << kStartUp << Expected{v20PlusDesign()} << "2.0";
        QTest::newRow("2.5 complete")
            << "v25_complete.rsx" << kStartUp << Expected{v25CompleteDesign()} << QString();
        // The short files start from the moved panel instead of start-up.
        QTest::newRow("2.5 ending after value 30")
            << "v25_end30.rsx" << Setup{movedPanel} << Expected{v25End30Design()} << QString();
        QTest::newRow("2.5 ending after value 31")
            << "v25_end31.rsx" << Setup{movedPanel} << Expected{v25End31Design()} << QString();
        QTest::newRow("2.5 ending after value 33")
            << "v25_end33.rsx" << Setup{movedPanel} << Expected{v25End33Design()} << QString();
    }
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(Setup, before);
        QFETCH(Expected, expected);
        QFETCH(QString, oldVersion);

        WindowFixture w;
        before.run(w);
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        // Remembered so the last check can show that loading leaves the current folder as it was.
        const QString folder = QDir::currentPath();
        // Only old files get an answer queued; an extra answer would stay unused and fail
        // allUsed().
        if (!oldVersion.isEmpty())
            w.dialogs.answer(MsgAnswer::Ok);
        // Focus moves away first, so the focus check below shows the load itself puts focus on the
        // draw button.
        w.focusElsewhere();
        loadThroughMenu(w, dataFile(qPrintable(file)));

        QVERIFY(w.dialogs.allUsed());
        if (oldVersion.isEmpty()) {
            QVERIFY(w.dialogs.messages.empty());
        } else {
            QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
            compareMessage(w.dialogs.messages[0], oldFilePrompt(qPrintable(oldVersion)),
                           QStringLiteral("Old rsx file loaded"), MsgIcon::Information);
        }
        RSX_COMPARE_DESIGN(w.form.document().design(), expected.design, false);
        // panelProblems returns an empty string when the widgets agree with the design; any text
        // it returns becomes the failure message.
        const QString problems = rsxtest::panelProblems(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(w.form.document().canvas().image(), picture);
        // A successful load disables UNDO, unlike the failed loads above.
        QVERIFY(!w.ui.undoButton->isEnabled());
        QCOMPARE(w.focus(), w.ui.drawButton);
        QCOMPARE(w.ui.lastLoadedAction->text(), loadedCaption(file));
        QCOMPARE(QDir::currentPath(), folder);
    }

    // Handlers run as each value is written, so later steps can undo
    // earlier ones, and a step that changes nothing runs nothing.
    void handlerEffects_data()
    {
        QTest::addColumn<Setup>("before");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Setup>("check");

        // The panel ticks Rotate and sets the step to 40; the file's step of 120 is written first,
        // then the file's clear Rotate runs its handler and zeroes the step.
        QTest::newRow("Rotate turned off zeroes the step set before it")
            << Setup{[](WindowFixture &w) {
                   w.ui.autoRotateBox->click();
                   w.ui.rotateStepSlider->setValue(40);
               }}
            << Edit{[](ParameterValues &v) { v[rsx::Field::RotateStep] = 120; }}
            << Setup{[](WindowFixture &w) {
                   QCOMPARE(w.ui.rotateStepSlider->value(), 0);
                   QCOMPARE(w.ui.rotateStepLabel->text(), QStringLiteral("0"));
               }};
        // Move X is set to 300 on the panel; turning X Position off zeroes it, while the file's X
        // step of 25 still lands.
        QTest::newRow("X Position turned off zeroes Move X") << Setup{[](WindowFixture &w) {
            w.ui.autoXPosBox->click();
            w.ui.moveXSlider->setValue(300);
        }} << Edit{[](ParameterValues &v) {
            v[rsx::Field::XStep] = 25;
        }} << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.moveXSlider->value(), 0);
            QCOMPARE(w.ui.moveXLabel->text(), QStringLiteral("0"));
            QCOMPARE(w.ui.xStepSlider->value(), 25);
        }};
        QTest::newRow("Y Position turned off zeroes Move Y") << Setup{[](WindowFixture &w) {
            w.ui.autoYPosBox->click();
            w.ui.moveYSlider->setValue(200);
        }} << Edit{[](ParameterValues &v) {
            v[rsx::Field::YStep] = 35;
        }} << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.moveYSlider->value(), 0);
            QCOMPARE(w.ui.moveYLabel->text(), QStringLiteral("0"));
            QCOMPARE(w.ui.yStepSlider->value(), 35);
        }};
        // Besides the value, the check expects the Small Wheel tick to be disabled at 1.
        QTest::newRow("small wheel 5 under the start-up large wheel comes back to 1")
            << kStartUp << Edit{[](ParameterValues &v) { v[rsx::Field::SmallWheel] = 5; }}
            << Setup{[](WindowFixture &w) {
                   QCOMPARE(w.ui.smallWheelSlider->value(), 1);
                   QCOMPARE(w.ui.smallWheelLabel->text(), QStringLiteral("1"));
                   QVERIFY(!w.ui.autoSmallWheelBox->isEnabled());
               }};
        // With the large wheel at 50 and the tick set in the file, the box ends checked but
        // disabled.
        QTest::newRow("Small Wheel ticked at 1 stays disabled")
            << kStartUp << Edit{[](ParameterValues &v) {
                   v[rsx::Field::LargeWheel] = 50;
                   v[rsx::Field::AutoSmallWheel] = 1;
               }}
            << Setup{[](WindowFixture &w) {
                   QVERIFY(w.ui.autoSmallWheelBox->isChecked());
                   QVERIFY(!w.ui.autoSmallWheelBox->isEnabled());
               }};
        // The Small Wheel tick's handler selects WITHIN on its way; a file
        // whose WITHIN/EACH pair is disabled keeps the selection the panel had.
        QTest::newRow("Small Wheel ticked over EACH keeps EACH") << Setup{[](WindowFixture &w) {
            // Ticks Hole, changes the colour count and selects EACH, so the panel starts on EACH
            // before the load.
            w.ui.autoHoleBox->click();
            w.ui.colourCountButton->click();
            w.ui.eachButton->click();
            QVERIFY(w.ui.eachButton->isChecked());
        }} << Edit{[](ParameterValues &v) {
            v[rsx::Field::LargeWheel] = 50;
            v[rsx::Field::SmallWheel] = 10;
            v[rsx::Field::AutoHole] = 1;
            v[rsx::Field::AutoSmallWheel] = 1;
            // A clear ColourModeEnabled disables the WITHIN/EACH pair, so the WITHIN picked by the
            // tick's handler does not stick.
            v[rsx::Field::ColourModeEnabled] = 0;
            v.text(rsx::Field::ColourCount) = rsx::text::kTwoColours;
        }} << Setup{[](WindowFixture &w) {
            QVERIFY(w.ui.autoSmallWheelBox->isChecked());
            QVERIFY(w.ui.eachButton->isChecked());
            QVERIFY(!w.ui.eachButton->isEnabled());
            QCOMPARE(w.form.document().design().colourmode, std::string(rsx::text::kEach));
        }};
        // Rounding goes down, not toward zero: -15 becomes -20 and 3195 becomes 3190.
        QTest::newRow("positions come down to multiples of 10")
            << kStartUp << Edit{[](ParameterValues &v) {
                   v[rsx::Field::XPos] = -15;
                   v[rsx::Field::YPos] = 3195;
               }}
            << Setup{[](WindowFixture &w) {
                   QCOMPARE(w.ui.xPosSlider->value(), -20);
                   QCOMPARE(w.ui.xPosLabel->text(), QStringLiteral("-20"));
                   QCOMPARE(w.ui.yPosSlider->value(), 3190);
                   QCOMPARE(w.ui.yPosLabel->text(), QStringLiteral("3190"));
               }};
        // The panel starts at 50, so the file's -7 is a real change and ends at 1.
        QTest::newRow("division below 1 becomes 1")
            << Setup{[](WindowFixture &w) { w.ui.divisionSlider->setValue(50); }}
            << Edit{[](ParameterValues &v) { v[rsx::Field::Division] = -7; }}
            << Setup{[](WindowFixture &w) { QCOMPARE(w.ui.divisionSlider->value(), 1); }};
        // The panel already shows thickness 5 and the mode is not changed, so nothing enables the
        // solid style option.
        QTest::newRow("mode already selected runs no handler")
            << Setup{[](WindowFixture &w) { w.ui.thicknessSlider->setValue(5); }}
            << Edit{[](ParameterValues &v) { v[rsx::Field::Thickness] = 5; }}
            << Setup{[](WindowFixture &w) { QVERIFY(!w.ui.solidStyleOption->isEnabled()); }};
        // The panel starts on DOTS, so the file's mode is a change and its handler leaves the
        // solid style option enabled.
        QTest::newRow("mode changed runs its handler") << Setup{[](WindowFixture &w) {
            w.ui.dotsButton->click();
            w.ui.thicknessSlider->setValue(5);
        }} << Edit{[](ParameterValues &v) {
            v[rsx::Field::Thickness] = 5;
        }} << Setup{[](WindowFixture &w) { QVERIFY(w.ui.solidStyleOption->isEnabled()); }};
    }
    void handlerEffects()
    {
        QFETCH(Setup, before);
        QFETCH(Edit, edit);
        QFETCH(Setup, check);

        // The temporary folder must outlive the load, because the edited file is written inside
        // it.
        QTemporaryDir dir;
        // Writes a parameter file with the row's edit applied and returns its path.
        const QString path = writeEdited(dir, edit);
        WindowFixture w;
        before.run(w);
        loadThroughMenu(w, path);
        // These files use the current layout, so no prompt is expected and no answers are queued.
        QVERIFY(w.dialogs.messages.empty());
        check.run(w);
    }

    // The caption shows the file's name as it is, an ampersand included.
    void captionShowsTheNameAsItIs()
    {
        QTemporaryDir dir;
        // The file holds the start-up values, so only its name matters to this test.
        const QString path = rsxtest::writeFile(dir, QStringLiteral("R&D.rsx"),
                                                rsxtest::parameterFile(rsxtest::startUpValues()));
        WindowFixture w;
        loadThroughMenu(w, path);
        // The ampersand is doubled in the action text so Qt shows a literal & instead of treating
        // it as a mnemonic.
        QCOMPARE(w.ui.lastLoadedAction->text(), QStringLiteral("Last file loaded = R&&D.rsx"));
    }
};

RSX_TEST_MAIN(FileLoadTest)
#include "tst_fileload.moc"
