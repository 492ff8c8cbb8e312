// The Statistics page's figures over 100,000 titles: the pass over the
// store that the page makes on the user-interface thread when it is first
// shown (with the texts and the genre ranking), and the episode total read
// from the files of 1,000 TV series, which the page leaves to a worker.
#include "bench/SyntheticCollection.h"
#include "collection/tvseries/TVSeries.h"
#include "options/CollectionStatistics.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int SeriesCount = 1000;

void BM_StatisticsOfTheStore(benchmark::State& state)
{
    Collection();
    for (auto _ : state) {
        const CollectionStatistics figures = ComputeCollectionStatistics();
        const StatisticsTexts texts = FormatStatistics(figures, QStringLiteral("$"), QStringLiteral("."));
        benchmark::DoNotOptimize(texts.genres.data());
    }
    state.counters["movies"] = MovieCount;
}

// Series files of 5 seasons of 12 episodes, written once.
const QVector<int>& SeriesFiles()
{
    static const QVector<int> movies = [] {
        QVector<int> numbers;
        for (int n = 0; n < SeriesCount; ++n) {
            const int movie = 900000 + n;
            TVSeries series;
            series.movieNumber = movie;
            series.title = QStringLiteral("Series %1").arg(n);
            for (int s = 0; s < 5; ++s) {
                TVSeason* season = series.GetSeason(series.AddSeason());
                for (int e = 0; e < 12; ++e)
                    season->GetEpisode(season->AddEpisode())->title = QStringLiteral("Episode %1").arg(e + 1);
            }
            series.Save(movie);
            numbers.append(movie);
        }
        return numbers;
    }();
    return movies;
}

void BM_EpisodeTotalOfSeriesFiles(benchmark::State& state)
{
    Collection();
    const QVector<int>& movies = SeriesFiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(CountSeriesEpisodes(movies));
    state.counters["series"] = SeriesCount;
}

} // namespace

BENCHMARK(BM_StatisticsOfTheStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpisodeTotalOfSeriesFiles)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
