#include "ParameterFile.h"

#include "ParameterWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rsx {

LoadResult loadParameterFile(const QString &path, const PanelLimits &panel)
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = "The file cannot be opened: " + file.errorString().toStdString() + ".";
        return result;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxParameterFileSize) + 1);
    if (file.error() != QFileDevice::NoError) {
        result.problem = "The file cannot be read: " + file.errorString().toStdString() + ".";
        return result;
    }
    return readParameters(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), panel);
}

QString saveParameterFile(const QString &path, const ParameterValues &values)
{
    if (const std::string reason = unwritableReason(values); !reason.empty())
        return QString::fromStdString(reason);
    const std::string text = formatParameters(values);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace rsx
