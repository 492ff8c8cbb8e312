/*
 * Runs the backup jobs against real files in a test tree: listing, naming, creating, restoring and
 * deleting backups, and refusing unfit backup folders. The fixture saves a small database under
 * the base location; the tests then make or forge backups beside it and compare names, messages
 * and file contents around a job. Failures come from a copy hook that can return an error number
 * or disturb the files, or from folders that are read-only or limited in size. The hook is shared
 * state and has to be cleared after use. The rule behind the failure tests is that a failed create
 * leaves no partial backup and a failed restore leaves the live files as they were.
 */
#include "app/Folders.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "options/BackupJobs.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/options/support/FileFixtures.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SmallFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// A base location with the default database (two movies, a cover, a
// poster, an actor photo, a series file) and a second database, and a
// backup folder beside it.
class BackupJobsTest : public StoreTest
{
protected:
    // The base class goes first, because AddMovie and the paths rest on what it provides. The
    // second database is a byte copy of the first, so it can be written only after SaveDatabase
    // has made the file.
    void SetUp() override
    {
        StoreTest::SetUp();
        QDir().mkpath(base());
        AddMovie(QStringLiteral("Alien"));
        AddMovie(QStringLiteral("Brazil"));
        ASSERT_EQ(SaveDatabase(base("kivo.dat"), false, false), 1);
        // The pictures are short texts: the jobs copy bytes whatever they mean, and texts keep the
        // comparisons and the size sum in the list test easy to follow.
        write(base("Covers/000000.jpg"), "cover 0");
        write(base("Posters/000001.jpg"), "poster 1");
        write(base("Actors/nm0000244.jpg"), "photo");
        write(base("TVSeries/000001/000001.dat"), "series");
        write(base("Databases/Second/kivo.dat"), liveDatabase());
        write(base("Databases/Second/Covers/000000.jpg"), "second cover");
        QDir().mkpath(backups());
    }
    // The hook is set through a free function and would outlive the test object. Clearing it here
    // covers a test that stops at a failed ASSERT before its own reset.
    void TearDown() override
    {
        SetFileJobCopyHook({});
        StoreTest::TearDown();
    }

    // Without an argument this gives the base location itself, with no slash at its end; the
    // folder refusal test adds that slash on purpose as a case of its own.
    QString base(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? DataFolder() : DataFolder() + QLatin1Char('/') + relative;
    }
    // The backup folder is a sibling of the data folder, not a child of it. That keeps it
    // acceptable to BackupFolderRefusal and keeps the backups out of what liveFiles() collects.
    QString backups(const QString& relative = QString()) const
    {
        const QString folder = tree->path(QStringLiteral("backups"));
        return relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative;
    }
    static void write(const QString& path, const QByteArray& bytes) { WriteFixtureFile(path, bytes); }
    static QByteArray read(const QString& path) { return ReadFixtureFile(path); }
    QByteArray liveDatabase() const { return read(base("kivo.dat")); }

    // Everything the live base location holds, by relative path.
    QMap<QString, QByteArray> liveFiles() const
    {
        // Folders are not recorded, only the files in them, so an empty folder left behind would
        // not show in a comparison. Hidden files are included, so a leftover temporary file with a
        // leading dot makes the comparison fail.
        QMap<QString, QByteArray> files;
        // A std::function is used because the lambda calls itself by name, which a lambda held in
        // an auto variable cannot do through its own capture.
        const std::function<void(const QString&)> walk = [&](const QString& folder) {
            for (const QFileInfo& entry :
                 QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (entry.isDir())
                    walk(entry.filePath());
                else
                    files.insert(QDir(base()).relativeFilePath(entry.filePath()), read(entry.filePath()));
            }
        };
        walk(base());
        return files;
    }

    // The fixed default name lets tests state exact names, and a second call with it runs into the
    // first backup on purpose. The check is an EXPECT because ASSERT can't be used in a function
    // that returns a value; on failure the report's text is printed and the caller gets whatever
    // path came back.
    QString makeBackup(bool all, const QString& name = QStringLiteral("KIVO_BACKUP_20240515_1400"))
    {
        FileJobReport report;
        const QString made = CreateFullBackup({backups(), base(), all, name}, report);
        EXPECT_TRUE(report.Ok()) << report.Text().toStdString();
        return made;
    }
};

// A folder counts as a backup when it holds both "kivo.dat" and "Covers", so "no covers" and "no
// database" are each one half short. A file counts by its "dat" ending in either case: "older.DAT"
// is listed as "OLDER", without the ending and in capitals. "kivo.dat" is passed over in spite of
// its ending.
TEST_F(BackupJobsTest, ListShowsFullAndDataOnlyBackupsButNeverTheFolderItself)
{
    makeBackup(false);
    write(backups("KIVO_BACKUP_20240101_0900_ALL_DATABASES/kivo.dat"), "x");
    QDir().mkpath(backups("KIVO_BACKUP_20240101_0900_ALL_DATABASES/Covers"));
    write(backups("no covers/kivo.dat"), "x");
    write(backups("no database/Covers/a.jpg"), "x");
    write(backups("AUTO_BACKUP_20240510.dat"), "auto");
    write(backups("notes.txt"), "a text file, never listed nor deleted as a backup");
    write(backups("photo.JPG"), "a picture");
    write(backups("older.DAT"), "an older data-only backup");
    write(backups("kivo.dat"), "a database lying in the folder itself");
    // Both links would qualify by what they point to or are called: one ends in ".dat", the other
    // leads to a folder with a database and covers. Neither may be listed, or deleting and
    // restoring could reach things outside the backup folder.
    ASSERT_TRUE(QFile::link(backups("notes.txt"), backups("link.dat")));
    ASSERT_TRUE(QFile::link(base(), backups("linked base")));

    const std::vector<BackupEntry> entries = ListBackups(backups());
    QStringList names;
    // The slash marks folder entries, so one list comparison checks the name, the order and the
    // kind at once.
    for (const BackupEntry& entry : entries)
        names.append(entry.name + (entry.folder ? QStringLiteral("/") : QString()));
    EXPECT_EQ(names, (QStringList{QStringLiteral("AUTO_BACKUP_20240510"),
                                  QStringLiteral("KIVO_BACKUP_20240101_0900_ALL_DATABASES/"),
                                  QStringLiteral("KIVO_BACKUP_20240515_1400/"), QStringLiteral("OLDER")}));
    // A data-only backup has the size of its file, here the 4 bytes of "auto". A full backup sums
    // its files through the subfolders: the database plus "cover 0" (7), "poster 1" (8), "photo"
    // (5) and "series" (6), that is 26 bytes on top of the database.
    EXPECT_EQ(entries[0].size, 4);
    EXPECT_EQ(entries[2].size, qint64(liveDatabase().size()) + 7 + 8 + 5 + 6);
}

// A backup folder inside the data would be copied into its own backups, and one above the data
// would have the live files among its entries. The refusal therefore looks at both directions, and
// at links by where they lead.
TEST_F(BackupJobsTest, BackupFolderMayNotBeOrOverlapTheDataOrHoldADatabase)
{
    write(tree->path(QStringLiteral("elsewhere/kivo.dat")), "x");
    QDir().mkpath(base("Databases"));
    ASSERT_TRUE(QFile::link(base("Databases"), tree->path(QStringLiteral("into the data"))));
    struct Case {
        QString folder;
        bool refused;
    };
    // Folders that do not exist yet appear on both sides: one beside the data is accepted, while
    // "Backups" inside the base location is refused by its path alone.
    const Case cases[] = {
        {backups(), false},
        {tree->path(QStringLiteral("not yet made")), false},
        {QString(), true},
        {base(), true},
        {base() + QStringLiteral("/"), true},
        {base("Databases"), true},
        {base("Backups"), true},
        {tree->path(), true}, // holds the base location
        {tree->path(QStringLiteral("elsewhere")), true},
        {tree->path(QStringLiteral("into the data")), true}, // a link into the base location
    };
    // BackupFolderRefusal returns the reason as text, and an empty text means the folder is
    // accepted.
    for (const Case& c : cases)
        EXPECT_EQ(!BackupFolderRefusal(c.folder, base()).isEmpty(), c.refused) << c.folder.toStdString();
}

// The three backups ask for the same name. The number is added by what already exists in the
// folder, so the third becomes "_3" although it is of the other kind, with all databases. Nothing
// is overwritten, and the list shows three entries.
TEST_F(BackupJobsTest, CreateCopiesTheDatabaseAndItsArtworkAndTwoInOneMinuteStayTwo)
{
    const QString first = makeBackup(false);
    const QString second = makeBackup(false);
    const QString all = makeBackup(true);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("KIVO_BACKUP_20240515_1400"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("KIVO_BACKUP_20240515_1400_2"));
    EXPECT_EQ(QFileInfo(all).fileName(), QStringLiteral("KIVO_BACKUP_20240515_1400_3"));
    EXPECT_EQ(read(first + "/kivo.dat"), liveDatabase());
    EXPECT_EQ(read(first + "/Covers/000000.jpg"), "cover 0");
    EXPECT_EQ(read(first + "/Posters/000001.jpg"), "poster 1");
    EXPECT_EQ(read(first + "/Actors/nm0000244.jpg"), "photo");
    EXPECT_EQ(read(first + "/TVSeries/000001/000001.dat"), "series");
    // Without the all-databases flag the "Databases" folder is left out, although it lies inside
    // the base location that is being copied.
    EXPECT_FALSE(QFileInfo::exists(first + "/Databases"));
    EXPECT_EQ(read(all + "/Databases/Second/Covers/000000.jpg"), "second cover");
    EXPECT_EQ(ListBackups(backups()).size(), 3u);

    // Date and time are padded with zeros, so 3:04 on 2 January 2026 gives "20260102_0304" and
    // names of the same form sort by age. The suffix is appended as it is.
    EXPECT_EQ(FullBackupName(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), QStringLiteral("_default")),
              QStringLiteral("KIVO_BACKUP_20260102_0304_default"));
}

TEST_F(BackupJobsTest, CreateThatFailsLeavesNoBackupAndSaysWhatFailed)
{
    // A cover that vanishes while it is copied.
    SetFileJobCopyHook([](const QString& from, const QString&) {
        // The hook gets the source and the target of a copy. It returns 0, so no error is
        // injected: the failure comes from the copy itself, which finds its source gone.
        if (from.endsWith(QStringLiteral("000001.jpg")))
            QFile::remove(from);
        return 0;
    });
    FileJobReport vanished;
    EXPECT_TRUE(CreateFullBackup({backups(), base(), false, QStringLiteral("B")}, vanished).isEmpty());
    EXPECT_TRUE(vanished.Text().contains(QStringLiteral("Posters/000001.jpg"))) << vanished.Text().toStdString();
    EXPECT_TRUE(ListBackups(backups()).empty());
    // ListBackups would pass over a half-made folder without covers, so an empty list alone proves
    // little. Reading the folder directly, hidden entries included, shows that the remains were
    // removed.
    EXPECT_TRUE(QDir(backups()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // A database without covers yet, whose backup cannot get its "Covers"
    // (by which backups are known): a failure, not a backup never listed.
    SetFileJobCopyHook([](const QString&, const QString& to) {
        // A plain file named "Covers" is put beside the copied database, so a folder of that name
        // can't be made there. It also has to be gone afterwards, as the empty folder below shows.
        if (to.endsWith(QStringLiteral("/kivo.dat")))
            WriteFixtureFile(QFileInfo(to).path() + QStringLiteral("/Covers"), "in the way");
        return 0;
    });
    // With the source folder removed there are no covers to copy, so the job has to make an empty
    // "Covers" by itself; that is the step this case makes fail.
    QDir(base("Covers")).removeRecursively();
    FileJobReport noCovers;
    EXPECT_TRUE(CreateFullBackup({backups(), base(), false, QStringLiteral("N")}, noCovers).isEmpty());
    EXPECT_TRUE(noCovers.Text().contains(QStringLiteral("Covers"))) << noCovers.Text().toStdString();
    EXPECT_TRUE(QDir(backups()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // The cases below are to fail for reasons of their own, so the hook must be out of the way
    // first.
    SetFileJobCopyHook({});

    // No database file: nothing to back up.
    FileJobReport missing;
    EXPECT_TRUE(CreateFullBackup({backups(), base("Databases/none"), false, QStringLiteral("C")}, missing).isEmpty());
    EXPECT_TRUE(missing.Text().contains(QStringLiteral("database file is missing")));

    // A read-only backup folder.
    const QString folder = backups();
    const QString source = base();
    // The lambda returns its verdict as a bool instead of using EXPECT, and the runner turns it
    // into a ReadOnlyRun result.
    const ReadOnlyRun run = RunWithReadOnlyFolder(folder, [&] {
        FileJobReport report;
        return CreateFullBackup({folder, source, false, QStringLiteral("D")}, report).isEmpty()
               && report.Text().contains(QStringLiteral("Read-only file system"));
    });
    // Where no read-only folder can be set up, this part is passed over without GTEST_SKIP, which
    // would mark the whole test as skipped although the cases above have run.
    if (run != ReadOnlyRun::Unavailable) {
        EXPECT_EQ(run, ReadOnlyRun::Passed);
    }
}

// One cover of 512 KiB can't fit into a folder of 128 KiB, so the copy must run out of space
// however small the rest is. The folder is read inside the lambda, while the limit is in force,
// and must be empty again.
TEST_F(BackupJobsTest, CreateOnAFullDiskSaysSo)
{
    write(base("Covers/big.jpg"), QByteArray(512 * 1024, 'b'));
    const QString folder = backups();
    const QString source = base();
    const ReadOnlyRun run = RunWithSmallFolder(folder, 128 * 1024, [&] {
        FileJobReport report;
        const bool refused = CreateFullBackup({folder, source, false, QStringLiteral("E")}, report).isEmpty();
        return refused && report.Text().contains(QStringLiteral("No space left on device"))
               && QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    });
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no size-limited folder here";
    EXPECT_EQ(run, ReadOnlyRun::Passed);
}

TEST_F(BackupJobsTest, RestoreOfAFullBackupSwapsEverythingAndKeepsTheOldData)
{
    const QString made = makeBackup(false);
    // The state is taken after the backup and before the changes, so it is exactly what the
    // restore has to bring back.
    const QMap<QString, QByteArray> before = liveFiles();
    // Changes after the backup: a new cover, a changed poster.
    write(base("Covers/000002.jpg"), "new cover");
    write(base("Posters/000001.jpg"), "changed poster");

    const std::vector<BackupEntry> entries = ListBackups(backups());
    ASSERT_EQ(entries.size(), 1u);
    const RestorePlan plan = PlanRestore(entries[0], base(), base());
    EXPECT_FALSE(plan.allDatabases);
    FileJobReport report;
    ASSERT_TRUE(RestoreBackup(plan, report)) << report.Text().toStdString();

    QMap<QString, QByteArray> after = liveFiles();
    QMap<QString, QByteArray> kept;
    for (auto it = after.begin(); it != after.end();) {
        // Splits the live files into the restored ones and the ones kept aside. "before_restore/"
        // has 15 characters, so "before_restore/Covers/000002.jpg" becomes "Covers/000002.jpg".
        // erase() returns the next element, which is why the iterator moves on only in the other
        // branch.
        if (it.key().startsWith(QStringLiteral("before_restore/"))) {
            kept.insert(it.key().mid(15), it.value());
            it = after.erase(it);
        } else {
            ++it;
        }
    }
    // The comparison covers more than the backup holds: the second database was not part of it, so
    // it must have stayed in place untouched.
    EXPECT_EQ(after, before);
    EXPECT_EQ(kept.value(QStringLiteral("Covers/000002.jpg")), "new cover");
    EXPECT_EQ(kept.value(QStringLiteral("Posters/000001.jpg")), "changed poster");
    EXPECT_TRUE(kept.contains(QStringLiteral("kivo.dat")));
    (void)made;
}

TEST_F(BackupJobsTest, RestoreThatCannotCopyEverythingLeavesTheLiveDataWhole)
{
    makeBackup(false);
    write(base("Covers/000002.jpg"), "new cover");
    const QMap<QString, QByteArray> before = liveFiles();
    // The plan is made once and used for each fault, which works because a failed restore must not
    // change the live data the next round starts from.
    const RestorePlan plan = PlanRestore(ListBackups(backups())[0], base(), base());

    struct Fault {
        const char* what;
        FileJobCopyHook hook;
        QString expected;
    };
    // A hook that returns an error number makes that copy fail with the system's text for it, such
    // as ENOSPC for a full disk. The vanishing file is deleted from the backup and stays gone in
    // the next round; that doesn't matter there, because the last hook fails whichever file is
    // copied first.
    const Fault faults[] = {
        {"disk full", [](const QString& from, const QString&) { return from.endsWith("Covers/000000.jpg") ? ENOSPC : 0; },
         QStringLiteral("No space left on device")},
        {"vanishing file",
         [](const QString& from, const QString&) {
             if (from.endsWith(QStringLiteral("Actors/nm0000244.jpg")))
                 QFile::remove(from);
             return 0;
         },
         QStringLiteral("Actors/nm0000244.jpg")},
        {"unreadable", [](const QString&, const QString&) { return EIO; }, QStringLiteral("Input/output error")},
    };
    for (const Fault& fault : faults) {
        SetFileJobCopyHook(fault.hook);
        FileJobReport report;
        EXPECT_FALSE(RestoreBackup(plan, report)) << fault.what;
        EXPECT_TRUE(report.Text().contains(fault.expected)) << fault.what << ": " << report.Text().toStdString();
        // Since liveFiles() walks the whole base location, this also fails if files of an aborted
        // restore or of "before_restore" are left behind.
        EXPECT_EQ(liveFiles(), before) << fault.what;
    }
    SetFileJobCopyHook({});

    // The backup's database gone: refused before anything is touched.
    QFile::remove(plan.entry.path + "/kivo.dat");
    FileJobReport gone;
    EXPECT_FALSE(RestoreBackup(plan, gone));
    EXPECT_TRUE(gone.Text().contains(QStringLiteral("database file is missing")));
    EXPECT_EQ(liveFiles(), before);
}

TEST_F(BackupJobsTest, RestoreIntoAReadOnlyDataFolderIsReported)
{
    makeBackup(false);
    const RestorePlan plan = PlanRestore(ListBackups(backups())[0], base(), base());
    const QMap<QString, QByteArray> before = liveFiles();
    // The backup folder stays writable here; what fails is writing beside the live data, where a
    // restore has to put its files.
    const ReadOnlyRun run = RunWithReadOnlyFolder(base(), [&] {
        FileJobReport report;
        return !RestoreBackup(plan, report) && report.Text().contains(QStringLiteral("Read-only file system"));
    });
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no read-only folder here";
    EXPECT_EQ(run, ReadOnlyRun::Passed);
    EXPECT_EQ(liveFiles(), before);
}

// The backup is made on the normal disk, with a cover of 512 KiB, and restored into a folder
// limited to 256 KiB. The live files are small enough to fit, so the space runs out during the
// restore and not while the case is set up.
TEST_F(BackupJobsTest, RestoreOntoAFullDiskLeavesTheLiveDataWhole)
{
    write(base("Covers/big.jpg"), QByteArray(512 * 1024, 'b'));
    makeBackup(false);
    const BackupEntry entry = ListBackups(backups())[0];
    const QByteArray database = liveDatabase();
    // The live database on a disk that holds it but not a second copy of
    // the backup's pictures.
    const QString small = tree->path(QStringLiteral("small"));
    QDir().mkpath(small);
    const ReadOnlyRun run = RunWithSmallFolder(small, 256 * 1024, [&] {
        // The live files are written inside the lambda, where the limited folder is in force, and
        // closed so that their bytes have left Qt's buffers before the restore touches them. A
        // setup that fails returns false and doesn't pass as a refused restore.
        QFile live(small + QStringLiteral("/kivo.dat"));
        if (!live.open(QIODevice::WriteOnly) || live.write(database) != database.size())
            return false;
        live.close();
        QDir().mkpath(small + QStringLiteral("/Covers"));
        QFile cover(small + QStringLiteral("/Covers/000000.jpg"));
        if (!cover.open(QIODevice::WriteOnly) || cover.write("live cover") != 10)
            return false;
        cover.close();
        // The plan is filled in by hand, because the target is neither the base location nor one
        // of its databases. The all-databases flag keeps its default.
        RestorePlan plan;
        plan.entry = entry;
        plan.target = small;
        FileJobReport report;
        const bool restored = RestoreBackup(plan, report);
        QFile kept(small + QStringLiteral("/kivo.dat"));
        QFile keptCover(small + QStringLiteral("/Covers/000000.jpg"));
        kept.open(QIODevice::ReadOnly);
        keptCover.open(QIODevice::ReadOnly);
        // The exact list matters: besides the two live entries, neither a half-copied folder nor a
        // "before_restore" may remain.
        const QStringList left = QDir(small).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        return !restored && report.Text().contains(QStringLiteral("No space left on device")) && kept.readAll() == database
               && keptCover.readAll() == "live cover"
               && left == QStringList({QStringLiteral("Covers"), QStringLiteral("kivo.dat")});
    });
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no size-limited folder here";
    EXPECT_EQ(run, ReadOnlyRun::Passed);
}

// A data-only backup is a single file, so the replaced database is kept as the file
// "before_restore.dat" and not in a folder, and the pictures stay as they are.
TEST_F(BackupJobsTest, DataOnlyRestoreTakesOnlyADatabaseFileAndKeepsTheOldOne)
{
    const QByteArray live = liveDatabase();
    // An older state of the database as an automatic backup.
    Store().title[1] = QStringLiteral("Brazil (1985)");
    ASSERT_EQ(SaveDatabase(backups("AUTO_BACKUP_20240510.dat"), true, false), 1);
    write(backups("notes.txt"), "a text file");
    // The first half of a real database begins like a good one, so looking at its start is not
    // enough to refuse it; the file has to be checked as a whole.
    write(backups("cut.dat"), QByteArray(live).left(live.size() / 2));

    for (const QString& name : {QStringLiteral("notes.txt"), QStringLiteral("cut.dat")}) {
        // The entries are built by hand, because ListBackups would not offer "notes.txt".
        // RestoreBackup must refuse it without relying on the list having filtered it.
        const BackupEntry entry{name.toUpper(), backups(name), false, 0};
        FileJobReport report;
        EXPECT_FALSE(RestoreBackup(PlanRestore(entry, base(), base()), report)) << name.toStdString();
        EXPECT_TRUE(report.Text().contains(QStringLiteral("not a whole database file"))) << report.Text().toStdString();
        EXPECT_EQ(liveDatabase(), live);
    }

    const BackupEntry entry{QStringLiteral("AUTO_BACKUP_20240510"), backups("AUTO_BACKUP_20240510.dat"), false, 0};
    FileJobReport report;
    ASSERT_TRUE(RestoreBackup(PlanRestore(entry, base(), base()), report)) << report.Text().toStdString();
    EXPECT_EQ(liveDatabase(), read(backups("AUTO_BACKUP_20240510.dat")));
    EXPECT_EQ(read(base("before_restore.dat")), live);
    EXPECT_EQ(read(base("Covers/000000.jpg")), "cover 0");
}

TEST_F(BackupJobsTest, RestoreOfAllDatabasesReplacesTheOtherDatabasesToo)
{
    const QString made = makeBackup(true);
    write(base("Databases/Third/kivo.dat"), liveDatabase());
    write(base("Databases/Second/Covers/000000.jpg"), "changed");
    const std::vector<BackupEntry> entries = ListBackups(backups());
    // The current database is the second one, yet the target is the base location: a backup of all
    // databases goes back to where all of them live, whichever is open.
    const RestorePlan plan = PlanRestore(entries[0], base(), base("Databases/Second"));
    EXPECT_TRUE(plan.allDatabases);
    EXPECT_EQ(plan.target, base());
    FileJobReport report;
    ASSERT_TRUE(RestoreBackup(plan, report)) << report.Text().toStdString();
    EXPECT_EQ(read(base("Databases/Second/Covers/000000.jpg")), "second cover");
    // A database added after the backup is not mixed into the restored set. It moves to
    // "before_restore" with the rest of the replaced data, so it isn't lost.
    EXPECT_FALSE(QFileInfo::exists(base("Databases/Third")));
    EXPECT_EQ(read(base("before_restore/Databases/Third/kivo.dat")), liveDatabase());
    (void)made;
}

TEST_F(BackupJobsTest, DeleteTakesOnlyEntriesOfTheBackupFolder)
{
    makeBackup(false);
    write(backups("AUTO_BACKUP_20240510.dat"), "auto");
    std::vector<BackupEntry> entries = ListBackups(backups());
    ASSERT_EQ(entries.size(), 2u);

    // Each entry fails in its own way: the live data, the backup folder itself, a path that begins
    // inside the folder but leads back to it through "..", and a folder inside a backup. Only
    // direct children of the backup folder may be deleted, so comparing the start of the path
    // would not be enough.
    const BackupEntry foreign[] = {
        {QStringLiteral("DATA"), base(), true, 0},
        {QStringLiteral("BACKUPS"), backups(), true, 0},
        {QStringLiteral("UP"), backups("KIVO_BACKUP_20240515_1400/.."), true, 0},
        {QStringLiteral("DEEP"), backups("KIVO_BACKUP_20240515_1400/Covers"), true, 0},
    };
    for (const BackupEntry& entry : foreign) {
        FileJobReport report;
        EXPECT_FALSE(DeleteBackup(entry, backups(), report)) << entry.name.toStdString();
        EXPECT_FALSE(report.Ok());
    }
    EXPECT_EQ(ListBackups(backups()).size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(base("kivo.dat")));

    for (const BackupEntry& entry : entries) {
        FileJobReport report;
        EXPECT_TRUE(DeleteBackup(entry, backups(), report)) << report.Text().toStdString();
    }
    EXPECT_TRUE(ListBackups(backups()).empty());
    // Deleting the last backup leaves the backup folder itself in place.
    EXPECT_TRUE(QFileInfo::exists(backups()));
}

} // namespace
