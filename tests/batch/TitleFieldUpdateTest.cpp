// Writing a scraper's fields into a record: every setting on, an empty or 0
// scraped value keeps what was stored; found values replace it; person
// lists, genres with the custom ones, the Metascore part of the scores.
#include "batch/TitleFieldUpdate.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "scrapers/core/ScraperFields.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <limits>

namespace {

class TitleFieldUpdateTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        for (int AppSettings::*on : {&AppSettings::UpdateTitle, &AppSettings::UpdateAlternativeTitle,
                                     &AppSettings::UpdateTagline, &AppSettings::UpdateCountry,
                                     &AppSettings::UpdateCast, &AppSettings::UpdateDirectors,
                                     &AppSettings::UpdateWriters, &AppSettings::UpdateComposers,
                                     &AppSettings::UpdateGenres, &AppSettings::UpdateStoryline,
                                     &AppSettings::UpdateTrailer, &AppSettings::UpdateCertification,
                                     &AppSettings::UpdateYear, &AppSettings::UpdateLanguages,
                                     &AppSettings::UpdateDuration, &AppSettings::UpdateStudio,
                                     &AppSettings::UpdateRating, &AppSettings::UpdateAwards,
                                     &AppSettings::UpdateAspectRatio, &AppSettings::UpdateColor})
            settings.*on = 1;
    }

    // A record with a value in every column the update may write.
    int StoredMovie()
    {
        const int movie = AddMovie(QStringLiteral("Stored Title"));
        MovieStore& s = Store();
        s.imdbId[movie] = QStringLiteral("tt0000001");
        s.tmdbId[movie] = QStringLiteral("11");
        s.webLink[movie] = QStringLiteral("https://example.org/mine");
        s.trailer[movie] = QStringLiteral("https://example.org/trailer");
        s.country[movie] = QStringLiteral("US");
        s.plot[movie] = QStringLiteral("Stored plot");
        s.tagline[movie] = QStringLiteral("Stored tagline");
        s.year[movie] = QStringLiteral("1999");
        s.runningTime[movie] = 101;
        s.studio[movie] = QStringLiteral("Stored studio");
        s.awards[movie] = QStringLiteral("O0102G00B00");
        s.colorAndFrameRate[movie] = 301;
        s.aspectRatio[movie] = 4;
        s.alsoKnownAs[movie] = QStringLiteral("#OStored Other");
        if (!s.directorNames.contains(QStringLiteral("Stored Director")))
            s.directorNames.append(QStringLiteral("Stored Director"));
        s.directors[movie] = QStringLiteral("0");
        s.writers[movie] = QStringLiteral("");
        s.certification[movie] = QStringLiteral("R");
        s.top250[movie] = 16;
        s.imdbRating[movie] = 87;
        s.imdbVotes[movie] = 1000;
        s.spokenLanguages[movie] = QStringLiteral("en");
        s.genres[movie] = QStringLiteral("AB12");
        s.scores[movie] = 92187042;
        return movie;
    }

    // Every column the update may write, as text.
    QStringList Columns(int movie) const
    {
        const MovieStore& s = Store();
        return {s.title[movie], s.imdbId[movie], s.tmdbId[movie], s.webLink[movie], s.trailer[movie],
                s.country[movie], s.plot[movie], s.tagline[movie], s.year[movie],
                QString::number(s.runningTime[movie]), s.studio[movie], s.awards[movie],
                QString::number(s.colorAndFrameRate[movie]), QString::number(s.aspectRatio[movie]),
                s.alsoKnownAs[movie], s.directors[movie], s.writers[movie], s.composers[movie],
                s.certification[movie], QString::number(s.top250[movie]), QString::number(s.imdbRating[movie]),
                QString::number(s.imdbVotes[movie]), s.spokenLanguages[movie], s.genres[movie],
                QString::number(s.scores[movie])};
    }

    AppSettings settings;
};

} // namespace

TEST_F(TitleFieldUpdateTest, EmptyOrZeroScrapedValuesKeepEveryStoredValue)
{
    const int movie = StoredMovie();
    const QStringList before = Columns(movie);
    for (bool fromImdb : {false, true}) {
        SCOPED_TRACE(fromImdb);
        ScraperFields empty; // a page without a rank keeps the rank it had
        const int metascore = ApplyTitleFields(movie, empty, settings, TitleFieldSource{fromImdb});
        ApplyMetascore(movie, metascore);
        EXPECT_EQ(metascore, 0);
        EXPECT_EQ(Columns(movie), before);
    }
}

TEST_F(TitleFieldUpdateTest, NumbersOutOfTheSourcesRangeKeepTheStoredOnes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { const char* name; double rating; double votes; int metascore; };
    const Case cases[] = {
        {"infinite", inf, inf, 1000},    {"not a number", nan, nan, -3},  {"huge", 1e300, 1e300, 101},
        {"minus infinity", -inf, -inf, -1}, {"over ten", 10.01, 4294967296.0, 255}, {"negative", -7.5, -2, 0},
    };
    const int movie = StoredMovie();
    Store().imdbRating[movie] = 75;
    const QStringList before = Columns(movie);
    for (bool fromImdb : {false, true}) {
        for (const Case& c : cases) {
            ScraperFields s;
            s.rating = c.rating;
            s.voteCount = c.votes;
            s.metascore = c.metascore;
            const int metascore = ApplyTitleFields(movie, s, settings, TitleFieldSource{fromImdb});
            ApplyMetascore(movie, metascore);
            EXPECT_EQ(metascore, 0) << c.name;
            EXPECT_EQ(Columns(movie), before) << c.name << " " << fromImdb;
        }
    }
    // The ends of each range are taken.
    ScraperFields s;
    s.rating = 10;
    s.voteCount = 1;
    s.metascore = 100;
    ApplyMetascore(movie, ApplyTitleFields(movie, s, settings, TitleFieldSource{false}));
    EXPECT_EQ(Store().imdbRating[movie], 100u);
    EXPECT_EQ(Store().imdbVotes[movie], 1u);
    EXPECT_EQ(Store().scores[movie], 92187100u);
}

TEST_F(TitleFieldUpdateTest, FoundValuesReplaceTheStoredOnes)
{
    const int movie = StoredMovie();
    ScraperFields s;
    s.title = QStringLiteral("New Title");
    s.imdbId = QStringLiteral("tt0133093");
    s.tmdbId = QStringLiteral("603");
    s.homepage = QStringLiteral("https://example.org/new");
    s.trailerUrl = QStringLiteral("https://example.org/new-trailer");
    s.country = QStringLiteral("AU");
    s.plot = QStringLiteral("New plot");
    s.tagline = QStringLiteral("New tagline");
    s.year = QStringLiteral("2003");
    s.runningTime = 136;
    s.studio = QStringLiteral("New studio");
    s.awardsText = QStringLiteral("O0405G00B01");
    s.colorCode = 2;
    s.aspectRatioCode = 7;
    s.alternativeTitle = QStringLiteral("Other");
    s.alternativeTitleType = QStringLiteral("#O");
    s.directors = {QStringLiteral("New Director"), QStringLiteral("Stored Director")};
    s.writers = {QStringLiteral("Writer A")};
    s.composers = {QStringLiteral("Composer")};
    s.certification = QStringLiteral("PG-13");
    s.top250Rank = 0; // left the chart
    s.rating = 8.74;
    s.voteCount = 2000000;
    s.metascore = 73;
    s.languages = QStringLiteral("en,ja");
    s.genreCodes = QStringLiteral("CD");

    // From TheMovieDb: awards and rank are not the source's to give.
    const int movie2 = StoredMovie();
    ApplyMetascore(movie2, ApplyTitleFields(movie2, s, settings, TitleFieldSource{false}));
    EXPECT_EQ(Store().awards[movie2], QStringLiteral("O0102G00B00"));
    EXPECT_EQ(Store().top250[movie2], 16u);

    ApplyMetascore(movie, ApplyTitleFields(movie, s, settings, TitleFieldSource{true}));
    EXPECT_EQ(Columns(movie),
              (QStringList{"New Title", "tt0133093", "603", "https://example.org/new", "https://example.org/new-trailer",
                           "AU", "New plot", "New tagline", "2003", "136", "New studio", "O0405G00B01", "302", "7",
                           "#OOther", "1,0", "0", "0", "PG-13", "0", "87", "2000000", "en,ja", "CD12", "92187073"}));
    EXPECT_EQ(Store().directorNames.items(), (std::vector<QString>{"Stored Director", "New Director"}));
}

TEST_F(TitleFieldUpdateTest, SettingsOffAndGenreRules)
{
    struct Case { const char* old; const char* scraped; bool series; const char* result; };
    const Case cases[] = {
        {"AB12", "CD", false, "CD12"},
        {"AB3", "CD", false, "CD"},
        {"AB1", "", true, "#1"},
        {"AB2", "", false, "AB2"},
    };
    for (const Case& c : cases) {
        const int movie = AddMovie(QStringLiteral("M"));
        Store().genres[movie] = QString::fromLatin1(c.old);
        ScraperFields s;
        s.genreCodes = QString::fromLatin1(c.scraped);
        s.tvSeries = c.series ? 1 : 0;
        ApplyTitleFields(movie, s, settings, {});
        EXPECT_EQ(Store().genres[movie], QString::fromLatin1(c.result)) << c.old << " " << c.scraped;
    }

    // With every setting off only the ids and web link move.
    AppSettings off;
    const int movie = StoredMovie();
    ScraperFields s;
    s.title = QStringLiteral("New");
    s.plot = QStringLiteral("New plot");
    s.imdbId = QStringLiteral("tt9");
    s.rating = 9;
    s.metascore = 50;
    EXPECT_EQ(ApplyTitleFields(movie, s, off, TitleFieldSource{true}), 0);
    EXPECT_EQ(Store().title[movie], QStringLiteral("Stored Title"));
    EXPECT_EQ(Store().plot[movie], QStringLiteral("Stored plot"));
    EXPECT_EQ(Store().imdbRating[movie], 87u);
    EXPECT_EQ(Store().imdbId[movie], QStringLiteral("tt9"));
}
