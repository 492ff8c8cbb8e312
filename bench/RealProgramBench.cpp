// The real program at a collector's scale, timed from outside. Not a Google
// Benchmark: it starts the test build (kivo-scripted) offscreen on a
// collection of 100,000 titles, with a fresh home for each start, and reads
// the moments its test script notes on the monotonic clock (the script's
// "stamp", "shown" and "stamps" lines).
// - search: from the program's start (exec) to its list showing the
//   collection; the Global page of the search sheet from its OK to the list
//   showing the results, first ("global": it makes the texts the search
//   keeps) and again with another word ("warm global"); the search box's
//   request to the list showing its results, first (it makes the kept
//   lower-cased titles) and again ("warm search box").
// - harddisk: Add Multiple Movies of the Hard Disk dialog, no web lookup and
//   no MediaInfo, over a generated tree of 500, 2,000 or 20,000 new files
//   (empty files with movie-like names, 100 a folder, in the temporary
//   folder and removed after), from the press to the scan's end, beside the
//   same command on an empty folder in the same start (once as its first
//   command, "first cmd", which pays what a start's first scan pays, then
//   once more, "empty") and find listing the same tree right before the
//   start. The cost per file is the scan's time beyond the second empty
//   folder's, divided by the files: it should be the same at every size;
//   "step" is the growth of the median scan from the size before per file
//   added, which leaves out any cost a scan pays once.
// Each run starts the program for the search and then once for each tree,
// so that a busy moment of the machine falls on all of them alike; the
// table gives the lowest and the median of the runs and the load average
// before and after. The maker's site is a loopback home page that lets the
// splash go as soon as the list is filled; every other web source is out of
// reach.
//
//   RealProgramBench [runs [kivo-scripted]]
//
// Without a program it uses KIVO_BUILD_DIR/kivo-scripted, else the one
// beside this program's folder.
#include "app/Folders.h"
#include "bench/BenchDatabaseFill.h"
#include "bench/MediaFileTree.h"
#include "bench/ProgramRuns.h"
#include "bench/QuickSplashSite.h"
#include "collection/DatabaseWriter.h"
#include "collection/RecordOperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kTitles = 100000;
constexpr int kTreeSizes[] = {500, 2000, 20000};
// The Hard Disk command and its dialog's buttons.
constexpr int kHardDiskCommand = 32789;
constexpr int kAddMultipleMovies = 1270;
constexpr int kExitDialog = 12988;

// The moments of one start (milliseconds after its exec) and the row counts
// its script wrote, by name.
struct Start
{
    std::map<QByteArray, double> at;
    std::map<QString, int> rows;
    double Between(const char* from, const char* to) const { return at.at(to) - at.at(from); }
};

class Bench
{
public:
    Bench(const QString& program, const QString& makerSite) : m_program(program), m_makerSite(makerSite) {}

    // The collection written once, and the trees.
    bool Prepare();
    // One start with the script; false when it failed (said on stderr).
    bool Run(const QString& what, const QStringList& lines, const QStringList& counts,
             const std::vector<const char*>& moments, Start& start);
    QString Out(const QString& name) const { return m_tree.path() + QStringLiteral("/out/") + name; }
    QString TreeOf(int files) const { return m_files.path() + QStringLiteral("/tree%1").arg(files); }
    QString EmptyFolder() const { return m_files.path() + QStringLiteral("/empty"); }

private:
    QString m_program;
    QString m_makerSite;
    QTemporaryDir m_tree;  // the homes and the data folder
    QTemporaryDir m_files; // the media trees
};

bool Bench::Prepare()
{
    if (!m_tree.isValid() || !m_files.isValid())
        return false;
    // KIVO_BENCH_KEEP=1 leaves the homes, the collection, the last script
    // and the trees, for a look at one start by hand.
    if (qEnvironmentVariableIsSet("KIVO_BENCH_KEEP")) {
        m_tree.setAutoRemove(false);
        m_files.setAutoRemove(false);
        std::printf("kept: %s %s\n", qPrintable(m_tree.path()), qPrintable(m_files.path()));
    }
    const QString folder = m_tree.path() + QStringLiteral("/data/KIVO");
    QDir().mkpath(folder);
    SetDatabasePathOverride(folder);
    ClearAllRecords();
    benchdb::FillStore(kTitles);
    // The program saves what a scan added at its end: each start gets a copy.
    if (WriteDatabase(m_tree.path() + QStringLiteral("/collection.dat"), true, false) != DatabaseSaveStatus::Saved)
        return false;
    ClearAllRecords();
    QDir().mkpath(EmptyFolder());
    for (const int files : kTreeSizes)
        if (WriteMediaFileTree(TreeOf(files), files).size() != files)
            return false;
    return true;
}

bool Bench::Run(const QString& what, const QStringList& lines, const QStringList& counts,
                const std::vector<const char*>& moments, Start& start)
{
    const QString folder = m_tree.path() + QStringLiteral("/data/KIVO");
    QFile::remove(folder + QStringLiteral("/kivo.dat"));
    QFile script(m_tree.path() + QStringLiteral("/script.txt"));
    if (!QFile::copy(m_tree.path() + QStringLiteral("/collection.dat"), folder + QStringLiteral("/kivo.dat"))
        || !WriteSettings(folder, m_makerSite,
                          {QStringLiteral("BrowseQueryIMDB = 0"), QStringLiteral("UseMediaInfo = 0")})
        || !script.open(QIODevice::WriteOnly)
        || script.write((lines.join(u'\n') + QStringLiteral("\nstamps %1\nclose\n").arg(Out("stamps.txt"))).toUtf8())
               < 0)
        return false;
    script.close();
    QProcess kivo;
    kivo.setProcessEnvironment(FreshEnvironment(m_tree.path()));
    kivo.setProgram(m_program);
    kivo.setStandardOutputFile(QProcess::nullDevice());
    kivo.setProcessChannelMode(QProcess::SeparateChannels);
    const long long startNs = SteadyNanoseconds();
    kivo.start();
    if (!kivo.waitForStarted(30000) || !kivo.waitForFinished(300000) || kivo.exitStatus() != QProcess::NormalExit
        || kivo.exitCode() != 0) {
        kivo.kill();
        kivo.waitForFinished(10000);
        std::fprintf(stderr, "the program failed (%s %d) in the start of %s: %s\n",
                     kivo.exitStatus() == QProcess::NormalExit ? "exit" : "crash", kivo.exitCode(), qPrintable(what),
                     kivo.readAllStandardError().constData());
        return false;
    }
    for (const auto& [name, ms] : ReadMoments(Out(QStringLiteral("stamps.txt")), startNs))
        start.at[name] = ms;
    for (const char* moment : moments) {
        if (!start.at.count(moment)) {
            std::fprintf(stderr, "the program noted no moment %s\n", moment);
            return false;
        }
    }
    for (const QString& count : counts) {
        QFile file(Out(count + QStringLiteral(".txt")));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        start.rows[count] = file.readAll().trimmed().toInt();
    }
    return true;
}

// The search start: the global search twice and the search box twice, each
// from the list of all movies, shown whole before the request (so that no
// paint of Back falls into the request's time).
QStringList SearchScript(const Bench& bench)
{
    return {QStringLiteral("shown loaded"),
            QStringLiteral("count ") + bench.Out(QStringLiteral("all.txt")),
            QStringLiteral("search 30"), // Global
            QStringLiteral("sheet text shadow"),
            QStringLiteral("stamp global-asked"),
            QStringLiteral("sheet ok"),
            QStringLiteral("shown global"),
            QStringLiteral("count ") + bench.Out(QStringLiteral("global.txt")),
            QStringLiteral("back"),
            QStringLiteral("shown back"),
            QStringLiteral("search 30"),
            QStringLiteral("sheet text storm"),
            QStringLiteral("stamp warm-asked"),
            QStringLiteral("sheet ok"),
            QStringLiteral("shown warm"),
            QStringLiteral("count ") + bench.Out(QStringLiteral("warm.txt")),
            QStringLiteral("back"),
            QStringLiteral("shown back-again"),
            QStringLiteral("stamp box-asked"),
            QStringLiteral("quick dark"),
            QStringLiteral("shown box"),
            QStringLiteral("count ") + bench.Out(QStringLiteral("box.txt")),
            QStringLiteral("back"),
            QStringLiteral("shown back-last"),
            QStringLiteral("stamp warm-box-asked"),
            QStringLiteral("quick night"),
            QStringLiteral("shown warm-box"),
            QStringLiteral("count ") + bench.Out(QStringLiteral("warm-box.txt"))};
}

// The Hard Disk start: Add Multiple Movies on the empty folder twice (the
// start's first command, then one as every later command costs), then on
// the tree, each in a dialog of its own.
QStringList HardDiskScript(const Bench& bench, int files)
{
    QStringList lines;
    for (const auto& [folder, name] : {std::pair{bench.EmptyFolder(), QStringLiteral("first")},
                                       std::pair{bench.EmptyFolder(), QStringLiteral("empty")},
                                       std::pair{bench.TreeOf(files), QStringLiteral("tree")}}) {
        lines << QStringLiteral("harddisk ") + folder << QStringLiteral("command %1").arg(kHardDiskCommand)
              << QStringLiteral("stamp %1-pressed").arg(name) << QStringLiteral("press %1").arg(kAddMultipleMovies)
              << QStringLiteral("stamp %1-scanned").arg(name) << QStringLiteral("press %1").arg(kExitDialog)
              << QStringLiteral("count ") + bench.Out(name + QStringLiteral(".txt"));
    }
    return lines;
}

struct Figures
{
    std::map<QByteArray, std::vector<double>> search; // by step
    std::map<int, std::vector<double>> find, first, empty, scan, perFile; // by tree size
};

void PrintRow(const char* what, const std::vector<double>& values, const char* unit)
{
    std::printf("%-34s %10.1f %10.1f  %s\n", what, Lowest(values), Median(values), unit);
}

void PrintTable(const Figures& figures, int runs, const std::map<QString, int>& searchRows, const QString& loadBefore)
{
    std::printf("\nreal program (kivo-scripted, offscreen), %d titles, %d runs, load before %s, after %s\n", kTitles,
                runs, qPrintable(loadBefore), qPrintable(LoadAverage()));
    std::printf("%-34s %10s %10s\n", "search", "lowest", "median");
    PrintRow("start: exec -> rows shown", figures.search.at("start"), "ms");
    const std::pair<const char*, const char*> steps[] = {{"global", "global: OK -> rows shown"},
                                                         {"warm", "warm global: OK -> rows shown"},
                                                         {"box", "search box: request -> rows shown"},
                                                         {"warm-box", "warm search box: request -> rows"}};
    for (const auto& [step, what] : steps)
        PrintRow(what, figures.search.at(step),
                 qPrintable(QStringLiteral("ms, %1 rows of %2")
                                .arg(searchRows.at(QString::fromLatin1(step)))
                                .arg(searchRows.at(QStringLiteral("all")))));
    std::printf("\n%-8s %15s %15s %15s %15s %15s %10s %15s %9s\n", "harddisk", "find ms", "first cmd ms",
                "empty ms", "scan ms", "scan us/file", "step", "find us/file", "scan/find");
    std::printf("%-8s %15s %15s %15s %15s %15s %10s %15s %9s\n", "files", "low / median", "low / median",
                "low / median", "low / median", "low / median", "us/file", "low / median", "median");
    const auto pair = [](const std::vector<double>& v) {
        return QStringLiteral("%1 / %2").arg(Lowest(v), 0, 'f', 1).arg(Median(v), 0, 'f', 1);
    };
    // "step": the median scan's growth from the size before (the empty
    // folder for the first) per file added, free of what a scan costs once.
    double previousMs = Median(figures.empty.at(kTreeSizes[0]));
    int previousFiles = 0;
    for (const int files : kTreeSizes) {
        std::vector<double> findPerFile;
        for (const double ms : figures.find.at(files))
            findPerFile.push_back(ms * 1000.0 / files);
        const double scanMs = Median(figures.scan.at(files));
        std::printf("%-8d %15s %15s %15s %15s %15s %10.1f %15s %9.1f\n", files,
                    qPrintable(pair(figures.find.at(files))), qPrintable(pair(figures.first.at(files))),
                    qPrintable(pair(figures.empty.at(files))), qPrintable(pair(figures.scan.at(files))),
                    qPrintable(pair(figures.perFile.at(files))),
                    (scanMs - previousMs) * 1000.0 / (files - previousFiles),
                    qPrintable(pair(findPerFile)), scanMs / Median(figures.find.at(files)));
        previousMs = scanMs;
        previousFiles = files;
    }
    std::fflush(stdout);
}

bool Measure(Bench& bench, int runs)
{
    const QString loadBefore = LoadAverage();
    Figures figures;
    std::map<QString, int> searchRows;
    for (int run = 0; run < runs; ++run) {
        Start search;
        if (!bench.Run(QStringLiteral("the search"), SearchScript(bench), {"all", "global", "warm", "box", "warm-box"},
                       {"loaded", "global-asked", "global", "warm-asked", "warm", "box-asked", "box", "warm-box-asked",
                        "warm-box"},
                       search))
            return false;
        figures.search["start"].push_back(search.at.at("loaded"));
        figures.search["global"].push_back(search.Between("global-asked", "global"));
        figures.search["warm"].push_back(search.Between("warm-asked", "warm"));
        figures.search["box"].push_back(search.Between("box-asked", "box"));
        figures.search["warm-box"].push_back(search.Between("warm-box-asked", "warm-box"));
        searchRows = search.rows;
        std::printf("run %d: start %.0f ms, global %.1f ms, warm global %.1f ms, search box %.1f ms, warm search box "
                    "%.1f ms\n",
                    run + 1, search.at.at("loaded"), figures.search["global"].back(), figures.search["warm"].back(),
                    figures.search["box"].back(), figures.search["warm-box"].back());
        for (const int files : kTreeSizes) {
            figures.find[files].push_back(FindListingMs(bench.TreeOf(files)));
            Start scan;
            if (!bench.Run(QStringLiteral("the scan of %1 files").arg(files),
                           HardDiskScript(bench, files), {"first", "empty", "tree"},
                           {"first-pressed", "first-scanned", "empty-pressed", "empty-scanned", "tree-pressed",
                            "tree-scanned"},
                           scan))
                return false;
            if (scan.rows.at("first") != scan.rows.at("empty")
                || scan.rows.at("tree") - scan.rows.at("empty") != files) {
                std::fprintf(stderr, "the scan of %d files added %d rows\n", files,
                             scan.rows.at("tree") - scan.rows.at("empty"));
                return false;
            }
            const double emptyMs = scan.Between("empty-pressed", "empty-scanned");
            const double scanMs = scan.Between("tree-pressed", "tree-scanned");
            figures.empty[files].push_back(emptyMs);
            figures.scan[files].push_back(scanMs);
            figures.perFile[files].push_back((scanMs - emptyMs) * 1000.0 / files);
            figures.first[files].push_back(scan.Between("first-pressed", "first-scanned"));
            std::printf("run %d: %d files: find %.1f ms, first command %.1f ms, empty folder %.1f ms, scan %.1f ms\n",
                        run + 1, files, figures.find[files].back(), figures.first[files].back(), emptyMs, scanMs);
        }
        std::fflush(stdout);
    }
    PrintTable(figures, runs, searchRows, loadBefore);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = std::clamp(args.value(1, QStringLiteral("3")).toInt(), 1, 20);
    const QString program = TestProgram(args.value(2));
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(program));
        return 2;
    }
    UseBuiltInEnglishTexts();
    LoopbackServer site;
    if (!ServeQuickSplashHome(site))
        return 1;
    Bench bench(program, site.url(""));
    if (!bench.Prepare()) {
        std::fprintf(stderr, "the collection or the trees could not be written\n");
        return 1;
    }
    return Measure(bench, runs) ? 0 : 1;
}
