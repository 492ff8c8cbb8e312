// The known-media list of a collection of 100,000 titles with drive letters
// ignored, as the hard-disk scan builds it before each scan (target: under
// 0.3 s), and 100,000 look-ups of paths, and of file names, in it (target:
// under 0.1 s each), half of them known.
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/KnownMediaList.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int TitleCount = 100000;

KnownMediaRules Rules()
{
    KnownMediaRules rules;
    rules.ignoreDriveLetters = true;
    rules.mountPoints = {"/", "/home", "/media/user/Films", "/media/user/Series", "/mnt/nas"};
    return rules;
}

QString Location(int i)
{
    static const QStringList roots = {"/media/user/Films/Movies", "/mnt/nas/Video", "/home/user/Videos"};
    static const QStringList extensions = {"mkv", "avi", "mp4", "m2ts"};
    return QStringLiteral("%1/Genre %2/Some Movie Title %3 (%4).%5")
        .arg(roots[i % roots.size()])
        .arg(i % 40)
        .arg(i)
        .arg(1950 + i % 75)
        .arg(extensions[i % extensions.size()]);
}

void FillStore()
{
    Store() = MovieStore();
    for (int i = 0; i < TitleCount; ++i) {
        const int movie = AppendDefaultRecord();
        Store().title[movie] = QStringLiteral("Movie %1").arg(i);
        Store().location[movie] = Location(i);
    }
}

void BM_BuildKnownMediaList(benchmark::State& state)
{
    FillStore();
    for (auto _ : state) {
        KnownMediaList list;
        list.Build(Rules());
        benchmark::DoNotOptimize(list.Paths().size());
    }
    state.SetItemsProcessed(state.iterations() * TitleCount);
}
BENCHMARK(BM_BuildKnownMediaList)->Unit(benchmark::kMillisecond);

QStringList Probes()
{
    QStringList probes;
    for (int i = 0; i < TitleCount; ++i) {
        QString probe = Location(i * 2); // every other one beyond the collection
        probe.replace(QLatin1String("/media/user/Films"), QLatin1String("/media/user/Backup"));
        probes.append(probe);
    }
    return probes;
}

// Runs one look-up on every probe of a list built from the collection.
template <typename LookUp>
void RunLookUps(benchmark::State& state, LookUp lookUp)
{
    FillStore();
    KnownMediaList list;
    list.Build(Rules());
    const QStringList probes = Probes();
    for (auto _ : state) {
        int found = 0;
        for (const QString& probe : probes)
            found += lookUp(list, probe) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * TitleCount);
}

void BM_FindKnownMediaPath(benchmark::State& state)
{
    RunLookUps(state, [](const KnownMediaList& list, const QString& probe) { return list.FindKnownMediaPath(probe); });
}
BENCHMARK(BM_FindKnownMediaPath)->Unit(benchmark::kMillisecond);

void BM_FindMovieByMediaFileName(benchmark::State& state)
{
    RunLookUps(state, [](const KnownMediaList& list, const QString& probe) {
        return list.FindMovieByMediaFileName(probe) >= 0;
    });
}
BENCHMARK(BM_FindMovieByMediaFileName)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
