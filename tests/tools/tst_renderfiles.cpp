// The files rosetrix-render writes: the parameter file, the images, and a
// run with nothing at all in its environment.

#include "FifoReader.h"
#include "RenderProcess.h"
#include "TestMain.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <sys/stat.h>

#include <optional>

using rsxtest::runRender;

namespace {

// Reads an image file and converts it to RGB32, so pixel() values from a BMP load and a PNG load
// are compared in one format. A file that cannot be read gives a null image, and no expected size
// will match it.
QImage loadImage(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Scans row by row and returns at the first pixel equal to colour. An empty image has no rows, so
// the answer is false.
bool holdsColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// A series that leaves lines of two colours on a black background.
const QStringList kDesign{
    "--set",         "largewheel=60", "--set",      "smallwheel=23", "--set",
    "holenumber=12", "--set",         "autohole=1", "--set",         "colourcount=TWO COLOURS",
    "--set",         "backcolour=0",  "--set",      "thickness=2"};

} // namespace

// Each slot runs rosetrix-render as a separate process through runRender, then checks its exit
// status, its standard error and the bytes it wrote. The _data slots supply rows that Qt Test
// feeds, one run each, to the slot of the same name.
class TestRenderFiles : public QObject {
    Q_OBJECT
private slots:
    void parameterFile_data();
    void parameterFile();
    void loadedBackgroundAccepted();
    void pngEqualsBitmap();
    void svgParsesBack();
    void vectorAndSmoothOutputs_data();
    void vectorAndSmoothOutputs();
    void plotFigures();
    void parameterFileToStandardOutput();
    void emptyEnvironment();
    void destinationsNotReplaced_data();
    void destinationsNotReplaced();
    void pngTooLargeForMemory();
    void animations_data();
    void animations();
};

// Each row says whether the start-up file is passed as the design, gives the extra arguments, and
// gives the exact bytes the saved parameter file must hold. startupFileWith builds that file from
// the start-up file, with only the numbered lines listed replaced.
void TestRenderFiles::parameterFile_data()
{
    QTest::addColumn<bool>("loadStartupFile");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("start-up design") << false << QStringList() << rsxtest::startUpFile();
    QTest::newRow("start-up file loaded") << true << QStringList() << rsxtest::startUpFile();
    // Largewheel is set twice, and several expected lines hold values other than those typed. So
    // the row checks what the field handlers make of the settings, in order, rather than the text
    // given.
    QTest::newRow("settings through their handlers")
        << true << QStringList{"--set", "largewheel=10",
                               "--set", "smallwheel=9",
                               "--set", "largewheel=5",
                               "--set", "xpos=-2005",
                               "--set", "autorotate=1",
                               "--set", "rotatestep=15",
                               "--set", "colourcount=TWO COLOURS",
                               "--set", "backcolour=255",
                               "--set", "colours=1,2,3,4,5"}
        << rsxtest::startupFileWith({{1, "5,4,0,0,15,0,0"},
                                     {2, "0,1,0,0,0,0,0,0,0"},
                                     {3, "\"LINES\",20,\"TWO COLOURS\",\"HYPOCYCLOID\""},
                                     {4, "1,2,3"},
                                     {5, "4,5,#FALSE#"},
                                     {7, "255,1,1"},
                                     {8, "-2010,0"}});
    // Each is selected even while the pair is disabled: the run reads it.
    QTest::newRow("colour mode, its enabled state and the design type")
        << false << QStringList{"--set", "colourmode=each",
                                "--set", "colourmodeenabled=1",
                                "--set", "designtype=HYPO/EPICYCLOID",
                                "--set", "drawingmode=CIRCLES",
                                "--set", "circleradius=300"}
        << rsxtest::startupFileWith({{3, "\"CIRCLES\",300,\"ONE COLOUR\",\"HYPO/EPICYCLOID\""},
                                     {5, "65535,16711935,#TRUE#"},
                                     {6, "\"each\",0"}});
}

// The saved file goes into a fresh temporary folder. When the row asks for it, the reference
// start-up file is written there first and passed as the design, ahead of the row's arguments.
void TestRenderFiles::parameterFile()
{
    QFETCH(bool, loadStartupFile);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList all;
    if (loadStartupFile) {
        const QString startup = dir.filePath(QStringLiteral("startup.rsx"));
        QVERIFY(rsxtest::writeAll(startup, rsxtest::startUpFile()));
        all << startup;
    }
    const QString saved = dir.filePath(QStringLiteral("saved.rsx"));
    all << arguments << "--rsx-out" << saved;
    const rsxtest::RenderResult result = runRender(all);
    // An empty standard error and status 0 are checked before the bytes, so a failing run is
    // reported as a failure rather than as a content mismatch.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    // Pins the length of the reference file itself, so a change to the helper that builds it fails
    // here instead of silently moving every expected file along with it.
    QCOMPARE(rsxtest::startUpFile().size(), 158);
    QCOMPARE(rsxtest::readAll(saved), expected);
}

// The file's background differs from the window's: the question is answered
// Yes, so the design is drawn on the file's colour.
void TestRenderFiles::loadedBackgroundAccepted()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString design = dir.filePath(QStringLiteral("blue.rsx"));
    QVERIFY(rsxtest::writeAll(design, rsxtest::startupFileWith({{7, "16711680,1,1"}})));
    const QString image = dir.filePath(QStringLiteral("blue.bmp"));
    const rsxtest::RenderResult result = runRender({design, "-o", image});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    const QImage pixels = loadImage(image);
    // The corner pixel, away from the drawn lines, must carry the colour read from the file.
    QCOMPARE(pixels.pixel(0, 0), qRgb(0, 0, 255));
}

void TestRenderFiles::pngEqualsBitmap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bmp = dir.filePath(QStringLiteral("x.bmp"));
    const QString png = dir.filePath(QStringLiteral("x.png"));
    const QString png2 = dir.filePath(QStringLiteral("x2.png"));
    // The same design is rendered three times: a BMP, a PNG at scale 1 and a PNG at scale 2. Each
    // run must exit with 0 before any file is read.
    QCOMPARE(runRender(kDesign + QStringList{"-o", bmp}).status, 0);
    QCOMPARE(runRender(kDesign + QStringList{"-o", png, "--scale", "1"}).status, 0);
    QCOMPARE(runRender(kDesign + QStringList{"-o", png2, "--scale", "2"}).status, 0);

    // A 24-bit Windows bitmap of the whole canvas.
    const QByteArray header = rsxtest::readAll(bmp).left(30);
    QVERIFY(header.startsWith("BM"));
    // In a Windows bitmap header the bits-per-pixel count sits little-endian in bytes 28 and 29.
    // The two bytes are joined low byte first and must give 24.
    QCOMPARE(int(quint8(header[28])) | int(quint8(header[29])) << 8, 24);

    const QImage fromBmp = loadImage(bmp);
    const QImage fromPng = loadImage(png);
    // 424 × 422 is the canvas of kDesign. The scale-1 PNG must have the same size and then match
    // the bitmap pixel by pixel, so both writers produce the same picture.
    QCOMPARE(fromBmp.size(), QSize(424, 422));
    QCOMPARE(fromPng.size(), fromBmp.size());
    QVERIFY(fromBmp.pixel(0, 0) == qRgb(0, 0, 0));
    QVERIFY(holdsColour(fromBmp, qRgb(0, 255, 0)));
    // The first differing pixel ends the test and names its coordinates, instead of reporting one
    // failure per pixel.
    for (int y = 0; y < fromBmp.height(); ++y)
        for (int x = 0; x < fromBmp.width(); ++x)
            if (fromBmp.pixel(x, y) != fromPng.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));

    // Drawn again twice as large, not enlarged: the same colours on the same
    // background.
    const QImage large = loadImage(png2);
    // Scale 2 doubles both sides exactly: 424 × 2 = 848 and 422 × 2 = 844.
    QCOMPARE(large.size(), QSize(848, 844));
    QCOMPARE(large.pixel(0, 0), qRgb(0, 0, 0));
    QVERIFY(holdsColour(large, qRgb(0, 255, 0)));
    // Red is checked only in the large image; the scale-1 images are checked for green and for the
    // black corner.
    QVERIFY(holdsColour(large, qRgb(255, 0, 0)));
}

// PDF, the smooth PNG and the SVG options, to a file or to standard output
// ("-o -" with --format).
// --plot-figures: the pen's way of a known design before and after it is
// made plot-ready, after the file is written.
void TestRenderFiles::plotFigures()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("design.gcode"));
    // --plot-figures reports on standard error even when the run succeeds. So err is compared with
    // the full two-line text rather than with empty, and the G-code file must still be written.
    const rsxtest::RenderResult result =
        runRender(kDesign + QStringList{"-o", file, "--plot-figures"});
    QCOMPARE(result.status, 0);
    QVERIFY(QFile::exists(file));
    // The figures are fixed to the last digit for kDesign. Any change to how the pen's way is
    // measured or made plot-ready changes this text.
    QCOMPARE(result.err,
             QByteArray("rosetrix-render: as drawn: pen down 131.30 m, pen up 0.13 m, 5225 lifts, "
                        "100 min 38 s\n"
                        "rosetrix-render: plot-ready: pen down 131.31 m, pen up 9.66 m, 5140 "
                        "lifts, 102 min 32 s\n"));
}

// Each row gives the arguments, the bytes the output must begin with, texts it must contain and
// texts it must not contain. A row with "-o -" has no FILE argument, so its output is taken from
// standard output.
void TestRenderFiles::vectorAndSmoothOutputs_data()
{
    QTest::addColumn<QStringList>("arguments"); // "FILE" stands for the output file
    QTest::addColumn<QByteArray>("begins");
    QTest::addColumn<QByteArrayList>("holds");
    QTest::addColumn<QByteArrayList>("lacks");
    // 595 × 842 points is the A4 page in PDF units. The lacks list requires that no image object
    // be embedded, so the design stays vector.
    QTest::newRow("PDF on A4") << QStringList{"-o", "FILE.pdf", "--paper", "a4"}
                               << QByteArray("%PDF")
                               << QByteArrayList{"/MediaBox [0 0 595.000000 842.000000]"}
                               << QByteArrayList{"/Subtype /Image"};
    // Without --paper the page is 318 × 316.5 points, which is the 424 × 422 canvas multiplied by
    // 0.75.
    QTest::newRow("PDF to standard output")
        << QStringList{"-o", "-", "--format", "pdf", "--transparent"} << QByteArray("%PDF")
        << QByteArrayList{"/MediaBox [0 0 318.000000 316.500000]"}
        << QByteArrayList{"/Subtype /Image"};
    // With --transparent no <rect> may appear, and --layers must produce groups marked as Inkscape
    // layers.
    QTest::newRow("layered SVG to standard output")
        << QStringList{"-o", "-", "--format", "svg", "--layers", "--transparent"}
        << QByteArray("<?xml")
        << QByteArrayList{"inkscape:groupmode=\"layer\"", "inkscape:label=\"1 #"}
        << QByteArrayList{"<rect"};
    QTest::newRow("PNG to standard output")
        << QStringList{"-o", "-", "--format", "png", "--width", "900"} << QByteArray("\x89PNG")
        << QByteArrayList{} << QByteArrayList{};
    // Only the header of this row is checked here; its width is checked below as 424 × 16.
    QTest::newRow("PNG scale 16") << QStringList{"-o", "FILE.png", "--scale", "16"}
                                  << QByteArray("\x89PNG") << QByteArrayList{} << QByteArrayList{};
    // The files for the machines that draw, with their defaults.
    QTest::newRow("HP-GL") << QStringList{"-o", "FILE.hpgl"} << QByteArray("IN;\n")
                           << QByteArrayList{"SP1;", "PD", "PU;SP0;\n"} << QByteArrayList{};
    QTest::newRow("HP-GL as .plt") << QStringList{"-o", "FILE.PLT"} << QByteArray("IN;\n")
                                   << QByteArrayList{"PU;SP0;\n"} << QByteArrayList{};
    // The G-code must contain at least one G1 line and no comma anywhere in the file.
    QTest::newRow("G-code to standard output")
        << QStringList{"-o", "-", "--format", "gcode"} << QByteArray("G21\nG90\n")
        << QByteArrayList{"\nG1 "} << QByteArrayList{","};
    QTest::newRow("sand table path") << QStringList{"-o", "FILE.thr"} << QByteArray("#")
                                     << QByteArrayList{" 0.98000\n"} << QByteArrayList{};
    // The writers' own options reach the files.
    QTest::newRow("G-code by commands, from the centre, with texts")
        << QStringList{"-o",
                       "FILE.gcode",
                       "--gcode-origin",
                       "centre",
                       "--gcode-pen",
                       "commands",
                       "--gcode-pen-up",
                       "M3 S0",
                       "--gcode-pen-down",
                       "M3 S1000",
                       "--gcode-travel-feed",
                       "0",
                       "--gcode-before",
                       "; {width} wide",
                       "--gcode-between",
                       "M0 ; pen {pen} {colour}",
                       "--gcode-after",
                       "M2"}
        << QByteArray("G21\nG90\n")
        << QByteArrayList{"\nM3 S1000\n", "\nM0 ; pen 2 #", "\nM2\n", " X-", " wide\n"}
        << QByteArrayList{" Z", "{"};
    QTest::newRow("HP-GL on the DXY's A3, portrait")
        << QStringList{"-o",           "FILE.hpgl", "--hpgl-device",      "dxy",
                       "--hpgl-paper", "a3",        "--hpgl-orientation", "portrait"}
        << QByteArray("IN;\n") << QByteArrayList{"SP2;"} << QByteArrayList{};
    // The 0.98000 that the default sand-table row above expects must be gone once the largest rho
    // is 0.9. The end at the centre must bring a 0.00000 line.
    QTest::newRow("sand table path from the rim to the centre")
        << QStringList{"-o",          "FILE.thr", "--thr-max-rho", "0.9",
                       "--thr-start", "rim",      "--thr-end",     "centre"}
        << QByteArray("#") << QByteArrayList{" 0.90000\n", " 0.00000\n"}
        << QByteArrayList{" 0.98000\n"};
    // --pen-pause and --travel-layer must show up as the "!" and "%" layer labels, and the pen-up
    // layer must be hidden.
    QTest::newRow("SVG plot-ready with pauses and the pen-up moves")
        << QStringList{"-o",    "FILE.svg",    "--plot-ready",  "--plot-start",
                       "drawn", "--pen-pause", "--travel-layer"}
        << QByteArray("<?xml")
        << QByteArrayList{"inkscape:label=\"!2 #", "inkscape:label=\"%pen-up moves\"",
                          "style=\"display:none\""}
        << QByteArrayList{};
}

void TestRenderFiles::vectorAndSmoothOutputs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, begins);
    QFETCH(QByteArrayList, holds);
    QFETCH(QByteArrayList, lacks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString file;
    // Each argument starting with FILE is replaced, through the reference, by a path in the
    // temporary folder, and that path is kept in file. A row with no such argument leaves file
    // empty.
    for (QString &argument : arguments)
        if (argument.startsWith(QLatin1String("FILE")))
            argument = file = dir.filePath(argument);
    const rsxtest::RenderResult result = runRender(kDesign + arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    // An empty file name means the row wrote to standard output, so the bytes come from
    // result.out.
    const QByteArray written = file.isEmpty() ? result.out : rsxtest::readAll(file);
    QVERIFY(written.startsWith(begins));
    for (const QByteArray &text : holds)
        QVERIFY2(written.contains(text), text.constData());
    for (const QByteArray &text : lacks)
        QVERIFY2(!written.contains(text), text.constData());
    // For PNG rows only the header is consulted for the width. It must be 900 when --width is
    // given; otherwise it is 424 × 16 = 6784, from --scale 16.
    if (begins == "\x89PNG") {
        QBuffer buffer;
        buffer.setData(written);
        QImageReader reader(&buffer, "png");
        QCOMPARE(reader.size().width(),
                 arguments.contains(QStringLiteral("--width")) ? 900 : 424 * 16);
    }
}

void TestRenderFiles::parameterFileToStandardOutput()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString rsx = dir.filePath(QStringLiteral("x.rsx"));
    // The same design is written once to a file and once to "-", and the bytes on standard output
    // must equal the file's.
    QCOMPARE(runRender(kDesign + QStringList{"--rsx-out", rsx}).status, 0);
    const rsxtest::RenderResult result = runRender(kDesign + QStringList{"--rsx-out", "-"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, rsxtest::readAll(rsx));
}

void TestRenderFiles::svgParsesBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString svg = dir.filePath(QStringLiteral("x.svg"));
    const rsxtest::RenderResult result = runRender(kDesign + QStringList{"-o", svg});
    QCOMPARE(result.status, 0);

    // Walks the XML start elements once. The svg element gives width and height; each path adds to
    // the count and, if its stroke is new, adds that stroke to the list.
    QXmlStreamReader xml(rsxtest::readAll(svg));
    QStringList strokes;
    int paths = 0;
    QString width, height;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg")) {
            width = xml.attributes().value(QLatin1String("width")).toString();
            height = xml.attributes().value(QLatin1String("height")).toString();
        } else if (xml.name() == QLatin1String("path")) {
            ++paths;
            const QString stroke = xml.attributes().value(QLatin1String("stroke")).toString();
            if (!strokes.contains(stroke))
                strokes << stroke;
        }
    }
    // A parse error ends the loop through atEnd(), so it is checked afterwards and the reader's
    // message is shown.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // 424 × 25.4 / 96 = 112.183 and 422 × 25.4 / 96 = 111.654, so the canvas pixels are given in
    // millimetres at 96 to the inch.
    QCOMPARE(width, QStringLiteral("112.183mm"));
    QCOMPARE(height, QStringLiteral("111.654mm"));
    QVERIFY(paths > 0);
    // The two palette colours, green 65280 and red 255, and no other.
    strokes.sort();
    QCOMPARE(strokes, (QStringList{"#00ff00", "#ff0000"}));
}

// No display, no PATH, no HOME, no XDG folders: the tool needs none of them
// and says nothing about their absence.
void TestRenderFiles::emptyEnvironment()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("x.png"));
    const QString bmp = dir.filePath(QStringLiteral("x.bmp"));
    // A default-constructed QProcessEnvironment holds no variables at all. "--trace -" sends the
    // trace to standard output, and that output is compared next.
    const rsxtest::RenderResult bare =
        runRender(kDesign + QStringList{"-o", png, "--trace", "-"}, QProcessEnvironment());
    QCOMPARE(bare.err, QByteArray());
    QCOMPARE(bare.status, 0);
    // The trace must open standard output with this line, so nothing may be printed before it.
    QVERIFY(bare.out.startsWith("drawwidth 2\n"));
    // The usual run inherits the test's environment and writes a BMP instead. Its trace must match
    // byte for byte, and both pictures, once converted to RGB32, must be equal.
    const rsxtest::RenderResult usual = runRender(kDesign + QStringList{"-o", bmp, "--trace", "-"});
    QCOMPARE(usual.status, 0);
    QCOMPARE(bare.out, usual.out);
    QCOMPARE(loadImage(png), loadImage(bmp));
}

// Standard output and a FIFO get the same bytes a regular file would, and
// stay what they are; a full device is reported with the writing status and
// stays a device, even when the tool runs as root.
void TestRenderFiles::destinationsNotReplaced_data()
{
    QTest::addColumn<QString>("option");      // --rsx-out or --trace
    QTest::addColumn<QString>("destination"); // "FIFO": one in the temporary folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");

    // Status 4 and this message are what the /dev/full rows expect; the rows with status 0 expect
    // nothing on standard error.
    const QByteArray full = "rosetrix-render: Cannot write /dev/full: No space left on device\n";
    QTest::newRow("parameter file to /dev/stdout") << "--rsx-out"
                                                   << "/dev/stdout" << 0 << QByteArray();
    QTest::newRow("trace to /dev/stdout") << "--trace"
                                          << "/dev/stdout" << 0 << QByteArray();
    QTest::newRow("parameter file to a FIFO") << "--rsx-out"
                                              << "FIFO" << 0 << QByteArray();
    QTest::newRow("trace to a FIFO") << "--trace"
                                     << "FIFO" << 0 << QByteArray();
    QTest::newRow("parameter file to /dev/full") << "--rsx-out"
                                                 << "/dev/full" << 4 << full;
    QTest::newRow("trace to /dev/full") << "--trace"
                                        << "/dev/full" << 4 << full;
}

void TestRenderFiles::destinationsNotReplaced()
{
    QFETCH(QString, option);
    QFETCH(QString, destination);
    QFETCH(int, status);
    QFETCH(QByteArray, err);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A small design keeps the output short. It is first written to a regular file, and those
    // bytes are what every other destination must receive.
    const QStringList design{"--set", "largewheel=8", "--set", "smallwheel=3"};
    const QString regular = dir.filePath(QStringLiteral("regular"));
    QCOMPARE(runRender(design + QStringList{option, regular}).status, 0);
    const QByteArray expected = rsxtest::readAll(regular);
    QVERIFY(!expected.isEmpty());

    // "FIFO" rows use a named pipe in the temporary folder; the other rows use the device path as
    // given.
    const bool fifo = destination == QLatin1String("FIFO");
    const QString path = fifo ? dir.filePath(QStringLiteral("fifo")) : destination;
    std::optional<rsxtest::FifoReader> reader;
    if (fifo) {
        // The reader is created before the run and collects what comes through the pipe. made()
        // must hold before the tool starts.
        reader.emplace(path, rsxtest::FifoReader::Mode::ReadAll);
        QVERIFY(reader->made());
    }
    // The device numbers of /dev/full are recorded before the run, so the check afterwards can
    // show that it was not replaced.
    struct stat device {};
    QCOMPARE(::stat("/dev/full", &device), 0);

    const rsxtest::RenderResult result = runRender(design + QStringList{option, path});

    QCOMPARE(result.err, err);
    QCOMPARE(result.status, status);
    // Through a FIFO the bytes must reach the reader, the pipe must still be a FIFO and standard
    // output must stay empty. Through /dev/stdout the bytes appear in result.out. On /dev/full
    // only the status and the message are checked.
    if (fifo) {
        QCOMPARE(reader->received(), expected);
        QVERIFY(rsxtest::isFifo(path));
        QCOMPARE(result.out, QByteArray());
    } else if (status == 0) {
        QCOMPARE(result.out, expected);
    }
    struct stat after {};
    // lstat rather than stat, so a symbolic link put in its place would not pass as the device. It
    // must still be a character device with the same device numbers.
    QCOMPARE(::lstat("/dev/full", &after), 0);
    QVERIFY(S_ISCHR(after.st_mode));
    QCOMPARE(after.st_rdev, device.st_rdev);
}

// The largest PNG on a machine without the gigabyte it takes: the reason
// says so (not that the width is wrong), and no file is left.
void TestRenderFiles::pngTooLargeForMemory()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("the sanitizers reserve more address space than the limit leaves");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.png"));
    QProcess process;
    // The modifier runs in the child before the program starts, so only the tool receives the
    // address-space limit, not the test process.
    process.setChildProcessModifier([] {
        // 800 MB of address space: the program runs, the 1 GB picture does not fit.
        const rlimit limit{800L << 20, 800L << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    // The tool is started directly rather than through runRender so that the limit can be applied.
    // No design arguments are given.
    process.start(QStringLiteral(ROSETRIX_RENDER), {"--width", "16384", "-o", path});
    // Allows two minutes for the run; a hang fails here.
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 4);
    // 16307 matches 16384 × 422 / 424 = 16306.7 rounded, so the height keeps the canvas ratio at
    // the requested width.
    QCOMPARE(process.readAllStandardError(),
             QStringLiteral("rosetrix-render: Cannot write %1: there is not enough memory for a "
                            "picture of 16384 × 16307 pixels.\n")
                 .arg(path)
                 .toUtf8());
    // The failed write must not leave a partial file behind.
    QVERIFY(!QFile::exists(path));
}

// --animate: one frame a curve of the series, at the size asked for, to a
// file or to standard output.
void TestRenderFiles::animations_data()
{
    QTest::addColumn<QString>("output"); // "-" for standard output
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QByteArray>("magic");
    // --loop 3 asks the GIF to play three times.
    QTest::newRow("gif") << "x.gif" << QStringList{"--loop", "3"} << QByteArray("GIF89a");
    QTest::newRow("webp") << "x.webp" << QStringList{"--delay", "100"} << QByteArray("RIFF");
    QTest::newRow("gif to standard output")
        << "-" << QStringList{"--format", "gif"} << QByteArray("GIF89a");
}

void TestRenderFiles::animations()
{
    QFETCH(QString, output);
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, magic);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // "-" is passed through unchanged; any other name is placed in the temporary folder.
    const QString path = output == QLatin1String("-") ? output : dir.filePath(output);
    // A five-hole series with autohole, drawn as an animation 120 pixels wide.
    const QStringList series{"--set", "largewheel=100", "--set", "smallwheel=37",
                             "--set", "holenumber=5",   "--set", "autohole=1"};
    const rsxtest::RenderResult run =
        runRender(series + QStringList{"--animate", "--width", "120", "-o", path} + extra);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const QByteArray bytes = output == QLatin1String("-") ? run.out : rsxtest::readAll(path);
    QVERIFY(bytes.startsWith(magic));
    // A WebP is a RIFF file whose bytes 8 to 11 read WEBP, and an ANIM chunk marks it as animated.
    // The GIF checks below do not apply to it.
    if (magic != "GIF89a") {
        QCOMPARE(bytes.mid(8, 4), QByteArray("WEBP"));
        QVERIFY(bytes.contains("ANIM"));
        return;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    // The frame count, the size and the loop count are read back through QImageReader from the
    // bytes in memory.
    QImageReader reader(&buffer, "gif");
    QCOMPARE(reader.imageCount(), 6); // holes 0 to 5
    QCOMPARE(reader.size().width(), 120);
    if (extra.contains(QStringLiteral("--loop")))
        QCOMPARE(reader.loopCount(), 2); // plays three times: two repeats
}

RSX_TEST_MAIN(TestRenderFiles)
#include "tst_renderfiles.moc"
