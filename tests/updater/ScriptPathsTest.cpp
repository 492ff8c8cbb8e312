#include "tests/support/TempTree.h"
#include "updater/ScriptPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ScriptPathsTest, OnlyPathsStrictlyInsideTheProgramOrAssetsFolderPass)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("app/kivo"), "program");
    tree.writeFile(QStringLiteral("app/sub/file"), "x");
    tree.writeFile(QStringLiteral("assets/tv.png"), "png");
    tree.writeFile(QStringLiteral("outside/secret"), "secret");
    QDir().mkpath(tree.path(QStringLiteral("app/folder")));
    ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("outside")), tree.path(QStringLiteral("app/escape"))));
    ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("outside/secret")), tree.path(QStringLiteral("app/secret"))));
    const ScriptFolders folders = CanonicalScriptFolders(tree.path(QStringLiteral("app")), tree.path(QStringLiteral("assets")));
    const QString app = folders.app;

    const struct {
        QString path;
        QString expected; // empty: refused
    } cases[] = {
        {QStringLiteral("%AppFolder%/kivo"), app + QStringLiteral("/kivo")},
        {QStringLiteral("%AppFolder%\\sub\\file"), app + QStringLiteral("/sub/file")},
        {QStringLiteral("%AppFolder%/new/deeper/file"), app + QStringLiteral("/new/deeper/file")},
        {QStringLiteral("%AssetsFolder%/tv.png"), folders.assets + QStringLiteral("/tv.png")},
        {app + QStringLiteral("/kivo"), app + QStringLiteral("/kivo")},
        {QStringLiteral("%AppFolder%/../outside/secret"), QString()},
        {QStringLiteral("%AppFolder%/sub/../../outside/secret"), QString()},
        {QStringLiteral("%AppFolder%/./kivo"), QString()},
        {QStringLiteral("%AppFolder%//kivo"), QString()},
        {QStringLiteral("%AppFolder%"), QString()},
        {QStringLiteral("%AppFolder%/"), QString()},
        {QStringLiteral("/etc/passwd"), QString()},
        {QStringLiteral("kivo"), QString()},
        {QStringLiteral("C:\\Program Files\\KIVO\\KIVO.exe"), QString()},
        {tree.path(QStringLiteral("outside/secret")), QString()},
        {app + QStringLiteral("x/kivo"), QString()}, // a sibling whose name starts alike
        {QStringLiteral("%AppFolder%/escape/secret"), QString()},
        {QStringLiteral("%AppFolder%/escape/new"), QString()},
        {QStringLiteral("%AppFolder%/secret"), QString()},
        {QStringLiteral("%AppFolder%/kivo/below"), QString()},
        {QStringLiteral("%AppFolder%/folder"), QString()},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_EQ(ConfinedScriptPath(c.path, folders, why), c.expected) << c.path.toStdString();
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(why.isEmpty()) << c.path.toStdString();
        }
    }
}

TEST(ScriptPathsTest, ServerPathsArePlainAndRelative)
{
    for (const char* good : {"kivo", "lang/German.lng", "assets/tv 1.png", "a+b-c_d.e"})
        EXPECT_TRUE(IsPlainServerPath(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "/kivo", "../kivo", "a/../b", "a//b", "https://evil.example/x", "a?b=c", "a#b",
                            "a\\b", "a/./b", "%41"})
        EXPECT_FALSE(IsPlainServerPath(QString::fromLatin1(bad))) << bad;
}

} // namespace
