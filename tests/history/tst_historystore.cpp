// The history's memory bound: the shapes that steps share are counted once,
// so a long series of drawings keeps every step, while steps that each hold
// a list of their own are dropped, oldest first, once the budget is spent.

#include "HistoryStore.h"
#include "TestMain.h"

#include <QTest>

#include <memory>

namespace {

std::shared_ptr<rsx::DrawnList> withShapes(std::shared_ptr<const rsx::DrawnList> from,
                                           std::size_t more, float seed)
{
    auto list = from ? std::make_shared<rsx::DrawnList>(*from) : std::make_shared<rsx::DrawnList>();
    for (std::size_t i = 0; i < more; ++i)
        list->shapes.push_back(rsx::DrawnShape{seed + float(i % 4000), float(i % 4001), 0, 0,
                                               rsx::DrawnKind::LineTo, 1, 0});
    return list;
}

} // namespace

class HistoryStoreTest : public QObject {
    Q_OBJECT

private slots:
    void memoryBound_data()
    {
        QTest::addColumn<bool>("growing");
        QTest::addColumn<int>("shapesPerStep");
        // Up to the canvas's own bound on one list.
        QTest::newRow("one list growing step by step")
            << true << int(rsx::DesignCanvas::kMaxDrawnShapes / rsx::kHistoryMaxSteps);
        // Some 3 MB a step: 100 steps of their own would need 300 MB.
        QTest::newRow("a list of its own each step") << false << 150'000;
    }
    void memoryBound()
    {
        QFETCH(bool, growing);
        QFETCH(int, shapesPerStep);
        QImage pixels(rsx::DesignCanvas::kWidth, rsx::DesignCanvas::kHeight, QImage::Format_RGB32);
        rsx::HistoryStore history;
        std::shared_ptr<const rsx::DrawnList> list;
        for (int step = 0; step < rsx::kHistoryMaxSteps; ++step) {
            list = withShapes(growing ? list : nullptr, std::size_t(shapesPerStep), float(step));
            pixels.fill(QColor::fromRgb(QRgb(0xff000000u | unsigned(step * 2654435u))));
            history.record(rsx::StepKind::Draw, QString(), std::string(),
                           rsx::CanvasImage(pixels.copy(), list), 16777215);
            QVERIFY(history.bytes() <= rsx::kHistoryMaxBytes);
        }
        if (growing) {
            QCOMPARE(history.dropped(), 0);
            QCOMPARE(history.size(), rsx::kHistoryMaxSteps);
        } else {
            QVERIFY(history.dropped() > 0);
            // The newest steps stay, and each still shows its own picture.
            QCOMPARE(history.at(history.size() - 1).serial,
                     std::uint64_t(rsx::kHistoryMaxSteps - 1));
        }
        for (int i = 0; i < history.size(); ++i) {
            const auto serial = int(history.at(i).serial);
            const QRgb want = 0xff000000u | unsigned(serial * 2654435u);
            QCOMPARE(history.at(i).image().pixels().pixel(10, 10), want);
        }
    }
};

RSX_TEST_MAIN(HistoryStoreTest)
#include "tst_historystore.moc"
