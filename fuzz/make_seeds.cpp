// Writes the seed corpora of the fuzz targets with the program's own
// writers, so that the fuzzer starts from files as the program makes them:
// PNG, SVG and PDF exports carrying a design (and a PNG's design in each
// kind of text chunk an image library may write), the design's text form,
// and the session files of a small history.
// Usage: make_seeds FOLDER [DESIGN.rsx]...   (beside the start-up design)
#include "CanvasExport.h"
#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "DesignText.h"
#include "HistoryStore.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "SessionFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace rsx;

namespace {

// The output root, set from the first argument; each target's seeds go in a subfolder named after
// the target.
QString folder;
// Set by any write that fails; writing goes on, and main then returns 1.
bool failed = false;

void write(const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + target + QLatin1Char('/') + name;
    QFile file(path);
    // The subfolder is made on every call. A failed mkpath, open, short write or flush is reported
    // and recorded, but it stops nothing.
    if (!QDir().mkpath(folder + QLatin1Char('/') + target) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", qPrintable(path));
        failed = true;
    }
}

QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// A small picture of lines in three colours, a dashed line, a dot and a
// circle, on a coloured background.
CanvasImage picture()
{
    // Every position is given multiplied by this factor, so the start point at 100 goes in as
    // 1500.
    constexpr float kTwips = 15;
    DesignCanvas canvas;
    canvas.setBackcolour(makeColour(250, 250, 230));
    const ColourValue colours[] = {makeColour(255, 0, 0), makeColour(0, 0, 255),
                                   makeColour(0, 160, 0)};
    canvas.setDrawWidth(2);
    canvas.plotstart(100 * kTwips, 100 * kTwips, colours[0]);
    // A zigzag: x runs 140, 180 … 340, y swaps between 300 for odd i and 100 for even, and the
    // colour cycles blue, green, red from i = 1.
    for (int i = 1; i <= 6; ++i)
        canvas.lineto(float(100 + 40 * i) * kTwips, float(100 + (i % 2) * 200) * kTwips,
                      colours[i % 3]);
    canvas.setDrawWidth(1);
    // Style 1 draws the dashed line; style 0 is set back before the dot and the circle.
    canvas.setDrawStyle(1);
    canvas.plotstart(20 * kTwips, 400 * kTwips, colours[1]);
    canvas.lineto(400 * kTwips, 380 * kTwips, colours[1]);
    canvas.setDrawStyle(0);
    canvas.dot(50 * kTwips, 50 * kTwips, colours[2]);
    canvas.circle(212 * kTwips, 211 * kTwips, 2800, colours[0]);
    return canvas.snapshot();
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // A PNG chunk: the data's length as four big-endian bytes, the type, the data, then the zlib
    // CRC-32 of type and data together.
    QByteArray chunk;
    const auto bigEndian = [&chunk](quint32 n) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.append(char((n >> shift) & 0xff));
    };
    bigEndian(quint32(data.size()));
    const QByteArray checked = type + data;
    chunk += checked;
    bigEndian(quint32(
        crc32(0, reinterpret_cast<const Bytef *>(checked.constData()), uInt(checked.size()))));
    return chunk;
}

// The zlib stream of `bytes` (qCompress puts the length in front of it).
QByteArray deflated(const QByteArray &bytes)
{
    // Dropping those four bytes leaves the bare zlib stream, at level 9, that zTXt and compressed
    // iTXt chunks hold.
    return qCompress(bytes, 9).mid(4);
}

// `png` with `chunk` put just before its IEND.
QByteArray withChunk(const QByteArray &png, const QByteArray &chunk)
{
    QByteArray out = png;
    // The last 12 bytes of a PNG are its IEND chunk: length, type and CRC, with no data.
    out.insert(png.size() - 12, chunk);
    return out;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

void pictureSeeds(const CanvasImage &image, const std::vector<std::string> &designs)
{
    const QByteArray key = "Rosetrix design";
    // A small PNG with no design, both a seed of its own and the base of the hand-made ones.
    const QByteArray plain = pngOf(QImage(16, 16, QImage::Format_RGB32));
    write(QStringLiteral("picture-png"), QStringLiteral("no-design.png"), plain);
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const QString n = QString::number(i);
        ExportOptions options;
        options.design = designs[i];
        const QByteArray text = bytesOf(designs[i]);

        // As the exports write it: Qt chooses the chunk.
        options.width = 32;
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QString reason;
        if (!writePng(image, options, png, &reason))
            std::fprintf(stderr, "make_seeds: %s\n", qPrintable(reason));
        write(QStringLiteral("picture-png"), QStringLiteral("export-%1.png").arg(n), png.data());
        // Each kind of text chunk another writer may choose.
        const QByteArray tEXt = pngChunk("tEXt", key + '\0' + text);
        // zTXt: keyword, NUL, compression method 0, then the deflated text.
        const QByteArray zTXt = pngChunk("zTXt", key + '\0' + '\0' + deflated(text));
        // iTXt: keyword, NUL, compression flag 0, method 0, language "en", NUL, an empty
        // translated keyword, NUL, then the text as UTF-8, read from the design as Latin-1.
        const QByteArray iTXt = pngChunk("iTXt", key + '\0' + '\0' + '\0' + "en" + '\0' + '\0' +
                                                     QString::fromLatin1(text).toUtf8());
        // The compressed iTXt sets the flag to 1, leaves the language empty and deflates the UTF-8
        // text.
        const QByteArray iTXtZ = pngChunk("iTXt", key + '\0' + '\1' + '\0' + '\0' + '\0' +
                                                      deflated(QString::fromLatin1(text).toUtf8()));
        write(QStringLiteral("picture-png"), QStringLiteral("tEXt-%1.png").arg(n),
              withChunk(plain, tEXt));
        write(QStringLiteral("picture-png"), QStringLiteral("zTXt-%1.png").arg(n),
              withChunk(plain, zTXt));
        write(QStringLiteral("picture-png"), QStringLiteral("iTXt-%1.png").arg(n),
              withChunk(plain, iTXt));
        write(QStringLiteral("picture-png"), QStringLiteral("iTXt-deflated-%1.png").arg(n),
              withChunk(withChunk(plain, pngChunk("tEXt", QByteArray("Title\0Other", 11))), iTXtZ));

        options.width = 0;
        write(QStringLiteral("picture-svg"), QStringLiteral("export-%1.svg").arg(n),
              svgDocument(image, options));
        // The second SVG is layered and transparent; both options are set back before the old form
        // and the PDF.
        options.layers = true;
        options.transparent = true;
        write(QStringLiteral("picture-svg"), QStringLiteral("layers-%1.svg").arg(n),
              svgDocument(image, options));
        options.layers = false;
        options.transparent = false;
        // The form of the first exports that carried the design.
        QByteArray old = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
                         "xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 424 422\">"
                         "<metadata><design xmlns=\"urn:rosetrix:design\">";
        // XML line-end handling would turn a raw CR LF into LF, so each CR is written as a
        // character reference and comes back intact.
        old += QByteArray(text).replace("\r", "&#13;");
        old += "</design></metadata></svg>\n";
        write(QStringLiteral("picture-svg"), QStringLiteral("old-form-%1.svg").arg(n), old);

        write(QStringLiteral("picture-pdf"), QStringLiteral("export-%1.pdf").arg(n),
              pdfDocument(image, options));
    }
    write(QStringLiteral("picture-svg"), QStringLiteral("no-design.svg"), svgDocument(image));
    write(QStringLiteral("picture-pdf"), QStringLiteral("no-design.pdf"),
          pdfDocument(image, ExportOptions{}));
}

void textSeeds(const std::vector<std::string> &designs)
{
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const QString text = designAsText(designs[i]);
        const QString n = QString::number(i);
        write(QStringLiteral("design-text"), QStringLiteral("line-%1.txt").arg(n), text.toUtf8());
        // In a message, broken into lines by the mail on the way.
        QString prose = QStringLiteral("Look what I made!\r\n> ") + text +
                        QStringLiteral("\r\nTell me what you think.");
        // A newline goes in after every 40 characters. After the insert at 40 the next comes at
        // 81, one further each time for the newline just added, and the loop bound follows the
        // growing length.
        for (qsizetype at = 40; at < prose.size(); at += 41)
            prose.insert(at, QLatin1Char('\n'));
        write(QStringLiteral("design-text"), QStringLiteral("prose-%1.txt").arg(n), prose.toUtf8());
    }
    // A text holding the prefix, for the reader's damaged case.
    write(QStringLiteral("design-text"), QStringLiteral("damaged.txt"),
          "rosetrix:eNoLz0jMS1dIzs8rSS0u0VFIzs8rSS0u0cnNz0s-none");
}

// The content of a session file, between its mark and its hash: what the
// session targets seal themselves.
QByteArray payloadOf(const QByteArray &file)
{
    // 8 bytes of mark in front and 32 of SHA-256 hash at the end; a 100-byte file, for example,
    // gives its 60 middle bytes.
    return file.mid(8, file.size() - 8 - 32);
}

void sessionSeeds(const CanvasImage &image, const std::vector<std::string> &designs)
{
    HistoryStore store;
    // A fixed time, so the seeds come out the same on each run.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    DesignCanvas blank;
    // Three steps of different kinds: a draw with the first design and the picture, then a
    // background change and a clear on a blank canvas.
    store.record(StepKind::Draw, QStringLiteral("HYPOCYCLOID 150/75, LINES"), designs.front(),
                 image, makeColour(250, 250, 230), time);
    store.record(StepKind::Background, QStringLiteral("Background"), {}, blank.snapshot(),
                 makeColour(0, 0, 0), time.addSecs(60));
    store.record(StepKind::Clear, QStringLiteral("CLEAR"), {}, blank.snapshot(),
                 makeColour(255, 255, 255), time.addSecs(61));
    for (int i = 0; i < store.size(); ++i) {
        const QByteArray file = encodeSessionStep(store.at(i));
        write(QStringLiteral("session-step"), QStringLiteral("step-%1").arg(i), payloadOf(file));
        // Only the first step is also written whole, hash included, so the unsealed read starts
        // from one good file.
        if (i == 0)
            write(QStringLiteral("session-step"), QStringLiteral("whole-step"), file);
    }

    SessionIndex index;
    // Kept consistent: 4 steps dropped and 3 kept make the 7 recorded, the kept serials run 4 to
    // 6, and current 1 points at serial 5.
    index.stepsRecorded = 7;
    index.current = 1;
    index.dropped = 4;
    index.panelDesign = designs.front();
    index.serials = {4, 5, 6};
    const QByteArray file = encodeSessionIndex(index);
    write(QStringLiteral("session-index"), QStringLiteral("index"), payloadOf(file));
    write(QStringLiteral("session-index"), QStringLiteral("whole-index"), file);
    write(QStringLiteral("session-index"), QStringLiteral("empty"),
          payloadOf(encodeSessionIndex({})));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER [DESIGN.rsx]...\n");
        // A missing folder exits with 2 and an unreadable design with 1 at once, before anything
        // is written.
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    // The start-up design, written by the program's own writer, is always designs[0], so
    // sessionSeeds can use designs.front().
    std::vector<std::string> designs{formatParameters(parameterValuesOf(DesignParameters{}))};
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make_seeds: cannot read %s\n", argv[i]);
            return 1;
        }
        // The file's bytes are taken as they are, not read as a design.
        designs.push_back(file.readAll().toStdString());
    }

    const CanvasImage image = picture();
    pictureSeeds(image, designs);
    textSeeds(designs);
    sessionSeeds(image, designs);
    return failed ? 1 : 0;
}
