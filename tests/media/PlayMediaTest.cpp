// Playing media through fake launchers: what reaches the desktop or the
// external player, and what is refused.
#include "media/PlayMedia.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Runs PlayMovieFile and ShowInExplorer against fake launchers and a fake message box, so a test
// sees what would have been started or shown. SetUp installs lambdas that write into the fixture's
// members, and TearDown puts the launchers, the message handler and the player settings back,
// because these are set outside the fixture and would reach later tests. A test chooses the player
// settings with Player, makes its call and reads the records; Forget empties them between steps.
class PlayMediaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        // The lambda captures this, so it must not stay installed after the fixture is gone. The
        // call hands back the handler it replaces, which TearDown needs to undo this.
        m_previousHandler = SetAppMessageBoxHandler([this](const QString& text, unsigned style) {
            messages.append(text);
            styles.append(style);
            return 1;
        });
        MediaLaunchers launchers;
        // openSucceeds is read at each call, not when the launcher is installed, so a test can
        // make opening fail halfway through.
        launchers.openWithShell = [this](const QString& target) {
            opened.append(target);
            return openSucceeds;
        };
        // Overwrites instead of appending: only the last start can be seen, and a start with no
        // arguments looks the same as none unless startedProgram is checked too.
        launchers.startProgram = [this](const QString& program, const QStringList& arguments) {
            startedProgram = program;
            startedArguments = arguments;
            return true;
        };
        launchers.showInFileManager = [this](const QString& path) {
            shown.append(path);
            return fileManagerAnswers;
        };
        SetMediaLaunchers(launchers);
        Player(0, QString(), QString());
    }
    void TearDown() override
    {
        ResetMediaLaunchers();
        SetAppMessageBoxHandler(m_previousHandler);
        Player(0, QString(), QString());
    }

    // Sets all three values together, so a step never inherits a program or parameters from the
    // step before it.
    static void Player(int use, const QString& program, const QString& parameters)
    {
        UpdateSettings([&](AppSettings& settings) {
            settings.UseExternalPlayer = use;
            settings.ExternalPlayerFilePath = program;
            settings.ExternalPlayerParameters = parameters;
        });
    }

    // Clears only what was recorded. The player settings, openSucceeds and fileManagerAnswers stay
    // as the last step left them.
    void Forget()
    {
        opened.clear();
        shown.clear();
        messages.clear();
        styles.clear();
        startedProgram.clear();
        startedArguments.clear();
    }

    QStringList opened;
    QStringList shown;
    QStringList messages;
    QList<unsigned> styles;
    QString startedProgram;
    QStringList startedArguments;
    bool openSucceeds = true;
    bool fileManagerAnswers = true;

private:
    AppMessageBoxHandler m_previousHandler;
};

TEST_F(PlayMediaTest, WebAddresses)
{
    // The scheme and the page ending match in any letter case, and a page ending is enough without
    // a host, as in "/site/index.htm". "www" needs its dot, so "wwwexample.com" fails.
    for (const char* text : {"http://x.org", "HTTPS://x.org/a", "www.example.com", "/site/index.htm", "a/INDEX.HTML"})
        EXPECT_TRUE(IsWebAddress(text)) << text;
    for (const char* text : {"/films/Film.mkv", "wwwexample.com", "", "ftp://x.org"})
        EXPECT_FALSE(IsWebAddress(text)) << text;

    // A web address opens in the browser even with an external player, unchecked.
    Player(1, "/usr/bin/player", "--fullscreen %FILEPATH%");
    EXPECT_EQ(PlayMovieFile("www.example.com/trailer"), kPlayStarted);
    EXPECT_EQ(PlayMovieFile("https://example.org/t.mp4"), kPlayStarted);
    EXPECT_EQ(opened, (QStringList{"http://www.example.com/trailer", "https://example.org/t.mp4"}));
    EXPECT_TRUE(startedProgram.isEmpty());

    openSucceeds = false;
    EXPECT_EQ(PlayMovieFile("https://example.org/t.mp4"), kPlayNotStarted);
    // Exactly one message also shows that the two successful opens above reported nothing.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(styles.value(0), MessageStyleError);
}

TEST_F(PlayMediaTest, DesktopOpensOnlyMediaFilesAndFolders)
{
    TempTree tree;
    // Here "&&" is really part of the file name, and PlayMovieFile must keep both characters.
    // ShowInExplorer is tested below with the same spelling standing for a single "&".
    tree.writeFile("Films/Film && Co.mkv", "video");
    tree.writeFile("Films/x.m3u", "Film && Co.mkv\r\n");
    tree.writeFile("Films/run.sh", "#!/bin/sh\n");
    tree.writeFile("Films/Disc/VIDEO_TS/VIDEO_TS.IFO", "ifo");
    tree.writeFile("Films/site/index.html", "<html/>");

    EXPECT_EQ(PlayMovieFile(tree.path("Films/Film && Co.mkv")), kPlayStarted);
    EXPECT_EQ(PlayMovieFile(tree.path("Films/x.m3u")), kPlayStarted);
    EXPECT_EQ(PlayMovieFile(tree.path("Films/Disc")), kPlayStarted);
    EXPECT_EQ(opened, (QStringList{tree.path("Films/Film && Co.mkv"), tree.path("Films/x.m3u"), tree.path("Films/Disc")}));
    EXPECT_TRUE(messages.isEmpty());

    Forget();
    EXPECT_EQ(PlayMovieFile(tree.path("Films/run.sh")), kPlayNotStarted);       // a script is refused
    // The file exists and its name ends like a web page, a form IsWebAddress accepts elsewhere in
    // these tests. It must still be refused and not reach the shell as an address.
    EXPECT_EQ(PlayMovieFile(tree.path("Films/site/index.html")), kPlayNotStarted);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages.size(), 2);

    Forget();
    EXPECT_EQ(PlayMovieFile(tree.path("Films/gone.mkv")), kPlayFileMissing);
    EXPECT_EQ(PlayMovieFile("D:\\Films\\Film.mkv"), kPlayFileMissing);        // no local form
    EXPECT_EQ(PlayMovieFile(QString()), kPlayFileMissing);
    // A vanished file, a path with a drive letter and an empty path end alike: one message each,
    // in the same words, with nothing opened.
    EXPECT_EQ(messages, (QStringList{"ERROR: File not found.", "ERROR: File not found.", "ERROR: File not found."}));
    EXPECT_EQ(styles.value(0), MessageStyleError);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PlayMediaTest, ExternalPlayerArguments)
{
    TempTree tree;
    // Spaces, both kinds of quote, "$(id)" and "&&" would be split or expanded by a command line.
    // The path has to arrive as one unchanged argument.
    tree.writeFile("Films/It's \"odd\" $(id) && more.mkv", "video");
    const QString odd = tree.path("Films/It's \"odd\" $(id) && more.mkv");

    struct Case
    {
        QString parameters;
        QStringList arguments;
    };
    // Quotes in the parameters group words and are then dropped, so "--title=My Film" is one
    // argument. The marker may be a whole argument or part of one, and the blanks and quotes in
    // the path put there cause no further splitting. Empty parameters give the path alone.
    const Case cases[] = {
        {"", {odd}},
        {"--fullscreen %FILEPATH% --play-and-exit", {"--fullscreen", odd, "--play-and-exit"}},
        {"--fullscreen", {"--fullscreen"}},                       // no marker: no path
        {"\"--title=My Film\" --file=%FILEPATH%", {"--title=My Film", "--file=" + odd}},
        {"%FILEPATH% %FILEPATH%", {odd, odd}},
    };
    for (const Case& c : cases) {
        Forget();
        Player(1, "/opt/player/bin/player", c.parameters);
        EXPECT_EQ(PlayMovieFile(odd), kPlayStarted) << c.parameters.toStdString();
        EXPECT_EQ(startedProgram, "/opt/player/bin/player");
        EXPECT_EQ(startedArguments, c.arguments) << c.parameters.toStdString();
        EXPECT_TRUE(opened.isEmpty());
    }

    // The player is used only when switched on and named.
    Forget();
    // Switched off but named, then switched on but unnamed: in both cases the file falls back to
    // the desktop.
    Player(0, "/opt/player/bin/player", "");
    EXPECT_EQ(PlayMovieFile(odd), kPlayStarted);
    EXPECT_EQ(opened, QStringList{odd});
    Forget();
    Player(1, "", "");
    EXPECT_EQ(PlayMovieFile(odd), kPlayStarted);
    EXPECT_EQ(opened, QStringList{odd});
    EXPECT_TRUE(startedProgram.isEmpty());
}

TEST_F(PlayMediaTest, ShowInFileManager)
{
    TempTree tree;
    // Only the name with a single "&" exists on disk, so the doubled spelling passed below can be
    // found only after it is reduced.
    tree.writeFile("Films/Film & Co.mkv", "video");
    QDir().mkpath(tree.path("Films/Disc"));

    ShowInExplorer(tree.path("Films/Film && Co.mkv"));         // "&&" stands for "&"
    EXPECT_EQ(shown, QStringList{tree.path("Films/Film & Co.mkv")});
    EXPECT_TRUE(opened.isEmpty());

    Forget();
    ShowInExplorer(tree.path("Films/Disc"));
    // A folder is opened itself through the shell launcher; the file manager call is for files,
    // which it shows in their folder.
    EXPECT_EQ(opened, QStringList{tree.path("Films/Disc")});
    EXPECT_TRUE(shown.isEmpty());

    Forget();
    fileManagerAnswers = false;                                // no file manager: the folder opens
    ShowInExplorer(tree.path("Films/Film & Co.mkv"));
    EXPECT_EQ(opened, QStringList{tree.path("Films")});
    EXPECT_TRUE(messages.isEmpty());

    Forget();
    ShowInExplorer(tree.path("Films/gone.mkv"));
    // fileManagerAnswers is still false here, yet the parent folder is not opened: a missing file
    // ends with the message, before the fallback.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(opened.isEmpty() && shown.isEmpty());
}

} // namespace
