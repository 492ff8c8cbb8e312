// The TheMovieDb source against a fixture site on the loopback server: the
// start-up tables, the searches with their ordering, the calling order of
// the movie editor, the parse of a movie and a series, and bad answers.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "collection/NameLookups.h"
#include "platform/picture/Picture.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/LanguageTables.h"
#include "tests/scrapers/support/ScriptedPicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

// The fixture site, fresh tables, the settings the scrapers read, and the
// connection errors collected instead of shown.
struct TmdbTest {
    // Declaration order matters: site is built from env, so env must come first, and it outlives
    // site because members are destroyed in reverse order.
    WebTestEnvironment env;
    TmdbFixtureSite site{env};
    QStringList errors;

    // The settings and the tables belong to the process, not to a scraper, so each test starts by
    // putting both into a known state. A test changes settings only after this has run.
    TmdbTest()
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        // Without this, tables filled by an earlier test would still count as loaded, and the
        // request counts checked in the tests would come out too low.
        ResetTmdbTables();
        UpdateSettings([](AppSettings& s) {
            s.MaxHTMLParsing = 30000;
            s.TitleType = 1;
            s.AlternativeTitleType = 0;
            s.NuberOfActorsToImport = 5;
            s.NuberOfWritersToImport = 5;
            s.NuberOfDirectorsToImport = 5;
            s.IncludeAdultResults = 0;
            s.VideoSite = QStringLiteral("https://videos.example");
            // The list gets its full length with empty entries, so a test can rename one genre by
            // index without growing the list first.
            s.OverriddenGenres = QStringList(OverriddenGenreCount, QString());
        });
        // The reporter captures this object, so it must be taken out again before the errors list
        // goes away. The destructor does that first.
        SetConnectionErrorReporter([this](const QString& message) { errors << message; });
    }
    ~TmdbTest()
    {
        SetConnectionErrorReporter({});
        ResetTmdbTables();
    }
    // Builds the address expected for a picture. With a bare size such as "w780" it gives the
    // prefix kept in the tables, and with "w92/c.jpg" it gives the full address of one picture.
    QString Image(const std::string& sizeAndPath) const
    {
        return env.url("image.localhost", "/t/p/" + sizeAndPath);
    }
};

// An empty list gives false, since all_of alone would be true for it and a check could then pass
// although no request was sent.
bool AllCarry(const std::vector<std::string>& requests, const std::string& part)
{
    return !requests.empty() && std::all_of(requests.begin(), requests.end(), [&](const std::string& r) {
        return r.find(part) != std::string::npos;
    });
}

} // namespace

TEST(TheMovieDbScraper, StartUpTablesOnceGuardedAndRetriedWhileEmpty)
{
    TmdbTest t;
    // Entry 13 is Documentary. It is renamed before the first Initialise, so every load in this
    // test sees the new name and id 99 ends up without a code.
    UpdateSettings([](AppSettings& s) { s.OverriddenGenres[13] = QStringLiteral("Docs"); });
    // With both genre lists refused, the first scraper fills the other tables and leaves these two
    // empty. That is what makes the next Initialise ask again.
    t.site.failing = {"/3/genre/movie/list", "/3/genre/tv/list"};
    {
        CTheMovieDbScraper first;
        first.Initialise();
        EXPECT_TRUE(first.GetGenreCodeByTmdbId(QStringLiteral("878")).isEmpty());
    }
    // Assigning a new set replaces the old one: the movie list answers from here on and the series
    // list still fails. Clearing the log then leaves just the second scraper's requests to count.
    t.site.failing = {"/3/genre/tv/list"};
    t.env.server().clearRequests();
    CTheMovieDbScraper second;
    second.Initialise();
    // Only the tables that stayed empty are asked for again: each genre list
    // on its own.
    EXPECT_EQ(t.site.Requests().size(), 2u);
    EXPECT_EQ(t.site.RequestsTo("/3/genre/movie/list").size(), 1u);
    EXPECT_EQ(t.site.RequestsTo("/3/genre/tv/list").size(), 1u);
    EXPECT_EQ(second.GetGenreCodeByTmdbId(QStringLiteral("878")), QStringLiteral("S"));
    // 10765 is a series genre, so it stays unknown while the series list fails, even though the
    // movie genre 878 already resolves to S.
    EXPECT_TRUE(second.GetGenreCodeByTmdbId(QStringLiteral("10765")).isEmpty());
    t.site.failing.clear();
    t.env.server().clearRequests();
    CTheMovieDbScraper again;
    again.Initialise();
    // Comparing the whole log proves two things at once: the series list is the sole request, and
    // it carries no parameter besides the key.
    EXPECT_EQ(t.site.Requests(), std::vector<std::string>{"/3/genre/tv/list?api_key=" + std::string(WebTestEnvironment::TmdbKey)});
    t.env.server().clearRequests();
    CTheMovieDbScraper third;
    third.Initialise();
    EXPECT_TRUE(t.site.Requests().empty());

    struct Case { const char* id; const char* code; };
    const Case cases[] = {
        {"878", "S"}, {"10759", "AV"}, {"27", "H"}, {"18", "D"}, {"28", "A"},
        {"99", ""},    // Documentary renamed by the user: dropped
        {"37", ""},    // "western": the case must match
        {"10770", ""}, // TV Movie has no code
        {"8", ""},     {"2", ""},
        {"10765", "SF"}, {"10768", "O"}, // series genres: "Sci-Fi & Fantasy", "War & Politics"
    };
    for (const Case& c : cases)
        EXPECT_EQ(third.GetGenreCodeByTmdbId(QString::fromLatin1(c.id)), QString::fromLatin1(c.code)) << c.id;
    // Two first initialisations at once: one set of requests.
    ResetTmdbTables();
    t.env.server().clearRequests();
    {
        // Each thread uses its own scraper, so the tables are all they share. A full load takes
        // four requests, the two genre lists and two others. If both threads loaded for
        // themselves, the log could hold up to eight.
        std::thread a([] { CTheMovieDbScraper().Initialise(); });
        std::thread b([] { CTheMovieDbScraper().Initialise(); });
        // Both threads must have ended before the log and the tables are read, or the count could
        // be taken halfway through a load.
        a.join();
        b.join();
    }
    EXPECT_EQ(t.site.Requests().size(), 4u);
    // The snapshot is read once and then checked field by field, so all the values below come from
    // the same state of the tables.
    const auto tables = TmdbTablesSnapshot();
    EXPECT_EQ(tables->countryCodes, (QStringList{"US", "DE"}));
    EXPECT_EQ(tables->largePosterPrefix, t.Image("w780"));
    EXPECT_EQ(tables->smallPosterPrefix, t.Image("w92"));
    EXPECT_EQ(tables->profilePrefix, t.Image("w342"));
    EXPECT_EQ(tables->fullSizePrefix, t.Image("original"));
}

TEST(TheMovieDbScraper, SearchEdgeCasesAgainstTheSite)
{
    TmdbTest t;
    CTheMovieDbScraper scraper;
    scraper.Initialise();
    // The expected text is made from the codes S and A by the function the application uses, so
    // the check doesn't depend on the wording of the genre names.
    const QString horrorSciFi = GenreCodesToText(QStringLiteral("SA"));

    // 180 movies on 9 pages: pages 1 to 5, each with language and adult
    // parameter; results ordered by key, equal keys in arrival order.
    UpdateSettings([](AppSettings& s) { s.IncludeAdultResults = 1; });
    t.env.server().clearRequests();
    // The return value tells the cases apart: 2 for several results, 1 for exactly one, 0 for none
    // and -1 when the search itself failed. The number of results comes from GetResultCount.
    EXPECT_EQ(scraper.Search(QStringLiteral("alien"), 1), 2);
    const auto pages = t.site.RequestsTo("/3/search/movie");
    // This has to be an ASSERT, because pages[4] is read below and would be out of range with
    // fewer requests.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(AllCarry(pages, "language=en-US"));
    EXPECT_TRUE(AllCarry(pages, "include_adult=true"));
    EXPECT_NE(pages[4].find("page=5"), std::string::npos);
    EXPECT_TRUE(t.site.RequestsTo("/3/search/tv").empty());
    // Titles and sort keys are parallel lists of eleven entries, highest key first. Six titles
    // share the key 10, and "Alien page 2" to "Alien page 5" keep their page order among them, so
    // the sort has to be stable.
    const QStringList order = {"ALIEN", "Aliens vs", "Alien Resurrection", "Alien page 2", "Alien page 3",
                               "Alien page 4", "Alien page 5", "The Alien Within", "alien", "Alien", "Predator"};
    EXPECT_EQ(scraper.Results().titles, order);
    EXPECT_EQ(scraper.Results().sortKeys, (std::vector<std::uint32_t>{15, 10, 10, 10, 10, 10, 10, 8, 5, 0, 0}));
    EXPECT_EQ(scraper.GetResultId(0), QStringLiteral("movie/348"));
    EXPECT_EQ(scraper.GetResultYear(0), QStringLiteral("1979"));
    EXPECT_EQ(scraper.GetResultYear(2), QStringLiteral("1997"));
    EXPECT_EQ(scraper.GetResultImageUrl(0), t.Image("w92/c.jpg"));
    // Result 8 has no picture. Its address must be empty and not the bare prefix, which would look
    // like a picture that can be fetched.
    EXPECT_TRUE(scraper.GetResultImageUrl(8).isEmpty());
    EXPECT_EQ(scraper.Results().genres[1], horrorSciFi);
    EXPECT_EQ(scraper.Results().genres[0], GenreCodesToText(QStringLiteral("H")));
    // Switched back so that the movie requests of the next search can be checked for the missing
    // adult parameter.
    UpdateSettings([](AppSettings& s) { s.IncludeAdultResults = 0; });

    // Kind 0 searches movies, then series.
    t.env.server().clearRequests();
    EXPECT_EQ(scraper.Search(QStringLiteral("alien"), 0), 2);
    // The eleven movies from before plus one series. Both kinds share one sorted list, so the
    // series is looked up by its title and not expected at a fixed index.
    EXPECT_EQ(scraper.GetResultCount(), 12);
    const qsizetype nation = scraper.Results().titles.indexOf(QStringLiteral("Alien Nation"));
    ASSERT_GE(nation, 0);
    // The prefix of the id is what tells LoadTitle later which kind to ask for: "tv/77" is a
    // series, "movie/348" a movie. The year text carries the kind as well, for the user to read.
    EXPECT_EQ(scraper.GetResultId(int(nation)), QStringLiteral("tv/77"));
    EXPECT_EQ(scraper.GetResultYear(int(nation)), QStringLiteral("1989 TV Series"));
    EXPECT_FALSE(AllCarry(t.site.RequestsTo("/3/search/movie"), "include_adult"));

    // Kind 0 with no movie: zero results end the search before the series.
    t.env.server().clearRequests();
    EXPECT_EQ(scraper.Search(QStringLiteral("nothing here"), 0), 0);
    EXPECT_EQ(t.site.RequestsTo("/3/search/movie").size(), 1u);
    EXPECT_NE(t.site.Requests()[0].find("query=nothing%20here"), std::string::npos);
    EXPECT_TRUE(t.site.RequestsTo("/3/search/tv").empty());

    // A query that could add parameters stays one value.
    t.env.server().clearRequests();
    scraper.Search(QStringLiteral("a&page=9#x"), 1);
    // The characters &, = and # arrive as %26, %3D and %23. Sent raw, the & would start a second
    // page parameter and the # would cut off the rest of the address.
    EXPECT_NE(t.site.Requests()[0].find("query=a%26page%3D9%23x"), std::string::npos);

    // Not JSON: nothing found, nothing broken.
    EXPECT_EQ(scraper.Search(QStringLiteral("garbage"), 1), 0);

    // One result: loaded already, chosen without the picker, parsed directly.
    t.env.server().clearRequests();
    EXPECT_EQ(scraper.Search(QStringLiteral("solo"), 1), 1);
    // The search itself has loaded the title: its details twice, the credits and the release
    // dates. RequestsTo matches by the start of the path, so all four count here, and ParseTitle
    // works below without a LoadCurrentResult.
    EXPECT_EQ(t.site.RequestsTo("/3/movie/348").size(), 4u);
    // No picker has been set on this scraper, so the call can return 1 only because a single
    // result needs no question.
    EXPECT_EQ(scraper.ChooseResult(QStringLiteral("solo"), 0, 0, 0, QString()), 1);
    EXPECT_EQ(scraper.ParseTitle(0), 1);
    EXPECT_EQ(scraper.GetTitle(), QStringLiteral("Alien"));

    // A 401 on the first page: -1.
    t.site.failing.insert("/3/search/movie");
    CTheMovieDbScraper refused;
    EXPECT_EQ(refused.Search(QStringLiteral("alien"), 1), -1);
    t.site.failing.clear();
    // An unreachable API: -1, the connection error reported without the key.
    UpdateSettings([](AppSettings& s) { s.TmdbApi = QStringLiteral("http://127.0.0.1:1"); });
    // Emptied first, so that the one error counted below belongs to this search and not to an
    // earlier failure.
    t.errors.clear();
    EXPECT_EQ(refused.Search(QStringLiteral("alien"), 1), -1);
    EXPECT_EQ(t.errors.size(), 1);
    EXPECT_FALSE(t.errors.join(QString()).contains(QLatin1String("0123456789abcdef")));

    // No key: nothing is sent and the user reads why.
    UpdateSettings([](AppSettings& s) { s.TmdbApiKey.clear(); });
    t.env.server().clearRequests();
    CTheMovieDbScraper keyless;
    keyless.Initialise();
    EXPECT_EQ(keyless.Search(QStringLiteral("alien"), 1), -1);
    EXPECT_TRUE(keyless.GetErrorText().contains(QLatin1String("No TheMovieDb API key")));
    EXPECT_EQ(keyless.LoadTitle(QStringLiteral("movie/348")), 0);
    // The text names the page where the key is entered, not a file to edit.
    const CBaseScraper& base = keyless;
    EXPECT_TRUE(base.GetErrorText().contains(QLatin1String("Options > Data sources"))) << base.GetErrorText().toStdString();
    EXPECT_FALSE(base.GetErrorText().contains(QLatin1String("kivo.cfg")));
    EXPECT_TRUE(t.env.server().requests().empty());
}

TEST(TheMovieDbScraper, PagesThatAreNotJsonAreNoAnswersAndNoAnswerNoParse)
{
    TmdbTest t;
    const CannedReply notice = CannedReply::Text("<html><body>Service unavailable</body></html>", "text/html");
    // Three paths cover all four requests of a movie load, since the details are asked for twice
    // on the same path.
    for (const char* path : {"/3/movie/348", "/3/movie/348/credits", "/3/movie/348/release_dates"})
        t.env.server().reply(path, notice);
    CTheMovieDbScraper scraper;
    scraper.Initialise();
    EXPECT_EQ(scraper.LoadTitle(QStringLiteral("movie/348")), 0);
    // With no usable answer the parse returns 0, so the caller can tell a failed load from a title
    // that merely has empty fields.
    EXPECT_EQ(scraper.ParseTitle(0), 0);
    // A single search result whose title does not load parses to nothing.
    EXPECT_EQ(scraper.Search(QStringLiteral("solo"), 1), 1);
    EXPECT_EQ(scraper.ParseTitle(0), 0);
    // One JSON answer among the notices loads the title with what it holds.
    t.env.server().reply("/3/movie/348/credits", CannedReply::Text(TmdbFixtureSite::MovieCredits(), "application/json"));
    EXPECT_EQ(scraper.LoadTitle(QStringLiteral("movie/348")), 1);
    EXPECT_EQ(scraper.ParseTitle(0), 1);
    EXPECT_TRUE(scraper.GetTitle().isEmpty());
    EXPECT_EQ(scraper.GetCastName(0), QStringLiteral("Sigourney Weaver"));
}

TEST(TheMovieDbScraper, FindByImdbIdFillsResultZero)
{
    TmdbTest t;
    // Each row gives the id as typed, the form kept after the search, the result id and whether it
    // is a series. Bare digits gain the prefix, so "0078748" becomes "tt0078748", and an id that
    // already has it stays as it is.
    struct Case { const char* typed; const char* kept; const char* id; int series; };
    const Case cases[] = {
        {"0078748", "tt0078748", "movie/348", 0},
        {"tt0903747", "tt0903747", "tv/1396", 1}, // known only as a series: "tv/" though movies were asked for
    };
    for (const Case& c : cases) {
        CTheMovieDbScraper scraper;
        scraper.Initialise();
        scraper.SetImdbId(QString::fromLatin1(c.typed));
        t.env.server().clearRequests();
        // Returns 1 as for a single text result. The text and the wanted kind don't matter once a
        // valid id is set, which the second row shows by ending in a series.
        EXPECT_EQ(scraper.Search(QStringLiteral("ignored"), 1), 1) << c.typed;
        EXPECT_EQ(scraper.GetImdbId(), QString::fromLatin1(c.kept));
        EXPECT_EQ(scraper.GetCurrentResultId(), QString::fromLatin1(c.id));
        EXPECT_EQ(scraper.GetResultCount(), 1);
        EXPECT_TRUE(t.site.RequestsTo("/3/search").empty());
        // A series takes one request more than a movie, because its aggregate credits are fetched
        // too.
        EXPECT_EQ(t.site.RequestsTo("/3/" + std::string(c.id)).size(), c.series ? 5u : 4u) << c.typed;
        EXPECT_EQ(scraper.ChooseResult(QStringLiteral("x"), 0, 0, 0, QString()), 1);
        EXPECT_EQ(scraper.ParseTitle(1), 1);
        EXPECT_EQ(scraper.IsTVSeries(), c.series);
    }
    // An id of the wrong form is never sent: the text search runs.
    CTheMovieDbScraper odd;
    odd.Initialise();
    // The slashes and dots would change the path of the request if they were put into it.
    // LoadTitle applies the same rule to result ids and returns 0 for one that isn't a plain
    // number after the prefix.
    odd.SetImdbId(QStringLiteral("12/../3"));
    t.env.server().clearRequests();
    odd.Search(QStringLiteral("solo"), 1);
    EXPECT_TRUE(t.site.RequestsTo("/3/find").empty());
    EXPECT_EQ(odd.LoadTitle(QStringLiteral("movie/../3")), 0);
}

TEST(TheMovieDbScraper, EditorOrderForAMovie)
{
    TmdbTest t;
    UpdateSettings([](AppSettings& s) {
        s.ScraperLanguage = 2; // de-DE
        s.AlternativeTitleType = 2;
    });
    CTheMovieDbScraper scraper;
    scraper.Initialise();
    auto picker = std::make_shared<ScriptedPicker>(PickerAnswer{1, 0, {}});
    // The test keeps its own reference to the picker, so it can look at what the scraper handed
    // over after the call.
    scraper.SetResultPicker(picker);
    ASSERT_EQ(scraper.Search(QStringLiteral("alien"), 1), 2);
    // With several results the picker is asked. Its answer leaves result 0 current, so GetTmdbId
    // already gives 348 before any title has been loaded.
    EXPECT_EQ(scraper.ChooseResult(QStringLiteral("alien"), 1, 7, 1, QStringLiteral("/films/Alien")), 1);
    EXPECT_TRUE(picker->last.theMovieDb);
    EXPECT_TRUE(picker->last.folder);
    // Row 10 is the last of the eleven results. It has no description, and the picker gets a
    // placeholder text instead of an empty cell.
    EXPECT_EQ(picker->last.rows[10].description, QStringLiteral("No detailed information available..."));
    EXPECT_EQ(scraper.GetTmdbId(), QStringLiteral("348"));
    t.env.server().clearRequests();
    ASSERT_EQ(scraper.LoadCurrentResult(), 1);
    const auto loads = t.site.Requests();
    // The order is fixed: details in the chosen language with the trailers, details without a
    // language, credits, release dates. The ASSERT protects the four indexed reads that follow.
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_NE(loads[0].find("language=de-DE&append_to_response=trailers"), std::string::npos);
    EXPECT_EQ(loads[1].find("language="), std::string::npos);
    EXPECT_EQ(loads[2].rfind("/3/movie/348/credits?", 0), 0u);
    EXPECT_EQ(loads[3].rfind("/3/movie/348/release_dates?", 0), 0u);
    ASSERT_EQ(scraper.ParseTitle(1), 1);

    // The parse gives the IMDb number without its prefix, unlike the search by id, which keeps
    // "tt" in front. Code that compares the two forms must allow for that.
    EXPECT_EQ(scraper.GetImdbId(), QStringLiteral("0078748"));
    EXPECT_EQ(scraper.GetTmdbId(), QStringLiteral("348"));
    EXPECT_EQ(scraper.GetRunningTime(), 117);
    EXPECT_EQ(scraper.GetTitle(), QStringLiteral("Alien"));
    EXPECT_EQ(scraper.GetEnglishTitle(), QStringLiteral("Alien"));
    EXPECT_EQ(scraper.GetAlternativeTitle(), QStringLiteral("Alien - Das unheimliche Wesen"));
    // The type text starts with "#L" and a language code when the alternative is a translated
    // title. An original title used as the alternative is marked "#O" instead, as the edge cases
    // below show.
    EXPECT_EQ(scraper.GetAlternativeTitleType(), QStringLiteral("#L") + CountryLanguageCode(37).toString());
    EXPECT_EQ(scraper.GetYear(), QStringLiteral("1979"));
    EXPECT_DOUBLE_EQ(scraper.GetRating(), 8.1);
    EXPECT_DOUBLE_EQ(scraper.GetVoteCount(), 12000);
    EXPECT_EQ(scraper.Fields().directors, QStringList{"Ridley Scott"});
    EXPECT_EQ(scraper.Fields().writers, QStringList{"Dan O'Bannon"});  // screenplay and novel: one person
    EXPECT_EQ(scraper.Fields().composers, QStringList{"Jerry Goldsmith"});
    // Names, ids, photos and characters are parallel lists, so a missing value is stored as an
    // empty string. "Bad Id" at index 3 has neither photo nor character and still takes its place
    // in both lists.
    EXPECT_EQ(scraper.Fields().castNames, (QStringList{"Sigourney Weaver", "Tom Skerritt", "John Hurt*", "Bad Id"}));
    EXPECT_EQ(scraper.Fields().castIds, (QStringList{"tmdb-10205", "tmdb-4139", "tmdb-5049", "tmdb-../x"}));
    EXPECT_EQ(scraper.Fields().castPhotoUrls, (QStringList{"/tall.jpg", "/small.jpg", "", ""}));
    EXPECT_EQ(scraper.Fields().characters, (QStringList{"Ellen Ripley", "Dallas /#1", "Kane", ""}));
    // H and S are the codes of the horror and science fiction genres, joined without a separator.
    // TV Movie has no code, so it leaves no trace here and is checked through its own flag.
    EXPECT_EQ(scraper.GetGenreCodes(), QStringLiteral("HS"));
    EXPECT_EQ(scraper.IsTVMovie(), 1);
    EXPECT_EQ(scraper.IsTVSeries(), 0);
    EXPECT_EQ(scraper.GetPlot(), QStringLiteral("Im Weltraum."));
    EXPECT_EQ(scraper.GetTagline(), QStringLiteral("No one can hear you \"scream\"."));
    EXPECT_EQ(scraper.GetCertification(), QStringLiteral("R"));
    EXPECT_EQ(scraper.GetCountry(), QStringLiteral("#GB"));
    EXPECT_EQ(scraper.GetStudio(), QStringLiteral("Twentieth"));
    // The expected codes are looked up by language, English before German, so the test doesn't
    // depend on where the languages stand in the table.
    EXPECT_EQ(scraper.GetLanguages(), LanguageCodes[FindLanguageByTmdbCode(u"en")].toString()
                                          + LanguageCodes[FindLanguageByTmdbCode(u"de")].toString());
    EXPECT_EQ(scraper.GetCoverUrl(), t.Image("w780/poster.jpg"));
    EXPECT_TRUE(scraper.GetLargeCoverUrl().isEmpty());
    EXPECT_EQ(scraper.GetBackdropUrl(), t.Image("original/back.jpg"));
    EXPECT_EQ(scraper.GetHomepage(), QStringLiteral("https://alien.example/"));
    EXPECT_EQ(scraper.GetTrailerUrl(), QStringLiteral("https://videos.example/watch?v=LjLamj-b0I8"));

    // Has to follow the parse and come before the getters below, which only read what this call
    // has stored.
    scraper.GetCollection();
    EXPECT_EQ(scraper.HasCollection(), 1);
    EXPECT_EQ(scraper.GetCollectionName(), QStringLiteral("Alien Collection"));
    EXPECT_EQ(scraper.GetCollectionId(), 8091);
    EXPECT_EQ(scraper.GetCollectionCoverUrl(), t.Image("w780/cpost.jpg"));
    EXPECT_EQ(scraper.GetCollectionBackdropUrl(), t.Image("original/cback.jpg"));
    EXPECT_EQ(scraper.LoadCollection(QStringLiteral("8091")), 1);
    // The backdrop comes from the movie's own answer at first. After LoadCollection this call
    // replaces it with the one from the collection's answer, so the address changes from cback.jpg
    // to collback.jpg.
    scraper.FillCollectionBackdropUrl();
    EXPECT_EQ(scraper.GetCollectionBackdropUrl(), t.Image("original/collback.jpg"));
    EXPECT_EQ(scraper.LoadCollection(QStringLiteral("../8091")), 0);

    // Photos: the tall one shrunk to 400 pixels, the small one as sent, the
    // member with a strange id without a photo.
    const QString actors = GetActorsFolder();
    EXPECT_EQ(scraper.DownloadActorPhoto(0, 0), 1);
    EXPECT_EQ(scraper.DownloadActorPhoto(1, 1), 1);
    // Returns 1 although nothing is stored: a member without a photo is no failure.
    EXPECT_EQ(scraper.DownloadActorPhoto(3, 0), 1);
    Picture tall, small;
    // The file name is the cast id with ".jpg" added. An id such as "tmdb-../x" would therefore
    // lead out of the folder, which is why it gets no file.
    ASSERT_TRUE(tall.Load(actors + "/tmdb-10205.jpg"));
    EXPECT_EQ(tall.GetHeight(), 400);
    // The width shrinks with the height and keeps the shape of 1 to 2. The small photo below stays
    // at 150 pixels, so pictures are shrunk to the limit but never enlarged to it.
    EXPECT_EQ(tall.GetWidth(), 200);
    ASSERT_TRUE(small.Load(actors + "/tmdb-4139.jpg"));
    EXPECT_EQ(small.GetHeight(), 150);
    EXPECT_EQ(t.site.RequestsTo("/3/").size(), t.site.Requests().size());
}

TEST(TheMovieDbScraper, EditorOrderForASeries)
{
    TmdbTest t;
    CTheMovieDbScraper scraper;
    scraper.Initialise();
    // Loaded directly by its id, without a search. The "tv/" prefix alone selects the series
    // requests.
    ASSERT_EQ(scraper.LoadTitle(QStringLiteral("tv/1396")), 1);
    EXPECT_EQ(t.site.RequestsTo("/3/tv/1396/aggregate_credits").size(), 1u);
    EXPECT_EQ(t.site.RequestsTo("/3/tv/1396/content_ratings").size(), 1u);
    // The question mark limits the match to the details requests. Without it the credits and
    // ratings, whose paths start the same way, would be included and the check would fail.
    EXPECT_TRUE(AllCarry(t.site.RequestsTo("/3/tv/1396?"), "append_to_response=videos,external_ids"));
    ASSERT_EQ(scraper.ParseTitle(0), 1);
    EXPECT_EQ(scraper.IsTVSeries(), 1);
    EXPECT_EQ(scraper.GetImdbId(), QStringLiteral("0903747"));
    EXPECT_EQ(scraper.GetTmdbId(), QStringLiteral("1396"));
    EXPECT_EQ(scraper.GetRunningTime(), 45);
    EXPECT_EQ(scraper.GetTitle(), QStringLiteral("Breaking Bad"));
    EXPECT_TRUE(scraper.GetAlternativeTitle().isEmpty()); // original equals the title
    EXPECT_EQ(scraper.GetYear(), QStringLiteral("2008"));
    EXPECT_EQ(scraper.GetStudio(), QStringLiteral("AMC"));
    EXPECT_EQ(scraper.GetCountry(), QStringLiteral("#US"));
    EXPECT_EQ(scraper.GetCertification(), QStringLiteral("TV-MA"));
    // Codes can be one or two letters long: this is D for drama followed by AV for id 10759, not
    // three separate genres.
    EXPECT_EQ(scraper.GetGenreCodes(), QStringLiteral("DAV"));
    EXPECT_EQ(scraper.IsTVMovie(), 0);
    EXPECT_EQ(scraper.Fields().castNames, (QStringList{"Bryan Cranston", "Aaron Paul"}));
    EXPECT_EQ(scraper.Fields().characters, (QStringList{"Walter White /#1#62", ""}));
    EXPECT_EQ(scraper.Fields().writers, QStringList{"Vince Gilligan"});
    EXPECT_EQ(scraper.Fields().directors, (QStringList{"Vince Gilligan", "Michelle MacLaren"}));  // his second job
    EXPECT_EQ(scraper.GetPlot(), QStringLiteral("Walter."));
    EXPECT_EQ(scraper.GetTrailerUrl(), QStringLiteral("https://videos.example/watch?v=XZ8daibM3AE"));
    EXPECT_EQ(scraper.GetCoverUrl(), t.Image("w780/sp.jpg"));
    scraper.GetCollection();
    EXPECT_EQ(scraper.HasCollection(), 0);
}

// Calls the parse function directly with answers made in the test, so no server, settings or
// scraper takes part and each row can set its own options.
TEST(TheMovieDbScraper, ParseEdgeCases)
{
    TmdbTables tables;
    struct Case {
        const char* name;
        std::string details;
        std::string credits;
        // The order of the four numbers in each row. The last is an index into the country table,
        // where 37 is the United States.
        int actors, writers, alternative, country;
        const char* field; // what the case checks
        QString expected;
    };
    const std::string movie = TmdbFixtureSite::MovieDetails();
    const std::string credits = TmdbFixtureSite::MovieCredits();
    // Without country data the original language decides: ja gives JP, en gives US, fr gives FR. A
    // company's origin comes before the language, so DE wins over en. A writers limit of 0 drops
    // the composers as well, as they have no limit of their own.
    const Case cases[] = {
        {"ja", R"({"original_language":"ja"})", "", 5, 5, 0, 37, "country", "#JP"},
        {"en", R"({"original_language":"en"})", "", 5, 5, 0, 37, "country", "#US"},
        {"fr", R"({"original_language":"fr"})", "", 5, 5, 0, 37, "country", "#FR"},
        {"company", R"({"production_companies":[{"id":3,"origin_country":"DE"}],"original_language":"en"})", "",
         5, 5, 0, 37, "country", "#DE"},
        {"no actors", movie, credits, 0, 5, 0, 37, "cast", ""},
        {"one actor", movie, credits, 1, 5, 0, 37, "cast", "Sigourney Weaver"},
        {"no writers", movie, credits, 5, 0, 0, 37, "writers", ""},
        {"no composers", movie, credits, 5, 0, 0, 37, "composers", ""},
        {"alternative equals title", movie, credits, 5, 5, 1, 37, "alternative", ""},
        {"original as alternative", movie, credits, 5, 5, 0, 37, "alternative", "Alien Original#O"},
        {"no certification there", movie, credits, 5, 5, 0, FindCountryByCode(u"FR", -1), "certification", ""},
    };
    for (const Case& c : cases) {
        TmdbAnswers answers;
        answers.details = QString::fromStdString(c.details);
        answers.credits = QString::fromStdString(c.credits);
        // Each row gets the same rating, for the United States only. The row that asks for France
        // must therefore end up empty and not borrow the R.
        answers.ratings = QString::fromLatin1(R"({"results":[{"iso_3166_1":"US","release_dates":[{"certification":"R"}]}]})");
        TmdbParseOptions options;
        options.actors = c.actors;
        options.writers = c.writers;
        options.alternativeTitleType = c.alternative;
        options.country = c.country;
        ScraperFields fields;
        std::atomic<bool> stop{false};
        ASSERT_EQ(ParseTmdbTitle(answers, tables, options, fields, stop), 1) << c.name;
        const std::string field = c.field;
        // A name not listed here falls through to the certification, so a row that checks another
        // field needs a branch of its own. The alternative is compared together with its type, as
        // in "Alien Original" plus "#O".
        const QString got = field == "country"         ? fields.country
                            : field == "cast"          ? fields.castNames.join('|')
                            : field == "writers"       ? fields.writers.join('|')
                            : field == "composers"     ? fields.composers.join('|')
                            : field == "alternative"   ? fields.alternativeTitle + fields.alternativeTitleType
                                                       : fields.certification;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(TheMovieDbScraper, CertificationFromTheRatedReleaseAndCountryByOriginAndLanguage)
{
    const TmdbTables tables;
    // Traced for the United States: the German 16 is passed over, the two festival and premiere
    // entries have no rating, and of the remaining two R wins because type 3 goes before type 5.
    const std::string premiereFirst = R"({"id":1,"results":[{"iso_3166_1":"DE","release_dates":[)"
                                      R"({"certification":"16","type":3}]},{"iso_3166_1":"US","release_dates":[)"
                                      R"({"certification":"","note":"Festival","type":1},)"
                                      R"({"certification":"","note":"Premiere","type":1},)"
                                      R"({"certification":"R","type":3},{"certification":"NC-17","type":5}]}]})";
    struct Case {
        const char* name;
        // Selects the form in which the ratings are read: a series has its rating directly in the
        // country's entry, a movie has a list of releases there.
        bool series;
        std::string ratings;
        std::string details;
        const char* certification;
        const char* country;
    };
    // The release type decides, not the position: 3 beats an earlier 4, 2 beats an earlier 5, and
    // 1 counts when nothing else is rated. For the country, the origin goes first, then a
    // production country matching the language, then the first one listed. English matches US
    // only, so CA and GB give CA.
    const Case cases[] = {
        {"unrated premieres before the theatrical release", false, premiereFirst, "{}", "R", ""},
        {"theatrical before an earlier digital release", false,
         R"({"results":[{"iso_3166_1":"US","release_dates":[{"certification":"PG","type":4},)"
         R"({"certification":"R","type":3}]}]})",
         "{}", "R", ""},
        {"limited theatrical before physical", false,
         R"({"results":[{"iso_3166_1":"US","release_dates":[{"certification":"R","type":5},)"
         R"({"certification":"PG-13","type":2}]}]})",
         "{}", "PG-13", ""},
        {"only a rated premiere", false,
         R"({"results":[{"iso_3166_1":"US","release_dates":[{"certification":"NR","type":1}]}]})", "{}", "NR", ""},
        {"nothing rated", false,
         R"({"results":[{"iso_3166_1":"US","release_dates":[{"certification":"","type":1}]}]})", "{}", "", ""},
        {"indented", false,
         "{\n  \"results\": [\n    {\n      \"iso_3166_1\": \"US\",\n      \"release_dates\": [\n        {\n"
         "          \"certification\": \"\",\n          \"type\": 1\n        },\n        {\n"
         "          \"certification\": \"R\",\n          \"type\": 3\n        }\n      ]\n    }\n  ]\n}",
         "{}", "R", ""},
        {"series", true, R"({"results":[{"iso_3166_1":"DE","rating":"16"},{"iso_3166_1":"US","rating":"TV-14"}]})",
         "{}", "TV-14", ""},
        {"origin country first", false, "{}",
         R"({"origin_country":["GB"],"original_language":"en","production_countries":[{"iso_3166_1":"DE"},)"
         R"({"iso_3166_1":"US"}]})",
         "", "#GB"},
        {"production country of the original language", false, "{}",
         R"({"original_language":"en","production_countries":[{"iso_3166_1":"DE"},{"iso_3166_1":"US"}]})", "",
         "#US"},
        {"French", false, "{}",
         R"({"original_language":"fr","production_countries":[{"iso_3166_1":"BE"},{"iso_3166_1":"FR"}]})", "",
         "#FR"},
        {"no production country of the language: the first", false, "{}",
         R"({"original_language":"en","production_countries":[{"iso_3166_1":"CA"},{"iso_3166_1":"GB"}]})", "",
         "#CA"},
        {"empty lists: the language", false, "{}",
         R"({"origin_country":[],"original_language":"ja","production_countries":[],"production_companies":[]})", "",
         "#JP"},
    };
    for (const Case& c : cases) {
        TmdbAnswers answers;
        answers.series = c.series;
        answers.ratings = QString::fromStdString(c.ratings);
        answers.details = QString::fromStdString(c.details);
        TmdbParseOptions options;
        options.country = 37; // United States
        ScraperFields fields;
        std::atomic<bool> stop{false};
        ASSERT_EQ(ParseTmdbTitle(answers, tables, options, fields, stop), 1) << c.name;
        EXPECT_EQ(fields.certification, QString::fromLatin1(c.certification)) << c.name;
        EXPECT_EQ(fields.country, QString::fromLatin1(c.country)) << c.name;
    }
}

// Feeds the parser beginnings of real answers, as a broken connection might leave them. The result
// is 1 each time, even for empty texts, so the 0 that ParseTitle gives after a failed load isn't
// decided in ParseTmdbTitle.
TEST(TheMovieDbScraper, CutAnswersNeverBreakTheParse)
{
    TmdbTables tables;
    // Details and credits stand in pairs, movie first, so series * 2 finds the details and the
    // next entry the credits.
    const std::string texts[] = {TmdbFixtureSite::MovieDetails(), TmdbFixtureSite::MovieCredits(),
                                 TmdbFixtureSite::SeriesDetails(), TmdbFixtureSite::SeriesCredits()};
    for (int series = 0; series < 2; ++series) {
        const std::string& details = texts[series * 2];
        const std::string& credits = texts[series * 2 + 1];
        // Runs up to the longer of the two texts. Once cut passes the end of the shorter one,
        // substr simply returns it whole, so complete details also meet cut credits and the other
        // way round.
        for (size_t cut = 0; cut < std::max(details.size(), credits.size()); cut += 3) {
            TmdbAnswers answers;
            answers.series = series == 1;
            answers.details = QString::fromStdString(details.substr(0, cut));
            answers.localized = answers.details;
            answers.credits = answers.aggregateCredits = QString::fromStdString(credits.substr(0, cut));
            // The ratings get the details text on purpose or not, it has the wrong shape for them,
            // and the parse has to cope with that too.
            answers.ratings = answers.details;
            ScraperFields fields;
            std::atomic<bool> stop{false};
            EXPECT_EQ(ParseTmdbTitle(answers, tables, TmdbParseOptions(), fields, stop), 1);
        }
    }
}
