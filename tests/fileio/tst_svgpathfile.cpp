// Taking a piece's outline from an SVG file.

#include "PiecePath.h"
#include "SvgPathFile.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rsx;

namespace {

// A 10 by 10 closed square as a file might write it; the reader hands back the kept outline in the
// spaced absolute form of kKept.
const char *const kSquare = "M0 0 L10 0 L10 10 L0 10 Z";
// As it is kept: absolute, written anew.
const char *const kKept = "M 0 0 L 10 0 L 10 10 L 0 10 Z";

// Wraps `body` in an XML declaration and an `svg` root with the SVG namespace, 100 by 100. Rows
// that must be refused build their bytes without it, or cut this wrapper short.
QByteArray svg(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
           "height=\"100\">\n" +
           body + "\n</svg>\n";
}

} // namespace

class TestSvgPathFile : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void missingFile();
};

void TestSvgPathFile::reads_data()
{
    // Each row gives a file's bytes and the id asked (empty for the first usable path). It then
    // gives either the data and id expected, or, with data empty, a piece of the expected problem
    // text.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("data");    // the data taken; empty when refused
    QTest::addColumn<QString>("takenId"); // or words of the problem

    const QByteArray square = QByteArray("<path id=\"sq\" d=\"") + kSquare + "\"/>";
    QTest::newRow("one path") << svg(square) << "" << kKept << "sq";
    // The open path before it is passed over. The `scale(2)` on the inner group does not reach the
    // kept data, which is still the unscaled square.
    QTest::newRow("inside groups, after an open path")
        << svg("<g><path d=\"M0 0 L5 5\"/><g transform=\"scale(2)\">" + square + "</g></g>") << ""
        << kKept << "sq";
    // Relative `m`, `h`, `v` and `z` come back as absolute M and L. Only the first closed outline
    // is taken, so the second, starting at `m20 0`, is dropped.
    QTest::newRow("the first outline of several")
        << svg("<path id=\"two\" d=\"m0 0 h10 v10 h-10 z m20 0 h1 v1 z\"/>") << ""
        << "M 0 0 L 10 0 L 10 10 L 0 10 Z"
        << "two";
    // Path `a` comes first and is closed, yet the asked id picks `sq`.
    QTest::newRow("by id") << svg("<path id=\"a\" d=\"M0 0 L3 0 L0 3 Z\"/>" + square) << "sq"
                           << kKept << "sq";
    QTest::newRow("id not there") << svg(square) << "star"
                                  << ""
                                  << "no path with the id star";
    // The bow tie's sides cross. Asking for it by id refuses the file even though the usable `sq`
    // follows it.
    QTest::newRow("id of a bad path")
        << svg("<path id=\"bow\" d=\"M0 0 L10 10 L10 0 L0 10 Z\"/>" + square) << "bow"
        << ""
        << "The path bow in piece.svg cannot be a piece: The path's outline crosses";
    // The first path is open and the second has a coordinate too large for a double. The problem
    // quotes the first path's reason.
    QTest::newRow("no usable path")
        << svg("<path d=\"M0 0 L5 5\"/><path d=\"M0 0 L1e999 0 L0 1 Z\"/>") << ""
        << ""
        << "No path in piece.svg can be a piece; the first: The path's outline is not closed";
    QTest::newRow("no path") << svg("<rect width=\"5\" height=\"5\"/>") << ""
                             << ""
                             << "piece.svg has no path.";
    QTest::newRow("not SVG") << QByteArray("<html><path d=\"M0 0 L1 0 L0 1 Z\"/></html>") << ""
                             << ""
                             << "piece.svg is not an SVG file.";
    // Only the message's start is checked, because the text after the parenthesis comes from the
    // XML reading and differs from case to case.
    QTest::newRow("cut short") << svg(square).left(90) << ""
                               << ""
                               << "is not an SVG file (";
    QTest::newRow("empty") << QByteArray() << ""
                           << ""
                           << "is not an SVG file (";
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << ""
                            << ""
                            << "is not an SVG file (";
    // The comment alone holds kMaxSvgFileBytes spaces, so the wrapper and the path push the file
    // past the limit.
    QTest::newRow("too large") << svg("<!--" + QByteArray(kMaxSvgFileBytes, ' ') + "-->" + square)
                               << ""
                               << ""
                               << "is larger than 8 MB";
}

// The path is taken, or the file refused with a sentence that names it and
// the reason.
void TestSvgPathFile::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, id);
    QFETCH(QString, data);
    QFETCH(QString, takenId);
    // The file is named piece.svg so that the expected sentences, which name it, can match.
    QTemporaryDir dir;
    QFile out(dir.filePath("piece.svg"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    const SvgPiecePath read = readSvgPiecePath(out.fileName(), id, keepPieceOutline);
    // An empty expected data marks a row that must be refused.
    if (data.isEmpty()) {
        QVERIFY2(read.problem.contains(takenId), qPrintable(read.problem));
        QVERIFY(read.data.empty());
    } else {
        QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
        QCOMPARE(QString::fromStdString(read.data), data);
        QCOMPARE(read.id, takenId);
    }
}

void TestSvgPathFile::missingFile()
{
    QTemporaryDir dir;
    // The problem names only the file's name, not the temporary directory around it.
    const SvgPiecePath read = readSvgPiecePath(dir.filePath("none.svg"), {}, keepPieceOutline);
    QVERIFY2(read.problem.startsWith("Cannot read none.svg: "), qPrintable(read.problem));
}

RSX_TEST_MAIN(TestSvgPathFile)
#include "tst_svgpathfile.moc"
