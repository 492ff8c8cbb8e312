// The TV mode's browser over the fixture collection: the walk through
// collections, seasons and episodes and back (Esc), the seen toggles with
// their propagation and the series file they end in, the two random picks
// (which always end, whatever the collection holds), the 21-row list
// window, playing, and a start inside the main window's opened collection.
#include "mainwindow/model/TvModeBrowser.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/RandomMoviePick.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/TvModeFixture.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

using namespace Fixture;
using Level = TvModeBrowser::Level;

namespace {

class TvModeBrowserTest : public TvModeTest
{
protected:
    void SetUp() override
    {
        TvModeTest::SetUp();
        ClearRandomPickHistory();
        browser.SetHooks({[this](const QString& path) {
                              played.append(path);
                              return playResult;
                          },
                          [this](int n) { return std::min(nextDraw, n - 1); }, [this] { ++beeps; }});
    }

    void Expect(Level level, int position, const QString& text)
    {
        EXPECT_EQ(browser.GetLevel(), level);
        EXPECT_EQ(browser.Position(), position);
        EXPECT_EQ(browser.RowText(browser.Position()), text);
    }

    // Puts a file where the series folder of the title is (or takes it
    // away again), so that no series file can be written there, whoever
    // runs the test.
    static void BlockSeriesFolder(int movie, bool blocked)
    {
        const QString folder = TVSeries::SeriesFolder(NumberOf(movie));
        const QString away = folder + QStringLiteral(".away");
        if (blocked) {
            ASSERT_TRUE(QDir().rename(folder, away));
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(QFile::remove(folder));
            ASSERT_TRUE(QDir().rename(away, folder));
        }
    }

    static TVSeries Reloaded(int movie)
    {
        TVSeries series;
        EXPECT_TRUE(series.Load(NumberOf(movie)));
        return series;
    }

    TvModeBrowser browser;
    QStringList played;
    int playResult = 33;
    int nextDraw = 0;
    int beeps = 0;
};

} // namespace

// Enter opens a collection (".." at 0), a series' seasons and a season's
// episodes, each at its first unseen entry; Esc goes back one level to the
// remembered place, and at the movie level it closes.
TEST_F(TvModeBrowserTest, EnterAndEscWalkTheLevels)
{
    UpdateSettings([](AppSettings& s) { s.ShowCollections = 1; });
    Store().collectionId[Dark] = 12; // a series inside a collection
    browser.SetStartPosition(RowOf(Aliens));
    Expect(Level::Movies, RowOf(Aliens), QStringLiteral("Alien Collection"));
    EXPECT_TRUE(browser.IsCollectionItem());

    struct Step
    {
        const char* what;
        std::function<void()> act;
        Level level;
        int position;
        const char* text;
    };
    const Step steps[] = {
        {"open the collection", [&] { browser.Activate(); }, Level::Movies, 1, "Alien"},
        {"next member", [&] { browser.Next(); }, Level::Movies, 2, "Aliens"},
        {"Esc leaves it", [&] { EXPECT_TRUE(browser.GoBack()); }, Level::Movies, RowOf(Aliens), "Alien Collection"},
        {"to the series", [&] { browser.Select(RowOf(BreakingBad)); }, Level::Movies, RowOf(BreakingBad), "Breaking Bad"},
        {"seasons: first unwatched", [&] { browser.Activate(); }, Level::Seasons, 2, "Season 2"},
        {"episodes: first unseen", [&] { browser.Activate(); }, Level::Episodes, 2, "2. Grilled"},
        {"Esc to the seasons", [&] { EXPECT_TRUE(browser.GoBack()); }, Level::Seasons, 2, "Season 2"},
        {"specials sort last", [&] { browser.End(); }, Level::Seasons, 3, "Specials"},
        {"Esc to the movies", [&] { EXPECT_TRUE(browser.GoBack()); }, Level::Movies, RowOf(BreakingBad), "Breaking Bad"},
        {"a collection holding a series", [&] { browser.Select(RowOf(ToyStory)); browser.Activate(); }, Level::Movies, 1,
         "Toy Story"},
        {"its series", [&] { browser.End(); browser.Activate(); }, Level::Seasons, 1, "Season 1"},
        {"Esc back into the collection", [&] { EXPECT_TRUE(browser.GoBack()); }, Level::Movies, 3, "Dark"},
        {"Esc out of it", [&] { EXPECT_TRUE(browser.GoBack()); }, Level::Movies, RowOf(ToyStory), "Toy Story Collection"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Expect(step.level, step.position, QString::fromUtf8(step.text));
    }
    EXPECT_EQ(browser.RowText(0), QStringLiteral("The End"));
    EXPECT_FALSE(browser.GoBack()); // the movie level without a collection: Esc closes
    EXPECT_EQ(browser.FinalRow(), RowOf(ToyStory));
}

// A season without episodes selects "..", a series whose seasons are all
// watched starts at its first season.
TEST_F(TvModeBrowserTest, EnteringPicksTheFirstUnseenOrTheFirstEntry)
{
    TVSeries bad = Reloaded(BreakingBad);
    for (int i = 0; i < bad.GetSeasonCount(); ++i)
        bad.GetSeason(i)->seen = true;
    TVSeason* empty = bad.FindOrAddSeason(7, false); // no episodes
    empty->seen = true;
    ASSERT_TRUE(bad.Save(NumberOf(BreakingBad)));

    browser.SetStartPosition(RowOf(BreakingBad));
    browser.Activate();
    Expect(Level::Seasons, 1, QStringLiteral("Season 1"));
    browser.Select(3);
    EXPECT_EQ(browser.RowText(3), QStringLiteral("Season 7")); // sorted before the specials
    browser.Activate();
    Expect(Level::Episodes, 0, QStringLiteral(".."));
    EXPECT_EQ(browser.LastPosition(), 0);
}

// Episode, season and series seen states follow each other, dates are kept
// or emptied, a locked movie keeps its state, and the series file holds
// the result once the series is left.
TEST_F(TvModeBrowserTest, SeenStatesPropagateAndReachTheSeriesFile)
{
    const QString today = GetTodayText(false);
    browser.SetStartPosition(RowOf(BreakingBad));
    browser.Activate();                               // season 2
    browser.Activate();                               // "Grilled", unseen
    browser.Previous();                               // "Seven Thirty-Seven", seen long ago
    browser.ToggleSeen(true);                         // mark mode keeps the old date
    EXPECT_EQ(browser.CurrentEpisode()->seenDate, kOldSeenDate);
    browser.ToggleSeen(false);                        // unseen: no date, season and series unwatched
    EXPECT_FALSE(browser.CurrentEpisode()->seen);
    EXPECT_TRUE(browser.CurrentEpisode()->seenDate.isEmpty());
    EXPECT_FALSE(IsWatched(BreakingBad));
    EXPECT_FALSE(browser.Series().seen);
    browser.ToggleSeen(false);
    EXPECT_EQ(browser.CurrentEpisode()->seenDate, today);
    browser.Next();
    browser.ToggleSeen(false);                        // the season's last unseen episode
    EXPECT_TRUE(browser.RowSeen(2));
    browser.GoBack();
    EXPECT_TRUE(browser.RowSeen(2));                  // season 2 watched with its episodes
    EXPECT_FALSE(IsWatched(BreakingBad));             // the specials are not
    browser.End();
    browser.ToggleSeen(false);                        // the specials season, with its episode
    EXPECT_TRUE(IsWatched(BreakingBad));
    EXPECT_TRUE(browser.SeriesModified());
    browser.GoBack();                                 // leaving the series saves it
    EXPECT_FALSE(browser.SeriesModified());

    const TVSeries saved = Reloaded(BreakingBad);
    ASSERT_EQ(saved.GetSeasonCount(), 3);
    EXPECT_TRUE(saved.GetSeason(1)->seen);
    EXPECT_EQ(saved.GetSeason(1)->GetEpisode(0)->seenDate, today);
    EXPECT_EQ(saved.GetSeason(1)->GetEpisode(1)->seenDate, today);
    EXPECT_TRUE(saved.GetSeason(2)->GetEpisode(0)->seen);
    EXPECT_EQ(saved.GetSeason(0)->GetEpisode(0)->seenDate, kOldSeenDate);

    // S on an unwatched series at the movie level marks everything in it.
    browser.Select(RowOf(Dark));
    browser.ToggleSeen(false);
    EXPECT_TRUE(IsWatched(Dark));
    browser.Select(RowOf(Casablanca)); // moving on saves it
    const TVSeries dark = Reloaded(Dark);
    EXPECT_TRUE(dark.seen);
    EXPECT_TRUE(dark.GetSeason(0)->GetEpisode(1)->seen);

    // A locked movie keeps its state; the database still counts as changed.
    DatabaseModified = 0;
    const bool before = IsWatched(LoveActually);
    browser.Select(RowOf(LoveActually));
    browser.ToggleSeen(false);
    EXPECT_EQ(IsWatched(LoveActually), before);
    EXPECT_EQ(DatabaseModified.load(), 1);
}

// With collections shown, S on a collection item marks all its members,
// and S again clears them.
TEST_F(TvModeBrowserTest, SeenOnACollectionItemCoversItsMembers)
{
    UpdateSettings([](AppSettings& s) { s.ShowCollections = 1; });
    browser.SetStartPosition(RowOf(ToyStory));
    ASSERT_TRUE(browser.IsCollectionItem());
    browser.ToggleSeen(false);
    EXPECT_TRUE(IsWatched(ToyStory) && IsWatched(ToyStory2));
    EXPECT_TRUE(browser.RowSeen(RowOf(ToyStory)));
    browser.ToggleSeen(false);
    EXPECT_FALSE(IsWatched(ToyStory) || IsWatched(ToyStory2));
}

// R picks among all rows, only unseen ones with "OnlyUnseenRandom", and
// leaves series and collections; with nothing left to pick it beeps and
// stays, instead of drawing for ever.
TEST_F(TvModeBrowserTest, RandomUnseenEndsWhenEverythingIsSeen)
{
    browser.SetStartPosition(RowOf(BreakingBad));
    browser.Activate();
    ASSERT_EQ(browser.GetLevel(), Level::Seasons);
    nextDraw = 0;
    ASSERT_TRUE(browser.SelectRandomUnseen());
    EXPECT_EQ(browser.GetLevel(), Level::Movies);
    EXPECT_EQ(browser.Position(), RowOf(Theory)); // the first unseen row ("The End" is seen)

    for (int movie = 0; movie < Store().SlotCount(); ++movie)
        if (!Store().title[movie].isEmpty())
            SetWatchedState(movie, true);
    ClearRandomPickHistory();
    const int at = browser.Position();
    EXPECT_FALSE(browser.SelectRandomUnseen());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(browser.Position(), at);

    // Without the setting every row may come.
    UpdateSettings([](AppSettings& s) { s.OnlyUnseenRandom = 0; });
    EXPECT_TRUE(browser.SelectRandomUnseen());
}

// F7 comes to every titled row once before any comes again, and ends at
// once over a list without a titled row.
TEST_F(TvModeBrowserTest, RandomRowVisitsEveryRowOnceThenStartsAgain)
{
    browser.SetStartPosition(0);
    const int rows = GetRowCount();
    std::set<int> seen = {browser.CurrentMovie()};
    for (int i = 1; i < rows; ++i) {
        nextDraw = (i * 7) % rows; // any open row
        browser.SelectRandomRow();
        EXPECT_TRUE(seen.insert(browser.CurrentMovie()).second) << "drawn twice: " << browser.CurrentMovie();
    }
    EXPECT_EQ(static_cast<int>(seen.size()), rows);
    nextDraw = 0;
    browser.SelectRandomRow(); // every row was drawn: the marks clear
    EXPECT_EQ(browser.Position(), 0);

    Views().AllMovieRows = RowArray();
    Views().AllMovieRows.append(FreeMiddle);
    TvModeBrowser empty;
    empty.SetStartPosition(0);
    empty.SelectRandomRow();
    EXPECT_EQ(empty.Position(), 0);
}

// Page keys move by 21 rows and the list's first row keeps the selection
// in sight, never past the last page.
TEST_F(TvModeBrowserTest, ListWindowFollowsThePageKeys)
{
    RowArray rows;
    for (int i = 0; i < 60; ++i)
        rows.append(Views().AllMovieRows[i % Views().AllMovieRows.size()]);
    Views().AllMovieRows = rows;
    browser.SetStartPosition(0);
    struct Case
    {
        const char* key;
        std::function<void()> act;
        int position, top;
    };
    const Case cases[] = {
        {"Page Down", [&] { browser.PageDown(); }, 21, 21},
        {"Page Down", [&] { browser.PageDown(); }, 42, 39},
        {"Down", [&] { browser.Next(); }, 43, 39},
        {"End", [&] { browser.End(); }, 59, 39},
        {"Down at the end", [&] { browser.Next(); }, 59, 39},
        {"Page Up", [&] { browser.PageUp(); }, 38, 18},
        {"scroll bar far down", [&] { browser.SetTop(100); }, 38, 39},
        {"Home", [&] { browser.Home(); }, 0, 0},
        {"Up at the top", [&] { browser.Previous(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.act();
        EXPECT_EQ(browser.Position(), c.position);
        EXPECT_EQ(browser.Top(), c.top);
    }
}

// Enter plays a movie or an episode with a file and marks it seen when the
// player started; a failed start marks nothing, a title without a file
// plays nothing.
TEST_F(TvModeBrowserTest, PlayingMarksSeenOnlyWhenThePlayerStarted)
{
    const QString file = env->tree().path(QStringLiteral("films/theory.mkv"));
    TvModeTest::WriteJpeg(file, 4, 4, Qt::black); // any file with a video name
    Store().location[Theory] = file;
    browser.SetStartPosition(RowOf(Theory));
    playResult = 31;
    browser.Activate();
    EXPECT_EQ(played, QStringList{file});
    EXPECT_FALSE(IsWatched(Theory));
    playResult = 33;
    browser.Activate();
    EXPECT_TRUE(IsWatched(Theory));

    played.clear();
    browser.Select(RowOf(Metropolis)); // "Shelf 3"
    browser.Activate();
    EXPECT_TRUE(played.isEmpty());

    browser.Select(RowOf(Dark));
    browser.Activate(); // season 1
    browser.Activate(); // "Secrets"
    browser.Activate();
    ASSERT_EQ(played.size(), 1);
    EXPECT_TRUE(played[0].endsWith(QStringLiteral("hd-1080p.mkv")));
    EXPECT_TRUE(browser.CurrentEpisode()->seen);
}

// Started inside the main window's opened collection: ".." comes first,
// the final row is the main view's row of the title, and Esc leaves the
// collection for the row of its first member.
TEST_F(TvModeBrowserTest, StartInsideTheMainWindowsCollection)
{
    MovieViews& views = Views();
    views.CollectionRows = RowArray();
    for (const int movie : {Alien, Aliens, Alien3})
        views.CollectionRows.append(movie);
    views.OpenCollectionId = 11;
    views.ShowCollectionRows = true;
    browser.SetStartPosition(1);
    Expect(Level::Movies, 2, QStringLiteral("Aliens"));
    EXPECT_EQ(browser.RowText(0), QStringLiteral(".."));
    EXPECT_EQ(browser.FinalRow(), 1);
    browser.Home();
    EXPECT_EQ(browser.CurrentMovie(), Alien); // ".." shows the collection's first member
    EXPECT_EQ(browser.FinalRow(), 0);
    EXPECT_TRUE(browser.GoBack());
    EXPECT_FALSE(browser.CollectionOpen());
    EXPECT_EQ(browser.RowText(browser.Position()), QStringLiteral("Alien"));
}

// A series file that cannot be written: the user is told once, the seen
// states stay in the browser and the old file is kept.
TEST_F(TvModeBrowserTest, SeriesFileThatCannotBeWrittenIsReportedOnce)
{
    const QString folder = TVSeries::SeriesFolder(NumberOf(BreakingBad));
    const QByteArray before = [&] {
        QFile file(TVSeries::SeriesFilePath(NumberOf(BreakingBad)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const ReadOnlyRun run = RunWithReadOnlyFolder(folder, [&] {
        QStringList messages;
        const AppMessageBoxHandler previous = SetAppMessageBoxHandler([&](const QString& text, unsigned) {
            messages.append(text);
            return 1;
        });
        browser.SetStartPosition(RowOf(BreakingBad));
        browser.Activate();
        browser.Activate();
        browser.ToggleSeen(false);
        const bool first = !browser.SaveSeriesIfModified();
        const bool second = !browser.SaveSeriesIfModified();
        SetAppMessageBoxHandler(previous);
        return first && second && messages.size() == 1 && browser.SeriesModified() && browser.RowSeen(2);
    });
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no read-only folder on this system";
    EXPECT_EQ(run, ReadOnlyRun::Passed);
    QFile file(TVSeries::SeriesFilePath(NumberOf(BreakingBad)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Seen states whose series file cannot be written survive moving on to
// another series: they are kept aside, still shown when the user comes
// back, and written once the file can be written again.
TEST_F(TvModeBrowserTest, SeenStatesThatCouldNotBeSavedSurviveMovingOn)
{
    const auto block = [](bool blocked) { BlockSeriesFolder(BreakingBad, blocked); };
    QStringList messages;
    const AppMessageBoxHandler previous = SetAppMessageBoxHandler([&](const QString& text, unsigned) {
        messages.append(text);
        return 1;
    });
    browser.SetStartPosition(RowOf(BreakingBad));
    browser.Activate(); // season 2
    browser.Activate(); // "Grilled", unseen
    ASSERT_NE(browser.CurrentEpisode(), nullptr);
    ASSERT_FALSE(browser.CurrentEpisode()->seen);
    const QString grilled = browser.CurrentEpisode()->title;
    const auto GrilledSeen = [&grilled](const TVSeries& series) {
        const TVSeason* season = series.GetSeason(1);
        for (int i = 0; season && i < season->GetEpisodeCount(); ++i)
            if (season->GetEpisode(i)->title == grilled)
                return season->GetEpisode(i)->seen;
        return false;
    };
    browser.ToggleSeen(false);
    block(true);
    browser.GoBack();
    browser.GoBack();              // leaving the series: the save fails
    browser.Select(RowOf(Dark));   // another series is loaded
    browser.Select(RowOf(Casablanca));
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(browser.HasUnsavedSeries());

    // Back at the series, the seen episode is still seen.
    browser.Select(RowOf(BreakingBad));
    EXPECT_EQ(browser.SeriesMovie(), BreakingBad);
    EXPECT_TRUE(GrilledSeen(browser.Series()));
    browser.Select(RowOf(Dark));

    // The file can be written again: the next move saves what was kept.
    block(false);
    browser.Select(RowOf(Casablanca));
    SetAppMessageBoxHandler(previous);
    EXPECT_FALSE(browser.HasUnsavedSeries());
    EXPECT_FALSE(browser.SeriesModified());
    EXPECT_TRUE(GrilledSeen(Reloaded(BreakingBad)));
}

// Saves of series other than the one being changed on screen are reported
// and kept as well: an analysis result for a series the user has left, and
// the seasons put in order when a series is loaded. The series files can be
// read but not written.
TEST_F(TvModeBrowserTest, OtherSeriesSavesAreReportedOnceAndKept)
{
    const auto markFirstEpisode = [](TVSeries& series) {
        TVEpisode* episode = series.GetSeason(0) ? series.GetSeason(0)->GetEpisode(0) : nullptr;
        if (!episode)
            return false;
        episode->title = QStringLiteral("Analysed");
        return true;
    };
    // A series whose file cannot be read takes nothing.
    EXPECT_FALSE(browser.ChangeSeriesOf(Casablanca, markFirstEpisode));
    {
        TVSeries series = Reloaded(BreakingBad);
        ASSERT_GE(series.GetSeasonCount(), 2);
        series.GetSeason(0)->number = 40;
        ASSERT_TRUE(series.Save(NumberOf(BreakingBad)));
    }
    const QString seriesFolders = QFileInfo(TVSeries::SeriesFolder(NumberOf(Dark))).path();
    const auto readOnly = [&](const std::function<bool(const QStringList&)>& check) {
        return RunWithReadOnlyFolder(seriesFolders, [&] {
            QStringList messages;
            const AppMessageBoxHandler previous = SetAppMessageBoxHandler([&](const QString& text, unsigned) {
                messages.append(text);
                return 1;
            });
            const bool passed = check(messages);
            SetAppMessageBoxHandler(previous);
            return passed;
        });
    };

    const ReadOnlyRun analysed = readOnly([&](const QStringList& messages) {
        browser.SetStartPosition(RowOf(Casablanca));
        bool passed = browser.ChangeSeriesOf(Dark, markFirstEpisode) && messages.size() == 1
                      && browser.HasUnsavedSeries();
        // A change of a series kept aside goes into the kept one.
        passed = passed && browser.ChangeSeriesOf(Dark, [](TVSeries& series) {
            series.overview = QStringLiteral("Kept");
            return true;
        });
        // The kept one is what the browser shows when the user comes back.
        browser.Select(RowOf(Dark));
        const TVSeries& shown = browser.Series();
        return passed && messages.size() == 1 && browser.SeriesModified() && shown.overview == QStringLiteral("Kept")
               && shown.GetSeason(0)->GetEpisode(0)->title == QStringLiteral("Analysed");
    });
    if (analysed == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no read-only folder on this system";
    EXPECT_EQ(analysed, ReadOnlyRun::Passed);

    const ReadOnlyRun sorted = readOnly([&](const QStringList& messages) {
        browser.SetStartPosition(RowOf(Casablanca));
        browser.Select(RowOf(BreakingBad));
        return browser.SeriesMovie() == BreakingBad && messages.size() == 1 && browser.SeriesModified()
               && browser.Series().GetSeason(0)->number != 40;
    });
    EXPECT_EQ(sorted, ReadOnlyRun::Passed);
}
