// The editor's web fill rules without windows: barcodes, the id a search
// loads, the copy gates and take rules, genres, tags, review scores, the
// IMDb extras, the cast merge and the series step's hand-over.
#include "editor/model/WebFillRules.h"
#include "editor/model/EditorControlIds.h"
#include "editor/model/MovieEditorModel.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "scrapers/core/ScraperFields.h"
#include "tests/collection/support/ActorFixture.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QFile>

#include <limits>

namespace {
using namespace EditorId;

class WebFillRulesTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Every Update gate off: only a search that is no update copies them.
        for (int AppSettings::*gate :
             {&AppSettings::UpdateTitle, &AppSettings::UpdateAlternativeTitle, &AppSettings::UpdateCountry,
              &AppSettings::UpdateCast, &AppSettings::UpdateDirectors, &AppSettings::UpdateWriters,
              &AppSettings::UpdateComposers, &AppSettings::UpdateGenres, &AppSettings::UpdateStoryline,
              &AppSettings::UpdateTrailer, &AppSettings::UpdateCertification, &AppSettings::UpdateYear,
              &AppSettings::UpdateLanguages, &AppSettings::UpdateDuration, &AppSettings::UpdateRating,
              &AppSettings::UpdateStudio, &AppSettings::UpdateAwards, &AppSettings::UpdateAspectRatio,
              &AppSettings::UpdateColor, &AppSettings::UpdateTagline})
            gatesOff.*gate = 0;
        gatesOff.ImportTags = 1;
        gatesOff.LabelsColor = 0x123456;
        gatesOff.ImportActorPhotos = 1;
        gatesOff.NuberOfActorsToImport = 5;
        actors = tree->path(QStringLiteral("Actors"));
        QDir().mkpath(actors);
    }

    // A record as the user left it.
    static void Stored(MovieEditorModel& m)
    {
        m.SetTitle(QStringLiteral("Old title"));
        m.SetYear(QStringLiteral("1970"));
        m.SetPlot(QStringLiteral("old plot"));
        m.SetStudio(QStringLiteral("Old studio"));
        m.SetWebLink(QStringLiteral("http://old.example/"));
        m.SetRunningTime(99);
        m.SetImdbId(QStringLiteral("0000001"));
        m.SetTop250(12);
        m.SetScores(85090040); // review part 85090, Metascore 40
        m.SetAwardCode(QStringLiteral("O0101"));
    }
    static ScraperFields Scraped()
    {
        ScraperFields s;
        s.title = QStringLiteral("Alien");
        s.year = QStringLiteral("1979");
        s.plot = QStringLiteral("In space.");
        s.studio = QStringLiteral("Brandywine");
        s.homepage = QStringLiteral("https://alien.example/");
        s.runningTime = 117;
        s.imdbId = QStringLiteral("0078748");
        s.tmdbId = QStringLiteral("348");
        s.top250Rank = 50;
        s.metascore = 89;
        s.rating = 8.45;
        s.voteCount = 12000;
        s.directors = {QStringLiteral("Ridley Scott")};
        s.tags = {QStringLiteral("space"), QStringLiteral("alien")};
        return s;
    }
    void AddActor(const QString& name, const QString& key, const QByteArray& photo = QByteArray())
    {
        AddActorWithPhoto(*tree, name, key, photo);
    }
    QByteArray Photo(const QString& key) const { return ActorPhotoBytes(actors, key); }
    static void AddMember(ScraperFields& s, const QString& name, const QString& id, const QString& character)
    {
        s.castNames << name;
        s.castIds << id;
        s.castPhotoUrls << QStringLiteral("http://p/") + id + QStringLiteral(".jpg");
        s.characters << character;
    }

    AppSettings gatesOff;
    QString actors;
};

} // namespace

TEST_F(WebFillRulesTest, Barcodes)
{
    struct Case {
        QString title, idEdit;
        bool barcode;
        QString code;
    };
    const Case cases[] = {
        {"12345678901", "", true, "012345678901"},   // a UPC gets its leading 0
        {"123456789012", "", true, "123456789012"},  // 12 and 13 digits as they are
        {"1234567890123", "", true, "1234567890123"},
        {"12345678901", "603", false, "012345678901"}, // an id typed: no barcode
        {"1234567890", "", false, "1234567890"},
        {"Alien", "", false, "Alien"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBarcodeSearch(c.title, c.idEdit), c.barcode) << c.title.toStdString();
        if (c.barcode || c.title.size() != 11) {
            EXPECT_EQ(BarcodeLookupCode(c.title), c.code) << c.title.toStdString();
        }
    }
    const std::pair<QString, QString> answers[] = {
        {"Alien (1979) [Blu-ray] -", "Alien"},
        {"Heat [DVD] (1995)", "Heat"},
        {"Up - -  ", "Up"},
        {"Se7en", "Se7en"},
        {"(Blu-ray)", ""},
    };
    for (const auto& [answer, title] : answers)
        EXPECT_EQ(BarcodeSearchTitle(answer), title) << answer.toStdString();
}

TEST_F(WebFillRulesTest, TheIdASearchLoads)
{
    MovieEditorModel m;
    // IMDb: the title is an id; the record's TheMovieDb id goes.
    m.SetTitle(QStringLiteral("tt0078748"));
    m.SetTmdbId(QStringLiteral("348"));
    WebSearchStart start = ChooseSearchId(m, false);
    EXPECT_EQ(start.searchId, QStringLiteral("tt0078748"));
    EXPECT_TRUE(start.titleIsId);
    EXPECT_FALSE(start.update);
    EXPECT_TRUE(m.GetTmdbId().isEmpty());

    // TheMovieDb with a stored id: an update, loaded as movie/ or tv/.
    MovieEditorModel stored;
    stored.SetTitle(QStringLiteral("The Matrix"));
    stored.SetTmdbId(QStringLiteral("603"));
    stored.SetImdbId(QStringLiteral("tt0133093"));
    start = ChooseSearchId(stored, true);
    EXPECT_EQ(start.searchId, QStringLiteral("603"));
    EXPECT_TRUE(start.update);
    EXPECT_FALSE(start.titleIsId);
    EXPECT_EQ(stored.GetImdbId(), QStringLiteral("tt0133093"));
    // IMDb with a stored id: "tt" is removed.
    start = ChooseSearchId(stored, false);
    EXPECT_EQ(start.searchId, QStringLiteral("0133093"));
    EXPECT_TRUE(start.update);

    struct Load {
        QString id;
        bool tmdb, series;
        QString loaded;
    };
    for (const Load& l : {Load{"603", true, false, "movie/603"}, Load{"603", true, true, "tv/603"},
                          Load{"movie/5", true, true, "movie/5"}, Load{"0133093", false, true, "0133093"}})
        EXPECT_EQ(LoadIdForSource(l.id, l.tmdb, l.series), l.loaded) << l.id.toStdString();

    EXPECT_EQ(SearchKindFor(false, QStringLiteral("1"), true), 0);
    EXPECT_EQ(SearchKindFor(true, QString(), true), 0);
    EXPECT_EQ(SearchKindFor(true, QStringLiteral("1"), true), 2);
    EXPECT_EQ(SearchKindFor(true, QStringLiteral("1"), false), 1);
}

TEST_F(WebFillRulesTest, AnUpdateFollowsItsGatesWhileIdsLinkRankTagsAndMetascoreAreTaken)
{
    MovieEditorModel m;
    Stored(m);
    FillEditorFields(m, Scraped(), gatesOff, true);
    FillEditorTags(m, Scraped().tags, gatesOff);
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Old title"));
    EXPECT_EQ(m.GetYear(), QStringLiteral("1970"));
    EXPECT_EQ(m.GetPlot(), QStringLiteral("old plot"));
    EXPECT_EQ(m.GetStudio(), QStringLiteral("Old studio"));
    EXPECT_EQ(m.GetRunningTime(), 99);
    EXPECT_EQ(m.GetAwardCode(), QStringLiteral("O0101"));
    EXPECT_EQ(m.GetImdbRating(), 0);
    EXPECT_TRUE(m.GetDirectors().isEmpty());
    // Always taken.
    EXPECT_EQ(m.GetImdbId(), QStringLiteral("0078748"));
    EXPECT_EQ(m.GetTmdbId(), QStringLiteral("348"));
    EXPECT_EQ(m.GetWebLink(), QStringLiteral("https://alien.example/"));
    EXPECT_EQ(m.GetTop250(), 50);
    EXPECT_EQ(m.GetScores(), 85090089u);
    EXPECT_EQ(m.GetTags().split(QLatin1Char(',')).size(), 2);

    // A new search copies everything whatever the gates.
    MovieEditorModel fresh;
    Stored(fresh);
    FillEditorFields(fresh, Scraped(), gatesOff, false);
    EXPECT_EQ(fresh.GetTitle(), QStringLiteral("Alien"));
    EXPECT_EQ(fresh.GetYear(), QStringLiteral("1979"));
    EXPECT_EQ(fresh.GetPlot(), QStringLiteral("In space."));
    EXPECT_EQ(fresh.GetRunningTime(), 117);
    EXPECT_EQ(fresh.GetImdbRating(), 84);
    EXPECT_EQ(fresh.GetImdbVotes(), 12000);
    EXPECT_EQ(fresh.GetDirectors(), QString::number(Store().directorNames.indexOf(QStringLiteral("Ridley Scott"))));
    EXPECT_EQ(fresh.Text(SeasonLabel).isEmpty(), false) << "the season is set from 1";
}

TEST_F(WebFillRulesTest, EmptyOrZeroTitleLinkAndRunningTimeKeepTheStoredOnes)
{
    MovieEditorModel m;
    Stored(m);
    ScraperFields s = Scraped();
    s.title.clear();
    s.homepage.clear();
    s.runningTime = 0;
    FillEditorFields(m, s, gatesOff, false);
    EXPECT_EQ(m.GetTitle(), QStringLiteral("Old title"));
    EXPECT_EQ(m.GetWebLink(), QStringLiteral("http://old.example/"));
    EXPECT_EQ(m.GetRunningTime(), 99);
}

TEST_F(WebFillRulesTest, NumbersOutOfRangeOrMissingKeepTheStoredOnes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { const char* name; double rating; double votes; int metascore; };
    const Case cases[] = {
        {"infinite", inf, inf, 1000},     {"not a number", nan, nan, -5},  {"huge", 1e300, 1e300, 101},
        {"minus infinity", -inf, -1, 0}, {"over ten", 10.5, 5e9, -1},    {"nothing", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ScraperFields s = Scraped();
        s.rating = c.rating;
        s.voteCount = c.votes;
        s.metascore = c.metascore;
        s.awardsText.clear();
        s.top250Rank = -1; // no chart was read
        MovieEditorModel m;
        Stored(m);
        m.SetImdbRating(75);
        m.SetImdbVotes(4000);
        FillEditorFields(m, s, gatesOff, false);
        EXPECT_EQ(m.GetImdbRating(), 75) << c.name;
        EXPECT_EQ(m.GetImdbVotes(), 4000) << c.name;
        EXPECT_EQ(m.GetScores(), 85090040u) << c.name;
        EXPECT_EQ(m.GetAwardCode(), QStringLiteral("O0101")) << c.name;
        EXPECT_EQ(m.GetTop250(), 12) << c.name;

        // The IMDb extras of a TheMovieDb title keep them just so.
        AppSettings set = gatesOff;
        set.UseIMDbRatings = 1;
        set.ImportIMDbExclusives = 1;
        FillImdbExtras(m, s, set);
        EXPECT_EQ(m.GetImdbRating(), 75) << c.name;
        EXPECT_EQ(m.GetImdbVotes(), 4000) << c.name;
        EXPECT_EQ(m.GetScores(), 85090040u) << c.name;
        EXPECT_EQ(m.GetAwardCode(), QStringLiteral("O0101")) << c.name;
        EXPECT_EQ(m.GetTop250(), 12) << c.name;
    }
    // The edges of the range are taken; a chart without the title is rank 0.
    ScraperFields s = Scraped();
    s.rating = 10;
    s.top250Rank = 0;
    s.metascore = 100;
    MovieEditorModel m;
    Stored(m);
    FillEditorFields(m, s, gatesOff, false);
    EXPECT_EQ(m.GetImdbRating(), 100);
    EXPECT_EQ(m.GetTop250(), 0);
    EXPECT_EQ(m.GetScores(), 85090100u);
}

TEST_F(WebFillRulesTest, GenresTvMovieAndSeries)
{
    MovieEditorModel m;
    ScraperFields s = Scraped();
    s.genreCodes = QStringLiteral("AB");
    s.tvMovie = 1;
    FillEditorFields(m, s, gatesOff, false);
    EXPECT_EQ(m.GetVersion(), 13);
    EXPECT_EQ(m.GetGenres(), QStringLiteral("AB"));
    EXPECT_FALSE(m.Checked(TVSeries));

    s.tvMovie = 0;
    s.tvSeries = 1;
    s.genreCodes.clear(); // no codes: the old ones stay, the series mark is added
    FillEditorFields(m, s, gatesOff, false);
    EXPECT_TRUE(m.Checked(TVSeries));
    EXPECT_EQ(m.GetGenres(), QStringLiteral("AB#"));
}

TEST_F(WebFillRulesTest, TagsAreNotDoubledAndNewOnesTakeTheLabelsColour)
{
    MovieStore& store = Store();
    store.tagNames = {QStringLiteral("space")};
    store.tagIds = {4};
    store.tagColors = {7};
    MovieEditorModel m;
    m.SetTags(QStringLiteral("4"));
    FillEditorTags(m, {QStringLiteral("space"), QStringLiteral("alien"), QStringLiteral("alien")}, gatesOff);
    const QStringList ids = m.GetTags().split(QLatin1Char(','));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids[0], QStringLiteral("4"));
    const int created = store.tagIds.indexOf(ids[1].toUInt());
    ASSERT_GE(created, 0);
    EXPECT_EQ(store.tagNames[created], QStringLiteral("alien"));
    EXPECT_EQ(store.tagColors[created], 0x123456u);

    gatesOff.ImportTags = 0;
    FillEditorTags(m, {QStringLiteral("other")}, gatesOff);
    EXPECT_EQ(m.GetTags().split(QLatin1Char(',')).size(), 2);
}

TEST_F(WebFillRulesTest, ReviewScoresAndImdbExtras)
{
    MovieEditorModel m;
    m.SetScores(85090040);
    FillReviewScores(m, 999999, QString());
    EXPECT_EQ(m.GetScores(), 999999040u) << "no review page: 999999, the Metascore stays";
    FillReviewScores(m, 92088, QStringLiteral("/m/alien"));
    EXPECT_EQ(m.GetScores(), 92088040u);
    EXPECT_EQ(m.GetTomatoesLink(), QStringLiteral("/m/alien"));

    ScraperFields imdb;
    imdb.rating = 8.5;
    imdb.voteCount = 900000;
    imdb.awardsText = QStringLiteral("O0402");
    imdb.top250Rank = 51;
    imdb.metascore = 89;
    AppSettings set = gatesOff;
    set.UseIMDbRatings = 1;
    set.ImportIMDbExclusives = 0;
    FillImdbExtras(m, imdb, set);
    EXPECT_EQ(m.GetImdbRating(), 1085) << "the mark of an IMDb rating of a TheMovieDb title";
    EXPECT_EQ(m.GetImdbVotes(), 900000);
    EXPECT_EQ(m.GetTop250(), 0);
    set.UseIMDbRatings = 0;
    set.ImportIMDbExclusives = 1;
    FillImdbExtras(m, imdb, set);
    EXPECT_EQ(m.GetAwardCode(), QStringLiteral("O0402"));
    EXPECT_EQ(m.GetTop250(), 51);
    EXPECT_EQ(m.GetScores(), 92088089u);
}

TEST_F(WebFillRulesTest, CastMerge)
{
    AddActor(QStringLiteral("Typed Person"), QStringLiteral("x000003"), "typed photo");
    AddActor(QStringLiteral("Sigourney Weaver"), QStringLiteral("0000244"), "imdb photo");
    AddActor(QStringLiteral("Tom Skerritt"), QStringLiteral("nm0000652"));
    AddActor(QStringLiteral("John Hurt"), QStringLiteral("cnm0000457"), "her own photo");
    AddActor(QStringLiteral("Harry Dean Stanton"), QStringLiteral("0000001"));
    ScraperFields s;
    AddMember(s, QStringLiteral("Typed Person"), QStringLiteral("0000009"), QStringLiteral("Ash"));
    AddMember(s, QStringLiteral("Sigourney Weaver"), QStringLiteral("tmdb-10205"), QStringLiteral("Ripley"));
    AddMember(s, QStringLiteral("Tom Skerritt*"), QStringLiteral("0000652"), QStringLiteral("Dallas"));
    AddMember(s, QStringLiteral("John Hurt"), QStringLiteral("tmdb-5049"), QStringLiteral("Kane"));
    AddMember(s, QStringLiteral("Harry Dean Stanton"), QStringLiteral("0000002"), QStringLiteral("Brett"));
    AddMember(s, QStringLiteral("Veronica Cartwright"), QStringLiteral("tmdb-5047"), QStringLiteral("Lambert"));
    MovieEditorModel m;
    m.SetCast(QStringLiteral("1,2"));
    const CastMergeResult merged = FillEditorCast(m, s, gatesOff, actors);
    const TextArray& keys = Store().actorKeys;

    // A typed person takes the scraped key; its photo follows.
    EXPECT_EQ(keys[0], QStringLiteral("0000009"));
    EXPECT_EQ(Photo(QStringLiteral("0000009")), QByteArray("typed photo"));
    EXPECT_EQ(Photo(QStringLiteral("x000003")), QByteArray("(none)"));
    // One name with an IMDb and a "tmdb-" key is one person, taken over.
    EXPECT_EQ(keys[1], QStringLiteral("tmdb-10205"));
    // "nm" and digits are the same IMDb person; a voice role is +9999999.
    // The user's own photo stays the photo after a take-over.
    EXPECT_EQ(keys[3], QStringLiteral("ctmdb-5049"));
    EXPECT_EQ(Photo(QStringLiteral("ctmdb-5049")), QByteArray("her own photo"));
    // The same name with another IMDb key is somebody else.
    EXPECT_EQ(Store().actorNames.size(), 7);
    EXPECT_EQ(Store().actorNames[5], QStringLiteral("Harry Dean Stanton"));
    EXPECT_EQ(keys[5], QStringLiteral("0000002"));
    // Cut to the number to import; the persons added stay.
    EXPECT_EQ(m.GetCast(), QStringLiteral("0,1,10000001,3,5"));
    EXPECT_EQ(m.GetCharacters(), QStringLiteral("Ash|Ripley|Dallas|Kane|Brett"));
    EXPECT_EQ(Store().actorNames[6], QStringLiteral("Veronica Cartwright"));
    for (const CastPhotoDownload& d : merged.downloads)
        EXPECT_TRUE(d.path.startsWith(actors + QLatin1Char('/'))) << d.path.toStdString();
}

TEST_F(WebFillRulesTest, SeriesStepHandOver)
{
    const int movie = AddMovie(QStringLiteral("Breaking Bad"));
    Store().flags[movie] = 2 | (3u << 8);
    AppSettings set = gatesOff;
    set.AutoRetrieveTVSeries = 1;

    // Adding: the free slot is not handed over, no flags come back.
    MovieEditorModel adding;
    adding.SetEditMode(0);
    adding.SetMovieIndex(movie);
    adding.SetMovieId(7);
    adding.SetTitle(QStringLiteral("Breaking Bad"));
    adding.SetImdbId(QStringLiteral("0903747"));
    adding.SetChecked(TVSeries, true);
    EXPECT_TRUE(ShouldRetrieveSeries(adding, set, false));
    EXPECT_FALSE(ShouldRetrieveSeries(adding, set, true)) << "an update";
    const SeriesRetrievalRequest request = MakeSeriesRequest(adding);
    EXPECT_EQ(request.movieIndex, -1);
    EXPECT_EQ(request.movieId, 7);
    EXPECT_EQ(request.imdbId, QStringLiteral("0903747"));
    adding.SetCollectionFlags(0);
    TakeSeriesResult(adding, request, SeriesRetrievalResult{2, 62, QStringLiteral("1,2,3"), 2790});
    EXPECT_EQ(adding.GetCollectionFlags(), 0u);
    EXPECT_EQ(adding.GetSeasonInfo(), QStringLiteral("1,2,3@2@62"));
    EXPECT_EQ(adding.GetRunningTime(), 2790);

    // Editing a stored record: its index, and its flags reloaded.
    MovieEditorModel editing;
    editing.SetEditMode(1);
    editing.SetRow(0);
    editing.SetMovieIndex(movie);
    const SeriesRetrievalRequest stored = MakeSeriesRequest(editing);
    EXPECT_EQ(stored.movieIndex, movie);
    TakeSeriesResult(editing, stored, SeriesRetrievalResult{1, 5, QStringLiteral("1"), 0});
    EXPECT_EQ(editing.GetCollectionFlags() >> 8, 3u);

    set.AutoRetrieveTVSeries = 0;
    EXPECT_FALSE(ShouldRetrieveSeries(adding, set, false));
    adding.SetImdbId(QString());
    set.AutoRetrieveTVSeries = 1;
    EXPECT_FALSE(ShouldRetrieveSeries(adding, set, false)) << "no IMDb id";
}
