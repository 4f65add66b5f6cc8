#pragma once

#include "Dialogs.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace rsxtest {

// The dialog seam for tests: answers every question from lists the test
// prepares and records each question asked. A question that finds no prepared
// answer fails the test at once (it never waits for a user) and is answered
// No, OK or Cancel.
class ScriptedDialogs : public rsx::Dialogs {
public:
    // Prepared answers, used in order.
    ScriptedDialogs &answer(rsx::MsgAnswer answer);
    // nullopt stands for Cancel.
    ScriptedDialogs &colourResult(std::optional<rsx::ColourValue> colour);
    ScriptedDialogs &saveResult(std::optional<QString> path);
    ScriptedDialogs &openResult(std::optional<QString> path);
    ScriptedDialogs &exportOptionsResult(const std::optional<rsx::ExportChoices> &choices);
    // The print dialog: a path prints to that PDF file (A4, 10 mm margins);
    // nullopt cancels.
    ScriptedDialogs &printResult(std::optional<QString> pdfPath);

    // Every request, in order.
    std::vector<rsx::MessageRequest> messages;
    std::vector<rsx::ColourValue> colourRequests;
    std::vector<rsx::FileRequest> saveRequests;
    std::vector<rsx::FileRequest> openRequests;
    std::vector<rsx::ExportChoices> exportOptionsRequests;
    int printRequests = 0;
    // The progress dialogs shown, by their titles; the share the last one
    // was told is done; and whether its Cancel is pressed as soon as it
    // shows.
    std::vector<QString> progressTitles;
    double progressDone = -1;
    bool cancelProgress = false;
    // Each preview shown, as the size in bytes of the PDF its pages made.
    std::vector<qint64> previewSizes;

    // True when every prepared answer has been used.
    bool allUsed() const;

    rsx::MsgAnswer message(const rsx::MessageRequest &request) override;
    std::optional<rsx::ColourValue> chooseColour(rsx::ColourValue initial) override;
    std::optional<QString> saveFileName(const rsx::FileRequest &request) override;
    std::optional<QString> openFileName(const rsx::FileRequest &request) override;
    std::optional<rsx::ExportChoices> exportOptions(const rsx::ExportChoices &current) override;
    std::unique_ptr<rsx::ProgressReport> progress(const QString &title,
                                                  const QString &label) override;
    bool print(QPrinter &printer) override;
    // Paints the preview's pages into a PDF nobody reads.
    void printPreview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override;

private:
    std::deque<rsx::MsgAnswer> m_answers;
    std::deque<std::optional<rsx::ColourValue>> m_colours;
    std::deque<std::optional<QString>> m_saveNames;
    std::deque<std::optional<QString>> m_openNames;
    std::deque<std::optional<rsx::ExportChoices>> m_exportOptions;
    std::deque<std::optional<QString>> m_printFiles;
};

} // namespace rsxtest
