#include "InputFile.h"

#include "FileFault.h"

#include <QFile>

namespace rsx {

FileContents readFileStart(const QString &path, qint64 limit)
{
    FileContents contents;
    const auto fail = [&contents](FileContents::Failure failure, const QString &reason) {
        contents.bytes.clear();
        contents.failure = failure;
        contents.reason = reason;
        return contents;
    };
    QFile file(path);
    if (const auto fault = takeInjectedFault(FileStep::Open))
        return fail(FileContents::Failure::Open, *fault);
    if (!file.open(QIODevice::ReadOnly))
        return fail(FileContents::Failure::Open, file.errorString());
    if (const auto fault = takeInjectedFault(FileStep::Read))
        return fail(FileContents::Failure::Read, *fault);
    contents.bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return fail(FileContents::Failure::Read, file.errorString());
    return contents;
}

} // namespace rsx
