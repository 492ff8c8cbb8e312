// The current movie's web pages, the double-click and cover-click choices,
// and Play: one movie through a player script that records its arguments,
// several in a playlist, seen marked only after the player started.
#include "mainwindow/model/MovieActivation.h"
#include "ui/MovieWebAddresses.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "editor/CTVSeriesDialog.h"
#include "collection/tvseries/TVSeries.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/dialog/MainDialog.h"
#include "media/PlayList.h"
#include "media/PlayMedia.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "ui/WebLinks.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/support/TempTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

// Each row pairs a built address with its expected text; an empty text means there is nothing to
// open. The builders take the site settings as an argument, so the program's own settings are not
// touched.
TEST(MovieWebAddresses, AddressTable)
{
    AppSettings sites;
    sites.ImdbSite = QStringLiteral("https://www.imdb.com");
    // This site ends in a slash and the others do not; the expected addresses have a single slash
    // either way.
    sites.TmdbSite = QStringLiteral("https://www.themoviedb.org/");
    sites.RottenTomatoesSite = QStringLiteral("https://www.rottentomatoes.com");
    sites.WebSearchSite = QStringLiteral("https://www.google.com");
    struct Case
    {
        QUrl url;
        const char* expected;
    };
    // A TMDb id wins over an IMDb id, and an IMDb number without "tt" gets it added. A "?" inside
    // an id becomes %3F, so it stays part of the path and starts no query. Review links need
    // exactly one leading slash, otherwise they could change the host. In a search a space becomes
    // "+", so a real "+" must become %2B: "1+1=2 #x" gives 1%2B1%3D2+%23x.
    const Case cases[] = {
        {TitlePageUrl(sites, QString(), QStringLiteral("tt0133093"), false), "https://www.imdb.com/title/tt0133093"},
        {TitlePageUrl(sites, QString(), QStringLiteral("0133093"), false), "https://www.imdb.com/title/tt0133093"},
        {TitlePageUrl(sites, QStringLiteral("603"), QStringLiteral("tt0133093"), false),
         "https://www.themoviedb.org/movie/603"},
        {TitlePageUrl(sites, QStringLiteral("1396"), QString(), true), "https://www.themoviedb.org/tv/1396"},
        {TitlePageUrl(sites, QString(), QString(), false), ""},
        {TitlePageUrl(sites, QString(), QStringLiteral("1?x=@evil.example"), false),
         "https://www.imdb.com/title/tt1%3Fx=@evil.example"},
        {ReviewPageUrl(sites, QStringLiteral("/m/the_matrix")), "https://www.rottentomatoes.com/m/the_matrix"},
        {ReviewPageUrl(sites, QStringLiteral("m/the_matrix")), ""},
        {ReviewPageUrl(sites, QStringLiteral(".evil.example/m")), ""},
        {ReviewPageUrl(sites, QStringLiteral("//evil.example/m")), ""},
        {ReviewPageUrl(sites, QString()), ""},
        {CriticReviewsUrl(sites, QStringLiteral("tt0133093")), "https://www.imdb.com/title/tt0133093/criticreviews"},
        {WebSearchUrl(sites, QStringLiteral("The Big Lebowski")), "https://www.google.com/search?q=The+Big+Lebowski"},
        {WebSearchUrl(sites, QStringLiteral("Tom & Jerry")), "https://www.google.com/search?q=Tom+%26+Jerry"},
        {WebSearchUrl(sites, QStringLiteral("1+1=2 #x")), "https://www.google.com/search?q=1%2B1%3D2+%23x"},
        {WebSearchUrl(sites, QStringLiteral("Amélie")), "https://www.google.com/search?q=Am%C3%A9lie"},
    };
    // The fully encoded form is compared because the default text form shows some escapes decoded,
    // which would hide differences.
    for (const Case& c : cases)
        EXPECT_EQ(c.url.toString(QUrl::FullyEncoded).toStdString(), c.expected);
    // A site setting that is no web address gives nothing to open.
    sites.ImdbSite = QStringLiteral("file:///etc");
    EXPECT_TRUE(TitlePageUrl(sites, QString(), QStringLiteral("tt1"), false).isEmpty());
}

// Checks both choices as plain functions, without a window.
TEST(MovieActivation, DoubleClickAndCoverClickTables)
{
    using A = DoubleClickAction;
    // The position in this array is the setting's value: 0 edits, 1 plays, 2 views, 3 shows the
    // poster and 4 does nothing.
    const A byMode[] = {A::Edit, A::Play, A::View, A::ShowPoster, A::Nothing};
    const int modes[] = {0, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ChooseDoubleClickAction(modes[i], false), byMode[i]) << modes[i];
        // With true as the second argument, each of the five modes opens the collection, even mode
        // 4, which otherwise does nothing.
        EXPECT_EQ(ChooseDoubleClickAction(modes[i], true), A::OpenCollection) << modes[i];
    }
    // A value outside the table does nothing and does not fall back to mode 0.
    EXPECT_EQ(ChooseDoubleClickAction(-1, false), A::Nothing);
    // The second argument decides only in mode 0, where it separates Play from Nothing. Mode 1
    // shows the poster even with false, and mode 2 does nothing even with true.
    EXPECT_EQ(ChooseCoverClickAction(0, true), A::Play);
    EXPECT_EQ(ChooseCoverClickAction(0, false), A::Nothing);
    EXPECT_EQ(ChooseCoverClickAction(1, false), A::ShowPoster);
    EXPECT_EQ(ChooseCoverClickAction(2, true), A::Nothing);
}

// Plays movies through a shell script that stands in for the external player. The script writes
// its arguments to played.txt, one per line, and played() collects them. Store() and Settings()
// are shared with the rest of the program, so each test gets a freshly built collection and
// TearDown() restores the settings.
class PlayingMovies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildFixtureCollection();
        // Copied before the changes below, so that TearDown() can undo them all.
        m_saved = Settings();
        tree.writeFile(QStringLiteral("films/a.avi"), "a");
        tree.writeFile(QStringLiteral("films/Tom & Jerry.avi"), "t");
        // Writing a file is what creates the tmp folder that later receives the playlist.
        tree.writeFile(QStringLiteral("tmp/.keep"), "");
        Store().location[Fixture::TheEnd] = tree.path(QStringLiteral("films/a.avi"));
        // The location holds a doubled ampersand while the file on disk has one; playing has to
        // turn "&&" back into "&".
        Store().location[Fixture::Casablanca] = tree.path(QStringLiteral("films/Tom && Jerry.avi"));
        // This file is never created and its name is not a video's, so Heat does not count towards
        // a playlist.
        Store().location[Fixture::Heat] = tree.path(QStringLiteral("films/notes.txt"));
        const QString script = tree.path(QStringLiteral("player.sh"));
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        // The list appears whole: written beside, then renamed.
        file.write("#!/bin/sh\nhere=\"$(dirname \"$0\")\"\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/played.part\"\n"
                   "mv \"$here/played.part\" \"$here/played.txt\"\n");
        // Closing writes out the buffered text, so the script is complete before anything runs it.
        file.close();
        // Without the execute permission the script could not be started as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Settings().UseExternalPlayer = 1;
        Settings().ExternalPlayerFilePath = script;
        Settings().ExternalPlayerParameters = QString();
        Settings().MarkAsSeenWhenPlaying = 1;
    }
    void TearDown() override { Settings() = m_saved; }

    // The player is a separate process, so its file is awaited for up to five seconds; a timeout
    // gives an empty list. The file is removed after reading, so the next call cannot take an old
    // result for a new one.
    QStringList played()
    {
        if (!QTest::qWaitFor([&] { return QFile::exists(tree.path(QStringLiteral("played.txt"))); }, 5000))
            return {};
        const QString text = QString::fromUtf8(tree.readFile(QStringLiteral("played.txt")));
        QFile::remove(tree.path(QStringLiteral("played.txt")));
        return text.split(QChar('\n'), Qt::SkipEmptyParts);
    }

    // Builds a request whose current movie counts as playable. The playlist question returns the
    // given answer and counts itself in asked, so a test can tell a "yes" from a question never
    // put.
    PlayRequest request(QVector<int> selected, int current, bool answer)
    {
        PlayRequest r;
        r.selectedMovies = std::move(selected);
        r.currentMovie = current;
        r.currentPlayable = true;
        r.askPlaylist = [this, answer] {
            ++asked;
            return answer;
        };
        r.playlistFolder = tree.path(QStringLiteral("tmp"));
        return r;
    }

    TempTree tree;
    int asked = 0;
    AppSettings m_saved;
};

// Covers a single movie from the player's argument to the record, then the two cases in which the
// record must stay as it was.
TEST_F(PlayingMovies, OneMovieWithAmpersandsIsPlayedAndMarkedSeen)
{
    const quint32 before = Store().flags[Fixture::Casablanca];
    // The prepared answer is yes, but with one movie selected the question must not come up at
    // all.
    EXPECT_EQ(PlaySelection(request({Fixture::Casablanca}, Fixture::Casablanca, true)), PlayResult::Started);
    EXPECT_EQ(played(), QStringList{tree.path(QStringLiteral("films/Tom & Jerry.avi"))});
    EXPECT_EQ(asked, 0);
    // Playing adds 256 to the flags and clears the bit of value 8. Flags of 8 become 264 and then
    // 256; flags of 0 become 256 as well.
    EXPECT_EQ(Store().flags[Fixture::Casablanca], (before + 256) & ~quint32(8));
    EXPECT_FALSE(Store().lastPlayed[Fixture::Casablanca].isEmpty());

    // A player that does not start marks nothing.
    Settings().ExternalPlayerFilePath = tree.path(QStringLiteral("no-such-player"));
    const quint32 flags = Store().flags[Fixture::TheEnd];
    // With an empty selection the current movie is the one to play, so this fails because of the
    // player and not for want of a movie.
    EXPECT_EQ(PlaySelection(request({}, Fixture::TheEnd, true)), PlayResult::Failed);
    EXPECT_EQ(Store().flags[Fixture::TheEnd], flags);
    // Not playable and nothing selected: nothing happens.
    PlayRequest idle = request({}, Fixture::TheEnd, true);
    idle.currentPlayable = false;
    EXPECT_EQ(PlaySelection(idle), PlayResult::Nothing);
}

// Runs the same kind of selection three times: agreed to, declined, and with only one video file
// in it.
TEST_F(PlayingMovies, SeveralVideoFilesPlayInAPlaylistWhenTheUserAgrees)
{
    const quint32 flags = Store().flags[Fixture::TheEnd];
    EXPECT_EQ(PlaySelection(request({Fixture::TheEnd, Fixture::Casablanca}, Fixture::Casablanca, true)),
              PlayResult::PlaylistStarted);
    EXPECT_EQ(asked, 1);
    const QString playlist = tree.path(QStringLiteral("tmp/playlist.m3u"));
    // The player gets the playlist's path as its only argument, not the movies themselves.
    EXPECT_EQ(played(), QStringList{playlist});
    PlayList list;
    ASSERT_TRUE(list.Load(playlist));
    ASSERT_EQ(list.GetSize(), 2);
    // The entries follow the order of the selection, although Casablanca, the second one, is the
    // current movie.
    EXPECT_TRUE(list.GetAt(0).endsWith(QStringLiteral("a.avi")));
    // Here the ampersand is still doubled as in the store, unlike the path handed over for a
    // single movie.
    EXPECT_TRUE(list.GetAt(1).endsWith(QStringLiteral("Tom && Jerry.avi")));
    EXPECT_EQ(Store().flags[Fixture::TheEnd], flags) << "a playlist marks nobody as seen";

    // No: the current movie alone.
    EXPECT_EQ(PlaySelection(request({Fixture::TheEnd, Fixture::Casablanca}, Fixture::TheEnd, false)),
              PlayResult::Started);
    EXPECT_EQ(played(), QStringList{tree.path(QStringLiteral("films/a.avi"))});
    // Only one of the selected has a video file: no question, the current movie.
    asked = 0;
    EXPECT_EQ(PlaySelection(request({Fixture::TheEnd, Fixture::Heat}, Fixture::TheEnd, true)), PlayResult::Started);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(played(), QStringList{tree.path(QStringLiteral("films/a.avi"))});
}

// Adds nothing to its base. Each test writes the collection file before startUp() and makes its
// checks inside runUntilShown(), while the window is up.
class LinksInMainWindow : public MainWindowTest
{
};

TEST_F(LinksInMainWindow, ButtonsOpenOnlyWebAddressesOnTheirSites)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        QStringList opened;
        // Catches each address in place of a browser and reports success. The former opener is
        // kept so that it can be put back.
        const WebOpener previous = SetWebOpener([&](const QUrl& url) {
            opened.append(url.toString(QUrl::FullyEncoded));
            return true;
        });
        dialog.List()->SelectRow(0);
        const int movie = dialog.CurrentMovie();
        // The movie number indexes the store's columns below, so a negative one has to stop the
        // test here.
        ASSERT_GE(movie, 0);
        Store().imdbId[movie] = QStringLiteral("tt0133093");
        Store().tmdbId[movie] = QString();
        Store().tomatoesLink[movie] = QStringLiteral("evil.example/m");
        Store().trailer[movie] = QStringLiteral("/bin/sh");
        Store().webLink[movie] = QStringLiteral("https://example.org/film");
        CommandDispatch& dispatch = dialog.Dispatch();
        // The buttons count as available even for the two links that will be refused; the refusal
        // comes only when the command runs.
        for (const int id : {int(MainDialog::ImdbButtonId), int(MainDialog::TomatoId), int(MainDialog::TrailerId),
                             int(MainDialog::WebLinkId), int(Cmd::Play), int(MainDialog::CoverId)})
            EXPECT_TRUE(dispatch.IsAvailable(id)) << id;
        dispatch.Dispatch(MainDialog::ImdbButtonId);
        dispatch.Dispatch(MainDialog::TomatoId);  // no leading "/": nothing
        dispatch.Dispatch(MainDialog::TrailerId); // a program, not a video: nothing
        dispatch.Dispatch(MainDialog::WebLinkId);
        // The same movie gets acceptable links without being selected again, so the commands must
        // read the store at the time of the click.
        Store().tomatoesLink[movie] = QStringLiteral("/m/the_matrix");
        Store().trailer[movie] = QStringLiteral("https://www.youtube.com/watch?v=x");
        dispatch.Dispatch(MainDialog::TomatoId);
        dispatch.Dispatch(MainDialog::TrailerId);
        // Six commands leave four addresses, in the order of the clicks; the two refused ones
        // leave no trace.
        EXPECT_EQ(opened, (QStringList{QStringLiteral("https://www.imdb.com/title/tt0133093"),
                                       QStringLiteral("https://example.org/film"),
                                       QStringLiteral("https://www.rottentomatoes.com/m/the_matrix"),
                                       QStringLiteral("https://www.youtube.com/watch?v=x")}));
        // The opener refers to the local list, so it must be replaced before that list goes out of
        // scope.
        SetWebOpener(previous);
    });
}

// The window runs modally as the program runs it; its own keys still act
// while no dialog is open over it.
TEST_F(LinksInMainWindow, PlayAndLocationKeysActWhileTheWindowItselfIsModal)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // The precondition of this test: the main window is itself the active modal widget, so a
        // modal widget alone must not block its keys.
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        QStringList shown;
        MediaLaunchers launchers;
        // Records the path and starts no file manager.
        launchers.showInFileManager = [&](const QString& path) {
            shown.append(path);
            return true;
        };
        SetMediaLaunchers(launchers);
        dialog.List()->SelectRow(0);
        const int movie = dialog.CurrentMovie();
        ASSERT_GE(movie, 0);
        // Any existing file will do as the location; the collection file is at hand.
        Store().location[movie] = dataPath(QStringLiteral("kivo.dat"));
        dialog.Dispatch().Dispatch(32965);
        EXPECT_EQ(shown.size(), 1);

        // A dialog over the window keeps the key from acting.
        QDialog over(&dialog);
        // open() makes the dialog modal and returns at once, so the command can be sent while it
        // is up; exec() would block here.
        over.open();
        QApplication::processEvents();
        dialog.Dispatch().Dispatch(32965);
        // Still one entry, so the second command was ignored and did not run late.
        EXPECT_EQ(shown.size(), 1);
        over.reject();
        // The launcher refers to the local list, so it must not stay installed after this block.
        ResetMediaLaunchers();
    });
}

// Play on a TV series without a video file opens its series window; the
// watched state the window syncs stays after Cancel, the record's seasons
// do not change.
TEST_F(LinksInMainWindow, PlayOfASeriesOpensItsSeriesWindow)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        dialog.List()->SelectRow(0);
        const int movie = dialog.CurrentMovie();
        ASSERT_GE(movie, 0);
        Store().genres[movie] = QStringLiteral("#");
        // With no location there is no file to play, which leads Play to the series window.
        Store().location[movie].clear();
        Store().season[movie] = QStringLiteral("01@0@1");
        // Starts from unwatched, so that a watched state at the end can only come from the series
        // window.
        SetWatchedState(movie, false);
        {
            // The block ends the life of this object before the window opens; only what was saved
            // under the movie's id remains.
            TVSeries series;
            series.GetOrCreateEpisode(0, 0)->title = QStringLiteral("Pilot");
            ASSERT_TRUE(series.Save(Store().movieId.Signed(movie)));
        }
        // The record was changed in the store behind the window's back. Moving to row 1 and back
        // selects the movie again with its new values.
        dialog.List()->SelectRow(1);
        dialog.List()->SelectRow(0);
        bool opened = false;
        // Has to be queued before Play, because Play does not return while the series window is
        // open. The timer fires inside that window's event loop and closes it; if another window
        // is modal, the cast gives null and opened stays false.
        QTimer::singleShot(0, [&opened] {
            auto* window = qobject_cast<CTVSeriesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            opened = true;
            // A click, unlike setting the state, acts as the user's own and runs what is tied to
            // the box.
            static_cast<QCheckBox*>(window->GetDlgItem(1088))->click(); // Seen Series
            // Ends the modal loop as Cancel does, which lets the dispatched command return.
            window->reject();
        });
        dialog.Dispatch().Dispatch(Cmd::Play);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(IsWatched(movie)) << "the synced watched state stays";
        EXPECT_EQ(Store().season[movie], QStringLiteral("01@0@1")) << "Cancel takes no values";
    });
}
