// The database list: entries checked against their folders, the current
// number kept on its database, unlisted folders added once.
#include "collection/DatabaseList.h"

#include "tests/support/TempTree.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
QString MakeDatabases(const TempTree& tree, const QStringList& folders)
{
    const QString root = tree.path(QStringLiteral("Databases"));
    for (const QString& folder : folders)
        QDir().mkpath(root + QLatin1Char('/') + folder);
    QDir().mkpath(root);
    return root;
}
} // namespace

TEST(ChooseDatabaseList, MissingFoldersDropTheirEntries)
{
    TempTree tree;
    const QString root = MakeDatabases(tree, {QStringLiteral("A")});
    struct Case {
        int current;
        int expected;
    };
    for (const Case& c : {Case{2, 1}, Case{1, 1}, Case{0, 0}, Case{7, 0}, Case{-3, 0}}) {
        const DatabaseListChoice choice = ChooseDatabaseList(QStringLiteral("*|A|B"), c.current, root);
        EXPECT_EQ(choice.names, (QStringList{"*", "A"})) << c.current;
        EXPECT_EQ(choice.current, c.expected) << c.current;
    }
}

TEST(ChooseDatabaseList, UnlistedFoldersAreAddedOnce)
{
    TempTree tree;
    const QString root = MakeDatabases(tree, {QStringLiteral("My_films"), QStringLiteral("Series"),
                                              QStringLiteral("Old_tapes"), QStringLiteral("a b")});
    const DatabaseListChoice choice = ChooseDatabaseList(QStringLiteral("*|My films|Series"), 2, root);
    // "My films" lives in "My_films": not listed twice. "a b" is no folder
    // any database name leads to, so it is not offered.
    EXPECT_EQ(choice.names, (QStringList{"*", "My films", "Series", "Old tapes"}));
    EXPECT_EQ(choice.current, 2);
}

TEST(ChooseDatabaseList, EmptyOrUnsafeEntries)
{
    TempTree tree;
    const QString root = MakeDatabases(tree, {});
    QDir().mkpath(tree.path(QStringLiteral("outside")));
    EXPECT_EQ(ChooseDatabaseList(QString(), 0, root).names, QStringList{"*"});
    // ".." would name the data folder itself: dropped like a missing folder.
    const DatabaseListChoice choice = ChooseDatabaseList(QStringLiteral("*|..|../outside"), 1, root);
    EXPECT_EQ(choice.names, QStringList{"*"});
    EXPECT_EQ(choice.current, 0);
    // Entry 0 is never checked against a folder.
    EXPECT_EQ(ChooseDatabaseList(QStringLiteral("first"), 0, root).names, QStringList{"first"});
}
