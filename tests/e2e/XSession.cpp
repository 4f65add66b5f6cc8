#include "XSession.h"

#include <QDeadlineTimer>
#include <QtEndian>

#include <array>
#include <vector>

namespace e2e {

namespace {

constexpr int kServerStartMs = 60000;

// The fields of an XWD file header, in the order they are stored (each a
// 32-bit big-endian number).
enum XwdField {
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    NColors,
    XwdFieldCount = 25
};

constexpr quint32 kZPixmap = 2;
constexpr quint32 kTrueColor = 4;
constexpr quint32 kDirectColor = 5;
constexpr quint32 kMsbFirst = 1;
constexpr int kXwdColourSize = 12; // pixel (32 bits), red, green, blue (16 bits), flags, pad

// One colour channel of a pixel: where it sits and what each of its values
// shows, 0..255.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    std::vector<int> levels;

    explicit Channel(quint32 channelMask) : mask(channelMask)
    {
        if (mask == 0)
            return;
        while (((mask >> shift) & 1U) == 0)
            ++shift;
        const quint32 max = mask >> shift;
        levels.resize(max + 1);
        for (quint32 v = 0; v <= max; ++v)
            levels[v] = static_cast<int>(v * 255 / max);
    }
    quint32 index(quint32 pixel) const { return (pixel & mask) >> shift; }
    int value(quint32 pixel) const { return mask == 0 ? 0 : levels[index(pixel)]; }
};

} // namespace

XSession::~XSession()
{
    stop();
}

bool XSession::start(QString *error)
{
    // -displayfd: the server picks a free display number and writes it to
    // its standard output once it accepts connections.
    m_server.setProgram(QStringLiteral("Xvfb"));
    m_server.setArguments(
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
         QStringLiteral("-dpi"), QStringLiteral("96"), QStringLiteral("-nolisten"),
         QStringLiteral("tcp"), QStringLiteral("-noreset")});
    m_server.start();
    if (!m_server.waitForStarted(kServerStartMs)) {
        *error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return false;
    }
    QDeadlineTimer deadline(kServerStartMs);
    QByteArray out;
    while (!out.contains('\n') && !deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running)
            break;
        m_server.waitForReadyRead(200);
        out += m_server.readAllStandardOutput();
    }
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("Xvfb gave no display number: ") +
                 QString::fromLocal8Bit(m_server.readAllStandardError());
        stop();
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

void XSession::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (m_runtimeDir.isValid()) {
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
        // The program keeps recent designs between runs: never in the user's
        // own settings.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   m_runtimeDir.filePath(QStringLiteral("config")));
        // Nor its session kept for a crash: each case starts with none.
        env.insert(QStringLiteral("XDG_STATE_HOME"),
                   m_runtimeDir.filePath(QStringLiteral("state")));
    }
    // Pixels are compared with fixed places: no scaling of any kind.
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    return env;
}

ToolResult XSession::run(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    ToolResult result;
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    if (!tool.waitForStarted(timeoutMs)) {
        result.err = tool.errorString().toLocal8Bit();
        return result;
    }
    tool.closeWriteChannel();
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(5000);
        result.err = "timed out";
        return result;
    }
    result.finished = tool.exitStatus() == QProcess::NormalExit;
    result.exitCode = tool.exitCode();
    result.out = tool.readAllStandardOutput();
    result.err = tool.readAllStandardError();
    return result;
}

QImage XSession::screenshot() const
{
    const ToolResult dump =
        run(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
    if (!dump.ok()) {
        qWarning("xwd failed: %s", dump.err.constData());
        return {};
    }
    QImage image = imageFromXwd(dump.out);
    if (image.isNull()) {
        qWarning("xwd gave no true-colour image (%lld bytes)",
                 static_cast<long long>(dump.out.size()));
    }
    return image;
}

QImage imageFromXwd(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    if (size < XwdFieldCount * 4)
        return {};
    std::array<quint32, XwdFieldCount> header{};
    for (int i = 0; i < XwdFieldCount; ++i)
        header[i] = qFromBigEndian<quint32>(bytes + 4 * i);

    const quint32 bitsPerPixel = header[BitsPerPixel];
    const quint32 visualClass = header[VisualClass];
    if (header[PixmapFormat] != kZPixmap ||
        (visualClass != kTrueColor && visualClass != kDirectColor) ||
        (bitsPerPixel != 24 && bitsPerPixel != 32))
        return {};
    const int width = static_cast<int>(header[PixmapWidth]);
    const int height = static_cast<int>(header[PixmapHeight]);
    const qsizetype stride = header[BytesPerLine];
    const qsizetype colours = static_cast<qsizetype>(header[HeaderSize]);
    const qsizetype start = colours + qsizetype(header[NColors]) * kXwdColourSize;
    if (width <= 0 || height <= 0 || start + stride * height > size)
        return {};

    std::array<Channel, 3> rgb{Channel(header[RedMask]), Channel(header[GreenMask]),
                               Channel(header[BlueMask])};
    // xwd writes a screen of windows with several visuals (Qt's windows
    // have an alpha channel) as DirectColor: each channel then looks its
    // value up in the colour map.
    if (visualClass == kDirectColor) {
        for (quint32 i = 0; i < header[NColors]; ++i) {
            const uchar *entry = bytes + colours + qsizetype(i) * kXwdColourSize;
            const quint32 pixel = qFromBigEndian<quint32>(entry);
            for (int c = 0; c < 3; ++c) {
                const quint32 at = rgb[c].index(pixel);
                if (at < rgb[c].levels.size())
                    rgb[c].levels[at] = qFromBigEndian<quint16>(entry + 4 + 2 * c) >> 8;
            }
        }
    }

    const bool msbFirst = header[ByteOrder] == kMsbFirst;
    const int pixelBytes = static_cast<int>(bitsPerPixel / 8);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uchar *row = bytes + start + stride * y;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uchar *p = row + x * pixelBytes;
            quint32 pixel = 0;
            for (int b = 0; b < pixelBytes; ++b) {
                const int shift = msbFirst ? 8 * (pixelBytes - 1 - b) : 8 * b;
                pixel |= quint32(p[b]) << shift;
            }
            out[x] = qRgb(rgb[0].value(pixel), rgb[1].value(pixel), rgb[2].value(pixel));
        }
    }
    return image;
}

} // namespace e2e
