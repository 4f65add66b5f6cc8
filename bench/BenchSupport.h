#pragma once

// What the benchmark programs share: the heaviest series (WorstSeries.h),
// the thickness arguments, and the part of main after the application.

#include "WorstSeries.h"

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace rsxbench {

inline void thicknessArgs(benchmark::internal::Benchmark *b, std::initializer_list<int> values)
{
    for (int t : values)
        b->Arg(t);
    // No minimum time of its own: the default (half a second) holds unless
    // --benchmark_min_time says otherwise (./scripts/bench --quick).
    b->ArgName("thickness")->Unit(benchmark::kMillisecond);
}

// Before the application is made: no screen is needed.
inline void useOffscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Google Benchmark's own main, once the application exists.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace rsxbench
