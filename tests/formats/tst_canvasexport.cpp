/*
 * Exports canvas pictures through the same writer the program uses and checks what arrives on
 * disk. Each test works in its own QTemporaryDir, which deletes its files at the end. The exportAs
 * helper picks the format from the file's extension, and manyColours supplies a large, varied
 * picture. The BMP, PNG and SVG tests check the output bytes and elements directly, and the SVG
 * test also reads back the embedded design. The failure tests check that a refused or failed write
 * leaves no new file, no leftover temporary file and no damaged older file, and gives a message
 * naming the path.
 */
#include "CanvasExport.h"
#include "CanvasTestHelpers.h"
#include "DesignCanvas.h"
#include "DesignText.h"
#include "ExportFormats.h"
#include "FileFault.h"
#include "SvgExport.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <climits>
#include <unistd.h>

using namespace rsx;
using namespace rsxtest;

// Lets QTest data columns and QFETCH hold these enums; without it addColumn<FileStep> and
// addColumn<ExportFormat> do not compile.
Q_DECLARE_METATYPE(rsx::FileStep)
Q_DECLARE_METATYPE(rsx::ExportFormat)

namespace {

// Writes the picture as the window and the renderer export it, in the format
// the name ends in; a PNG at `scale`.
bool exportAs(const CanvasImage &image, const QString &path, QString *error, int scale = 1)
{
    // The table lookup is dereferenced directly, so the path must end in an extension the table
    // knows. Only the scale is changed from the format's default options.
    ExportOptions options{exportFormatOfFile(path, false)->format};
    options.scale = scale;
    return writeExport(image, options, path, error);
}

} // namespace

// The picture leaving the program: BMP, PNG, SVG and the plotters' files,
// written safely.
class TestCanvasExport : public QObject {
    Q_OBJECT
private slots:
    void bitmapKeepsEveryColour();
    void pngAtScaleOneEqualsBitmap();
    void svgFollowsTheList();
    void svgCarriesItsDesign_data();
    void svgCarriesItsDesign();
    void failedWritesLeaveNothing_data();
    void failedWritesLeaveNothing();
    void existingFileSurvivesFailedWrite_data();
    void existingFileSurvivesFailedWrite();
    void refusedInput();
    void plotFilesThroughTable_data();
    void plotFilesThroughTable();
    void plotOptionsReachFile_data();
    void plotOptionsReachFile();
    void emptyCanvasIsNoPlot_data();
    void emptyCanvasIsNoPlot();

private:
    static CanvasImage manyColours();
};

// A picture holding 424 * 422 different colours, all channels varied.
CanvasImage TestCanvasExport::manyColours()
{
    // Pixel index times 93 stays below 2^24 (the last index is 178927, and 178927 * 93 =
    // 16640211), so every pixel of the gradient starts out a different colour before the mask is
    // even needed.
    QImage pixels(424, 422, QImage::Format_RGB32);
    for (int y = 0; y < 422; ++y)
        for (int x = 0; x < 424; ++x)
            pixels.setPixel(x, y, toQRgb(ColourValue((y * 424 + x) * 93) & 0xffffff));
    DesignCanvas canvas;
    canvas.restore(CanvasImage(pixels));
    // A curve nine wide is drawn over the gradient, so the snapshot also holds antialiased strokes
    // and not only the gradient.
    canvas.setDrawWidth(9);
    drawCurve(canvas, 20, {kRed, kGreen});
    return canvas.snapshot();
}

void TestCanvasExport::bitmapKeepsEveryColour()
{
    QTemporaryDir dir;
    const CanvasImage image = manyColours();
    const QString path = dir.filePath(QStringLiteral("design.bmp"));
    QString error;
    // QVERIFY2 prints the writer's message if the export fails.
    QVERIFY2(exportAs(image, path, &error), qPrintable(error));
    QVERIFY(error.isEmpty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // These read little-endian header fields at fixed byte offsets of the BMP file and info
    // headers.
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(bytes.constData() + at); };
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(i32(18), 424);                          // width
    // A negative height means the rows are stored top-down, so only the magnitude is checked.
    QCOMPARE(std::abs(i32(22)), 422);                // height
    QCOMPARE(int(u16(28)), 24);                      // bits per pixel
    QCOMPARE(i32(30), 0);                            // no compression
    // Byte 10 holds the offset of the pixel data. Each row is 424 * 3 = 1272 bytes, already a
    // multiple of four, so the file is exactly that offset plus 1272 * 422 bytes.
    QCOMPARE(bytes.size(), i32(10) + 424 * 3 * 422); // rows of 1272 bytes, no padding needed

    QImage back(path);
    QCOMPARE(back.size(), QSize(424, 422));
    back = back.convertToFormat(QImage::Format_RGB32);
    // Exact equality requires the 24-bit bitmap to lose no colour of the RGB32 snapshot.
    QCOMPARE(back, image.pixels());
    // Only the finished file may remain in the folder, with no temporary file beside it.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("design.bmp")});
}

void TestCanvasExport::pngAtScaleOneEqualsBitmap()
{
    QTemporaryDir dir;
    const CanvasImage image = manyColours();
    const QString bmp = dir.filePath(QStringLiteral("a.bmp"));
    const QString png = dir.filePath(QStringLiteral("a.png"));
    QVERIFY(exportAs(image, bmp, nullptr));
    QVERIFY(exportAs(image, png, nullptr, 1));
    // At scale one the PNG must decode to exactly the bitmap's pixels.
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32),
             QImage(bmp).convertToFormat(QImage::Format_RGB32));

    const QString large = dir.filePath(QStringLiteral("large.png"));
    QVERIFY(exportAs(image, large, nullptr, 4));
    // At scale four each side is multiplied: 424 * 4 = 1696 and 422 * 4 = 1688.
    QCOMPARE(QImage(large).size(), QSize(1696, 1688));
}

void TestCanvasExport::svgFollowsTheList()
{
    const ColourValue c1 = makeColour(200, 10, 0), c2 = makeColour(0, 100, 200);
    DesignCanvas canvas;
    canvas.setBackcolour(makeColour(250, 250, 200));
    drawCurve(canvas, 0, {c1}); // one path
    canvas.setDrawWidth(6);
    drawCurve(canvas, 40, {c2}); // another, wider
    canvas.setDrawWidth(1);
    canvas.setDrawStyle(1);
    canvas.plotstart(tw(10), tw(10), c1); // a dashed path of two colours:
    canvas.lineto(tw(100), tw(10), c1);   // two paths
    canvas.lineto(tw(100), tw(100), c2);
    canvas.lineto(tw(10), tw(100), c2);
    canvas.dot(tw(50), tw(50), c2);           // a dot
    canvas.circle(tw(200), tw(200), 450, c1); // a dashed outline
    canvas.circle(1e7f, 1e7f, 450, c1);       // left out: far away
    canvas.lineto(-1e7f, -1e7f, c1);          // crosses the canvas: a path
    // These bytes are the reference; the file written at the end must match them exactly.
    const QByteArray svg = svgDocument(canvas.snapshot());

    QXmlStreamReader xml(svg);
    int paths = 0, dashed = 0, filledCircles = 0, outlines = 0;
    QStringList strokes;
    QString background, viewBox;
    // Only the root svg is entered with continue. Every other element is skipped after inspection,
    // so nested children are not counted twice.
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto a = [&](const char *name) {
            return attributes.value(QLatin1String(name)).toString();
        };
        const QStringView name = xml.name();
        if (name == u"svg") {
            viewBox = a("viewBox");
            QCOMPARE(a("width"), QStringLiteral("112.183mm"));
            // The sizes match 96 pixels per inch: 424 * 25.4 / 96 = 112.183 and 422 * 25.4 / 96 =
            // 111.654.
            QCOMPARE(a("height"), QStringLiteral("111.654mm"));
            continue; // read its children
        }
        if (name == u"rect") {
            background = a("fill");
        } else if (name == u"path") {
            ++paths;
            strokes << a("stroke");
            // The bool adds one for each path that carries a dash pattern.
            dashed += attributes.hasAttribute(QLatin1String("stroke-dasharray"));
            QCOMPARE(a("stroke-linecap"), QStringLiteral("round"));
            QCOMPARE(a("stroke-linejoin"), QStringLiteral("round"));
            QCOMPARE(a("fill"), QStringLiteral("none"));
        } else if (name == u"circle") {
            if (a("fill") == QLatin1String("none"))
                ++outlines;
            else
                ++filledCircles;
        }
        xml.skipCurrentElement();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(viewBox, QStringLiteral("0 0 424 422"));
    QCOMPARE(background, QStringLiteral("#fafac8"));
    // The strokes follow drawing order. The dashed path splits where its colour changes from c1 to
    // c2, and the final lineto adds a fifth path in c1.
    QCOMPARE(strokes, (QStringList{"#c80a00", "#0064c8", "#c80a00", "#0064c8", "#c80a00"}));
    QCOMPARE(paths, 5);
    // Three dashed paths: the two halves of the dashed square and the line that crosses the
    // canvas, since the draw style is still 1 when it is drawn.
    QCOMPARE(dashed, 3);
    // Only the circle near the canvas appears; the one at 1e7 is omitted entirely.
    QCOMPARE(outlines, 1);
    // Every plotstart and dot is a filled circle: three plotstarts, one dot.
    QCOMPARE(filledCircles, 4);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.svg"));
    QVERIFY(exportAs(canvas.snapshot(), path, nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exported file equals svgDocument's bytes, so writing adds nothing to the document.
    QCOMPARE(file.readAll(), svg);
}

// The design's .rsx text comes back byte for byte from the SVG, kept in the
// metadata as RDF (a property of the document in our namespace), which SVG
// editors pass over in silence; the rest of the document is what it is
// without a design.
void TestCanvasExport::svgCarriesItsDesign_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::addColumn<bool>("layers");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("a .rsx text") << QByteArray("9,4,10\r\n\"LINES\"\r\n") << false << false;
    QTest::newRow("with layers") << QByteArray("9,4,10\r\n") << true << false;
    QTest::newRow("transparent") << QByteArray("9,4,10\r\n") << false << true;
    // These bytes would break naive XML: markup characters, the CDATA end marker, a lone carriage
    // return and a non-ASCII byte. All must round-trip unchanged.
    QTest::newRow("XML's own characters, a lone CR, Latin-1")
        << QByteArray("<a> & \"b\" ]]> \r x\r\n\xe9\t \n") << true << true;
}

void TestCanvasExport::svgCarriesItsDesign()
{
    QFETCH(QByteArray, design);
    QFETCH(bool, layers);
    QFETCH(bool, transparent);
    DesignCanvas canvas;
    drawCurve(canvas, 20, {kRed, kBlue});
    SvgOptions options;
    options.layers = layers;
    options.transparent = transparent;
    // The plain document uses the same layer and transparency options and serves as the byte-level
    // baseline without a design.
    const QByteArray plain = svgDocument(canvas.snapshot(), options);
    options.design = design.toStdString();
    const QByteArray svg = svgDocument(canvas.snapshot(), options);

    // The design must come back exactly, whatever its bytes.
    QCOMPARE(designInPicture(svg), std::optional<std::string>(options.design));

    const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    const QString ours = QStringLiteral("urn:rosetrix:design");
    QXmlStreamReader xml(svg);
    QVERIFY(xml.readNextStartElement() && xml.name() == QLatin1String("svg"));
    // Each call reads the next start element, here always the first child of the previous one, and
    // checks both namespace and local name. So metadata must be the svg's first element.
    const auto child = [&xml](const QString &ns, const char *name) {
        return xml.readNextStartElement() && xml.namespaceUri() == ns &&
               xml.name() == QLatin1String(name);
    };
    QVERIFY(child(QStringLiteral("http://www.w3.org/2000/svg"), "metadata"));
    QVERIFY(child(rdf, "RDF"));
    QVERIFY(child(rdf, "Description"));
    // The description's about is empty or absent, so it describes the document itself.
    QCOMPARE(xml.attributes().value(rdf, QStringLiteral("about")), QString());
    QVERIFY(child(ours, "design"));
    xml.skipCurrentElement();
    // After the design element is skipped, the next read finds the Description's end, so nothing
    // follows the design.
    QVERIFY(!xml.readNextStartElement()); // nothing else in the description
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    // The cut runs from the newline before <metadata> through the 11 characters of </metadata>.
    // What remains must equal the plain document, proving the design adds only this block.
    const qsizetype start = svg.lastIndexOf('\n', svg.indexOf("<metadata>"));
    const qsizetype end = svg.indexOf("</metadata>") + 11;
    QVERIFY(start > 0 && end > start);
    QCOMPARE(svg.left(start) + svg.mid(end), plain);
}

void TestCanvasExport::failedWritesLeaveNothing_data()
{
    // A path relative to the temporary folder, under which every write must fail.
    QTest::addColumn<QString>("folder"); // inside the temporary folder
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("missing folder") << "missing/deeper" << false;
    QTest::newRow("folder is a file") << "plain.txt" << false;
    QTest::newRow("read-only folder") << "locked" << true;
}

void TestCanvasExport::failedWritesLeaveNothing()
{
    QFETCH(QString, folder);
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The superuser writes into a read-only folder all the same; for root the
    // names are longer than any file name may be, which nobody can write.
    QString stem = QStringLiteral("x");
    if (readOnly) {
        QVERIFY(QDir(dir.path()).mkdir(folder));
        // Owner may read and enter but not write, so creating a file inside should fail.
        QFile::setPermissions(dir.filePath(folder), QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0)
            stem = QString(NAME_MAX, QLatin1Char('x'));
    }
    const CanvasImage image = manyColours();
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // BMP, PNG and SVG each go through the failing folder in turn.
    for (const QString &name : {stem + ".bmp", stem + ".png", stem + ".svg"}) {
        const QString path = dir.filePath(folder + QLatin1Char('/') + name);
        QString error;
        const bool written = exportAs(image, path, &error, 2);
        QVERIFY(!written);
        // The message must name the path in the platform's native separators.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY(!QFile::exists(path));
    }
    // The top folder listing is unchanged, so a missing folder is never created and the plain file
    // is never replaced.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    if (readOnly) {
        QVERIFY(QDir(dir.filePath(folder)).isEmpty());
        // Write permission is restored so that QTemporaryDir can delete the folder afterwards.
        QFile::setPermissions(dir.filePath(folder),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A write the system refuses halfway, as a full disk would, or at the end:
// the message names the file and the reason, the picture that was there stays
// whole beside no leftover, and the next write replaces it.
void TestCanvasExport::existingFileSurvivesFailedWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileStep>("step");
    QTest::newRow("bitmap, a write refused") << "design.bmp" << FileStep::Write;
    QTest::newRow("PNG, a write refused") << "design.png" << FileStep::Write;
    QTest::newRow("SVG, a write refused") << "design.svg" << FileStep::Write;
    QTest::newRow("PNG, putting in place refused") << "design.png" << FileStep::Commit;
}

void TestCanvasExport::existingFileSurvivesFailedWrite()
{
    QFETCH(QString, name);
    QFETCH(FileStep, step);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the picture that was there");
    old.close();
    // Each call renders a fresh picture and writes it to the same path.
    const auto write = [&](QString *error) { return exportAs(manyColours(), path, error); };

    QString error;
    {
        // The fault lasts only for this scope, so the later successful write runs without it.
        const InjectedFileFault fault(step, QStringLiteral("No space left on device"));
        QVERIFY(!write(&error));
        // used() confirms the write actually reached the injected step, so the failure is the
        // injected one.
        QVERIFY(fault.used());
    }
    QCOMPARE(error, QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) +
                        QStringLiteral(": No space left on device"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the picture that was there"));
    old.close();
    // Hidden is included so that a dot-named temporary file would also show; only the original
    // name may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    // A successful write replaces it.
    QVERIFY(write(&error));
    // The SVG is compared byte for byte. The images are only decoded to their size, which the old
    // text file could not pass.
    if (name.endsWith(QLatin1String(".svg"))) {
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), svgDocument(manyColours()));
    } else {
        QCOMPARE(QImage(path).size(), QSize(424, 422));
    }
}

void TestCanvasExport::refusedInput()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.png"));
    QString error;
    // A scale of 17 must be refused with a message.
    QVERIFY(!exportAs(manyColours(), path, &error, 17));
    QVERIFY(!error.isEmpty());
    PngOptions tooWide;
    // One pixel past the PNG width limit must be refused.
    tooWide.width = kMaxPngWidth + 1;
    error.clear();
    QVERIFY(!writeExport(manyColours(), tooWide, path, &error));
    QVERIFY(!error.isEmpty());
    // A default-constructed CanvasImage is refused for bitmap and SVG alike, and no file may
    // appear.
    QVERIFY(!exportAs(CanvasImage(), dir.filePath(QStringLiteral("x.bmp")), &error));
    QVERIFY(!exportAs(CanvasImage(), dir.filePath(QStringLiteral("x.svg")), &error));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.bmp"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.svg"))));
    QVERIFY(!QFile::exists(path));
}

// HP-GL, G-code and a sand table's path, written through the table with
// their defaults, read back far enough to show each is whole and of its kind.
void TestCanvasExport::plotFilesThroughTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("HP-GL") << "design.hpgl" << ExportFormat::Hpgl;
    QTest::newRow("HP-GL named .plt") << "design.plt" << ExportFormat::Hpgl;
    QTest::newRow("G-code") << "design.gcode" << ExportFormat::Gcode;
    QTest::newRow("theta-rho") << "design.thr" << ExportFormat::ThetaRho;
}

void TestCanvasExport::plotFilesThroughTable()
{
    QFETCH(QString, name);
    QFETCH(ExportFormat, format);
    // The extension table decides the format; .plt also maps to HP-GL.
    QCOMPARE(exportFormatOfFile(name, false)->format, format);
    DesignCanvas canvas;
    drawCurve(canvas, 20, {kRed, kBlue});
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QString error;
    QVERIFY2(exportAs(canvas.snapshot(), path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Trimming drops the final newline, so no empty last line is counted or parsed.
    const QList<QByteArray> lines = text.trimmed().split('\n');
    QVERIFY(lines.size() > 10);
    switch (format) {
    case ExportFormat::Hpgl:
        QVERIFY(text.startsWith("IN;\n"));
        // The file ends by putting the pen away with SP0.
        QVERIFY(text.endsWith("SP0;\n"));
        // Both colours have a pen of their own.
        QVERIFY(text.contains("SP1;\n") && text.contains("SP2;\n"));
        break;
    case ExportFormat::Gcode:
        // G21 selects millimetres as the unit.
        QVERIFY(lines.contains("G21"));
        QVERIFY(text.contains("\nG1 X"));
        break;
    case ExportFormat::ThetaRho: {
        int points = 0;
        for (const QByteArray &line : lines) {
            // Lines starting with # are comments; every other line must hold a theta and a rho.
            if (line.startsWith('#'))
                continue;
            const QList<QByteArray> numbers = line.split(' ');
            QCOMPARE(numbers.size(), 2);
            bool thetaOk = false, rhoOk = false;
            numbers[0].toDouble(&thetaOk);
            const double rho = numbers[1].toDouble(&rhoOk);
            // Theta only has to parse, while rho must lie in [0, 1].
            QVERIFY2(thetaOk && rhoOk && rho >= 0 && rho <= 1, line.constData());
            ++points;
        }
        QVERIFY(points > 10);
        break;
    }
    default:
        QFAIL("not a plotter's format");
    }
}

// The paths' options given to the table change what the writer gets: the
// strokes left unsorted, or simplified to fewer points (a shorter file of HP-GL
// and G-code; a sand table's path is stepped finely whatever its points).
void TestCanvasExport::plotOptionsReachFile_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<bool>("shorter");
    QTest::newRow("HP-GL") << ExportFormat::Hpgl << true;
    QTest::newRow("G-code") << ExportFormat::Gcode << true;
    QTest::newRow("theta-rho") << ExportFormat::ThetaRho << false;
}

void TestCanvasExport::plotOptionsReachFile()
{
    QFETCH(ExportFormat, format);
    QFETCH(bool, shorter);
    DesignCanvas canvas;
    drawCurve(canvas, 20, {kRed, kBlue});
    QTemporaryDir dir;
    const auto written = [&](const ExportOptions &options) {
        // The name has no extension, so the format comes only from the options passed in.
        const QString path = dir.filePath(QStringLiteral("design"));
        QString error;
        // A failed write yields an empty array, which the isEmpty checks below catch.
        if (!writeExport(canvas.snapshot(), options, path, &error))
            return QByteArray();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray byDefault = written(ExportOptions{format});
    QVERIFY(!byDefault.isEmpty());
    ExportOptions unsorted{format};
    unsorted.plotSort = false;
    // Sorting and the chosen start point are both turned off, so the strokes keep their drawn
    // order.
    unsorted.plotStart = PlotStart::AsDrawn;
    const QByteArray asDrawn = written(unsorted);
    QVERIFY(!asDrawn.isEmpty() && asDrawn != byDefault);
    ExportOptions simplified{format};
    // A one-millimetre tolerance should drop points and change the output.
    simplified.plotSimplifyMm = 1;
    const QByteArray fewer = written(simplified);
    QVERIFY(!fewer.isEmpty() && fewer != byDefault);
    // A theta-rho file only has to differ, because its path is stepped finely whatever its points.
    if (shorter)
        QVERIFY(fewer.size() < byDefault.size());
}

// A canvas with nothing drawn on it gives no file and says why.
void TestCanvasExport::emptyCanvasIsNoPlot_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("HP-GL") << "empty.hpgl";
    QTest::newRow("G-code") << "empty.gcode";
    QTest::newRow("theta-rho") << "empty.thr";
}

void TestCanvasExport::emptyCanvasIsNoPlot()
{
    QFETCH(QString, name);
    DesignCanvas canvas;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QString error;
    // An empty canvas is refused before any file is written.
    QVERIFY(!exportAs(canvas.snapshot(), path, &error));
    QCOMPARE(error, QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) +
                        QStringLiteral(": nothing is drawn on the canvas, so there is nothing "
                                       "to plot."));
    // Hidden entries are listed too, so no temporary file may be left behind either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

RSX_TEST_MAIN(TestCanvasExport)
#include "tst_canvasexport.moc"
