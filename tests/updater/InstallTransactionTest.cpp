#include "platform/JobSteps.h"
#include "tests/support/TempTree.h"
#include "tests/updater/support/FolderSnapshot.h"
#include "updater/InstallTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Contents only: the permissions of a new file are the transaction's choice.
std::map<QString, QByteArray> Snapshot(const TempTree& tree)
{
    std::map<QString, QByteArray> contents;
    for (auto& [path, entry] : SnapshotOf(tree.path()))
        contents[path] = entry.startsWith("folder") || entry.startsWith("link") ? entry : entry.mid(entry.indexOf(' ') + 1);
    return contents;
}

void WriteOldFolder(const TempTree& tree);

// Every kind of step, made in the order of a script.
void MakeEverything(InstallTransaction& transaction, const TempTree& tree)
{
    QString why;
    const QString staged = transaction.StagingFile(tree.path(QStringLiteral("kivo")));
    ASSERT_FALSE(staged.isEmpty());
    tree.writeFile(QFileInfo(staged).fileName(), "new program");
    ASSERT_TRUE(transaction.MakeFolders(tree.path(QStringLiteral("new/deeper/file")), tree.path()));
    const QString stagedNew = transaction.StagingFile(tree.path(QStringLiteral("new/deeper/file")));
    tree.writeFile(QStringLiteral("new/deeper/") + QFileInfo(stagedNew).fileName(), "new file");
    ASSERT_TRUE(transaction.Replace(staged, tree.path(QStringLiteral("kivo")), why)) << why.toStdString();
    ASSERT_TRUE(transaction.Replace(stagedNew, tree.path(QStringLiteral("new/deeper/file")), why));
    ASSERT_TRUE(transaction.Rename(tree.path(QStringLiteral("a")), tree.path(QStringLiteral("b"))));
    ASSERT_TRUE(transaction.Copy(tree.path(QStringLiteral("c")), tree.path(QStringLiteral("c-copy"))));
    ASSERT_TRUE(transaction.Delete(tree.path(QStringLiteral("d"))));
    // Steps that would replace or follow something are not made.
    EXPECT_FALSE(transaction.Rename(tree.path(QStringLiteral("b")), tree.path(QStringLiteral("c"))));
    EXPECT_FALSE(transaction.Copy(tree.path(QStringLiteral("c")), tree.path(QStringLiteral("kivo"))));
    EXPECT_FALSE(transaction.Delete(tree.path(QStringLiteral("link"))));
    // A file that is not there is deleted already.
    EXPECT_TRUE(transaction.Delete(tree.path(QStringLiteral("missing"))));
}

class InstallTransactionTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteOldFolder(tree); }
    TempTree tree;
    TempTree cache; // the journal's folder
};

TEST_F(InstallTransactionTest, RollBackPutsEveryFileAndFolderBack)
{
    const auto before = Snapshot(tree);
    {
        InstallTransaction transaction;
        MakeEverything(transaction, tree);
        transaction.RollBack();
    }
    EXPECT_EQ(Snapshot(tree), before);
    {
        InstallTransaction abandoned; // ended without Commit
        MakeEverything(abandoned, tree);
    }
    EXPECT_EQ(Snapshot(tree), before);
}

TEST_F(InstallTransactionTest, CommitKeepsTheReplacedFileAsPrevAndLeavesNothingHidden)
{
    {
        InstallTransaction transaction(InstallJournalFile(cache.path()));
        MakeEverything(transaction, tree);
        EXPECT_TRUE(transaction.Commit());
    }
    // A finished install leaves no journal.
    EXPECT_FALSE(QFileInfo::exists(InstallJournalFile(cache.path())));
    std::map<QString, QByteArray> expected = {
        {QStringLiteral("kivo"), "new program"},       {QStringLiteral("kivo.prev"), "old program"},
        {QStringLiteral("b"), "a"},                    {QStringLiteral("c"), "c"},
        {QStringLiteral("c-copy"), "c"},               {QStringLiteral("link"), "link " + QFile::encodeName(tree.path(QStringLiteral("c")))},
        {QStringLiteral("new"), "folder"},             {QStringLiteral("new/deeper"), "folder"},
        {QStringLiteral("new/deeper/file"), "new file"},
    };
    EXPECT_EQ(Snapshot(tree), expected);
}

// The run ends at one of its steps, as a kill ends it: the transaction is
// never destroyed (a killed process cleans nothing up), so only the journal
// is left to say what happened.
struct EndedHere {
};

int g_stepsPassed = 0;
int g_endAt = 0;
// Still reachable, never destroyed: what a killed run leaves in memory.
std::vector<InstallTransaction*> g_killedRuns;

void CountAndEnd(const char*)
{
    if (++g_stepsPassed == g_endAt)
        throw EndedHere();
}

void WriteOldFolder(const TempTree& tree)
{
    tree.writeFile(QStringLiteral("kivo"), "old program");
    tree.writeFile(QStringLiteral("kivo.prev"), "older program");
    tree.writeFile(QStringLiteral("a"), "a");
    tree.writeFile(QStringLiteral("c"), "c");
    tree.writeFile(QStringLiteral("d"), "d");
    QFile::link(tree.path(QStringLiteral("c")), tree.path(QStringLiteral("link")));
}

TEST_F(InstallTransactionTest, AJournalLeftAtAnyStepIsSettledIntoTheOldOrTheNewFolder)
{
    const auto before = Snapshot(tree);
    // The steps of a run that ends well, and the folder it leaves.
    TempTree finished;
    WriteOldFolder(finished);
    g_stepsPassed = 0;
    g_endAt = 0;
    SetJobStepWatcher(&CountAndEnd);
    {
        InstallTransaction transaction;
        MakeEverything(transaction, finished);
        transaction.Commit();
    }
    SetJobStepWatcher(nullptr);
    const int steps = g_stepsPassed;
    ASSERT_GE(steps, 12);
    auto after = Snapshot(finished);
    after[QStringLiteral("link")] = before.at(QStringLiteral("link"));

    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        g_stepsPassed = 0;
        g_endAt = step;
        SetJobStepWatcher(&CountAndEnd);
        auto* run = new InstallTransaction(InstallJournalFile(cache.path()));
        g_killedRuns.push_back(run);
        bool ended = false;
        try {
            MakeEverything(*run, tree);
            run->Commit();
        } catch (const EndedHere&) {
            ended = true;
        }
        SetJobStepWatcher(nullptr);
        ASSERT_TRUE(ended);

        QString what;
        ASSERT_TRUE(SettleInstallJournal(InstallJournalFile(cache.path()), &what));
        const auto settled = Snapshot(tree);
        EXPECT_TRUE(settled == before || settled == after) << what.toStdString();
        EXPECT_FALSE(QFileInfo::exists(InstallJournalFile(cache.path())));
        // A second settling finds nothing to do.
        EXPECT_FALSE(SettleInstallJournal(InstallJournalFile(cache.path())));
        // The old folder again for the next step.
        QDir(tree.path()).removeRecursively();
        QDir().mkpath(tree.path());
        WriteOldFolder(tree);
    }
}

} // namespace
