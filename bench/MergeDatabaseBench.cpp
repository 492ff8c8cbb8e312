// Merging a database file of 100,000 movies into an open database of
// 100,000 others, as the Database page's Merge does: once with every movie
// known already by its IMDb id (all skipped), once with duplicates allowed
// (all added, with their people matched by name). The open database is
// filled again, untimed, before each merge.
#include "app/Folders.h"
#include "bench/BenchDataFolder.h"
#include "bench/BenchDatabaseFill.h"
#include "collection/DatabaseWriter.h"
#include "collection/MergeDatabase.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kMovies = 100000;

class MergeFixture
{
public:
    MergeFixture()
    {
        benchdb::FillStore(kMovies);
        m_other = GetDataFolder() + QStringLiteral("/other");
        QDir().mkpath(m_other);
        if (WriteDatabase(m_other + QStringLiteral("/kivo.dat"), true, false) != DatabaseSaveStatus::Saved
            || WriteDatabase(GetDatabaseFolder() + QStringLiteral("/kivo.dat"), true, false)
                   != DatabaseSaveStatus::Saved)
            qFatal("the benchmark databases could not be written");
    }
    QString OtherFile() const { return m_other + QStringLiteral("/kivo.dat"); }

private:
    BenchDataFolder m_folder;
    QString m_other;
};

const MergeFixture& Fixture()
{
    static const MergeFixture fixture;
    return fixture;
}

void Merge(benchmark::State& state, bool allowDuplicates)
{
    const QString file = Fixture().OtherFile();
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearAllRecords();
        benchdb::FillStore(kMovies);
        state.ResumeTiming();
        const DatabaseLoadResult result = MergeDatabase(file, allowDuplicates);
        if (result.status != DatabaseLoadStatus::Loaded)
            state.SkipWithError("merge failed");
        added = result.counts.moviesAdded;
    }
    state.counters["movies_added"] = added;
}

void BM_MergeAllKnown(benchmark::State& state)
{
    Merge(state, false);
}

void BM_MergeAllowingDuplicates(benchmark::State& state)
{
    Merge(state, true);
}

} // namespace

BENCHMARK(BM_MergeAllKnown)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MergeAllowingDuplicates)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
