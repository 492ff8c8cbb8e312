// The job that deletes unused pictures over 100,000 titles with 50,000
// picture files in the Covers folder: the pass when every file is used (the
// folder listed and each name looked up), and the pass that finds and
// deletes 5,000 unused files among them (put back between the runs, outside
// the measured time). Also the duplicate-actors pass over 20,000 actors,
// every pair compared, 200 of them entered twice.
#include "bench/SyntheticCollection.h"
#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "options/maintenance/DuplicatePersons.h"
#include "options/maintenance/UnusedPictures.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int PictureCount = 50000;
constexpr int UnusedCount = 5000;

void WritePicture(const QString& folder, qint32 number)
{
    QFile file(folder + QLatin1Char('/') + MoviePictureName(number));
    if (file.open(QIODevice::WriteOnly))
        file.write("\xFF\xD8\xFF\xE0 a small stand-in for a cover");
}

// The Covers folder with a picture for each of the first movies; the unused
// ones, when asked for, are named by numbers no movie holds.
QString CoversFolder(int used, int unused)
{
    Collection();
    const QString folder = GetCoversFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const MovieStore& s = Store();
    for (int m = 0; m < used; ++m)
        WritePicture(folder, s.movieId.Signed(m));
    for (int i = 0; i < unused; ++i)
        WritePicture(folder, LastMovieId + 1 + i);
    return folder;
}

void BM_UnusedPicturesNoneUnused(benchmark::State& state)
{
    const QString folder = CoversFolder(PictureCount, 0);
    for (auto _ : state) {
        UnusedPicturesResult result;
        RemoveUnusedPicturesIn(folder, result);
        if (result.deleted != 0)
            state.SkipWithError("a used picture was deleted");
    }
    state.counters["titles"] = MovieCount;
    state.counters["files"] = PictureCount;
}
BENCHMARK(BM_UnusedPicturesNoneUnused)->Unit(benchmark::kMillisecond);

void BM_UnusedPicturesTenPercentUnused(benchmark::State& state)
{
    const QString folder = CoversFolder(PictureCount - UnusedCount, UnusedCount);
    for (auto _ : state) {
        UnusedPicturesResult result;
        RemoveUnusedPicturesIn(folder, result);
        if (result.deleted != UnusedCount)
            state.SkipWithError("not every unused picture was deleted");
        state.PauseTiming();
        for (int i = 0; i < UnusedCount; ++i)
            WritePicture(folder, LastMovieId + 1 + i);
        state.ResumeTiming();
    }
    state.counters["titles"] = MovieCount;
    state.counters["files"] = PictureCount;
    state.counters["deleted"] = UnusedCount;
}
BENCHMARK(BM_UnusedPicturesTenPercentUnused)->Unit(benchmark::kMillisecond);

void BM_DuplicateActors(benchmark::State& state)
{
    constexpr int Actors = 20000;
    TextArray names;
    TextArray keys;
    for (int i = 0; i < Actors; ++i) {
        names.append(QStringLiteral("Actor %1").arg(i % (Actors - 200)));
        keys.append(i % 3 == 0 ? QString() : QString::number(1000000 + i));
    }
    const DuplicateJobHooks hooks;
    int merged = 0;
    for (auto _ : state) {
        PersonListMerge merge(names, keys);
        merged = FixDuplicateActors(merge, hooks).merged;
        benchmark::DoNotOptimize(merge.Count());
    }
    state.counters["actors"] = Actors;
    state.counters["merged"] = merged;
}
BENCHMARK(BM_DuplicateActors)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
