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

#include <deque>

using rsx::ColourValue;
using rsx::DesignDocument;
using rsx::Field;
using rsx::FieldValue;
using rsx::MsgAnswer;
using rsxtest::WindowFixture;

namespace {

constexpr ColourValue kBlue = 0xff0000;
constexpr ColourValue kDark = 0x202020;

class Answers : public rsx::Questions {
public:
    std::deque<MsgAnswer> answers;
    MsgAnswer message(const rsx::MessageRequest &) override
    {
        if (answers.empty())
            return MsgAnswer::Ok;
        const MsgAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

FieldValue number(int value)
{
    FieldValue v;
    v.number = value;
    return v;
}

QString darkDesign(const QTemporaryDir &dir)
{
    Answers none;
    DesignDocument writer(none, DesignDocument::Keeps::NothingButNow);
    writer.changeBackground(kDark);
    const QString path = dir.filePath(QStringLiteral("dark.rsx"));
    if (!writer.saveFile(path))
        QTest::qFail("the design could not be written", __FILE__, __LINE__);
    return path;
}

// The commands on a document alone.
void runOnDocument(DesignDocument &document, Answers &answers, const QStringList &commands,
                   const QString &dark)
{
    for (const QString &command : commands) {
        if (command == QLatin1String("draw")) {
            document.draw();
        } else if (command == QLatin1String("refused")) {
            document.applyField(Field::AutoHole, number(1));
            document.applyField(Field::HoleNumber, number(0));
            document.draw();
        } else if (command == QLatin1String("wheels")) {
            document.applyField(Field::LargeWheel,
                                number(document.field(Field::LargeWheel).number + 10));
        } else if (command == QLatin1String("undo")) {
            document.undo();
        } else if (command == QLatin1String("clear")) {
            document.clear();
        } else if (command == QLatin1String("background")) {
            document.changeBackground(kBlue);
        } else if (command.startsWith(QLatin1String("load-"))) {
            answers.answers.push_back(command == QLatin1String("load-yes") ? MsgAnswer::Yes
                                                                           : MsgAnswer::No);
            document.loadFile(dark);
        } else if (command == QLatin1String("back")) {
            document.stepBack();
        } else if (command == QLatin1String("use")) {
            document.useHistoryDesign(0);
        }
    }
}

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
            w.dialogs.answer(MsgAnswer::Yes).colourResult(kBlue);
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
        const QString dark = darkDesign(dir);

        Answers answers;
        DesignDocument alone(answers);
        runOnDocument(alone, answers, commands, dark);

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
