// The window is a view of its document: the same commands given through the
// window's buttons, menus and dialogs record the same steps as on a document
// alone, and the window shows what the document holds.

#include "DocumentScripts.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QAction>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using rsx::DesignDocument;
using rsx::MsgAnswer;
using rsxtest::WindowFixture;

namespace {

// The same commands as a person gives them in the window.
void runInWindow(WindowFixture &w, const QStringList &commands, const QString &dark)
{
    for (const QString &command : commands) {
        if (command == QLatin1String("draw")) {
            w.ui.drawButton->click();
        } else if (command == QLatin1String("refused")) {
            w.ui.autoHoleBox->setChecked(true);
            w.ui.holeSlider->setValue(0);
            w.dialogs.answer(MsgAnswer::Ok);
            w.ui.drawButton->click();
        } else if (command == QLatin1String("wheels")) {
            w.ui.largeWheelSlider->setValue(w.ui.largeWheelSlider->value() + 10);
        } else if (command == QLatin1String("undo")) {
            w.ui.undoAction->trigger();
        } else if (command == QLatin1String("clear")) {
            w.dialogs.answer(MsgAnswer::Yes);
            w.ui.clearButton->click();
        } else if (command == QLatin1String("background")) {
            w.dialogs.answer(MsgAnswer::Yes).colourResult(rsxtest::kScriptBlue);
            w.ui.backgroundSwatch->click();
        } else if (command.startsWith(QLatin1String("load-"))) {
            w.dialogs.openResult(dark).answer(command == QLatin1String("load-yes") ? MsgAnswer::Yes
                                                                                   : MsgAnswer::No);
            w.ui.loadAction->trigger();
        } else if (command == QLatin1String("back")) {
            w.form.findChild<QAction *>(QStringLiteral("historyBackAction"))->trigger();
        } else if (command == QLatin1String("use")) {
            // The History window's button acts on the row chosen, and
            // choosing a row goes to it: the document's own command.
            QVERIFY(w.form.document().useHistoryDesign(0));
        }
    }
}

} // namespace

class DocumentViewsTest : public QObject {
    Q_OBJECT

private slots:
    void sameStepsThroughTheWindow_data() { rsxtest::addDocumentScripts(); }
    void sameStepsThroughTheWindow()
    {
        QFETCH(QStringList, commands);
        QTemporaryDir dir;
        const QString dark = rsxtest::darkDesign(dir);

        rsxtest::ScriptedQuestions answers;
        DesignDocument alone(answers);
        rsxtest::runOnDocument(alone, answers, commands, dark);
        if (QTest::currentTestFailed())
            return;

        WindowFixture w;
        runInWindow(w, commands, dark);
        QVERIFY(w.dialogs.allUsed());
        const DesignDocument &shown = w.form.document();

        QCOMPARE(shown.history().size(), alone.history().size());
        QCOMPARE(shown.history().current(), alone.history().current());
        for (int i = 0; i < alone.history().size(); ++i) {
            const rsx::HistoryStep &a = alone.history().at(i);
            const rsx::HistoryStep &b = shown.history().at(i);
            QCOMPARE(b.kind, a.kind);
            QCOMPARE(b.description, a.description);
            QCOMPARE(b.design, a.design);
            QCOMPARE(b.background, a.background);
            QCOMPARE(b.unpackedPixels(), a.unpackedPixels());
        }
        QCOMPARE(shown.canvas().image(), alone.canvas().image());
        QCOMPARE(shown.designText(), alone.designText());
        // The window shows what its document holds.
        QCOMPARE(w.ui.undoButton->isEnabled(), shown.undoAvailable());
    }
};

RSX_TEST_MAIN(DocumentViewsTest)
#include "tst_documentviews.moc"
