// The hard-disk scan of generated trees of new media files (100 a folder)
// into a collection of 1,000 or 100,000 titles, web lookup and MediaInfo
// off, NFO and cover look-ups on, measured three ways in every run:
// - the floor: find listing the same tree (the least of three runs);
// - the scan in process, as the dialog's worker runs it (no window);
// - the real dialog: "Add Multiple Movies" on the tree, shown, its log
//   list filled with a line per new file, the walk on its worker and every
//   record made on the user-interface thread.
// Each size runs five times; the report gives the median and the lowest of
// the dialog's time (the benchmark's time), of both ratios (scan to find,
// dialog to scan) and of the cost per file beyond that of an empty folder
// (measured in the same run), with the load average at the start. Goals: the dialog within 3 times the scan, the scan within 3 times
// find, and the cost per file the same from 500 to 20,000 files.
// BM_ScanAllKnown gives the files a second scan of the same tree passes
// over, every file already in the collection (goal: at least 10,000 a
// second).
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "bench/MediaFileTree.h"
#include "bench/ProgramRuns.h"
#include "bench/RepeatedRuns.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "media/KnownMediaList.h"
#include "media/harddisk/HardDiskScanner.h"
#include "media/harddisk/ScanLog.h"
#include "media/widgets/CAddFromHardDiskDialog.h"
#include "platform/MemoryAllocator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <clocale>
#include <map>
#include <memory>

namespace {

struct Fixture
{
    QTemporaryDir dir;
    std::map<int, QStringList> trees;      // file count -> the files of its tree
    std::map<int, MovieStore> collections; // title count -> the collection
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

QString TreeRoot(int count)
{
    return TheFixture().dir.path() + QStringLiteral("/tree%1").arg(count);
}

// A tree of its own for each size, so that find and the scans list the
// same folders and nothing else.
const QStringList& TreeFiles(int count)
{
    QStringList& files = TheFixture().trees[count];
    if (files.isEmpty())
        files = WriteMediaFileTree(TreeRoot(count), count);
    return files;
}

// A collection of the given number of titles, none of them in the trees.
void PrepareCollection(int titles)
{
    MovieStore& collection = TheFixture().collections[titles];
    if (collection.SlotCount() == 0) {
        Store() = MovieStore();
        for (int i = 0; i < titles; ++i) {
            const int movie = AppendDefaultRecord();
            Store().title[movie] = QStringLiteral("Movie %1").arg(i);
            Store().location[movie] = QStringLiteral("/mnt/nas/Video/Genre %1/Old Title %2.mkv").arg(i % 40).arg(i);
        }
        collection = Store();
    }
    Store() = collection;
    Views() = MovieViews();
    for (int i = 0; i < titles; ++i)
        Views().AllMovieRows.append(i);
}

// find listing the tree's files: the least of three runs, in milliseconds.
double FindFloorMs(const QString& root)
{
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        const double ms = FindListingMs(root);
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

// The scan as the dialog's worker runs it, without the window.
double InProcessScanMs(const QString& root, int titles)
{
    PrepareCollection(titles);
    ScanLog log;
    std::atomic<bool> abort{false};
    HardDiskScanner scanner(log, abort);
    scanner.options = HardDiskScanOptions::FromSettings();
    QElapsedTimer timer;
    timer.start();
    BuildKnownMediaList();
    scanner.BeginCommand();
    scanner.ScanFolder(root);
    return double(timer.nsecsElapsed()) / 1e6;
}

// "Add Multiple Movies" of the real dialog, shown, on the tree (count files).
double DialogScanMs(const QString& root, int count, int titles)
{
    PrepareCollection(titles);
    auto dialog = std::make_unique<CAddFromHardDiskDialog>();
    dialog->SetFolderChooser([root](QWidget*, const QString&, const QString&) { return root; });
    dialog->show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    dialog->OnAddMultipleMovies();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (dialog->NewMovies().size() != count || dialog->LogLines().size() < count)
        qFatal("the dialog added %d titles and logged %d lines of %d files", int(dialog->NewMovies().size()),
               int(dialog->LogLines().size()), count);
    return ms;
}

void BM_DialogAllNew(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int titles = int(state.range(1));
    const QString root = TreeRoot(count);
    TreeFiles(count);
    const QString empty = TheFixture().dir.path() + QStringLiteral("/empty");
    QDir().mkpath(empty);
    double findMs = 0;
    double scanMs = 0;
    double dialogMs = 0;
    double fixedScanMs = 0;
    double fixedDialogMs = 0;
    for (auto _ : state) {
        findMs = FindFloorMs(root);
        scanMs = InProcessScanMs(root, titles);
        dialogMs = DialogScanMs(root, count, titles);
        // What a command costs whatever the folder holds (the known-media
        // list of the collection, the window): an empty folder.
        fixedScanMs = InProcessScanMs(empty, titles);
        fixedDialogMs = DialogScanMs(empty, 0, titles);
        state.SetIterationTime(dialogMs / 1000.0);
    }
    state.counters["find_ms"] = findMs;
    state.counters["scan_ms"] = scanMs;
    state.counters["scan_per_find"] = scanMs / findMs;
    state.counters["dialog_per_scan"] = dialogMs / scanMs;
    // The cost of each file beyond that of an empty folder.
    state.counters["dialog_us_per_file"] = (dialogMs - fixedDialogMs) * 1000.0 / count;
    state.counters["scan_us_per_file"] = (scanMs - fixedScanMs) * 1000.0 / count;
    state.counters["fixed_scan_ms"] = fixedScanMs;
    state.counters["fixed_dialog_ms"] = fixedDialogMs;
}
BENCHMARK(BM_DialogAllNew)
    ->ArgNames({"files", "titles"})
    ->ArgsProduct({{500, 2000, 20000}, {1000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Apply(FiveRepeatedRuns);

void BM_ScanAllKnown(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QStringList& files = TreeFiles(count);
    for (auto _ : state) {
        state.PauseTiming();
        PrepareCollection(100000);
        for (int i = 0; i < count; ++i) {
            const int movie = AppendDefaultRecord();
            Store().title[movie] = QStringLiteral("Known %1").arg(i);
            Store().location[movie] = files[i];
        }
        ScanLog log;
        std::atomic<bool> abort{false};
        HardDiskScanner scanner(log, abort);
        scanner.options = HardDiskScanOptions::FromSettings();
        state.ResumeTiming();
        BuildKnownMediaList();
        scanner.BeginCommand();
        scanner.ScanFolder(TreeRoot(count));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScanAllKnown)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GrowHeapsInLargeSteps(); // as the program's start does
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir data;
    SetDatabasePathOverride(data.path());
    UpdateSettings([](AppSettings& settings) {
        settings.BrowseUseNFO = 1;
        settings.BrowseUseCover = 1;
        settings.BrowseQueryIMDB = 0;
        settings.UseMediaInfo = 0;
        settings.EnableLogging = 0;
        settings.IgnoreKeywords = 1;
        settings.IgnoreKeywordsString = QStringLiteral("Trailer");
        settings.RemoveKeywords = 1;
        settings.RemoveKeywordsString = QStringLiteral("unrated,proper,1080p,720p,x264");
    });
    benchmark::AddCustomContext("load average", LoadAverage().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
