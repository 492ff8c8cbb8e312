// Saving and loading a database of 100,000 movies with realistic fields,
// against the floor of merely reading the same file from disk and decoding
// its UTF-16 text. Each result carries the file's size and the process's
// peak resident memory so far (ru_maxrss).
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "bench/BenchDatabaseFill.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseReadAhead.h"
#include "collection/ParallelParts.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/UserLocale.h"
#include "vocabulary/VocabularyTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
constexpr int kMovies = 100000;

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

// The floor: the file's bytes read from disk and decoded into one text.
void BM_ReadAndDecodeFile(benchmark::State& state)
{
    const QString path = Database().Path();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the file");
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        benchmark::DoNotOptimize(text.constData());
    }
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
} // namespace

BENCHMARK(BM_ReadAndDecodeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndJudgeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
