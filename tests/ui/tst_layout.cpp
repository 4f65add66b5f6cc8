#include "TestRegistry.h"
#include "WindowFixture.h"

#include <QFontInfo>
#include <QTest>

#include <algorithm>

using rsxtest::WindowFixture;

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
};

void TestLayout::window()
{
    WindowFixture w;
    QCOMPARE(w.ui.centralWidget->size(), QSize(794, 484));
    QCOMPARE(w.form.minimumSize(), w.form.maximumSize());
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Rosetrix\u00a9 2.5"));
    const Qt::WindowFlags flags = w.form.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType absent : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        QVERIFY(!flags.testFlag(absent));
    QCOMPARE(w.form.palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(!w.form.windowIcon().isNull());
    QCOMPARE(w.form.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(w.ui.Command1->cursor().shape(), Qt::ArrowCursor);
}

// Places and sizes in pixels (twips / 15) within each control's container.
void TestLayout::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("Shape1") << "Shape1" << QRect(8, 16, 441, 441);
    QTest::newRow("Picture1") << "Picture1" << QRect(16, 24, 424, 422);
    QTest::newRow("SSTab1") << "SSTab1" << QRect(456, 16, 331, 369);
    QTest::newRow("Command10") << "Command10" << QRect(488, 56, 273, 305);
    QTest::newRow("Frame4") << "Frame4" << QRect(456, 392, 331, 65);
    QTest::newRow("Shape5") << "Shape5" << QRect(8, 464, 782, 17);
    QTest::newRow("Command1 in Frame4") << "Command1" << QRect(8, 16, 73, 41);
    QTest::newRow("VScroll1") << "VScroll1" << QRect(24, 121, 25, 237);
    QTest::newRow("HScroll1") << "HScroll1" << QRect(80, 72, 225, 17);
    QTest::newRow("Option4 in Frame2") << "Option4" << QRect(8, 16, 97, 27);
    QTest::newRow("Command12(0) in Frame7") << "Command12_0" << QRect(16, 104, 177, 25);
    QTest::newRow("Check10") << "Check10" << QRect(168, 328, 147, 28);
}

void TestLayout::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    WindowFixture w;
    auto *control = w.ui.centralWidget->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
}

void TestLayout::menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("load") << "load"
                          << "&Load" << QKeySequence("Ctrl+L") << true;
    QTest::newRow("save") << "save"
                          << "&Save" << QKeySequence("Ctrl+S") << true;
    QTest::newRow("saveiff") << "saveiff"
                             << "&Save design as bitmap (.bmp)." << QKeySequence() << true;
    QTest::newRow("Clear") << "Clear"
                           << "&Clear" << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << true;
    QTest::newRow("Quit") << "Quit"
                          << "&Quit" << QKeySequence("Ctrl+Q") << true;
    QTest::newRow("Undo") << "Undo"
                          << "&Undo" << QKeySequence("Ctrl+Z") << true;
    QTest::newRow("copyclip") << "copyclip"
                              << "&Copy design to clipboard" << QKeySequence("Ctrl+C") << true;
    QTest::newRow("resetcol") << "resetcol"
                              << "Reset colours" << QKeySequence() << true;
    QTest::newRow("reset") << "reset"
                           << "&Reset ALL parameters?" << QKeySequence("Ctrl+R") << true;
    QTest::newRow("stopd") << "stopd"
                           << "Stop the drawing of the design"
                           << QKeySequence(Qt::ALT | Qt::Key_Backspace) << false;
    QTest::newRow("f1") << "f1"
                        << "Instructions F1" << QKeySequence() << true;
    QTest::newRow("about") << "about"
                           << "About Rosetrix\u00a9" << QKeySequence() << true;
    QTest::newRow("loaded") << "loaded"
                            << "Last Loaded File =" << QKeySequence() << false;
    QTest::newRow("File") << "File"
                          << "&File" << QKeySequence() << true;
    QTest::newRow("Design") << "Design"
                            << "&Design parameters" << QKeySequence() << true;
    QTest::newRow("Edit") << "Edit"
                          << "&Edit" << QKeySequence() << true;
    QTest::newRow("stopdraw") << "stopdraw"
                              << "Stop" << QKeySequence() << false;
    QTest::newRow("help") << "help"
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
    if (auto *menu = w.form.findChild<QMenu *>(name))
        action = menu->menuAction();
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
}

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
             (QStringList{"&File", "&Edit", "Stop", "&Help", "Last Loaded File ="}));
    // Further export entries may stand beside the bitmap export.
    QStringList file = names(w.ui.File->actions());
    file.erase(std::unique(file.begin(), file.end()), file.end());
    const QStringList known{"&Design parameters", "-", "&Save design as bitmap (.bmp).", "&Clear",
                            "&Quit"};
    file.erase(std::remove_if(file.begin(), file.end(),
                              [&known](const QString &entry) { return !known.contains(entry); }),
               file.end());
    QCOMPARE(file, (QStringList{"&Design parameters", "-", "&Save design as bitmap (.bmp).", "-",
                                "&Clear", "-", "&Quit"}));
    QCOMPARE(names(w.ui.Design->actions()), (QStringList{"&Load", "-", "&Save"}));
    QCOMPARE(names(w.ui.Edit->actions()), (QStringList{"&Undo", "&Copy design to clipboard", "-",
                                                       "Reset colours", "&Reset ALL parameters?"}));
}

void TestLayout::startState()
{
    WindowFixture w;
    QCOMPARE(w.ui.SSTab1->currentIndex(), 0);
    QCOMPARE(w.form.focusWidget(), w.ui.Command1);
    QVERIFY(w.form.readParameters() == rsx::DesignParameters{});
    QCOMPARE(w.form.g_cancel, std::int16_t{0});
    QCOMPARE(w.form.canvas().pixel(200, 200), 16777215);
    QVERIFY(!w.ui.Command6->isHidden());
    for (QPushButton *hidden : {w.ui.Command7, w.ui.Command8, w.ui.Command9, w.ui.Command16})
        QVERIFY(hidden->isHidden());
    QVERIFY(w.ui.Option1->isChecked());
    QVERIFY(w.ui.Option6->isChecked());
    QVERIFY(w.ui.Option4->isChecked());
    QVERIFY(!w.ui.Option4->isEnabled());
    QVERIFY(!w.ui.Option5->isEnabled());
    QVERIFY(!w.ui.Command2->isEnabled());
    QVERIFY(w.ui.Shape5->isHidden());
    QVERIFY(!w.ui.Command10->isEnabled());
    QVERIFY(!w.ui.Check10->isEnabled());
    QCOMPARE(w.ui.VScroll2->maximum(), 999);
    QCOMPARE(w.ui.Command5->toolTip(),
             QStringLiteral("Small Wheel inside Large Wheel. Click to reverse."));
    QCOMPARE(rsx::Form1::buttonColour(w.ui.Command11), 16777215);
    // The groups that only matter with some settings start disabled.
    for (const char *name : {"VScroll5",  "Label19", "Label25", "VScroll10", "Label3",  "Label12",
                             "VScroll11", "Label5",  "Label11", "VScroll16", "Label50", "Label47",
                             "VScroll15", "Label49", "Label48", "VScroll12", "Label36", "Label35",
                             "HScroll2",  "Label46", "Label45", "VScroll13", "Label43", "Label44"})
        QVERIFY2(!w.ui.centralWidget->findChild<QWidget *>(name)->isEnabled(), name);
    for (const char *name : {"Label37", "Option7", "Option8", "VScroll9", "VScroll14"})
        QVERIFY2(w.ui.centralWidget->findChild<QWidget *>(name)->isEnabled(), name);
}

void TestLayout::stopButtonLiesBeneathTheTabs()
{
    WindowFixture w;
    QVERIFY(w.ui.SSTab1->geometry().contains(w.ui.Command10->geometry()));
    const QWidget *top = w.ui.centralWidget->childAt(w.ui.Command10->geometry().center());
    QVERIFY(top);
    QVERIFY(w.ui.SSTab1 == top || w.ui.SSTab1->isAncestorOf(top));
    // Hiding the tab control uncovers it.
    w.ui.SSTab1->hide();
    QCOMPARE(w.ui.centralWidget->childAt(w.ui.Command10->geometry().center()),
             static_cast<QWidget *>(w.ui.Command10));
}

void TestLayout::tabsSwitchPages()
{
    WindowFixture w;
    const QStringList captions{"WHEELS", "CHANGE", "COLOURS", "MISC.", "MODES", "POSITION"};
    QCOMPARE(w.ui.SSTab1->count(), 6);
    for (int i = 5; i >= 0; --i) {
        QCOMPARE(w.ui.SSTab1->widget(i)->windowTitle(), captions[i]);
        // A click on a tab lands on the page in front first and passes through.
        const QPoint at = w.ui.SSTab1->tabRect(i).center();
        QWidget *target = w.ui.SSTab1->childAt(at);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w.ui.SSTab1, at));
        QCOMPARE(w.ui.SSTab1->currentIndex(), i);
    }
    // Three tabs to a row, two rows, above the places of the page controls.
    QCOMPARE(w.ui.SSTab1->tabRect(3).topLeft(), QPoint(0, 20));
    QVERIFY(w.ui.SSTab1->tabRect(5).bottom() < w.ui.Label30->geometry().top());
}

void TestLayout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("DRAW") << "Command1"
                          << "Liberation Sans" << 14.25 << true;
    QTest::newRow("RANDOM") << "Command14"
                            << "Liberation Sans" << 12.0 << true;
    QTest::newRow("tabs") << "SSTab1"
                          << "Liberation Sans" << 6.75 << false;
    QTest::newRow("check box") << "Check4"
                               << "Liberation Sans" << 15.75 << false;
    QTest::newRow("word under heading") << "numberWord"
                                        << "Liberation Sans Narrow" << 8.25 << false;
    QTest::newRow("stop button") << "Command10"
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
    QCOMPARE(QFontInfo(control->font()).family(), family);
    QCOMPARE(QFontInfo(w.form.font()).family(), QStringLiteral("Comic Neue"));
    QCOMPARE(w.form.font().pointSizeF(), 9.75);
}

void TestLayout::pictures()
{
    WindowFixture w;
    QCOMPARE(w.ui.Picture5->pixmap().size(), QSize(94, 78));
    for (QAbstractButton *mode : {w.ui.Option1, w.ui.Option2, w.ui.Option3}) {
        const QIcon icon = mode->icon();
        const QImage plain = icon.pixmap(QSize(116, 21), QIcon::Normal, QIcon::Off).toImage();
        const QImage selected = icon.pixmap(QSize(116, 21), QIcon::Normal, QIcon::On).toImage();
        QCOMPARE(plain.size(), QSize(116, 21));
        QVERIFY(plain != selected);
    }
    QCOMPARE(w.ui.Command10->iconSize(), QSize(212, 213));
    QVERIFY(!w.ui.Command10->icon().pixmap(QSize(212, 213)).isNull());
}

// Every style must draw a colour button in its own colour; the grab shows
// what the screen shows.
void TestLayout::buttonsShowTheirColour()
{
    WindowFixture w;
    w.ui.SSTab1->setCurrentIndex(2);
    rsx::Form1::setButtonColour(w.ui.Command6, 0x123456);
    QCOMPARE(rsx::Form1::buttonColour(w.ui.Command6), 0x123456);
    const QImage shown = w.ui.Command6->grab().toImage();
    QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(0x56, 0x34, 0x12));
    const QImage draw = w.ui.Command1->grab().toImage();
    QCOMPARE(draw.pixelColor(6, 6), QColor(128, 255, 128));
}

RSX_REGISTER_TEST(TestLayout)
#include "tst_layout.moc"
