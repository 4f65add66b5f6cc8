#include "SessionFiles.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace rsx {

namespace {

constexpr char kIndexMagic[8] = {'R', 'S', 'X', 'I', 'N', 'D', 'X', '1'};
constexpr char kStepMagic[8] = {'R', 'S', 'X', 'S', 'T', 'E', 'P', '1'};
constexpr int kMagicSize = 8;
constexpr auto kHash = QCryptographicHash::Sha256;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

QByteArray sealed(const char (&magic)[8], const QByteArray &payload)
{
    QByteArray bytes(magic, kMagicSize);
    bytes += payload;
    bytes += QCryptographicHash::hash(payload, kHash);
    return bytes;
}

// The payload of a file that is whole and of the kind `magic` names.
std::optional<QByteArray> opened(const char (&magic)[8], const QByteArray &bytes)
{
    const int hashSize = QCryptographicHash::hashLength(kHash);
    if (bytes.size() < kMagicSize + hashSize || !bytes.startsWith(QByteArray(magic, kMagicSize)))
        return std::nullopt;
    const QByteArray payload = bytes.mid(kMagicSize, bytes.size() - kMagicSize - hashSize);
    if (QCryptographicHash::hash(payload, kHash) != bytes.right(hashSize))
        return std::nullopt;
    return payload;
}

QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

QString sessionIndexFileName()
{
    return QStringLiteral("session.index");
}

QString sessionStepFileName(std::uint64_t serial)
{
    return QStringLiteral("step-%1.step").arg(serial);
}

QByteArray encodeSessionIndex(const SessionIndex &index)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << quint64(index.stepsRecorded) << qint32(index.current) << qint32(index.dropped)
        << bytesOf(index.panelDesign) << quint32(index.serials.size());
    for (const std::uint64_t serial : index.serials)
        out << quint64(serial);
    return sealed(kIndexMagic, payload);
}

std::optional<SessionIndex> decodeSessionIndex(const QByteArray &bytes)
{
    const auto payload = opened(kIndexMagic, bytes);
    if (!payload)
        return std::nullopt;
    QDataStream in(*payload);
    in.setVersion(kStreamVersion);
    quint64 recorded = 0;
    qint32 current = 0;
    qint32 dropped = 0;
    QByteArray design;
    quint32 count = 0;
    in >> recorded >> current >> dropped >> design >> count;
    if (in.status() != QDataStream::Ok || count > 100000)
        return std::nullopt;
    SessionIndex index;
    index.stepsRecorded = recorded;
    index.current = current;
    index.dropped = dropped;
    index.panelDesign = design.toStdString();
    for (quint32 i = 0; i < count; ++i) {
        quint64 serial = 0;
        in >> serial;
        index.serials.push_back(serial);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd() || current < -1 || current >= qint32(count))
        return std::nullopt;
    return index;
}

QByteArray encodeSessionStep(const HistoryStep &step)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    const QByteArray packed =
        !step.pixels.isNull()
            ? (step.packing.valid() ? step.packing.get() : packPixels(step.pixels))
            : step.packed;
    out << quint64(step.serial) << qint32(step.kind) << qint64(step.time.toMSecsSinceEpoch())
        << step.description << bytesOf(step.design) << quint32(step.background) << step.thumbnail
        << packed;
    return sealed(kStepMagic, payload);
}

std::optional<HistoryStep> decodeSessionStep(const QByteArray &bytes)
{
    const auto payload = opened(kStepMagic, bytes);
    if (!payload)
        return std::nullopt;
    QDataStream in(*payload);
    in.setVersion(kStreamVersion);
    quint64 serial = 0;
    qint32 kind = 0;
    qint64 time = 0;
    QByteArray design;
    quint32 background = 0;
    HistoryStep step;
    in >> serial >> kind >> time >> step.description >> design >> background >> step.thumbnail >>
        step.packed;
    if (in.status() != QDataStream::Ok || !in.atEnd() || kind < int(StepKind::Draw) ||
        kind > int(StepKind::Load))
        return std::nullopt;
    // The pixels must unpack to a whole canvas.
    if (unpackPixels(step.packed, DesignCanvas::kWidth, DesignCanvas::kHeight).isNull())
        return std::nullopt;
    step.serial = serial;
    step.kind = StepKind(kind);
    step.time = QDateTime::fromMSecsSinceEpoch(time);
    step.design = design.toStdString();
    step.background = background & 0xffffff;
    return step;
}

} // namespace rsx
