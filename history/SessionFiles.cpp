#include "SessionFiles.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

#include <array>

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

// The pixels of a step are a whole canvas's rows packed as packPixels()
// packs them: their size unpacked, 4 bytes big-endian, then zlib's stream.
// A file may say any size and hide any stream behind a good hash, so the
// size must be the canvas's own and the stream must unpack to exactly that
// many bytes, and end where the field ends, before anything trusts them. It
// is unpacked a piece at a time and only counted: the pixels themselves are
// unpacked when the step is shown.
bool packedCanvasIsWhole(const QByteArray &packed)
{
    constexpr uLong kRowsBytes = uLong(DesignCanvas::kWidth) * DesignCanvas::kHeight * 4;
    constexpr qsizetype kSizeBytes = 4;
    if (packed.size() <= kSizeBytes)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(packed.constData());
    if (qFromBigEndian<quint32>(bytes) != kRowsBytes)
        return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef *>(bytes + kSizeBytes);
    stream.avail_in = uInt(packed.size() - kSizeBytes);
    std::array<Bytef, 16384> piece;
    int result = Z_OK;
    // One piece past the canvas at most: a stream that goes on is refused.
    while (result == Z_OK && stream.total_out <= kRowsBytes) {
        stream.next_out = piece.data();
        stream.avail_out = uInt(piece.size());
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break; // cut short
    }
    const bool whole =
        result == Z_STREAM_END && stream.total_out == kRowsBytes && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole;
}

// A thumbnail is a PNG (QDataStream's form of a picture: a marker, 1, then
// the file) no larger than kHistoryThumbnailSide; its header is looked at
// before the picture is read, so that a crafted one asks for no memory.
bool thumbnailFits(QIODevice &device)
{
    // The marker, PNG's signature, the IHDR chunk's length and name, then
    // its width and height.
    constexpr int kHeaderBytes = 4 + 8 + 4 + 4 + 8;
    const QByteArray header = device.peek(kHeaderBytes);
    if (header.size() < 4)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const qint32 marker = qFromBigEndian<qint32>(bytes);
    if (marker == 0)
        return true; // no thumbnail
    if (marker != 1 || header.size() < kHeaderBytes ||
        header.sliced(4, 8) != QByteArrayView("\x89PNG\r\n\x1a\n", 8) ||
        header.sliced(16, 4) != QByteArrayView("IHDR", 4))
        return false;
    const quint32 width = qFromBigEndian<quint32>(bytes + 20);
    const quint32 height = qFromBigEndian<quint32>(bytes + 24);
    return width > 0 && height > 0 && width <= quint32(kHistoryThumbnailSide) &&
           height <= quint32(kHistoryThumbnailSide);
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
    in >> serial >> kind >> time >> step.description >> design >> background;
    if (in.status() != QDataStream::Ok || !thumbnailFits(*in.device()))
        return std::nullopt;
    in >> step.thumbnail >> step.packed;
    if (in.status() != QDataStream::Ok || !in.atEnd() || kind < int(StepKind::Draw) ||
        kind > int(StepKind::Load) || !packedCanvasIsWhole(step.packed))
        return std::nullopt;
    step.serial = serial;
    step.kind = StepKind(kind);
    step.time = QDateTime::fromMSecsSinceEpoch(time);
    step.design = design.toStdString();
    step.background = background & 0xffffff;
    return step;
}

} // namespace rsx
