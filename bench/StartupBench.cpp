// The real program's start with a large collection, against the floor of
// reading the same file and decoding its text. Not a Google Benchmark: it
// starts the built test program (kivo-scripted) offscreen with a fresh home
// for each run and measures from its start to the moment its test script
// has written the number of shown rows, beside a floor program (this one with
// --floor) that reads and decodes the same file, in the same run. It also
// saves the collection in this process against the floor of writing the
// same bytes, and times the program's end after its test script closes the
// window ("exit", against the same floor: right after the list shows, and
// "exit_later" after the splash's 2 s). Every figure is the lowest of the
// runs, the starts' also the median; the load average is printed with them,
// since the machine may be busy.
//
// The program starts twice a run: once with the maker's site out of reach,
// so the splash stays up its default minimum of 2 s ("start"), and once
// with a loopback home page of this bench that sets "splash-min-duration"
// to 0, which shows the program's own time from start to list ("start0").
// The program's marks of its start-up steps in the fastest "start0" run
// follow as "step" lines: when each step ended and how long it took. With
// another program, it starts as "start0" does right after it in each run
// ("other0"): before and after a change, in the same state of the machine.
//
//   StartupBench [kivo-scripted [runs [other-program]]]
//   StartupBench --save [runs]     the save alone (for a profile)
//
// It runs at 10,000, 100,000 and 300,000 titles, or at the sizes that
// KIVO_BENCH_TITLES names ("300000", "100000,300000").
//
// Without a program it uses KIVO_BUILD_DIR/kivo-scripted, else the one
// beside this program's folder.
#include "app/Folders.h"
#include "bench/BenchDatabaseFill.h"
#include "bench/BenchTitleCounts.h"
#include "bench/ProgramRuns.h"
#include "bench/QuickSplashSite.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The floor: the file's bytes read and decoded into one text.
QString ReadAndDecode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// The high-water mark of a process's resident memory in KiB, 0 when it
// cannot be read (the process has ended).
qint64 PeakResidentKiB(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

struct Timing
{
    double ms = -1;
    // From the shown rows to the process's end: its test script closes the
    // window as soon as it has counted them.
    double exitMs = -1;
    qint64 peakKiB = 0;
    // The program's step marks: each step and its end in milliseconds
    // after the start.
    std::vector<std::pair<QByteArray, double>> steps;
};

// Milliseconds from the floor program's start to its end.
Timing RunFloor(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    QProcess floor;
    floor.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--floor"), file});
    if (!floor.waitForFinished(120000) || floor.exitCode() != 0)
        return {};
    Timing timing;
    timing.ms = double(clock.nsecsElapsed()) / 1e6;
    return timing;
}

// Milliseconds from the program's start to its test script's count of the
// shown rows (at least half as many as titles: collections fold some), and
// its peak resident memory by then.
Timing RunProgram(const QString& program, const QString& tree, int rows)
{
    const QString rowsFile = tree + QStringLiteral("/out/count.txt");
    QProcess kivo;
    kivo.setProcessEnvironment(FreshEnvironment(tree));
    kivo.setProgram(program);
    kivo.setStandardOutputFile(QProcess::nullDevice());
    kivo.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    const long long startNs = SteadyNanoseconds();
    kivo.start();
    if (!kivo.waitForStarted(30000))
        return {};
    Timing timing;
    while (clock.elapsed() < 300000 && kivo.state() == QProcess::Running) {
        timing.peakKiB = std::max(timing.peakKiB, PeakResidentKiB(kivo.processId()));
        if (QFileInfo::exists(rowsFile)) {
            timing.ms = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::msleep(2); // the program runs apart: this only spaces the looks
    }
    if (!kivo.waitForFinished(60000))
        kivo.kill();
    else if (timing.ms >= 0)
        timing.exitMs = double(clock.nsecsElapsed()) / 1e6 - timing.ms;
    QFile shown(rowsFile);
    if (timing.ms < 0 || !shown.open(QIODevice::ReadOnly) || shown.readAll().trimmed().toInt() < rows / 2)
        return {};
    timing.steps = ReadMoments(tree + QStringLiteral("/out/timeline.txt"), startNs);
    return timing;
}

// The store's save and the writing of the same bytes whole, taken in turn:
// the lowest and the median milliseconds of each.
struct SaveTiming
{
    double save = -1;
    double floor = -1;
    double saveMedian = -1;
    double floorMedian = -1;
};

SaveTiming TimeSave(const QString& file, int runs)
{
    const QByteArray bytes = Utf16WithBom(ReadAndDecode(file));
    std::vector<double> saves, floors;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        clock.start();
        if (WriteDatabase(file, true, false) != DatabaseSaveStatus::Saved)
            return {};
        saves.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        QSaveFile copy(file + QStringLiteral(".floor"));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
            return {};
        floors.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    QFile::remove(file + QStringLiteral(".floor"));
    return {*std::min_element(saves.begin(), saves.end()), *std::min_element(floors.begin(), floors.end()),
            Median(saves), Median(floors)};
}

void PrintSave(int movies, double fileMiB, const SaveTiming& t)
{
    std::printf("save   titles=%d file_MiB=%.0f floor_ms=%.0f save_ms=%.0f ratio=%.2f median_floor_ms=%.0f "
                "median_save_ms=%.0f median_ratio=%.2f load=%s\n",
                movies, fileMiB, t.floor, t.save, t.save / t.floor, t.floorMedian, t.saveMedian,
                t.saveMedian / t.floorMedian, qPrintable(LoadAverage()));
    std::fflush(stdout);
}

void PrintSteps(int movies, const Timing& start)
{
    double previous = 0;
    for (const auto& [step, ms] : start.steps) {
        std::printf("step   titles=%d at_ms=%.1f took_ms=%.1f %s\n", movies, ms, ms - previous, step.constData());
        previous = ms;
    }
}

// The lowest times of the runs and their medians (a busy machine moves the
// lowest of a few runs more than their middle).
void PrintStart(const char* name, int movies, double fileMiB, const Timing& floor, const Timing& start,
                double floorMedian, double startMedian)
{
    const double peakMiB = double(start.peakKiB) / 1024.0;
    std::printf("%-6s titles=%d file_MiB=%.0f floor_ms=%.0f start_ms=%.0f ratio=%.2f median_floor_ms=%.0f "
                "median_start_ms=%.0f median_ratio=%.2f peak_MiB=%.0f peak_per_file=%.2f load=%s\n",
                name, movies, fileMiB, floor.ms, start.ms, start.ms / floor.ms, floorMedian, startMedian,
                startMedian / floorMedian, peakMiB, peakMiB / fileMiB, qPrintable(LoadAverage()));
}

bool Measure(const QString& program, const QString& other, const LoopbackServer& site, int movies, int runs)
{
    QTemporaryDir tree;
    // KIVO_BENCH_KEEP=1 leaves the tree (collection, settings, script) for
    // a profile of one start by hand.
    if (qEnvironmentVariableIsSet("KIVO_BENCH_KEEP")) {
        tree.setAutoRemove(false);
        std::printf("tree   titles=%d %s\n", movies, qPrintable(tree.path()));
    }
    const QString folder = tree.path() + QStringLiteral("/data/KIVO");
    QDir().mkpath(folder);
    SetDatabasePathOverride(folder);
    ClearAllRecords();
    benchdb::FillStore(movies);
    const QString file = folder + QStringLiteral("/kivo.dat");
    if (WriteDatabase(file, true, false) != DatabaseSaveStatus::Saved)
        return false;
    QFile script(tree.path() + QStringLiteral("/script.txt"));
    if (!script.open(QIODevice::WriteOnly)
        || script.write(QStringLiteral("count %1/out/count.txt\ntimeline %1/out/timeline.txt\nclose\n")
                            .arg(tree.path())
                            .toUtf8())
               < 0)
        return false;
    script.close();

    const double fileMiB = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    Timing floor;
    Timing start;
    Timing start0;
    Timing other0;
    floor.ms = start.ms = start0.ms = other0.ms = 1e18;
    std::vector<double> floors, starts, starts0, others0, exits0, exitsLater;
    for (int r = 0; r < runs; ++r) {
        const Timing f = RunFloor(file);
        const bool settingsWritten = WriteSettings(folder, QStringLiteral("https://127.0.0.1:1"));
        const Timing s = RunProgram(program, tree.path(), movies);
        const bool homeSettingsWritten = WriteSettings(folder, site.url(""));
        const Timing s0 = RunProgram(program, tree.path(), movies);
        // The other program's start right after, in the same state.
        const Timing o0 = other.isEmpty() ? Timing{0, 0, 0, {}} : RunProgram(other, tree.path(), movies);
        if (!settingsWritten || !homeSettingsWritten || f.ms < 0 || s.ms < 0 || s0.ms < 0 || o0.ms < 0) {
            std::fprintf(stderr, "run %d of %d titles failed\n", r + 1, movies);
            return false;
        }
        floors.push_back(f.ms);
        starts.push_back(s.ms);
        starts0.push_back(s0.ms);
        exits0.push_back(s0.exitMs);
        exitsLater.push_back(s.exitMs);
        floor.ms = std::min(floor.ms, f.ms);
        start.ms = std::min(start.ms, s.ms);
        start.peakKiB = std::max(start.peakKiB, s.peakKiB);
        if (s0.ms < start0.ms) {
            start0.ms = s0.ms;
            start0.steps = s0.steps;
        }
        start0.peakKiB = std::max(start0.peakKiB, s0.peakKiB);
        others0.push_back(o0.ms);
        other0.ms = std::min(other0.ms, o0.ms);
        other0.peakKiB = std::max(other0.peakKiB, o0.peakKiB);
    }
    PrintStart("start", movies, fileMiB, floor, start, Median(floors), Median(starts));
    PrintStart("start0", movies, fileMiB, floor, start0, Median(floors), Median(starts0));
    if (!other.isEmpty())
        PrintStart("other0", movies, fileMiB, floor, other0, Median(floors), Median(others0));
    PrintSteps(movies, start0);
    const SaveTiming save = TimeSave(file, runs);
    PrintSave(movies, fileMiB, save);
    // The end of an unchanged collection's program against writing its file
    // once (the save's floor).
    const double exitLowest = *std::min_element(exits0.begin(), exits0.end());
    std::printf("exit   titles=%d floor_ms=%.0f exit_ms=%.0f ratio=%.2f median_floor_ms=%.0f median_exit_ms=%.0f "
                "median_ratio=%.2f load=%s\n",
                movies, save.floor, exitLowest, exitLowest / save.floor, save.floorMedian, Median(exits0),
                Median(exits0) / save.floorMedian, qPrintable(LoadAverage()));
    // The same for the starts that kept the splash up 2 s: the start-up's
    // background work (the last-known-good copy) has ended before they close,
    // as in a session of any length.
    const double laterLowest = *std::min_element(exitsLater.begin(), exitsLater.end());
    std::printf("exit_later titles=%d floor_ms=%.0f exit_ms=%.0f ratio=%.2f median_floor_ms=%.0f median_exit_ms=%.0f "
                "median_ratio=%.2f load=%s\n",
                movies, save.floor, laterLowest, laterLowest / save.floor, save.floorMedian, Median(exitsLater),
                Median(exitsLater) / save.floorMedian, qPrintable(LoadAverage()));
    std::fflush(stdout);
    return save.save >= 0 && exitLowest >= 0 && laterLowest >= 0;
}

// The save alone, of 100,000 titles, for a profile of it.
bool MeasureSave(int runs)
{
    QTemporaryDir tree;
    const QString folder = tree.path() + QStringLiteral("/data/KIVO");
    QDir().mkpath(folder);
    SetDatabasePathOverride(folder);
    ClearAllRecords();
    constexpr int kMovies = 100000;
    benchdb::FillStore(kMovies);
    const QString file = folder + QStringLiteral("/kivo.dat");
    if (WriteDatabase(file, true, false) != DatabaseSaveStatus::Saved)
        return false;
    const SaveTiming save = TimeSave(file, runs);
    PrintSave(kMovies, double(QFileInfo(file).size()) / (1024.0 * 1024.0), save);
    return save.save >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("--floor"))
        return ReadAndDecode(args[2]).isEmpty() ? 1 : 0;

    if (args.size() >= 2 && args[1] == QStringLiteral("--save")) {
        UseBuiltInEnglishTexts();
        return MeasureSave(std::clamp(args.value(2, QStringLiteral("5")).toInt(), 1, 50)) ? 0 : 1;
    }

    const QString program = TestProgram(args.value(1));
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(program));
        return 2;
    }
    const int runs = std::clamp(args.value(2, QStringLiteral("3")).toInt(), 1, 20);
    // A second program (an earlier build, say) started right after each
    // "start0", in the same state of the machine.
    const QString other = args.value(3);
    if (!other.isEmpty() && !QFileInfo(other).isExecutable()) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(other));
        return 2;
    }

    UseBuiltInEnglishTexts();
    // The maker's home page of the second start of each run.
    LoopbackServer site;
    if (!ServeQuickSplashHome(site))
        return 1;
    for (const int movies : benchdb::TitleCounts({10000, 100000, 300000}))
        if (!Measure(program, other, site, movies, runs))
            return 1;
    return 0;
}
