/*
 * Checks the main window's fixed look and start-up state with Qt Test, each test slot building its
 * own WindowFixture and comparing the form and its generated ui widgets against set sizes, places,
 * menu texts and shortcuts, fonts, pictures and enabled states. Data-driven slots pair a _data
 * function that adds rows with a slot that fetches them, so each row runs on a fresh window. The
 * pixel checks grab widgets into images and read grey levels, through sideOf for the two outermost
 * lines of a button's side and kEdgeContrast for how far an edge must differ from the face.
 */
#include "TestMain.h"
#include "WindowFixture.h"

#include "ButtonLook.h"
#include "ColourQt.h"

#include <QFontInfo>
#include <QTest>

#include <algorithm>

using rsxtest::WindowFixture;

// Qt Test runs each private slot as one test in declaration order, calling an xxx_data slot first
// to fill the rows that xxx then runs once each.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void window();
    void geometry_data();
    void geometry();
    void menus_data();
    void menus();
    void menuOrder();
    void startState();
    void stopButtonLiesBeneathTheTabs();
    void tabsSwitchPages();
    void fonts_data();
    void fonts();
    void pictures();
    void buttonsShowTheirColour();
    void colourButtonsHaveAClassicEdge_data();
    void colourButtonsHaveAClassicEdge();
    void controlsCaptionSitsOnTheFrameLine();
};

void TestLayout::window()
{
    WindowFixture w;
    QCOMPARE(w.ui.centralWidget->size(), QSize(794, 484));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w.form.minimumSize(), w.form.maximumSize());
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Rosetrix\u00a9 %1.%2")
                                       .arg(ROSETRIX_VERSION_MAJOR)
                                       .arg(ROSETRIX_VERSION_MINOR));
    const Qt::WindowFlags flags = w.form.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // CustomizeWindowHint lets the flags leave out the standard title bar buttons; each of these
    // four hints must be off while the title stays.
    for (Qt::WindowType absent : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        QVERIFY(!flags.testFlag(absent));
    QCOMPARE(w.form.palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(!w.form.windowIcon().isNull());
    // The form sets its own bitmap cursor, while the draw button carries the plain arrow, so the
    // form's cursor does not reach that button.
    QCOMPARE(w.form.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(w.ui.drawButton->cursor().shape(), Qt::ArrowCursor);
}

// Places and sizes in pixels (twips / 15) within each control's container.
void TestLayout::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("canvasBorder") << "canvasBorder" << QRect(8, 16, 441, 441);
    QTest::newRow("canvasView") << "canvasView" << QRect(16, 24, 424, 422);
    QTest::newRow("settingsTabs") << "settingsTabs" << QRect(456, 16, 331, 369);
    QTest::newRow("stopButton") << "stopButton" << QRect(488, 56, 273, 305);
    QTest::newRow("controlsFrame") << "controlsFrame" << QRect(456, 392, 331, 65);
    QTest::newRow("progressBar") << "progressBar" << QRect(8, 464, 782, 17);
    QTest::newRow("drawButton in controlsFrame") << "drawButton" << QRect(8, 16, 73, 41);
    QTest::newRow("largeWheelSlider") << "largeWheelSlider" << QRect(24, 121, 25, 237);
    QTest::newRow("xPosSlider") << "xPosSlider" << QRect(80, 72, 225, 17);
    QTest::newRow("withinButton in colourModeFrame") << "withinButton" << QRect(8, 16, 97, 27);
    QTest::newRow("defaultPositionButtons(0) in defaultPositionsFrame")
        << "centrePositionButton" << QRect(16, 104, 177, 25);
    QTest::newRow("autoSmallWheelBox") << "autoSmallWheelBox" << QRect(168, 328, 147, 28);
}

// findChild searches all descendants, so controls inside frames and tab pages are found by name;
// geometry() is relative to the parent, which is why drawButton's rectangle is small and near the
// origin of controlsFrame.
void TestLayout::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    WindowFixture w;
    auto *control = w.ui.centralWidget->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
}

// Each row names a QAction or a QMenu by object name; an empty QKeySequence means the entry has no
// shortcut, and the texts keep their & mnemonic marks.
void TestLayout::menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("load") << "loadAction"
                          << "&Load" << QKeySequence("Ctrl+L") << true;
    QTest::newRow("save") << "saveAction"
                          << "&Save" << QKeySequence("Ctrl+S") << true;
    QTest::newRow("saveiff") << "saveBitmapAction"
                             << "&Save design as bitmap (.bmp)." << QKeySequence() << true;
    // Shift+Delete is built from key constants rather than parsed from a string.
    QTest::newRow("Clear") << "clearAction"
                           << "&Clear" << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << true;
    QTest::newRow("Quit") << "quitAction"
                          << "&Quit" << QKeySequence("Ctrl+Q") << true;
    QTest::newRow("Undo") << "undoAction"
                          << "&Undo" << QKeySequence("Ctrl+Z") << true;
    QTest::newRow("copyclip") << "copyAction"
                              << "&Copy design to clipboard" << QKeySequence("Ctrl+C") << true;
    QTest::newRow("resetcol") << "resetColoursAction"
                              << "Reset colours" << QKeySequence() << true;
    QTest::newRow("reset") << "resetAllAction"
                           << "&Reset ALL parameters?" << QKeySequence("Ctrl+R") << true;
    // The stop entry, the Stop menu and the last-loaded entry start disabled, since no drawing
    // runs and no file is loaded yet.
    QTest::newRow("stopd") << "stopAction"
                           << "Stop the drawing of the design"
                           << QKeySequence(Qt::ALT | Qt::Key_Backspace) << false;
    QTest::newRow("f1") << "instructionsAction"
                        << "Instructions F1" << QKeySequence() << true;
    QTest::newRow("about") << "aboutAction"
                           << "About Rosetrix\u00a9" << QKeySequence() << true;
    QTest::newRow("loaded") << "lastLoadedAction"
                            << "Last Loaded File =" << QKeySequence() << false;
    QTest::newRow("File") << "fileMenu"
                          << "&File" << QKeySequence() << true;
    QTest::newRow("Design") << "designParametersMenu"
                            << "&Design parameters" << QKeySequence() << true;
    QTest::newRow("Edit") << "editMenu"
                          << "&Edit" << QKeySequence() << true;
    QTest::newRow("View") << "viewMenu"
                          << "&View" << QKeySequence() << true;
    QTest::newRow("preview") << "previewAction"
                             << "&Preview next design" << QKeySequence(Qt::Key_F9) << true;
    QTest::newRow("stopdraw") << "stopMenu"
                              << "Stop" << QKeySequence() << false;
    QTest::newRow("help") << "helpMenu"
                          << "&Help" << QKeySequence() << true;
}

void TestLayout::menus()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    WindowFixture w;
    QAction *action = w.form.findChild<QAction *>(name);
    // A menu found by the name replaces any action of that name: its menuAction holds the text,
    // shortcut and enabled state the menu bar shows.
    if (auto *menu = w.form.findChild<QMenu *>(name))
        action = menu->menuAction();
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
}

// The lambda turns each action into its text, with every separator written as "-", so a whole menu
// compares as one list.
void TestLayout::menuOrder()
{
    WindowFixture w;
    const auto names = [](const QList<QAction *> &actions) {
        QStringList list;
        for (const QAction *a : actions)
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    };
    QCOMPARE(names(w.form.menuBar()->actions()),
             (QStringList{"&File", "&Edit", "&View", "Stop", "&Help", "Last Loaded File ="}));
    // Further export entries may stand beside the bitmap export.
    QStringList file = names(w.ui.fileMenu->actions());
    // std::unique drops adjacent equal entries, so two separators side by side collapse into one;
    // for example "&Design parameters", "-", "-" becomes "&Design parameters", "-". This runs
    // before the filter below.
    file.erase(std::unique(file.begin(), file.end()), file.end());
    const QStringList known{"&Design parameters", "-", "&Save design as bitmap (.bmp).", "&Clear",
                            "&Quit"};
    // Entries outside the known list, such as further export entries, are removed; "-" is in the
    // list, so separators stay.
    file.erase(std::remove_if(file.begin(), file.end(),
                              [&known](const QString &entry) { return !known.contains(entry); }),
               file.end());
    // known only tests membership, so it holds "-" once while the expected list has three
    // separators.
    QCOMPARE(file, (QStringList{"&Design parameters", "-", "&Save design as bitmap (.bmp).", "-",
                                "&Clear", "-", "&Quit"}));
    QCOMPARE(names(w.ui.designParametersMenu->actions()), (QStringList{"&Load", "-", "&Save"}));
    QCOMPARE(names(w.ui.editMenu->actions()),
             (QStringList{"&Undo", "&Copy design to clipboard", "Copy design as &text",
                          "&Paste design", "-", "Reset colours", "&Reset ALL parameters?"}));
    QCOMPARE(names(w.ui.viewMenu->actions()),
             (QStringList{"&Preview next design", "&Large view", "-", "&History", "Back", "Forward",
                          "-", "&More Settings…", "&Explore…"}));
}

// The start state must match a default-constructed DesignParameters, a clear stop flag and a
// canvas whose pixel reads 16777215, the value the background swatch also holds below.
void TestLayout::startState()
{
    WindowFixture w;
    QCOMPARE(w.ui.settingsTabs->currentIndex(), 0);
    QCOMPARE(w.form.focusWidget(), w.ui.drawButton);
    QVERIFY(w.form.document().design() == rsx::DesignParameters{});
    QCOMPARE(w.form.document().stopRequested(), false);
    QCOMPARE(w.form.document().canvas().pixel(200, 200), 16777215);
    QVERIFY(!w.ui.paletteSwatch1->isHidden());
    // isHidden reports the widget's own hidden state, which is set whether or not the window is on
    // screen.
    for (QPushButton *hidden :
         {w.ui.paletteSwatch2, w.ui.paletteSwatch3, w.ui.paletteSwatch4, w.ui.paletteSwatch5})
        QVERIFY(hidden->isHidden());
    QVERIFY(w.ui.linesButton->isChecked());
    QVERIFY(w.ui.solidStyleOption->isChecked());
    QVERIFY(w.ui.withinButton->isChecked());
    QVERIFY(!w.ui.withinButton->isEnabled());
    QVERIFY(!w.ui.eachButton->isEnabled());
    QVERIFY(!w.ui.undoButton->isEnabled());
    QVERIFY(w.ui.progressBar->isHidden());
    QVERIFY(!w.ui.stopButton->isEnabled());
    QVERIFY(!w.ui.autoSmallWheelBox->isEnabled());
    QCOMPARE(w.ui.smallWheelSlider->maximum(), 999);
    QCOMPARE(w.ui.designTypeButton->toolTip(),
             QStringLiteral("Small Wheel inside Large Wheel. Click to reverse."));
    QCOMPARE(rsx::buttonColour(w.ui.backgroundSwatch), 16777215);
    // The groups that only matter with some settings start disabled.
    for (const char *name :
         {"rotateStepSlider", "stepWord",       "rotateStepLabel",  "widthStepSlider",
          "widthStepHeading", "widthStepLabel", "heightStepSlider", "heightStepHeading",
          "heightStepLabel",  "moveXSlider",    "moveXHeading",     "moveXLabel",
          "moveYSlider",      "moveYHeading",   "moveYLabel",       "radiusSlider",
          "radiusHeading",    "radiusLabel",    "xStepSlider",      "xStepHeading",
          "xStepLabel",       "yStepSlider",    "yStepHeading",     "yStepLabel"})
        QVERIFY2(!w.ui.centralWidget->findChild<QWidget *>(name)->isEnabled(), name);
    // These controls stay enabled from the start; each check names the control in its failure
    // message.
    for (const char *name : {"drawStyleHeading", "dashedStyleOption", "dottedStyleOption",
                             "thicknessSlider", "yPosSlider"})
        QVERIFY2(w.ui.centralWidget->findChild<QWidget *>(name)->isEnabled(), name);
}

// childAt returns the topmost visible child at a point, so finding the tabs or one of their
// descendants at the stop button's centre shows the tabs cover it.
void TestLayout::stopButtonLiesBeneathTheTabs()
{
    WindowFixture w;
    QVERIFY(w.ui.settingsTabs->geometry().contains(w.ui.stopButton->geometry()));
    const QWidget *top = w.ui.centralWidget->childAt(w.ui.stopButton->geometry().center());
    QVERIFY(top);
    QVERIFY(w.ui.settingsTabs == top || w.ui.settingsTabs->isAncestorOf(top));
    // Hiding the tab control uncovers it.
    w.ui.settingsTabs->hide();
    // A hidden widget is skipped by childAt, so the same point now reaches the stop button.
    QCOMPARE(w.ui.centralWidget->childAt(w.ui.stopButton->geometry().center()),
             static_cast<QWidget *>(w.ui.stopButton));
}

// Each page's windowTitle holds its tab caption. The loop runs from the last tab down so that
// every click changes the current index: the window starts on tab 0, so clicking tab 0 first would
// pass without any switch.
void TestLayout::tabsSwitchPages()
{
    WindowFixture w;
    const QStringList captions{"WHEELS", "CHANGE", "COLOURS", "MISC.", "MODES", "POSITION"};
    QCOMPARE(w.ui.settingsTabs->count(), 6);
    for (int i = 5; i >= 0; --i) {
        QCOMPARE(w.ui.settingsTabs->widget(i)->windowTitle(), captions[i]);
        // A click on a tab lands on the page in front first and passes through.
        const QPoint at = w.ui.settingsTabs->tabRect(i).center();
        // The click goes to whatever widget lies on top at the tab's centre, with the point mapped
        // into that widget's coordinates, rather than to the tab bar directly.
        QWidget *target = w.ui.settingsTabs->childAt(at);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w.ui.settingsTabs, at));
        QCOMPARE(w.ui.settingsTabs->currentIndex(), i);
    }
    // Three tabs to a row, two rows, above the places of the page controls.
    QCOMPARE(w.ui.settingsTabs->tabRect(3).topLeft(), QPoint(0, 20));
    // Tab 5 ends the second row; its bottom must lie above the first page control's heading.
    QVERIFY(w.ui.settingsTabs->tabRect(5).bottom() < w.ui.designTypeHeading->geometry().top());
}

// Each row holds the point size and bold flag the widget's font must carry, and the family the
// font actually resolves to.
void TestLayout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("DRAW") << "drawButton"
                          << "Liberation Sans" << 14.25 << true;
    QTest::newRow("RANDOM") << "randomButton"
                            << "Liberation Sans" << 12.0 << true;
    QTest::newRow("tabs") << "settingsTabs"
                          << "Liberation Sans" << 6.75 << false;
    QTest::newRow("check box") << "mirrorBox"
                               << "Liberation Sans" << 15.75 << false;
    QTest::newRow("word under heading") << "numberWord"
                                        << "Liberation Sans Narrow" << 8.25 << false;
    QTest::newRow("stop button") << "stopButton"
                                 << "Liberation Sans" << 24.0 << true;
}

void TestLayout::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    WindowFixture w;
    auto *control = w.ui.centralWidget->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().bold(), bold);
    // QFontInfo reports the family found on the system, so a missing font that falls back to a
    // substitute fails here, not only a wrong request.
    QCOMPARE(QFontInfo(control->font()).family(), family);
    // Each row also checks the form's own font.
    QCOMPARE(QFontInfo(w.form.font()).family(), QStringLiteral("Comic Neue"));
    QCOMPARE(w.form.font().pointSizeF(), 9.75);
}

void TestLayout::pictures()
{
    WindowFixture w;
    QCOMPARE(w.ui.designTypeDiagram->pixmap().size(), QSize(94, 78));
    // Each drawing-mode button's icon must give a different picture for its checked (On) and
    // unchecked (Off) states at 116 by 21.
    for (QAbstractButton *mode : {w.ui.linesButton, w.ui.dotsButton, w.ui.circlesButton}) {
        const QIcon icon = mode->icon();
        const QImage plain = icon.pixmap(QSize(116, 21), QIcon::Normal, QIcon::Off).toImage();
        const QImage selected = icon.pixmap(QSize(116, 21), QIcon::Normal, QIcon::On).toImage();
        QCOMPARE(plain.size(), QSize(116, 21));
        QVERIFY(plain != selected);
    }
    QCOMPARE(w.ui.stopButton->iconSize(), QSize(212, 213));
    QVERIFY(!w.ui.stopButton->icon().pixmap(QSize(212, 213)).isNull());
}

// Every style must draw a colour button in its own colour; the grab shows
// what the screen shows.
void TestLayout::buttonsShowTheirColour()
{
    WindowFixture w;
    // Page 2, COLOURS, is brought to the front before the swatch is grabbed.
    w.ui.settingsTabs->setCurrentIndex(2);
    // The integer colour keeps red in its lowest byte: 0x123456 must show as red 0x56, green 0x34,
    // blue 0x12 at the centre of the grab.
    rsx::setButtonColour(w.ui.paletteSwatch1, 0x123456);
    QCOMPARE(rsx::buttonColour(w.ui.paletteSwatch1), 0x123456);
    const QImage shown = w.ui.paletteSwatch1->grab().toImage();
    QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(0x56, 0x34, 0x12));
    const QImage draw = w.ui.drawButton->grab().toImage();
    // The draw button's face at (6, 6), inside its edge, is a fixed light green.
    QCOMPARE(draw.pixelColor(6, 6), QColor(128, 255, 128));
}

namespace {

// The pixels two deep into one side of a grabbed button, at the middle of the
// side: the outer line first.
struct Side {
    // Grey level of the outermost pixel line of the side.
    int outer;
    // Grey level of the line just inside it.
    int inner;
};

// Which side of a grabbed button sideOf reads.
enum class Edge { Top, Left, Bottom, Right };

// Grey levels (0 black, 255 white) of a side of `image`.
Side sideOf(const QImage &image, Edge edge)
{
    const int w = image.width();
    const int h = image.height();
    // qGray folds red, green and blue into one level from 0 to 255.
    const auto grey = [&image](int x, int y) { return qGray(image.pixel(x, y)); };
    switch (edge) {
    case Edge::Top:
        // The top is read at the middle column, rows 0 and 1; the bottom at rows h - 1 and h - 2,
        // so outer is always the image border. For a 73 by 41 grab the top reads (36, 0) and (36,
        // 1).
        return {grey(w / 2, 0), grey(w / 2, 1)};
    case Edge::Left:
        return {grey(0, h / 2), grey(1, h / 2)};
    case Edge::Bottom:
        return {grey(w / 2, h - 1), grey(w / 2, h - 2)};
    case Edge::Right:
        return {grey(w - 1, h / 2), grey(w - 2, h / 2)};
    }
    // The switch returns for all four enumerators; this line only gives the function a return
    // after it.
    return {};
}

// How far an edge must stand out from the face to read.
constexpr int kEdgeContrast = 48;

} // namespace

void TestLayout::colourButtonsHaveAClassicEdge_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("colour"); // -1: the colour the form gives it
    // A colour of -1 leaves the button as the form set it; other rows set an integer colour in the
    // same low-byte-red order, so 0x800000 is the dark blue swatch.
    QTest::newRow("grey HYPOCYCLOID") << "designTypeButton" << -1;
    QTest::newRow("grey ONE COLOUR") << "colourCountButton" << -1;
    QTest::newRow("white background") << "backgroundSwatch" << -1;
    QTest::newRow("black swatch") << "paletteSwatch1" << 0;
    QTest::newRow("white swatch") << "paletteSwatch1" << 0xffffff;
    QTest::newRow("dark blue swatch") << "paletteSwatch1" << 0x800000;
    QTest::newRow("UNDO, disabled") << "undoButton" << -1;
}

// A colour button reads as a raised button whatever its colour: lit at the
// top and left, shaded at the bottom and right, the face untouched; held
// down, the other way round.
void TestLayout::colourButtonsHaveAClassicEdge()
{
    QFETCH(QString, name);
    QFETCH(int, colour);
    WindowFixture w;
    auto *button = w.ui.centralWidget->findChild<QPushButton *>(name);
    QVERIFY(button);
    // A button on a tab page that is not in front would not be drawn as the screen shows it, so
    // the page containing it is made current; buttons outside the tabs leave the index as it is.
    for (int page = 0; page < w.ui.settingsTabs->count(); ++page) {
        if (w.ui.settingsTabs->widget(page)->isAncestorOf(button))
            w.ui.settingsTabs->setCurrentIndex(page);
    }
    if (colour >= 0)
        rsx::setButtonColour(button, colour);
    // Read back so rows with -1 test whatever colour the form gave the button.
    colour = rsx::buttonColour(button);
    QVERIFY(w.focus() != button);

    const QColor faceColour = rsx::toQColor(colour);
    const int face = qGray(faceColour.rgb());
    const QImage up = button->grab().toImage();
    // (5, 5) lies inside the two-line edge, so it must show the face colour exactly.
    QCOMPARE(up.pixelColor(5, 5), faceColour);
    int light = 0;
    for (Edge edge : {Edge::Top, Edge::Left}) {
        const Side side = sideOf(up, edge);
        // Raised look: neither line of the top and left sides may be darker than the face.
        QVERIFY2(side.outer >= face && side.inner >= face, qPrintable(name));
        light = std::max({light, side.outer, side.inner});
    }
    int dark = 255;
    for (Edge edge : {Edge::Bottom, Edge::Right}) {
        const Side side = sideOf(up, edge);
        // Neither line of the bottom and right sides may be lighter than the face.
        QVERIFY2(side.outer <= face && side.inner <= face, qPrintable(name));
        dark = std::min({dark, side.outer, side.inner});
    }
    // A face near white has little room for a lighter edge and one near black
    // for a darker one; the other side carries the look there.
    QVERIFY(light - face >= std::min(kEdgeContrast, 255 - face));
    QVERIFY(face - dark >= std::min(kEdgeContrast, face));
    // Whatever the face, the lightest and darkest edge pixels must span at least 128 levels.
    QVERIFY(light - dark >= 128);

    // setDown draws the pressed state without a click; it is undone after the grab so the button
    // is left up.
    button->setDown(true);
    const QImage down = button->grab().toImage();
    button->setDown(false);
    QCOMPARE(down.pixelColor(5, 5), faceColour);
    int shaded = 0;
    for (Edge edge : {Edge::Top, Edge::Left}) {
        const Side side = sideOf(down, edge);
        shaded = std::max({shaded, side.outer, side.inner});
    }
    int lit = 255;
    for (Edge edge : {Edge::Bottom, Edge::Right}) {
        const Side side = sideOf(down, edge);
        lit = std::min({lit, side.outer, side.inner});
    }
    // Held down, the look swaps: the brightest top and left pixel must be darker than the darkest
    // bottom and right pixel.
    QVERIFY2(shaded < lit, qPrintable(QStringLiteral("top and left up to %1, bottom and right "
                                                     "down to %2")
                                          .arg(shaded)
                                          .arg(lit)));
}

// The caption of the Controls frame interrupts the frame's top line, and the
// buttons stand inside the frame, clear of that line.
void TestLayout::controlsCaptionSitsOnTheFrameLine()
{
    WindowFixture w;
    const QImage frame = w.ui.controlsFrame->grab().toImage();
    // A column right of the buttons: the first and last pixels that differ
    // from the window there are the frame's top and bottom lines.
    const int x = frame.width() - 5;
    // The sampled column, five pixels in from the right, must lie right of the last button so only
    // the frame lines cross it.
    QVERIFY(x > w.ui.randomButton->geometry().right());
    // The top-row pixel serves as the window colour; the check below that topLine is above 0 makes
    // sure this row is not itself the frame line.
    const QRgb window = frame.pixel(x, 0);
    int topLine = 0;
    // The first row from the top that differs is the frame's top line; if none differs the loop
    // stops at the height, which the check below rejects.
    while (topLine < frame.height() && frame.pixel(x, topLine) == window)
        ++topLine;
    int bottomLine = frame.height() - 1;
    // Scanning up from the bottom stops at the top line at the latest, so bottomLine never passes
    // it.
    while (bottomLine > topLine && frame.pixel(x, bottomLine) == window)
        --bottomLine;
    QVERIFY(topLine > 0 && topLine < frame.height());
    QVERIFY(bottomLine > topLine);

    // The caption's dark text, above the buttons and left of the frame's middle.
    int textTop = -1;
    int textBottom = -1;
    const int buttonsTop = w.ui.drawButton->geometry().top();
    // Each row above the buttons is searched in the left third for a pixel with grey below 80; one
    // such pixel marks the row as text, so the inner loop breaks. textTop ends as the first such
    // row and textBottom as the last.
    for (int y = 0; y < buttonsTop; ++y) {
        for (int cx = 0; cx < frame.width() / 3; ++cx) {
            if (qGray(frame.pixel(cx, y)) < 80) {
                if (textTop < 0)
                    textTop = y;
                textBottom = y;
                break;
            }
        }
    }
    QVERIFY(textTop >= 0);
    // The top line must run strictly between the caption's first and last dark rows, that is,
    // through the caption's height.
    QVERIFY2(textTop < topLine && topLine < textBottom,
             qPrintable(QStringLiteral("caption rows %1..%2, frame line at %3")
                            .arg(textTop)
                            .arg(textBottom)
                            .arg(topLine)));

    // The frame lines are two pixels deep.
    for (QPushButton *button :
         {w.ui.drawButton, w.ui.undoButton, w.ui.clearButton, w.ui.randomButton}) {
        const QRect place = button->geometry();
        // A two-pixel line at topLine covers topLine and topLine + 1, so a button must start below
        // both; the bottom, left and right tests keep the same two-pixel margin. Button geometry
        // is in controlsFrame's coordinates, the same as the grab's.
        QVERIFY2(place.top() > topLine + 1, qPrintable(button->objectName()));
        QVERIFY2(place.bottom() < bottomLine - 1, qPrintable(button->objectName()));
        QVERIFY2(place.left() > 1 && place.right() < frame.width() - 2,
                 qPrintable(button->objectName()));
    }
}

// The moc output included after it supplies the meta-object that lets Qt Test find the private
// slots, since the Q_OBJECT class is declared in this source file.
RSX_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
