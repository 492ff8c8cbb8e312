// Deleting and pasting many titles in a collection of 100,000: 1,000
// selected titles deleted (removed with "Renumber", else emptied) with the
// row lists following, and 1,000 snapshots of movies without pictures
// pasted before a movie in the middle with every row list shifted.
#include "bench/SyntheticCollection.h"

#include "collection/MovieClipboard.h"
#include "collection/MovieViews.h"
#include "collection/RecordBatches.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kSelected = 1000;

// The picks are distinct, ascending and spread evenly: with 100,000 movies the step is 100, giving
// 7, 107, 207 and so on up to 99,907.
std::vector<int> Selection()
{
    std::vector<int> movies;
    for (int k = 0; k < kSelected; ++k)
        movies.push_back(k * (MovieCount / kSelected) + 7);
    return movies;
}

void ResetViews()
{
    MovieViews& views = Views();
    views = MovieViews();
    views.AllMovieRows = AllRows();
    views.ResultRows = AllRows();
}

void BM_DeleteSelectedTitles(benchmark::State& state)
{
    Collection();
    const bool renumber = state.range(0) != 0;
    // Deleting changes Store() itself, so this copy is put back before each run, with the clock
    // stopped, and once more at the end for the benchmarks that follow.
    const MovieStore saved = Store();
    for (auto _ : state) {
        state.PauseTiming();
        Store() = saved;
        ResetViews();
        state.ResumeTiming();
        if (renumber)
            DeleteRecords(Selection(), MediaFiles::Keep);
        else
            ClearRecords(Selection(), MediaFiles::Keep);
        benchmark::DoNotOptimize(Views().AllMovieRows.size());
    }
    Store() = saved;
}

void BM_PasteSnapshots(benchmark::State& state)
{
    Collection();
    const MovieStore saved = Store();
    MovieClipboard& clipboard = TheMovieClipboard();
    clipboard.RemoveAll();
    clipboard.SetSourceDatabase(GetDatabaseFolder());
    // The snapshots are taken once, before the loop, so the measured time covers pasting and
    // shifting but not copying.
    for (const int movie : Selection())
        clipboard.Add(movie, false, false);
    for (auto _ : state) {
        state.PauseTiming();
        Store() = saved;
        ResetViews();
        state.ResumeTiming();
        const int before = MovieCount / 2;
        const QList<int> written = PasteMovieClipboard(before);
        // The row lists still hold the numbering from before the paste, so they are shifted by the
        // count actually written: with 1,000 pasted at 50,000, old row 50,000 becomes 51,000.
        FixViewsAfterInsert(before, static_cast<int>(written.size()));
        benchmark::DoNotOptimize(written.size());
    }
    Store() = saved;
    clipboard.RemoveAll();
}

} // namespace

// Argument 1 takes the DeleteRecords branch, 0 the ClearRecords one.
BENCHMARK(BM_DeleteSelectedTitles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteSnapshots)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
