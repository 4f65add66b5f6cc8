#pragma once

#include <QStringList>
#include <QTest>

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

} // namespace rsxtest
