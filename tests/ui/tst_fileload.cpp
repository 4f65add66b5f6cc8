#include "DesignOnCanvas.h"
#include "FileCommandSupport.h"
#include "TestRegistry.h"

#include <QTest>

#include <functional>

using rsx::DesignParameters;
using rsx::MsgAnswer;
using rsx::MsgButtons;
using rsx::MsgIcon;
using rsx::ParameterValues;
using rsxtest::compareMessage;
using rsxtest::dataFile;
using rsxtest::drawLikeRun;
using rsxtest::loadedCaption;
using rsxtest::loadThroughMenu;
using rsxtest::WindowFixture;

namespace {

struct Setup {
    std::function<void(WindowFixture &)> run;
};
// Changes to the start-up values before they are written as a file.
struct Edit {
    std::function<void(ParameterValues &)> run;
};
struct Expected {
    DesignParameters design;
};

const Setup kStartUp{[](WindowFixture &) {}};

// Automatic Hole with two colours and EACH, both positions, their boxes and
// steps, and a thick pen: what a short file has to put back to 0 or 1.
void movedPanel(WindowFixture &w)
{
    Ui::Form1 &ui = w.ui;
    ui.Check1->click();
    ui.Command4->click();
    ui.Option5->click();
    ui.HScroll1->setValue(500);
    ui.VScroll14->setValue(-300);
    ui.Check11->click();
    ui.Check12->click();
    ui.HScroll2->setValue(40);
    ui.VScroll13->setValue(50);
    ui.VScroll9->setValue(7);
}

QString oldFilePrompt(const char *version)
{
    return QStringLiteral("This rsx file was saved\rusing Version %1 of\rRosetrix\u00a9\r"
                          "Saving again will convert it to this version")
        .arg(QLatin1String(version));
}

const std::array<rsx::ColourValue, 5> kOneToFive{1, 2, 3, 4, 5};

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

QString writeEdited(const QTemporaryDir &dir, const Edit &edit)
{
    ParameterValues values = rsxtest::startUpValues();
    edit.run(values);
    return rsxtest::writeFile(dir, QStringLiteral("edited.rsx"), rsxtest::parameterFile(values));
}

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Edit)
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
        QTest::newRow("a folder") << "folder.rsx";
    }
    void nothingLoaded()
    {
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.rsx")));
        WindowFixture w;
        movedPanel(w);
        drawLikeRun(w.form);
        const QImage picture = w.form.canvas().image();
        const DesignParameters before = w.form.readParameters();
        const QString caption = w.ui.loaded->text();

        w.dialogs.answer(MsgAnswer::Ok);
        loadThroughMenu(w, chosen.isEmpty() ? std::nullopt
                                            : std::optional<QString>(dir.filePath(chosen)));
        QVERIFY(w.dialogs.allUsed());
        const rsx::FileRequest &asked = w.dialogs.openRequests.at(0);
        QCOMPARE(asked.defaultExtension, QStringLiteral("rsx"));
        QCOMPARE(asked.filter, QStringLiteral("*.rsx"));
        QCOMPARE(asked.fileName, QStringLiteral("*.rsx"));
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        compareMessage(w.dialogs.messages[0], QStringLiteral("Cancel pressed or no such filename."),
                       QStringLiteral("Nothing loaded"), MsgIcon::Exclamation);

        RSX_COMPARE_DESIGN(w.form.readParameters(), before, false);
        QCOMPARE(w.ui.loaded->text(), caption);
        QCOMPARE(w.form.canvas().image(), picture);
        QVERIFY(w.ui.Command2->isEnabled());
        QCOMPARE(w.form.undosnapshot.pixels(), picture);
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

        QTest::newRow("1.9") << "v19.rsx" << kStartUp << Expected{v19Design()} << "1.9";
        QTest::newRow("2.0 with %")
            << "v20_percent.rsx" << kStartUp << Expected{v20PercentDesign()} << "2.0";
        QTest::newRow("2.0 with +")
            << "v20_plus.rsx" << kStartUp << Expected{v20PlusDesign()} << "2.0";
        QTest::newRow("2.5 complete")
            << "v25_complete.rsx" << kStartUp << Expected{v25CompleteDesign()} << QString();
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
        const QImage picture = w.form.canvas().image();
        const QString folder = QDir::currentPath();
        if (!oldVersion.isEmpty())
            w.dialogs.answer(MsgAnswer::Ok);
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
        RSX_COMPARE_DESIGN(w.form.readParameters(), expected.design, false);
        const QString problems = rsxtest::panelProblems(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(w.form.canvas().image(), picture);
        QVERIFY(!w.ui.Command2->isEnabled());
        QCOMPARE(w.focus(), w.ui.Command1);
        QCOMPARE(w.ui.loaded->text(), loadedCaption(file));
        QCOMPARE(QDir::currentPath(), folder);
    }

    // A value its control cannot take at the moment it is written stops the
    // load there: the steps before keep their effect, drawingmode already
    // holds the file's mode, nothing after runs, and past the clearing step
    // the canvas stays blank with UNDO bringing the design back.
    void rejectedValue_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<Setup>("check");

        QTest::newRow("small wheel 5 once the large wheel is 3") << Edit{[](ParameterValues &v) {
            v.largewheel = 3;
            v.smallwheel = 5;
        }} << false << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.VScroll1->value(), 3);
            QCOMPARE(w.ui.VScroll2->value(), 1);
            QCOMPARE(w.ui.VScroll2->maximum(), 2);
            QVERIFY(w.ui.Option1->isChecked());
        }};
        QTest::newRow("division above its range") << Edit{[](ParameterValues &v) {
            v.wheelheight = 9;
            v.division = 2001;
        }} << false << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.VScroll7->value(), 9);
            QCOMPARE(w.ui.VScroll8->value(), 1);
        }};
        QTest::newRow("check box state 3") << Edit{[](ParameterValues &v) {
            v.autohole = 1;
            v.autowidth = 2; // the grayed state counts as ticked
            v.autoheight = 3;
        }} << false << Setup{[](WindowFixture &w) {
            QVERIFY(w.ui.Check1->isChecked());
            QVERIFY(w.ui.Check2->isChecked());
            QVERIFY(!w.ui.Check7->isChecked());
        }};
        QTest::newRow("circle radius below 20") << Edit{[](ParameterValues &v) {
            v.largewheel = 50;
            v.circleradius = 19;
            v.colourcount = rsx::text::kTwoColours;
        }} << true << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.VScroll1->value(), 50);
            QVERIFY(w.ui.Option2->isChecked());
            QCOMPARE(w.ui.VScroll12->value(), 20);
            QCOMPARE(w.ui.Command4->text(), QStringLiteral("ONE COLOUR"));
        }};
        QTest::newRow("colour beyond 24 bits") << Edit{[](ParameterValues &v) {
            v.colourcount = rsx::text::kThreeColours;
            v.colours = {1, 2, 3, 16777216, 5};
        }} << true << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.Command4->text(), QStringLiteral("THREE COLOURS"));
            QCOMPARE(rsx::Form1::buttonColour(w.ui.Command8), 3);
            QCOMPARE(rsx::Form1::buttonColour(w.ui.Command9), 65535);
            QVERIFY(w.ui.Command7->isHidden());
        }};
        QTest::newRow("negative background colour") << Edit{[](ParameterValues &v) {
            v.colourcount = rsx::text::kTwoColours;
            v.backcolour = -1;
        }} << true << Setup{[](WindowFixture &w) {
            QVERIFY(!w.ui.Command7->isHidden());
            QCOMPARE(rsx::Form1::buttonColour(w.ui.Command11), 16777215);
            QCOMPARE(w.form.canvas().backcolour(), 16777215);
        }};
    }
    void rejectedValue()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, cleared);
        QFETCH(Setup, check);

        QTemporaryDir dir;
        const QString path = writeEdited(dir, Edit{[&edit](ParameterValues &v) {
                                             v.drawingmode = rsx::text::kDots;
                                             edit.run(v);
                                         }});
        WindowFixture w;
        drawLikeRun(w.form);
        w.ui.Command2->setEnabled(false);
        const QImage picture = w.form.canvas().image();
        w.dialogs.answer(MsgAnswer::Ok);
        loadThroughMenu(w, path);

        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        compareMessage(w.dialogs.messages[0], QStringLiteral("Please try to load another."),
                       QStringLiteral("Unable to load old .rsx file"), MsgIcon::Critical);
        QCOMPARE(w.ui.loaded->text(), loadedCaption(QStringLiteral("edited.rsx")));
        QCOMPARE(w.form.drawingmode, std::string(rsx::text::kDots));
        check.run(w);
        if (QTest::currentTestFailed())
            return;
        if (cleared) {
            QCOMPARE(w.form.canvas().image(), rsxtest::blankImage(16777215));
            QVERIFY(w.ui.Command2->isEnabled());
            w.ui.Command2->click();
            QCOMPARE(w.form.canvas().image(), picture);
        } else {
            QCOMPARE(w.form.canvas().image(), picture);
            QVERIFY(!w.ui.Command2->isEnabled());
        }
    }

    // A damaged file is refused whole, naming the file and what is wrong:
    // the panel, drawingmode, the canvas and UNDO stay as they were.
    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray startUp = rsxtest::parameterFile(rsxtest::startUpValues());
        const QByteArray firstSix = startUp.left(startUp.indexOf("16777215"));
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("not text") << QByteArray("2,1,\x01\x02\r\n");
        QTest::newRow("text where a number belongs")
            << QByteArray(startUp).replace("2,1,0,", "\"big\",1,0,");
        QTest::newRow("number beyond 16 bits")
            << QByteArray(startUp).replace("2,1,0,", "70000,1,0,");
        QTest::newRow("unknown drawing mode") << QByteArray(startUp).replace("LINES", "SPIRALS");
        QTest::newRow("2.5 ending before value 30") << firstSix + "16777215\r\n";
        QTest::newRow("2.5 ending inside the position pair") << firstSix + "16777215,1,1\r\n5\r\n";
        QTest::newRow("2.0 ending before value 29")
            << QByteArray(startUp.left(startUp.indexOf("#FALSE#")) + "\"+\"\r\n\"x\",#TRUE#\r\n");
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
        movedPanel(w);
        drawLikeRun(w.form);
        const QImage picture = w.form.canvas().image();
        const DesignParameters before = w.form.readParameters();

        w.dialogs.answer(MsgAnswer::Ok);
        loadThroughMenu(w, path);
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        const rsx::MessageRequest &report = w.dialogs.messages[0];
        const QString start =
            QDir::toNativeSeparators(path) + QStringLiteral(" cannot be loaded.\r");
        QVERIFY2(report.prompt.startsWith(start) && report.prompt.size() > start.size() + 5,
                 qPrintable(report.prompt));
        QCOMPARE(report.title, QStringLiteral("Damaged .rsx file"));
        QCOMPARE(report.buttons, MsgButtons::Ok);
        QCOMPARE(report.icon, MsgIcon::Critical);

        RSX_COMPARE_DESIGN(w.form.readParameters(), before, false);
        QCOMPARE(w.form.canvas().image(), picture);
        QVERIFY(w.ui.Command2->isEnabled());
        QCOMPARE(w.ui.loaded->text(), loadedCaption(QStringLiteral("damaged.rsx")));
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
        QTest::newRow("Yes") << QString() << 16777215 << 255 << MsgAnswer::Yes;
        QTest::newRow("No") << QString() << 16777215 << 255 << MsgAnswer::No;
        QTest::newRow("same colour, not asked") << QString() << 255 << 255 << MsgAnswer::Ok;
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
        QString path = dataFile(qPrintable(file));
        if (file.isEmpty())
            path = writeEdited(dir, Edit{[colour](ParameterValues &v) { v.backcolour = colour; }});
        WindowFixture w;
        w.form.canvas().setBackcolour(background);
        rsx::Form1::setButtonColour(w.ui.Command11, background);
        drawLikeRun(w.form);
        const QImage picture = w.form.canvas().image();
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
        const rsx::ColourValue after = answer == MsgAnswer::Yes ? colour : background;
        QCOMPARE(w.form.canvas().backcolour(), after);
        QCOMPARE(rsx::Form1::buttonColour(w.ui.Command11), after);
        const QImage expected = answer == MsgAnswer::Yes ? rsxtest::blankImage(colour) : picture;
        QCOMPARE(w.form.canvas().image(), expected);
        QVERIFY(!w.ui.Command2->isEnabled());
        w.ui.Undo->trigger();
        QCOMPARE(w.form.canvas().image(), expected);
    }

    // Handlers run as each value is written, so later steps can undo
    // earlier ones, and a step that changes nothing runs nothing.
    void handlerEffects_data()
    {
        QTest::addColumn<Setup>("before");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Setup>("check");

        QTest::newRow("Rotate turned off zeroes the step set before it")
            << Setup{[](WindowFixture &w) {
                   w.ui.Check3->click();
                   w.ui.VScroll5->setValue(40);
               }}
            << Edit{[](ParameterValues &v) { v.rotatestep = 120; }} << Setup{[](WindowFixture &w) {
                   QCOMPARE(w.ui.VScroll5->value(), 0);
                   QCOMPARE(w.ui.Label25->text(), QStringLiteral("0"));
               }};
        QTest::newRow("X Position turned off zeroes Move X") << Setup{[](WindowFixture &w) {
            w.ui.Check11->click();
            w.ui.VScroll16->setValue(300);
        }} << Edit{[](ParameterValues &v) { v.xstep = 25; }} << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.VScroll16->value(), 0);
            QCOMPARE(w.ui.Label47->text(), QStringLiteral("0"));
            QCOMPARE(w.ui.HScroll2->value(), 25);
        }};
        QTest::newRow("Y Position turned off zeroes Move Y") << Setup{[](WindowFixture &w) {
            w.ui.Check12->click();
            w.ui.VScroll15->setValue(200);
        }} << Edit{[](ParameterValues &v) { v.ystep = 35; }} << Setup{[](WindowFixture &w) {
            QCOMPARE(w.ui.VScroll15->value(), 0);
            QCOMPARE(w.ui.Label48->text(), QStringLiteral("0"));
            QCOMPARE(w.ui.VScroll13->value(), 35);
        }};
        QTest::newRow("small wheel 5 under the start-up large wheel comes back to 1")
            << kStartUp << Edit{[](ParameterValues &v) { v.smallwheel = 5; }}
            << Setup{[](WindowFixture &w) {
                   QCOMPARE(w.ui.VScroll2->value(), 1);
                   QCOMPARE(w.ui.Label22->text(), QStringLiteral("1"));
                   QVERIFY(!w.ui.Check10->isEnabled());
               }};
        QTest::newRow("Small Wheel ticked at 1 stays disabled")
            << kStartUp << Edit{[](ParameterValues &v) {
                   v.largewheel = 50;
                   v.autosmallwheel = 1;
               }}
            << Setup{[](WindowFixture &w) {
                   QVERIFY(w.ui.Check10->isChecked());
                   QVERIFY(!w.ui.Check10->isEnabled());
               }};
        QTest::newRow("positions come down to multiples of 10")
            << kStartUp << Edit{[](ParameterValues &v) {
                   v.xpos = -15;
                   v.ypos = 3195;
               }}
            << Setup{[](WindowFixture &w) {
                   QCOMPARE(w.ui.HScroll1->value(), -20);
                   QCOMPARE(w.ui.Label38->text(), QStringLiteral("-20"));
                   QCOMPARE(w.ui.VScroll14->value(), 3190);
                   QCOMPARE(w.ui.Label41->text(), QStringLiteral("3190"));
               }};
        QTest::newRow("division below 1 becomes 1")
            << Setup{[](WindowFixture &w) { w.ui.VScroll8->setValue(50); }}
            << Edit{[](ParameterValues &v) { v.division = -7; }}
            << Setup{[](WindowFixture &w) { QCOMPARE(w.ui.VScroll8->value(), 1); }};
        QTest::newRow("mode already selected runs no handler")
            << Setup{[](WindowFixture &w) { w.ui.VScroll9->setValue(5); }}
            << Edit{[](ParameterValues &v) { v.thickness = 5; }}
            << Setup{[](WindowFixture &w) { QVERIFY(!w.ui.Option6->isEnabled()); }};
        QTest::newRow("mode changed runs its handler") << Setup{[](WindowFixture &w) {
            w.ui.Option2->click();
            w.ui.VScroll9->setValue(5);
        }} << Edit{[](ParameterValues &v) {
            v.thickness = 5;
        }} << Setup{[](WindowFixture &w) { QVERIFY(w.ui.Option6->isEnabled()); }};
    }
    void handlerEffects()
    {
        QFETCH(Setup, before);
        QFETCH(Edit, edit);
        QFETCH(Setup, check);

        QTemporaryDir dir;
        const QString path = writeEdited(dir, edit);
        WindowFixture w;
        before.run(w);
        loadThroughMenu(w, path);
        QVERIFY(w.dialogs.messages.empty());
        check.run(w);
    }

    // The caption shows the file's name as it is, an ampersand included.
    void captionShowsTheNameAsItIs()
    {
        QTemporaryDir dir;
        const QString path = rsxtest::writeFile(dir, QStringLiteral("R&D.rsx"),
                                                rsxtest::parameterFile(rsxtest::startUpValues()));
        WindowFixture w;
        loadThroughMenu(w, path);
        QCOMPARE(w.ui.loaded->text(), QStringLiteral("Last file loaded = R&&D.rsx"));
    }
};

RSX_REGISTER_TEST(FileLoadTest)
#include "tst_fileload.moc"
