// The journal of the safety kit's swaps: a swap is ended without any
// clean-up (as by a kill) at each of its steps in a child process, and the
// next start's settling must leave the live folder with all of its old
// entries or all of the new ones, the old ones then kept as the numbered
// safety copy, and none of the job's hidden folders or its journal. Hand-made
// journals show that settling removes only the job's own leftovers.
#include "app/FileJobJournal.h"
#include "app/SafeFileJobs.h"
#include "platform/JobSteps.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Differs from 0, which EndAtStep gives, and from 1, which a failed swap gives, so the parent can
// tell the three endings apart.
constexpr int kFinished = 100;
// Steps count from 1, because g_passed is raised before the comparison. An end at 0 is therefore
// never reached.
long g_endAt = 0;
long g_passed = 0;

// Ends the process on the spot at the chosen step: no destructor runs.
void EndAtStep(const char*)
{
    if (++g_passed == g_endAt)
        ::_exit(0);
}

class FileJobJournalTest : public ::testing::Test
{
protected:
    // The journal folder is a setting of the whole process. It is cleared while m_tree, in which
    // it lies, still exists.
    void TearDown() override { UseFileJobJournals(QString()); }

    QString path(const QString& relative = QString()) const { return m_tree->path(relative); }
    void write(const QString& relative, const QByteArray& bytes) const { m_tree->writeFile(relative, bytes); }
    QByteArray read(const QString& relative) const { return m_tree->readFile(relative); }
    // lstat looks at the name itself, so a link whose target is gone still counts as existing.
    bool exists(const QString& relative) const
    {
        struct stat status {};
        return ::lstat(QFile::encodeName(path(relative)).constData(), &status) == 0;
    }
    // The names a job uses while it works: dot folders such as ".kivo-staging-Ab12Cd" and partial
    // copies such as "kivo.dat.kivo-part-a1B2c3". Without the Hidden flag the first kind would not
    // be listed.
    QStringList hiddenIn(const QString& relative) const
    {
        return QDir(path(relative)).entryList({QStringLiteral(".kivo-*"), QStringLiteral("*.kivo-part-*")},
                                             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QStringList journals() const
    {
        return QDir(path(QStringLiteral("config"))).entryList(QDir::Files | QDir::Hidden);
    }

    // The live folder of a database with an older safety copy, the user's
    // own file, and a backup to restore.
    void Prepare() const
    {
        // before_restore is already taken, so the swap has to keep the old entries as
        // before_restore_2. TVSeries exists only in the backup, which covers an entry that has no
        // old version to set aside.
        write(QStringLiteral("live/kivo.dat"), "old database");
        write(QStringLiteral("live/Covers/000001.jpg"), "old cover");
        write(QStringLiteral("live/before_restore/kivo.dat"), "older database");
        write(QStringLiteral("live/notes.txt"), "the user's notes");
        write(QStringLiteral("backup/kivo.dat"), "new database");
        write(QStringLiteral("backup/Covers/000001.jpg"), "new cover");
        write(QStringLiteral("backup/TVSeries/000001/000001.dat"), "new episodes");
        QDir().mkpath(path(QStringLiteral("config")));
    }

    // Restores the backup through a swap in a child process that ends at
    // step endAt (0: never); its exit code, kFinished when it ran to the end.
    int SwapInChild(long endAt) const
    {
        // The child has its own copy of the globals and of the step watcher, so neither the
        // counting nor the sudden end can reach the test process.
        const pid_t child = ::fork();
        if (child == 0) {
            // Set before the swap is made, so that the job writes a journal for the parent to
            // settle.
            UseFileJobJournals(path(QStringLiteral("config")));
            g_endAt = endAt;
            g_passed = 0;
            SetJobStepWatcher(&EndAtStep);
            FileJobReport report;
            StagedReplacement swap(path(QStringLiteral("live")), QStringLiteral("before_restore"));
            // Each later call hangs on done, so after the first failure nothing more is copied and
            // Commit is not reached.
            bool done = swap.Begin(report);
            done = done && CopyFileChecked(path(QStringLiteral("backup/kivo.dat")), swap.Staged(QStringLiteral("kivo.dat")), report);
            for (const QString& folder : {QStringLiteral("Covers"), QStringLiteral("TVSeries")})
                done = done && CopyTreeChecked(path(QStringLiteral("backup/") + folder), swap.Staged(folder), report);
            done = done && swap.Commit({QStringLiteral("kivo.dat"), QStringLiteral("Covers"), QStringLiteral("TVSeries")}, report);
            ::_exit(done ? kFinished : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which the caller's ASSERT rejects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Held by pointer so that a test can start each round with a fresh tree.
    std::unique_ptr<TempTree> m_tree = std::make_unique<TempTree>();
};

TEST_F(FileJobJournalTest, ASwapEndedAtAnyStepIsSettledToTheOldOrTheNewEntriesWhole)
{
    // The number of steps need not be known. If a swap passes 12 of them, rounds 1 to 12 end early
    // and round 13 runs to the end and returns kFinished. Steps added to the swap are covered
    // without a change here.
    for (long step = 1;; ++step) {
        SCOPED_TRACE(step);
        m_tree = std::make_unique<TempTree>();
        Prepare();
        const int exit = SwapInChild(step);
        ASSERT_TRUE(exit == 0 || exit == kFinished) << exit;
        // Plays the part of the next start: the child is gone, and this call settles the journal
        // it left in config.
        UseFileJobJournals(path(QStringLiteral("config")));

        EXPECT_EQ(read(QStringLiteral("live/notes.txt")), "the user's notes");
        EXPECT_EQ(read(QStringLiteral("live/before_restore/kivo.dat")), "older database");
        // kivo.dat decides which state is expected, and all the other entries must then agree with
        // it. A mix of old and new fails in either branch.
        if (read(QStringLiteral("live/kivo.dat")) == "old database") {
            EXPECT_EQ(read(QStringLiteral("live/Covers/000001.jpg")), "old cover");
            EXPECT_FALSE(exists(QStringLiteral("live/TVSeries")));
            EXPECT_FALSE(exists(QStringLiteral("live/before_restore_2")));
        } else {
            EXPECT_EQ(read(QStringLiteral("live/kivo.dat")), "new database");
            EXPECT_EQ(read(QStringLiteral("live/Covers/000001.jpg")), "new cover");
            EXPECT_EQ(read(QStringLiteral("live/TVSeries/000001/000001.dat")), "new episodes");
            EXPECT_EQ(read(QStringLiteral("live/before_restore_2/kivo.dat")), "old database");
            EXPECT_EQ(read(QStringLiteral("live/before_restore_2/Covers/000001.jpg")), "old cover");
        }
        EXPECT_EQ(hiddenIn(QStringLiteral("live")), QStringList());
        EXPECT_EQ(journals(), QStringList());
        // Leaves only after the checks, so the swap that ran to its end is judged like the others.
        if (exit == kFinished)
            break;
        ASSERT_LT(step, 100) << "the swap never ends";
    }
}

TEST_F(FileJobJournalTest, SettlingRemovesOnlyTheJobsOwnLeftoversAndNeverThroughALink)
{
    write(QStringLiteral("photos/holiday.jpg"), "the user's holiday");
    write(QStringLiteral("db/kivo.dat"), "database");
    // The ending decides: "a1B2c3" is six letters and digits as a job makes them, while "my
    // notes.txt" only looks alike and must stay.
    write(QStringLiteral("db/kivo.dat.kivo-part-a1B2c3"), "partial copy");
    write(QStringLiteral("db/before_restore_2.dat.kivo-part-d4E5f6"), "partial safety copy");
    write(QStringLiteral("db/kivo.dat.kivo-part-my notes.txt"), "the user's file of a like name");
    write(QStringLiteral("db/other.dat.kivo-part-g7H8i9"), "another job's partial copy");
    write(QStringLiteral("db/.kivo-staging-Ab12Cd/kivo.dat"), "staged copy");
    write(QStringLiteral("db/moved-away.txt"), "renamed by the job");
    write(QStringLiteral("db/taken.txt"), "the user's file at the old name");
    write(QStringLiteral("db/renamed.txt"), "renamed by the job, old name taken");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("photos")), path(QStringLiteral("db/.kivo-staging-Link00"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("photos/holiday.jpg")), path(QStringLiteral("db/kivo.dat.kivo-part-link00"))));
    QDir().mkpath(path(QStringLiteral("config")));
    UseFileJobJournals(path(QStringLiteral("config")));
    {
        // The journal object goes at the end of this block without NoteCommit, and its file stays
        // on disk, as the count of 1 below confirms.
        FileJobJournal journal;
        ASSERT_TRUE(journal.NoteStaging(path(QStringLiteral("photos"))));                 // no staging folder's name
        ASSERT_TRUE(journal.NoteStaging(path(QStringLiteral("db/.kivo-staging-Link00")))); // a link in its place
        ASSERT_TRUE(journal.NoteStaging(path(QStringLiteral("db/.kivo-staging-Ab12Cd"))));
        ASSERT_TRUE(journal.NotePartsOf(path(QStringLiteral("db/kivo.dat"))));
        // Noting before_restore also covers the partial file of before_restore_2.dat, so a number
        // and an extension may follow the noted name.
        ASSERT_TRUE(journal.NotePartsOf(path(QStringLiteral("db/before_restore"))));
        // The old name comes first and the new one second. Settling turns this around and moves
        // moved-away.txt back to original.txt.
        ASSERT_TRUE(journal.NoteRename(path(QStringLiteral("db/original.txt")), path(QStringLiteral("db/moved-away.txt"))));
        ASSERT_TRUE(journal.NoteRename(path(QStringLiteral("db/taken.txt")), path(QStringLiteral("db/renamed.txt"))));
        // Left as a killed job leaves it.
    }
    ASSERT_EQ(journals().size(), 1);
    // The result is the number of journals settled, not the number of entries in them.
    EXPECT_EQ(UseFileJobJournals(path(QStringLiteral("config"))), 1);

    EXPECT_EQ(read(QStringLiteral("photos/holiday.jpg")), "the user's holiday");
    // The link in the place of a staging folder is removed, but the photos behind it stay. A link
    // with the name of a partial copy, checked below, is left alone altogether.
    EXPECT_FALSE(exists(QStringLiteral("db/.kivo-staging-Link00")));
    EXPECT_FALSE(exists(QStringLiteral("db/.kivo-staging-Ab12Cd")));
    EXPECT_FALSE(exists(QStringLiteral("db/kivo.dat.kivo-part-a1B2c3")));
    EXPECT_FALSE(exists(QStringLiteral("db/before_restore_2.dat.kivo-part-d4E5f6")));
    EXPECT_TRUE(exists(QStringLiteral("db/kivo.dat.kivo-part-my notes.txt")));
    EXPECT_TRUE(exists(QStringLiteral("db/other.dat.kivo-part-g7H8i9")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("db/kivo.dat.kivo-part-link00"))).isSymLink());
    EXPECT_EQ(read(QStringLiteral("db/kivo.dat")), "database");
    // A rename is taken back only onto a free name.
    EXPECT_EQ(read(QStringLiteral("db/original.txt")), "renamed by the job");
    EXPECT_EQ(read(QStringLiteral("db/taken.txt")), "the user's file at the old name");
    EXPECT_EQ(read(QStringLiteral("db/renamed.txt")), "renamed by the job, old name taken");
    EXPECT_EQ(journals(), QStringList());
}

// The settler is a plain function without an object of its own, so it hands its calls to the test
// through this list.
QStringList g_settledLists;
void RecordSettledList(const QString& databasesFolder)
{
    g_settledLists << databasesFolder;
}

TEST_F(FileJobJournalTest, ADatabaseListIsSettledOnlyForAFinishedJob)
{
    QDir().mkpath(path(QStringLiteral("config")));
    UseFileJobJournals(path(QStringLiteral("config")));
    {
        // Two journals are open at once, each with a file of its own. They differ only in
        // NoteCommit, which marks the first job as finished.
        FileJobJournal finished;
        ASSERT_TRUE(finished.NoteDatabaseList(path(QStringLiteral("restored/Databases"))));
        ASSERT_TRUE(finished.NoteCommit());
        FileJobJournal takenBack;
        ASSERT_TRUE(takenBack.NoteDatabaseList(path(QStringLiteral("rolled back/Databases"))));
    }
    // The list is global and would keep entries from an earlier run of this test in the same
    // process.
    g_settledLists.clear();
    SetDatabaseListSettler(&RecordSettledList);
    // Both journals are settled and counted, although only the finished one passes its list on.
    EXPECT_EQ(UseFileJobJournals(path(QStringLiteral("config"))), 2);
    // Taken out again so that settling in later tests does not call into this one.
    SetDatabaseListSettler(nullptr);
    EXPECT_EQ(g_settledLists, QStringList{path(QStringLiteral("restored/Databases"))});
    EXPECT_EQ(journals(), QStringList());
}

TEST_F(FileJobJournalTest, AJournalThatCannotBeReadStaysAndOneOfAnotherKindIsEmpty)
{
    // The first line names another kind of journal, so the entry for /etc must not be acted on.
    // The file itself is still removed and counted.
    write(QStringLiteral("config/file-job-1.journal"), "kivo-install-journal 1\nstaging /etc - -\n");
    // A folder under a journal's name cannot be read as a file, not even by root. It is not
    // counted and stays in place.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("config/file-job-2.journal"))));
    EXPECT_EQ(UseFileJobJournals(path(QStringLiteral("config"))), 1);
    EXPECT_FALSE(exists(QStringLiteral("config/file-job-1.journal")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("config/file-job-2.journal"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/etc")));
}

} // namespace
