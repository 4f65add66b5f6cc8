#include "CanvasExport.h"
#include "CanvasView.h"
#include "CarriedDesign.h"
#include "ColourQt.h"
#include "DesignOnCanvas.h"
#include "DrawingRun.h"
#include "FixedSettingsHost.h"
#include "LargeView.h"
#include "RunProbe.h"
#include "Settings.h"
#include "TestMain.h"
#include "ViewFiller.h"
#include "WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>

using rsx::Field;
using rsx::FieldValue;
using rsx::LargeView;
using rsx::MsgAnswer;
using rsxtest::WindowFixture;

namespace {

// The largest difference of any channel between two pictures of one size;
// -1 when their sizes differ.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int most = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            most = std::max({most, std::abs(qRed(p[col]) - qRed(q[col])),
                             std::abs(qGreen(p[col]) - qGreen(q[col])),
                             std::abs(qBlue(p[col]) - qBlue(q[col]))});
    }
    return most;
}

// What the view must show: the smooth PNG of the canvas as wide as the
// canvas is in the view, cut to the part in view.
QImage expectedDrawing(rsx::Form1 &form, LargeView &view)
{
    const QRect canvas = view.canvasRect();
    const QImage full = rsx::renderSmooth(form.document().canvas().snapshot(), canvas.width());
    const QSize device = view.picture().size();
    const QRect inView = canvas & QRect(QPoint(0, 0), device);
    return full.copy(inView.translated(-canvas.topLeft()));
}

// How far the view may be from expectedDrawing(): nothing while the whole
// canvas is in view; when only part of it is, a point's place in the part
// is rounded to the filler's precision from another value, which can move a
// blend by one level.
int allowedDifference(LargeView &view)
{
    return QRect(QPoint(0, 0), view.picture().size()).contains(view.canvasRect()) ? 0 : 1;
}

// The view's picture against the smooth PNG.
bool showsSmoothPicture(rsx::Form1 &form, LargeView &view)
{
    const int difference = largestDifference(view.drawing(), expectedDrawing(form, view));
    if (difference >= 0 && difference <= allowedDifference(view))
        return true;
    qWarning("the view differs from the smooth picture by %d", difference);
    return false;
}

// The large view opened through its menu entry, its window at `size`.
LargeView &openView(WindowFixture &w, QSize size = QSize(640, 660))
{
    auto *action = w.form.findChild<QAction *>(QStringLiteral("largeViewAction"));
    if (!action)
        qFatal("no Large view entry");
    action->trigger();
    rsx::LargeViewWindow *window = w.form.largeView();
    window->resize(size);
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the large view was not shown");
    LargeView &view = window->view();
    view.fit();
    return view;
}

void setField(rsx::Form1 &form, Field field, int number)
{
    FieldValue v;
    v.number = number;
    v.colours = form.document().design().colours;
    QVERIFY2(form.document().applyField(field, v), "a slider refused a value");
}

// A series of some size in several colours (the start-up wheels draw next to
// nothing), optionally thick.
void seriesSettings(rsx::Form1 &form, int thickness)
{
    setField(form, Field::LargeWheel, 100);
    setField(form, Field::SmallWheel, 37);
    setField(form, Field::HoleNumber, 6);
    setField(form, Field::AutoHole, 1);
    setField(form, Field::Thickness, thickness);
}

// The long series of thick circles: 361 curves of 402 circles each, every
// one a ring of the pen's width; heavy for the view's filler.
void heavyCircleSettings(rsx::Form1 &form)
{
    setField(form, Field::LargeWheel, 100);
    setField(form, Field::SmallWheel, 37);
    setField(form, Field::HoleNumber, 360);
    setField(form, Field::AutoHole, 1);
    setField(form, Field::Thickness, 10);
    FieldValue circles;
    circles.text = rsx::text::kCircles;
    QVERIFY(form.document().applyField(Field::DrawingMode, circles));
}

// A picture of one colour: the blank canvas.
bool plain(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        if (std::any_of(line, line + rgb.width(), [first](QRgb p) { return p != first; }))
            return false;
    }
    return true;
}

// Lets the window's events through until the view takes a picture after the
// `after`th; that picture, as the view shows it. Nobody asks for it.
QImage nextPicture(LargeView &view, std::uint64_t after)
{
    QElapsedTimer waited;
    waited.start();
    while (view.picturesTaken() <= after && waited.elapsed() < 20000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return view.picturesTaken() > after ? view.shownDrawing().copy() : QImage();
}

// The canvas point (canvas pixels) as a point of the view, in logical pixels.
QPointF viewPoint(LargeView &view, QPointF canvasPoint)
{
    const QRect canvas = view.canvasRect();
    const double dpr = view.devicePixelRatioF();
    return (QPointF(canvas.topLeft()) +
            QPointF(canvasPoint.x() * canvas.width() / rsx::DesignCanvas::kWidth,
                    canvasPoint.y() * canvas.height() / rsx::DesignCanvas::kHeight)) /
           dpr;
}

} // namespace

class TestLargeView : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        rsx::setSettingsFile(m_dir.filePath(QStringLiteral("rosetrix.conf")));
    }
    void cleanupTestCase() { rsx::setSettingsFile(QString()); }
    void init() { QFile::remove(m_dir.filePath(QStringLiteral("rosetrix.conf"))); }

    // View > Large view, on a key no other entry of the window uses.
    void menuEntry()
    {
        WindowFixture w;
        auto *action = w.form.findChild<QAction *>(QStringLiteral("largeViewAction"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("&Large view"));
        QVERIFY(w.ui.viewMenu->actions().contains(action));
        QVERIFY(!action->shortcut().isEmpty());
        for (const QAction *other : w.form.findChildren<QAction *>())
            if (other != action)
                QVERIFY2(!other->shortcuts().contains(action->shortcut()),
                         qPrintable(other->text()));

        LargeView &view = openView(w);
        QCOMPARE(w.form.largeView()->windowTitle(), QStringLiteral("Large view"));
        QVERIFY(view.fitted());
        // F11 toggles full screen; Escape leaves it too.
        w.form.largeView()->toggleFullScreen();
        QVERIFY(w.form.largeView()->isFullScreen());
        w.form.largeView()->toggleFullScreen();
        QVERIFY(!w.form.largeView()->isFullScreen());
        w.form.largeView()->toggleFullScreen();
        QTest::keyClick(w.form.largeView(), Qt::Key_Escape);
        QVERIFY(!w.form.largeView()->isFullScreen());
    }

    // The view's picture is the smooth PNG of its size and zoom: fitted,
    // zoomed in round a point, and zoomed in and dragged part off the view.
    void drawsTheSmoothPicture_data()
    {
        QTest::addColumn<double>("zoom"); // 0: fitted
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<int>("thickness");
        QTest::newRow("fitted") << 0.0 << QPoint() << 1;
        QTest::newRow("fitted, thick") << 0.0 << QPoint() << 7;
        QTest::newRow("300 %") << 3.0 << QPoint() << 1;
        QTest::newRow("300 %, dragged") << 3.0 << QPoint(-170, 90) << 3;
        QTest::newRow("50 %, dragged half out") << 0.5 << QPoint(400, -150) << 2;
    }
    void drawsTheSmoothPicture()
    {
        QFETCH(double, zoom);
        QFETCH(QPoint, drag);
        QFETCH(int, thickness);
        WindowFixture w;
        seriesSettings(w.form, thickness);
        rsxtest::drawDesign(w.form.document().canvas());
        w.form.drawdesign();
        LargeView &view = openView(w);
        if (zoom > 0)
            view.setZoom(zoom, viewPoint(view, QPointF(300, 100)));
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
        QTest::mouseMove(&view, QPoint(200, 200) + drag);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(200, 200) + drag);
        QCOMPARE(view.fitted(), zoom == 0 && drag.isNull());
        if (zoom > 0)
            QCOMPARE(view.zoom(), zoom);
        QVERIFY(showsSmoothPicture(w.form, view));
    }

    // It follows the canvas as it changes, without being asked.
    void followsTheCanvas_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("clear") << "clear";
        QTest::newRow("UNDO") << "undo";
        QTest::newRow("background") << "background";
        QTest::newRow("Load") << "load";
        QTest::newRow("more drawn") << "more";
    }
    void followsTheCanvas()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        WindowFixture w;
        seriesSettings(w.form, 2);
        LargeView &view = openView(w);
        w.form.drawdesign();
        QVERIFY(showsSmoothPicture(w.form, view));
        const QImage before = view.drawing().copy();

        if (change == "clear") {
            w.dialogs.answer(MsgAnswer::Yes);
            w.form.clearButtonClicked();
        } else if (change == "undo") {
            rsxtest::drawLikeRun(w.form);
            w.form.undoClicked();
            QCOMPARE(view.drawing(), before);
        } else if (change == "background") {
            w.form.document().changeBackground(rsx::makeColour(20, 40, 200));
        } else if (change == "load") {
            const QString path = dir.filePath(QStringLiteral("other.rsx"));
            setField(w.form, Field::SmallWheel, 55);
            w.dialogs.saveResult(path);
            w.form.saveDesign();
            QVERIFY(QFile::exists(path));
            w.form.drawdesign();
            w.dialogs.answer(MsgAnswer::Yes);
            w.form.clearButtonClicked();
            w.form.drawdesign();
            w.form.loadDesignFile(path);
        } else {
            setField(w.form, Field::SmallWheel, 55);
            w.form.drawdesign();
        }
        QTest::qWait(1); // the window goes idle
        QVERIFY(showsSmoothPicture(w.form, view));
        QVERIFY(w.dialogs.allUsed());
    }

    // During a run the view shows each curve as it comes, filled onto the
    // picture as it was, with the pixels of drawing it all at once.
    void followsEachCurve_data()
    {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("style"); // 0 solid, 1 dashed, 2 dotted
        QTest::newRow("thin") << 1 << 0;
        QTest::newRow("thick") << 6 << 0;
        QTest::newRow("dashed") << 1 << 1;
        QTest::newRow("dotted") << 1 << 2;
    }
    void followsEachCurve()
    {
        QFETCH(int, thickness);
        QFETCH(int, style);
        WindowFixture w;
        seriesSettings(w.form, thickness);
        setField(w.form, Field::DrawStyle, style);
        LargeView &view = openView(w);
        view.setZoom(1.7, viewPoint(view, QPointF(212, 211)));
        int checked = 0;
        rsxtest::RunProbe probe(w.form, [&](int moment) {
            if (moment % 3 != 2)
                return;
            ++checked;
            QVERIFY(showsSmoothPicture(w.form, view));
        });
        w.form.drawdesign();
        QVERIFY(checked > 1);
        QVERIFY(showsSmoothPicture(w.form, view));
        // Curve by curve gives the pixels of drawing it all at once.
        const QImage grown = view.drawing().copy();
        const QRect canvas = view.canvasRect();
        view.setZoom(view.zoom());
        QCOMPARE(view.canvasRect(), canvas);
        QCOMPARE(largestDifference(view.drawing(), grown), 0);
    }

    // UNDO after a clear (and any change that is not more drawn) is a new
    // drawing to the view: it is drawn afresh from the whole list, as a zoom
    // draws it, so the first picture shown after it is the whole drawing,
    // never curve after curve of it as if it were being drawn again.
    void undoDrawsAfresh()
    {
        WindowFixture w;
        heavyCircleSettings(w.form);
        LargeView &view = openView(w, QSize(1000, 1000));
        w.form.drawdesign();
        QVERIFY(showsSmoothPicture(w.form, view));
        const QImage whole = view.drawing().copy();
        w.dialogs.answer(MsgAnswer::Yes);
        w.form.clearButtonClicked();
        QVERIFY(plain(view.drawing()));

        const std::uint64_t before = view.picturesTaken();
        w.form.undoClicked();
        QCOMPARE(largestDifference(nextPicture(view, before), whole), 0);
        QVERIFY(showsSmoothPicture(w.form, view));
        QVERIFY(w.dialogs.allUsed());
    }

    // Thick circles heavy to fill still show as the run draws them: some
    // way into the run (the series covers its disc long before its end), a
    // picture with what is drawn so far comes while the run goes on.
    void showsHeavyCirclesDuringTheRun()
    {
        WindowFixture w;
        heavyCircleSettings(w.form);
        LargeView &view = openView(w, QSize(1000, 1000));
        QVERIFY(plain(view.drawing()));
        QImage partial;
        rsxtest::RunProbe probe(w.form, [&](int moment) {
            if (moment != 20)
                return;
            QTRY_VERIFY_WITH_TIMEOUT(!plain(view.shownDrawing()), 20000);
            partial = view.shownDrawing().copy();
        });
        w.form.drawdesign();
        QVERIFY(!partial.isNull());
        QVERIFY(showsSmoothPicture(w.form, view));
        QCOMPARE(partial.size(), view.drawing().size());
        QVERIFY(largestDifference(partial, view.drawing()) > 0);
    }

    // A large part of growth (here the whole heavy series handed over at
    // once) is handed out as it is filled: the first picture after it holds
    // some of the circles, not yet all; the last holds them all.
    void fillerHandsOutALargePartAsItGoes()
    {
        rsx::DesignParameters settings;
        settings.largewheel = 100;
        settings.smallwheel = 37;
        settings.holenumber = 360;
        settings.autohole = true;
        settings.thickness = 10;
        settings.drawingmode = rsx::text::kCircles;
        rsx::DesignCanvas canvas;
        rsx::FixedSettingsHost host(settings);
        rsx::drawdesign(host, canvas);
        const rsx::DrawnList &list = canvas.drawn();

        std::atomic<int> handedOut{0};
        rsx::ViewFiller filler([&handedOut] { ++handedOut; });
        rsx::PieceFrame frame;
        frame.scaleX = frame.scaleY = 2.25;
        frame.width = 954;
        frame.height = 950;
        filler.setDrawing(list, {});
        filler.start(1, QSize(frame.width, frame.height), 1, Qt::white, QImage(), QTransform(),
                     frame);
        filler.settle();
        rsx::ViewFiller::Picture shown;
        QVERIFY(filler.take(shown));
        QVERIFY(plain(shown.image));

        filler.addShapes(std::vector<rsx::DrawnShape>(list.shapes.begin(), list.shapes.end()));
        QElapsedTimer waited;
        waited.start();
        while (!filler.take(shown) && waited.elapsed() < 20000)
            QThread::msleep(1);
        const QImage first = shown.image.copy();
        filler.settle();
        QVERIFY(filler.take(shown));
        QVERIFY(!plain(first));
        QVERIFY(largestDifference(first, shown.image) > 0);
        // The whole, as a new picture of the same drawing fills it.
        rsx::ViewFiller fresh([] {});
        fresh.setDrawing(list,
                         std::vector<rsx::DrawnShape>(list.shapes.begin(), list.shapes.end()));
        fresh.start(1, QSize(frame.width, frame.height), 1, Qt::white, QImage(), QTransform(),
                    frame);
        fresh.settle();
        rsx::ViewFiller::Picture whole;
        QVERIFY(fresh.take(whole));
        QCOMPARE(largestDifference(shown.image, whole.image), 0);
    }

    // Nobody asks the view for its picture here: the shapes of the run are
    // handed to its filler and its pictures shown by themselves, the last
    // one the whole drawing.
    void showsTheRunByItself()
    {
        WindowFixture w;
        seriesSettings(w.form, 2);
        LargeView &view = openView(w);
        w.form.drawdesign();
        const QRect canvas = view.canvasRect();
        QVERIFY(view.rect().contains(canvas));
        const QImage expected =
            rsx::renderSmooth(w.form.document().canvas().snapshot(), canvas.width());
        QTRY_VERIFY_WITH_TIMEOUT(
            largestDifference(view.grab().toImage().copy(canvas), expected) == 0, 10000);
    }

    // The preview of the next design shows over the view while it is on.
    void showsThePreview()
    {
        WindowFixture w;
        LargeView &view = openView(w);
        QVERIFY(view.ghost().isNull());
        w.form.setPreviewShown(true);
        seriesSettings(w.form, 1);
        QTRY_VERIFY(!w.ui.canvasView->preview().isNull());
        QTRY_COMPARE(view.ghost(), w.ui.canvasView->preview());
        w.form.setPreviewShown(false);
        QTRY_VERIFY(view.ghost().isNull());
    }

    // At 3200 % an edge is still a blend of one or two device pixels, not a
    // block of canvas pixels nor a blur.
    void sharpWhenZoomedIn()
    {
        WindowFixture w;
        auto &canvas = w.form.document().canvas();
        canvas.setDrawWidth(1);
        canvas.plotstart(100 * 15, 100 * 15, rsx::makeColour(0, 0, 0));
        canvas.lineto(300 * 15, 170 * 15, rsx::makeColour(0, 0, 0));
        LargeView &view = openView(w, QSize(500, 500));
        view.setZoom(32, viewPoint(view, QPointF(200, 135)));
        const QImage drawing = view.drawing().convertToFormat(QImage::Format_RGB32);
        QVERIFY(drawing.width() > 300);
        int rowsWithEdges = 0;
        for (int y = 0; y < drawing.height(); y += 7) {
            const auto *line = reinterpret_cast<const QRgb *>(drawing.constScanLine(y));
            // Each run of blends between white and black along the row.
            int run = 0, longest = 0, blends = 0;
            for (int x = 0; x < drawing.width(); ++x) {
                const int g = qGreen(line[x]);
                const bool blend = g != 0 && g != 255;
                run = blend ? run + 1 : 0;
                blends += blend;
                longest = std::max(longest, run);
            }
            QVERIFY2(longest <= 3, qPrintable(QStringLiteral("row %1").arg(y)));
            rowsWithEdges += blends > 0;
        }
        QVERIFY(rowsWithEdges > 10);
    }

    // With QT_SCALE_FACTOR=2 the view draws at device pixels: the drawing is
    // twice the logical size and reaches the screen unscaled.
    void drawsAtDevicePixels()
    {
        // The scale is fixed when the program starts: CTest runs this once
        // more as tst_largeview_scale2 with QT_SCALE_FACTOR=2.
        if (qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("2"))
            QSKIP("runs with QT_SCALE_FACTOR=2 (tst_largeview_scale2)");
        WindowFixture w;
        rsxtest::drawDesign(w.form.document().canvas());
        LargeView &view = openView(w, QSize(500, 520));
        QCOMPARE(view.devicePixelRatioF(), 2.0);
        view.setZoom(1.5);
        QCOMPARE(view.canvasRect().width(), 2 * 636);
        QCOMPARE(view.drawing().devicePixelRatio(), 2.0);
        QVERIFY(showsSmoothPicture(w.form, view));
        // What reaches the screen is the drawing, pixel for pixel.
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.size(), view.picture().size());
        QCOMPARE(largestDifference(shown, view.picture()), 0);
    }

    // Export view as PNG writes what the view shows, atomically; a failure
    // says why and leaves nothing.
    void exportsTheView_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("written") << true;
        QTest::newRow("no such folder") << false;
    }
    void exportsTheView()
    {
        QFETCH(bool, writable);
        QTemporaryDir dir;
        const QString path = writable ? dir.filePath(QStringLiteral("view.png"))
                                      : dir.filePath(QStringLiteral("gone/view.png"));
        WindowFixture w;
        seriesSettings(w.form, 3);
        w.form.drawdesign();
        LargeView &view = openView(w, QSize(520, 380));
        view.setZoom(2.5, viewPoint(view, QPointF(100, 300)));
        w.dialogs.saveResult(path);
        if (!writable)
            w.dialogs.answer(MsgAnswer::Ok);
        QAction *exportAction = nullptr;
        for (QAction *a : w.form.largeView()->findChildren<QAction *>())
            if (a->text() == QStringLiteral("&Export view as PNG"))
                exportAction = a;
        QVERIFY(exportAction);
        exportAction->trigger();
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.saveRequests.at(0).defaultExtension, QStringLiteral("png"));
        if (!writable) {
            QCOMPARE(w.dialogs.messages.at(0).title, QStringLiteral("Export view as PNG"));
            QVERIFY(w.dialogs.messages.at(0).prompt.contains(path));
            QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
            return;
        }
        QVERIFY(w.dialogs.messages.empty());
        const QImage written(path);
        QCOMPARE(written.size(), view.picture().size());
        QCOMPARE(largestDifference(written, view.picture()), 0);
        // It carries the design, as the other pictures do.
        QCOMPARE(written.text(QLatin1String(rsx::kDesignTextKey)).toStdString(),
                 w.form.document().designText());
    }
};

RSX_TEST_MAIN(TestLargeView)
#include "tst_largeview.moc"
