// The folder getters against a private HOME and XDG data folder.
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "platform/NamedMutexTable.h"
#include "tests/app/support/IsolatedHome.h"
#include "tests/app/support/QtPrinters.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Checks the folder getters, the portable path helpers, the folder tree creation and the named
// mutexes against real files in a temporary home. Folders are cached, so a test that changes the
// override, the database list or the environment calls a reset before it expects the new folder.
// ResetFolderCache drops the data folders, while ResetAllFolderCaches is needed after a change to
// HOME or XDG_DATA_HOME. The override and the database list are shared by the whole process, and
// the fixture clears them after its tests.
bool isFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}

class FoldersTest : public ::testing::Test
{
protected:
    // Runs before the home member is destroyed. Without it, a later test in the same process would
    // start with the override and the database list of this one.
    void TearDown() override
    {
        SetDatabasePathOverride(QString());
        SetDatabaseList({}, 0);
    }

    QString data() const { return home.configFolder(); }

    IsolatedHome home;
};

TEST_F(FoldersTest, InstalledProgramKeepsItsDataInTheUsersFolders)
{
    EXPECT_EQ(GetProgramFolder(), QCoreApplication::applicationDirPath());
    EXPECT_TRUE(IsInstalledUnderProgramFiles());
    EXPECT_EQ(GetUserProfileFolder(), home.home());
    EXPECT_EQ(GetAppDataFolder(), home.dataHome());
    EXPECT_EQ(GetMyDocumentsFolder(), home.home() + QStringLiteral("/Documents"));

    EXPECT_EQ(GetDataFolder(), data());
    EXPECT_EQ(GetDatabaseFolder(), data());
    // An empty argument asks for the folder of the current database; a path in its place gives the
    // variant tested in PathVariantsAreNeitherCachedNorCreated. The folder check follows the
    // getter call because the folder has to exist once the getter has returned.
    const struct
    {
        QString (*getter)(const QString&);
        const char* name;
    } subFolders[] = {{&GetCoversFolder, "Covers"},
                      {&GetPostersFolder, "Posters"},
                      {&GetBackdropsFolder, "Backdrops"},
                      {&GetTVSeriesFolder, "TVSeries"},
                      {&GetActorsFolder, "Actors"}};
    for (const auto& sub : subFolders) {
        const QString expected = data() + QLatin1Char('/') + QLatin1String(sub.name);
        EXPECT_EQ(sub.getter(QString()), expected);
        EXPECT_TRUE(isFolder(expected)) << sub.name;
    }
    EXPECT_EQ(GetAssetsFolder(), data() + QStringLiteral("/assets"));
    EXPECT_EQ(GetFontsFolder(), data() + QStringLiteral("/assets/fonts"));
    EXPECT_TRUE(isFolder(GetFontsFolder()));
    // Backgrounds and languages belong to the resources folder, so they do not follow the user's
    // data folder.
    EXPECT_EQ(GetBackgroundsFolder(), GetResourcesFolder() + QStringLiteral("/Backgrounds"));
    EXPECT_EQ(GetLanguagesFolder(), GetResourcesFolder() + QStringLiteral("/languages"));
}

TEST_F(FoldersTest, TemporaryAndClipboardFolders)
{
    const QString temp = GetTempFolder();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(isFolder(temp));
    // One set bit of the three makes the masked value nonzero: mode 0700 passes, while 0755 fails
    // on the read bits of group and others.
    EXPECT_EQ(QFileInfo(temp).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    EXPECT_EQ(GetClipboardFolder(), temp + QStringLiteral("/KIVOClipboard"));
    EXPECT_FALSE(QFileInfo::exists(GetClipboardFolder())); // callers create it
}

TEST_F(FoldersTest, RelativeXdgDataHomeIsIgnored)
{
    // The XDG base directory rules accept absolute paths only, so the default below HOME has to be
    // used. The full reset is needed because the system folders are cached too.
    qputenv("XDG_DATA_HOME", "relative/data");
    ResetAllFolderCaches();
    EXPECT_EQ(GetAppDataFolder(), home.home() + QStringLiteral("/.local/share"));
}

TEST_F(FoldersTest, PortableProgramKeepsItsDataBesideIt)
{
    const QString program = home.useProgramFolder(true);
    EXPECT_FALSE(IsInstalledUnderProgramFiles());
    EXPECT_EQ(GetProgramFolder(), program);
    EXPECT_EQ(GetDataFolder(), program);
    EXPECT_EQ(GetCoversFolder(), program + QStringLiteral("/Covers"));
    EXPECT_EQ(GetAssetsFolder(), program + QStringLiteral("/assets"));
    // Had one of the getters above fallen back to the user's folders, it could have left the
    // configuration folder behind.
    EXPECT_FALSE(isFolder(home.configFolder()));
}

TEST_F(FoldersTest, DatabasePathOverrideAndFurtherDatabases)
{
    const QString override = home.tree().path(QStringLiteral("elsewhere"));
    SetDatabasePathOverride(override);
    EXPECT_EQ(GetDataFolder(), override);
    EXPECT_EQ(GetDatabaseFolder(), override);
    EXPECT_EQ(GetDatabaseName(), QStringLiteral("default"));

    // The index counts from zero, so 1 selects "A: b". The database at index 0 lives in the data
    // folder itself, a further one in Databases below it, under a name made fit for a folder: the
    // colon becomes # and the space becomes _, which gives A#_b.
    SetDatabaseList({QStringLiteral("default"), QStringLiteral("A: b"), QStringLiteral("Kids")}, 1);
    ResetFolderCache();
    EXPECT_EQ(GetDatabaseName(), QStringLiteral("A: b"));
    EXPECT_EQ(GetDatabaseCount(), 3);
    EXPECT_EQ(GetDatabaseFolder(), override + QStringLiteral("/Databases/A#_b"));
    EXPECT_EQ(GetCoversFolder(), override + QStringLiteral("/Databases/A#_b/Covers"));

    // The cache holds until it is reset; then the new database's folders are made.
    SetDatabaseList({QStringLiteral("default"), QStringLiteral("A: b"), QStringLiteral("Kids")}, 2);
    EXPECT_EQ(GetCoversFolder(), override + QStringLiteral("/Databases/A#_b/Covers"));
    ResetFolderCache();
    EXPECT_EQ(GetCoversFolder(), override + QStringLiteral("/Databases/Kids/Covers"));
    EXPECT_TRUE(isFolder(override + QStringLiteral("/Databases/Kids/Covers")));
}

TEST_F(FoldersTest, TheProgramsFoldersAreGuardedWhereverTheyAreAndOnlyThere)
{
    // Starts with no owned roots, so that folders registered by earlier tests cannot make the
    // checks below pass.
    SetOwnedFolderRoots({});
    const QString first = home.tree().path(QStringLiteral("first"));
    const QString second = home.tree().path(QStringLiteral("second"));
    SetDatabasePathOverride(first);
    ResetFolderCache();
    // Called for its effect, not its result: resolving the folder is what makes it known as the
    // program's own. The same call follows each later change of the data folder or database.
    GetDatabaseFolder();
    EXPECT_TRUE(IsSafeToDeleteFolder(first + QStringLiteral("/TVSeries/000012")));
    EXPECT_TRUE(IsSafeToDeleteFolder(GetClipboardFolder()));

    // A data folder changed while the program runs is the program's from
    // then on, and the old one no longer is.
    SetDatabasePathOverride(second);
    ResetFolderCache();
    GetDatabaseFolder();
    EXPECT_TRUE(IsSafeToDeleteFolder(second + QStringLiteral("/TVSeries/000012")));
    EXPECT_FALSE(IsSafeToDeleteFolder(first + QStringLiteral("/TVSeries/000012")));
    SetDatabaseList({QStringLiteral("default"), QStringLiteral("Kids")}, 1);
    ResetFolderCache();
    GetDatabaseFolder();
    EXPECT_TRUE(IsSafeToDeleteFolder(second + QStringLiteral("/Databases/Kids/TVSeries/000012")));

    // The home folder itself as the data folder hands nothing in it over.
    SetDatabasePathOverride(home.home());
    ResetFolderCache();
    GetDatabaseFolder();
    // Unlike first and second, the home folder holds the user's other files, so even a TVSeries
    // folder directly in it is refused.
    EXPECT_FALSE(IsSafeToDeleteFolder(home.home() + QStringLiteral("/TVSeries")));
    EXPECT_FALSE(IsSafeToDeleteFolder(home.home()));
}

TEST_F(FoldersTest, OverrideForgetsOnlyTheDataFolder)
{
    EXPECT_EQ(GetDatabaseFolder(), data());
    const QString override = home.tree().path(QStringLiteral("elsewhere"));
    SetDatabasePathOverride(override);
    EXPECT_EQ(GetDataFolder(), override);
    // GetDataFolder follows the override at once, but the database folder was cached by the first
    // line of this test and stays until the reset.
    EXPECT_EQ(GetDatabaseFolder(), data());
    ResetFolderCache();
    EXPECT_EQ(GetDatabaseFolder(), override);
}

TEST_F(FoldersTest, PathVariantsAreNeitherCachedNorCreated)
{
    const QString other = home.tree().path(QStringLiteral("other"));
    // The first four getters receive the path of a database file and replace its last part with
    // their folder name; GetActorsFolder below receives the folder itself and appends to it.
    const QString datFile = other + QStringLiteral("/kivo.dat");
    EXPECT_EQ(GetCoversFolder(datFile), other + QStringLiteral("/Covers"));
    EXPECT_EQ(GetPostersFolder(datFile), other + QStringLiteral("/Posters"));
    EXPECT_EQ(GetBackdropsFolder(datFile), other + QStringLiteral("/Backdrops"));
    EXPECT_EQ(GetTVSeriesFolder(datFile), other + QStringLiteral("/TVSeries"));
    EXPECT_EQ(GetActorsFolder(other), other + QStringLiteral("/Actors"));
    // The cut is made at the last backslash and the new part is joined with a slash, so both
    // separators appear in the result. This has to work for a Windows path on any platform.
    EXPECT_EQ(GetCoversFolder(QStringLiteral("D:\\films\\kivo.dat")), QStringLiteral("D:\\films/Covers"));
    EXPECT_FALSE(QFileInfo::exists(other));
    // A variant must not end up in the cache, or the plain call would now return the folder in
    // other.
    EXPECT_EQ(GetCoversFolder(), data() + QStringLiteral("/Covers"));
}

TEST_F(FoldersTest, UnsafeDatabaseNamesNeverLeaveDatabases)
{
    // Traced for the last case: % becomes #, the space _, and <, > and ? become # again, which
    // gives 50#_#new##. A slash is replaced too, so "../up" becomes the single name ..#up and
    // cannot climb out. One or two dots and control characters are refused, while three dots are
    // an ordinary name.
    const struct
    {
        const char* name;
        const char* folder; // empty: refused, the first database's folder is used
    } cases[] = {
        {"My films", "My_films"}, {"a/b\\c", "a#b#c"}, {"../up", "..#up"}, {"..", ""}, {".", ""},
        {"", ""}, {"tab\there", ""}, {"...", "..."}, {"50% <new>?", "50#_#new##"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(DatabaseFolderName(name), QString::fromUtf8(c.folder)) << c.name;
        // The tested name takes index 1, because the first database does not use a folder of its
        // own and its name would have no effect.
        SetDatabaseList({QStringLiteral("default"), name}, 1);
        ResetFolderCache();
        // A refused name falls back to the data folder, the place of the first database, instead
        // of a folder in Databases.
        const QString expected = *c.folder ? data() + QStringLiteral("/Databases/") + QString::fromUtf8(c.folder) : data();
        EXPECT_EQ(GetDatabaseFolder(), expected) << c.name;
    }
}

TEST_F(FoldersTest, ResetFolderCacheKeepsTheSystemFolders)
{
    const QString before = GetUserProfileFolder();
    // The environment changes while the old profile folder is still cached; the two resets below
    // differ in whether they drop it.
    qputenv("HOME", QFile::encodeName(home.tree().path(QStringLiteral("other-home"))));
    ResetFolderCache();
    EXPECT_EQ(GetUserProfileFolder(), before);
    ResetAllFolderCaches();
    EXPECT_EQ(GetUserProfileFolder(), home.tree().path(QStringLiteral("other-home")));
}

TEST(PortablePaths, OnlyPathsOnTheProgramsDriveLoseTheirDrive)
{
    const QString program = QStringLiteral("E:\\Kivo");
    // StripProgramDrive compares the drive letter exactly and leaves "E:Movies", which has no
    // backslash after the colon. ToPortablePath cuts both that and the lower-case drive. A lone
    // "E" is too short to hold a drive, and a network path has none.
    const struct
    {
        const char* path;
        const char* portable;
        const char* stripped;
    } cases[] = {
        {"E:\\Movies\\a.mkv", "\\Movies\\a.mkv", "\\Movies\\a.mkv"},
        {"e:\\Movies\\a.mkv", "\\Movies\\a.mkv", "e:\\Movies\\a.mkv"}, // only ToPortablePath ignores case
        {"E:Movies", "Movies", "E:Movies"},
        {"D:\\Movies", "D:\\Movies", "D:\\Movies"},
        {"\\\\server\\share", "\\\\server\\share", "\\\\server\\share"},
        {"/home/me/a.mkv", "/home/me/a.mkv", "/home/me/a.mkv"},
        {"E", "E", "E"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToPortablePath(QString::fromUtf8(c.path), program), QString::fromUtf8(c.portable)) << c.path;
        EXPECT_EQ(StripProgramDrive(QString::fromUtf8(c.path), program), QString::fromUtf8(c.stripped)) << c.path;
    }
    // A program folder without a drive: every path stays as it is.
    for (const char* path : {"/opt/kivo/a", "/o", "E:\\Movies", "\\\\server\\x"}) {
        // "/o" and "/opt/kivo/a" begin with the same two characters as the program folder, so
        // comparing two characters without looking for a colon would wrongly shorten them.
        EXPECT_EQ(ToPortablePath(QString::fromUtf8(path), QStringLiteral("/opt/kivo")), QString::fromUtf8(path));
        EXPECT_EQ(StripProgramDrive(QString::fromUtf8(path), QStringLiteral("/opt/kivo")), QString::fromUtf8(path));
    }
    EXPECT_EQ(ToPortablePath(QStringLiteral("/home/me/a.mkv")), QStringLiteral("/home/me/a.mkv"));
}

TEST(FolderTree, CreatesEveryMissingLevel)
{
    TempTree tree;
    const QString deep = tree.path(QStringLiteral("a/b/c"));
    CreateFolderTree(deep);
    EXPECT_TRUE(isFolder(deep));
    CreateFolderTree(deep); // already there
    // An empty path has to be accepted without any effect.
    CreateFolderTree(QString());
    tree.writeFile(QStringLiteral("file"), "x");
    // A regular file stands where the parent folder would have to be, so the level below it cannot
    // be made.
    CreateFolderTree(tree.path(QStringLiteral("file/sub"))); // fails quietly
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("file/sub"))));
}

TEST(NamedMutexTable, OneRecursiveMutexPerName)
{
    // Compares addresses: the same name must give the same mutex object, not merely an equal one.
    EXPECT_EQ(&NamedMutex(QStringLiteral("DatabaseMutex")), &NamedMutex(QStringLiteral("DatabaseMutex")));
    EXPECT_NE(&NamedMutex(QStringLiteral("DatabaseMutex")), &NamedMutex(QStringLiteral("GetThumbnailMutex")));
    NamedMutexLocker outer(QStringLiteral("DatabaseMutex"));
    NamedMutexLocker inner(QStringLiteral("DatabaseMutex")); // the owner may take it again

    std::atomic<bool> otherGotIt{false};
    // Needs a thread of its own, because try_lock on this thread would succeed on a recursive
    // mutex it already owns. The lock is given back if it was obtained, so that the thread does
    // not end as its owner.
    std::thread other([&] {
        otherGotIt = NamedMutex(QStringLiteral("DatabaseMutex")).try_lock();
        if (otherGotIt)
            NamedMutex(QStringLiteral("DatabaseMutex")).unlock();
    });
    // The join comes before the check, since the thread writes to a local variable by reference.
    other.join();
    EXPECT_FALSE(otherGotIt);
}

TEST_F(FoldersTest, GettersFromManyThreads)
{
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    const QString covers = data() + QStringLiteral("/Covers");
    // Four threads make 200 rounds each, 800 lookups in all, and drop the cache after each one, so
    // lookups run into the resets of other threads. The settings do not change meanwhile, so a
    // differing path means that a half-filled cache was seen.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                if (GetCoversFolder() != covers)
                    ++wrong;
                ResetFolderCache();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
