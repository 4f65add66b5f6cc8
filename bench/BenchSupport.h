#pragma once

// What the benchmark programs share: the heaviest series the program draws,
// the thickness arguments, and the part of main after the application.

#include "DesignParameters.h"

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace rsxbench {

// R = 100, r = 37, hole stepping 0..360 (Automatic Hole), LINES mode: 361
// curves of 402 drawing calls.
inline rsx::DesignParameters worstSeries(int thickness)
{
    rsx::DesignParameters p;
    p.largewheel = 100;
    p.smallwheel = 37;
    p.holenumber = 360;
    p.autohole = true;
    p.thickness = thickness;
    p.drawingmode = rsx::text::kLines;
    return p;
}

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
