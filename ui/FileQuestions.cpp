#include "FileQuestions.h"

#include "Form1.h"

#include <QDir>
#include <QFileInfo>

namespace rsx {

bool overwriteAllowed(Form1 &window, const QString &path)
{
    const QFileInfo existing(path);
    if (!existing.exists() || existing.isDir())
        return true;
    return window.ask(QStringLiteral("Overwrite ") + QDir::toNativeSeparators(path) +
                          QStringLiteral(" ?"),
                      QStringLiteral("Filename exists"), MsgButtons::YesNo, MsgIcon::None,
                      MsgAnswer::Yes) == MsgAnswer::Yes;
}

} // namespace rsx
