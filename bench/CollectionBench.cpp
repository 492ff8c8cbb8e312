// A collection of 100,000 movies with realistic fields (titles with
// prefixes and sequel numbers, years with gaps, ratings, about ten actors
// each out of 200,000, genres, languages, audio streams, collections, loans):
// sorting it by title, by year and by rating, and computing every column
// text of every row. Each sort runs on one thread.
#include "bench/SyntheticCollection.h"
#include "collection/CollationKeyCache.h"
#include "collection/ColumnTexts.h"
#include "collection/SortKeys.h"

#include <benchmark/benchmark.h>

namespace {

// A cold sort makes every collation key anew; a warm one (the same list
// sorted again, as a second click on a column heading does) finds them kept.
// Argument 1: the setting SortSecondaryColumn (on by default: every key but
// the title's ends with the title, so nearly all keys differ).
void SortBy(benchmark::State& state, int type)
{
    Collection();
    const bool cold = state.range(0) == 0;
    Settings().SortSecondaryColumn = static_cast<int>(state.range(1));
    RowArray warmUp = AllRows();
    SortMovies(warmUp, type, 0, false);
    for (auto _ : state) {
        state.PauseTiming();
        RowArray rows = AllRows();
        if (cold)
            CollationKeyCache::ForThisThread().Clear();
        state.ResumeTiming();
        SortMovies(rows, type, 0, false);
        benchmark::DoNotOptimize(rows.items().data());
    }
    state.counters["movies"] = MovieCount;
}

void BM_SortByTitle(benchmark::State& state)
{
    SortBy(state, ColumnId::Title);
}

void BM_SortByYear(benchmark::State& state)
{
    SortBy(state, ColumnId::Year);
}

void BM_SortByRating(benchmark::State& state)
{
    SortBy(state, ColumnId::ImdbRating);
}

void BM_EveryColumnTextOfEveryRow(benchmark::State& state)
{
    Collection();
    for (auto _ : state) {
        qint64 characters = 0;
        for (int movie = 0; movie < MovieCount; ++movie)
            for (int column = 0; column < ColumnId::Count; ++column)
                characters += GetColumnText(column, movie, movie, 0, true, 260, true).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["texts"] = double(MovieCount) * ColumnId::Count;
}

} // namespace

// Arguments: cold (0, no kept collation keys) or warm (1); the secondary
// column setting (1 on, as by default; 0 off).
BENCHMARK(BM_SortByTitle)->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByYear)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByRating)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EveryColumnTextOfEveryRow)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
