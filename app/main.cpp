#include "CommandLine.h"
#include "DisplayCheck.h"
#include "Form1.h"

#include <QApplication>
#include <QByteArray>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// Names the program and reads its command line once the application exists:
// a status when the command line is answered already (--help, --version, an
// error), otherwise nothing, with the design to open in `designPath`.
std::optional<int> readArguments(QString &designPath)
{
    rsx::setApplicationIdentity();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return rsx::readCommandLine(QCoreApplication::arguments(), out, err, designPath);
}

// No window can open: the command line is still answered (--help, --version
// and its errors need no display), and a start says in one line why it ends.
int withoutDisplay(int argc, char *argv[], const QString &why)
{
    QCoreApplication app(argc, argv);
    QString designPath;
    if (const auto status = readArguments(designPath))
        return *status;
    QTextStream(stderr) << "rosetrix: cannot open the window: no display could be reached (" << why
                        << "). Use rosetrix-render to draw designs without a window.\n";
    return 1;
}

// --help-all among the options (not after "--", where it is a file name).
bool asksForAllHelp(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            return false;
        if (arg == "--help-all")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Asked before the application is made: Qt's window platform aborts the
    // program when it finds no display.
    if (const QString why = rsx::whyNoDisplay(argc, argv); !why.isEmpty()) {
        if (!asksForAllHelp(argc, argv))
            return withoutDisplay(argc, argv, why);
        // Qt's options are listed by the application that takes them, which
        // needs a platform: one that needs no display, and shows no window
        // before the help ends the program.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication app(argc, argv);
    // Qt has taken its own options (-platform, -style...) out by now; the
    // rest is read before any window opens.
    QString designPath;
    if (const auto status = readArguments(designPath))
        return *status;

    // The window lives until the event loop has ended, also when Quit is
    // chosen in the middle of a drawing run.
    rsx::Form1 window;
    window.setKeepsHistory(true);
    window.show();
    // The drawing a crash left is offered back before anything else opens.
    window.setKeepsSession(true);
    rsx::openDesignAtStart(window, designPath);
    return QApplication::exec();
}
