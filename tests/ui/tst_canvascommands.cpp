/*
 * Checks the canvas commands of the main window: Undo from the button and from the menu, Clear
 * from both, and the background-colour swatch. Each command is held as a std::function, so one
 * data-driven test covers the button and the menu form of the same action. Each test builds a
 * WindowFixture, draws with drawLikeRun or drawDesign, and queues answers on the fixture's dialogs
 * before the question or colour chooser is reached. It then compares the canvas image, the undo
 * snapshot, the UNDO button's enabled state and where the focus lands. compareQuestion holds the
 * form every question shares: Yes/No buttons with Yes as the default.
 */
#include "ButtonLook.h"
#include "DesignOnCanvas.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QTest>

#include <functional>

using rsx::ColourValue;
using rsx::Form1;
using rsx::MsgAnswer;
using rsx::MsgButtons;
using rsx::MsgIcon;
using rsxtest::blankImage;
using rsxtest::drawLikeRun;
using rsxtest::WindowFixture;

namespace {

using Command = std::function<void(WindowFixture &)>;

// Each pair of commands reaches the same action through a different widget, either by clicking the
// button or by triggering the menu action.
const Command kUndoButton = [](WindowFixture &w) { w.ui.undoButton->click(); };
const Command kUndoMenu = [](WindowFixture &w) { w.ui.undoAction->trigger(); };
const Command kClearButton = [](WindowFixture &w) { w.ui.clearButton->click(); };
const Command kClearMenu = [](WindowFixture &w) { w.ui.clearAction->trigger(); };

// Checks one recorded message request field by field. QCOMPARE returns only from this helper on a
// mismatch, so the calling test keeps running after the failure has been recorded.
void compareQuestion(const rsx::MessageRequest &asked, const QString &prompt, const QString &title,
                     MsgIcon icon)
{
    QCOMPARE(asked.prompt, prompt);
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.buttons, MsgButtons::YesNo);
    QCOMPARE(asked.icon, icon);
    QCOMPARE(asked.defaultButton, MsgAnswer::Yes);
}

// The prompt is compared exactly, including the space before the question mark.
const QString kBackgroundPrompt = QStringLiteral(
    "This will also clear the design. Do you really want to change the background colour ?");

} // namespace

// QTest data columns need registered metatypes, so Command and the optional colour must be
// declared here before they can be used as column types.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(std::optional<rsx::ColourValue>)

class CanvasCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // UNDO and Undo after a drawing run bring back the picture from before
    // it; a second Undo changes nothing.
    void undoAfterRun_data()
    {
        QTest::addColumn<Command>("undo");
        QTest::newRow("UNDO button") << kUndoButton;
        QTest::newRow("Undo menu") << kUndoMenu;
    }
    void undoAfterRun()
    {
        QFETCH(Command, undo);
        WindowFixture w;
        // The background, the width and a dot make the picture before the run non-blank, so
        // matching it after undo shows a real restore rather than a cleared canvas.
        w.form.document().canvas().setBackcolour(rsx::makeColour(10, 20, 30));
        w.form.document().canvas().setDrawWidth(40);
        w.form.document().canvas().dot(1500, 4500, rsx::makeColour(90, 0, 90));
        const QImage beforeRun = w.form.document().canvas().image();
        drawLikeRun(w.form);
        // This guards the test's premise: if the run left the picture unchanged, the comparison
        // after undo would prove nothing.
        QVERIFY(w.form.document().canvas().image() != beforeRun);

        // Moving the focus away first shows that undo itself puts the focus on drawButton.
        w.focusElsewhere();
        undo(w);
        QCOMPARE(w.form.document().canvas().image(), beforeRun);
        QVERIFY(!w.ui.undoButton->isEnabled());
        QCOMPARE(w.focus(), w.ui.drawButton);

        // A second undo through the menu, with the button already disabled, must leave the picture
        // alone and show no message.
        w.ui.undoAction->trigger();
        QCOMPARE(w.form.document().canvas().image(), beforeRun);
        QVERIFY(w.dialogs.messages.empty());
    }

    // The Edit menu's Undo works before any snapshot exists: it leaves a
    // blank canvas in the background colour of the moment.
    void undoBeforeAnySnapshot()
    {
        WindowFixture w;
        const ColourValue background = rsx::makeColour(7, 8, 9);
        w.form.document().canvas().setBackcolour(background);
        rsxtest::drawDesign(w.form.document().canvas());
        // drawDesign leaves no snapshot behind, so this undo runs with nothing to restore.
        QVERIFY(w.form.document().undoSnapshot().isNull());

        w.ui.undoAction->trigger();
        // With no snapshot, undo leaves a blank canvas in the current background colour and does
        // not keep the drawing.
        QCOMPARE(w.form.document().canvas().image(), blankImage(background));
        QVERIFY(!w.ui.undoButton->isEnabled());
    }

    // CLEAR and Clear each ask their own question. Yes takes the snapshot,
    // enables UNDO and clears, and UNDO then brings the design back; No
    // leaves the canvas, the older snapshot and UNDO as they were.
    void clearCommands_data()
    {
        QTest::addColumn<Command>("clear");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<MsgIcon>("icon");
        QTest::addColumn<MsgAnswer>("answer");

        const QString buttonPrompt = QStringLiteral("Clear design area?");
        const QString buttonTitle = QStringLiteral("Clear?");
        // The menu's title differs from the button's prompt by a space before the question mark;
        // the menu's question has an empty prompt and no icon.
        const QString menuTitle = QStringLiteral("Clear design area ?");
        QTest::newRow("CLEAR button, Yes")
            << kClearButton << buttonPrompt << buttonTitle << MsgIcon::Question << MsgAnswer::Yes;
        QTest::newRow("CLEAR button, No")
            << kClearButton << buttonPrompt << buttonTitle << MsgIcon::Question << MsgAnswer::No;
        QTest::newRow("Clear menu, Yes")
            << kClearMenu << QString() << menuTitle << MsgIcon::None << MsgAnswer::Yes;
        QTest::newRow("Clear menu, No")
            << kClearMenu << QString() << menuTitle << MsgIcon::None << MsgAnswer::No;
    }
    void clearCommands()
    {
        QFETCH(Command, clear);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(MsgIcon, icon);
        QFETCH(MsgAnswer, answer);

        WindowFixture w;
        const ColourValue background = rsx::makeColour(250, 240, 1);
        w.form.document().canvas().setBackcolour(background);
        const QImage beforeRun = w.form.document().canvas().image();
        drawLikeRun(w.form);
        const QImage drawn = w.form.document().canvas().image();

        w.focusElsewhere();
        // The answer is queued before the command, because the question is asked during the click;
        // allUsed then confirms it was consumed.
        w.dialogs.answer(answer);
        clear(w);
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        compareQuestion(w.dialogs.messages.front(), prompt, title, icon);
        QVERIFY(w.dialogs.allUsed());
        // UNDO ends enabled on either answer: on Yes from the new snapshot, and on No because the
        // run's snapshot is still there.
        QVERIFY(w.ui.undoButton->isEnabled());

        if (answer == MsgAnswer::Yes) {
            QCOMPARE(w.form.document().canvas().image(), blankImage(background));
            // On Yes, the snapshot holds the drawn picture from just before the clear, so UNDO
            // brings back the drawing and not the picture from before the run.
            QCOMPARE(w.form.document().undoSnapshot().pixels(), drawn);
            QCOMPARE(w.focus(), w.ui.drawButton);
            w.ui.undoButton->click();
            QCOMPARE(w.form.document().canvas().image(), drawn);
        } else {
            QCOMPARE(w.form.document().canvas().image(), drawn);
            // On No, the focus is expected on randomButton instead of being moved to drawButton.
            QCOMPARE(w.focus(), w.ui.randomButton);
            // The snapshot of the run is still there.
            w.ui.undoButton->click();
            QCOMPARE(w.form.document().canvas().image(), beforeRun);
        }
    }

    // The background swatch: its question, then the shared colour chooser as
    // it was left (black before any use), whose colour is applied even after
    // Cancel. The canvas, the swatch and the snapshot all end blank in the
    // new colour, UNDO enabled.
    void backgroundColour_data()
    {
        QTest::addColumn<bool>("paletteFirst"); // a palette picker chose kPicked before
        QTest::addColumn<std::optional<ColourValue>>("chosen");
        QTest::addColumn<ColourValue>("chooserOpensOn");
        QTest::addColumn<ColourValue>("expected");

        const ColourValue picked = rsx::makeColour(1, 128, 255);
        const ColourValue chosen = rsx::makeColour(255, 254, 3);
        const ColourValue white = 16777215;
        QTest::newRow("OK") << false << std::optional<ColourValue>(chosen) << ColourValue(0)
                            << chosen;
        // The chooser opens on 0 because nothing has used it yet, and since Cancel still applies
        // the chooser's colour, the background becomes 0.
        QTest::newRow("Cancel before any chooser")
            << false << std::optional<ColourValue>() << ColourValue(0) << ColourValue(0);
        // The palette swatch already left the shared chooser on the picked colour, so Cancel
        // applies that colour to the background.
        QTest::newRow("Cancel after a palette picker")
            << true << std::optional<ColourValue>() << picked << picked;
        // Choosing the value the background already starts with still clears the canvas, takes a
        // snapshot and enables UNDO.
        QTest::newRow("OK on the same colour")
            << false << std::optional<ColourValue>(white) << ColourValue(0) << white;
    }
    void backgroundColour()
    {
        QFETCH(bool, paletteFirst);
        QFETCH(std::optional<ColourValue>, chosen);
        QFETCH(ColourValue, chooserOpensOn);
        QFETCH(ColourValue, expected);

        WindowFixture w;
        if (paletteFirst) {
            // The queued result is taken by the palette swatch's chooser, which leaves the shared
            // chooser on that colour for the background swatch.
            w.dialogs.colourResult(rsx::makeColour(1, 128, 255));
            w.ui.paletteSwatch2->click();
        }
        drawLikeRun(w.form);
        // UNDO is disabled here, so the later isEnabled check proves that the background command
        // enabled it.
        w.ui.undoButton->setEnabled(false);

        // The answers are chained in the order they are asked: first the question, then the
        // chooser's result.
        w.dialogs.answer(MsgAnswer::Yes).colourResult(chosen);
        w.focusElsewhere();
        w.ui.backgroundSwatch->click();
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        compareQuestion(w.dialogs.messages.front(), kBackgroundPrompt,
                        QStringLiteral("Background Colour"), MsgIcon::Critical);
        // back() is the request made by this click; when paletteFirst is set, an earlier request
        // from the palette swatch comes before it.
        QCOMPARE(w.dialogs.colourRequests.back(), chooserOpensOn);

        QCOMPARE(w.form.document().canvas().backcolour(), expected);
        QCOMPARE(rsx::buttonColour(w.ui.backgroundSwatch), expected);
        QCOMPARE(w.form.document().canvas().image(), blankImage(expected));
        // The snapshot is taken after clearing to the new colour, which is why the UNDO below
        // shows a blank canvas and not the design.
        QCOMPARE(w.form.document().undoSnapshot().pixels(), blankImage(expected));
        QVERIFY(w.ui.undoButton->isEnabled());
        QCOMPARE(w.focus(), w.ui.drawButton);

        // UNDO shows the blank canvas in the new colour, not the design.
        w.ui.undoButton->click();
        QCOMPARE(w.form.document().canvas().image(), blankImage(expected));
    }

    void backgroundColourAnsweredNo()
    {
        WindowFixture w;
        drawLikeRun(w.form);
        const QImage drawn = w.form.document().canvas().image();
        const rsx::CanvasImage snapshot = w.form.document().undoSnapshot();

        w.dialogs.answer(MsgAnswer::No);
        w.ui.backgroundSwatch->click();
        QVERIFY(w.dialogs.allUsed());
        // Answering No ends the command before the colour chooser is opened.
        QVERIFY(w.dialogs.colourRequests.empty());
        QCOMPARE(w.form.document().canvas().image(), drawn);
        // On No, the background keeps its starting value, and the swatch still shows that same
        // value.
        QCOMPARE(w.form.document().canvas().backcolour(), ColourValue(16777215));
        QCOMPARE(rsx::buttonColour(w.ui.backgroundSwatch), ColourValue(16777215));
        // On No, the run's snapshot is left exactly as it was, so UNDO would still restore the
        // picture from before the run.
        QVERIFY(w.form.document().undoSnapshot() == snapshot);
        QVERIFY(w.ui.undoButton->isEnabled());
    }
};

RSX_TEST_MAIN(CanvasCommandsTest)
#include "tst_canvascommands.moc"
