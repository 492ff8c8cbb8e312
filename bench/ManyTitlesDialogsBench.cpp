// The dialogs that work on many titles, over a collection of 100,000: the
// duplicates pass finding 1,000 pairs (every pair answered "keep both"), a
// pass without confirmation removing them (emptied, or deleted with
// "Renumber"), and the multiple-movies write over 10,000 titles.
#include "bench/SyntheticCollection.h"

#include "collection/MovieViews.h"
#include "editor/model/DuplicatesFinder.h"
#include "editor/model/MultipleMoviesEdit.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPairs = 1000;

// Unique titles and ids, one title in eight with a letter beyond ASCII, then
// 1,000 titles stored twice in capitals.
const MovieStore& WithDuplicates()
{
    static const MovieStore store = [] {
        Collection();
        MovieStore& s = Store();
        for (int i = 0; i < s.SlotCount(); ++i) {
            s.title[i] = (i % 8 == 4 ? QStringLiteral("Caf\u00E9 %1") : QStringLiteral("Title %1")).arg(i);
            s.imdbId[i] = QStringLiteral("tt%1").arg(i, 7, 10, QLatin1Char('0'));
            s.flags[i] &= ~quint32(0x10);
        }
        const int step = MovieCount / kPairs;
        for (int k = 0; k < kPairs; ++k)
            s.title[k * step + step / 2] = s.title[k * step].toUpper();
        return s;
    }();
    return store;
}

void BM_DuplicatePairsFound(benchmark::State& state)
{
    Store() = WithDuplicates();
    for (auto _ : state) {
        DuplicatesFinder finder(true, true, false);
        int pairs = 0;
        while (finder.NextPair()) {
            finder.Answer(DuplicateAnswer::KeepBoth);
            ++pairs;
        }
        if (pairs != kPairs)
            state.SkipWithError("wrong pair count");
    }
}

void BM_DuplicatesRemovedWithoutConfirmation(benchmark::State& state)
{
    const bool renumber = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Store() = WithDuplicates();
        Views() = MovieViews();
        Views().AllMovieRows = AllRows();
        state.ResumeTiming();
        DuplicatesFinder finder(true, true, true);
        while (finder.NextPair()) {
        }
        if (finder.RemoveChosen(renumber) != kPairs)
            state.SkipWithError("wrong removal count");
    }
}

void BM_MultipleMoviesWrite(benchmark::State& state)
{
    Store() = WithDuplicates();
    QList<int> selection;
    for (int i = 0; i < 10000; ++i)
        selection.append(i * 10);
    MultiEditValues values;
    values.container = 3;
    values.location = QStringLiteral("/films/shelf");
    values.tags = QStringLiteral("1,2");
    values.collectionId = Store().collectionIds.isEmpty() ? -1 : Store().collectionIds.Signed(0);
    values.watchCount = 1;
    const quint32 marks = MarkContainer | MarkLocation | MarkTags | MarkCollection | MarkWatchCount;
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyMultipleMoviesEdit(selection, values, marks));
}

} // namespace

BENCHMARK(BM_DuplicatePairsFound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DuplicatesRemovedWithoutConfirmation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MultipleMoviesWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
