#pragma once

#include "DesignDocument.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <vector>

// Sequences of a person's commands, run on the document alone and through
// the window: both must record the same steps. Each word is one command:
//   draw        DRAW with the settings as they are
//   refused     DRAW with automatic holes and no hole number (refused)
//   wheels      a larger wheel on the panel (no step)
//   undo        UNDO
//   clear       CLEAR, answered Yes
//   background  a blue background, answered Yes
//   load-yes    Load of a design on a dark background, its background taken
//   load-no     the same Load, its background declined
//   back        one step back in the history
//   use         "Use this design" on the first step
namespace rsxtest {

constexpr rsx::ColourValue kScriptBlue = 0xff0000; // as the file stores it: BGR
constexpr rsx::ColourValue kScriptDark = 0x202020;

inline void addDocumentScripts()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("steps");
    const auto row = [](const char *name, const char *commands, const char *steps) {
        QTest::newRow(name) << QString::fromLatin1(commands).split(QLatin1Char(' '),
                                                                   Qt::SkipEmptyParts)
                            << QString::fromLatin1(steps).split(QLatin1Char(' '),
                                                                Qt::SkipEmptyParts);
    };
    row("draw", "draw", "Draw");
    row("refused draw records nothing", "refused", "");
    row("settings record nothing", "wheels wheels", "");
    row("draw, undo", "draw undo", "Draw Undo");
    row("draw, clear, undo", "draw clear undo", "Draw Clear Undo");
    row("background", "draw background draw", "Draw Background Draw");
    row("load taking its background", "draw load-yes draw", "Draw Load Draw");
    row("load declining its background", "draw load-no draw", "Draw Draw");
    row("back, then a new branch", "draw wheels draw back draw", "Draw Draw");
    row("use a design", "draw wheels draw use draw", "Draw Draw Draw");
}

// Questions answered from a list; every question is kept. One with no
// answer prepared fails the test.
class ScriptedQuestions : public rsx::Questions {
public:
    std::deque<rsx::MsgAnswer> answers;
    std::vector<rsx::MessageRequest> asked;

    rsx::MsgAnswer message(const rsx::MessageRequest &request) override
    {
        asked.push_back(request);
        if (answers.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + request.title),
                         __FILE__, __LINE__);
            return rsx::MsgAnswer::Ok;
        }
        const rsx::MsgAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

inline rsx::FieldValue numberValue(int value)
{
    rsx::FieldValue v;
    v.number = value;
    return v;
}

// A design on a dark background, saved as Save saves it.
inline QString darkDesign(const QTemporaryDir &dir)
{
    ScriptedQuestions none;
    rsx::DesignDocument writer(none, rsx::DesignDocument::Keeps::NothingButNow);
    writer.changeBackground(kScriptDark);
    const QString path = dir.filePath(QStringLiteral("dark.rsx"));
    if (!writer.saveFile(path))
        QTest::qFail("the design could not be written", __FILE__, __LINE__);
    return path;
}

// The commands on a document alone, each checked as it goes.
inline void runOnDocument(rsx::DesignDocument &document, ScriptedQuestions &questions,
                          const QStringList &commands, const QString &dark)
{
    using rsx::Field;
    for (const QString &command : commands) {
        if (command == QLatin1String("draw")) {
            QVERIFY(document.draw());
        } else if (command == QLatin1String("refused")) {
            QVERIFY(document.applyField(Field::AutoHole, numberValue(1)));
            QVERIFY(document.applyField(Field::HoleNumber, numberValue(0)));
            questions.answers.push_back(rsx::MsgAnswer::Ok);
            QVERIFY(!document.draw());
        } else if (command == QLatin1String("wheels")) {
            QVERIFY(document.applyField(
                Field::LargeWheel, numberValue(document.field(Field::LargeWheel).number + 10)));
        } else if (command == QLatin1String("undo")) {
            document.undo();
        } else if (command == QLatin1String("clear")) {
            document.clear();
        } else if (command == QLatin1String("background")) {
            document.changeBackground(kScriptBlue);
        } else if (command.startsWith(QLatin1String("load-"))) {
            questions.answers.push_back(command == QLatin1String("load-yes") ? rsx::MsgAnswer::Yes
                                                                             : rsx::MsgAnswer::No);
            QCOMPARE(document.loadFile(dark), rsx::LoadOutcome::Loaded);
        } else if (command == QLatin1String("back")) {
            document.stepBack();
        } else if (command == QLatin1String("use")) {
            QVERIFY(document.useHistoryDesign(0));
        } else {
            QFAIL(qPrintable(QStringLiteral("no such command: ") + command));
        }
    }
    QVERIFY(questions.answers.empty());
}

} // namespace rsxtest
