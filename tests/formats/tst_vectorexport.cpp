#include "CanvasExport.h"
#include "CanvasTestHelpers.h"
#include "DesignCanvas.h"
#include "ExportFormats.h"
#include "TestMain.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace rsx;
using namespace rsxtest;

namespace {

// A design of lines of three colours, wide and thin, a dashed run and a
// circle.
CanvasImage design(int width)
{
    DesignCanvas canvas;
    canvas.setBackcolour(makeColour(250, 250, 230));
    canvas.setDrawWidth(width);
    drawCurve(canvas, 23, {kRed, kBlue, kGreen});
    canvas.setDrawWidth(1);
    canvas.setDrawStyle(1);
    canvas.plotstart(tw(20), tw(400), kBlue);
    canvas.lineto(tw(400), tw(380), kBlue);
    canvas.setDrawStyle(0);
    canvas.setDrawWidth(3);
    canvas.circle(tw(212), tw(211), 2800, kRed);
    return canvas.snapshot();
}

// Each pixel the mean of the 3 x 3 pixels round it (those in the picture).
QImage blurred(const QImage &image)
{
    const QImage in = image.convertToFormat(QImage::Format_RGB32);
    QImage out(in.size(), QImage::Format_RGB32);
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!in.rect().contains(x + dx, y + dy))
                        continue;
                    const QRgb p = in.pixel(x + dx, y + dy);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++n;
                }
            out.setPixel(x, y, qRgb(r / n, g / n, b / n));
        }
    return out;
}

// The mean difference, per channel (0 to 255), between two pictures of one
// size, each blurred over 3 x 3 pixels first: the vector drawing keeps each
// point where it lies and the canvas moves it to its pixel, so edges may
// lie up to a pixel apart, which the blur forgives and a missing or extra
// shape does not.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = blurred(a);
    const QImage y = blurred(b);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

QString run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfTool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Sets an environment variable for as long as it lives (unsets it for an
// empty value), then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        set(value, !value.isEmpty());
    }
    ~ScopedEnvironment() { set(m_old, m_had); }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    void set(const QByteArray &value, bool present)
    {
        if (present)
            qputenv(m_name, value);
        else
            qunsetenv(m_name);
    }
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// PNG above scale 1, PDF: the design drawn again as vectors, anti-aliased,
// from the same shapes as the SVG.
class TestVectorExport : public QObject {
    Q_OBJECT
private slots:
    void largePngIsSmooth_data();
    void largePngIsSmooth();
    void pngByWidth();
    void transparentPng();
    void pdfPage_data();
    void pdfPage();
    void pdfPageEdges_data();
    void pdfPageEdges();
    void pdfReproducible_data();
    void pdfReproducible();
    void pdfSameInEveryZone_data();
    void pdfSameInEveryZone();
};

void TestVectorExport::largePngIsSmooth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("scale");
    for (int width : {1, 5, 30})
        for (int scale : {2, 8})
            QTest::addRow("width %d, scale %d", width, scale) << width << scale;
}

void TestVectorExport::largePngIsSmooth()
{
    QFETCH(int, width);
    QFETCH(int, scale);
    const CanvasImage image = design(width);
    PngOptions options;
    options.scale = scale;
    const QImage large = pngPicture(image, options);
    QCOMPARE(large.size(), QSize(424 * scale, 422 * scale));
    // Anti-aliased: colours between the pens and the background along the
    // edges, not only the four the design uses.
    QVERIFY2(coloursOf(large.convertToFormat(QImage::Format_RGB32)).size() > 50,
             "no intermediate colours");
    // Scaled down, the canvas again, to a few levels in 255.
    const QImage small = large.scaled(424, 422, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = meanDifference(small, image.pixels());
    QVERIFY2(difference < 6, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
}

void TestVectorExport::pngByWidth()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.png"));
    PngOptions options;
    options.width = 1000;
    QString error;
    QVERIFY2(writeExport(design(5), options, path, &error), qPrintable(error));
    QCOMPARE(QImageReader(path).size(), QSize(1000, 995)); // 422 / 424 of it
    // Scale 1 stays the canvas pixels exactly.
    QCOMPARE(pngPicture(design(5), PngOptions()),
             design(5).pixels().convertToFormat(QImage::Format_RGB32));
}

void TestVectorExport::transparentPng()
{
    for (int scale : {1, 4}) {
        PngOptions options;
        options.scale = scale;
        options.transparent = true;
        const QImage out = pngPicture(design(5), options);
        QVERIFY(out.hasAlphaChannel());
        QCOMPARE(qAlpha(out.pixel(0, 0)), 0);
        // The pens stay opaque: the middle of the wide curve's start.
        int opaque = 0;
        for (int y = 0; y < out.height(); y += 3)
            for (int x = 0; x < out.width(); x += 3)
                opaque += qAlpha(out.pixel(x, y)) == 255;
        QVERIFY(opaque > 0);
    }
}

void TestVectorExport::pdfPage_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("pageSize");
    // 424 x 422 pixels at 96 to the inch are 318 x 316.5 points (Qt alone
    // would give the page whole points).
    QTest::newRow("design size") << int(Paper::Design) << QStringLiteral("318 x 316.5 pts");
    QTest::newRow("A4") << int(Paper::A4) << QStringLiteral("595 x 842 pts (A4)");
    QTest::newRow("Letter") << int(Paper::Letter) << QStringLiteral("612 x 792 pts (letter)");
}

void TestVectorExport::pdfPage()
{
    QFETCH(int, paper);
    QFETCH(QString, pageSize);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QVERIFY2(!pdfinfo.isEmpty() && !pdftoppm.isEmpty(),
             "poppler-utils is missing: run scripts/install-deps");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.pdf"));
    const CanvasImage image = design(5);
    PdfOptions options{ExportFormat::Pdf};
    options.paper = Paper(paper);
    QString error;
    QVERIFY2(writeExport(image, options, path, &error), qPrintable(error));

    bool ok = false;
    const QString info = run(pdfinfo, {path}, &ok);
    QVERIFY2(ok, qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages: +1$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size: +") +
                                              QRegularExpression::escape(pageSize))),
             qPrintable(info));
    // Vectors only: no picture of the canvas inside.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("/Subtype /Image"));

    // Rasterised at 96 pixels to the inch, the design's area is the PNG of
    // the same size.
    run(pdftoppm,
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))},
        &ok);
    QVERIFY(ok);
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    QRectF area(QPointF(0, 0), page.size());
    if (Paper(paper) != Paper::Design) {
        const double margin = 10 / 25.4 * 96;
        area.adjust(margin, margin, -margin, -margin);
    }
    const double scale = std::min(area.width() / 424, area.height() / 422);
    const QSize size(int(std::lround(424 * scale)), int(std::lround(422 * scale)));
    const QRect design(QPoint(int(std::lround(area.center().x() - size.width() / 2.0)),
                              int(std::lround(area.center().y() - size.height() / 2.0))),
                       size);
    // A pixel's rounding at the edge of the design aside.
    const QRect inner = design.adjusted(1, 1, -1, -1);
    const QImage expected =
        renderSmooth(image, size.width()).scaled(size).copy(QRect(QPoint(1, 1), inner.size()));
    const double difference = meanDifference(page.copy(inner), expected);
    QVERIFY2(difference < 6, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
    if (Paper(paper) != Paper::Design) // white round the design
        QCOMPARE(page.pixel(2, 2) & 0xffffff, 0xffffffu);
}

// A page of the design's own size is the design's to its edges: no strip of
// white where the page and the design might not quite agree, whatever the
// picture.
void TestVectorExport::pdfPageEdges_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("dpi");
    QTest::newRow("drawn design, 96 dpi") << "drawn" << 96;
    // A quarter point is a pixel here.
    QTest::newRow("drawn design, 288 dpi") << "drawn" << 288;
    QTest::newRow("picture from elsewhere, 288 dpi") << "elsewhere" << 288;
}

void TestVectorExport::pdfPageEdges()
{
    QFETCH(QString, picture);
    QFETCH(int, dpi);
    const QString pdftoppm = pdfTool("pdftoppm");
    QVERIFY2(!pdftoppm.isEmpty(), "poppler-utils is missing: run scripts/install-deps");
    const QColor background(20, 40, 140);
    CanvasImage image;
    if (picture == QLatin1String("drawn")) {
        DesignCanvas canvas;
        canvas.setBackcolour(fromQRgb(background.rgb()));
        drawCurve(canvas, 23, {kRed, kGreen});
        image = canvas.snapshot();
    } else {
        QImage pixels(DesignCanvas::kWidth, DesignCanvas::kHeight, QImage::Format_RGB32);
        pixels.fill(background);
        image = CanvasImage(pixels);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.pdf"));
    QString error;
    QVERIFY2(writeExport(image, PdfOptions{ExportFormat::Pdf}, path, &error), qPrintable(error));

    bool ok = false;
    run(pdftoppm,
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))},
        &ok);
    QVERIFY(ok);
    const QImage page =
        QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(page.size(), QSize(424 * dpi / 96, 422 * dpi / 96));
    const auto isBackground = [&](int x, int y) {
        const QRgb p = page.pixel(x, y);
        return std::abs(qRed(p) - background.red()) <= 2 &&
               std::abs(qGreen(p) - background.green()) <= 2 &&
               std::abs(qBlue(p) - background.blue()) <= 2;
    };
    const int right = page.width() - 1, bottom = page.height() - 1;
    for (int x = 0; x <= right; ++x)
        for (int y : {0, bottom})
            QVERIFY2(isBackground(x, y),
                     qPrintable(QStringLiteral("pixel %1, %2 is #%3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(page.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))));
    for (int y = 0; y <= bottom; ++y)
        for (int x : {0, right})
            QVERIFY2(isBackground(x, y),
                     qPrintable(QStringLiteral("pixel %1, %2 is #%3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(page.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))));
}

// One design exported twice gives the same bytes. SOURCE_DATE_EPOCH, when
// it holds a time, is the document's creation date, in whatever time zone
// the export runs; without it (or with something that is no time) the
// document has no date rather than the time of writing.
void TestVectorExport::pdfReproducible_data()
{
    QTest::addColumn<QByteArray>("epoch"); // empty: not set
    QTest::addColumn<QByteArray>("zone");  // TZ; empty: not set (UTC)
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("date"); // as pdfinfo -isodates shows it; empty: none

    QTest::newRow("no SOURCE_DATE_EPOCH")
        << QByteArray() << QByteArray() << int(Paper::Design) << QString();
    QTest::newRow("no SOURCE_DATE_EPOCH, A4")
        << QByteArray() << QByteArray() << int(Paper::A4) << QString();
    QTest::newRow("SOURCE_DATE_EPOCH")
        << QByteArray("1700000000") << QByteArray() << int(Paper::Design) << "2023-11-14T22:13:20Z";
    QTest::newRow("SOURCE_DATE_EPOCH 0")
        << QByteArray("0") << QByteArray() << int(Paper::Letter) << "1970-01-01T00:00:00Z";
    // Qt writes a local time with its offset from UTC, a longer form.
    QTest::newRow("SOURCE_DATE_EPOCH, west of UTC")
        << QByteArray("1700000000") << QByteArray("America/New_York") << int(Paper::Design)
        << "2023-11-14T22:13:20Z";
    QTest::newRow("SOURCE_DATE_EPOCH, east of UTC")
        << QByteArray("1234567890") << QByteArray("Asia/Kolkata") << int(Paper::A4)
        << "2009-02-13T23:31:30Z";
    QTest::newRow("SOURCE_DATE_EPOCH no number")
        << QByteArray("yesterday") << QByteArray() << int(Paper::Design) << QString();
    QTest::newRow("SOURCE_DATE_EPOCH negative")
        << QByteArray("-5") << QByteArray() << int(Paper::Design) << QString();
    QTest::newRow("SOURCE_DATE_EPOCH past the year 9999")
        << QByteArray("253402300800") << QByteArray() << int(Paper::Design) << QString();
}

void TestVectorExport::pdfReproducible()
{
    QFETCH(QByteArray, epoch);
    QFETCH(QByteArray, zone);
    QFETCH(int, paper);
    QFETCH(QString, date);
    const QString pdfinfo = pdfTool("pdfinfo");
    QVERIFY2(!pdfinfo.isEmpty(), "poppler-utils is missing: run scripts/install-deps");
    const ScopedEnvironment sourceDate("SOURCE_DATE_EPOCH", epoch);
    const ScopedEnvironment timeZone("TZ", zone);
    PdfOptions options;
    options.paper = Paper(paper);

    const QByteArray first = pdfDocument(design(5), options);
    const QByteArray second = pdfDocument(design(5), options);

    QVERIFY(first.startsWith("%PDF"));
    QVERIFY(first == second);
    // The reader takes the file as it is (the table of offsets still true),
    // with the date expected.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(first) == first.size());
    file.close();
    QProcess process;
    process.start(pdfinfo, {QStringLiteral("-isodates"), path});
    QVERIFY(process.waitForFinished(60000));
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(process.exitCode() == 0 && process.readAllStandardError().isEmpty(), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Title:           Rosetrix design")), qPrintable(info));
    if (date.isEmpty())
        QVERIFY2(!info.contains(QStringLiteral("CreationDate")), qPrintable(info));
    else
        QVERIFY2(info.contains(QStringLiteral("CreationDate:    ") + date), qPrintable(info));
}

// The date is written in one form, so a PDF made with SOURCE_DATE_EPOCH (or
// without a date) is the same byte for byte in every time zone: UTC, where
// Qt writes "Z", and elsewhere, where it writes an offset, also "+00'00'".
void TestVectorExport::pdfSameInEveryZone_data()
{
    QTest::addColumn<QByteArray>("epoch"); // empty: not set
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("withDesign");
    QTest::newRow("west of UTC") << QByteArray("1700000000") << QByteArray("America/New_York")
                                 << false;
    QTest::newRow("east of UTC, with its design")
        << QByteArray("1234567890") << QByteArray("Asia/Kolkata") << true;
    QTest::newRow("UTC's time, not named UTC")
        << QByteArray("1700000000") << QByteArray("Europe/London") << true;
    QTest::newRow("no SOURCE_DATE_EPOCH, with its design")
        << QByteArray() << QByteArray("Australia/Adelaide") << true;
    QTest::newRow("no SOURCE_DATE_EPOCH") << QByteArray() << QByteArray("Asia/Tokyo") << false;
}

void TestVectorExport::pdfSameInEveryZone()
{
    QFETCH(QByteArray, epoch);
    QFETCH(QByteArray, zone);
    QFETCH(bool, withDesign);
    const ScopedEnvironment sourceDate("SOURCE_DATE_EPOCH", epoch);
    PdfOptions options;
    if (withDesign)
        options.design = "9,4,10\r\n";
    const auto pdfIn = [&](const QByteArray &timeZone) {
        const ScopedEnvironment zoneSet("TZ", timeZone);
        return pdfDocument(design(5), options);
    };
    const QByteArray utc = pdfIn("UTC");
    const QByteArray elsewhere = pdfIn(zone);
    QVERIFY(utc.startsWith("%PDF"));
    QVERIFY(utc == elsewhere);
    QCOMPARE(utc.contains("/CreationDate (D:"), !epoch.isEmpty());
    // The date's line changed the file's length: the table of offsets still
    // points at each object and startxref at the table.
    const qsizetype table = utc.lastIndexOf("\nxref\n0 ") + 1;
    QVERIFY(table > 0);
    const qsizetype entries = utc.indexOf('\n', table + 5) + 1;
    const int count = utc.mid(table + 7, entries - table - 8).toInt();
    QVERIFY(count > 5);
    for (int i = 1; i < count; ++i) {
        const qsizetype offset = utc.mid(entries + i * 20, 10).toLongLong();
        QVERIFY2(utc.mid(offset).startsWith(QByteArray::number(i) + " 0 obj"),
                 qPrintable(QStringLiteral("object %1 at %2").arg(i).arg(offset)));
    }
    const qsizetype mark = utc.lastIndexOf("startxref\n") + 10;
    QCOMPARE(utc.mid(mark, utc.indexOf('\n', mark) - mark).trimmed().toLongLong(), table);
}

RSX_TEST_MAIN(TestVectorExport)
#include "tst_vectorexport.moc"
