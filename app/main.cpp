#include "CommandLine.h"
#include "Form1.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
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
