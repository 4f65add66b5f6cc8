#include "CanvasExport.h"
#include "DesignOnCanvas.h"
#include "Form1.h"
#include "ScriptedDialogs.h"
#include "TestMain.h"

#include "ui_Form1.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using rsx::ExportChoices;
using rsx::Form1;

namespace {

struct PrintWindow {
    rsxtest::ScriptedDialogs dialogs;
    Form1 form;
    Ui::Form1 &ui = form.testUi();
    QTemporaryDir dir;

    PrintWindow()
    {
        form.setDialogs(&dialogs);
        rsxtest::drawLikeRun(form);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

// The first page of a PDF at 48 pixels to the inch; null when it cannot be
// read.
QImage rasterised(const QString &pdf, const QString &stem)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        qWarning("poppler-utils is missing: run scripts/install-deps");
        return {};
    }
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("48"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, stem});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Over the part of the page the design covers in `b`, the mean difference
// per channel (0 to 255) after a 3 x 3 blur: two renderings of the same
// vectors differ at the edges by the rounding of their coverage, which the
// blur forgives and a shape moved or missing does not.
double designDifference(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.pixel(x, y) & 0xffffff) != 0xffffff)
                box |= QRect(x, y, 1, 1);
    const auto blurredAt = [](const QImage &image, int x, int y, int channel) {
        int sum = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.rect().contains(x + dx, y + dy)) {
                    const QRgb p = image.pixel(x + dx, y + dy);
                    sum += channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
                    ++n;
                }
        return double(sum) / n;
    };
    double sum = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(blurredAt(a, x, y, c) - blurredAt(b, x, y, c));
    return box.isEmpty() ? 255 : sum / (3.0 * box.width() * box.height());
}

} // namespace

// File > Export design as PDF, Print and Print Preview; the export options
// remembered from one export to the next.
class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    // Printed on A4 with 10 mm margins through QPrinter, the page is the
    // PDF export's A4 page.
    void printingGivesTheExportedPage()
    {
        PrintWindow w;
        const QString printed = w.path(QStringLiteral("printed.pdf"));
        const QString exported = w.path(QStringLiteral("exported"));
        w.dialogs.printResult(printed);
        w.ui.printAction->trigger();

        ExportChoices a4{ExportChoices::Format::Pdf};
        a4.paper = rsx::Paper::A4;
        w.dialogs.exportOptionsResult(a4).saveResult(exported);
        w.ui.exportPdfAction->trigger();
        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.dialogs.printRequests, 1);
        QCOMPARE(w.dialogs.saveRequests.front().defaultExtension, QStringLiteral("pdf"));

        const QImage printedPage = rasterised(printed, w.path(QStringLiteral("p")));
        const QImage exportedPage = rasterised(exported + ".pdf", w.path(QStringLiteral("e")));
        QVERIFY(!printedPage.isNull());
        QVERIFY(!exportedPage.isNull());
        QCOMPARE(printedPage.size(), exportedPage.size());
        // The same page, to the rounding of an edge.
        const double difference = designDifference(printedPage, exportedPage);
        QVERIFY2(difference < 3, qPrintable(QString::number(difference)));
    }

    void printCancelled()
    {
        PrintWindow w;
        w.dialogs.printResult(std::nullopt);
        w.ui.printAction->trigger();
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.printRequests, 1);
    }

    void previewPaintsThePage()
    {
        PrintWindow w;
        w.ui.printPreviewAction->trigger();
        QCOMPARE(w.dialogs.previewSizes.size(), std::size_t(1));
        QVERIFY(w.dialogs.previewSizes.front() > 1000);
    }

    // Ctrl+P prints; no other command of the window has it.
    void printShortcut()
    {
        PrintWindow w;
        QCOMPARE(w.ui.printAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        for (QAction *action : w.form.findChildren<QAction *>())
            if (action != w.ui.printAction)
                QVERIFY2(action->shortcut() != w.ui.printAction->shortcut(),
                         qPrintable(action->objectName()));
    }

    // The options dialog opens with the choices of the last export of that
    // format; Cancel keeps them.
    void optionsRemembered()
    {
        PrintWindow w;
        ExportChoices png{ExportChoices::Format::Png};
        png.width = 1000;
        png.transparent = true;
        w.dialogs.exportOptionsResult(png).saveResult(w.path(QStringLiteral("a.png")));
        w.ui.exportPngAction->trigger();
        w.dialogs.exportOptionsResult(std::nullopt);
        w.ui.exportPngAction->trigger();
        w.dialogs.exportOptionsResult(std::nullopt);
        w.ui.exportPngAction->trigger();
        w.dialogs.exportOptionsResult(std::nullopt);
        w.ui.exportSvgAction->trigger();
        QVERIFY(w.dialogs.allUsed());

        const auto &asked = w.dialogs.exportOptionsRequests;
        QCOMPARE(asked.size(), std::size_t(4));
        QCOMPARE(asked[0].width, 0);
        for (std::size_t i : {1, 2}) {
            QCOMPARE(asked[i].width, 1000);
            QVERIFY(asked[i].transparent);
        }
        QCOMPARE(asked[3].format, ExportChoices::Format::Svg);
        QVERIFY(!asked[3].transparent); // each format keeps its own
        const QImage written(w.path(QStringLiteral("a.png")));
        QCOMPARE(written.width(), 1000);
        QVERIFY(written.hasAlphaChannel());
    }
};

RSX_TEST_MAIN(PrintingTest)
#include "tst_printing.moc"
