#pragma once
// The start of a benchmark program that needs widgets: a QApplication
// (offscreen unless a platform is set) and numbers in the C locale.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>

inline int RunGuiBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
