#pragma once
// A benchmark timed by hand, one iteration a run, repeated: the report
// gives the mean, the median and the lowest of the runs (a busy machine
// moves the lowest of a few runs more than their middle).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// BENCHMARK(BM_Something)->Apply(FiveRepeatedRuns);
inline void FiveRepeatedRuns(benchmark::internal::Benchmark* bench)
{
    bench->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
