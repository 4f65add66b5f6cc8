#include "RenderJob.h"

#include "HeadlessQuestions.h"

#include "DesignDocument.h"
#include "ExportFormats.h"
#include "OutputFile.h"
#include "ParameterFile.h"
#include "ParameterValues.h"
#include "PenGroups.h"
#include "PieceCheck.h"
#include "PlotDrawing.h"
#include "TraceTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <sstream>

namespace rsx::render {

namespace {

// Each message starts with the prefix of the design at work: the program's
// name, and the design's own when several are drawn.
void printError(const QString &prefix, const QString &text)
{
    QString line = prefix + text;
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// Reports the failure messages; true when there was one.
bool reportFailures(HeadlessQuestions &dialogs)
{
    const std::vector<MessageRequest> failures = dialogs.takeFailures();
    for (const MessageRequest &failure : failures)
        printError(dialogs.prefix(), messageText(failure));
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

// The picture or animation of -o, in the format of the table it names.
bool writePicture(const RenderOptions &options, const CanvasImage &picture,
                  const DesignDocument &document, QString *error)
{
    ExportOptions chosen = options.picture;
    chosen.pens = exportPens(document.design());
    if (exportFormat(chosen.format).carriesDesign)
        chosen.design = document.designText();
    return writeExport(picture, chosen, outputPath(options.image), error);
}

// Why the design file cannot be read, or an empty string.
QString whyUnreadable(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return {};
}

// Writes one --set into its control as code of the window does: a change of
// value, state or selection runs that control's rule. Returns an empty
// string, or why the control cannot take the value at this moment (the
// small wheel's limit depends on the large wheel as it is now).
QString applyAssignment(DesignDocument &document, const Assignment &a)
{
    const FieldInfo &field = *a.field;
    if (document.applyField(field.id, a))
        return {};
    const auto [lowest, highest] = document.range(field.id);
    QString hint;
    if (field.id == Field::SmallWheel)
        hint = QStringLiteral(" while largewheel is %1 (set largewheel first)")
                   .arg(document.field(Field::LargeWheel).number);
    return QStringLiteral("%1 takes %2 to %3%4")
        .arg(QLatin1String(field.name))
        .arg(lowest)
        .arg(highest)
        .arg(hint);
}

// One design, its output names expanded. Several designs: each message
// names the design in its prefix, and a refused --set is no usage error of
// the whole line (the synopsis is not repeated).
ExitStatus runDesign(const RenderOptions &options, const QString &prefix, bool several)
{
    HeadlessQuestions dialogs;
    dialogs.setPrefix(prefix);
    // No history: the renderer draws once and writes what it drew.
    DesignDocument document(dialogs, DesignDocument::Keeps::NothingButNow);
    const auto printError = [&prefix](const QString &text) { render::printError(prefix, text); };

    if (!options.design.isEmpty()) {
        // A design that cannot be read is named with the reason, in the
        // terms of a command line rather than of the window's open dialog.
        const QString unreadable = whyUnreadable(options.design);
        if (!unreadable.isEmpty()) {
            printError(several ? QStringLiteral("cannot open the design: %1").arg(unreadable)
                               : QStringLiteral("cannot open the design %1: %2")
                                     .arg(QDir::toNativeSeparators(options.design), unreadable));
            return ExitStatus::LoadFailed;
        }
        // Load finds the file by its full name.
        document.loadFile(QFileInfo(options.design).absoluteFilePath());
        if (reportFailures(dialogs))
            return ExitStatus::LoadFailed;
    }
    if (options.designText) {
        document.loadText(*options.designText);
        if (reportFailures(dialogs))
            return ExitStatus::LoadFailed;
    }

    for (const Assignment &assignment : options.assignments) {
        const QString refused = applyAssignment(document, assignment);
        if (!refused.isEmpty()) {
            const QString error = QStringLiteral("--set %1: %2").arg(assignment.argument, refused);
            if (several)
                printError(error);
            else
                std::fputs(usageError(error).toUtf8().constData(), stderr);
            return ExitStatus::Usage;
        }
        if (reportFailures(dialogs))
            return ExitStatus::Usage;
    }

    // The piece and the colour flow given replace those of the design loaded.
    if (!options.extras.empty()) {
        const DesignExtras extras = options.extras.appliedTo(document.extras());
        if (const std::string problem = pieceProblem(extras.piece); !problem.empty()) {
            printError(QString::fromStdString(problem));
            return ExitStatus::Usage;
        }
        document.setExtras(extras);
    }

    if (!options.rsxOut.isEmpty()) {
        const QString error = saveParameterFile(
            outputPath(options.rsxOut), parameterValuesOf(document.design()), document.extras());
        if (!error.isEmpty()) {
            printError(cannotWriteMessage(options.rsxOut, error));
            return ExitStatus::WriteFailed;
        }
    }

    // Variations instead of the design's own drawing.
    if (options.vary.given())
        return writeVariations(options, document, printError) ? ExitStatus::Success
                                                              : ExitStatus::WriteFailed;

    if (!options.draws())
        return ExitStatus::Success;

    std::ostringstream trace;
    TraceTarget tracer(trace);
    if (!options.trace.isEmpty())
        document.setTraceTarget(&tracer);
    document.draw();
    document.setTraceTarget(nullptr);
    if (reportFailures(dialogs))
        return ExitStatus::RunRefused;

    QString error;
    if (!options.trace.isEmpty() && !writeTrace(options.trace, trace.str(), &error)) {
        printError(error);
        return ExitStatus::WriteFailed;
    }
    if (!options.image.isEmpty() &&
        !writePicture(options, document.canvas().snapshot(), document, &error)) {
        printError(error);
        return ExitStatus::WriteFailed;
    }
    if (options.plotFigures) {
        // The file is written, so there is something to plot.
        PlotFigures before, after;
        ExportOptions chosen = options.picture;
        chosen.pens = exportPens(document.design());
        if (plotFiguresOf(document.canvas().snapshot(), chosen, &before, &after, &error)) {
            printError(QStringLiteral("as drawn: ") + plotFiguresText(before));
            printError(QStringLiteral("plot-ready: ") + plotFiguresText(after));
        }
    }
    return ExitStatus::Success;
}

// The designs of the command line, each "-" replaced by the list on
// standard input: one file a line, blank lines left out.
QStringList designList(const QStringList &given)
{
    QStringList designs;
    for (const QString &design : given) {
        if (design != QLatin1String("-")) {
            designs << design;
            continue;
        }
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            continue;
        for (QByteArray line : input.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.trimmed().isEmpty())
                designs << QString::fromLocal8Bit(line);
        }
    }
    return designs;
}

// Why the outputs of the jobs cannot all be written, or an empty string:
// two designs would write one file, or a design's output would replace a
// design drawn after it. Names are compared as absolute paths.
QString clashOf(const std::vector<RenderOptions> &jobs, const RenderOptions &given)
{
    const auto key = [](const QString &path) {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    };
    QHash<QString, std::size_t> readBy; // the last design that reads each file
    for (std::size_t k = 0; k < jobs.size(); ++k)
        readBy.insert(key(jobs[k].design), k);
    QHash<QString, std::size_t> writtenBy;
    // The options as given, for messages.
    const std::pair<const char *, QString> outputs[] = {
        {"-o", given.image}, {"--trace", given.trace}, {"--rsx-out", given.rsxOut}};
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const RenderOptions &job = jobs[k];
        const QString written[] = {job.image, job.trace, job.rsxOut};
        for (int o = 0; o < 3; ++o) {
            if (written[o].isEmpty())
                continue;
            const QString path = key(written[o]);
            const QString option =
                QLatin1String(outputs[o].first) + QLatin1Char(' ') + outputs[o].second;
            if (const auto other = writtenBy.constFind(path); other != writtenBy.constEnd())
                return QStringLiteral("%1: %2 and %3 would both be written to %4")
                    .arg(option, QDir::toNativeSeparators(jobs[*other].design),
                         QDir::toNativeSeparators(job.design),
                         QDir::toNativeSeparators(written[o]));
            writtenBy.insert(path, k);
            if (const auto reader = readBy.constFind(path);
                reader != readBy.constEnd() && *reader > k)
                return QStringLiteral("%1: %2 would be written to %3, a design drawn after it")
                    .arg(option, QDir::toNativeSeparators(job.design),
                         QDir::toNativeSeparators(written[o]));
        }
    }
    return {};
}

} // namespace

ExitStatus runJob(const RenderOptions &options)
{
    const QString program = QStringLiteral("rosetrix-render: ");
    if (!options.several())
        return runDesign(options.forDesign(options.design, 1, 1), program, false);

    const QStringList designs = designList(options.designs);
    if (designs.isEmpty()) {
        std::fputs(usageError(QStringLiteral("the list on standard input names no design"))
                       .toUtf8()
                       .constData(),
                   stderr);
        return ExitStatus::Usage;
    }
    const int count = int(designs.size());
    std::vector<RenderOptions> jobs;
    for (int k = 0; k < count; ++k)
        jobs.push_back(options.forDesign(designs[k], k + 1, count));
    // Nothing is written unless every design has files of its own.
    if (const QString clash = clashOf(jobs, options); !clash.isEmpty()) {
        std::fputs(usageError(clash).toUtf8().constData(), stderr);
        return ExitStatus::Usage;
    }

    int failed = 0;
    ExitStatus last = ExitStatus::Success;
    for (const RenderOptions &job : jobs) {
        last = runDesign(job, program + QDir::toNativeSeparators(job.design) + QLatin1String(": "),
                         true);
        if (last != ExitStatus::Success)
            ++failed;
    }
    if (count == 1)
        return last;
    if (failed == 0)
        return ExitStatus::Success;
    printError(program, QStringLiteral("%1 of %2 designs failed").arg(failed).arg(count));
    return failed == count ? ExitStatus::AllFailed : ExitStatus::SomeFailed;
}

} // namespace rsx::render
