// The real rosetrix program in a real X server, driven by mouse and keyboard
// through xdotool; each case checks what a person would see on the screen and
// what ends up on disk or on the clipboard.

#include "RosetrixProcess.h"
#include "StartUpFile.h"
#include "TestMain.h"
#include "XSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

#ifndef ROSETRIX_PROGRAM
#error "ROSETRIX_PROGRAM must name the rosetrix executable"
#endif

namespace {

using e2e::RosetrixProcess;

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0); // palette colour 1 at start
constexpr QRgb kFrameGrey = qRgb(192, 192, 192);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kDrawGreen = qRgb(128, 255, 128);

// The parameter file of the start-up design.
const QByteArray kStartupFile = rsxtest::startUpFile();

// Large wheel 100, small wheel 37, otherwise the start-up design.
const QByteArray kWheelsFile =
    rsxtest::startUpFile().replace("2,1,0,0,0,0,0\r\n", "100,37,0,0,0,0,0\r\n");

// The same wheels with Automatic Hole over 360 holes, a series of 361 curves,
// each moved 2 twips further right by Automatic X Position: every curve adds
// to the picture.
const QByteArray kSeriesFile = "100,37,360,0,0,0,0\r\n"
                               "1,0,0,0,0,0,0,0,0\r\n"
                               "\"LINES\",20,\"ONE COLOUR\",\"HYPOCYCLOID\"\r\n"
                               "65280,255,16711680\r\n"
                               "65535,16711935,#TRUE#\r\n"
                               "\"within\",0\r\n"
                               "16777215,1,1\r\n"
                               "0,0\r\n"
                               "1,0\r\n"
                               "2,0\r\n";

int countPixels(const QImage &image, const std::function<bool(QRgb)> &matches)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += matches(image.pixel(x, y)) ? 1 : 0;
    return count;
}

bool isBlank(const QImage &canvas)
{
    return countPixels(canvas, [](QRgb c) { return c != kWhite; }) == 0;
}

bool isStopSignRed(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80;
}

// True when every pixel drawn on `part` has the same colour in `whole`.
bool drawnWithin(const QImage &part, const QImage &whole)
{
    if (part.size() != whole.size())
        return false;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) != kWhite && part.pixel(x, y) != whole.pixel(x, y))
                return false;
    return true;
}

// The region without the canvas in it, to see whether anything outside the
// canvas changed.
QImage withoutCanvas(const QImage &frame, const QRect &canvasInFrame)
{
    QImage copy = frame.convertToFormat(QImage::Format_RGB32);
    for (int y = canvasInFrame.top(); y <= canvasInFrame.bottom(); ++y)
        for (int x = canvasInFrame.left(); x <= canvasInFrame.right(); ++x)
            copy.setPixel(x, y, kWhite);
    return copy;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Polls for a file that `ready` accepts; returns its bytes, or empty ones.
QByteArray waitForFile(const QString &path, const std::function<bool(const QByteArray &)> &ready,
                       int timeoutMs = RosetrixProcess::kPatienceMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (ready(bytes))
                return bytes;
        }
        QThread::msleep(50);
    }
    return {};
}

} // namespace

class EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUp();
    void drawButton();
    void stopDuringSeries();
    void undoShortcut();
    void saveParameters();
    void loadParameters();
    void copyToClipboard();
    void bitmapExport();
    void quitAnsweredYes();
    void pageKeys();
    void keyboardOnlyDesign();

private:
    QImage canvas(const QImage &shot) const { return m_app->canvas(shot); }
    QImage tabs(const QImage &shot) const
    {
        return m_app->region(shot, RosetrixProcess::kTabControl);
    }
    QRect menuBarOnScreen() const;
    // Saves the screen beside the test and prints what the program said.
    void keepEvidence();
    // Clicks DRAW and waits until the run has drawn and ended: the canvas
    // changed and the tab pages are back as they were.
    QImage drawAndWait();
    // Ctrl+L, the path typed into the open dialog, Enter; waits until the
    // menu caption shows the file's name.
    void load(const QString &path);
    // Types the path into a save dialog that is showing, Enter.
    void answerSaveDialog(const QString &dialog, const QString &path);

    std::unique_ptr<e2e::XSession> m_x;
    std::unique_ptr<RosetrixProcess> m_app;
    std::unique_ptr<QTemporaryDir> m_files;
    QImage m_startShot;
};

void EndToEnd::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_x = std::make_unique<e2e::XSession>();
    QString error;
    QVERIFY2(m_x->start(&error), qPrintable(error));
    m_app = std::make_unique<RosetrixProcess>(*m_x);
    QVERIFY2(m_app->start(QStringLiteral(ROSETRIX_PROGRAM), m_files->path(), &error),
             qPrintable(error));
    // Shown is not yet painted: wait for the white canvas.
    m_startShot =
        m_app->waitForScreen([this](const QImage &shot) { return isBlank(canvas(shot)); });
    if (m_startShot.isNull())
        keepEvidence();
    QVERIFY2(!m_startShot.isNull(), "the window never showed a blank canvas");
}

void EndToEnd::cleanup()
{
    if (QTest::currentTestFailed())
        keepEvidence();
    m_app.reset();
    m_x.reset();
    m_files.reset();
}

void EndToEnd::keepEvidence()
{
    if (!m_app)
        return;
    // What the screen showed at the end, and what the program said.
    const QString shotPath =
        QDir::current().filePath(QStringLiteral("e2e-%1.png").arg(QTest::currentTestFunction()));
    if (m_app->screenshot().save(shotPath))
        qInfo("screen at the end: %s", qPrintable(shotPath));
    qInfo("rosetrix output:\n%s", qPrintable(m_app->output()));
}

QRect EndToEnd::menuBarOnScreen() const
{
    const QRect window = m_app->windowGeometry();
    return QRect(window.topLeft(), QPoint(window.right(), m_app->clientOrigin().y() - 1));
}

QImage EndToEnd::drawAndWait()
{
    const QImage before = m_app->screenshot();
    if (!m_app->click(RosetrixProcess::kDrawButton.center()))
        return {};
    return m_app->waitForScreen([&](const QImage &shot) {
        return canvas(shot) != canvas(before) && tabs(shot) == tabs(before);
    });
}

void EndToEnd::load(const QString &path)
{
    const QImage before = m_app->screenshot();
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+l")}));
    const QString dialog = m_app->waitForDialog(QStringLiteral("Open"));
    QVERIFY2(!dialog.isEmpty(), "Ctrl+L showed no open dialog");
    QVERIFY(m_app->type(path));
    QVERIFY(m_app->keys({QStringLiteral("Return")}));
    QVERIFY2(m_app->waitUntilGone(dialog), "the open dialog stayed");
    const QRect menu = menuBarOnScreen();
    const QImage loaded = m_app->waitForScreen(
        [&](const QImage &shot) { return shot.copy(menu) != before.copy(menu); });
    QVERIFY2(!loaded.isNull(), "the menu bar never showed the loaded file");
}

void EndToEnd::answerSaveDialog(const QString &dialog, const QString &path)
{
    QVERIFY(m_app->type(path));
    QVERIFY(m_app->keys({QStringLiteral("Return")}));
    QVERIFY2(m_app->waitUntilGone(dialog), "the save dialog stayed");
}

void EndToEnd::startUp()
{
    // Centred on the screen, with no frame around it.
    const QRect window = m_app->windowGeometry();
    QVERIFY(qAbs(window.x() - (e2e::XSession::kScreenWidth - window.width()) / 2) <= 1);
    QVERIFY(qAbs(window.y() - (e2e::XSession::kScreenHeight - window.height()) / 2) <= 1);

    // The white canvas in its grey frame with the black border, at its place.
    const QImage &shot = m_startShot;
    const QPoint o = m_app->clientOrigin();
    const QRect c = RosetrixProcess::kCanvas.translated(o);
    QVERIFY(isBlank(shot.copy(c)));
    for (const QPoint &outside :
         {QPoint(c.left() - 1, c.top()), QPoint(c.left(), c.top() - 1),
          QPoint(c.right() + 1, c.bottom()), QPoint(c.right(), c.bottom() + 1)})
        QCOMPARE(shot.pixel(outside), kFrameGrey);
    const QRect frame = RosetrixProcess::kCanvasFrame.translated(o);
    QCOMPARE(shot.pixel(frame.topLeft()), kBlack);
    QCOMPARE(shot.pixel(frame.topLeft() + QPoint(1, 1)), kBlack);
    QCOMPARE(shot.pixel(frame.topLeft() + QPoint(2, 2)), kFrameGrey);

    // The light green DRAW button; the stop sign hidden under the tab pages.
    const QImage draw = m_app->region(shot, RosetrixProcess::kDrawButton);
    QVERIFY2(countPixels(draw, [](QRgb p) { return p == kDrawGreen; }) * 2 >
                 draw.width() * draw.height(),
             "DRAW is not light green");
    QCOMPARE(countPixels(tabs(shot), isStopSignRed), 0);
}

void EndToEnd::drawButton()
{
    const QImage shot = drawAndWait();
    QVERIFY2(!shot.isNull(), "DRAW drew nothing");

    // One colour on white, and nothing beyond the canvas.
    const QImage drawn = canvas(shot);
    QVERIFY(countPixels(drawn, [](QRgb p) { return p == kGreen; }) > 100);
    QCOMPARE(countPixels(drawn, [](QRgb p) { return p != kGreen && p != kWhite; }), 0);
    const QRect frame = RosetrixProcess::kCanvasFrame;
    const QRect inFrame = RosetrixProcess::kCanvas.translated(-frame.topLeft());
    QCOMPARE(withoutCanvas(m_app->region(shot, frame), inFrame),
             withoutCanvas(m_app->region(m_startShot, frame), inFrame));
    // UNDO is enabled now.
    QVERIFY(m_app->region(shot, RosetrixProcess::kUndoButton) !=
            m_app->region(m_startShot, RosetrixProcess::kUndoButton));
}

void EndToEnd::stopDuringSeries()
{
    const QString path = m_files->filePath(QStringLiteral("series.rsx"));
    QVERIFY(writeFile(path, kSeriesFile));
    load(path);
    if (QTest::currentTestFailed())
        return;
    const QImage ready = m_app->screenshot();
    QVERIFY(isBlank(canvas(ready)));

    // The whole series takes a fraction of a second, so the program is frozen
    // before the click on DRAW reaches it and then let run in slices of a few
    // milliseconds until the stop sign shows and some curves are on the
    // screen; the click on the stop sign then waits in the X queue for the
    // run's next look at the events.
    QVERIFY(m_app->suspend());
    QVERIFY(m_app->click(RosetrixProcess::kDrawButton.center()));
    QImage running;
    QDeadlineTimer deadline(RosetrixProcess::kPatienceMs);
    while (running.isNull() && !deadline.hasExpired()) {
        QVERIFY(m_app->resume());
        QThread::msleep(2);
        QVERIFY(m_app->suspend());
        const QImage shot = m_app->screenshot();
        const bool stopShows =
            countPixels(m_app->region(shot, RosetrixProcess::kStopButton), isStopSignRed) > 5000;
        if (stopShows && !isBlank(canvas(shot)))
            running = shot;
        else
            QVERIFY2(tabs(shot) != tabs(ready) || isBlank(canvas(shot)),
                     "the series ended before it could be stopped");
    }
    QVERIFY2(!running.isNull(), "the stop sign never showed during the run");
    const bool clicked = m_app->click(RosetrixProcess::kStopButton.center());
    QVERIFY(m_app->resume());
    QVERIFY(clicked);

    // The tab pages come back as they were, with part of the series drawn.
    const QImage stopped =
        m_app->waitForScreen([&](const QImage &shot) { return tabs(shot) == tabs(ready); });
    QVERIFY2(!stopped.isNull(), "the tab pages did not come back after Stop");
    const QImage part = canvas(stopped);
    QVERIFY(!isBlank(part));

    // UNDO brings back the blank canvas; the whole series drawn again holds
    // the stopped part and more.
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+z")}));
    QVERIFY(
        !m_app->waitForScreen([&](const QImage &shot) { return isBlank(canvas(shot)); }).isNull());
    const QImage complete = drawAndWait();
    QVERIFY2(!complete.isNull(), "the whole series did not finish");
    const QImage whole = canvas(complete);
    QVERIFY2(drawnWithin(part, whole), "the stopped run drew what the whole series does not");
    QVERIFY2(part != whole, "the stopped run drew the whole series");
}

void EndToEnd::undoShortcut()
{
    const QImage drawn = drawAndWait();
    QVERIFY(!drawn.isNull());
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+z")}));
    const QImage undone = m_app->waitForScreen([&](const QImage &shot) {
        return isBlank(canvas(shot)) &&
               m_app->region(shot, RosetrixProcess::kUndoButton) ==
                   m_app->region(m_startShot, RosetrixProcess::kUndoButton);
    });
    QVERIFY2(!undone.isNull(), "Ctrl+Z did not bring back the blank canvas and disable UNDO");
}

void EndToEnd::saveParameters()
{
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+s")}));
    const QString dialog = m_app->waitForDialog(QStringLiteral("Save As"));
    QVERIFY2(!dialog.isEmpty(), "Ctrl+S showed no save dialog");
    const QString path = m_files->filePath(QStringLiteral("startup.rsx"));
    answerSaveDialog(dialog, path);
    const QByteArray written = waitForFile(
        path, [](const QByteArray &bytes) { return bytes.size() >= kStartupFile.size(); });
    QCOMPARE(written, kStartupFile);
    QVERIFY(isBlank(canvas(m_app->screenshot())));
}

void EndToEnd::loadParameters()
{
    const QImage startDesign = drawAndWait();
    QVERIFY(!startDesign.isNull());
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+z")}));
    QVERIFY(
        !m_app->waitForScreen([&](const QImage &shot) { return isBlank(canvas(shot)); }).isNull());

    const QString path = m_files->filePath(QStringLiteral("wheels.rsx"));
    QVERIFY(writeFile(path, kWheelsFile));
    load(path);
    if (QTest::currentTestFailed())
        return;
    // Loading leaves the picture as it was; DRAW then draws the loaded wheels.
    QVERIFY(isBlank(canvas(m_app->screenshot())));
    const QImage loadedDesign = drawAndWait();
    QVERIFY(!loadedDesign.isNull());
    QVERIFY(canvas(loadedDesign) != canvas(startDesign));
}

void EndToEnd::copyToClipboard()
{
    const QImage shot = drawAndWait();
    QVERIFY(!shot.isNull());
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+c")}));

    QImage copied;
    QDeadlineTimer deadline(RosetrixProcess::kPatienceMs);
    while (copied.isNull() && !deadline.hasExpired()) {
        const e2e::ToolResult clip =
            m_x->run(QStringLiteral("xclip"),
                     {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                      QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-o")});
        if (clip.ok())
            copied = QImage::fromData(clip.out, "PNG");
        if (copied.isNull())
            QThread::msleep(50);
    }
    QVERIFY2(!copied.isNull(), "the clipboard never held a PNG image");
    QCOMPARE(copied.size(), QSize(424, 422));
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), canvas(shot));
}

void EndToEnd::bitmapExport()
{
    const QImage shot = drawAndWait();
    QVERIFY(!shot.isNull());
    // File menu by its access key, then "&Save design as bitmap (.bmp).".
    QVERIFY(m_app->keysToWindow({QStringLiteral("alt+f"), QStringLiteral("s")}));
    const QString dialog = m_app->waitForDialog(QStringLiteral("Save As"));
    QVERIFY2(!dialog.isEmpty(), "the File menu showed no save dialog");
    // Typed without an extension: the dialog adds ".bmp".
    answerSaveDialog(dialog, m_files->filePath(QStringLiteral("design")));
    const QString path = m_files->filePath(QStringLiteral("design.bmp"));
    const QByteArray written = waitForFile(path, [](const QByteArray &bytes) {
        return bytes.startsWith("BM") && !QImage::fromData(bytes, "BMP").isNull();
    });
    QVERIFY2(!written.isEmpty(), "no bitmap was written");
    const QImage bitmap = QImage::fromData(written, "BMP");
    QCOMPARE(bitmap.size(), QSize(424, 422));
    QCOMPARE(bitmap.convertToFormat(QImage::Format_RGB32), canvas(shot));
    // The canvas looks as it did before the command.
    QCOMPARE(canvas(m_app->screenshot()), canvas(shot));
}

void EndToEnd::quitAnsweredYes()
{
    // No is the default answer: Enter keeps the program running.
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+q")}));
    QString box = m_app->waitForDialog(QStringLiteral("Quit program."));
    QVERIFY2(!box.isEmpty(), "Ctrl+Q asked nothing");
    QVERIFY(m_app->keys({QStringLiteral("Return")}));
    QVERIFY(m_app->waitUntilGone(box));
    QVERIFY(!m_app->process().waitForFinished(500));
    QCOMPARE(m_app->process().state(), QProcess::Running);

    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+q")}));
    box = m_app->waitForDialog(QStringLiteral("Quit program."));
    QVERIFY2(!box.isEmpty(), "Ctrl+Q asked nothing the second time");
    QVERIFY(m_app->keys({QStringLiteral("alt+y")}));
    QVERIFY2(m_app->process().waitForFinished(RosetrixProcess::kPatienceMs),
             "Yes did not end the program");
    QCOMPARE(m_app->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_app->process().exitCode(), 0);
}

// Ctrl+Tab and Ctrl+Shift+Tab as X delivers them: Shift+Tab comes as the
// ISO_Left_Tab key.
void EndToEnd::pageKeys()
{
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+Tab")}));
    const QImage second =
        m_app->waitForScreen([&](const QImage &shot) { return tabs(shot) != tabs(m_startShot); });
    QVERIFY2(!second.isNull(), "Ctrl+Tab did not turn the page");
    QVERIFY(m_app->keys({QStringLiteral("ctrl+Tab")}));
    const QImage third =
        m_app->waitForScreen([&](const QImage &shot) { return tabs(shot) != tabs(second); });
    QVERIFY2(!third.isNull(), "Ctrl+Tab did not turn the page the second time");
    QVERIFY(m_app->keys({QStringLiteral("ctrl+shift+Tab")}));
    const QImage back =
        m_app->waitForScreen([&](const QImage &shot) { return tabs(shot) == tabs(second); });
    QVERIFY2(!back.isNull(), "Ctrl+Shift+Tab did not turn the page back");
}

// A design by the keyboard alone: Ctrl+Shift+Tab twice goes back round to
// MODES, Tab to LINES, Down chooses DOTS (the focus going on to DRAW, where
// the keypad's Enter draws).
void EndToEnd::keyboardOnlyDesign()
{
    QVERIFY(m_app->keysToWindow({QStringLiteral("ctrl+shift+Tab"), QStringLiteral("ctrl+shift+Tab"),
                                 QStringLiteral("Tab"), QStringLiteral("Down"),
                                 QStringLiteral("KP_Enter")}));
    const QImage drawn = m_app->waitForScreen([&](const QImage &shot) {
        return !isBlank(canvas(shot)) && tabs(shot) != tabs(m_startShot);
    });
    // Drawn only if the focus went on to DRAW: Enter on an option does
    // nothing.
    QVERIFY2(!drawn.isNull(), "the keys drew nothing");
}

RSX_TEST_MAIN(EndToEnd)
#include "tst_endtoend.moc"
