/*
 * Asks through the program's question seam before replacing an existing file; a missing path or a
 * folder passes unasked.
 */
#include "FileQuestions.h"

#include <QDir>
#include <QFileInfo>

namespace rsx {

bool overwriteAllowed(Questions &questions, const QString &path)
{
    const QFileInfo existing(path);
    if (!existing.exists() || existing.isDir())
        return true;
    // Yes is the default button; any answer but Yes refuses the overwrite.
    return questions.message(MessageRequest{
               QStringLiteral("Overwrite ") + QDir::toNativeSeparators(path) + QStringLiteral(" ?"),
               QStringLiteral("Filename exists"), MsgButtons::YesNo, MsgIcon::None,
               MsgAnswer::Yes}) == MsgAnswer::Yes;
}

} // namespace rsx
