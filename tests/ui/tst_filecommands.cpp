#include "DesignOnCanvas.h"
#include "FileCommandSupport.h"
#include "StartUpFile.h"
#include "TestMain.h"

#include <QTest>

using rsx::DesignParameters;
using rsx::MsgAnswer;
using rsx::MsgButtons;
using rsx::MsgIcon;
using rsxtest::drawLikeRun;
using rsxtest::readFile;
using rsxtest::saveThroughMenu;
using rsxtest::Setup;
using rsxtest::WindowFixture;

namespace {

const QByteArray kStartUpFile = rsxtest::startUpFile();

QByteArray fileLine(const QByteArray &file, int line)
{
    return file.split('\n').value(line - 1).chopped(1);
}

// Every slider, Automatic and Alter box, both position boxes, three colours
// with EACH selected, CIRCLES and the epicycloid.
void everySetting(WindowFixture &w)
{
    Ui::Form1 &ui = w.ui;
    ui.largeWheelSlider->setValue(300);
    ui.smallWheelSlider->setValue(120);
    ui.holeSlider->setValue(35);
    ui.rotateDegreeSlider->setValue(90);
    ui.autoRotateBox->click();
    ui.rotateStepSlider->setValue(15);
    ui.wheelWidthSlider->setValue(10);
    ui.wheelHeightSlider->setValue(12);
    for (QCheckBox *box :
         {ui.autoHoleBox, ui.autoWidthBox, ui.autoHeightBox, ui.mirrorBox, ui.warpBox, ui.flipBox,
          ui.bendBox, ui.curveBox, ui.autoXPosBox, ui.autoYPosBox})
        box->click();
    ui.colourCountButton->click();
    ui.colourCountButton->click();
    ui.eachButton->click();
    ui.circlesButton->click();
    ui.radiusSlider->setValue(150);
    ui.designTypeButton->click();
    const auto swatches = w.form.testSwatches();
    for (std::size_t i = 0; i < swatches.size(); ++i)
        w.form.document().panel().setSwatchColour(int(i), rsxtest::kDesignColours[i]);
    ui.divisionSlider->setValue(250);
    ui.thicknessSlider->setValue(3);
    ui.xPosSlider->setValue(-2000);
    ui.yPosSlider->setValue(1500);
    ui.xStepSlider->setValue(20);
    ui.yStepSlider->setValue(30);
}

// Small Wheel ticked (WITHIN), five colours, DOTS, the hypo/epicycloid, every
// slider at an end of its range and both positions negative.
void smallWheelTicked(WindowFixture &w)
{
    Ui::Form1 &ui = w.ui;
    ui.largeWheelSlider->setValue(1000);
    ui.smallWheelSlider->setValue(999);
    ui.autoSmallWheelBox->click();
    for (QScrollBar *top :
         {ui.holeSlider, ui.rotateDegreeSlider, ui.wheelWidthSlider, ui.wheelHeightSlider,
          ui.divisionSlider, ui.thicknessSlider, ui.radiusSlider, ui.xStepSlider, ui.yStepSlider})
        top->setValue(top->maximum());
    for (int i = 0; i < 4; ++i)
        ui.colourCountButton->click();
    ui.dotsButton->click();
    ui.designTypeButton->click();
    ui.designTypeButton->click();
    ui.xPosSlider->setValue(-3200);
    ui.yPosSlider->setValue(-10);
}

// A background chosen with its own command, two colours with the colour
// mode disabled.
void backgroundChosen(WindowFixture &w)
{
    w.dialogs.answer(MsgAnswer::Yes).colourResult(rsx::makeColour(12, 34, 56));
    w.ui.backgroundSwatch->click();
    w.ui.colourCountButton->click();
    w.ui.largeWheelSlider->setValue(77);
    w.ui.smallWheelSlider->setValue(76);
}

// Somewhere else in (nearly) every stored field, to load the saved design over.
void elsewhere(WindowFixture &w)
{
    Ui::Form1 &ui = w.ui;
    ui.largeWheelSlider->setValue(51);
    ui.smallWheelSlider->setValue(11);
    ui.holeSlider->setValue(7);
    ui.rotateDegreeSlider->setValue(8);
    if (!ui.autoRotateBox->isChecked())
        ui.autoRotateBox->click();
    ui.rotateStepSlider->setValue(9);
    ui.wheelWidthSlider->setValue(1);
    ui.wheelHeightSlider->setValue(2);
    for (QCheckBox *box :
         {ui.autoHoleBox, ui.mirrorBox, ui.flipBox, ui.autoXPosBox, ui.autoYPosBox})
        box->setChecked(!box->isChecked());
    if (ui.autoSmallWheelBox->isChecked())
        ui.autoSmallWheelBox->click();
    w.form.document().panel().setCaption(rsx::Field::ColourCount, "FOUR COLOURS");
    ui.designTypeButton->click();
    for (int i = 0; i < 5; ++i)
        w.form.document().panel().setSwatchColour(i, 0x0f0f0f);
    (w.form.document().drawingMode() == rsx::text::kCircles ? ui.linesButton : ui.circlesButton)
        ->click();
    ui.radiusSlider->setValue(77);
    ui.divisionSlider->setValue(9);
    ui.thicknessSlider->setValue(4);
    ui.xPosSlider->setValue(700);
    ui.yPosSlider->setValue(-700);
    ui.xStepSlider->setValue(5);
    ui.yStepSlider->setValue(6);
    ui.widthStepSlider->setValue(33);
    ui.dottedStyleOption->setChecked(true);
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // The start-up settings give the file of the format's worked example,
    // byte for byte; the canvas is put back and UNDO disabled.
    void saveStartUpSettings()
    {
        QTemporaryDir dir;
        WindowFixture w;
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        const QString path = dir.filePath(QStringLiteral("startup.rsx"));
        saveThroughMenu(w, path);

        QCOMPARE(readFile(path), kStartUpFile);
        QCOMPARE(kStartUpFile.size(), qsizetype(158));
        QCOMPARE(w.dialogs.saveRequests.size(), std::size_t(1));
        const rsx::FileRequest &asked = w.dialogs.saveRequests.front();
        QCOMPARE(asked.defaultExtension, QStringLiteral("rsx"));
        QCOMPARE(asked.filter, QStringLiteral("Rosetrix (*.rsx)"));
        QCOMPARE(asked.fileName, QStringLiteral("*.rsx"));
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.form.document().canvas().image(), picture);
        QVERIFY(!w.ui.undoButton->isEnabled());
    }

    // Values 26 and 27 are the colour pair's enabled state and selection,
    // value 29 the canvas's own background (not its swatch), and positions
    // keep their minus sign.
    void saveReadsTheControls_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QByteArray>("line5");
        QTest::addColumn<QByteArray>("line6");
        QTest::addColumn<QByteArray>("line7");
        QTest::addColumn<QByteArray>("line8");

        QTest::newRow("pair enabled, WITHIN") << Setup{[](WindowFixture &w) {
            w.ui.autoHoleBox->click();
            w.ui.colourCountButton->click();
        }} << QByteArray("65535,16711935,#TRUE#")
                                              << QByteArray("\"within\",0")
                                              << QByteArray("16777215,1,1") << QByteArray("0,0");
        QTest::newRow("pair enabled, EACH, Small Wheel ticked") << Setup{[](WindowFixture &w) {
            w.ui.largeWheelSlider->setValue(50);
            w.ui.smallWheelSlider->setValue(20);
            w.ui.autoSmallWheelBox->click();
            w.ui.eachButton->click();
        }} << QByteArray("65535,16711935,#TRUE#") << QByteArray("\"each\",1")
                                                                << QByteArray("16777215,1,1")
                                                                << QByteArray("0,0");
        QTest::newRow("canvas colour apart from its swatch") << Setup{[](WindowFixture &w) {
            w.form.document().canvas().setBackcolour(255);
            w.ui.divisionSlider->setValue(7);
            w.ui.thicknessSlider->setValue(3);
        }} << QByteArray("65535,16711935,#FALSE#") << QByteArray("\"within\",0")
                                                             << QByteArray("255,7,3")
                                                             << QByteArray("0,0");
        QTest::newRow("negative positions")
            << Setup{[](WindowFixture &w) {
                   w.ui.xPosSlider->setValue(-2000);
                   w.ui.yPosSlider->setValue(-15);
               }}
            << QByteArray("65535,16711935,#FALSE#") << QByteArray("\"within\",0")
            << QByteArray("16777215,1,1") << QByteArray("-2000,-20");
    }
    void saveReadsTheControls()
    {
        QFETCH(Setup, setup);
        QFETCH(QByteArray, line5);
        QFETCH(QByteArray, line6);
        QFETCH(QByteArray, line7);
        QFETCH(QByteArray, line8);

        QTemporaryDir dir;
        WindowFixture w;
        setup.run(w);
        const QString path = dir.filePath(QStringLiteral("design.rsx"));
        saveThroughMenu(w, path);
        const QByteArray file = readFile(path);
        QCOMPARE(fileLine(file, 5), line5);
        QCOMPARE(fileLine(file, 6), line6);
        QCOMPARE(fileLine(file, 7), line7);
        QCOMPARE(fileLine(file, 8), line8);
    }

    // Which names are written, when the overwrite question comes and what
    // its answers do. Only a name holding ".rsx" in lower case is written;
    // No ends the command at once, so UNDO keeps its state.
    void saveNames_data()
    {
        QTest::addColumn<QString>("chosen"); // in the temporary folder; empty: Cancel
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<MsgAnswer>("overwrite"); // Ok: not asked
        QTest::addColumn<QString>("writtenAs");   // empty: nothing written
        QTest::addColumn<bool>("undoAfter");

        const QByteArray none;
        const QString nothing;
        QTest::newRow("typed without extension")
            << "design" << none << MsgAnswer::Ok << "design.rsx" << false;
        QTest::newRow(".rsx in the middle")
            << "design.rsx.old" << none << MsgAnswer::Ok << "design.rsx.old" << false;
        QTest::newRow("another extension")
            << "design.txt" << none << MsgAnswer::Ok << nothing << false;
        QTest::newRow("upper-case extension")
            << "design.RSX" << none << MsgAnswer::Ok << nothing << false;
        QTest::newRow("Cancel") << QString() << none << MsgAnswer::Ok << nothing << false;
        QTest::newRow("overwrite Yes replaces the whole file")
            << "design.rsx" << QByteArray(600, 'x') << MsgAnswer::Yes << "design.rsx" << false;
        QTest::newRow("overwrite No")
            << "design.rsx" << QByteArray("old") << MsgAnswer::No << nothing << true;
        QTest::newRow("existing file of another extension: asked, not written")
            << "notes.txt" << QByteArray("notes") << MsgAnswer::Yes << nothing << false;
    }
    void saveNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, existing);
        QFETCH(MsgAnswer, overwrite);
        QFETCH(QString, writtenAs);
        QFETCH(bool, undoAfter);

        QTemporaryDir dir;
        const QString path = dir.filePath(chosen);
        if (!existing.isNull())
            rsxtest::writeFile(dir, chosen, existing);
        WindowFixture w;
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        if (overwrite != MsgAnswer::Ok)
            w.dialogs.answer(overwrite);
        saveThroughMenu(w, chosen.isEmpty() ? std::nullopt : std::optional<QString>(path));

        QVERIFY(w.dialogs.allUsed());
        if (overwrite == MsgAnswer::Ok) {
            QVERIFY(w.dialogs.messages.empty());
        } else {
            QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
            const rsx::MessageRequest &asked = w.dialogs.messages.front();
            QCOMPARE(asked.prompt,
                     QStringLiteral("Overwrite ") + QDir::toNativeSeparators(path) + " ?");
            QCOMPARE(asked.title, QStringLiteral("Filename exists"));
            QCOMPARE(asked.buttons, MsgButtons::YesNo);
            QCOMPARE(asked.icon, MsgIcon::None);
            QCOMPARE(asked.defaultButton, MsgAnswer::Yes);
        }

        QStringList expectedFiles;
        if (!existing.isNull())
            expectedFiles << chosen;
        if (!writtenAs.isEmpty() && !expectedFiles.contains(writtenAs))
            expectedFiles << writtenAs;
        expectedFiles.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 expectedFiles);
        if (!writtenAs.isEmpty())
            QCOMPARE(readFile(dir.filePath(writtenAs)), kStartUpFile);
        else if (!existing.isNull())
            QCOMPARE(readFile(path), existing);

        QCOMPARE(w.form.document().canvas().image(), picture);
        QCOMPARE(w.ui.undoButton->isEnabled(), undoAfter);
        // After No the snapshot holds the canvas as it is: UNDO shows nothing new.
        QCOMPARE(w.form.document().undoSnapshot().pixels(), picture);
    }

    // A file that cannot be written is reported with its name and the
    // reason; no file is left behind, a file that was there stays whole, and
    // the command ends as always.
    void saveFailure_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("path under a regular file") << "file";
        QTest::newRow("folder of that name") << "folder";
        QTest::newRow("read-only folder") << "read-only";
    }
    void saveFailure()
    {
        QFETCH(QString, obstacle);

        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("missing/design.rsx"));
        bool asked = false;
        QFile::Permissions oldPermissions;
        const QString locked = dir.filePath(QStringLiteral("locked"));
        if (obstacle == QLatin1String("file")) {
            rsxtest::writeFile(dir, QStringLiteral("plain"), "x");
            path = dir.filePath(QStringLiteral("plain/design.rsx"));
        } else if (obstacle == QLatin1String("folder")) {
            path = dir.filePath(QStringLiteral("design.rsx"));
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("design.rsx")));
        } else if (obstacle == QLatin1String("read-only")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
            oldPermissions = QFile::permissions(locked);
            QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
            // Root (or a process with the right to override permissions)
            // writes there all the same; for it the file's name leaves no
            // room for the temporary name beside it, which nobody can write.
            QString name = QStringLiteral("design.rsx");
            if (QFile probe(dir.filePath(QStringLiteral("locked/probe")));
                probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                name = QString(250 - 4, QLatin1Char('x')) + QStringLiteral(".rsx");
            }
            QFile::setPermissions(locked, oldPermissions);
            path = rsxtest::writeFile(dir, QStringLiteral("locked/") + name, "old");
            QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
            asked = true;
        }

        WindowFixture w;
        w.ui.largeWheelSlider->setValue(40);
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        const DesignParameters panel = w.form.document().design();
        if (asked)
            w.dialogs.answer(MsgAnswer::Yes);
        w.dialogs.answer(MsgAnswer::Ok);
        saveThroughMenu(w, path);
        if (obstacle == QLatin1String("read-only"))
            QFile::setPermissions(locked, oldPermissions);

        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(asked ? 2 : 1));
        const rsx::MessageRequest &report = w.dialogs.messages.back();
        const QString start =
            QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) + ": ";
        QVERIFY2(report.prompt.startsWith(start) && report.prompt.size() > start.size() + 2,
                 qPrintable(report.prompt));
        QCOMPARE(report.title, QStringLiteral("Design parameters not saved"));
        QCOMPARE(report.buttons, MsgButtons::Ok);
        QCOMPARE(report.icon, MsgIcon::Exclamation);

        if (obstacle == QLatin1String("read-only")) {
            QCOMPARE(readFile(path), QByteArray("old"));
            QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{QFileInfo(path).fileName()});
        } else {
            // Nothing but what stood in the way: no file, no leftover.
            QStringList before;
            if (obstacle == QLatin1String("file"))
                before << QStringLiteral("plain");
            if (obstacle == QLatin1String("folder"))
                before << QStringLiteral("design.rsx");
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                     before);
            QVERIFY(!QFileInfo(path).isFile());
        }
        RSX_COMPARE_DESIGN(w.form.document().design(), panel, false);
        QCOMPARE(w.form.document().canvas().image(), picture);
        QVERIFY(!w.ui.undoButton->isEnabled());
    }

    // The system refusing a step of the save, with or without a file there:
    // the exact message with the file and the reason, the file that was there
    // whole beside no leftover, and the command ends as always.
    void saveRefused_data()
    {
        QTest::addColumn<rsx::FileStep>("step");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("open refused, new name")
            << rsx::FileStep::Open << false << QStringLiteral("Permission denied");
        QTest::newRow("a write refused, file there")
            << rsx::FileStep::Write << true << QStringLiteral("No space left on device");
        QTest::newRow("putting in place refused, file there")
            << rsx::FileStep::Commit << true << QStringLiteral("Input/output error");
    }
    void saveRefused()
    {
        QFETCH(rsx::FileStep, step);
        QFETCH(bool, existing);
        QFETCH(QString, reason);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("design.rsx"));
        if (existing)
            rsxtest::writeFile(dir, QStringLiteral("design.rsx"), "old");
        WindowFixture w;
        w.ui.largeWheelSlider->setValue(40);
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        const DesignParameters panel = w.form.document().design();
        if (existing)
            w.dialogs.answer(MsgAnswer::Yes);
        w.dialogs.answer(MsgAnswer::Ok);
        {
            const rsx::InjectedFileFault fault(step, reason);
            saveThroughMenu(w, path);
            QVERIFY(fault.used());
        }

        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(existing ? 2 : 1));
        rsxtest::compareMessage(w.dialogs.messages.back(),
                                QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) +
                                    QStringLiteral(": ") + reason,
                                QStringLiteral("Design parameters not saved"),
                                MsgIcon::Exclamation);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 existing ? QStringList{QStringLiteral("design.rsx")} : QStringList());
        if (existing)
            QCOMPARE(readFile(path), QByteArray("old"));
        RSX_COMPARE_DESIGN(w.form.document().design(), panel, false);
        QCOMPARE(w.form.document().canvas().image(), picture);
        QVERIFY(!w.ui.undoButton->isEnabled());
    }

    // A design saved, changed and loaded back gets every stored setting
    // back; the settings the file does not store keep what they had, the
    // picture stays, UNDO ends disabled, and saving again gives the same file.
    void roundTrip_data()
    {
        QTest::addColumn<Setup>("design");
        QTest::newRow("start-up") << Setup{[](WindowFixture &) {}};
        QTest::newRow("every setting, EACH") << Setup{everySetting};
        QTest::newRow("Small Wheel ticked, ends of the ranges") << Setup{smallWheelTicked};
        QTest::newRow("background colour, colour mode disabled") << Setup{backgroundChosen};
    }
    void roundTrip()
    {
        QFETCH(Setup, design);

        QTemporaryDir dir;
        WindowFixture w;
        design.run(w);
        w.dialogs.messages.clear();
        const DesignParameters saved = w.form.document().design();
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        const QString path = dir.filePath(QStringLiteral("design.rsx"));
        saveThroughMenu(w, path);
        QVERIFY(QFileInfo(path).isFile());

        elsewhere(w);
        const DesignParameters changed = w.form.document().design();
        QVERIFY(!rsxtest::designDifferences(changed, saved, true).isEmpty());
        w.ui.undoButton->setEnabled(true);
        w.focusElsewhere();
        rsxtest::loadThroughMenu(w, path);

        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        RSX_COMPARE_DESIGN(w.form.document().design(), saved, true);
        const DesignParameters now = w.form.document().design();
        QCOMPARE(now.widthstep, changed.widthstep);
        QCOMPARE(now.drawstyle, changed.drawstyle);
        const QString problems = rsxtest::panelProblems(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(w.form.document().canvas().image(), picture);
        QVERIFY(!w.ui.undoButton->isEnabled());
        QCOMPARE(w.focus(), w.ui.drawButton);
        QCOMPARE(w.ui.lastLoadedAction->text(),
                 rsxtest::loadedCaption(QStringLiteral("design.rsx")));

        const QString again = dir.filePath(QStringLiteral("again.rsx"));
        saveThroughMenu(w, again);
        QCOMPARE(readFile(again), readFile(path));
    }
};

RSX_TEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
