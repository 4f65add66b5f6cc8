#pragma once

#include "Dialogs.h"

#include <vector>

namespace rsx::render {

// The window's dialogs with nobody to answer them. The open dialog returns the
// design file given on the command line; a new background colour from that
// file is accepted; an old-file notice goes to standard error and the command
// goes on. Every other message is kept, answered No or OK, so that the caller
// can report it as the failure it is. No dialog ever waits.
class HeadlessDialogs : public Dialogs {
public:
    explicit HeadlessDialogs(QString designPath) : m_designPath(std::move(designPath)) {}

    MsgAnswer message(const MessageRequest &request) override;
    std::optional<ColourValue> chooseColour(ColourValue initial) override;
    std::optional<QString> saveFileName(const FileRequest &request) override;
    std::optional<QString> openFileName(const FileRequest &request) override;

    // The messages that stand for a failure, oldest first; takeFailures()
    // hands them over and forgets them.
    std::vector<MessageRequest> takeFailures();

private:
    QString m_designPath;
    std::vector<MessageRequest> m_failures;
};

// The title and the prompt as lines of text for standard error: each carriage
// return of the prompt starts a new line.
QString messageText(const MessageRequest &request);

} // namespace rsx::render
