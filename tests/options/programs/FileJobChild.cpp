// One file job of the options sheet (the Database page's, or the copy of the
// covers beside the media) on a real data folder, as the program runs it, for the kill tests (FileJobsKilledTest):
//   options_FileJobChild setup <root>        writes the collection and its files
//   options_FileJobChild run <job> <root>    starts as the program does and runs the job
//   options_FileJobChild check <root> [new]  starts anew and checks records and files
//                                            (with "new": and that a record made then
//                                            finds no record's files under its number)
// The caller points HOME and the XDG folders into <root>; the collection
// lies in <root>/collection and moves to <root>/moved; backups go to
// <root>/backups. A restore or merge first makes the backup it restores or
// merges, unwatched; a full restore then re-indexes the collection, so that
// a half-restored one shows other records' pictures. The restore of all
// databases runs through the Backups page; after its backup the further
// database "Other" is renamed "Later", so that the restored folders and the
// stored list disagree until the restore adopts the list. "run" watches the
// job's steps (KIVO_JOB_STEP_LOG, KIVO_KILL_AT_STEP) and ends without the
// saving of a normal exit, as a kill after the job would. "check" prints
// each disagreement it finds (among them a stored database list that does
// not name exactly the database folders there are) and ends with 1 when
// there is one.
#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/FileJobJournal.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "app/StartupBackups.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MergeDatabase.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "editor/CDeleteMoviesDialog.h"
#include "options/BackupJobs.h"
#include "options/CBackupsOptionsPage.h"
#include "options/CDatabaseOptionsPage.h"
#include "options/CoverCopyJob.h"
#include "options/OptionsChanges.h"
#include "options/RestoredDatabaseList.h"
#include "options/maintenance/DatabaseMaintenance.h"
#include "platform/JobSteps.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/WhenShown.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "ui/CFancyButton.h"
#include "vocabulary/VocabularyTexts.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

struct Movie
{
    const char* title;
    quint32 number;
    bool series;
    const char* media; // under <root>/media; null for none
    bool mediaThere;
    const char* cast;
    const char* directors;
};
// The numbers are out of order and 3 is its own record's (once the reserved
// entry is dropped), so re-indexing renames every picture; a stray picture
// holds number 1. Alien's media file is there, Zodiac's is gone.
const Movie kMovies[] = {
    {"Alien", 5, false, "Alien.mkv", true, "0,2", "0"},
    // A reserved entry (one at the end would not be loaded): its number's
    // pictures are nobody's.
    {"", 8, false, nullptr, false, "", ""},
    {"Heat", 7, true, nullptr, false, "3", "1"},
    {"Zodiac", 3, false, "Zodiac (2007).mkv", false, "0", ""},
};
struct Actor
{
    const char* name;
    const char* key;
    bool photo;
};
// "Unused" is in no cast; the first "Ann Lee" (no key) is the second's duplicate.
const Actor kActors[] = {
    {"Seen", "0000400", true},
    {"Unused", "0000500", true},
    {"Ann Lee", "", false},
    {"Ann Lee", "0000012", true},
};
// Files that no record names: pictures of numbers nobody holds and the
// user's own files in the program's folders.
const std::map<QString, QByteArray>& OtherFiles()
{
    static const std::map<QString, QByteArray> files = {
        {QStringLiteral("Covers/000001.jpg"), "stray picture of number 1"},
        {QStringLiteral("Covers/000009.jpg"), "orphan cover"},
        {QStringLiteral("Backdrops/000008.jpg"), "orphan backdrop"},
        {QStringLiteral("Covers/c000041.jpg"), "cover of a gone collection"},
        {QStringLiteral("Covers/my holiday.jpg"), "the user's holiday"},
        {QStringLiteral("Actors/my portrait.jpg"), "the user's portrait"},
        {QStringLiteral("notes.txt"), "the user's notes"},
    };
    return files;
}

QByteArray CoverOf(const QString& title)
{
    return "cover of " + title.toUtf8();
}
QByteArray PosterOf(const QString& title)
{
    return "poster of " + title.toUtf8();
}
QByteArray EpisodesOf(const QString& title)
{
    return "episodes of " + title.toUtf8();
}
QByteArray PhotoOf(const QString& key)
{
    return "photo of " + key.toUtf8();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void PrepareTexts()
{
    LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
    LanguageTable::Instance().LoadBuiltInTexts();
    LanguageTable::Instance().SelectLanguage(0);
}

// What a start does before the window: the settings, the base location
// they name, the folders the program owns, the current database.
QString StartAsTheProgramDoes(const QString& root)
{
    PrepareTexts();
    SetDatabaseListSettler(&SettleRestoredDatabaseList);
    UseFileJobJournals(GetConfigFolder());
    ReadSettings();
    const QString location = GetSettingString(QStringLiteral("Settings"), QStringLiteral("DatabasePath"), QString());
    SetDatabasePathOverride(location);
    SetDatabaseList({QStringLiteral("*")}, 0);
    ResetFolderCache();
    SetOwnedFolderRoots({root});
    Store().databaseNames.clear();
    Store().databaseNames.append(QStringLiteral("*"));
    RemoveKilledCopiesBesideOwnFiles();
    return GetDataFolder();
}

int Setup(const QString& root)
{
    PrepareTexts();
    const QString data = root + QStringLiteral("/collection");
    ReadSettings();
    SetDatabasePathOverride(data);
    SetDatabaseList({QStringLiteral("*")}, 0);
    ResetFolderCache();
    MovieStore& s = Store();
    for (const Actor& actor : kActors) {
        s.actorNames.append(QString::fromUtf8(actor.name));
        s.actorKeys.append(QString::fromUtf8(actor.key));
        if (actor.photo)
            WriteFile(data + QStringLiteral("/Actors/%1.jpg").arg(QString::fromUtf8(actor.key)),
                      PhotoOf(QString::fromUtf8(actor.key)));
    }
    s.directorNames.append(QStringLiteral("Ida Lupino"));
    s.directorNames.append(QStringLiteral("Ida Lupino"));
    for (const Movie& movie : kMovies) {
        const int m = AppendDefaultRecord();
        const QString title = QString::fromUtf8(movie.title);
        s.title[m] = title;
        s.movieId[m] = movie.number;
        s.cast[m] = QString::fromUtf8(movie.cast);
        s.directors[m] = QString::fromUtf8(movie.directors);
        if (movie.media) {
            s.location[m] = root + QStringLiteral("/media/") + QString::fromUtf8(movie.media);
            if (movie.mediaThere)
                WriteFile(s.location[m], "video of " + QByteArray(movie.title));
        }
        const QString name = MoviePictureName(qint32(movie.number));
        if (title.isEmpty())
            continue;
        WriteFile(data + QStringLiteral("/Covers/") + name, CoverOf(title));
        WriteFile(data + QStringLiteral("/Posters/") + name, PosterOf(title));
        if (movie.series) {
            s.genres[m] = QStringLiteral("#");
            WriteFile(data + QStringLiteral("/TVSeries/%1/%1.dat").arg(movie.number, 6, 10, QLatin1Char('0')),
                      EpisodesOf(title));
        }
    }
    LastMovieId = 9;
    for (const auto& [relative, bytes] : OtherFiles())
        WriteFile(data + QLatin1Char('/') + relative, bytes);
    if (SaveDatabase(data + QStringLiteral("/kivo.dat"), false, false) != 1)
        return 1;
    Settings().DatabasePath = data;
    // The backups go where the settings say, as a user's do.
    Settings().Backups = root + QStringLiteral("/backups");
    return WriteSettingsNow() ? 0 : 1;
}

// The further databases as the Database page keeps them: listed and
// written to kivo.cfg at once.
bool ListDatabases(const QStringList& names)
{
    Store().databaseNames.clear();
    for (const QString& name : names)
        Store().databaseNames.append(name);
    Settings().Databases = names.join(QLatin1Char('|'));
    SetDatabaseList(names, 0);
    ResetFolderCache();
    return WriteSettingsNow();
}

// The stored list names exactly the database folders in databasesFolder
// (each folder once, none that is missing), and kivo.cfg stays private.
QStringList DatabaseListDisagreements(const QString& databasesFolder)
{
    QStringList problems;
    ResetSettingsStore(); // what kivo.cfg itself holds
    const QStringList names =
        GetSettingString(QStringLiteral("Settings"), QStringLiteral("Databases"), QStringLiteral("*")).split(QLatin1Char('|'));
    QStringList listed;
    for (qsizetype i = 1; i < names.size(); ++i)
        listed << DatabaseFolderName(names[i]);
    QStringList there =
        QDir(databasesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    listed.sort();
    there.sort();
    if (listed != there)
        problems << QStringLiteral("kivo.cfg lists the databases \"%1\", the folders are \"%2\"")
                        .arg(names.join(QLatin1Char('|')), there.join(QLatin1Char('|')));
    if (GetSettingInt(QStringLiteral("Settings"), QStringLiteral("CurrentDatabase"), 0) >= names.size())
        problems << QStringLiteral("kivo.cfg's current database is not listed");
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    if (QFile(GetConfigFolder() + QStringLiteral("/kivo.cfg")).permissions() & others)
        problems << QStringLiteral("kivo.cfg is readable by others");
    return problems;
}

QString BackupFolder(const QString& root)
{
    return root + QStringLiteral("/backups");
}

QString MakeFullBackup(const QString& root, bool allDatabases)
{
    FullBackupRequest backup;
    backup.backupFolder = BackupFolder(root);
    backup.sourceFolder = GetDatabaseFolder();
    backup.allDatabases = allDatabases;
    backup.name = allDatabases ? QStringLiteral("KIVO_BACKUP_ALL") : QStringLiteral("KIVO_BACKUP_ONE");
    FileJobReport report;
    const QString made = CreateFullBackup(backup, report);
    if (!report.Ok())
        std::fprintf(stderr, "%s\n", qPrintable(report.Text()));
    return made;
}

// The backup and restore jobs of the Backups page, the merge of the
// Database page and the automatic backup of a start. 2 for another job.
int RunBackupJob(const QString& job, const QString& root)
{
    FileJobReport report;
    if (job == QLatin1String("backup-full") || job == QLatin1String("backup-one")) {
        WatchJobStepsFromEnvironment();
        return MakeFullBackup(root, job == QLatin1String("backup-full")).isEmpty() ? 1 : 0;
    }
    if (job == QLatin1String("backup-dat")) {
        StartupBackupPlaces places;
        places.backupFolder = BackupFolder(root);
        places.configFolder = GetConfigFolder();
        places.dataFolder = GetDataFolder();
        places.currentDatabaseFolder = GetDatabaseFolder();
        QDir().mkpath(places.backupFolder);
        WatchJobStepsFromEnvironment();
        return MakeAutomaticBackup(places, 1, QString(), QDateTime::currentDateTime()).made ? 0 : 1;
    }
    if (job == QLatin1String("restore-dat")) {
        const QString copy = BackupFolder(root) + QStringLiteral("/MY_COPY.dat");
        QDir().mkpath(BackupFolder(root));
        if (!QFile::copy(GetDatabaseFolder() + QStringLiteral("/kivo.dat"), copy))
            return 1;
        const BackupEntry entry{QStringLiteral("MY_COPY"), copy, false, QFileInfo(copy).size()};
        WatchJobStepsFromEnvironment();
        return RestoreBackup(PlanRestore(entry, GetDataFolder(), GetDatabaseFolder()), report) ? 0 : 1;
    }
    if (job == QLatin1String("restore-one") || job == QLatin1String("restore-all")) {
        const bool all = job == QLatin1String("restore-all");
        const QString databases = GetDataFolder() + QStringLiteral("/Databases");
        if (all) {
            WriteFile(databases + QStringLiteral("/Other/notes.txt"), "the other database's notes");
            if (!ListDatabases({QStringLiteral("*"), QStringLiteral("Other")}))
                return 1;
        }
        const QString backup = MakeFullBackup(root, all);
        if (backup.isEmpty())
            return 1;
        QWidget page;
        DatabaseMaintenance jobs(&page);
        jobs.SetFinishPause(0);
        jobs.ReindexMovies();
        const BackupEntry entry{QFileInfo(backup).fileName().toUpper(), backup, true, TreeSize(backup)};
        const RestorePlan plan = PlanRestore(entry, GetDataFolder(), GetDatabaseFolder());
        if (plan.allDatabases != all)
            return 1;
        if (!all) {
            WatchJobStepsFromEnvironment();
            return RestoreBackup(plan, report) ? 0 : 1;
        }
        if (!QDir(databases).rename(QStringLiteral("Other"), QStringLiteral("Later"))
            || !ListDatabases({QStringLiteral("*"), QStringLiteral("Later")}))
            return 1;
        PageInSheet<CBackupsOptionsPage> shown;
        shown.Make()->SetFinishPause(0);
        if (!shown.Show()->SelectBackup(entry.name))
            return 1;
        WatchJobStepsFromEnvironment();
        shown.page->RestoreBackup();
        return PendingOptionsChanges().DatabaseListChanged ? 0 : 1;
    }
    if (job == QLatin1String("merge")) {
        const QString backup = MakeFullBackup(root, false);
        if (backup.isEmpty())
            return 1;
        WatchJobStepsFromEnvironment();
        if (MergeDatabase(backup + QStringLiteral("/kivo.dat"), true).status != DatabaseLoadStatus::Loaded)
            return 1;
        // Saved as the end of the program saves a changed collection.
        return SaveDatabase(GetDatabaseFolder() + QStringLiteral("/kivo.dat"), false, false) == 1 ? 0 : 1;
    }
    return 2;
}

int Run(const QString& job, const QString& root)
{
    StartAsTheProgramDoes(root);
    DatabaseLoadRequest request;
    request.path = GetDatabaseFolder() + QStringLiteral("/kivo.dat");
    if (LoadDatabaseFile(request).status != DatabaseLoadStatus::Loaded)
        return 1;
    AnsweredMessageBoxes yes(FancyResultYes);
    if (const int backupJob = RunBackupJob(job, root); backupJob != 2) {
        std::fflush(stdout);
        std::_Exit(backupJob);
    }
    WatchJobStepsFromEnvironment();
    if (job == QLatin1String("move")) {
        PageInSheet<CDatabaseOptionsPage> shown;
        shown.Make()->SetFolderChooser([&root](QWidget*, const QString&) { return root + QStringLiteral("/moved"); });
        shown.Show()->OnChooseLocation();
    } else {
        QWidget page;
        DatabaseMaintenance jobs(&page);
        jobs.SetFinishPause(0);
        if (job == QLatin1String("clear"))
            jobs.ClearDatabase(true);
        else if (job == QLatin1String("unused-pictures"))
            jobs.RemoveUnusedArtwork();
        else if (job == QLatin1String("unused-actors"))
            jobs.RemoveUnused(UnusedPersonKind::Actors);
        else if (job == QLatin1String("duplicate-actors"))
            jobs.FixDuplicateActors();
        else if (job == QLatin1String("duplicate-directors"))
            jobs.FixDuplicateDirectors();
        else if (job == QLatin1String("reserved"))
            jobs.RemoveReservedEntries();
        else if (job == QLatin1String("reindex"))
            jobs.ReindexMovies();
        else if (job == QLatin1String("renumber"))
            jobs.RenumberBySortOrder();
        else if (job == QLatin1String("cover-copy"))
            CopyCoversBesideMedia(CollectCoverCopyItems(), CoverCopyMode::UpdateAll);
        else if (job == QLatin1String("removed-media")) {
            WhenShown<CDeleteMoviesDialog>([](CDeleteMoviesDialog& checklist) {
                checklist.ToggleSelectAll();
                checklist.DeleteButton()->click();
            });
            jobs.RemoveEntriesWithRemovedMedia();
        }
        else
            return 2;
    }
    std::fflush(stdout);
    // Ends as a kill after the job would: nothing more is saved.
    std::_Exit(0);
}

// The files of the collection's records that lie under the number of a
// record made now.
QStringList RecordFilesOfANewRecord(const QString& data, const QSet<QByteArray>& recordFiles)
{
    const int movie = AddMovieRecord();
    const qint32 number = Store().movieId.Signed(movie);
    QStringList found;
    const QString series = QStringLiteral("TVSeries/%1/%1.dat").arg(number, 6, 10, QLatin1Char('0'));
    for (const QString& file : {QStringLiteral("Covers/") + MoviePictureName(number),
                                QStringLiteral("Posters/") + MoviePictureName(number),
                                QStringLiteral("Backdrops/") + MoviePictureName(number), series})
        if (recordFiles.contains(ReadFile(data + QLatin1Char('/') + file)))
            found << file;
    return found;
}

int Check(const QString& root, bool newRecord)
{
    const QString data = StartAsTheProgramDoes(root);
    QStringList problems;
    DatabaseLoadRequest request;
    request.path = data + QStringLiteral("/kivo.dat");
    if (LoadDatabaseFile(request).status != DatabaseLoadStatus::Loaded)
        problems << QStringLiteral("%1 does not load").arg(request.path);

    // Every record has its own pictures and series file.
    const MovieStore& s = Store();
    QSet<QByteArray> expected;
    for (const Movie& movie : kMovies) {
        const QString title = QString::fromUtf8(movie.title);
        if (title.isEmpty())
            continue;
        expected << CoverOf(title) << PosterOf(title);
        if (movie.series)
            expected << EpisodesOf(title);
    }
    for (int m = 0; m < s.SlotCount(); ++m) {
        const QString title = s.title[m];
        if (title.isEmpty())
            continue;
        const QString name = MoviePictureName(s.movieId.Signed(m));
        if (ReadFile(data + QStringLiteral("/Covers/") + name) != CoverOf(title))
            problems << QStringLiteral("%1 (number %2) does not show its own cover").arg(title).arg(s.movieId[m]);
        if (ReadFile(data + QStringLiteral("/Posters/") + name) != PosterOf(title))
            problems << QStringLiteral("%1 (number %2) does not show its own poster").arg(title).arg(s.movieId[m]);
        if (IsTVSeries(m)
            && ReadFile(data + QStringLiteral("/TVSeries/%1/%1.dat").arg(s.movieId[m], 6, 10, QLatin1Char('0')))
                   != EpisodesOf(title))
            problems << QStringLiteral("%1 lost its episodes").arg(title);
    }
    // A cover copied beside the media is whole.
    for (const Movie& movie : kMovies) {
        if (!movie.media)
            continue;
        const QString beside = root + QStringLiteral("/media/") + QFileInfo(QString::fromUtf8(movie.media)).completeBaseName()
                               + QStringLiteral(".jpg");
        if (QFileInfo::exists(beside) && ReadFile(beside) != CoverOf(QString::fromUtf8(movie.title)))
            problems << QStringLiteral("%1 is not %2's whole cover").arg(beside, QString::fromUtf8(movie.title));
    }
    // Every actor listed keeps the photo it had.
    for (const Actor& actor : kActors) {
        const QString key = QString::fromUtf8(actor.key);
        expected << PhotoOf(key);
        if (actor.photo && s.actorKeys.contains(key)
            && ReadFile(data + QStringLiteral("/Actors/%1.jpg").arg(key)) != PhotoOf(key))
            problems << QStringLiteral("actor %1 lost the photo").arg(key);
    }
    if (newRecord)
        for (const QString& file : RecordFilesOfANewRecord(data, expected))
            problems << QStringLiteral("a new record finds %1 under its number").arg(file);
    for (const auto& [relative, bytes] : OtherFiles())
        expected << bytes;
    problems << DatabaseListDisagreements(data + QStringLiteral("/Databases"));

    // Nothing the collection or the user had is gone for good (it may lie
    // under another name, at the new location or in the trash), and no
    // hidden partial file is left anywhere.
    QSet<QByteArray> found;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.fileName().startsWith(QLatin1String(".kivo-")) || entry.fileName().contains(QLatin1String(".kivo-part-")))
            problems << QStringLiteral("hidden partial entry left: %1").arg(entry.filePath());
        if (entry.fileName().endsWith(QLatin1String(".journal")) && entry.fileName().startsWith(QLatin1String("file-job-")))
            problems << QStringLiteral("unsettled journal left: %1").arg(entry.filePath());
        if (entry.isFile() && !entry.isSymLink() && entry.size() < 4096)
            found << ReadFile(entry.filePath());
    }
    for (const QByteArray& bytes : std::as_const(expected))
        if (!found.contains(bytes) && bytes != PhotoOf(QString()))
            problems << QStringLiteral("lost: \"%1\"").arg(QString::fromUtf8(bytes));
    problems.sort();
    for (const QString& problem : std::as_const(problems))
        std::printf("%s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("setup"))
        return Setup(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("run"))
        return Run(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("check"))
        return Check(args[2], false);
    if (args.size() == 4 && args[1] == QLatin1String("check") && args[3] == QLatin1String("new"))
        return Check(args[2], true);
    std::fprintf(stderr, "usage: %s setup <root> | run <job> <root> | check <root> [new]\n", argv[0]);
    return 2;
}
