// Saving and loading a database of 100,000 movies with realistic fields (or
// as many as KIVO_BENCH_TITLES names, "300000" say), against the floor of
// merely reading the same file from disk and decoding its UTF-16 text. Each result carries the file's size and the process's
// peak resident memory so far (ru_maxrss).
//
// BM_StartLoad loads the file as the program's start does (the read-ahead
// on its own thread, then the load into an empty store that takes it, the
// last-known-good copy left to its thread) and gives its ratio to the floor
// measured in the same run: the least of three reads before each load. With
// argument 1 the load runs in one part on one core: the work it costs,
// which a busy machine moves less than the time on all cores.
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "bench/BenchDatabaseFill.h"
#include "bench/BenchTitleCounts.h"
#include "bench/RepeatedRuns.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseReadAhead.h"
#include "collection/ParallelParts.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/RecoveryCopies.h"
#include "collection/UserLocale.h"
#include "platform/MemoryAllocator.h"
#include "vocabulary/VocabularyTexts.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
const int kMovies = benchdb::TitleCounts({100000}).front();

qint64 PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes on Linux
}

class BenchDatabase
{
public:
    BenchDatabase()
    {
        // The program's heaps grow as they do in its start.
        GrowHeapsInLargeSteps();
        qputenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit());
        ResetAllFolderCaches();
        SetDatabasePathOverride(m_folder.path() + QStringLiteral("/data"));
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
        SetUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedStates));
        benchdb::FillStore(kMovies);
        m_path = GetDatabaseFolder() + QStringLiteral("/kivo.dat");
        if (WriteDatabase(m_path, true, false) != DatabaseSaveStatus::Saved)
            qFatal("the benchmark database could not be written");
    }

    const QString& Path() const { return m_path; }
    double FileBytes() const { return double(QFileInfo(m_path).size()); }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

const BenchDatabase& Database()
{
    static const BenchDatabase database;
    return database;
}

void Report(benchmark::State& state)
{
    state.counters["file_MiB"] = Database().FileBytes() / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = double(PeakResidentMiB());
    state.counters["movies"] = kMovies;
}

// The floor: the file's bytes read from disk and decoded into one text;
// false when the file cannot be read.
bool ReadAndDecode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    benchmark::DoNotOptimize(text.constData());
    return true;
}

void BM_ReadAndDecodeFile(benchmark::State& state)
{
    const QString path = Database().Path();
    for (auto _ : state)
        if (!ReadAndDecode(path))
            state.SkipWithError("cannot open the file");
    Report(state);
}

void BM_SaveDatabase(benchmark::State& state)
{
    const QString path = Database().Path();
    for (auto _ : state)
        if (WriteDatabase(path, true, false) != DatabaseSaveStatus::Saved)
            state.SkipWithError("save failed");
    Report(state);
}

// Reading the file and judging it (line ends, outline, movie objects,
// damage checks) before anything is decoded: on all cores, and (argument
// 1) in one part on one core, which is the work it costs.
void BM_ReadAndJudgeFile(benchmark::State& state)
{
    const QString path = Database().Path();
    if (state.range(0) == 1)
        ParallelPartMinimumOverride().Set(qsizetype(1) << 40);
    for (auto _ : state) {
        JudgedDatabaseText judged;
        if (!ReadAndJudgeDatabaseText(path, true, judged) || !judged.whole)
            state.SkipWithError("the file was not judged whole");
    }
    ParallelPartMinimumOverride().Set(std::nullopt);
    Report(state);
}

void BM_LoadDatabase(benchmark::State& state)
{
    DatabaseLoadRequest request;
    request.path = Database().Path();
    for (auto _ : state)
        if (LoadDatabaseFile(request).status != DatabaseLoadStatus::Loaded || Store().SlotCount() != kMovies)
            state.SkipWithError("load failed");
    Report(state);
}
double Milliseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

void BM_StartLoad(benchmark::State& state)
{
    DatabaseLoadRequest request;
    request.path = Database().Path();
    request.keepGoodCopy = true;
    request.goodCopyLater = true;
    if (state.range(0) == 1)
        ParallelPartMinimumOverride().Set(qsizetype(1) << 40);
    double floorMs = 0;
    double loadMs = 0;
    for (auto _ : state) {
        // The start's store is empty, and no copy of an earlier load is
        // still being written.
        WaitForLastKnownGoodCopy();
        ClearAllRecords();
        floorMs = 1e18;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer clock;
            clock.start();
            if (!ReadAndDecode(request.path))
                state.SkipWithError("cannot open the file");
            floorMs = std::min(floorMs, Milliseconds(clock));
        }
        QElapsedTimer clock;
        clock.start();
        StartDatabaseReadAhead(request.path);
        if (LoadDatabaseFile(request).status != DatabaseLoadStatus::Loaded || Store().SlotCount() != kMovies)
            state.SkipWithError("load failed");
        loadMs = Milliseconds(clock);
        state.SetIterationTime(loadMs / 1000.0);
    }
    WaitForLastKnownGoodCopy();
    ParallelPartMinimumOverride().Set(std::nullopt);
    state.counters["floor_ms"] = floorMs;
    state.counters["load_ms"] = loadMs;
    state.counters["load_per_floor"] = loadMs / floorMs;
    Report(state);
}
} // namespace

BENCHMARK(BM_ReadAndDecodeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndJudgeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(FiveRepeatedRuns);
BENCHMARK_MAIN();
