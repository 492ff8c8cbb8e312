// The backups of start-up: their names, what is copied where, and when the
// automatic backup is due (with an injected clock).
#include "app/StartupBackups.h"

#include "tests/support/FileMode.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The first tests check the functions that build names and dates from plain values; the later ones
// run the backups on a temporary tree and compare the copied bytes. StartupBackupPlaces carries
// the folders, the database name and the database count into the calls, so a test changes a
// scenario by editing that structure before the call. This fixed moment is passed in as the
// current time, which makes day counts and dated file names repeatable.
const QDateTime kNow(QDate(2024, 1, 31), QTime(10, 0));

// Versions are padded to three digits, so 7 becomes V007. The pre-upgrade name has its own
// underscore before the name part, which remains when the part is empty, whereas the automatic
// name adds none and relies on the part to bring it.
TEST(StartupBackupNames, AreExactlyTheProgramsNames)
{
    struct Case
    {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {PreUpgradeBackupName(540, QString()), QStringLiteral("UPDATE_BACKUP_V540_.dat")},
        {PreUpgradeBackupName(540, QStringLiteral("MY_FILMS#_2")), QStringLiteral("UPDATE_BACKUP_V540_MY_FILMS#_2.dat")},
        {PreUpgradeBackupName(99, QString()), QStringLiteral("UPDATE_BACKUP_V099_.dat")},
        {OtherDatabaseBackupName(540, QStringLiteral("KIDS")), QStringLiteral("BACKUP_UPDATE_V540_KIDS.dat")},
        {ConfigBackupName(540), QStringLiteral("CONFIG_BACKUP_UPDATE_V540.cfg")},
        {ConfigBackupName(7), QStringLiteral("CONFIG_BACKUP_UPDATE_V007.cfg")},
        {AutomaticBackupName(QDate(2024, 1, 31), QString()), QStringLiteral("AUTO_BACKUP_20240131.dat")},
        {AutomaticBackupName(QDate(2024, 1, 5), QStringLiteral("_My_films#_2")),
         QStringLiteral("AUTO_BACKUP_20240105_My_films#_2.dat")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected);
}

// With one database both parts are empty, whatever its name. With more, blanks become "_" and
// characters such as ":" or "/" become "#", so "My films: 2" turns into "My_films#_2". The
// pre-upgrade part is then put in capitals, including letters such as "Ä", and the automatic part
// gets a leading "_".
TEST(StartupBackupNames, NamePartsFollowTheDatabaseCount)
{
    struct Case
    {
        QString database;
        int count;
        QString preUpgrade;
        QString automatic;
    };
    const Case cases[] = {
        {QStringLiteral("default"), 1, QString(), QString()},
        {QStringLiteral("My films: 2"), 1, QString(), QString()},
        {QStringLiteral("My films: 2"), 3, QStringLiteral("MY_FILMS#_2"), QStringLiteral("_My_films#_2")},
        {QStringLiteral("a/b\\c?d*e\"f%g>h<i|j"), 2, QStringLiteral("A#B#C#D#E#F#G#H#I#J"),
         QStringLiteral("_a#b#c#d#e#f#g#h#i#j")},
        {QStringLiteral("Ärzte films"), 2, QStringLiteral("ÄRZTE_FILMS"), QStringLiteral("_Ärzte_films")},
    };
    for (const Case& c : cases) {
        StartupBackupPlaces places;
        places.currentDatabaseName = c.database;
        places.databaseCount = c.count;
        EXPECT_EQ(CurrentPreUpgradeNamePart(places), c.preUpgrade) << c.database.toStdString();
        EXPECT_EQ(AutomaticNamePart(places), c.automatic) << c.database.toStdString();
    }
}

// An OLE date counts days from 30 December 1899, with the time as a fraction: 31 January 2024 is
// day 45322 and 10:00 is 10/24, or 0.416667. One unit of the sixth decimal is about 0.09 seconds,
// so differences of a second survive.
TEST(StartupBackupNames, LastSavedIsTheOleDateWithSixDecimals)
{
    EXPECT_EQ(LastSavedText(kNow), QStringLiteral("45322.416667"));
    EXPECT_EQ(LastSavedText(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), QStringLiteral("0.000000"));
}

class StartupBackupFiles : public ::testing::Test
{
protected:
    // Starts with a single database that lies directly in the data folder. Further databases have
    // their own folders below data/Databases, and tests that use one as the current database
    // change the folder, the name and the count together.
    void SetUp() override
    {
        places.backupFolder = tree.path(QStringLiteral("Backups"));
        places.configFolder = tree.path(QStringLiteral("config"));
        places.dataFolder = tree.path(QStringLiteral("data"));
        places.currentDatabaseFolder = tree.path(QStringLiteral("data"));
        places.currentDatabaseName = QStringLiteral("default");
        places.databaseCount = 1;
        QDir().mkpath(places.backupFolder);
        tree.writeFile(QStringLiteral("data/kivo.dat"), "current database");
        tree.writeFile(QStringLiteral("config/kivo.cfg"), "configuration");
    }

    QByteArray backup(const QString& name) const { return tree.readFile(QStringLiteral("Backups/") + name); }

    TempTree tree;
    StartupBackupPlaces places;
};

TEST_F(StartupBackupFiles, PreUpgradeCopiesDatabaseAndConfiguration)
{
    // A file of the same name is already there. QFile::copy refuses an existing target, so the
    // backup has to replace it explicitly or the old content would remain.
    tree.writeFile(QStringLiteral("Backups/UPDATE_BACKUP_V540_.dat"), "an older copy");

    // Only the name of the current database's copy is returned; the configuration copy is not
    // mentioned in the result.
    EXPECT_EQ(MakePreUpgradeBackups(places, 540, false), QStringLiteral("UPDATE_BACKUP_V540_.dat"));

    EXPECT_EQ(backup(QStringLiteral("UPDATE_BACKUP_V540_.dat")), "current database");
    EXPECT_EQ(backup(QStringLiteral("configs/CONFIG_BACKUP_UPDATE_V540.cfg")), "configuration");
    EXPECT_EQ(tree.readFile(QStringLiteral("data/kivo.dat")), "current database");
}

TEST_F(StartupBackupFiles, TheConfigurationCopyIsTheOwnersAlone)
{
    // With this umask new files would normally be readable by all, and so is the source after the
    // chmod. QFile::copy carries the source's permissions over, so 0600 and 0700 can only come
    // from permissions set on purpose.
    const mode_t umaskBefore = ::umask(022);
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path(QStringLiteral("config/kivo.cfg"))).constData(), 0644), 0);
    MakePreUpgradeBackups(places, 540, false);
    const auto mode = [this](const QString& relative) { return FileMode(tree.path(relative)); };
    EXPECT_EQ(mode(QStringLiteral("Backups/configs/CONFIG_BACKUP_UPDATE_V540.cfg")), 0600);
    EXPECT_EQ(mode(QStringLiteral("Backups/configs")), 0700);
    ::umask(umaskBefore);
}

TEST_F(StartupBackupFiles, PreUpgradeOfEveryDatabase)
{
    tree.writeFile(QStringLiteral("data/Databases/Kids films/kivo.dat"), "kids");
    tree.writeFile(QStringLiteral("data/Databases/music/kivo.dat"), "music");
    QDir().mkpath(tree.path(QStringLiteral("data/Databases/empty")));
    places.currentDatabaseFolder = tree.path(QStringLiteral("data/Databases/music"));
    places.currentDatabaseName = QStringLiteral("music");
    places.databaseCount = 4;

    EXPECT_EQ(MakePreUpgradeBackups(places, 540, true), QStringLiteral("UPDATE_BACKUP_V540_MUSIC.dat"));

    EXPECT_EQ(backup(QStringLiteral("UPDATE_BACKUP_V540_MUSIC.dat")), "music");
    EXPECT_EQ(backup(QStringLiteral("BACKUP_UPDATE_V540_KIDS_FILMS.dat")), "kids");
    EXPECT_EQ(backup(QStringLiteral("BACKUP_UPDATE_V540_MUSIC.dat")), "music");
    EXPECT_FALSE(QFileInfo::exists(places.backupFolder + QStringLiteral("/BACKUP_UPDATE_V540_EMPTY.dat")));
}

TEST_F(StartupBackupFiles, OnlyTheCurrentDatabaseWithoutTheAllDatabasesSetting)
{
    tree.writeFile(QStringLiteral("data/Databases/other/kivo.dat"), "other");
    MakePreUpgradeBackups(places, 540, false);
    EXPECT_FALSE(QFileInfo::exists(places.backupFolder + QStringLiteral("/BACKUP_UPDATE_V540_OTHER.dat")));
}

TEST_F(StartupBackupFiles, AFailedCopyIsNotReported)
{
    // Without its source the database copy fails and the returned name is empty, so a caller can
    // tell that there is no backup to announce.
    QFile::remove(tree.path(QStringLiteral("data/kivo.dat")));
    EXPECT_TRUE(MakePreUpgradeBackups(places, 540, false).isEmpty());
    // The other copies are still made.
    EXPECT_EQ(backup(QStringLiteral("configs/CONFIG_BACKUP_UPDATE_V540.cfg")), "configuration");

    // The backup folder is placed below what becomes a regular file on the next line, so it cannot
    // be created, even by root. That line also restores the source, which leaves the target as the
    // only cause of the failure.
    places.backupFolder = tree.path(QStringLiteral("data/kivo.dat/not a folder"));
    tree.writeFile(QStringLiteral("data/kivo.dat"), "current database");
    EXPECT_TRUE(MakePreUpgradeBackups(places, 540, false).isEmpty());
}

TEST_F(StartupBackupFiles, AutomaticBackupIsDueAfterItsInterval)
{
    struct Case
    {
        int autoBackup;
        QDateTime lastSaved;
        bool made;
        int days;
    };
    // Settings 1, 2 and 3 stand for intervals of 1, 7 and 31 days, and a backup is due once the
    // interval is reached exactly. Other values never make one and report 0 days. Days are whole:
    // one second short of seven days counts as 6.
    const Case cases[] = {
        {2, kNow.addDays(-6), false, 6},
        {2, kNow.addDays(-7), true, 7},
        {2, kNow.addDays(-7).addSecs(1), false, 6},
        {1, kNow.addDays(-1), true, 1},
        {1, kNow.addSecs(-3600), false, 0},
        {3, kNow.addDays(-30), false, 30},
        {3, kNow.addDays(-31), true, 31},
        {0, kNow.addDays(-400), false, 0},
        {4, kNow.addDays(-400), false, 0},
        {-1, kNow.addDays(-400), false, 0},
    };
    for (const Case& c : cases) {
        // The date passes through its text form. 0.416667 is rounded up from 0.41666..., so it
        // reads back about 0.03 seconds late, yet exactly seven days must still count as 7 and not
        // as 6.
        const QString lastSaved = LastSavedText(c.lastSaved);
        const AutomaticBackupResult result = MakeAutomaticBackup(places, c.autoBackup, lastSaved, kNow);
        SCOPED_TRACE(QStringLiteral("AutoBackup %1, last saved %2").arg(c.autoBackup).arg(lastSaved).toStdString());
        EXPECT_EQ(result.made, c.made);
        EXPECT_EQ(result.days, c.days);
        if (c.made) {
            EXPECT_EQ(result.fileName, QStringLiteral("AUTO_BACKUP_20240131.dat"));
            EXPECT_EQ(result.lastSaved, LastSavedText(kNow));
            EXPECT_EQ(backup(result.fileName), "current database");
            // Removed so that the next case starts without the file; otherwise a case that must
            // make no backup would find this one.
            QFile::remove(places.backupFolder + QLatin1Char('/') + result.fileName);
        } else {
            // When nothing was made the old date comes back unchanged. A new date here would
            // restart the interval without a backup.
            EXPECT_EQ(result.lastSaved, lastSaved);
            EXPECT_FALSE(QFileInfo::exists(places.backupFolder + QStringLiteral("/AUTO_BACKUP_20240131.dat")));
        }
    }
}

TEST_F(StartupBackupFiles, UnreadableLastSavedCountsAsNeverSaved)
{
    // Texts such as "1e300", "nan" and "inf" can parse as floating-point numbers but name no
    // usable date, so checking the parse alone is not enough. They count as day 0, which gives
    // 45322 days up to kNow. The file of the previous round is still there, so later rounds also
    // replace an existing backup.
    for (const QString& lastSaved : {QString(), QStringLiteral("yesterday"), QStringLiteral("1e300"),
                                     QStringLiteral("-1e300"), QStringLiteral("nan"), QStringLiteral("inf")}) {
        const AutomaticBackupResult result = MakeAutomaticBackup(places, 2, lastSaved, kNow);
        EXPECT_TRUE(result.made) << lastSaved.toStdString();
        EXPECT_EQ(result.days, 45322) << lastSaved.toStdString();
    }
}

TEST_F(StartupBackupFiles, AutomaticBackupOfANamedDatabase)
{
    // The folder on disk has the cleaned name while currentDatabaseName keeps the original one.
    // The source is found through the folder, and the file name is built from the database name.
    tree.writeFile(QStringLiteral("data/Databases/My_films#_2/kivo.dat"), "named");
    places.currentDatabaseFolder = tree.path(QStringLiteral("data/Databases/My_films#_2"));
    places.currentDatabaseName = QStringLiteral("My films: 2");
    places.databaseCount = 3;
    const AutomaticBackupResult result = MakeAutomaticBackup(places, 1, QString(), kNow);
    ASSERT_TRUE(result.made);
    EXPECT_EQ(result.fileName, QStringLiteral("AUTO_BACKUP_20240131_My_films#_2.dat"));
    EXPECT_EQ(backup(result.fileName), "named");
}

// Ten days exceed the interval of seven, so the backup is due and fails only for lack of a source.
// Keeping the old date leaves it due at the next attempt.
TEST_F(StartupBackupFiles, AFailedAutomaticBackupKeepsLastSaved)
{
    QFile::remove(tree.path(QStringLiteral("data/kivo.dat")));
    const QString lastSaved = LastSavedText(kNow.addDays(-10));
    const AutomaticBackupResult result = MakeAutomaticBackup(places, 2, lastSaved, kNow);
    EXPECT_FALSE(result.made);
    EXPECT_TRUE(result.fileName.isEmpty());
    EXPECT_EQ(result.lastSaved, lastSaved);
}

} // namespace
