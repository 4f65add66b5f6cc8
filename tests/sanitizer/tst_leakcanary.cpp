// Each function loses one block of a size of its own; the sanitizer run
// checks that LeakSanitizer reports it. A suppression that matched a Qt
// library would hide these, since every frame of the stack is matched.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <cstring>

namespace {

// Volatile, so the optimiser can neither drop the allocation nor keep the
// pointer anywhere LeakSanitizer would find it.
char *volatile lastBlock = nullptr;

[[gnu::noinline]] void loseBlock(std::size_t bytes)
{
    lastBlock = new char[bytes];
    std::memset(lastBlock, 1, bytes);
    lastBlock = nullptr;
}

} // namespace

class TestLeakCanary : public QObject {
    Q_OBJECT
private slots:
    void testFunction() { loseBlock(4242); }

    void widgetSlot()
    {
        QPushButton button;
        connect(&button, &QPushButton::clicked, this, [] { loseBlock(4343); });
        button.click();
    }

    void eventLoopSlot()
    {
        bool fired = false;
        QTimer::singleShot(0, this, [&fired] {
            loseBlock(4444);
            fired = true;
        });
        QTRY_VERIFY(fired);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestLeakCanary canary;
    return QTest::qExec(&canary, argc, argv);
}

#include "tst_leakcanary.moc"
