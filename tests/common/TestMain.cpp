#include "TestRegistry.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace rsxtest {

namespace {
std::vector<std::pair<const char *, TestFactory>> &registry()
{
    static std::vector<std::pair<const char *, TestFactory>> tests;
    return tests;
}
} // namespace

int registerTest(const char *name, TestFactory factory)
{
    registry().emplace_back(name, std::move(factory));
    return static_cast<int>(registry().size());
}

} // namespace rsxtest

// Runs every registered test class; with "-class Name" as the first two
// arguments only that class runs, and the remaining arguments go to Qt Test.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<char *> args(argv, argv + argc);
    const char *only = nullptr;
    if (args.size() >= 3 && qstrcmp(args[1], "-class") == 0) {
        only = args[2];
        args.erase(args.begin() + 1, args.begin() + 3);
    }

    int failures = 0;
    for (const auto &[name, factory] : rsxtest::registry()) {
        if (only && qstrcmp(only, name) != 0)
            continue;
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    return failures == 0 ? 0 : 1;
}
