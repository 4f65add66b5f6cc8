#include "CanvasView.h"
#include "PreviewRun.h"
#include "Settings.h"
#include "TestMain.h"
#include "TraceTarget.h"
#include "WindowFixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using rsx::Field;
using rsx::FieldValue;
using rsx::MsgAnswer;
using rsxtest::WindowFixture;

namespace {

// One setting of a design, as the panel takes it.
struct Setting {
    Field field;
    int number = 0;
    std::string text;
};
using Design = std::vector<Setting>;

Setting flag(Field field)
{
    return {field, 1, {}};
}
Setting textSetting(Field field, const char *value)
{
    return {field, 0, value};
}

// A design of some size first (the start-up wheels draw next to nothing),
// then the row's settings.
void applyDesign(rsx::Form1 &form, const Design &design)
{
    Design all{{Field::LargeWheel, 100, {}}, {Field::SmallWheel, 37, {}}};
    all.insert(all.end(), design.begin(), design.end());
    for (const Setting &s : all) {
        FieldValue v;
        v.number = s.number;
        v.text = s.text;
        v.colours = form.document().design().colours;
        QVERIFY2(form.document().applyField(s.field, v), "a slider refused a value of the design");
    }
}

std::string trace(const std::function<void(rsx::DrawTarget &)> &draw)
{
    std::ostringstream out;
    rsx::TraceTarget target(out);
    draw(target);
    return out.str();
}

// The overlay of the settings the panel shows now.
QImage expectedOverlay(const rsx::Form1 &form)
{
    return rsx::renderPreview(form.document().design()).overlay;
}

bool showsCurrentPreview(WindowFixture &w)
{
    const QImage shown = w.ui.canvasView->preview();
    return w.form.previewUpToDate() && !shown.isNull() && shown == expectedOverlay(w.form);
}

// Posts itself once per event processing of a run and calls `action` with
// the number of the moment (from 1), as long as the window draws.
class RunProbe : public QObject {
public:
    RunProbe(rsx::Form1 &form, std::function<void(int)> action)
        : m_form(form), m_action(std::move(action))
    {
        arm();
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != kProbe)
            return QObject::event(e);
        if (m_form.document().isDrawing()) {
            m_action(++m_moments);
            arm();
        } else if (m_moments == 0) {
            arm();
        }
        return true;
    }

private:
    static constexpr QEvent::Type kProbe = QEvent::Type(QEvent::User + 23);
    void arm() { QCoreApplication::postEvent(this, new QEvent(kProbe)); }

    rsx::Form1 &m_form;
    std::function<void(int)> m_action;
    int m_moments = 0;
};

const Design kSeries{{Field::HoleNumber, 6, {}}, flag(Field::AutoHole)};

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        rsx::setSettingsFile(m_dir.filePath(QStringLiteral("rosetrix.conf")));
    }
    void cleanupTestCase() { rsx::setSettingsFile(QString()); }
    // Every test starts as at the very first start.
    void init() { QFile::remove(m_dir.filePath(QStringLiteral("rosetrix.conf"))); }

    // Off at the very first start; the choice is kept for the next window.
    void keptBetweenRuns()
    {
        {
            WindowFixture w;
            QVERIFY(!w.form.previewShown());
            QVERIFY(w.ui.previewAction->isCheckable());
            QCOMPARE(w.ui.previewAction->text(), QStringLiteral("&Preview next design"));
            QTest::qWait(50);
            QVERIFY(w.ui.canvasView->preview().isNull());
            w.ui.previewAction->trigger();
            QVERIFY(w.form.previewShown());
        }
        {
            WindowFixture w;
            QVERIFY(w.form.previewShown());
            QTRY_VERIFY(showsCurrentPreview(w));
            w.form.setPreviewShown(false);
            QVERIFY(w.ui.canvasView->preview().isNull());
        }
        WindowFixture w;
        QVERIFY(!w.form.previewShown());
    }

    // The preview draws exactly what the DRAW that follows draws: the same
    // calls, and the overlay's opaque pixels are the canvas's.
    void sameAsDraw_data()
    {
        QTest::addColumn<Design>("design");
        QTest::newRow("hypocycloid, lines") << Design{};
        QTest::newRow("epicycloid, dots, thick")
            << Design{textSetting(Field::DesignType, rsx::text::kEpicycloid),
                      textSetting(Field::DrawingMode, rsx::text::kDots),
                      {Field::Thickness, 3, {}}};
        QTest::newRow("hypo/epicycloid, circles")
            << Design{textSetting(Field::DesignType, rsx::text::kHypoEpicycloid),
                      textSetting(Field::DrawingMode, rsx::text::kCircles)};
        QTest::newRow("dashes, mirror, warp")
            << Design{{Field::DrawStyle, 1, {}}, flag(Field::Mirror), flag(Field::Warp)};
        QTest::newRow("dots style, flip, bend, curve") << Design{
            {Field::DrawStyle, 2, {}}, flag(Field::Flip), flag(Field::Bend), flag(Field::Curve)};
        QTest::newRow("auto hole, three colours within")
            << Design{{Field::HoleNumber, 5, {}},
                      flag(Field::AutoHole),
                      textSetting(Field::ColourCount, rsx::text::kThreeColours),
                      textSetting(Field::ColourMode, rsx::text::kWithin)};
        QTest::newRow("auto rotate, five colours each")
            << Design{{Field::RotateDegree, 8, {}},
                      flag(Field::AutoRotate),
                      textSetting(Field::ColourCount, rsx::text::kFiveColours),
                      textSetting(Field::ColourMode, rsx::text::kEach)};
        QTest::newRow("auto hole and rotate") << Design{{Field::HoleNumber, 4, {}},
                                                        {Field::RotateStep, 30, {}},
                                                        flag(Field::AutoHole),
                                                        flag(Field::AutoRotate)};
        QTest::newRow("auto width and height")
            << Design{flag(Field::AutoWidth), flag(Field::AutoHeight)};
        QTest::newRow("auto x and y position") << Design{{Field::HoleNumber, 3, {}},
                                                         flag(Field::AutoHole),
                                                         flag(Field::AutoXPos),
                                                         flag(Field::AutoYPos)};
        QTest::newRow("auto small wheel")
            << Design{{Field::SmallWheel, 6, {}},
                      flag(Field::AutoSmallWheel),
                      textSetting(Field::ColourCount, rsx::text::kTwoColours)};
    }
    void sameAsDraw()
    {
        QFETCH(Design, design);
        WindowFixture w;
        applyDesign(w.form, design);
        const rsx::DesignParameters settings = w.form.document().design();

        const std::string previewed =
            trace([&](rsx::DrawTarget &t) { QVERIFY(rsx::runPreview(settings, t).isEmpty()); });
        const std::string drawn = trace([&](rsx::DrawTarget &t) {
            w.form.document().setTraceTarget(&t);
            w.form.drawdesign();
            w.form.document().setTraceTarget(nullptr);
        });
        QVERIFY(drawn.find("plotstart") != std::string::npos);
        QCOMPARE(previewed, drawn);

        const QImage overlay = rsx::renderPreview(settings).overlay;
        QCOMPARE(overlay.format(), QImage::Format_ARGB32);
        const QImage &canvas = w.form.document().canvas().image();
        const QRgb background = canvas.pixel(0, 0) | 0xff000000u;
        int opaque = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const QRgb ghost = overlay.pixel(x, y);
                const QRgb expected = qAlpha(ghost) ? ghost : background;
                opaque += qAlpha(ghost) != 0;
                QCOMPARE(qAlpha(ghost) == 0 || qAlpha(ghost) == 255, true);
                if (canvas.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            }
        QVERIFY(opaque > 0);
    }

    // The canvas and everything made from it are what they are without the
    // preview; only the view shows the ghost.
    void outputsUnchanged()
    {
        struct Outputs {
            QImage canvas, snapshot, clipboard;
            QByteArray bitmap;
        };
        const auto run = [this](bool preview, Outputs &out) {
            WindowFixture w;
            w.form.setPreviewShown(preview);
            applyDesign(w.form, kSeries);
            w.form.drawdesign();
            applyDesign(w.form, {{Field::HoleNumber, 9, {}}}); // the preview differs now
            if (preview)
                QTRY_VERIFY(showsCurrentPreview(w));
            w.form.drawdesign(); // snapshot of the first design
            // A ghost over its own drawing looks like the drawing; the next
            // design differs.
            applyDesign(w.form, {{Field::LargeWheel, 80, {}}});
            if (preview) {
                QTRY_VERIFY(showsCurrentPreview(w));
                QVERIFY(w.ui.canvasView->grab().toImage().convertToFormat(QImage::Format_RGB32) !=
                        w.form.document().canvas().image());
            }
            out.canvas = w.form.document().canvas().image();
            out.snapshot = w.form.document().undoSnapshot().pixels();
            w.ui.copyAction->trigger();
            out.clipboard =
                QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
            const QString path = m_dir.filePath(QStringLiteral("design%1.bmp").arg(preview));
            w.dialogs.saveResult(path);
            w.ui.saveBitmapAction->trigger();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            out.bitmap = file.readAll();
        };
        Outputs without, with;
        run(false, without);
        run(true, with);
        QVERIFY(!without.bitmap.isEmpty());
        QCOMPARE(with.canvas, without.canvas);
        QCOMPARE(with.snapshot, without.snapshot);
        QCOMPARE(with.clipboard, without.clipboard);
        QCOMPARE(with.bitmap, without.bitmap);
    }

    // Away from the moment DRAW is pressed until the run ends, also when a
    // setting changes during the run; back after the end and after Stop.
    void hiddenDuringRun_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("run to its end") << false;
        QTest::newRow("stopped") << true;
    }
    void hiddenDuringRun()
    {
        QFETCH(bool, stop);
        WindowFixture w;
        w.form.setPreviewShown(true);
        applyDesign(w.form, kSeries);
        QTRY_VERIFY(showsCurrentPreview(w));

        bool seen = false;
        RunProbe probe(w.form, [&](int moment) {
            seen = seen || !w.ui.canvasView->preview().isNull();
            if (moment == 1)
                w.ui.largeWheelSlider->setValue(w.ui.largeWheelSlider->value() - 5);
            if (moment == 2 && stop)
                w.form.stopDrawing();
            QThread::msleep(20); // time for a preview to come back
        });
        w.form.drawdesign();
        QVERIFY(!seen);
        QTRY_VERIFY(showsCurrentPreview(w));
    }

    // Commands that change the settings without touching a slider.
    void followsCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("RANDOM") << "random";
        QTest::newRow("Reset ALL") << "reset";
        QTest::newRow("Load") << "load";
        QTest::newRow("palette colour") << "palette";
        QTest::newRow("colour count") << "count";
        QTest::newRow("design type") << "type";
        QTest::newRow("background") << "background";
        QTest::newRow("piece") << "piece";
    }
    void followsCommands()
    {
        QFETCH(QString, command);
        WindowFixture w;
        w.form.setPreviewShown(true);
        applyDesign(w.form, {{Field::HoleNumber, 7, {}}, {Field::Thickness, 2, {}}});
        QTRY_VERIFY(showsCurrentPreview(w));
        const rsx::DesignParameters before = w.form.document().design();
        const QImage shownBefore = w.ui.canvasView->preview();

        if (command == "random") {
            w.dialogs.answer(MsgAnswer::Yes);
            w.ui.randomButton->click();
        } else if (command == "reset") {
            w.dialogs.answer(MsgAnswer::Yes);
            w.ui.resetAllAction->trigger();
        } else if (command == "load") {
            w.dialogs.openResult(QStringLiteral(ROSETRIX_TEST_DATA "/v25_complete.rsx"))
                .answer(MsgAnswer::Yes);
            w.ui.loadAction->trigger();
        } else if (command == "palette") {
            w.dialogs.colourResult(rsx::makeColour(200, 10, 10));
            w.ui.paletteSwatch1->click();
        } else if (command == "count") {
            w.ui.colourCountButton->click();
        } else if (command == "type") {
            w.ui.designTypeButton->click();
        } else if (command == "background") {
            w.dialogs.answer(MsgAnswer::Yes).colourResult(0);
            w.ui.backgroundSwatch->click();
        } else if (command == "piece") {
            rsx::DesignExtras extras;
            extras.piece.form = rsx::PieceForm::Oval;
            w.form.document().setExtras(extras);
        }
        QVERIFY(w.form.document().design() != before);
        QTRY_VERIFY(showsCurrentPreview(w));
        if (command != "background" && command != "count")
            QVERIFY(w.ui.canvasView->preview() != shownBefore);
    }

    // Off, or a DRAW that would refuse: nothing over the canvas, and the
    // reason on the frame and in the menu entry's tool tip, never a box.
    void nothingWhenOffOrRefused()
    {
        WindowFixture w;
        applyDesign(w.form, kSeries);
        QTest::qWait(100);
        QVERIFY(w.ui.canvasView->preview().isNull());

        w.form.setPreviewShown(true);
        QTRY_VERIFY(showsCurrentPreview(w));
        applyDesign(w.form, {{Field::HoleNumber, 0, {}}});
        QTRY_VERIFY(!w.ui.canvasView->previewNote().isEmpty());
        QVERIFY(w.ui.canvasView->preview().isNull());
        QVERIFY(w.ui.canvasView->previewNote().contains(QStringLiteral("Hole Number = 0")));
        QVERIFY(w.ui.previewAction->toolTip().contains(QStringLiteral("Hole Number = 0")));
        QVERIFY(w.dialogs.messages.empty());

        applyDesign(w.form, {{Field::RotateDegree, 0, {}}});
        w.ui.autoHoleBox->setChecked(false);
        w.ui.autoRotateBox->setChecked(true);
        QTRY_VERIFY(w.ui.previewAction->toolTip().contains(QStringLiteral("Rotate Number = 0")));
        QVERIFY(w.ui.canvasView->preview().isNull());
        QVERIFY(w.dialogs.messages.empty());

        w.ui.autoRotateBox->setChecked(false);
        QTRY_VERIFY(showsCurrentPreview(w));
        QVERIFY(w.ui.canvasView->previewNote().isEmpty());
    }

    // The large wheel held with the arrow key over the heaviest series: every
    // key press moves the slider, and the previews shown never go back to an
    // older setting than one shown before.
    void heldArrowKeyNeverShowsOlder()
    {
        WindowFixture w;
        w.form.setPreviewShown(true);
        applyDesign(w.form, {{Field::HoleNumber, 360, {}}, flag(Field::AutoHole)});
        QTRY_VERIFY(showsCurrentPreview(w));
        const int first = w.ui.largeWheelSlider->value();
        constexpr int kPresses = 12;

        // The overlay of each value the key will pass through.
        std::vector<QImage> overlays;
        rsx::DesignParameters settings = w.form.document().design();
        for (int step = 0; step <= kPresses; ++step) {
            settings.largewheel = first + step;
            overlays.push_back(rsx::renderPreview(settings).overlay);
        }

        w.ui.largeWheelSlider->setFocus();
        int newestShown = 0;
        const auto check = [&] {
            const QImage shown = w.ui.canvasView->preview();
            const auto at = std::find(overlays.begin(), overlays.end(), shown);
            QVERIFY2(at != overlays.end(), "the preview shows no setting the slider passed");
            const int step = int(at - overlays.begin());
            QVERIFY2(step >= newestShown, "an older preview came back");
            newestShown = step;
        };
        for (int press = 1; press <= kPresses; ++press) {
            QTest::keyPress(w.ui.largeWheelSlider, Qt::Key_Down, Qt::NoModifier);
            QCOMPARE(w.ui.largeWheelSlider->value(), first + press);
            QCoreApplication::processEvents();
            check();
            QTest::qWait(press % 3 == 0 ? 40 : 1);
            check();
        }
        QTRY_VERIFY(showsCurrentPreview(w));
        check();
        QCOMPARE(newestShown, kPresses);
    }

    // Many quick changes over a long series: each newer request stops the
    // one in progress, and the last setting's preview is the one shown.
    void burstEndsWithLastSetting()
    {
        WindowFixture w;
        w.form.setPreviewShown(true);
        applyDesign(
            w.form,
            {{Field::LargeWheel, 120, {}}, {Field::HoleNumber, 60, {}}, flag(Field::AutoHole)});
        for (int step = 0; step < 30; ++step) {
            w.ui.largeWheelSlider->setValue(w.ui.largeWheelSlider->value() + (step % 2 ? 3 : -2));
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(showsCurrentPreview(w));
        // The window closes with a request still on its way; the worker's
        // thread is joined when the window goes.
        w.ui.largeWheelSlider->setValue(w.ui.largeWheelSlider->value() - 1);
        QCoreApplication::processEvents();
    }
};

RSX_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
