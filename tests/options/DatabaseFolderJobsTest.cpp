/*
 * Runs the folder jobs behind the database list against real files in a temporary tree, where
 * base/ stands for the base location and base/Databases/ holds one folder per further database.
 * The functions under test are free functions: the naming ones turn a name list and a folder into
 * a name or a refusal, while the disk jobs return a bool and collect their failures in a
 * FileJobReport that several calls may share. Most checks therefore come in pairs, first the
 * returned result and then the bytes on disk, so that a refused or failed job is also shown to
 * have left the data alone. Copy errors are injected through one hook shared by the whole process,
 * which has to be cleared before other tests copy files.
 */
#include "options/DatabaseFolderJobs.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Gives each test a fresh tree with a first database directly in base/ and one further database,
// Films. Both have a cover called 000000.jpg with different bytes, so a mix-up of the two folders
// shows in the content.
class DatabaseFolderJobsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        write(QStringLiteral("base/kivo.dat"), "first database");
        write(QStringLiteral("base/Covers/000000.jpg"), "cover");
        write(QStringLiteral("base/Databases/Films/kivo.dat"), "films");
        write(QStringLiteral("base/Databases/Films/Covers/000000.jpg"), "films cover");
    }
    // The copy hook is set through a free function and would outlive the fixture. Clearing it here
    // also covers a test that stops early at a failed ASSERT.
    void TearDown() override { SetFileJobCopyHook({}); }

    QString path(const QString& relative) const { return m_tree.path(relative); }
    QString databases() const { return path(QStringLiteral("base/Databases")); }
    void write(const QString& relative, const QByteArray& bytes) const { m_tree.writeFile(relative, bytes); }
    // A file that cannot be opened reads as "<missing>", which keeps it apart from an empty file
    // and makes a failed comparison explain itself.
    QByteArray read(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    TempTree m_tree;
};

TEST_F(DatabaseFolderJobsTest, NamesThatWouldPointElsewhereAreRefused)
{
    // The index passed along with a name is the entry being renamed. That entry is left out of the
    // comparison, so "SERIES" at index 2 is accepted while "films" at index 2 collides with entry
    // 1.
    const QStringList names = {QStringLiteral("*"), QStringLiteral("Films"), QStringLiteral("Series")};
    struct Case {
        QString name;
        int index;
        bool refused;
    };
    // The two long names bracket the length limit: 200 characters pass and 300 do not. "Films" is
    // refused or accepted depending on the index, because entry 0 owns no folder that could
    // collide; the "|" is refused even there.
    const Case cases[] = {
        {QStringLiteral("Documentaries"), 2, false},
        {QStringLiteral("Séries d'été"), 2, false},
        {QStringLiteral("Series"), 2, false}, // its own name
        {QStringLiteral("SERIES"), 2, false}, // a change of case of its own
        {QStringLiteral("."), 2, true},
        {QStringLiteral(".."), 2, true},
        {QStringLiteral("a|b"), 2, true},
        {QStringLiteral("|"), 0, true},
        {QStringLiteral("films"), 2, true}, // another entry's folder in another case
        {QStringLiteral("FILMS"), 2, true},
        {QString(), 2, true},
        {QStringLiteral("   "), 2, true},
        {QStringLiteral("tab\there"), 2, true},
        {QString(300, QLatin1Char('x')), 2, true},
        {QString(200, QLatin1Char('x')), 2, false},
        // "/" and ":" become "#", so these are plain folder names.
        {QStringLiteral("../x"), 2, false},
        {QStringLiteral("Films"), 0, false}, // entry 0 has no folder
        {QString(), 0, false},
    };
    // The refusal is a text and an empty one means the name is accepted, hence the negation. The
    // streamed name and index identify the failing row of the table.
    for (const Case& c : cases)
        EXPECT_EQ(!DatabaseNameRefusal(c.name, names, c.index).isEmpty(), c.refused)
            << c.name.toStdString() << " at " << c.index;
}

TEST_F(DatabaseFolderJobsTest, NewNamesCountUpAndAvoidFoldersThatExist)
{
    QStringList names = {QStringLiteral("*")};
    QStringList made;
    // Each round feeds its result back into both the list and the disk. The first name is free,
    // the second round finds "New Database" taken and gives "(1)", and the third gives "(2)".
    for (int i = 0; i < 3; ++i) {
        const QString name = NewDatabaseName(QStringLiteral("New Database"), names, databases());
        FileJobReport report;
        ASSERT_TRUE(CreateDatabaseFolder(databases(), name, report)) << report.Text().toStdString();
        names.append(name);
        made.append(name);
    }
    EXPECT_EQ(made, (QStringList{QStringLiteral("New Database"), QStringLiteral("New Database (1)"),
                                 QStringLiteral("New Database (2)")}));
    // The folder is not spelled like the name: spaces become underscores, so "New Database (2)"
    // lives in New_Database_(2).
    EXPECT_TRUE(exists(QStringLiteral("base/Databases/New_Database_(2)")));

    // A folder left on disk (or another entry in another case) is skipped.
    QDir().mkpath(path(QStringLiteral("base/Databases/Other")));
    // The list holds just "*", so it is the folder on disk alone that forces the "(1)".
    EXPECT_EQ(NewDatabaseName(QStringLiteral("Other"), {QStringLiteral("*")}, databases()), QStringLiteral("Other (1)"));
    // The reverse case: the folder "nowhere" was not created, so the suffix can come from the list
    // alone, where "FILMS" matches "Films" regardless of case.
    EXPECT_EQ(NewDatabaseName(QStringLiteral("Films"), {QStringLiteral("*"), QStringLiteral("FILMS")},
                              path(QStringLiteral("nowhere"))),
              QStringLiteral("Films (1)"));

    FileJobReport report;
    EXPECT_FALSE(CreateDatabaseFolder(databases(), QStringLiteral("Other"), report));
    EXPECT_FALSE(CreateDatabaseFolder(databases(), QStringLiteral(".."), report));
    // Both calls share one report and each adds one failure, the existing folder and the name
    // "..", which makes two.
    EXPECT_EQ(report.Failures().size(), 2);
}

TEST_F(DatabaseFolderJobsTest, RenameMovesTheFolderAndNeverOntoAnother)
{
    write(QStringLiteral("base/Databases/Series/kivo.dat"), "series");
    // The empty folder is a case of its own, because a plain POSIX rename silently replaces an
    // empty target directory. The refusal must come from a check made before the rename.
    QDir().mkpath(path(QStringLiteral("base/Databases/Empty")));

    FileJobReport refused;
    EXPECT_FALSE(RenameDatabaseFolder(databases(), QStringLiteral("Series"), QStringLiteral("Films"), refused));
    EXPECT_FALSE(RenameDatabaseFolder(databases(), QStringLiteral("Series"), QStringLiteral("Empty"), refused));
    EXPECT_FALSE(RenameDatabaseFolder(databases(), QStringLiteral("Series"), QStringLiteral(".."), refused));
    // One failure per refused call. The two reads after it show that neither the source nor the
    // occupied target was touched.
    EXPECT_EQ(refused.Failures().size(), 3);
    EXPECT_EQ(read(QStringLiteral("base/Databases/Series/kivo.dat")), "series");
    EXPECT_EQ(read(QStringLiteral("base/Databases/Films/kivo.dat")), "films");

    FileJobReport report;
    EXPECT_TRUE(RenameDatabaseFolder(databases(), QStringLiteral("Series"), QStringLiteral("TV Series"), report));
    EXPECT_EQ(read(QStringLiteral("base/Databases/TV_Series/kivo.dat")), "series");
    // Here the names differ in case alone. On a file system that ignores case the target already
    // exists as the source itself, so this must not count as renaming onto another database.
    EXPECT_TRUE(RenameDatabaseFolder(databases(), QStringLiteral("TV Series"), QStringLiteral("TV SERIES"), report));
    EXPECT_EQ(read(QStringLiteral("base/Databases/TV_SERIES/kivo.dat")), "series");
    // A database whose folder went missing gets one.
    EXPECT_TRUE(RenameDatabaseFolder(databases(), QStringLiteral("Lost"), QStringLiteral("Found"), report));
    EXPECT_TRUE(exists(QStringLiteral("base/Databases/Found")));
    // The report was shared by the three successful renames, so this also shows that creating the
    // folder for "Found" was not recorded as a failure.
    EXPECT_TRUE(report.Ok()) << report.Text().toStdString();
}

TEST_F(DatabaseFolderJobsTest, RemoveDeletesOnlyTheDatabasesOwnFolder)
{
    // Joined to the Databases folder, "." and the empty name lead to that folder itself and ".."
    // to the base location. Deleting any of them would take all databases along.
    for (const QString& name : {QStringLiteral("."), QStringLiteral(".."), QString()}) {
        FileJobReport report;
        EXPECT_FALSE(DeleteDatabaseFolder(databases(), name, report)) << name.toStdString();
    }
    EXPECT_EQ(read(QStringLiteral("base/kivo.dat")), "first database");
    EXPECT_EQ(read(QStringLiteral("base/Databases/Films/kivo.dat")), "films");

    // A folder that is a link to the data: the link goes, the data stays.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("base")), path(QStringLiteral("base/Databases/Linked"))));
    FileJobReport report;
    // The link points to base, which contains the link. A recursive delete that followed it would
    // remove the first database and Films as well.
    EXPECT_TRUE(DeleteDatabaseFolder(databases(), QStringLiteral("Linked"), report));
    // isSymLink looks at the link itself, while an existence check would follow it to its target.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("base/Databases/Linked"))).isSymLink());
    EXPECT_EQ(read(QStringLiteral("base/kivo.dat")), "first database");

    EXPECT_TRUE(DeleteDatabaseFolder(databases(), QStringLiteral("Films"), report));
    EXPECT_FALSE(exists(QStringLiteral("base/Databases/Films")));
    EXPECT_TRUE(exists(QStringLiteral("base/Databases")));
    // A folder that does not exist counts as deleted, so a database that has a list entry but no
    // folder can still be removed.
    EXPECT_TRUE(DeleteDatabaseFolder(databases(), QStringLiteral("Never Made"), report));
    EXPECT_TRUE(report.Ok());
}

TEST_F(DatabaseFolderJobsTest, ReorderAndRemoveKeepTheCurrentDatabase)
{
    const QStringList start = {QStringLiteral("*"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // One move: the row and direction go in, and the row where the entry ends up, the adjusted
    // current index and the resulting order are expected back.
    struct Case {
        int current;
        int row;
        bool up;
        int newRow;
        int newCurrent;
        QStringList names;
    };
    // In the first row B is current at 2 and C moves up from 3. They swap, so C lands in row 2 and
    // the current index follows B to 3. A move that is not possible returns the row it was given
    // and changes nothing.
    const Case cases[] = {
        {2, 3, true, 2, 3, {"*", "A", "C", "B"}},
        {2, 2, true, 1, 1, {"*", "B", "A", "C"}},
        {0, 1, true, 1, 0, {"*", "A", "B", "C"}}, // entry 0 stays first
        {0, 3, false, 3, 0, {"*", "A", "B", "C"}}, // the last stays last
        {1, 1, false, 2, 2, {"*", "B", "A", "C"}},
        {0, 0, false, 0, 0, {"*", "A", "B", "C"}},
    };
    for (const Case& c : cases) {
        QStringList names = start;
        int current = c.current;
        EXPECT_EQ(MoveDatabaseEntry(names, current, c.row, c.up), c.newRow);
        EXPECT_EQ(current, c.newCurrent);
        EXPECT_EQ(names, c.names);
    }

    QStringList names = start;
    int current = 3;
    // C is current at 3. Removing A in front of it shifts C to 2, so the index has to drop by one
    // to keep naming the same database.
    RemoveDatabaseEntry(names, current, 1);
    EXPECT_EQ(current, 2);
    EXPECT_EQ(names, (QStringList{"*", "B", "C"}));
    // Entry 0 cannot be removed, so the list keeps its three entries.
    RemoveDatabaseEntry(names, current, 0);
    EXPECT_EQ(names.size(), 3);
    // This removes the current database itself, and the index falls back to entry 0.
    RemoveDatabaseEntry(names, current, 2);
    EXPECT_EQ(current, 0);
}

TEST_F(DatabaseFolderJobsTest, MoveCarriesEverythingAndOnlyThenRemovesTheOld)
{
    // A database the user chose to write over at the new location.
    write(QStringLiteral("moved/kivo.dat"), "found there");
    write(QStringLiteral("moved/Covers/000005.jpg"), "found cover");
    int saved = 0;
    BaseLocationWrites writes;
    // The callback is handed the path to write and reports success as a bool. Comparing with 8,
    // the length of "old copy", makes a short write count as a failure.
    writes.saveOldCopy = [&](const QString& file) {
        ++saved;
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write("old copy") == 8;
    };
    FileJobReport report;
    ASSERT_TRUE(MoveBaseLocation(path(QStringLiteral("base")), path(QStringLiteral("moved")), writes, report))
        << report.Text().toStdString();
    EXPECT_TRUE(report.Ok());
    // The old copy is requested once for the whole move, not once per database.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(read(QStringLiteral("moved/kivo.dat")), "first database");
    EXPECT_EQ(read(QStringLiteral("moved/Covers/000000.jpg")), "cover");
    EXPECT_EQ(read(QStringLiteral("moved/Databases/Films/Covers/000000.jpg")), "films cover");
    EXPECT_FALSE(exists(QStringLiteral("base/kivo.dat")));
    EXPECT_FALSE(exists(QStringLiteral("base/Covers")));
    EXPECT_FALSE(exists(QStringLiteral("base/Databases")));
    // After the move the old location still holds old.dat, with what the callback wrote.
    EXPECT_EQ(read(QStringLiteral("base/old.dat")), "old copy");
    // The covers found there do not stay among the moved ones. The found database is set aside as
    // a whole in before_move, so its file and its covers still belong together.
    EXPECT_FALSE(exists(QStringLiteral("moved/Covers/000005.jpg")));
    EXPECT_EQ(read(QStringLiteral("moved/before_move/kivo.dat")), "found there");
    EXPECT_EQ(read(QStringLiteral("moved/before_move/Covers/000005.jpg")), "found cover");
}

TEST_F(DatabaseFolderJobsTest, MoveIntoItselfOrAFailingMoveKeepsTheOldLocation)
{
    for (const QString& to : {path(QStringLiteral("base/Databases/x")), path(QStringLiteral("base/sub")),
                              path(QString()), path(QStringLiteral("base")), QString()}) {
        FileJobReport report;
        EXPECT_FALSE(MoveBaseLocation(path(QStringLiteral("base")), to, {}, report)) << to.toStdString();
        EXPECT_FALSE(report.Ok());
    }
    // The check is also called directly, in both directions: moving into a folder inside the old
    // location and moving to a folder that holds it. "base2" shares the first letters of "base"
    // but is a sibling, so comparing the paths as plain text would refuse too much.
    EXPECT_FALSE(BaseLocationRefusal(path(QStringLiteral("base")), path(QStringLiteral("base/Databases/x"))).isEmpty());
    EXPECT_FALSE(BaseLocationRefusal(path(QStringLiteral("base/Databases")), path(QStringLiteral("base"))).isEmpty());
    EXPECT_TRUE(BaseLocationRefusal(path(QStringLiteral("base")), path(QStringLiteral("base2"))).isEmpty());

    // The same folder, or one inside, under another spelling: through a link
    // the chosen folder is, or a link into the old location.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("base")), path(QStringLiteral("alias"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("base/Databases")), path(QStringLiteral("into"))));
    for (const QString& to : {path(QStringLiteral("alias")), path(QStringLiteral("into")),
                              path(QStringLiteral("into/Films")), path(QStringLiteral("alias/new")),
                              path(QStringLiteral("base/../alias"))}) {
        FileJobReport report;
        EXPECT_FALSE(MoveBaseLocation(path(QStringLiteral("base")), to, {}, report)) << to.toStdString();
        EXPECT_FALSE(report.Ok());
    }
    // Here the old location is the one spelled through a link: "into" leads to base/Databases,
    // which lies inside base.
    EXPECT_FALSE(BaseLocationRefusal(path(QStringLiteral("into")), path(QStringLiteral("base"))).isEmpty());
    EXPECT_EQ(read(QStringLiteral("base/kivo.dat")), "first database");
    EXPECT_EQ(read(QStringLiteral("base/Databases/Films/Covers/000000.jpg")), "films cover");
    // Listing hidden entries as well shows that the refused moves left no old.dat, no staging
    // folder and no other trace in the old location.
    EXPECT_EQ(QDir(path(QStringLiteral("base"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Covers"), QStringLiteral("Databases"), QStringLiteral("kivo.dat")}));

    // A copy fails half-way: nothing at the old location is removed.
    SetFileJobCopyHook([](const QString& from, const QString&) {
        // The hook returns an errno value, and 0 lets the copy go on. The longer ending matches
        // the cover of Films and not base/Covers/000000.jpg, so the failure strikes inside a
        // nested folder.
        return from.endsWith(QStringLiteral("Films/Covers/000000.jpg")) ? ENOSPC : 0;
    });
    FileJobReport report;
    EXPECT_FALSE(MoveBaseLocation(path(QStringLiteral("base")), path(QStringLiteral("moved")), {}, report));
    EXPECT_TRUE(report.Text().contains(QStringLiteral("No space left on device")));
    EXPECT_EQ(read(QStringLiteral("base/kivo.dat")), "first database");
    EXPECT_EQ(read(QStringLiteral("base/Covers/000000.jpg")), "cover");
    EXPECT_EQ(read(QStringLiteral("base/Databases/Films/Covers/000000.jpg")), "films cover");
    // Nor is anything left at the new one.
    EXPECT_TRUE(QDir(path(QStringLiteral("moved"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // The moves below must fail for their own reasons and not through the injected error, so
    // waiting for TearDown would be too late.
    SetFileJobCopyHook({});

    // The database cannot be written first: nothing is copied.
    BaseLocationWrites failing;
    // A false result from this callback stops the move before the copying starts, which the
    // missing third/kivo.dat confirms.
    failing.saveDatabase = [](const QString&) { return false; };
    FileJobReport unsaved;
    EXPECT_FALSE(MoveBaseLocation(path(QStringLiteral("base")), path(QStringLiteral("third")), failing, unsaved));
    EXPECT_FALSE(exists(QStringLiteral("third/kivo.dat")));

    // A read-only new location.
    QDir().mkpath(path(QStringLiteral("locked")));
    const QString from = path(QStringLiteral("base"));
    const QString to = path(QStringLiteral("locked"));
    // The lambda returns true when the move was refused and the source file is still there. That
    // result comes back as Passed.
    const ReadOnlyRun run = RunWithReadOnlyFolder(to, [&] {
        FileJobReport locked;
        return !MoveBaseLocation(from, to, {}, locked) && QFileInfo::exists(from + QStringLiteral("/kivo.dat"));
    });
    // Where the folder could not be made read-only there is nothing to judge, so Unavailable ends
    // the test without a failure.
    if (run != ReadOnlyRun::Unavailable) {
        EXPECT_EQ(run, ReadOnlyRun::Passed);
    }
}

TEST_F(DatabaseFolderJobsTest, ListAfterTheDatabasesFolderWasReplacedFollowsItsFolders)
{
    // Restored: Films and two databases the list does not know; gone: Series.
    QDir().mkpath(path(QStringLiteral("base/Databases/Concerts")));
    QDir().mkpath(path(QStringLiteral("base/Databases/Anime")));
    QDir().mkpath(path(QStringLiteral("base/Databases/.kivo-staging-x")));
    write(QStringLiteral("base/Databases/notes.txt"), "not a database");
    QDir().mkpath(path(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("base/Databases/Link"))));
    const QStringList names = {QStringLiteral("My movies"), QStringLiteral("Series"), QStringLiteral("Films")};
    // Entry 0 stays without needing a folder, Series drops out because its folder is missing, and
    // Films keeps its place. Unknown folders follow in name order, so Anime precedes Concerts
    // although it was created later. The hidden staging folder, the plain file and the link do not
    // become databases.
    EXPECT_EQ(DatabaseListForFolders(names, databases()),
              (QStringList{QStringLiteral("My movies"), QStringLiteral("Films"), QStringLiteral("Anime"),
                           QStringLiteral("Concerts")}));
    // With no Databases folder at all, the list shrinks to its first entry.
    EXPECT_EQ(DatabaseListForFolders({QStringLiteral("*")}, path(QStringLiteral("no such folder"))),
              QStringList{QStringLiteral("*")});
}

TEST_F(DatabaseFolderJobsTest, SelectionNamesCountUp)
{
    const QStringList names = {QStringLiteral("*"), QStringLiteral("Films")};
    EXPECT_EQ(SelectionDatabaseName(names, databases()), QStringLiteral("Selection"));
    QDir().mkpath(path(QStringLiteral("base/Databases/Selection")));
    EXPECT_EQ(SelectionDatabaseName(names, databases()), QStringLiteral("Selection (1)"));
    // The folder is created in its disk spelling, with an underscore, and still has to block the
    // name "Selection (1)".
    QDir().mkpath(path(QStringLiteral("base/Databases/Selection_(1)")));
    EXPECT_EQ(SelectionDatabaseName(names, databases()), QStringLiteral("Selection (2)"));
    // An entry whose folder was removed by hand keeps its name and folder:
    // a twin would share that folder, and removing one would delete the
    // other's data.
    QDir(path(QStringLiteral("base/Databases/Selection"))).removeRecursively();
    // "Selection" is now taken by the list and "Selection (1)" by its folder, so the next free
    // name is "(2)".
    EXPECT_EQ(SelectionDatabaseName(names + QStringList{QStringLiteral("Selection")}, databases()),
              QStringLiteral("Selection (2)"));
    EXPECT_EQ(SelectionDatabaseName(names + QStringList{QStringLiteral("SELECTION")}, databases()),
              QStringLiteral("Selection (2)"));
}

} // namespace
