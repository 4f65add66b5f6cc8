#include "DesignText.h"

#include "CarriedDesign.h"
#include "DesignLayout3.h"
#include "InputFile.h"
#include "ParameterReader.h"

#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>

namespace rsx {

namespace {

// The zlib stream `data` inflated, at most kMaxDesignFileSize bytes (a
// classic file at most kMaxParameterFileSize);
// nothing unless the stream is whole, its checksum right and nothing
// follows it. A .rsx text is a few hundred bytes: the room for it grows as
// it is needed, so the many damaged or foreign codes a long pasted text may
// hold cost little each; a design with a piece's path may be far larger.
std::optional<std::string> inflated(QByteArrayView data)
{
    constexpr std::size_t kLargest = kMaxDesignFileSize;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    std::string out(1024, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    std::size_t done = 0;
    int result = Z_OK;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + done);
        stream.avail_out = uInt(out.size() - done);
        result = inflate(&stream, Z_FINISH);
        done = out.size() - stream.avail_out;
        // One byte past the largest tells a text that is too large.
        if ((result != Z_OK && result != Z_BUF_ERROR) || stream.avail_out > 0 || done > kLargest)
            break;
        out.resize(std::min(out.size() * 2, kLargest + 1));
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole || done > kLargest)
        return std::nullopt;
    out.resize(done);
    // Only the newer layout, for a piece's path, may be larger than a classic file.
    if (done > kMaxParameterFileSize && !headerLayout(out))
        return std::nullopt;
    return out;
}

quint32 bigEndian(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

// The text of a PNG's "Rosetrix design" chunk: tEXt, zTXt or iTXt, as
// image libraries write it for a text of that length and kind.
std::optional<std::string> designInPng(const QByteArray &png)
{
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = bigEndian(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            return std::nullopt; // cut short
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArrayView data(png.constData() + at + 8, length);
        const quint32 crc = bigEndian(png.constData() + at + 8 + length);
        // The checksum covers the type and the data.
        const char *checked = png.constData() + at + 4;
        at += 12 + qsizetype(length);
        if (type == "IEND")
            break;
        if (type != "tEXt" && type != "zTXt" && type != "iTXt")
            continue;
        const qsizetype nul = data.indexOf('\0');
        if (nul < 0 || data.first(nul) != QByteArrayView(kDesignTextKey))
            continue;
        if (crc32(0, reinterpret_cast<const Bytef *>(checked), uInt(length + 4)) != crc)
            return std::nullopt; // damaged
        QByteArrayView rest = data.sliced(nul + 1);
        if (type == "tEXt")
            return std::string(rest.data(), size_t(rest.size()));
        if (type == "zTXt") {
            if (rest.isEmpty() || rest.at(0) != 0)
                return std::nullopt;
            std::optional<std::string> text = inflated(rest.sliced(1));
            return text;
        }
        // iTXt: compression flag and method, language tag, translated key.
        if (rest.size() < 2)
            return std::nullopt;
        const bool compressed = rest.at(0) != 0;
        rest = rest.sliced(2);
        for (int field = 0; field < 2; ++field) {
            const qsizetype end = rest.indexOf('\0');
            if (end < 0)
                return std::nullopt;
            rest = rest.sliced(end + 1);
        }
        std::optional<std::string> utf8 =
            compressed ? inflated(rest) : std::string(rest.data(), size_t(rest.size()));
        if (!utf8)
            return std::nullopt;
        // UTF-8 in the chunk; the .rsx text is read as Latin-1.
        const QByteArray latin1 =
            QString::fromUtf8(utf8->data(), qsizetype(utf8->size())).toLatin1();
        return latin1.toStdString();
    }
    return std::nullopt;
}

// The text of the first element of our namespace named "design" in an XML
// document: an SVG, whose metadata holds it as a property in RDF (or, in
// the first exports that carried a design, right in the metadata), or a
// PDF's XMP packet, which is RDF too.
std::optional<std::string> designInXml(QByteArrayView xml)
{
    QXmlStreamReader reader(xml.toByteArray());
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.namespaceUri() == QLatin1String(kDesignNamespace) &&
            reader.name() == QLatin1String(kDesignElement)) {
            QString text = reader.readElementText();
            if (reader.hasError())
                return std::nullopt;
            // An editor that saved the SVG again may have written the
            // carriage returns as they are, which XML reads as line feeds:
            // the lines of a .rsx text as Save writes it end in both.
            if (!text.contains(QLatin1Char('\r')))
                text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            return text.toLatin1().toStdString();
        }
    }
    return std::nullopt;
}

// A PDF keeps its XMP packet as plain XML between "<?xpacket begin" and
// "<?xpacket end ...?>"; the packet holding our namespace is read.
std::optional<std::string> designInPdf(const QByteArray &pdf)
{
    const qsizetype mark = pdf.indexOf(kDesignNamespace);
    if (mark < 0)
        return std::nullopt;
    const qsizetype begin = pdf.lastIndexOf("<?xpacket begin", mark);
    const qsizetype endMark = pdf.indexOf("<?xpacket end", mark);
    const qsizetype end = endMark < 0 ? -1 : pdf.indexOf("?>", endMark);
    if (begin < 0 || end < 0)
        return std::nullopt;
    return designInXml(QByteArrayView(pdf).sliced(begin, end + 2 - begin));
}

bool isBase64Url(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char('_');
}

// How many bytes of `data` the zlib stream at its start spans, when the
// stream ends whole within the largest design; what follows it is not read.
std::optional<qsizetype> deflatedLength(QByteArrayView data)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    std::string scratch(16 * 1024, '\0');
    int result = Z_OK;
    while (result == Z_OK && stream.total_out <= kMaxDesignFileSize) {
        stream.next_out = reinterpret_cast<Bytef *>(scratch.data());
        stream.avail_out = uInt(scratch.size());
        result = inflate(&stream, Z_NO_FLUSH);
    }
    const bool ended = result == Z_STREAM_END && stream.total_out <= kMaxDesignFileSize;
    const auto length = qsizetype(stream.total_in);
    inflateEnd(&stream);
    return ended ? std::optional<qsizetype>(length) : std::nullopt;
}

std::optional<QByteArray> decodedCode(const QString &code)
{
    auto decoded = QByteArray::fromBase64Encoding(
        code.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals |
                             QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

// The design after one "rosetrix:" at `from`. The code's characters may be
// broken by white space; where it ends is not marked. The deflated stream
// marks its own end: the words whose characters make up exactly the stream
// are tried first, which finds a long code broken into many lines at once;
// then the first few words are tried from the most to one, for a code whose
// end the stream does not show. Only a whole stream with the right checksum
// is taken.
std::optional<std::string> designAfter(const QString &text, qsizetype from)
{
    constexpr int kMaxWords = 64;
    // A 3.0 design with a long path, deflated, in base64.
    constexpr qsizetype kMaxCodeChars = qsizetype(kMaxDesignFileSize) * 2;
    QStringList words;
    QString word;
    qsizetype chars = 0;
    for (qsizetype i = from; i < text.size() && chars < kMaxCodeChars; ++i) {
        const QChar c = text.at(i);
        if (isBase64Url(c)) {
            word.append(c);
            ++chars;
        } else if (c.isSpace()) {
            if (!word.isEmpty())
                words.append(std::exchange(word, QString()));
        } else {
            break;
        }
    }
    if (!word.isEmpty())
        words.append(word);

    QString all = words.join(QString());
    if (all.size() % 4 == 1)
        all.chop(1); // no code ends there
    if (const auto decoded = decodedCode(all)) {
        if (const auto length = deflatedLength(*decoded)) {
            const qsizetype codeChars = (*length * 4 + 2) / 3;
            qsizetype sum = 0;
            for (qsizetype count = 0; count < words.size() && sum < codeChars; ++count) {
                sum += words.at(count).size();
                if (sum != codeChars)
                    continue;
                if (const auto code = decodedCode(words.first(count + 1).join(QString())))
                    if (std::optional<std::string> rsx = inflated(*code))
                        return rsx;
            }
        }
    }
    for (qsizetype count = std::min<qsizetype>(words.size(), kMaxWords); count > 0; --count) {
        const auto decoded = decodedCode(words.first(count).join(QString()));
        if (!decoded)
            continue;
        if (std::optional<std::string> rsx = inflated(*decoded))
            return rsx;
    }
    return std::nullopt;
}

} // namespace

bool isDesignPicture(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const char *picture : {"png", "svg", "pdf"})
        if (suffix.compare(QLatin1String(picture), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<std::string> designInPicture(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return designInPng(bytes);
    if (bytes.startsWith("%PDF-"))
        return designInPdf(bytes);
    const QByteArray start = bytes.left(1024).trimmed();
    if (start.startsWith("<?xml") || start.startsWith("<svg") || start.startsWith("\xef\xbb\xbf<"))
        return designInXml(bytes);
    return std::nullopt;
}

std::optional<std::string> readDesignInPicture(const QString &path)
{
    const FileContents file = readFileStart(path, kMaxPictureRead);
    if (!file.ok())
        return std::nullopt;
    return designInPicture(file.bytes);
}

QString designAsText(const std::string &rsx)
{
    uLongf size = compressBound(uLong(rsx.size()));
    QByteArray stream(qsizetype(size), '\0');
    if (compress2(reinterpret_cast<Bytef *>(stream.data()), &size,
                  reinterpret_cast<const Bytef *>(rsx.data()), uLong(rsx.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    stream.resize(qsizetype(size));
    return QLatin1String(kDesignTextPrefix) +
           QString::fromLatin1(
               stream.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

DesignInText designFromText(const QString &text)
{
    DesignInText result;
    const QString prefix = QLatin1String(kDesignTextPrefix);
    for (qsizetype at = text.indexOf(prefix, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(prefix, at + 1, Qt::CaseInsensitive)) {
        if (std::optional<std::string> rsx = designAfter(text, at + prefix.size())) {
            result.status = DesignInText::Status::Found;
            result.rsx = std::move(*rsx);
            return result;
        }
        result.status = DesignInText::Status::Damaged;
    }
    return result;
}

} // namespace rsx
