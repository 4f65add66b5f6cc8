#pragma once

#include "Dialogs.h"

#include <deque>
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

    // Every request, in order.
    std::vector<rsx::MessageRequest> messages;
    std::vector<rsx::ColourValue> colourRequests;
    std::vector<rsx::FileRequest> saveRequests;
    std::vector<rsx::FileRequest> openRequests;

    // True when every prepared answer has been used.
    bool allUsed() const;

    rsx::MsgAnswer message(const rsx::MessageRequest &request) override;
    std::optional<rsx::ColourValue> chooseColour(rsx::ColourValue initial) override;
    std::optional<QString> saveFileName(const rsx::FileRequest &request) override;
    std::optional<QString> openFileName(const rsx::FileRequest &request) override;

private:
    std::deque<rsx::MsgAnswer> m_answers;
    std::deque<std::optional<rsx::ColourValue>> m_colours;
    std::deque<std::optional<QString>> m_saveNames;
    std::deque<std::optional<QString>> m_openNames;
};

} // namespace rsxtest
