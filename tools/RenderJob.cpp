#include "RenderJob.h"

#include "HeadlessQuestions.h"

#include "DesignCanvas.h"
#include "DrawingHost.h"
#include "DrawingRun.h"
#include "ExportFormats.h"
#include "LoadCommand.h"
#include "OutputFile.h"
#include "PanelModel.h"
#include "ParameterFile.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "TraceTarget.h"

#include <QDir>
#include <QFile>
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

// Reports the failure messages; true when there was one.
bool reportFailures(HeadlessQuestions &dialogs)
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

// The picture or animation of -o, in the format of the table it names.
bool writePicture(const RenderOptions &options, const CanvasImage &picture,
                  const std::string &design, QString *error)
{
    ExportOptions chosen = options.picture;
    if (exportFormat(chosen.format).carriesDesign)
        chosen.design = design;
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

// The design and its canvas without a window: the panel model, the canvas
// with its undo snapshot, and the host of Load and of the drawing run.
class Session : public LoadHost, public DrawingHost {
public:
    PanelModel panel;
    DesignCanvas canvas;
    HeadlessQuestions questions;

    // ---- Load ----
    MsgAnswer ask(const MessageRequest &request) override { return questions.message(request); }
    void takesnapshot() override { m_undo = canvas.snapshot(); }
    void restoresnapshot() override
    {
        if (m_undo.isNull())
            canvas.clear();
        else
            canvas.restore(m_undo);
    }
    void clearWithUndo() override
    {
        takesnapshot();
        canvas.clear();
    }
    void offerBackground(ColourValue colour) override
    {
        if (ask(MessageRequest{QStringLiteral("The background colour will change and clear the "
                                              "current design. Do you want this to happen?"),
                               QStringLiteral("Load new Background Colour?"), MsgButtons::YesNo,
                               MsgIcon::Critical, MsgAnswer::Yes}) == MsgAnswer::Yes)
            changeBackground(colour);
    }
    void changeBackground(ColourValue colour)
    {
        canvas.setBackcolour(colour);
        panel.setBackgroundSwatch(colour);
        panel.setCanvasBackground(colour);
        clearWithUndo();
    }

    // ---- The drawing run ----
    void startRun() { m_settings = panel.design(); }
    const DesignParameters &settings() override { return m_settings; }
    void refuse(const std::string &prompt, const std::string &title) override
    {
        ask(MessageRequest{QString::fromStdString(prompt), QString::fromStdString(title),
                           MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok});
    }
    void phase(RunPhase) override {}
    // Nothing else happens while the renderer draws: the settings stay.
    bool betweenCurves(const RunProgress &) override { return true; }

private:
    CanvasImage m_undo;
    DesignParameters m_settings;
};

// Writes one --set into its control as code of the window does: a change of
// value, state or selection runs that control's rule. Returns an empty
// string, or why the control cannot take the value at this moment (the
// small wheel's limit depends on the large wheel as it is now).
QString applyAssignment(Session &session, const Assignment &a)
{
    const FieldInfo &field = *a.field;
    if (field.id == Field::BackColour) {
        session.changeBackground(a.number);
        return {};
    }
    if (session.panel.applyField(field.id, a))
        return {};
    const auto [lowest, highest] = session.panel.range(field.id);
    QString hint;
    if (field.id == Field::SmallWheel)
        hint = QStringLiteral(" while largewheel is %1 (set largewheel first)")
                   .arg(session.panel.field(Field::LargeWheel).number);
    return QStringLiteral("%1 takes %2 to %3%4")
        .arg(QLatin1String(field.name))
        .arg(lowest)
        .arg(highest)
        .arg(hint);
}

} // namespace

ExitStatus runJob(const RenderOptions &options)
{
    Session session;
    HeadlessQuestions &dialogs = session.questions;

    if (!options.design.isEmpty()) {
        // A design that cannot be read is named with the reason, in the
        // terms of a command line rather than of the window's open dialog.
        const QString unreadable = whyUnreadable(options.design);
        if (!unreadable.isEmpty()) {
            printError(QStringLiteral("cannot open the design %1: %2")
                           .arg(QDir::toNativeSeparators(options.design), unreadable));
            return ExitStatus::LoadFailed;
        }
        // Load finds the file by its full name.
        loadDesignFile(session.panel, QFileInfo(options.design).absoluteFilePath(), session);
        if (reportFailures(dialogs))
            return ExitStatus::LoadFailed;
    }
    if (options.designText) {
        loadDesignText(session.panel, *options.designText, session);
        if (reportFailures(dialogs))
            return ExitStatus::LoadFailed;
    }

    for (const Assignment &assignment : options.assignments) {
        const QString refused = applyAssignment(session, assignment);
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
                                                parameterValuesOf(session.panel.design()));
        if (!error.isEmpty()) {
            printError(cannotWriteMessage(options.rsxOut, error));
            return ExitStatus::WriteFailed;
        }
    }

    if (!options.draws())
        return ExitStatus::Success;

    std::ostringstream trace;
    TraceTarget tracer(trace);
    session.startRun();
    if (!options.trace.isEmpty()) {
        TeeTarget both(session.canvas, tracer);
        drawdesign(session, both);
    } else {
        drawdesign(session, session.canvas);
    }
    if (reportFailures(dialogs))
        return ExitStatus::RunRefused;

    QString error;
    if (!options.trace.isEmpty() && !writeTrace(options.trace, trace.str(), &error)) {
        printError(error);
        return ExitStatus::WriteFailed;
    }
    if (!options.image.isEmpty() &&
        !writePicture(options, session.canvas.snapshot(),
                      formatParameters(parameterValuesOf(session.panel.design())), &error)) {
        printError(error);
        return ExitStatus::WriteFailed;
    }
    return ExitStatus::Success;
}

} // namespace rsx::render
