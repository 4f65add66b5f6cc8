#include "HeadlessQuestions.h"

#include <cstdio>

namespace rsx::render {

namespace {

const QLatin1String kOldFileTitle("Old rsx file loaded");
const QLatin1String kBackgroundTitle("Load new Background Colour?");

} // namespace

QString messageText(const MessageRequest &request)
{
    QString prompt = request.prompt;
    prompt.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    prompt.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return request.title + QLatin1Char('\n') + prompt + QLatin1Char('\n');
}

MsgAnswer HeadlessQuestions::message(const MessageRequest &request)
{
    if (request.title == kBackgroundTitle && request.buttons == MsgButtons::YesNo)
        return MsgAnswer::Yes;
    if (request.title == kOldFileTitle) {
        // A notice only: the load goes on whatever the answer.
        std::fputs((m_prefix + messageText(request)).toUtf8().constData(), stderr);
        std::fflush(stderr);
        return MsgAnswer::Ok;
    }
    m_failures.push_back(request);
    return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

std::vector<MessageRequest> HeadlessQuestions::takeFailures()
{
    std::vector<MessageRequest> failures;
    failures.swap(m_failures);
    return failures;
}

} // namespace rsx::render
