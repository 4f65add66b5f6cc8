// The history of canvas steps: every step can be visited again, pixel for
// pixel; a DRAW's settings come back with "Use this design"; a new step from
// an earlier one starts a new branch; the classic UNDO still goes back one.

#include "FieldValues.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using rsx::ColourValue;
using rsx::Field;
using rsx::FieldValue;
using rsx::MsgAnswer;
using rsxtest::WindowFixture;

namespace {

using rsxtest::number;
using rsxtest::text;

ColourValue randomColour(QRandomGenerator &random)
{
    return ColourValue(random.bounded(0x1000000));
}

// A random single curve, small enough to draw quickly.
void chooseDesign(WindowFixture &w, QRandomGenerator &random)
{
    const int large = 20 + random.bounded(120);
    QVERIFY(w.form.document().applyField(Field::LargeWheel, number(large)));
    const auto [low, high] = w.form.document().range(Field::SmallWheel);
    QVERIFY(w.form.document().applyField(Field::SmallWheel,
                                         number(low + random.bounded(high - low + 1))));
    const auto [holeLow, holeHigh] = w.form.document().range(Field::HoleNumber);
    QVERIFY(w.form.document().applyField(Field::HoleNumber,
                                         number(holeLow + random.bounded(holeHigh - holeLow + 1))));
    static const char *const modes[] = {"LINES", "DOTS", "CIRCLES"};
    QVERIFY(w.form.document().applyField(Field::DrawingMode, text(modes[random.bounded(3)])));
    static const char *const types[] = {"HYPOCYCLOID", "EPICYCLOID"};
    QVERIFY(w.form.document().applyField(Field::DesignType, text(types[random.bounded(2)])));
    QVERIFY(w.form.document().applyField(Field::Mirror, number(random.bounded(2))));
    FieldValue colours;
    for (ColourValue &c : colours.colours)
        c = randomColour(random);
    QVERIFY(w.form.document().applyField(Field::Colours, colours));
}

// The canvas and, for a DRAW, the settings, after each recorded step.
struct Expected {
    QImage canvas;
    std::string design;
};

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    // 200 random steps of every kind, with jumps back between them; then
    // each step the history still holds shows the canvas it left, and each
    // DRAW's design comes back exactly as Save writes it.
    void everyStepComesBack_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 20261213") << 20261213u;
    }
    void everyStepComesBack()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        WindowFixture w;
        std::map<std::uint64_t, Expected> expected;
        const auto recorded = [&](const std::string &design = std::string()) {
            const rsx::HistoryStore &history = w.form.document().history();
            expected[history.at(history.current()).serial] =
                Expected{w.form.document().canvas().image().copy(), design};
        };
        for (int step = 0; step < 200; ++step) {
            switch (random.bounded(10)) {
            case 0:
                w.dialogs.answer(MsgAnswer::Yes);
                w.form.clearButtonClicked();
                recorded();
                break;
            case 1:
                w.form.document().changeBackground(randomColour(random));
                recorded();
                break;
            case 2:
                w.form.undoClicked();
                recorded();
                break;
            case 3: {
                // A Load whose background is accepted.
                rsx::DesignParameters design = w.form.document().design();
                design.backcolour = (design.backcolour + 1 + random.bounded(1000)) & 0xffffff;
                const QString path = dir.filePath(QStringLiteral("load%1.rsx").arg(step));
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(QByteArray::fromStdString(
                    rsx::formatParameters(rsx::parameterValuesOf(design))));
                file.close();
                w.dialogs.answer(MsgAnswer::Yes);
                w.form.loadDesignFile(path);
                recorded();
                break;
            }
            case 4:
                // Back to an earlier step: the next one starts a new branch.
                if (random.bounded(4) == 0 && w.form.document().history().size() > 3)
                    w.form.document().goToStep(w.form.document().history().current() - 1 -
                                               random.bounded(3));
                --step;
                break;
            default:
                chooseDesign(w, random);
                const std::string design = w.form.document().designText();
                w.form.drawdesign();
                recorded(design);
                break;
            }
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(w.dialogs.allUsed());
        const rsx::HistoryStore &history = w.form.document().history();
        // The oldest steps went: the visits below see a full history.
        QVERIFY(history.dropped() > 0);

        // Visited from the newest back to the oldest and forward again.
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k < history.size(); ++k) {
                const int i = pass == 0 ? history.size() - 1 - k : k;
                w.form.document().goToStep(i);
                QCOMPARE(history.current(), i);
                const Expected &want = expected.at(history.at(i).serial);
                QVERIFY2(w.form.document().canvas().image() == want.canvas,
                         qPrintable(QStringLiteral("step %1").arg(i)));
                if (history.at(i).kind != rsx::StepKind::Draw)
                    continue;
                QVERIFY(w.form.document().useHistoryDesign(i));
                QCOMPARE(w.form.document().designText(), want.design);
            }
        }
        // No message but the questions of Clear and Load.
        for (const rsx::MessageRequest &asked : w.dialogs.messages)
            QVERIFY2(asked.buttons == rsx::MsgButtons::YesNo, qPrintable(asked.prompt));
    }

    // Going back keeps the canvas before the jump for the classic UNDO; a
    // step taken there drops the later ones; "Back" and "Forward" walk the
    // steps, by button and by shortcut, in the History window.
    void branchesAndUndo()
    {
        WindowFixture w;
        QRandomGenerator random(7);
        QImage after[3];
        for (QImage &image : after) {
            chooseDesign(w, random);
            w.form.drawdesign();
            image = w.form.document().canvas().image().copy();
        }
        w.form.showHistory();
        rsx::HistoryWindow *window = w.form.historyWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->list()->count(), 3);
        QVERIFY(!window->forwardButton()->isEnabled());

        window->backButton()->click();
        QCOMPARE(w.form.document().canvas().image(), after[1]);
        QCOMPARE(window->list()->currentRow(), 1);
        QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w.form.document().canvas().image(), after[0]);
        QTest::keyClick(&w.form, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w.form.document().canvas().image(), after[1]);

        // The classic UNDO brings back the canvas from before the jump, and
        // records that as a step of its own after the current one.
        w.ui.undoAction->trigger();
        QCOMPARE(w.form.document().canvas().image(), after[0]);
        QCOMPARE(w.form.document().history().size(), 3);
        QCOMPARE(w.form.document().history().at(2).kind, rsx::StepKind::Undo);
        QVERIFY(!w.ui.undoButton->isEnabled());

        // Choosing a row shows its step; a DRAW from there drops the rest.
        window->list()->setCurrentRow(0);
        QCOMPARE(w.form.document().canvas().image(), after[0]);
        w.form.drawdesign();
        QCOMPARE(w.form.document().history().size(), 2);
        QCOMPARE(window->list()->count(), 2);
        QCOMPARE(window->list()->currentRow(), 1);
    }

    // The window says when the oldest steps went.
    void droppedStepsAreNamed()
    {
        WindowFixture w;
        w.form.showHistory();
        QVERIFY(w.form.historyWindow()->droppedNote()->isHidden());
        for (int i = 0; i <= rsx::kHistoryMaxSteps; ++i)
            w.form.document().changeBackground(ColourValue(i));
        QCOMPARE(w.form.document().history().size(), rsx::kHistoryMaxSteps);
        QCOMPARE(w.form.document().history().dropped(), 1);
        QVERIFY(!w.form.historyWindow()->droppedNote()->isHidden());
        QVERIFY(w.form.historyWindow()->droppedNote()->text().contains(QStringLiteral("oldest")));
        // Not a DRAW: nothing to use.
        QVERIFY(!w.form.document().useHistoryDesign(0));
        QVERIFY(!w.form.historyWindow()->useDesignButton()->isEnabled());
    }

    // No two commands of the window share a key, and Ctrl+Z is still the
    // classic Undo.
    void shortcutsAreUnique()
    {
        WindowFixture w;
        w.form.showHistory();
        std::map<QString, QString> owners;
        const auto claim = [&](const QKeySequence &key, const QString &owner) {
            if (key.isEmpty())
                return;
            const QString name = key.toString(QKeySequence::PortableText);
            const auto [at, fresh] = owners.emplace(name, owner);
            QVERIFY2(fresh || at->second == owner,
                     qPrintable(name + QStringLiteral(": ") + at->second + QStringLiteral(" and ") +
                                owner));
        };
        for (const QAction *action : w.form.findChildren<QAction *>())
            for (const QKeySequence &key : action->shortcuts())
                claim(key, action->objectName() + action->text());
        for (const QShortcut *shortcut : w.form.findChildren<QShortcut *>())
            claim(shortcut->key(), QStringLiteral("shortcut ") + shortcut->objectName());
        QCOMPARE(w.ui.undoAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    }
};

RSX_TEST_MAIN(HistoryTest)
#include "tst_history.moc"
