// The title update job without a window: a small collection against the
// loopback TheMovieDb site, and a scripted scraper for the saves and the
// stop; the job runs on a worker while this thread handles events.
#include "batch/TitleUpdateJob.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "collection/MoviePictures.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "platform/UiThread.h"
#include "platform/picture/Picture.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/batch/support/RecordingLog.h"
#include "tests/batch/support/WorkerRun.h"
#include "tests/batch/support/TitleUpdateSettings.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/ScriptedPicker.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

int RunOnWorker(const QVector<int>& targets, const TitleJobOptions& options, CBaseScraper& scraper,
                BatchJobState& state, BatchLog& log)
{
    int completed = 0;
    RunWhileHandlingEvents([&] { completed = RunTitleUpdateJob(targets, options, scraper, state, log); });
    return completed;
}

// A source with scripted search results; every load succeeds and the parse
// writes the loaded id into the plot.
class ScriptedScraper : public CBaseScraper
{
public:
    int Search(const QString&, int kind) override
    {
        searchKinds.append(kind);
        m_results.clear();
        for (qsizetype i = 0; i < resultYears.size(); ++i) {
            m_results.titles.append(QStringLiteral("result"));
            m_results.ids.append(QStringLiteral("r%1").arg(i));
            m_results.years.append(resultYears[i]);
            m_results.imageUrls.append(QString());
        }
        if (searchAnswer == 1)
            m_loaded = QStringLiteral("r0");
        return searchAnswer;
    }
    int LoadTitle(const QString& id) override
    {
        m_loaded = id;
        return id == QLatin1String("movie/404") ? 0 : 1;
    }
    int ParseTitle(int) override
    {
        ++parses;
        if (onParse)
            onParse();
        m_fields = ScraperFields();
        m_fields.plot = QStringLiteral("from ") + m_loaded;
        m_fields.imdbId = imdbId;
        return 1;
    }
    void GetImageUrls() override { ++pictureRounds; }

    int searchAnswer = 0;
    QString imdbId; // what the parse finds
    QStringList resultYears;
    QVector<int> searchKinds;
    int parses = 0;
    int pictureRounds = 0;
    std::function<void()> onParse;

private:
    QString m_loaded;
};

class TitleUpdateJobTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        env.emplace();
        site.emplace(*env);
        site->smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/sp.jpg", "/sb.jpg", "/cback.jpg"};
        ResetTmdbTables();
        UpdateSettings(UseTitleUpdateTestSettings);
    }
    void TearDown() override
    {
        ResetTmdbTables();
        site.reset();
        env.reset();
        StoreTest::TearDown();
    }

    std::optional<WebTestEnvironment> env;
    std::optional<TmdbFixtureSite> site;
};

} // namespace

TEST_F(TitleUpdateJobTest, CollectionAgainstTheSite)
{
    MovieStore& store = Store();
    const int locked = AddMovie(QStringLiteral("Locked"));
    store.tmdbId[locked] = QStringLiteral("348");
    store.flags[locked] |= 16;
    const int empty = AddMovie(QString());
    // Known by its TheMovieDb id, with the user's cover and custom genres.
    const int byId = AddMovie(QStringLiteral("Alien (old)"));
    store.tmdbId[byId] = QStringLiteral("348");
    store.genres[byId] = QStringLiteral("A12");
    store.plot[byId] = QStringLiteral("old plot");
    // A series known only by its IMDb id: found through it.
    const int series = AddMovie(QStringLiteral("Breaking Bad"));
    store.imdbId[series] = QStringLiteral("tt0903747");
    store.genres[series] = QStringLiteral("#");
    // The user put it in a collection of their own; its answer names none.
    store.collectionId[series] = 77;
    // Without ids: one search result, and none.
    const int searched = AddMovie(QStringLiteral("solo"));
    const int missing = AddMovie(QStringLiteral("Nothing"));
    // The user chose Sigourney Weaver's photo; Tom Skerritt was typed in.
    const QString actors = GetActorsFolder();
    QDir().mkpath(actors);
    store.actorNames.append(QStringLiteral("Sigourney Weaver"));
    store.actorKeys.append(QStringLiteral("ctmdb-10205"));
    store.actorNames.append(QStringLiteral("Tom Skerritt"));
    store.actorKeys.append(QStringLiteral("x000007"));
    ASSERT_TRUE(Picture(QImage(8, 8, QImage::Format_RGB32)).IsValid());
    Picture chosen(QImage(9, 9, QImage::Format_RGB32));
    ASSERT_TRUE(chosen.SaveJpeg(actors + QStringLiteral("/ctmdb-10205.jpg")));
    ASSERT_TRUE(chosen.SaveJpeg(actors + QStringLiteral("/x000007.jpg")));
    Picture userCover(QImage(7, 11, QImage::Format_RGB32));
    ASSERT_TRUE(SaveCoverImage(userCover, byId));
    // Its media file gets its own cover beside it, not the collection's.
    const QString media = tree->path(QStringLiteral("media/Alien.mkv"));
    QDir().mkpath(tree->path(QStringLiteral("media")));
    QFile(media).open(QIODevice::WriteOnly);
    store.location[byId] = media;
    store.location[searched] = tree->path(QStringLiteral("media/gone.mkv"));
    UpdateSettings([](AppSettings& s) { s.SaveThumbnailToMediaFolder = 1; });

    CTheMovieDbScraper scraper;
    BatchJobState state;
    RecordingLog log;
    const int completed =
        RunOnWorker({locked, empty, byId, series, searched, missing}, TitleJobOptions{}, scraper, state, log);

    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(state.IsFinished());
    EXPECT_TRUE(log.onWorker);
    EXPECT_EQ(log.positions, (QVector<int>{2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(log.lines,
              (QStringList{"Skipping empty title...", "",
                           "Updating 'Alien (old)'", "Using existing TMDb Id...", "Downloading cast photos 2/4...",
                           "Updating complete.", "",
                           // The series hands its IMDb id over: no line about a missing id.
                           // The photo line replaces the last one (here the cover's).
                           "Updating 'Breaking Bad'", "Getting data...", "Downloading cast photos 1/2...", "Updating complete.", "",
                           "Updating 'solo'", "No TMDb Id available...", "Getting data...", "Downloaded cover...",
                           "Updating complete.", "",
                           "Updating 'Nothing'", "No TMDb Id available...", "No matches found: skipping...", ""}));

    // Columns: custom genres 1 and 2 survive, other old codes do not.
    EXPECT_EQ(store.title[byId], QStringLiteral("Alien"));
    EXPECT_EQ(store.plot[byId], QStringLiteral("Im Weltraum."));
    EXPECT_EQ(store.imdbId[byId], QStringLiteral("0078748"));
    EXPECT_EQ(store.genres[byId], QStringLiteral("HS12"));
    EXPECT_EQ(store.directors[byId], QStringLiteral("0"));
    EXPECT_EQ(store.genres[searched], QStringLiteral("HS"));
    EXPECT_EQ(store.tmdbId[searched], QStringLiteral("348"));
    EXPECT_EQ(store.tmdbId[series], QStringLiteral("1396"));
    EXPECT_EQ(store.genres[series], QStringLiteral("DAV#"));
    for (int untouched : {locked, empty, missing})
        EXPECT_EQ(store.plot[untouched], QString()) << untouched;
    EXPECT_EQ(store.title[locked], QStringLiteral("Locked"));
    EXPECT_EQ(store.title[empty], QString());

    // Cast, actors and keys: the chosen photo's key keeps its "c"; the typed
    // actor takes the source's key; a voice role counts 9999999 more.
    EXPECT_EQ(store.cast[byId], QStringLiteral("0,1,10000001,3"));
    EXPECT_EQ(store.cast[searched], store.cast[byId]);
    EXPECT_EQ(store.characters[byId], QStringLiteral("Ellen Ripley|Dallas /#1|Kane|"));
    EXPECT_EQ(store.cast[series], QStringLiteral("4,5"));
    EXPECT_EQ(store.actorNames,
              (TextArray{"Sigourney Weaver", "Tom Skerritt", "John Hurt", "Bad Id", "Bryan Cranston",
                              "Aaron Paul"}));
    EXPECT_EQ(store.actorKeys, (TextArray{"ctmdb-10205", "tmdb-4139", "tmdb-5049", "tmdb-../x",
                                                        "tmdb-17419", "tmdb-84497"}));
    EXPECT_EQ(QDir(actors).entryList(QDir::Files),
              (QStringList{"ctmdb-10205.jpg", "tmdb-17419.jpg", "tmdb-4139.jpg"}));

    // Pictures: the user's cover stays (and no poster comes with it); the
    // collection is listed once with its pictures.
    Picture kept;
    ASSERT_TRUE(kept.Load(LoadThumbnail(nullptr, byId, true)));
    EXPECT_EQ(kept.GetWidth(), 7);
    Picture beside;
    ASSERT_TRUE(beside.Load(tree->path(QStringLiteral("media/Alien.jpg"))));
    EXPECT_EQ(beside.GetWidth(), 7);
    EXPECT_EQ(QDir(tree->path(QStringLiteral("media"))).entryList(QDir::Files),
              (QStringList{"Alien.jpg", "Alien.mkv"}));
    EXPECT_EQ(QDir(GetCoversFolder()).entryList(QDir::Files),
              (QStringList{"000003.jpg", "000004.jpg", "000005.jpg", "c008091.jpg"}));
    EXPECT_EQ(QDir(GetPostersFolder()).entryList(QDir::Files),
              (QStringList{"000004.jpg", "000005.jpg", "c008091.jpg"}));
    EXPECT_EQ(QDir(GetBackdropsFolder()).entryList(QDir::Files),
              (QStringList{"000003.jpg", "000004.jpg", "000005.jpg", "c008091.jpg"}));
    EXPECT_EQ(store.collectionIds, (NumberArray{8091}));
    EXPECT_EQ(store.collectionNames, (TextArray{"Alien Collection"}));
    EXPECT_EQ(store.collectionId[byId], 8091u);
    EXPECT_EQ(store.collectionId[series], 77u) << "an answer without a collection takes nothing away";

    RecordingLog closing;
    WriteTitleUpdateClosingLines(closing, false, completed, 6);
    WriteTitleUpdateClosingLines(closing, true, 1, 6);
    EXPECT_EQ(closing.lines, (QStringList{"", "3 / 6 movies successfully updated.", "", "Aborted by user.", "",
                                          "1 / 6 movies successfully updated."}));
    EXPECT_EQ(TitleUpdateJobTitle(false), QStringLiteral("TheMovieDb Update Progress"));
    EXPECT_EQ(TitleUpdateJobTitle(true), QStringLiteral("IMDb Update Progress"));
}

TEST_F(TitleUpdateJobTest, SavesEverySoManyAndStopsAfterTheCurrentTitle)
{
    QVector<int> targets;
    for (int i = 0; i < 60; ++i) {
        targets.append(AddMovie(QStringLiteral("Movie %1").arg(i)));
        Store().tmdbId[targets.last()] = QString::number(i + 1);
    }
    int saves = 0;
    TitleJobOptions options;
    options.saveDuringBatch = true;
    options.saveEvery = 25;
    options.save = [&] {
        EXPECT_TRUE(IsUiThread());
        ++saves;
    };
    {
        ScriptedScraper scraper;
        BatchJobState state;
        RecordingLog log;
        EXPECT_EQ(RunOnWorker(targets, options, scraper, state, log), 60);
        EXPECT_EQ(saves, 2);
        EXPECT_EQ(log.lines.count(QStringLiteral("Saving the database...")), 2);
        EXPECT_EQ(log.lines.indexOf(QStringLiteral("Saving the database...")),
                  log.lines.indexOf(QStringLiteral("Updating 'Movie 25'")) - 2);
        EXPECT_TRUE(state.IsFinished());
        EXPECT_EQ(log.positions.last(), 60);
    }
    // A stop during the third title: its fields are taken, its pictures
    // left out, and no further title is touched.
    ScriptedScraper scraper;
    BatchJobState state;
    RecordingLog log;
    scraper.onParse = [&] {
        if (scraper.parses == 3)
            state.RequestStop();
    };
    EXPECT_EQ(RunOnWorker(targets, options, scraper, state, log), 3);
    EXPECT_EQ(scraper.parses, 3);
    EXPECT_EQ(scraper.pictureRounds, 2);
    EXPECT_EQ(Store().plot[targets[2]], QStringLiteral("from movie/3"));
    EXPECT_EQ(log.positions, (QVector<int>{1, 2, 3}));
    EXPECT_FALSE(state.IsFinished());
    EXPECT_EQ(log.lines.last(), QString());
    EXPECT_EQ(log.lines[log.lines.size() - 2], QStringLiteral("Updating complete."));
}

TEST_F(TitleUpdateJobTest, FindingTheTitle)
{
    struct Case {
        const char* name;
        bool series;
        QString imdbId, tmdbId, year;
        bool onlyNew;
        int mode;
        int searchAnswer;
        QStringList years;
        int pickerEnd;
        QString plot;       // empty: not loaded
        QStringList lines;  // after "Updating '...'"
        int kind;           // -1: no search
        int picks;
    };
    const Case cases[] = {
        {"by TheMovieDb id", false, "", "42", "", false, 0, 0, {}, 0, "from movie/42",
         {"Using existing TMDb Id...", "Getting data...", "Updating complete.", ""}, -1, 0},
        {"id that does not load", false, "", "404", "", false, 0, 0, {}, 0, "",
         {"Using existing TMDb Id...", "Unable to find movie.", ""}, -1, 0},
        {"series by id", true, "", "7", "", false, 0, 0, {}, 0, "from tv/7",
         {"Using existing TMDb Id...", "Getting data...", "Updating complete.", ""}, -1, 0},
        {"only new skips an IMDb id", false, "0078748", "", "", true, 0, 1, {}, 0, "",
         {"Already updated before. Skipping..."}, -1, 0},
        {"unique year", false, "", "", "2001", false, 0, 2, {"1999", "2001", "2003"}, 0, "from r1",
         {"No TMDb Id available...", "Getting data...", "Updating complete.", ""}, 0, 0},
        {"long result year", false, "", "", "2001", false, 0, 2, {" (1999)", " (2001)"}, 0, "from r1",
         {"No TMDb Id available...", "Getting data...", "Updating complete.", ""}, 0, 0},
        {"two of the year, skip", false, "", "", "2001", false, 0, 2, {"1999", "2001", "2001"}, 0, "",
         {"No TMDb Id available...", "No unique selection possible: skipping..."}, 0, 0},
        {"two of the year, first", false, "", "", "2001", false, 2, 2, {"1999", "2001", "2001"}, 0, "from r0",
         {"No TMDb Id available...", "Getting data...", "Updating complete.", ""}, 0, 0},
        {"picker chooses", true, "", "", "", false, 1, 2, {"1999", "2001"}, 1, "from r1",
         {"No TMDb Id available...", "Getting data...", "Updating complete.", ""}, 2, 1},
        {"picker cancelled", false, "", "", "", false, 1, 2, {"1999", "2001"}, 2, "",
         {"No TMDb Id available...", "Skipping..."}, 0, 1},
        {"search error", false, "", "", "", false, 0, -1, {}, 0, "",
         {"No TMDb Id available...", "Unable to find movie.", ""}, 0, 0},
        {"IMDb id handed over", false, "0078748", "", "", false, 0, 1, {"1979"}, 0, "from r0",
         {"Getting data...", "Updating complete.", ""}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int movie = AddMovie(QStringLiteral("Title"));
        Store().imdbId[movie] = c.imdbId;
        Store().tmdbId[movie] = c.tmdbId;
        Store().year[movie] = c.year;
        if (c.series)
            Store().genres[movie] = QStringLiteral("#");
        ScriptedScraper scraper;
        scraper.searchAnswer = c.searchAnswer;
        scraper.resultYears = c.years;
        auto picker = std::make_shared<ScriptedPicker>(PickerAnswer{c.pickerEnd, 1, {}});
        scraper.SetResultPicker(picker);
        TitleJobOptions options;
        options.onlyNewMovies = c.onlyNew;
        options.multipleResultsMode = c.mode;
        BatchJobState state;
        RecordingLog log;
        EXPECT_EQ(RunOnWorker({movie}, options, scraper, state, log), c.plot.isEmpty() ? 0 : 1);
        EXPECT_EQ(Store().plot[movie], c.plot);
        EXPECT_EQ(log.lines, QStringList{"Updating 'Title'"} + c.lines);
        EXPECT_EQ(scraper.searchKinds, c.kind < 0 ? QVector<int>{} : QVector<int>{c.kind});
        EXPECT_EQ(picker->shown, c.picks);
    }
}

TEST_F(TitleUpdateJobTest, NoTheMovieDbKeyIsLoggedWithWhereToSetIt)
{
    UpdateSettings([](AppSettings& s) { s.TmdbApiKey.clear(); });
    for (const QString& storedId : {QString(), QStringLiteral("348")}) {
        SCOPED_TRACE(storedId.toStdString());
        const int movie = AddMovie(QStringLiteral("Alien"));
        Store().tmdbId[movie] = storedId;
        CTheMovieDbScraper scraper;
        BatchJobState state;
        RecordingLog log;
        env->server().clearRequests();
        EXPECT_EQ(RunOnWorker({movie}, TitleJobOptions(), scraper, state, log), 0);
        EXPECT_TRUE(log.lines.join(u'|').contains(scraper.GetErrorText())) << log.lines.join(u'|').toStdString();
        EXPECT_TRUE(scraper.GetErrorText().contains(QLatin1String("Options > Data sources")));
        EXPECT_FALSE(log.lines.contains(QStringLiteral("Unable to find movie.")));
        EXPECT_TRUE(env->server().requests().empty());
    }
}

TEST_F(TitleUpdateJobTest, ImdbExtrasOfATitleFromTheMovieDb)
{
    LoopbackServer imdbSite;
    imdbpages::ServeTitleSite(imdbSite);
    UpdateSettings([&](AppSettings& s) {
        s.ImdbSite = imdbSite.url("", "imdb.localhost");
        s.UpdateRating = 1;
        s.UseIMDbRatings = 1;
        s.ImportIMDbExclusives = 1;
        s.UpdateAwards = 1;
    });
    struct Case {
        const char* imdbId;
        bool line;
        quint32 rating, top250, scores;
        const char* awards;
    };
    // Found: rating + 1000, awards, rank and Metascore (review parts kept).
    // No IMDb id: no line, nothing taken; a page that does not load: nothing taken.
    const Case cases[] = {{"tt0133093", true, 1087, 16, 92187073, "O0205G01B01"},
                          {"", false, 55, 3, 92187011, "old"},
                          {"tt0000001", true, 55, 3, 92187011, "old"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imdbId);
        const int movie = AddMovie(QStringLiteral("Title"));
        MovieStore& store = Store();
        store.tmdbId[movie] = QStringLiteral("1");
        store.imdbRating[movie] = 55;
        store.top250[movie] = 3;
        store.scores[movie] = 92187011;
        store.awards[movie] = QStringLiteral("old");
        ScriptedScraper scraper;
        scraper.imdbId = QString::fromLatin1(c.imdbId);
        BatchJobState state;
        RecordingLog log;
        EXPECT_EQ(RunOnWorker({movie}, TitleJobOptions{}, scraper, state, log), 1);
        EXPECT_EQ(log.lines.contains(QStringLiteral("Getting IMDb exclusive data...")), c.line);
        EXPECT_EQ(store.imdbRating[movie], c.rating);
        EXPECT_EQ(store.top250[movie], c.top250);
        EXPECT_EQ(store.scores[movie], c.scores);
        EXPECT_EQ(store.awards[movie], QString::fromLatin1(c.awards));
    }

    // The title page loads, but the chart is a notice and the awards page
    // is missing: the rating is taken, the stored rank and awards stay.
    imdbSite.reply("/chart/top", CannedReply::Text("<html>Please try again later</html>"));
    imdbSite.reply("/title/tt0133093/awards", CannedReply::Text("not found", "text/html", 404));
    const int movie = AddMovie(QStringLiteral("Title"));
    MovieStore& store = Store();
    store.tmdbId[movie] = QStringLiteral("1");
    store.imdbRating[movie] = 55;
    store.top250[movie] = 3;
    store.awards[movie] = QStringLiteral("O0100G00B00");
    ScriptedScraper scraper;
    scraper.imdbId = QStringLiteral("tt0133093");
    BatchJobState state;
    RecordingLog log;
    EXPECT_EQ(RunOnWorker({movie}, TitleJobOptions{}, scraper, state, log), 1);
    EXPECT_EQ(store.imdbRating[movie], 1087u);
    EXPECT_EQ(store.top250[movie], 3u);
    EXPECT_EQ(store.awards[movie], QStringLiteral("O0100G00B00"));
}

TEST_F(TitleUpdateJobTest, AbortWhileTheSiteStallsEndsTheJobAtOnce)
{
    CannedReply stalled = CannedReply::Text(TmdbFixtureSite::MovieDetails(), "application/json");
    stalled.stallAfter = 10;
    env->server().reply("/3/movie/999", stalled);
    MovieStore& store = Store();
    const int done = AddMovie(QStringLiteral("Alien (old)"));
    store.tmdbId[done] = QStringLiteral("348");
    const int stalling = AddMovie(QStringLiteral("Stalled"));
    store.tmdbId[stalling] = QStringLiteral("999");
    const int later = AddMovie(QStringLiteral("Later"));
    store.tmdbId[later] = QStringLiteral("348");

    CTheMovieDbScraper scraper;
    BatchJobState state;
    RecordingLog log;
    std::atomic<bool> stalledStarted{false};
    log.onLine = [&](const QString& line) {
        if (line == QStringLiteral("Updating 'Stalled'"))
            stalledStarted = true;
    };
    std::atomic<bool> ended{false};
    int completed = -1;
    std::thread worker([&] {
        completed = RunTitleUpdateJob({done, stalling, later}, TitleJobOptions{}, scraper, state, log);
        ended = true;
    });
    QElapsedTimer sinceStop;
    while (!ended.load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The stop comes while the server holds the title back.
        if (stalledStarted && !sinceStop.isValid() && env->server().received("/3/movie/999")) {
            state.RequestStop();
            sinceStop.start();
        }
    }
    worker.join();
    ASSERT_TRUE(sinceStop.isValid());
    EXPECT_LT(sinceStop.elapsed(), 2000);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(state.IsFinished());
    EXPECT_EQ(log.lines.mid(log.lines.indexOf(QStringLiteral("Updating 'Stalled'"))),
              (QStringList{"Updating 'Stalled'", "Using existing TMDb Id..."}));
    EXPECT_EQ(store.title[stalling], QStringLiteral("Stalled"));
    EXPECT_EQ(store.title[later], QStringLiteral("Later"));
    EXPECT_EQ(store.title[done], QStringLiteral("Alien"));
}
