// The design document without any window: Load, the background, UNDO, CLEAR,
// a run, the steps each change records, and the change counter.

#include "DesignDocument.h"
#include "DocumentScripts.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "StepDescription.h"
#include "TraceTarget.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using rsx::DesignDocument;
using rsx::Field;
using rsx::FieldValue;
using rsx::MsgAnswer;
using Change = rsx::DesignDocument::Change;

namespace {

constexpr rsx::ColourValue kDark = rsxtest::kScriptDark;
constexpr rsx::ColourValue kWhite = 16777215;
using Answers = rsxtest::ScriptedQuestions;

FieldValue number(int value)
{
    return rsxtest::numberValue(value);
}

bool blank(const rsx::DesignCanvas &canvas)
{
    const QImage image = canvas.image();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

QStringList stepKinds(const rsx::HistoryStore &history)
{
    QStringList kinds;
    const char *names[] = {"Draw", "Clear", "Background", "Undo", "Load"};
    for (int i = 0; i < history.size(); ++i)
        kinds << QString::fromLatin1(names[int(history.at(i).kind)]);
    return kinds;
}

} // namespace

class DocumentTest : public QObject {
    Q_OBJECT

private slots:
    void stepsOfEachChange_data() { rsxtest::addDocumentScripts(); }
    void stepsOfEachChange()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, steps);
        QTemporaryDir dir;
        const QString dark = rsxtest::darkDesign(dir);
        Answers answers;
        DesignDocument document(answers);
        rsxtest::runOnDocument(document, answers, commands, dark);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(stepKinds(document.history()), steps);
        // Each step holds the canvas as the change left it.
        if (!steps.isEmpty()) {
            const rsx::HistoryStep &last = document.history().at(document.history().current());
            QCOMPARE(last.unpackedPixels(), document.canvas().image());
            QCOMPARE(last.background, document.background());
        }
    }

    // The background is held once: the canvas's colour is the design's, the
    // swatch shows it, and Reset ALL whitens the swatch only.
    void backgroundHeldOnce()
    {
        Answers answers;
        DesignDocument document(answers);
        QVERIFY(document.draw());
        document.changeBackground(kDark);
        QCOMPARE(document.canvas().backcolour(), kDark);
        QCOMPARE(document.design().backcolour, kDark);
        QCOMPARE(document.field(Field::BackColour).number, kDark);
        QCOMPARE(document.panel().field(Field::BackColour).number, kDark); // the swatch
        QVERIFY(blank(document.canvas()));
        QVERIFY(document.undoAvailable());

        document.panel().resetAll();
        QCOMPARE(document.panel().field(Field::BackColour).number, kWhite);
        QCOMPARE(document.design().backcolour, kDark);
        QCOMPARE(document.designText(),
                 rsx::formatParameters(rsx::parameterValuesOf(document.design())));

        // Going back to the first step brings its background back, canvas and swatch.
        document.stepBack();
        QCOMPARE(document.background(), kWhite);
        QCOMPARE(document.panel().field(Field::BackColour).number, kWhite);
        QVERIFY(!blank(document.canvas()));
    }

    void undoAndClear()
    {
        Answers answers;
        DesignDocument document(answers);
        QVERIFY(!document.undoAvailable());
        QVERIFY(document.draw());
        QVERIFY(document.undoAvailable());
        const QImage drawn = document.canvas().image();
        document.clear();
        QVERIFY(blank(document.canvas()));
        document.undo();
        QCOMPARE(document.canvas().image(), drawn);
        QVERIFY(!document.undoAvailable());
        // UNDO after UNDO goes back to what the last snapshot kept: the
        // drawing again, not a blank canvas.
        document.undo();
        QCOMPARE(document.canvas().image(), drawn);
    }

    // What each change tells, and that every change moves the counter once.
    void changeCounter_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("told"); // the flags that must be among those told
        QTest::newRow("a setting") << 0 << int(Change::Settings);
        QTest::newRow("the background")
            << 1 << int(Change::Background | Change::Canvas | Change::Undo | Change::History);
        QTest::newRow("a run") << 2 << int(Change::Run | Change::Canvas | Change::History);
        QTest::newRow("clear") << 3 << int(Change::Canvas | Change::Undo | Change::History);
        QTest::newRow("the same setting again") << 4 << 0;
    }
    void changeCounter()
    {
        QFETCH(int, action);
        QFETCH(int, told);
        Answers answers;
        DesignDocument document(answers);
        QVERIFY(document.applyField(Field::LargeWheel, number(150)));
        QSignalSpy spy(&document, &DesignDocument::changed);
        const std::uint64_t before = document.changes();
        switch (action) {
        case 0:
            QVERIFY(document.applyField(Field::LargeWheel, number(160)));
            break;
        case 1:
            document.changeBackground(kDark);
            break;
        case 2:
            QVERIFY(document.draw());
            break;
        case 3:
            document.clear();
            break;
        case 4:
            QVERIFY(document.applyField(Field::LargeWheel, number(150)));
            break;
        }
        QCOMPARE(document.changes(), before + std::uint64_t(spy.count()));
        DesignDocument::Changes all;
        for (const QList<QVariant> &call : spy)
            all |= call.at(0).value<DesignDocument::Changes>();
        QCOMPARE(int(all) & told, told);
        if (told == 0)
            QCOMPARE(spy.count(), 0);
    }

    // Between curves a view may stop the run or change the settings; the
    // next curve draws with what the settings are then.
    void runBetweenCurves()
    {
        Answers answers;
        DesignDocument document(answers);
        std::ostringstream trace;
        rsx::TraceTarget tracer(trace);
        document.setTraceTarget(&tracer);
        QVERIFY(document.applyField(Field::AutoRotate, number(1)));
        QVERIFY(document.applyField(Field::RotateDegree, number(60)));
        int moments = 0;
        std::vector<rsx::RunPhase> phases;
        connect(&document, &DesignDocument::runPhase, this,
                [&](rsx::RunPhase phase) { phases.push_back(phase); });
        connect(&document, &DesignDocument::runYields, this, [&] {
            ++moments;
            if (moments == 2) {
                FieldValue colours = document.field(Field::Colours);
                colours.colours[0] = 0x00ff00;
                document.applyField(Field::Colours, colours);
            }
            if (moments == 3)
                document.requestStop();
        });
        QVERIFY(document.draw());
        QCOMPARE(moments, 3);
        QCOMPARE(phases, (std::vector<rsx::RunPhase>{rsx::RunPhase::Starting, rsx::RunPhase::PenSet,
                                                     rsx::RunPhase::Ended}));
        QVERIFY(!document.stopRequested());
        QVERIFY(document.undoAvailable());
        QVERIFY(!document.isDrawing());
        // The colour set between curves 1 and 2 drew curve 2.
        QVERIFY(QString::fromStdString(trace.str()).contains(QString::number(0x00ff00)));

        // A closed document draws no more.
        document.close();
        QVERIFY(!document.draw());
    }

    void loadAndSave()
    {
        QTemporaryDir dir;
        Answers answers;
        DesignDocument document(answers);
        QVERIFY(document.applyField(Field::LargeWheel, number(170)));
        const QString path = dir.filePath(QStringLiteral("wheel.rsx"));
        QVERIFY(document.saveFile(path));

        DesignDocument other(answers);
        QSignalSpy chosen(&other, &DesignDocument::fileChosen);
        QCOMPARE(other.loadFile(path), rsx::LoadOutcome::Loaded);
        QCOMPARE(other.field(Field::LargeWheel).number, 170);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("wheel.rsx"));
        QCOMPARE(other.designText(), document.designText());

        // A folder cannot be written: told, and false.
        answers.answers.push_back(MsgAnswer::Ok);
        QVERIFY(!other.saveFile(dir.path()));
        QCOMPARE(answers.asked.back().title, QStringLiteral("Design parameters not saved"));
    }
};

QTEST_GUILESS_MAIN(DocumentTest)
#include "tst_document.moc"
