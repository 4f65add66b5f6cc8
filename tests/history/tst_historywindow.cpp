// View > History opens its window beside the main window where the screen
// has room for it on either side, and over it where neither side has;
// wherever the main window stands, the History window, "Use this design"
// included, is wholly on the screen. Run on the offscreen platform's own
// screen and on screens 1280 and 1920 pixels wide (data/screen-*.json).

#include "HistoryWindow.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

using rsxtest::WindowFixture;

namespace {

// Where the main window is put on the screen's available area.
enum class Spot { RightEdge, LeftEdge, Centre, TopRight, PartlyOffLeft, PartlyOffBottomRight };

QPoint spotOf(Spot spot, const QRect &room, const QSize &frame)
{
    const int right = room.right() + 1 - frame.width();
    const int bottom = room.bottom() + 1 - frame.height();
    const int middleY = room.top() + (room.height() - frame.height()) / 2;
    switch (spot) {
    case Spot::RightEdge:
        return {right, middleY};
    case Spot::LeftEdge:
        return {room.left(), middleY};
    case Spot::Centre:
        return {room.left() + (room.width() - frame.width()) / 2, middleY};
    case Spot::TopRight:
        return {right, room.top()};
    case Spot::PartlyOffLeft:
        return {room.left() - frame.width() / 3, middleY};
    case Spot::PartlyOffBottomRight:
        return {right + frame.width() / 3, bottom + frame.height() / 3};
    }
    return {};
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

Q_DECLARE_METATYPE(Spot)

class HistoryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void staysOnScreen_data()
    {
        QTest::addColumn<Spot>("spot");
        QTest::newRow("main window at the right edge") << Spot::RightEdge;
        QTest::newRow("main window at the left edge") << Spot::LeftEdge;
        QTest::newRow("main window in the middle") << Spot::Centre;
        QTest::newRow("main window in the top right corner") << Spot::TopRight;
        QTest::newRow("main window partly off the left edge") << Spot::PartlyOffLeft;
        QTest::newRow("main window partly off the bottom right") << Spot::PartlyOffBottomRight;
    }
    void staysOnScreen()
    {
        QFETCH(Spot, spot);
        WindowFixture w;
        const QRect room = w.form.screen()->availableGeometry();
        const QPoint to = spotOf(spot, room, w.form.frameGeometry().size());
        w.form.move(to);
        QTRY_COMPARE(w.form.frameGeometry().topLeft(), to);

        w.form.showHistory();
        rsx::HistoryWindow *history = w.form.historyWindow();
        QVERIFY(history);
        QVERIFY(QTest::qWaitForWindowExposed(history));
        const QRect placed = history->frameGeometry();
        const QRect main = w.form.frameGeometry();
        const QString where = QStringLiteral("screen %1, main window %2, History window %3")
                                  .arg(describe(room), describe(main), describe(placed));
        QVERIFY2(room.contains(placed), qPrintable(where));
        const QPushButton *use = history->useDesignButton();
        QVERIFY2(room.contains(QRect(use->mapToGlobal(QPoint(0, 0)), use->size())),
                 qPrintable(where));
        // Beside the main window, not over it, where a side has room.
        constexpr int kGap = 8;
        const bool roomBeside = room.right() - main.right() >= placed.width() + kGap ||
                                main.left() - room.left() >= placed.width() + kGap;
        if (roomBeside) {
            QVERIFY2(!placed.intersects(main), qPrintable(where));
            const int top =
                std::max(room.top(), std::min(main.top(), room.bottom() + 1 - placed.height()));
            QVERIFY2(placed.top() == top, qPrintable(where));
        }
    }

    // Closed and opened again, it comes back where it was, unless that is no
    // longer on the screen (as after a change to a smaller screen).
    void reopened_data()
    {
        QTest::addColumn<bool>("offScreen");
        QTest::newRow("where it was") << false;
        QTest::newRow("left off the screen") << true;
    }
    void reopened()
    {
        QFETCH(bool, offScreen);
        WindowFixture w;
        const QRect room = w.form.screen()->availableGeometry();
        w.form.showHistory();
        rsx::HistoryWindow *history = w.form.historyWindow();
        QVERIFY(QTest::qWaitForWindowExposed(history));
        history->close();
        const QPoint left =
            offScreen ? room.bottomRight() - QPoint(50, 50) : room.topLeft() + QPoint(10, 10);
        history->move(left);
        w.form.showHistory();
        QVERIFY(QTest::qWaitForWindowExposed(history));
        QVERIFY(room.contains(history->frameGeometry()));
        QCOMPARE(history->frameGeometry().topLeft() == left, !offScreen);
    }
};

RSX_TEST_MAIN(HistoryWindowTest)
#include "tst_historywindow.moc"
