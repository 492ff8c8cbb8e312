// The start-up media-folder scan over a tree of 20,000 files (400 movie
// folders of 50 entries: video files, parts, pictures and NFO files, DVD
// and Blu-ray folders) against a collection of 10,000 titles, a quarter of
// whose files are in the tree, some of them moved. Goal: at least 2,000
// files a second on the worker. The user-interface thread's share is the
// snapshot it takes before the worker starts (the known-media list and the
// movies' locations); goal: under 50 ms, so the window never stalls longer.
#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/MediaFolderScan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFolders = 400;
constexpr int kEntriesPerFolder = 50;
constexpr int kFiles = kFolders * kEntriesPerFolder;
constexpr int kTitles = 10000;

void Touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
}

struct ScanTree {
    QTemporaryDir folder;
    QString movies;

    ScanTree()
    {
        movies = folder.path() + QStringLiteral("/movies");
        for (int f = 0; f < kFolders; ++f) {
            const QString dir = QStringLiteral("%1/Genre %2/Film %3").arg(movies).arg(f % 20).arg(f);
            if (f % 40 == 0) {
                // A DVD folder: its entry file and VOBs.
                QDir().mkpath(dir + QStringLiteral("/VIDEO_TS"));
                for (int e = 0; e < kEntriesPerFolder; ++e)
                    Touch(dir + (e == 0 ? QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO")
                                        : QStringLiteral("/VIDEO_TS/VTS_%1_1.VOB").arg(e, 2, 10, QLatin1Char('0'))));
                continue;
            }
            QDir().mkpath(dir);
            for (int e = 0; e < kEntriesPerFolder; ++e) {
                static const char* const kinds[] = {"mkv", "nfo", "jpg", "avi", "srt"};
                Touch(QStringLiteral("%1/Some Movie %2-%3.%4").arg(dir).arg(f).arg(e).arg(QLatin1String(kinds[e % 5])));
            }
        }
    }
};

ScanTree& Tree()
{
    static ScanTree tree;
    return tree;
}

void FillStore()
{
    Store() = MovieStore();
    const QString movies = Tree().movies;
    for (int i = 0; i < kTitles; ++i) {
        const int movie = AppendDefaultRecord();
        Store().title[movie] = QStringLiteral("Movie %1").arg(i);
        Store().movieId[movie] = static_cast<quint32>(i + 1);
        const int f = (i / 10) % kFolders;
        const int e = (i % 10) * 5;
        if (i < kTitles / 4 && f % 40 != 0) {
            // In the tree, one in ten of them recorded at a place it left.
            const QString name = QStringLiteral("Some Movie %1-%2.mkv").arg(f).arg(e);
            Store().location[movie] = i % 10 == 0 ? QStringLiteral("/gone/") + name
                                                  : QStringLiteral("%1/Genre %2/Film %3/%4").arg(movies).arg(f % 20).arg(f).arg(name);
        } else {
            Store().location[movie] = QStringLiteral("/media/user/Films/Elsewhere %1.mkv").arg(i);
        }
    }
}

AppSettings ScanSettings()
{
    AppSettings settings = Settings();
    settings.MoviesFolders = {Tree().movies};
    settings.ScanForNewMedia = settings.ScanForMovedMedia = 1;
    settings.ScanForRemovedMedia = 0;
    settings.ScanSubFolders = 1;
    settings.IgnoreDriveLetters = 0;
    return settings;
}

void BM_MediaFolderScan(benchmark::State& state)
{
    FillStore();
    Settings().IgnoreDriveLetters = 0;
    const MediaScanInput input = MediaScanSnapshot(ScanSettings(), false);
    qint64 found = 0;
    qint64 moved = 0;
    for (auto _ : state) {
        const MediaScanResult result = ScanMediaFolders(input);
        found = result.newMedia.size();
        moved = result.moved.size();
        benchmark::DoNotOptimize(result.entriesSeen);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    state.counters["files/s"] = benchmark::Counter(double(state.iterations()) * kFiles, benchmark::Counter::kIsRate);
    state.counters["new"] = double(found);
    state.counters["moved"] = double(moved);
}
BENCHMARK(BM_MediaFolderScan)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the user-interface thread does before the worker starts.
void BM_MediaScanSnapshotOnTheUiThread(benchmark::State& state)
{
    FillStore();
    Settings().IgnoreDriveLetters = 0;
    const AppSettings settings = ScanSettings();
    double longestMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        MediaScanInput input = MediaScanSnapshot(settings, false);
        longestMs = std::max(longestMs, clock.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(input.movies.size());
    }
    state.counters["longest_ms"] = longestMs;
}
BENCHMARK(BM_MediaScanSnapshotOnTheUiThread)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
