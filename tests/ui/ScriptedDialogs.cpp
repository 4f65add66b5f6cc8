#include "ScriptedDialogs.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace rsxtest {

namespace {

// GCC 12 at -O2 reports a false "may be used uninitialized" for the move of an
// std::optional<QString> out of the queue.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <typename T> std::optional<T> takeFirst(std::deque<T> &queue, const QString &what)
{
    if (queue.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog, no answer prepared: ") + what),
                     __FILE__, __LINE__);
        return std::nullopt;
    }
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace

ScriptedDialogs &ScriptedDialogs::answer(rsx::MsgAnswer answer)
{
    m_answers.push_back(answer);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::colourResult(std::optional<rsx::ColourValue> colour)
{
    m_colours.push_back(colour);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::saveResult(std::optional<QString> path)
{
    m_saveNames.push_back(std::move(path));
    return *this;
}

ScriptedDialogs &ScriptedDialogs::openResult(std::optional<QString> path)
{
    m_openNames.push_back(std::move(path));
    return *this;
}

ScriptedDialogs &
ScriptedDialogs::exportOptionsResult(const std::optional<rsx::ExportChoices> &choices)
{
    m_exportOptions.push_back(choices);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::printResult(std::optional<QString> pdfPath)
{
    m_printFiles.push_back(std::move(pdfPath));
    return *this;
}

bool ScriptedDialogs::allUsed() const
{
    return m_answers.empty() && m_colours.empty() && m_saveNames.empty() && m_openNames.empty() &&
           m_exportOptions.empty() && m_printFiles.empty();
}

std::optional<rsx::ExportChoices> ScriptedDialogs::exportOptions(const rsx::ExportChoices &current)
{
    exportOptionsRequests.push_back(current);
    return takeFirst(m_exportOptions, QStringLiteral("export options")).value_or(std::nullopt);
}

namespace {

class ScriptedProgress : public rsx::ProgressReport {
public:
    explicit ScriptedProgress(ScriptedDialogs &dialogs) : m_dialogs(dialogs) {}
    void setDone(double done) override { m_dialogs.progressDone = done; }
    bool cancelled() const override { return m_dialogs.cancelProgress; }

private:
    ScriptedDialogs &m_dialogs;
};

} // namespace

std::unique_ptr<rsx::ProgressReport> ScriptedDialogs::progress(const QString &title,
                                                               const QString &)
{
    progressTitles.push_back(title);
    progressDone = -1;
    return std::make_unique<ScriptedProgress>(*this);
}

bool ScriptedDialogs::print(QPrinter &printer)
{
    ++printRequests;
    const std::optional<QString> path =
        takeFirst(m_printFiles, QStringLiteral("print")).value_or(std::nullopt);
    if (!path)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    return true;
}

void ScriptedDialogs::printPreview(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    paint(printer);
    previewSizes.push_back(QFileInfo(path).size());
}

rsx::MsgAnswer ScriptedDialogs::message(const rsx::MessageRequest &request)
{
    messages.push_back(request);
    const auto answer = takeFirst(m_answers, request.title + QStringLiteral(": ") + request.prompt);
    if (answer)
        return *answer;
    return request.buttons == rsx::MsgButtons::YesNo ? rsx::MsgAnswer::No : rsx::MsgAnswer::Ok;
}

std::optional<rsx::ColourValue> ScriptedDialogs::chooseColour(rsx::ColourValue initial)
{
    colourRequests.push_back(initial);
    return takeFirst(m_colours, QStringLiteral("colour chooser")).value_or(std::nullopt);
}

std::optional<QString> ScriptedDialogs::saveFileName(const rsx::FileRequest &request)
{
    saveRequests.push_back(request);
    return takeFirst(m_saveNames, QStringLiteral("save dialog ") + request.fileName)
        .value_or(std::nullopt);
}

std::optional<QString> ScriptedDialogs::openFileName(const rsx::FileRequest &request)
{
    openRequests.push_back(request);
    return takeFirst(m_openNames, QStringLiteral("open dialog ") + request.fileName)
        .value_or(std::nullopt);
}

} // namespace rsxtest
