// Saving and loading a database of 100,000 movies with realistic fields,
// against the floor of merely reading the same file from disk and decoding
// its UTF-16 text. Each result carries the file's size and the process's
// peak resident memory so far (ru_maxrss).
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/UserLocale.h"
#include "vocabulary/VocabularyTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
constexpr int kMovies = 100000;
constexpr int kActors = 200000;

const QStringList kWords = {"Dark",  "Knight", "Star",   "Love",     "Night",  "City",   "Return",        "King",
                            "Last",  "Lost",   "Dragon", "Blood",    "Secret", "House",  "River",         "Fire",
                            "Storm", "Heart",  "Shadow", "Summer",   "Winter", "Road",   "Dream",         "War",
                            "Ghost", "Island", "Ocean",  "Mountain", "Golden", "Wild",   "\u00C9t\u00E9", "Caf\u00E9"};
const QStringList kFirst = {"John", "Mary", "Peter", "Anna", "James", "Linda", "Robert", "Susan", "Jean", "Luc"};
const QStringList kLast = {"Smith", "Johnson", "Brown", "Miller", "Davis", "Garcia", "M\u00FCller", "Dupont"};

QString Words(QRandomGenerator& random, int count)
{
    QStringList words;
    for (int w = 0; w < count; ++w)
        words.append(kWords[random.bounded(kWords.size())]);
    return words.join(u' ');
}

QString Ids(QRandomGenerator& random, int count, int limit)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(QString::number(random.bounded(limit)));
    return ids.join(u',');
}

QString Person(QRandomGenerator& random)
{
    return kFirst[random.bounded(kFirst.size())] + u' ' + kLast[random.bounded(kLast.size())];
}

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
        Settings().UseAddMovieDefaults = 0;
        Fill();
        m_path = GetDatabaseFolder() + QStringLiteral("/kivo.dat");
        if (WriteDatabase(m_path, true, false) != DatabaseSaveStatus::Saved)
            qFatal("the benchmark database could not be written");
    }

    const QString& Path() const { return m_path; }
    double FileBytes() const { return double(QFileInfo(m_path).size()); }

private:
    void Fill()
    {
        QRandomGenerator random(20240515);
        MovieStore& s = Store();
        for (int a = 0; a < kActors; ++a) {
            s.actorNames.append(Person(random) + QString::number(a));
            s.actorKeys.append(QString::asprintf("nm%07d", a));
        }
        for (int d = 0; d < 20000; ++d) {
            s.directorNames.append(Person(random));
            s.writerNames.append(Person(random));
            s.composerNames.append(Person(random));
        }
        for (int c = 0; c < 2000; ++c) {
            s.collectionNames.append(Words(random, 2) + QStringLiteral(" Collection"));
            s.collectionSortNames.append(QString());
            s.collectionIds.append(quint32(999999 - c));
            s.collectionWatchedCache.append(kNone);
        }
        for (int t = 0; t < 50; ++t) {
            s.tagNames.append(QStringLiteral("Tag %1").arg(t));
            s.tagIds.append(quint32(t));
            s.tagColors.append(255);
        }
        s.customGenres[0] = QStringLiteral("Anime");
        for (int i = 0; i < kMovies; ++i) {
            const int m = AppendDefaultRecord();
            s.title[m] = Words(random, 1 + random.bounded(4));
            s.alsoKnownAs[m] = random.bounded(3) == 0 ? QStringLiteral("#D") + Words(random, 2) : QString();
            s.studio[m] = Words(random, 1) + QStringLiteral(" Pictures");
            s.year[m] = QString::number(1920 + random.bounded(105));
            s.directors[m] = Ids(random, 1, 20000);
            s.writers[m] = Ids(random, 2, 20000);
            s.composers[m] = Ids(random, 1, 20000);
            s.country[m] = QStringLiteral("US");
            s.runningTime[m] = quint32(60 + random.bounded(140));
            s.videoFormat[m] = quint32(10000 * random.bounded(4) + 100 * random.bounded(14) + random.bounded(18));
            s.aspectRatio[m] = quint32(random.bounded(19));
            s.resolution[m] = QStringLiteral("1920×1080 (BLURAY)");
            s.location[m] = QStringLiteral("/media/films/") + s.title[m] + QStringLiteral(".mkv");
            s.movieId[m] = quint32(m + 1);
            s.genres[m] = QStringLiteral("DA");
            s.imdbId[m] = QString::asprintf("%07d", random.bounded(9999999));
            s.dateAdded[m] = QString::asprintf("20%02d%02d%02d", random.bounded(24), 1 + random.bounded(12),
                                               1 + random.bounded(28));
            s.certification[m] = QStringLiteral("PG-13");
            s.tmdbId[m] = QString::number(random.bounded(900000));
            s.audioFormats[m] = QStringLiteral("cL");
            s.audioLanguages[m] = QStringLiteral("EG");
            s.cast[m] = Ids(random, 8 + random.bounded(5), kActors);
            s.characters[m] = QStringLiteral("Hero|Villain|Friend|Mother|Father|Cop|Doctor|Stranger");
            s.plot[m] = QStringLiteral("A long storyline about ") + s.title[m]
                        + QStringLiteral(" that goes on for a while,\r\nwith a second paragraph of \"quoted\" text.");
            s.tagline[m] = Words(random, 5);
            s.tags[m] = Ids(random, 2, 50);
            if (random.bounded(20) == 0)
                s.loan[m] = QString::asprintf("Friend %d/2024%02d01", random.bounded(9), 1 + random.bounded(4));
            s.imdbRating[m] = quint32(random.bounded(101));
            s.userRating[m] = quint32(random.bounded(101));
            s.medium[m] = quint32(random.bounded(32));
            s.caseType[m] = quint32(random.bounded(22));
            s.features[m] = quint32(random.bounded(0x800));
            s.spokenLanguages[m] = QStringLiteral("E");
            s.subtitleLanguages[m] = QStringLiteral("EG");
            s.imdbVotes[m] = quint32(random.bounded(2000000));
            s.fileSize[m] = quint32(random.bounded(50000));
            s.scores[m] = quint32(random.bounded(100) * 1000000 + random.bounded(100) * 1000 + random.bounded(100));
            if (random.bounded(5) == 0)
                s.collectionId[m] = quint32(999999 - random.bounded(2000));
        }
        LastMovieId = kMovies;
    }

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
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
