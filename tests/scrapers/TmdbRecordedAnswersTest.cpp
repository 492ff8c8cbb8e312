// The TheMovieDb source against answers that the real service sent
// (tests/scrapers/fixtures/tmdb, origins in its README): start-up tables,
// a movie with its appended parts, series, searches, finds and a collection,
// each served once as recorded (indented, with "\/" escapes in some) and
// once compact.
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/NameLookups.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/scrapers/support/WebTestEnvironment.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/LanguageTables.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kImages = QStringLiteral("https://image.tmdb.org/t/p/");

// The recorded answers on the loopback server, by path; anything else is
// TheMovieDb's "not found".
class RecordedTmdbSite
{
public:
    RecordedTmdbSite(WebTestEnvironment& env, bool compact) : m_compact(compact)
    {
        env.server().fallback([this](const RecordedRequest& request) { return Answer(request); });
    }

private:
    CannedReply Answer(const RecordedRequest& request) const
    {
        const std::string path = request.target.substr(0, request.target.find('?'));
        const auto file = kFiles.find(path);
        if (file == kFiles.end())
            return CannedReply::Text(R"({"status_code":34,"status_message":"not found"})", "application/json", 404);
        QFile recorded(QStringLiteral(KIVO_SOURCE_DIR "/tests/scrapers/fixtures/tmdb/")
                       + QString::fromStdString(file->second) + (m_compact ? ".compact.json" : ".json"));
        if (!recorded.open(QIODevice::ReadOnly))
            return CannedReply::Text("missing fixture", "text/plain", 500);
        return CannedReply::Text(recorded.readAll().toStdString(), "application/json;charset=utf-8");
    }

    inline static const std::map<std::string, std::string> kFiles = {
        {"/3/genre/movie/list", "genre-movie-list"},
        {"/3/genre/tv/list", "genre-tv-list"},
        {"/3/configuration", "configuration"},
        {"/3/search/movie", "search-movie"},
        {"/3/search/tv", "search-tv"},
        {"/3/find/tt31193180", "find-movie"},
        {"/3/find/tt0348914", "find-tv"},
        {"/3/movie/87421", "movie-87421-appended"},
        {"/3/movie/550", "movie-550"},
        {"/3/movie/550/credits", "credits-550"},
        {"/3/movie/550/release_dates", "release-dates-550"},
        {"/3/tv/1399", "tv-1399"},
        {"/3/tv/1399/content_ratings", "content-ratings"},
        {"/3/tv/1396", "tv-1396-appended"},
        {"/3/collection/10", "collection-10"},
    };
    bool m_compact;
};

struct RecordedTest {
    WebTestEnvironment env;
    RecordedTmdbSite site;

    explicit RecordedTest(bool compact) : site(env, compact)
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        ResetTmdbTables();
        UpdateSettings([](AppSettings& s) {
            s.MaxHTMLParsing = 30000;
            s.TitleType = 1;
            s.AlternativeTitleType = 0;
            s.ScraperCountry = 37; // United States
            s.NuberOfActorsToImport = 3;
            s.NuberOfWritersToImport = 5;
            s.NuberOfDirectorsToImport = 5;
            s.IncludeAdultResults = 0;
            s.VideoSite = QStringLiteral("https://videos.example");
            s.OverriddenGenres = QStringList(OverriddenGenreCount, QString());
        });
        // The recordings lack the countries list: its failure is expected.
        SetConnectionErrorReporter([](const QString&) {});
    }
    ~RecordedTest()
    {
        SetConnectionErrorReporter({});
        ResetTmdbTables();
    }
};

const bool kLayouts[] = {false, true};

const char* LayoutName(bool compact)
{
    return compact ? "compact" : "indented as recorded";
}

QString Language(const char16_t* tmdbCode)
{
    return LanguageCodes[FindLanguageByTmdbCode(tmdbCode)].toString();
}

} // namespace

TEST(TmdbRecordedAnswers, StartUpTablesHoldMovieAndSeriesGenresAndWholePictureAddresses)
{
    for (const bool compact : kLayouts) {
        SCOPED_TRACE(LayoutName(compact));
        RecordedTest t(compact);
        CTheMovieDbScraper scraper;
        scraper.Initialise();
        const auto tables = TmdbTablesSnapshot();
        // The configuration writes its addresses with "\/".
        EXPECT_EQ(tables->secureBase, kImages);
        EXPECT_EQ(tables->largePosterPrefix, kImages + "w500");
        EXPECT_EQ(tables->smallPosterPrefix, kImages + "w92");
        EXPECT_EQ(tables->profilePrefix, kImages + "w342");
        EXPECT_EQ(tables->fullSizePrefix, kImages + "original");
        struct Case { const char* id; const char* codes; };
        const Case cases[] = {
            {"28", "A"},     {"878", "S"},    {"10770", ""}, // movie genres; TV Movie is a flag
            {"10759", "AV"}, {"10765", "SF"}, {"10768", "O"}, {"10764", "r"}, {"10767", "t"},
            {"10762", ""},   {"10766", ""},   {"16", "C"},    // Kids and Soap have no genre
        };
        for (const Case& c : cases)
            EXPECT_EQ(scraper.GetGenreCodeByTmdbId(QString::fromLatin1(c.id)), QString::fromLatin1(c.codes)) << c.id;
    }
}

TEST(TmdbRecordedAnswers, MovieWithAppendedTrailersCreditsAndReleases)
{
    for (const bool compact : kLayouts) {
        SCOPED_TRACE(LayoutName(compact));
        RecordedTest t(compact);
        CTheMovieDbScraper scraper;
        scraper.Initialise();
        ASSERT_EQ(scraper.LoadTitle(QStringLiteral("movie/87421")), 1);
        ASSERT_EQ(scraper.ParseTitle(0), 1);
        EXPECT_EQ(scraper.GetTitle(), QStringLiteral("Riddick"));
        EXPECT_EQ(scraper.GetImdbId(), QStringLiteral("1411250"));
        EXPECT_EQ(scraper.GetTmdbId(), QStringLiteral("87421"));
        EXPECT_EQ(scraper.GetRunningTime(), 119);
        EXPECT_EQ(scraper.GetYear(), QStringLiteral("2013"));
        EXPECT_DOUBLE_EQ(scraper.GetRating(), 6.2);
        EXPECT_DOUBLE_EQ(scraper.GetVoteCount(), 625);
        EXPECT_EQ(scraper.GetGenreCodes(), QStringLiteral("AST"));
        EXPECT_EQ(scraper.GetTagline(), QStringLiteral("Survival Is His Revenge"));
        EXPECT_EQ(scraper.GetStudio(), QStringLiteral("Universal Pictures"));
        EXPECT_EQ(scraper.GetCountry(), QStringLiteral("#US"));
        EXPECT_EQ(scraper.GetLanguages(), Language(u"en"));
        EXPECT_EQ(scraper.GetHomepage(), QStringLiteral("http://www.riddick-movie.com"));
        EXPECT_EQ(scraper.GetCoverUrl(), kImages + "w500/1NfhdnQAEqcBRCulEhOFSkRrrLv.jpg");
        EXPECT_EQ(scraper.GetBackdropUrl(), kImages + "original/7DlIoyQ3ecGMklVWyKsneZmVnsi.jpg");
        EXPECT_EQ(scraper.GetTrailerUrl(), QStringLiteral("https://videos.example/watch?v=zH3O-CeZckE"));
        scraper.GetCollection();
        EXPECT_EQ(scraper.HasCollection(), 1);
        EXPECT_EQ(scraper.GetCollectionName(), QStringLiteral("The Chronicles of Riddick Collection"));
        EXPECT_EQ(scraper.GetCollectionId(), 2794);
        EXPECT_EQ(scraper.GetCollectionCoverUrl(), kImages + "w500/4R2zrqk9KzgxU9UDH3yUUsENXR.jpg");
        EXPECT_EQ(scraper.GetCollectionBackdropUrl(), kImages + "original/xb5zyHecWA7UACdiNPXDA3m5HSY.jpg");
    }
}

TEST(TmdbRecordedAnswers, MovieCreditsCertificationAndCountry)
{
    for (const bool compact : kLayouts) {
        SCOPED_TRACE(LayoutName(compact));
        RecordedTest t(compact);
        CTheMovieDbScraper scraper;
        scraper.Initialise();
        ASSERT_EQ(scraper.LoadTitle(QStringLiteral("movie/550")), 1);
        ASSERT_EQ(scraper.ParseTitle(0), 1);
        EXPECT_EQ(scraper.GetTitle(), QStringLiteral("Fight Club"));
        EXPECT_EQ(scraper.GetImdbId(), QStringLiteral("0137523"));
        EXPECT_EQ(scraper.GetRunningTime(), 139);
        EXPECT_EQ(scraper.GetTagline(), QStringLiteral("Mischief. Mayhem. Soap."));
        EXPECT_EQ(scraper.GetStudio(), QStringLiteral("20th Century Fox")); // the smallest company id
        // The first US releases are unrated festival and premiere showings;
        // the theatrical release carries the rating.
        EXPECT_EQ(scraper.GetCertification(), QStringLiteral("R"));
        // Produced in DE and US, no origin_country, spoken in English.
        EXPECT_EQ(scraper.GetCountry(), QStringLiteral("#US"));
        EXPECT_EQ(scraper.Fields().castNames, (QStringList{"Edward Norton", "Brad Pitt", "Helena Bonham Carter"}));
        EXPECT_EQ(scraper.Fields().castIds, (QStringList{"tmdb-819", "tmdb-287", "tmdb-1283"}));
        EXPECT_EQ(scraper.Fields().characters, (QStringList{"Narrator", "Tyler Durden", "Marla Singer"}));
        EXPECT_EQ(scraper.Fields().castPhotoUrls.value(0), QStringLiteral("/5XBzD5WuTyVQZeS4VI25z2moMeY.jpg"));
        EXPECT_EQ(scraper.Fields().directors, QStringList{"David Fincher"});
        EXPECT_EQ(scraper.Fields().composers, (QStringList{"John King", "Michael Simpson"}));
        EXPECT_TRUE(scraper.Fields().writers.contains(QStringLiteral("Chuck Palahniuk")));
        EXPECT_TRUE(scraper.Fields().writers.contains(QStringLiteral("Jim Uhls")));
        // Other countries' certifications of the same answer.
        UpdateSettings([](AppSettings& s) { s.ScraperCountry = FindCountryByCode(u"DE", -1); });
        ASSERT_EQ(scraper.ParseTitle(0), 1);
        EXPECT_EQ(scraper.GetCertification(), QStringLiteral("18"));
    }
}

TEST(TmdbRecordedAnswers, SeriesGenresRatingAndExternalIds)
{
    for (const bool compact : kLayouts) {
        SCOPED_TRACE(LayoutName(compact));
        RecordedTest t(compact);
        CTheMovieDbScraper scraper;
        scraper.Initialise();
        ASSERT_EQ(scraper.LoadTitle(QStringLiteral("tv/1399")), 1);
        ASSERT_EQ(scraper.ParseTitle(0), 1);
        EXPECT_EQ(scraper.IsTVSeries(), 1);
        EXPECT_EQ(scraper.GetTitle(), QStringLiteral("Game of Thrones"));
        EXPECT_EQ(scraper.GetYear(), QStringLiteral("2011"));
        // "Sci-Fi & Fantasy", "Drama", "Action & Adventure": series genres.
        EXPECT_EQ(scraper.GetGenreCodes(), QStringLiteral("SFDAV"));
        EXPECT_EQ(scraper.GetCertification(), QStringLiteral("TV-MA"));
        EXPECT_EQ(scraper.GetCountry(), QStringLiteral("#US"));
        EXPECT_EQ(scraper.GetStudio(), QStringLiteral("HBO"));
        EXPECT_EQ(scraper.GetRunningTime(), 0); // "episode_run_time": []
        EXPECT_EQ(scraper.GetCoverUrl(), kImages + "w500/1XS1oqL89opfnbLl8WnZY1O1uJx.jpg");

        ASSERT_EQ(scraper.LoadTitle(QStringLiteral("tv/1396")), 1);
        ASSERT_EQ(scraper.ParseTitle(0), 1);
        EXPECT_EQ(scraper.GetTitle(), QStringLiteral("Breaking Bad"));
        EXPECT_EQ(scraper.GetImdbId(), QStringLiteral("0903747"));
        EXPECT_EQ(scraper.GetRunningTime(), 45);
        EXPECT_EQ(scraper.GetStudio(), QStringLiteral("AMC"));
        EXPECT_EQ(scraper.GetGenreCodes(), QStringLiteral("D"));
        EXPECT_EQ(scraper.GetCoverUrl(), kImages + "w500/iRDNn9EHKuBhGa77UBteazvsZa1.jpg");
    }
}

TEST(TmdbRecordedAnswers, SearchesFindsAndCollection)
{
    for (const bool compact : kLayouts) {
        SCOPED_TRACE(LayoutName(compact));
        RecordedTest t(compact);
        CTheMovieDbScraper scraper;
        scraper.Initialise();

        ASSERT_EQ(scraper.Search(QStringLiteral("Game of Thrones"), 2), 2);
        EXPECT_EQ(scraper.Results().titles,
                  (QStringList{"Game of Thrones", "Game of Thrones: The Iron Anniversary", "House of the Dragon",
                               "A Knight of the Seven Kingdoms: The Hedge Knight"}));
        EXPECT_EQ(scraper.Results().sortKeys, (std::vector<std::uint32_t>{15, 10, 5, 5}));
        EXPECT_EQ(scraper.GetResultId(0), QStringLiteral("tv/1399"));
        EXPECT_EQ(scraper.GetResultYear(0), QStringLiteral("2011 ") + GetText(1411));
        EXPECT_EQ(scraper.GetResultImageUrl(0), kImages + "w92/1XS1oqL89opfnbLl8WnZY1O1uJx.jpg");
        EXPECT_TRUE(scraper.GetResultImageUrl(3).isEmpty());
        EXPECT_EQ(scraper.Results().genres[0], GenreCodesToText(QStringLiteral("SFDAV")));

        // One movie: chosen at once.
        EXPECT_EQ(scraper.Search(QStringLiteral("RRRrrrr!!!"), 1), 1);
        EXPECT_EQ(scraper.GetCurrentResultId(), QStringLiteral("movie/21778"));
        EXPECT_EQ(scraper.GetResultYear(0), QStringLiteral("2004"));
        EXPECT_EQ(scraper.Results().genres[0], GenreCodesToText(QStringLiteral("K")));

        struct Find { const char* imdbId; const char* id; const char* title; };
        for (const Find& f : {Find{"tt31193180", "movie/1233413", "Sinners"}, Find{"tt0348914", "tv/1406", "Deadwood"}}) {
            CTheMovieDbScraper finder;
            finder.SetImdbId(QString::fromLatin1(f.imdbId));
            EXPECT_EQ(finder.Search(QStringLiteral("ignored"), 1), 1) << f.imdbId;
            EXPECT_EQ(finder.GetCurrentResultId(), QString::fromLatin1(f.id));
            EXPECT_EQ(finder.GetCurrentResultTitle(), QString::fromLatin1(f.title));
        }

        ASSERT_EQ(scraper.LoadCollection(QStringLiteral("10")), 1);
        scraper.FillCollectionBackdropUrl();
        EXPECT_EQ(scraper.GetCollectionBackdropUrl(), kImages + "original/zZDkgOmFMVYpGAkR9Tkxw0CRnxX.jpg");
    }
}
