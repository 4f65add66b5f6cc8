#include "RenderJob.h"

#include "HeadlessDialogs.h"
#include "PanelSetter.h"

#include "CanvasExport.h"
#include "Form1.h"
#include "OutputFile.h"
#include "ParameterFile.h"
#include "ParameterValues.h"
#include "TraceTarget.h"

#include <QFileInfo>

#include <cstdio>
#include <sstream>

namespace rsx::render {

namespace {

void printError(const QString &text)
{
    QString line = QStringLiteral("rosetrix-render: ") + text;
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// Reports the window's failure messages; true when there was one.
bool reportFailures(HeadlessDialogs &dialogs)
{
    const std::vector<MessageRequest> failures = dialogs.takeFailures();
    for (const MessageRequest &failure : failures)
        printError(messageText(failure));
    return !failures.empty();
}

bool writeToStandardOutput(const std::string &text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}

bool writeTrace(const QString &path, const std::string &text, QString *error)
{
    if (path == QLatin1String("-")) {
        if (writeToStandardOutput(text))
            return true;
        *error = QStringLiteral("Cannot write the trace to standard output.");
        return false;
    }
    const QString reason =
        writeOutputFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (reason.isEmpty())
        return true;
    *error = cannotWriteMessage(path, reason);
    return false;
}

// "-" stands for standard output, which the file writer writes directly.
QString outputPath(const QString &path)
{
    return path == QLatin1String("-") ? QStringLiteral("/dev/stdout") : path;
}

bool writeImage(const RenderOptions &options, const CanvasImage &picture, QString *error)
{
    const QString path = outputPath(options.image);
    switch (options.imageFormat) {
    case ImageFormat::Bmp:
        return writeBitmap(picture, path, error);
    case ImageFormat::Png: {
        PngOptions png;
        png.scale = options.scale;
        png.width = options.width;
        png.transparent = options.transparent;
        return writePng(picture, png, path, error);
    }
    case ImageFormat::Svg: {
        SvgOptions svg;
        svg.transparent = options.transparent;
        svg.layers = options.layers;
        return writeSvg(picture, path, error, svg);
    }
    case ImageFormat::Pdf: {
        PdfOptions pdf;
        pdf.paper = options.paper;
        pdf.transparent = options.transparent;
        return writePdf(picture, pdf, path, error);
    }
    }
    return false;
}

} // namespace

ExitStatus runJob(const RenderOptions &options)
{
    // The Load command finds the file by its full name.
    const QString design =
        options.design.isEmpty() ? QString() : QFileInfo(options.design).absoluteFilePath();
    HeadlessDialogs dialogs(design);
    Form1 window;
    window.setDialogs(&dialogs);

    if (!options.design.isEmpty()) {
        window.loadDesign();
        if (reportFailures(dialogs))
            return ExitStatus::LoadFailed;
    }

    for (const Assignment &assignment : options.assignments) {
        const QString refused = applyAssignment(window, assignment);
        if (!refused.isEmpty()) {
            std::fputs(usageError(QStringLiteral("--set %1: %2").arg(assignment.argument, refused))
                           .toUtf8()
                           .constData(),
                       stderr);
            return ExitStatus::Usage;
        }
        if (reportFailures(dialogs))
            return ExitStatus::Usage;
    }

    if (!options.rsxOut.isEmpty()) {
        const QString error = saveParameterFile(outputPath(options.rsxOut),
                                                parameterValuesOf(window.readParameters()));
        if (!error.isEmpty()) {
            printError(cannotWriteMessage(options.rsxOut, error));
            return ExitStatus::WriteFailed;
        }
    }

    if (!options.draws())
        return ExitStatus::Success;

    std::ostringstream trace;
    TraceTarget tracer(trace);
    if (!options.trace.isEmpty())
        window.setTraceTarget(&tracer);
    window.drawdesign();
    window.setTraceTarget(nullptr);
    if (reportFailures(dialogs))
        return ExitStatus::RunRefused;

    QString error;
    if (!options.trace.isEmpty() && !writeTrace(options.trace, trace.str(), &error)) {
        printError(error);
        return ExitStatus::WriteFailed;
    }
    if (!options.image.isEmpty() && !writeImage(options, window.canvas().snapshot(), &error)) {
        printError(error);
        return ExitStatus::WriteFailed;
    }
    return ExitStatus::Success;
}

} // namespace rsx::render
