#pragma once

#include "Messages.h"

#include <vector>

namespace rsx::render {

// The commands' questions with nobody to answer them. A new background
// colour from the design file is accepted; an old-file notice goes to
// standard error and the command goes on. Every other message is kept,
// answered No or OK, so that the caller can report it as the failure it is.
// Nothing ever waits.
class HeadlessQuestions : public Questions {
public:
    MsgAnswer message(const MessageRequest &request) override;

    // The messages that stand for a failure, oldest first; takeFailures()
    // hands them over and forgets them.
    std::vector<MessageRequest> takeFailures();

    // What starts each line of standard error: "rosetrix-render: ", and the
    // design's name when several are drawn.
    void setPrefix(const QString &prefix) { m_prefix = prefix; }
    const QString &prefix() const { return m_prefix; }

private:
    std::vector<MessageRequest> m_failures;
    QString m_prefix = QStringLiteral("rosetrix-render: ");
};

// The title and the prompt as lines of text for standard error: each carriage
// return of the prompt starts a new line.
QString messageText(const MessageRequest &request);

} // namespace rsx::render
