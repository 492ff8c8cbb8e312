/*
 * Checks how a private folder is chosen inside a shared temporary one. The preferred name ends in
 * the user's number and is reused if it is a real folder of that user with mode 0700. Anything
 * else under that name is refused by TakePrivateFolder, and MakePrivateTempFolder then makes a
 * folder with a longer name. Each refusal case plants its obstacle in a fresh tree before both
 * functions are called.
 */
#include "platform/PrivateTempFolder.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
unsigned modeOf(const QString& path)
{
    // Zeroed, so a path that does not exist gives mode 0 and fails the comparisons with 0700.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}
QString preferredIn(const TempTree& tree)
{
    return tree.path(QStringLiteral("kivo-") + QString::number(::getuid()));
}
}

TEST(PrivateTempFolder, MadeOnceWithMode0700)
{
    TempTree tree;
    const QString folder = MakePrivateTempFolder(tree.path());
    EXPECT_EQ(folder, preferredIn(tree));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(MakePrivateTempFolder(tree.path()), folder);
}

TEST(PrivateTempFolder, RefusesANameThatIsNotOurs)
{
    struct Case { const char* name; std::function<void(const TempTree&, const QString&)> prepare; };
    const Case cases[] = {
        {"open to others", [](const TempTree&, const QString& p) {
             QDir().mkpath(p);
             ::chmod(QFile::encodeName(p).constData(), 0777);
         }},
        {"a link to elsewhere", [](const TempTree& t, const QString& p) {
             // The target has the right owner and mode, so a check that followed the link would
             // accept it.
             QDir().mkpath(t.path(QStringLiteral("elsewhere")));
             ::chmod(QFile::encodeName(t.path(QStringLiteral("elsewhere"))).constData(), 0700);
             QFile::link(t.path(QStringLiteral("elsewhere")), p);
         }},
        {"a file", [](const TempTree& t, const QString& p) { t.writeFile(QFileInfo(p).fileName(), "x"); }},
        {"another owner", [](const TempTree&, const QString& p) {
             QDir().mkpath(p);
             ::chmod(QFile::encodeName(p).constData(), 0700);
             // Giving a folder away normally needs root. GTEST_SKIP returns from this lambda only,
             // which is why the loop asks IsSkipped afterwards.
             if (::chown(QFile::encodeName(p).constData(), 65534, 65534) != 0)
                 GTEST_SKIP() << "cannot give the folder to another user";
         }},
    };
    for (const Case& c : cases) {
        TempTree tree;
        const QString preferred = preferredIn(tree);
        c.prepare(tree, preferred);
        if (::testing::Test::IsSkipped())
            continue;
        EXPECT_TRUE(TakePrivateFolder(preferred).isEmpty()) << c.name;
        const QString folder = MakePrivateTempFolder(tree.path());
        EXPECT_NE(folder, preferred) << c.name;
        EXPECT_TRUE(folder.startsWith(preferred + QLatin1Char('-'))) << c.name;
        EXPECT_EQ(modeOf(folder), 0700u) << c.name;
    }
}

TEST(PrivateTempFolder, TheProgramFolderExists)
{
    const QString folder = PrivateTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(PrivateTempFolder(), folder);
}
