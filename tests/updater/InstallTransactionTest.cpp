#include "tests/support/TempTree.h"
#include "tests/updater/support/FolderSnapshot.h"
#include "updater/InstallTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

// Contents only: the permissions of a new file are the transaction's choice.
std::map<QString, QByteArray> Snapshot(const TempTree& tree)
{
    std::map<QString, QByteArray> contents;
    for (auto& [path, entry] : SnapshotOf(tree.path()))
        contents[path] = entry.startsWith("folder") || entry.startsWith("link") ? entry : entry.mid(entry.indexOf(' ') + 1);
    return contents;
}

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
    EXPECT_FALSE(transaction.Delete(tree.path(QStringLiteral("missing"))));
}

class InstallTransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tree.writeFile(QStringLiteral("kivo"), "old program");
        tree.writeFile(QStringLiteral("kivo.prev"), "older program");
        tree.writeFile(QStringLiteral("a"), "a");
        tree.writeFile(QStringLiteral("c"), "c");
        tree.writeFile(QStringLiteral("d"), "d");
        QFile::link(tree.path(QStringLiteral("c")), tree.path(QStringLiteral("link")));
    }
    TempTree tree;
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
        InstallTransaction transaction;
        MakeEverything(transaction, tree);
        transaction.Commit();
    }
    std::map<QString, QByteArray> expected = {
        {QStringLiteral("kivo"), "new program"},       {QStringLiteral("kivo.prev"), "old program"},
        {QStringLiteral("b"), "a"},                    {QStringLiteral("c"), "c"},
        {QStringLiteral("c-copy"), "c"},               {QStringLiteral("link"), "link " + QFile::encodeName(tree.path(QStringLiteral("c")))},
        {QStringLiteral("new"), "folder"},             {QStringLiteral("new/deeper"), "folder"},
        {QStringLiteral("new/deeper/file"), "new file"},
    };
    EXPECT_EQ(Snapshot(tree), expected);
}

} // namespace
