#include "DrawingHost.h"
#include "DrawingRun.h"
#include "RunProbe.h"
#include "TestMain.h"
#include "TraceTarget.h"
#include "WindowFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using rsx::MsgAnswer;
using rsxtest::WindowFixture;

namespace {

using rsxtest::RunProbe;

// The trace of what a run drew, split into curves at each plotstart.
struct Trace {
    std::ostringstream out;
    rsx::TraceTarget target{out};

    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
    int curves() const
    {
        int n = 0;
        for (const std::string &line : lines())
            n += line.rfind("plotstart ", 0) == 0;
        return n;
    }
    // The colours used by the drawing calls of curve `index` (from 0).
    std::vector<long long> coloursOfCurve(int index) const
    {
        std::vector<long long> colours;
        int curve = -1;
        for (const std::string &line : lines()) {
            if (line.rfind("plotstart ", 0) == 0)
                ++curve;
            if (curve == index && line.rfind("draw", 0) != 0)
                colours.push_back(std::stoll(line.substr(line.rfind(' ') + 1)));
        }
        return colours;
    }
};

// The engine alone, with fixed settings, onto a canvas of its own: what the
// window must draw when it makes the same change at the same moment.
class ReferenceHost : public rsx::DrawingHost {
public:
    ReferenceHost(rsx::DesignParameters settings, rsx::DesignCanvas &canvas)
        : params(std::move(settings)), m_canvas(canvas)
    {
    }
    rsx::DesignParameters params;
    rsx::CanvasImage snapshot;
    bool cancel = false;
    std::function<void(int moment, ReferenceHost &host)> atMoment;

    rsx::DesignCanvas &canvas() { return m_canvas; }
    const rsx::DesignParameters &settings() override { return params; }
    void takesnapshot() override { snapshot = m_canvas.snapshot(); }
    void refuse(const std::string &, const std::string &) override {}
    void phase(rsx::RunPhase phase) override
    {
        if (phase == rsx::RunPhase::Ended)
            cancel = false;
    }
    bool betweenCurves(const rsx::RunProgress &) override
    {
        if (atMoment)
            atMoment(++m_moments, *this);
        return !cancel;
    }

private:
    rsx::DesignCanvas &m_canvas;
    int m_moments = 0;
};

struct ReferenceRun {
    rsx::DesignCanvas canvas;
    Trace trace;
};

void runReference(ReferenceRun &run, const rsx::DesignParameters &settings,
                  std::function<void(int, ReferenceHost &)> atMoment = {})
{
    ReferenceHost host(settings, run.canvas);
    host.atMoment = std::move(atMoment);
    rsx::TeeTarget both(run.canvas, run.trace.target);
    rsx::drawdesign(host, both);
}

// Automatic Hole: holes + 1 curves of R = 100, r = 37.
void setHoleSeries(WindowFixture &w, int holes)
{
    w.ui.largeWheelSlider->setValue(100);
    w.ui.smallWheelSlider->setValue(37);
    w.ui.holeSlider->setValue(holes);
    w.ui.autoHoleBox->setChecked(true);
}

// The window between two runs, as every run leaves it.
void verifyIdle(WindowFixture &w)
{
    QVERIFY(!w.form.document().isDrawing());
    QVERIFY(!w.ui.stopButton->isEnabled());
    QVERIFY(w.ui.settingsTabs->isVisible());
    QVERIFY(!w.ui.stopMenu->isEnabled());
    QVERIFY(!w.ui.stopMenu->menuAction()->isEnabled());
    QVERIFY(!w.ui.stopAction->isEnabled());
    QVERIFY(w.ui.progressBar->isHidden());
    QCOMPARE(w.form.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(w.ui.drawButton->isEnabled());
    QVERIFY(w.ui.undoButton->isEnabled());
    QVERIFY(w.ui.clearButton->isEnabled());
    QCOMPARE(w.focus(), w.ui.drawButton);
    QCOMPARE(w.form.document().stopRequested(), false);
}

// What is done between two curves of a run, in the window and to the reference.
enum class Between { PaletteColour, Mirror, ClearMenu, UndoMenu };

} // namespace

Q_DECLARE_METATYPE(Between)

class TestDrawing : public QObject {
    Q_OBJECT
private slots:
    void undoGivesBackTheCanvas();
    void windowDuringAndAfterRun();
    void stopEndsRunBeforeNextCurve_data();
    void stopEndsRunBeforeNextCurve();
    void changeBetweenCurves_data();
    void changeBetweenCurves();
    void refused_data();
    void refused();
    void secondDrawDuringRunIgnored();
    void quitDuringRun();
};

void TestDrawing::undoGivesBackTheCanvas()
{
    WindowFixture w;
    w.ui.largeWheelSlider->setValue(100);
    w.ui.smallWheelSlider->setValue(37);
    w.ui.drawButton->click();
    const QImage before = w.form.document().canvas().image().copy();

    w.ui.holeSlider->setValue(30);
    w.ui.dotsButton->click(); // DOTS
    w.ui.drawButton->click();
    QVERIFY(w.form.document().canvas().image() != before);
    QVERIFY(w.ui.undoButton->isEnabled());

    w.ui.undoButton->click();
    QCOMPARE(w.form.document().canvas().image(), before);
    QVERIFY(!w.ui.undoButton->isEnabled());
    w.ui.undoAction->trigger();
    QCOMPARE(w.form.document().canvas().image(), before);
}

void TestDrawing::windowDuringAndAfterRun()
{
    WindowFixture w;
    const int holes = 5;
    setHoleSeries(w, holes);
    w.ui.settingsTabs->setCurrentIndex(2);
    struct Seen {
        bool stopButton, tabsHidden, stopMenu, progressShown, buttonsDisabled, waitCursor;
        bool screenBehind; // drawing not yet handed to canvasView
        int progressWidth;
    };
    std::vector<Seen> seen;
    RunProbe probe(w.form, [&](int) {
        seen.push_back({w.ui.stopButton->isEnabled(), w.ui.settingsTabs->isHidden(),
                        w.ui.stopMenu->isEnabled() && w.ui.stopAction->isEnabled(),
                        w.ui.progressBar->isVisible(),
                        !w.ui.drawButton->isEnabled() && !w.ui.undoButton->isEnabled() &&
                            !w.ui.clearButton->isEnabled(),
                        w.form.cursor().shape() == Qt::WaitCursor,
                        !w.form.document().canvas().takeDirtyRect().isEmpty(),
                        w.ui.progressBar->width()});
    });
    w.focusElsewhere();
    w.ui.drawButton->click();

    // Events are let through once per curve, before it is drawn.
    QCOMPARE(int(seen.size()), holes + 1);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen &s = seen[i];
        QVERIFY(s.stopButton && s.tabsHidden && s.stopMenu && s.progressShown);
        QVERIFY(s.buttonsDisabled && s.waitCursor);
        QVERIFY(!s.screenBehind);
        // From the second moment on, the bar shows the width set for the
        // curve before, and shrinks from curve to curve.
        if (i >= 2)
            QVERIFY2(s.progressWidth < seen[i - 1].progressWidth, qPrintable(QString::number(i)));
    }
    verifyIdle(w);
    QCOMPARE(w.ui.settingsTabs->currentIndex(), 2);
}

void TestDrawing::stopEndsRunBeforeNextCurve_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("stop button stopButton") << 0;
    QTest::newRow("menu entry stopd") << 1;
    QTest::newRow("shortcut Alt+Backspace") << 2;
}

void TestDrawing::stopEndsRunBeforeNextCurve()
{
    QFETCH(int, how);
    WindowFixture w;
    setHoleSeries(w, 360);
    const rsx::DesignParameters settings = w.form.document().design();
    const QImage before = w.form.document().canvas().image().copy();
    Trace trace;
    w.form.document().setTraceTarget(&trace.target);

    const int stopAt = 4; // three whole curves drawn
    bool stoppedAtOnce = false;
    RunProbe probe(w.form, [&](int moment) {
        if (moment != stopAt)
            return;
        if (how == 0)
            w.ui.stopButton->click();
        else if (how == 1)
            w.ui.stopAction->trigger();
        else
            QTest::keyClick(&w.form, Qt::Key_Backspace, Qt::AltModifier);
        // The stop's own steps act at once; the pages wait for the run's end.
        stoppedAtOnce = w.form.document().stopRequested() && w.ui.drawButton->isEnabled() &&
                        w.ui.undoButton->isEnabled() && w.ui.progressBar->isHidden() &&
                        w.form.cursor().shape() == Qt::ArrowCursor && w.ui.settingsTabs->isHidden();
    });
    w.ui.drawButton->click();
    w.form.document().setTraceTarget(nullptr);

    QVERIFY(stoppedAtOnce);
    QCOMPARE(probe.moments, stopAt);
    verifyIdle(w);

    // Whole curves, exactly those the uninterrupted series begins with.
    ReferenceRun reference;
    runReference(reference, settings,
                 [&](int moment, ReferenceHost &host) { host.cancel = moment == stopAt; });
    QCOMPARE(trace.curves(), stopAt - 1);
    QCOMPARE(trace.out.str(), reference.trace.out.str());
    QCOMPARE(w.form.document().canvas().image(), reference.canvas.image());

    w.ui.undoButton->click();
    QCOMPARE(w.form.document().canvas().image(), before);
}

void TestDrawing::changeBetweenCurves_data()
{
    QTest::addColumn<Between>("change");
    QTest::newRow("palette colour 2") << Between::PaletteColour;
    QTest::newRow("mirrorBox Mirror") << Between::Mirror;
    QTest::newRow("menu Clear") << Between::ClearMenu;
    QTest::newRow("menu Undo") << Between::UndoMenu;
}

// A command run between two curves acts on the settings and the canvas that
// the run goes on with.
void TestDrawing::changeBetweenCurves()
{
    QFETCH(Between, change);
    const int at = 3; // after two curves
    const rsx::ColourValue newColour = 0x804020;

    WindowFixture w;
    setHoleSeries(w, 4);
    w.ui.colourCountButton->click(); // TWO COLOURS, stepping "within" each curve
    const rsx::DesignParameters settings = w.form.document().design();
    const rsx::ColourValue oldColour = settings.colours[1];
    QCOMPARE(settings.colourcount, std::string(rsx::text::kTwoColours));

    Trace trace;
    w.form.document().setTraceTarget(&trace.target);
    RunProbe probe(w.form, [&](int moment) {
        if (moment != at)
            return;
        switch (change) {
        case Between::PaletteColour:
            w.form.document().panel().setSwatchColour(1, newColour);
            break;
        case Between::Mirror:
            w.ui.mirrorBox->setChecked(true);
            break;
        case Between::ClearMenu:
            w.dialogs.answer(MsgAnswer::Yes);
            w.ui.clearAction->trigger();
            break;
        case Between::UndoMenu:
            w.ui.undoAction->trigger();
            break;
        }
    });
    w.ui.drawButton->click();
    w.form.document().setTraceTarget(nullptr);
    QVERIFY(w.dialogs.allUsed());

    ReferenceRun unchanged;
    runReference(unchanged, settings);
    ReferenceRun reference;
    runReference(reference, settings, [&](int moment, ReferenceHost &host) {
        if (moment != at)
            return;
        switch (change) {
        case Between::PaletteColour:
            host.params.colours[1] = newColour;
            break;
        case Between::Mirror:
            host.params.mirror = true;
            break;
        case Between::ClearMenu:
            host.canvas().clear();
            break;
        case Between::UndoMenu:
            host.canvas().restore(host.snapshot);
            break;
        }
    });
    QCOMPARE(trace.out.str(), reference.trace.out.str());
    QCOMPARE(w.form.document().canvas().image(), reference.canvas.image());
    QVERIFY(w.form.document().canvas().image() != unchanged.canvas.image());

    if (change == Between::PaletteColour) {
        // Curves drawn before the change keep the old colour, later ones take
        // the new one.
        const auto uses = [](const std::vector<long long> &colours, rsx::ColourValue c) {
            return std::find(colours.begin(), colours.end(), c) != colours.end();
        };
        for (int curve = 0; curve < 5; ++curve) {
            const auto colours = trace.coloursOfCurve(curve);
            QCOMPARE(uses(colours, oldColour), curve < at - 1);
            QCOMPARE(uses(colours, newColour), curve >= at - 1);
        }
    }
}

void TestDrawing::refused_data()
{
    QTest::addColumn<bool>("autohole");
    QTest::addColumn<bool>("autorotate");
    QTest::addColumn<bool>("undoEnabled");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    const QString holePrompt = "Please increase Hole Number to allow this function to work.";
    const QString holeTitle = "Error ---> Hole Number = 0";
    QTest::newRow("hole 0") << true << false << false << holePrompt << holeTitle;
    QTest::newRow("hole 0, rotate on, UNDO enabled")
        << true << true << true << holePrompt << holeTitle;
    QTest::newRow("degrees 0") << false << true << false
                               << "Please increase Degrees to allow this function to work."
                               << "Error ---> Rotate Number = 0";
    QTest::newRow("degrees 0, UNDO enabled")
        << false << true << true << "Please increase Degrees to allow this function to work."
        << "Error ---> Rotate Number = 0";
}

void TestDrawing::refused()
{
    QFETCH(bool, autohole);
    QFETCH(bool, autorotate);
    QFETCH(bool, undoEnabled);
    QFETCH(QString, prompt);
    QFETCH(QString, title);

    WindowFixture w;
    w.ui.largeWheelSlider->setValue(100);
    w.ui.smallWheelSlider->setValue(37);
    w.ui.drawButton->click(); // a design to keep, and an older snapshot
    w.ui.undoButton->setEnabled(undoEnabled);
    w.form.document().canvas().dot(300.0f, 300.0f, 255);
    const QImage before = w.form.document().canvas().image().copy();

    w.ui.autoHoleBox->setChecked(autohole);
    w.ui.autoRotateBox->setChecked(autorotate);
    w.ui.holeSlider->setValue(0);
    w.ui.rotateDegreeSlider->setValue(0);
    w.ui.settingsTabs->setCurrentIndex(3);
    w.dialogs.answer(MsgAnswer::Ok);
    w.ui.drawButton->click();

    QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
    const rsx::MessageRequest &asked = w.dialogs.messages[0];
    QCOMPARE(asked.prompt, prompt);
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.buttons, rsx::MsgButtons::Ok);
    QCOMPARE(asked.icon, rsx::MsgIcon::Exclamation);
    QCOMPARE(w.ui.settingsTabs->currentIndex(), 0);
    QVERIFY(w.ui.settingsTabs->isVisible());
    QVERIFY(!w.ui.stopButton->isEnabled());
    QVERIFY(!w.ui.stopAction->isEnabled());
    QCOMPARE(w.ui.undoButton->isEnabled(), undoEnabled);
    QCOMPARE(w.form.document().canvas().image(), before);
    // The snapshot was taken all the same: Undo now shows no change.
    w.ui.undoAction->trigger();
    QCOMPARE(w.form.document().canvas().image(), before);
}

void TestDrawing::secondDrawDuringRunIgnored()
{
    WindowFixture w;
    setHoleSeries(w, 20);
    const QImage before = w.form.document().canvas().image().copy();
    Trace trace;
    w.form.document().setTraceTarget(&trace.target);
    bool drawEnabled = false;
    RunProbe probe(w.form, [&](int moment) {
        if (moment != 2)
            return;
        // Stop enables DRAW before the run has ended; a click in the same
        // processing of events must not start a run inside this one.
        w.ui.stopButton->click();
        drawEnabled = w.ui.drawButton->isEnabled();
        w.ui.drawButton->click();
    });
    w.ui.drawButton->click();
    w.form.document().setTraceTarget(nullptr);

    QVERIFY(drawEnabled);
    QCOMPARE(probe.moments, 2);
    QCOMPARE(trace.curves(), 1);
    QCOMPARE(int(trace.out.str().find("drawwidth", 1)), int(std::string::npos));
    verifyIdle(w);
    // The snapshot is still the one of the first click.
    w.ui.undoButton->click();
    QCOMPARE(w.form.document().canvas().image(), before);
}

// Quit answered Yes in the middle of a run, with the program's event loop
// running as in the real program: the run ends at its next curve, the loop
// ends with status 0, and the window is still there until its owner drops it.
void TestDrawing::quitDuringRun()
{
    WindowFixture w;
    setHoleSeries(w, 360);
    Trace trace;
    w.form.document().setTraceTarget(&trace.target);
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
    bool returned = false;
    RunProbe probe(w.form, [&](int moment) {
        if (moment != 3)
            return;
        w.dialogs.answer(MsgAnswer::Yes);
        w.ui.quitAction->trigger();
    });
    QTimer::singleShot(0, &w.form, [&] {
        w.ui.drawButton->click();
        returned = true;
    });
    // Should the loop not end, this ends it with another status.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    watchdog.start(30000);
    const int status = QCoreApplication::exec();
    watchdog.stop();
    w.form.document().setTraceTarget(nullptr);

    QCOMPARE(status, 0);
    QVERIFY(returned);
    QVERIFY(w.form.document().isClosed());
    QVERIFY(!w.form.document().isDrawing());
    QVERIFY(w.form.isHidden());
    QCOMPARE(aboutToQuit.count(), 1);
    QCOMPARE(probe.moments, 3);
    QCOMPARE(trace.curves(), 2);
}

RSX_TEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
