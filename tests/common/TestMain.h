#pragma once

#include <QtTest>

namespace rsxtest {

// Tests run offscreen unless told otherwise, also when started by hand.
inline bool offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

} // namespace rsxtest

// Each test file is a program of its own with Qt Test's main.
#define RSX_TEST_MAIN(Class)                                                                       \
    [[maybe_unused]] static const bool rsxOffscreen##Class = rsxtest::offscreenByDefault();       \
    QTEST_MAIN(Class)
