#include "platform/UpdaterArguments.h"
#include "updater/UpdateScript.h"
#include "updater/UpdaterRun.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kDigest = QByteArray(64, 'a');
const QByteArray kFacts = " sha256=" + kDigest + " size=12 ";

TEST(UpdateScriptTest, ReadsTheCommandLinesWithTheirBuildsAndFileFacts)
{
    const UpdateScript script = ParseUpdateScript(
        "#version \"541\"\r\n"
        "#whatsnew:\"a \"b\" \"c\" d\"\r\n"            // four quotes, still never a command
        "#replace:\"kivo\"" + kFacts + "\"%AppFolder%/kivo\" #541\r\n"
        "#rename:\"%AppFolder%/a\" \"%AppFolder%/b\"\r\n"     // no build: 999
        "#delete:\"%AppFolder%/old\" \"\" #x12\r\n"           // "#" without digits: 0
        "#copy :\"%AppFolder%/a\" \"%AppFolder%/c\"\r\n"      // a blank makes another word
        "#unknown:\"x\" \"y\"\r\n"
        "plain text \"with\" \"quotes\"\r\n"
        "#get:\"assets/tv.png\" size=3 sha256=" + kDigest.toUpper() + " \"%AssetsFolder%/tv.png\""); // no line end
    ASSERT_TRUE(script.ok()) << script.error.toStdString();
    EXPECT_EQ(script.version, 541);
    ASSERT_EQ(script.lines.size(), 4);
    EXPECT_EQ(script.lines[0].command, ScriptCommand::Replace);
    EXPECT_EQ(script.lines[0].source, QStringLiteral("kivo"));
    EXPECT_EQ(script.lines[0].destination, QStringLiteral("%AppFolder%/kivo"));
    EXPECT_EQ(script.lines[0].build, 541);
    EXPECT_EQ(script.lines[0].sha256, kDigest);
    EXPECT_EQ(script.lines[0].size, 12);
    EXPECT_EQ(script.lines[1].command, ScriptCommand::Rename);
    EXPECT_EQ(script.lines[1].build, 999);
    EXPECT_EQ(script.lines[2].command, ScriptCommand::Delete);
    EXPECT_EQ(script.lines[2].build, 0);
    EXPECT_EQ(script.lines[3].command, ScriptCommand::Get);
    EXPECT_EQ(script.lines[3].sha256, kDigest); // read without case
    EXPECT_EQ(script.lines[3].size, 3);
}

TEST(UpdateScriptTest, RefusesTheWholeScriptForOneMalformedLine)
{
    const struct {
        const char* name;
        QByteArray line;
    } cases[] = {
        {"three quotes", "#rename:\"a\" \"b"},
        {"download without hash", "#replace:\"kivo\" size=12 \"%AppFolder%/kivo\""},
        {"download without size", "#replace:\"kivo\" sha256=" + kDigest + " \"%AppFolder%/kivo\""},
        {"short hash", "#replace:\"kivo\" sha256=abc size=1 \"%AppFolder%/kivo\""},
        {"negative size", "#get:\"a\" sha256=" + kDigest + " size=-1 \"%AssetsFolder%/a\""},
        {"unknown word in the slot", "#replace:\"kivo\"" + kFacts + "md5=1 \"%AppFolder%/kivo\""},
    };
    for (const auto& c : cases) {
        const UpdateScript script = ParseUpdateScript("#version \"541\"\r\n#replace:\"ok\"" + kFacts
                                                      + "\"%AppFolder%/ok\"\r\n" + c.line + "\r\n");
        EXPECT_FALSE(script.ok()) << c.name;
    }
    EXPECT_FALSE(ParseUpdateScript(QByteArray(kMaxScriptBytes + 1, '\n')).ok());
}

TEST(UpdateScriptTest, VersionAndJobAreTheFirstOfTheirLines)
{
    const UpdateScript script = ParseUpdateScript("#job \"assets\"\n#version \"541\"\n#version \"900\"\n#job \"update\"\n");
    EXPECT_EQ(script.version, 541);
    EXPECT_EQ(script.job, QStringLiteral("assets"));
    EXPECT_EQ(ParseUpdateScript("#whatsnew:\"x\"\n").version, -1);
    EXPECT_TRUE(ParseUpdateScript("#version \"541\"\n").job.isEmpty());
}

// The argument the catalogue sends is the one the updater reads.
TEST(UpdaterArgumentTest, EveryArgumentTheCatalogueSendsSelectsItsJob)
{
    const struct {
        QString argument;
        UpdaterMode mode;
        int build;
    } cases[] = {
        {UpdaterUpdateArgument(540), UpdaterMode::Update, 540},
        {kUpdaterArgumentUpdate, UpdaterMode::Update, 0},
        {QStringLiteral("/KU-ZUGP-HWTDD#"), UpdaterMode::Update, 0},
        {QStringLiteral("x /ku-zugp-hwtdd#541abc"), UpdaterMode::Update, 541},
        {kUpdaterArgumentHotfix, UpdaterMode::Hotfix, 0},
        {kUpdaterArgumentRestore, UpdaterMode::Restore, 0},
        {kUpdaterArgumentMediaInfo, UpdaterMode::MediaInfo, 0},
        {kUpdaterArgumentAssets, UpdaterMode::Assets, 0},
        {kUpdaterArgumentUpdateMyself, UpdaterMode::UpdateMyself, 0},
        {QStringLiteral("/RESTART"), UpdaterMode::Restart, 0},
        {QStringLiteral("/restart now"), UpdaterMode::Restart, 0},
        {QStringLiteral("/hotfix "), UpdaterMode::Restart, 0},
        {QString(), UpdaterMode::Restart, 0},
    };
    for (const auto& c : cases) {
        const UpdaterCommand command = ParseUpdaterArgument(c.argument);
        EXPECT_EQ(command.mode, c.mode) << c.argument.toStdString();
        EXPECT_EQ(command.installedBuild, c.build) << c.argument.toStdString();
    }
    EXPECT_FALSE(StartsCatalogueAfter(UpdaterMode::MediaInfo));
    EXPECT_FALSE(StartsCatalogueAfter(UpdaterMode::UpdateMyself));
    EXPECT_FALSE(StartsCatalogueAfter(UpdaterMode::Assets));
    EXPECT_TRUE(StartsCatalogueAfter(UpdaterMode::Restore));
}

} // namespace
