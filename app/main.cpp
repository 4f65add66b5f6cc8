#include "CommandLine.h"
#include "DisplayCheck.h"
#include "Form1.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// No window can open: the command line is still answered (--help, --version
// and its errors need no display), and a start says in one line why it ends.
int withoutDisplay(int argc, char *argv[], const QString &why)
{
    QCoreApplication app(argc, argv);
    rsx::setApplicationIdentity();
    QString designPath;
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (const auto status =
            rsx::readCommandLine(QCoreApplication::arguments(), out, err, designPath))
        return *status;
    err << "rosetrix: cannot open the window: no display could be reached (" << why
        << "). Use rosetrix-render to draw designs without a window.\n";
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Asked before the application is made: Qt's window platform aborts the
    // program when it finds no display.
    if (const QString why = rsx::whyNoDisplay(argc, argv); !why.isEmpty())
        return withoutDisplay(argc, argv, why);

    QApplication app(argc, argv);
    rsx::setApplicationIdentity();

    // Qt has taken its own options (-platform, -style...) out by now; the
    // rest is read before any window opens.
    QString designPath;
    {
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const auto status =
                rsx::readCommandLine(QCoreApplication::arguments(), out, err, designPath))
            return *status;
    }

    // The window lives until the event loop has ended, also when Quit is
    // chosen in the middle of a drawing run.
    rsx::Form1 window;
    window.setKeepsHistory(true);
    window.show();
    rsx::openDesignAtStart(window, designPath);
    return QApplication::exec();
}
