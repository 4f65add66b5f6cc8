#pragma once

#include <QStandardPaths>
#include <QtTest>

namespace rsxtest {

// Tests run offscreen unless told otherwise, also when started by hand, and
// never read or write the user's own settings (QStandardPaths' test mode).
inline bool offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    return true;
}

} // namespace rsxtest

// Each test file is a program of its own with Qt Test's main.
#define RSX_TEST_MAIN(Class)                                                                       \
    [[maybe_unused]] static const bool rsxOffscreen##Class = rsxtest::offscreenByDefault();        \
    QTEST_MAIN(Class)
