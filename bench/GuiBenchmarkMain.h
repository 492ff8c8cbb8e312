#pragma once
// The start of a benchmark program that needs widgets: the heaps grown as
// the program's start grows them, a QApplication (offscreen unless a
// platform is set) and numbers in the C locale.
#include "platform/MemoryAllocator.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>

inline int RunGuiBenchmarks(int argc, char** argv)
{
    GrowHeapsInLargeSteps();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
