#include "DesignOnCanvas.h"
#include "ExportFormats.h"
#include "ScriptedDialogs.h"
#include "TestMain.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <deque>

using rsx::Form1;
using rsx::MsgAnswer;
using rsx::MsgButtons;
using rsx::MsgIcon;

namespace {

// The scripted seam with the export options the SVG, PNG and PDF exports
// ask first.
class ExportDialogs : public rsxtest::ScriptedDialogs {
public:
    // The options dialog answered OK with `choices`, or cancelled.
    ExportDialogs &options(const std::optional<rsx::ExportChoices> &choices)
    {
        exportOptionsResult(choices);
        return *this;
    }
    ExportDialogs &pngScale(int scale)
    {
        rsx::ExportChoices choices;
        choices.scale = scale;
        return options(choices);
    }
};

// The main window with a design drawn by a run, UNDO enabled, and a folder
// for the files.
struct ExportWindow {
    ExportDialogs dialogs;
    Form1 form;
    Ui::Form1 &ui = form.testUi();
    QTemporaryDir dir;

    ExportWindow()
    {
        form.setDialogs(&dialogs);
        drawLikeRunOnce();
    }
    ExportWindow(const ExportWindow &) = delete;
    ExportWindow &operator=(const ExportWindow &) = delete;

    void drawLikeRunOnce() { rsxtest::drawLikeRun(form); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList files() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

enum class Kind { Bitmap, Svg, Png };

// Runs one export the way its menu entry does; the PNG export at scale 1.
void runExport(ExportWindow &w, Kind kind)
{
    switch (kind) {
    case Kind::Bitmap:
        w.ui.saveBitmapAction->trigger();
        break;
    case Kind::Svg:
        w.dialogs.options(rsx::ExportChoices{rsx::ExportChoices::Format::Svg});
        w.ui.exportSvgAction->trigger();
        break;
    case Kind::Png:
        w.dialogs.pngScale(1);
        w.ui.exportPngAction->trigger();
        break;
    }
}

QString extensionOf(Kind kind)
{
    return kind == Kind::Bitmap ? QStringLiteral("bmp")
           : kind == Kind::Svg  ? QStringLiteral("svg")
                                : QStringLiteral("png");
}

// How each kind of file begins.
QByteArray signatureOf(Kind kind)
{
    return kind == Kind::Bitmap ? QByteArray("BM")
           : kind == Kind::Svg  ? QByteArray("<?xml")
                                : QByteArray("\x89PNG");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A 24-bit BMP whose pixels are exactly the canvas's.
void verifyBitmapOfCanvas(const QString &path, const QImage &canvas)
{
    const QByteArray data = readAll(path);
    QVERIFY2(data.startsWith("BM"), qPrintable(path));
    QVERIFY(data.size() > 30);
    QCOMPARE(int(quint8(data[28])) | int(quint8(data[29])) << 8, 24); // bits per pixel
    QImageReader reader(path, "bmp");
    const QImage read = reader.read();
    QCOMPARE(read.size(), QSize(424, 422));
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), canvas);
}

void verifyUndoUntouched(const ExportWindow &w, const rsx::CanvasImage &snapshot)
{
    QVERIFY(w.ui.undoButton->isEnabled());
    QVERIFY(w.form.document().undoSnapshot() == snapshot);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class ExportsTest : public QObject {
    Q_OBJECT

private slots:
    // The two exports sit right below the bitmap export in the File menu.
    void menuEntries()
    {
        ExportWindow w;
        const QList<QAction *> entries = w.ui.fileMenu->actions();
        const auto at = entries.indexOf(w.ui.saveBitmapAction);
        QVERIFY(at >= 0 && at + 2 < entries.size());
        QCOMPARE(entries[at + 1], w.ui.exportSvgAction);
        QCOMPARE(entries[at + 2], w.ui.exportPngAction);
        QCOMPARE(w.ui.exportSvgAction->text(), QStringLiteral("Export design as SVG\u2026"));
        QCOMPARE(w.ui.exportPngAction->text(), QStringLiteral("Export design as PNG\u2026"));
        QVERIFY(w.ui.exportSvgAction->isEnabled() && w.ui.exportPngAction->isEnabled());
    }

    // The bitmap is the canvas, pixel for pixel; the command asks the shared
    // dialog for "*.bmp" and ends with UNDO disabled and the canvas as it was.
    void bitmapOfCanvas()
    {
        ExportWindow w;
        const QImage canvas = w.form.document().canvas().image();
        w.dialogs.saveResult(w.path(QStringLiteral("design.bmp")));
        w.ui.saveBitmapAction->trigger();

        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        const rsx::FileRequest &asked = w.dialogs.saveRequests.front();
        QCOMPARE(asked.defaultExtension, QStringLiteral("bmp"));
        QCOMPARE(asked.filter, QStringLiteral("*.bmp"));
        QCOMPARE(asked.fileName, QStringLiteral("*.bmp"));
        verifyBitmapOfCanvas(w.path(QStringLiteral("design.bmp")), canvas);
        QVERIFY(!w.ui.undoButton->isEnabled());
        QCOMPARE(w.form.document().canvas().image(), canvas);
        // The step before the export can no longer be undone.
        QCOMPARE(w.form.document().undoSnapshot().pixels(), canvas);
    }

    // The name as the dialog reports it: without an extension it gets
    // ".bmp"; with any other it keeps it and still holds a bitmap.
    void bitmapNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "picture"
                                      << "picture.bmp";
        QTest::newRow("other extension") << "picture.png"
                                         << "picture.png";
        QTest::newRow("upper-case extension") << "picture.BMP"
                                              << "picture.BMP";
    }
    void bitmapNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        ExportWindow w;
        w.dialogs.saveResult(w.path(typed));
        w.ui.saveBitmapAction->trigger();
        QCOMPARE(w.files(), QStringList{written});
        verifyBitmapOfCanvas(w.path(written), w.form.document().canvas().image());
    }

    // Cancel in the file dialog writes nothing; the bitmap export still ends
    // with UNDO disabled, the other exports leave the undo alone.
    void cancelledDialog_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("bitmap") << Kind::Bitmap;
        QTest::newRow("SVG") << Kind::Svg;
        QTest::newRow("PNG") << Kind::Png;
    }
    void cancelledDialog()
    {
        QFETCH(Kind, kind);
        ExportWindow w;
        const QImage canvas = w.form.document().canvas().image();
        const rsx::CanvasImage snapshot = w.form.document().undoSnapshot();
        w.dialogs.saveResult(std::nullopt);
        runExport(w, kind);

        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.dialogs.saveRequests.front().fileName, "*." + extensionOf(kind));
        QVERIFY(w.files().isEmpty());
        QCOMPARE(w.form.document().canvas().image(), canvas);
        if (kind == Kind::Bitmap)
            QVERIFY(!w.ui.undoButton->isEnabled());
        else
            verifyUndoUntouched(w, snapshot);
    }

    // An existing file is offered for overwriting in the program's words;
    // No writes nothing and keeps the file, Yes replaces it.
    void overwriteQuestion_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<MsgAnswer>("answer");
        for (const auto &[kind, name] : {std::pair{Kind::Bitmap, "bitmap"},
                                         std::pair{Kind::Svg, "SVG"}, std::pair{Kind::Png, "PNG"}})
            for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No})
                QTest::addRow("%s, %s", name, answer == MsgAnswer::Yes ? "Yes" : "No")
                    << kind << answer;
    }
    void overwriteQuestion()
    {
        QFETCH(Kind, kind);
        QFETCH(MsgAnswer, answer);
        ExportWindow w;
        const QString path = w.path("old." + extensionOf(kind));
        QVERIFY(writeFile(path, "old content"));
        w.dialogs.saveResult(path).answer(answer);
        runExport(w, kind);

        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        const rsx::MessageRequest &asked = w.dialogs.messages.front();
        QCOMPARE(asked.prompt, "Overwrite " + QDir::toNativeSeparators(path) + " ?");
        QCOMPARE(asked.title, QStringLiteral("Filename exists"));
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.icon, MsgIcon::None);
        QCOMPARE(asked.defaultButton, MsgAnswer::Yes);

        QCOMPARE(w.files().size(), 1);
        if (answer == MsgAnswer::No)
            QCOMPARE(readAll(path), QByteArray("old content"));
        else
            QVERIFY(readAll(path).startsWith(signatureOf(kind)));
        QCOMPARE(w.ui.undoButton->isEnabled(), kind != Kind::Bitmap);
    }

    // A file that cannot be written is reported with its name and the
    // reason; nothing is left behind, a file already there is kept, and the
    // canvas keeps its picture.
    void unwritable_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("title");
        const QString bitmap = QStringLiteral("Save design as bitmap");
        QTest::newRow("bitmap, missing folder") << Kind::Bitmap << "missing" << bitmap;
        QTest::newRow("bitmap, under a file") << Kind::Bitmap << "file" << bitmap;
        QTest::newRow("bitmap, read-only folder") << Kind::Bitmap << "read-only" << bitmap;
        QTest::newRow("bitmap, no room for the temporary name")
            << Kind::Bitmap << "long name" << bitmap;
        QTest::newRow("SVG, missing folder")
            << Kind::Svg << "missing" << QStringLiteral("Export design as SVG");
        QTest::newRow("PNG, read-only folder")
            << Kind::Png << "read-only" << QStringLiteral("Export design as PNG");
    }
    void unwritable()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, where);
        QFETCH(QString, title);
        ExportWindow w;
        const QImage canvas = w.form.document().canvas().image();
        QString folder = w.path(where);
        QString name = "design." + extensionOf(kind);
        bool existing = false;
        if (where == "long name") {
            // An existing file whose name leaves no room for the few characters
            // a temporary name beside it adds: the write fails, even for root.
            folder = w.dir.path();
            name = QString(250 - 1 - extensionOf(kind).size(), QLatin1Char('x')) + "." +
                   extensionOf(kind);
            QVERIFY(writeFile(folder + "/" + name, "old content"));
            existing = true;
        }
        if (where == "read-only") {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            // Whoever may write anywhere (root) would write here anyway: for
            // them the name leaves no room for a temporary name beside it.
            if (writeFile(folder + "/probe", "x")) {
                QVERIFY(QFile::remove(folder + "/probe"));
                name = QString(250 - 1 - extensionOf(kind).size(), QLatin1Char('x')) + "." +
                       extensionOf(kind);
            }
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QVERIFY(writeFile(folder + "/" + name, "old content"));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            existing = true;
        }
        const QString path = folder + "/" + name;
        if (where == "file")
            QVERIFY(writeFile(folder, "a file, not a folder"));
        w.dialogs.saveResult(path);
        if (existing)
            w.dialogs.answer(MsgAnswer::Yes);
        w.dialogs.answer(MsgAnswer::Ok);
        runExport(w, kind);
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(w.dialogs.allUsed());
        const rsx::MessageRequest &report = w.dialogs.messages.back();
        QCOMPARE(report.title, title);
        QCOMPARE(report.buttons, MsgButtons::Ok);
        QCOMPARE(report.icon, MsgIcon::Exclamation);
        QVERIFY2(report.prompt.contains(QDir::toNativeSeparators(path)), qPrintable(report.prompt));
        QVERIFY2(report.prompt.size() > QDir::toNativeSeparators(path).size() + 20,
                 qPrintable(report.prompt)); // says why
        if (existing) {
            QCOMPARE(left, QStringList{name});
            QCOMPARE(readAll(path), QByteArray("old content"));
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }
        QCOMPARE(w.form.document().canvas().image(), canvas);
    }

    // The clipboard holds the canvas image afterwards and nothing of what
    // was there; the undo is not touched.
    void clipboardCopy()
    {
        ExportWindow w;
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("held before"));
        const rsx::CanvasImage snapshot = w.form.document().undoSnapshot();
        w.ui.copyAction->trigger();

        QVERIFY(w.dialogs.messages.empty());
        QVERIFY(!clipboard->mimeData()->hasText());
        QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32),
                 w.form.document().canvas().image());
        verifyUndoUntouched(w, snapshot);
    }

    // The SVG reads back as a drawing of the canvas's size.
    void svgExport()
    {
        ExportWindow w;
        const rsx::CanvasImage snapshot = w.form.document().undoSnapshot();
        const QString path = w.path(QStringLiteral("design"));
        w.dialogs.options(rsx::ExportChoices{rsx::ExportChoices::Format::Svg}).saveResult(path);
        w.ui.exportSvgAction->trigger();

        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        const rsx::FileRequest &asked = w.dialogs.saveRequests.front();
        QCOMPARE(asked.defaultExtension, QStringLiteral("svg"));
        QCOMPARE(asked.filter, QStringLiteral("SVG drawing (*.svg)"));
        QCOMPARE(w.files(), QStringList{"design.svg"});

        const QByteArray svg = readAll(path + ".svg");
        QXmlStreamReader xml(svg);
        int shapes = 0;
        while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd())
            if (xml.isStartElement() && xml.name() != QLatin1String("svg"))
                ++shapes;
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(shapes > 1); // more than the background
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        // Canvas pixels as the user unit; the physical size is in millimetres.
        QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 424, 422));
        verifyUndoUntouched(w, snapshot);
    }

    // PNG at scale 1 is the canvas pixels; larger scales draw the design
    // again that much larger. The options are asked first; Cancel there ends
    // the command before the file dialog.
    void pngExport_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("8") << 8;
    }
    void pngExport()
    {
        QFETCH(int, scale);
        ExportWindow w;
        const rsx::CanvasImage snapshot = w.form.document().undoSnapshot();
        const QString path = w.path(QStringLiteral("design.png"));
        w.dialogs.pngScale(scale).saveResult(path);
        w.ui.exportPngAction->trigger();

        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        // First use: the options start at scale 1.
        QCOMPARE(w.dialogs.exportOptionsRequests.front().format, rsx::ExportChoices::Format::Png);
        QCOMPARE(w.dialogs.exportOptionsRequests.front().scale, 1);
        QCOMPARE(w.dialogs.saveRequests.front().defaultExtension, QStringLiteral("png"));
        QCOMPARE(w.dialogs.saveRequests.front().filter, QStringLiteral("PNG image (*.png)"));

        const QImage read = QImageReader(path, "png").read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(read.size(), QSize(424 * scale, 422 * scale));
        if (scale == 1) {
            QCOMPARE(read, w.form.document().canvas().image());
        } else {
            // The centre of the big dot, and the background in a corner.
            QCOMPARE(rsx::fromQRgb(read.pixel(rsxtest::kDotX * scale, rsxtest::kDotY * scale)),
                     rsxtest::kDesignColours[4]);
            QCOMPARE(read.pixel(0, read.height() - 1),
                     w.form.document().canvas().image().pixel(0, 421));
        }
        verifyUndoUntouched(w, snapshot);
    }

    // The files for plotters and sand tables have entries of their own
    // after the other exports; the options of their paths are asked first,
    // then the file's name, and the file is of its kind.
    void plotterExports_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("HP-GL") << "Export design as HP-GL\u2026"
                               << "hpgl" << QByteArray("IN;\n");
        QTest::newRow("G-code") << "Export design as G-code\u2026"
                                << "gcode" << QByteArray("G21\n");
        QTest::newRow("sand table") << "Export design as sand table path\u2026"
                                    << "thr" << QByteArray("# Sand table path");
    }
    void plotterExports()
    {
        QFETCH(QString, entry);
        QFETCH(QString, extension);
        QFETCH(QByteArray, begins);
        ExportWindow w;
        const rsx::CanvasImage snapshot = w.form.document().undoSnapshot();
        QAction *action = nullptr;
        const QList<QAction *> entries = w.ui.fileMenu->actions();
        for (QAction *a : entries)
            if (a->text() == entry)
                action = a;
        QVERIFY(action && action->isEnabled());
        QVERIFY(entries.indexOf(action) > entries.indexOf(w.ui.exportPdfAction));
        const QString path = w.path(QStringLiteral("design"));
        rsx::ExportChoices choices;
        choices.plotSimplifyMm = 0.5;
        w.dialogs.options(choices).saveResult(path);
        action->trigger();

        QVERIFY(w.dialogs.allUsed());
        // First use: the paths' defaults.
        const rsx::ExportChoices &asked = w.dialogs.exportOptionsRequests.front();
        QCOMPARE(asked.format, rsx::exportFormatOfFile("x." + extension, false)->format);
        QVERIFY(asked.plotSort);
        QCOMPARE(asked.plotStart, rsx::PlotStart::Nearest);
        QCOMPARE(asked.plotSimplifyMm, 0.0);
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.dialogs.saveRequests.front().defaultExtension, extension);
        QCOMPARE(w.files(), QStringList{"design." + extension});
        QVERIFY(readAll(path + "." + extension).startsWith(begins));
        verifyUndoUntouched(w, snapshot);
    }

    void pngScaleCancelled()
    {
        ExportWindow w;
        w.dialogs.options(std::nullopt);
        w.ui.exportPngAction->trigger();
        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.saveRequests.empty());
        QVERIFY(w.files().isEmpty());
    }
};

RSX_TEST_MAIN(ExportsTest)
#include "tst_exports.moc"
