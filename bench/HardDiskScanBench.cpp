// The hard-disk scan of a generated tree of media files (100 a folder) into
// a collection of 100,000 titles, web lookup off, NFO and cover look-ups on:
// files per second when every file is new (goal: at least 2,000) and when
// every file is known (goal: at least 10,000); 20,000 files should take at
// most 2.2 times as long as 10,000. Each run starts from the same
// collection; the known-media list is built as the command builds it.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "media/KnownMediaList.h"
#include "media/harddisk/HardDiskScanner.h"
#include "media/harddisk/ScanLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int TitleCount = 100000;
constexpr int FilesPerFolder = 100;

struct Fixture
{
    QTemporaryDir dir;
    QStringList files;
    MovieStore collection; // the 100,000 titles
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

const QStringList& TreeFiles(int count)
{
    Fixture& fixture = TheFixture();
    static const QStringList extensions = {"mkv", "avi", "mp4", "mov"};
    for (int i = int(fixture.files.size()); i < count; ++i) {
        const QString folder = fixture.dir.path() + QStringLiteral("/Genre %1/Set %2").arg(i / FilesPerFolder % 7).arg(i / FilesPerFolder);
        if (i % FilesPerFolder == 0)
            QDir().mkpath(folder);
        const QString path = QStringLiteral("%1/Some.Movie.Title.%2.%3.1080p.x264.%4")
                                 .arg(folder)
                                 .arg(i)
                                 .arg(1950 + i % 75)
                                 .arg(extensions[i % extensions.size()]);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        fixture.files.append(path);
    }
    return fixture.files;
}

void PrepareCollection()
{
    Fixture& fixture = TheFixture();
    if (fixture.collection.SlotCount() == 0) {
        Store() = MovieStore();
        for (int i = 0; i < TitleCount; ++i) {
            const int movie = AppendDefaultRecord();
            Store().title[movie] = QStringLiteral("Movie %1").arg(i);
            Store().location[movie] = QStringLiteral("/mnt/nas/Video/Genre %1/Old Title %2.mkv").arg(i % 40).arg(i);
        }
        fixture.collection = Store();
    }
    Store() = fixture.collection;
    Views() = MovieViews();
    for (int i = 0; i < TitleCount; ++i)
        Views().AllMovieRows.append(i);
}


void RunScan(benchmark::State& state, bool known)
{
    const int count = int(state.range(0));
    const QStringList& files = TreeFiles(count);
    qint64 added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareCollection();
        if (known) {
            for (int i = 0; i < count; ++i) {
                const int movie = AppendDefaultRecord();
                Store().title[movie] = QStringLiteral("Known %1").arg(i);
                Store().location[movie] = files[i];
            }
        }
        ScanLog log;
        std::atomic<bool> abort{false};
        HardDiskScanner scanner(log, abort);
        scanner.options = HardDiskScanOptions::FromSettings();
        state.ResumeTiming();
        BuildKnownMediaList();
        scanner.BeginCommand();
        // The folders one by one, as the walk of their common parent would.
        for (int i = 0; i < count; i += FilesPerFolder)
            scanner.ScanFolder(QFileInfo(files[i]).path());
        added += scanner.NewMovies().size();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["added"] = benchmark::Counter(double(added) / double(state.iterations()));
}

void BM_ScanAllNew(benchmark::State& state)
{
    RunScan(state, false);
}
BENCHMARK(BM_ScanAllNew)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScanAllKnown(benchmark::State& state)
{
    RunScan(state, true);
}
BENCHMARK(BM_ScanAllKnown)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    SetDatabasePathOverride(data.path());
    Settings().BrowseUseNFO = 1;
    Settings().BrowseUseCover = 1;
    Settings().IgnoreKeywords = 1;
    Settings().IgnoreKeywordsString = QStringLiteral("Trailer");
    Settings().RemoveKeywords = 1;
    Settings().RemoveKeywordsString = QStringLiteral("unrated,proper,1080p,720p,x264");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
