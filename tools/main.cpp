// rosetrix-render: designs drawn from the command line, with no window and no
// display.

#include "RenderJob.h"
#include "RenderOptions.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

QtMessageHandler g_qtHandler = nullptr;

// Standard error carries the program's own messages. Qt's notice that it
// made up a runtime folder, which any run without a desktop session gets,
// is left out; every other message of Qt's passes.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, message);
    else
        std::fputs((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit(),
                   stderr);
}

// Each design of a run of several allocates the canvas, its snapshots and
// the picture (each some hundred kilobytes) and frees them again. By default
// glibc hands such blocks back to the system at once and the next design
// faults every page of them in again, which costs about as much as drawing
// and writing the design; kept in the heap, they are reused.
void keepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace rsx::render;

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (parsed.help) {
        std::fputs(usageText().toUtf8().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : int(ExitStatus::WriteFailed);
    }
    if (!parsed.options) {
        std::fputs(usageError(parsed.error).toUtf8().constData(), stderr);
        return int(ExitStatus::Usage);
    }

    if (parsed.options->several())
        keepFreedMemory();

    // None of the command line is Qt's to interpret.
    g_qtHandler = qInstallMessageHandler(quietHandler);
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Rosetrix"));
    // Every format the renderer writes is built into Qt or written by the
    // program itself: without plugin folders, writing an image loads none
    // of the image plugins installed (each a library to map and relocate),
    // and a plugin installed later cannot take over a format.
    QCoreApplication::setLibraryPaths({});
    return int(runJob(*parsed.options));
}
