#pragma once

#include <QObject>

#include <functional>

namespace rsxtest {

using TestFactory = std::function<QObject *()>;

// Called from a static initialiser in each test file; the shared main runs
// every registered class in turn.
int registerTest(const char *name, TestFactory factory);

} // namespace rsxtest

#define RSX_REGISTER_TEST(Class)                                                                   \
    [[maybe_unused]] static const int rsxRegistered##Class =                                      \
        rsxtest::registerTest(#Class, [] { return new Class; });
