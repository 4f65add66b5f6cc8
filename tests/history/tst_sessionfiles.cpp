// A kept step's file is believed only as far as it checks out: its hash
// proves no more than that nobody cut it short, since anyone can write a
// good one. Packed pixels that say a size other than the canvas's, or
// unpack to more or less than a canvas, and a thumbnail larger than a
// thumbnail, are refused before any memory is asked for them.

#include "HistoryStore.h"
#include "SessionFiles.h"
#include "TestMain.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <optional>

namespace {

constexpr quint32 kCanvasBytes =
    quint32(rsx::DesignCanvas::kWidth) * rsx::DesignCanvas::kHeight * 4;

QImage canvasPicture()
{
    QImage picture(rsx::DesignCanvas::kWidth, rsx::DesignCanvas::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return picture;
}

// packPixels()'s form with the size it says in front of `stream`.
QByteArray withSize(quint32 size, const QByteArray &stream)
{
    QByteArray packed(4, '\0');
    qToBigEndian(size, packed.data());
    return packed + stream;
}

// zlib's stream of `megabytes` MiB of zeros, made a piece at a time.
QByteArray zeros(int megabytes)
{
    const QByteArray piece(1024 * 1024, '\0');
    QByteArray stream;
    z_stream zip{};
    deflateInit(&zip, Z_BEST_COMPRESSION);
    char out[65536];
    for (int i = 0; i <= megabytes; ++i) {
        const bool last = i == megabytes;
        zip.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        zip.avail_in = last ? 0 : uInt(piece.size());
        do {
            zip.next_out = reinterpret_cast<Bytef *>(out);
            zip.avail_out = sizeof out;
            deflate(&zip, last ? Z_FINISH : Z_NO_FLUSH);
            stream.append(out, qsizetype(sizeof out - zip.avail_out));
        } while (zip.avail_out == 0);
    }
    deflateEnd(&zip);
    return stream;
}

rsx::HistoryStep stepWith(const QByteArray &packed, const QImage &thumbnail)
{
    rsx::HistoryStep step;
    step.serial = 7;
    step.kind = rsx::StepKind::Draw;
    step.time = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    step.description = QStringLiteral("a design");
    step.thumbnail = thumbnail;
    step.packed = packed;
    return step;
}

// The most address space this process has held so far, in KiB: a request
// for a large block raises it even if the block is never touched.
std::optional<qint64> peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    return std::nullopt;
}

} // namespace

class SessionFilesTest : public QObject {
    Q_OBJECT

private slots:
    void crafted_data()
    {
        QTest::addColumn<QByteArray>("packed");
        QTest::addColumn<QImage>("thumbnail");
        QTest::addColumn<bool>("accepted");
        const QImage picture = canvasPicture();
        const QImage thumbnail = picture.scaled(rsx::kHistoryThumbnailSide,
                                                rsx::kHistoryThumbnailSide, Qt::KeepAspectRatio);
        const QByteArray packed = rsx::packPixels(picture);
        const QByteArray stream = packed.mid(4);
        QTest::newRow("the canvas as the program packs it") << packed << thumbnail << true;
        QTest::newRow("size of 4 GiB") << withSize(0xffffffffu, stream) << thumbnail << false;
        QTest::newRow("size of a canvas twice as wide and high")
            << withSize(kCanvasBytes * 4, stream) << thumbnail << false;
        QTest::newRow("size of a canvas, 512 MiB in the stream")
            << withSize(kCanvasBytes, zeros(512)) << thumbnail << false;
        QTest::newRow("size of a canvas, stream cut short")
            << packed.left(packed.size() / 2) << thumbnail << false;
        QTest::newRow("size of a canvas, bytes after the stream")
            << packed + QByteArray("more") << thumbnail << false;
        QTest::newRow("size of a canvas, a smaller canvas in the stream")
            << withSize(kCanvasBytes, rsx::packPixels(picture.copy(0, 0, 100, 100)).mid(4))
            << thumbnail << false;
        QImage large(4000, 4000, QImage::Format_RGB32);
        large.fill(Qt::white);
        QTest::newRow("thumbnail 4000 pixels square") << packed << large << false;
    }
    void crafted()
    {
        QFETCH(QByteArray, packed);
        QFETCH(QImage, thumbnail);
        QFETCH(bool, accepted);
        // Sealed with a good hash, as anyone can.
        const QByteArray file = rsx::encodeSessionStep(stepWith(packed, thumbnail));
        const std::optional<qint64> before = peakKiB();
        const std::optional<rsx::HistoryStep> step = rsx::decodeSessionStep(file);
        const std::optional<qint64> after = peakKiB();
        QCOMPARE(step.has_value(), accepted);
        if (accepted) {
            QVERIFY(step->unpackedPixels() == canvasPicture());
            QCOMPARE(step->thumbnail, thumbnail);
            QCOMPARE(step->serial, std::uint64_t(7));
        }
        if (!before || !after)
            QSKIP("this system does not tell a process's peak of memory");
        // A canvas is 0.7 MB; reading the file asks for little more.
        QVERIFY2(*after - *before < 64 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more").arg(*after - *before)));
    }
};

RSX_TEST_MAIN(SessionFilesTest)
#include "tst_sessionfiles.moc"
