#include "SvgPathFile.h"

#include "InputFile.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace rsx {

namespace {

SvgPiecePath refused(const QString &problem)
{
    SvgPiecePath result;
    result.problem = problem;
    return result;
}

// Qt's reasons end with a full stop of their own.
QString reason(QString text)
{
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

SvgPiecePath readSvgPiecePath(const QString &fileName, const QString &id, const SvgPathCheck &check)
{
    const QString name = QFileInfo(fileName).fileName();
    const FileContents contents = readFileStart(fileName, kMaxSvgFileBytes + 1);
    if (!contents.ok())
        return refused(QStringLiteral("Cannot read %1: %2.").arg(name, contents.reason));
    return readSvgPiecePathFrom(contents.bytes, name, id, check);
}

SvgPiecePath readSvgPiecePathFrom(const QByteArray &bytes, const QString &name, const QString &id,
                                  const SvgPathCheck &check)
{
    if (bytes.size() > kMaxSvgFileBytes)
        return refused(QStringLiteral("%1 is larger than %2 MB; a piece's outline comes from a "
                                      "smaller SVG file.")
                           .arg(name)
                           .arg(kMaxSvgFileBytes / (1024 * 1024)));

    QXmlStreamReader xml(bytes);
    bool root = true;
    int paths = 0;
    QString firstProblem;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (root) {
            if (xml.name() != QLatin1String("svg"))
                return refused(QStringLiteral("%1 is not an SVG file.").arg(name));
            root = false;
            continue;
        }
        if (xml.name() != QLatin1String("path"))
            continue;
        ++paths;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString pathId = attributes.value(QLatin1String("id")).toString();
        if (!id.isEmpty() && pathId != id)
            continue;
        std::string data = attributes.value(QLatin1String("d")).toString().toStdString();
        const std::string problem = check(data);
        if (problem.empty()) {
            SvgPiecePath result;
            result.data = std::move(data);
            result.id = pathId;
            return result;
        }
        const QString why = QString::fromStdString(problem);
        if (!id.isEmpty())
            return refused(
                QStringLiteral("The path %1 in %2 cannot be a piece: %3").arg(id, name, why));
        if (firstProblem.isEmpty())
            firstProblem = why;
    }
    if (xml.hasError() || root)
        return refused(QStringLiteral("%1 is not an SVG file (%2).")
                           .arg(name, root && !xml.hasError() ? QStringLiteral("it is empty")
                                                              : reason(xml.errorString())));
    if (paths == 0)
        return refused(QStringLiteral("%1 has no path.").arg(name));
    if (!id.isEmpty())
        return refused(QStringLiteral("%1 has no path with the id %2.").arg(name, id));
    return refused(
        QStringLiteral("No path in %1 can be a piece; the first: %2").arg(name, firstProblem));
}

} // namespace rsx
