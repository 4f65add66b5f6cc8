#include "Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rosetrix"));
    // The window lives until the event loop has ended, also when Quit is
    // chosen in the middle of a drawing run.
    rsx::Form1 window;
    window.show();
    return QApplication::exec();
}
