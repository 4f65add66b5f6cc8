#pragma once

#include <QString>

namespace rsx {

// A modal question or notice as the commands put it: the window shows it in
// a message box, the renderer writes it to standard error, tests answer it
// from a script.

enum class MsgIcon { None, Question, Exclamation, Critical, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageRequest {
    QString prompt; // may hold "\r" (character 13) as a line break
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    MsgAnswer defaultButton = MsgAnswer::Ok;
};

// Whoever answers the commands' questions.
class Questions {
public:
    virtual ~Questions() = default;
    virtual MsgAnswer message(const MessageRequest &request) = 0;
};

} // namespace rsx
