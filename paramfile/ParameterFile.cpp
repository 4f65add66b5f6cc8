#include "ParameterFile.h"

#include "DesignLayout3.h"
#include "ParameterWriter.h"

#include "InputFile.h"
#include "OutputFile.h"

#include <QFileInfo>

namespace rsx {

LoadResult loadParameterFile(const QString &path)
{
    LoadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.problem = "The file does not exist.";
        return result;
    }
    if (!info.isFile()) {
        result.problem = "This is not a file.";
        return result;
    }
    const FileContents file = readFileStart(path, static_cast<qint64>(kMaxDesignFileSize) + 1);
    if (!file.ok()) {
        result.problem =
            (file.failure == FileContents::Failure::Open ? "The file cannot be opened: "
                                                         : "The file cannot be read: ") +
            file.reason.toStdString() + ".";
        return result;
    }
    const QByteArray &bytes = file.bytes;
    return readParameters(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString saveParameterFile(const QString &path, const ParameterValues &values,
                          const DesignExtras &extras)
{
    if (const std::string reason = unwritableReason(values, extras); !reason.empty())
        return QString::fromStdString(reason);
    const std::string text = formatDesign(values, extras);
    return writeOutputFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace rsx
