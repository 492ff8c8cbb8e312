// Answers TheTVDB gave (version 4), recorded by another project's test
// suite (tests/scrapers/fixtures/tvdb/recorded, origin in the README there):
// the search by IMDb id, the series record, a page of episodes and the
// failure form, read by themselves and through a whole import.
#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/tvseries/TVSeries.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbAnswers.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "scrapers/tvdb/TvdbSeriesImport.h"
#include "tests/scrapers/support/RecordedPages.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"
#include "vocabulary/MediaTables.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString Recorded(const char* name)
{
    const QString answer = RecordedPage("tvdb/recorded", name);
    EXPECT_FALSE(answer.isEmpty()) << name;
    return answer;
}

TEST(TvdbRecordedAnswers, SearchByImdbIdAndFailure)
{
    const QString search = Recorded("search-remoteid-tt0903747.json");
    EXPECT_FALSE(TvdbAnswerFailed(search));
    EXPECT_EQ(TvdbRemoteSearchSeriesId(search), QStringLiteral("81189")) << "a number id beside null records";

    const QString failure = Recorded("failure-not-found.json");
    EXPECT_TRUE(TvdbAnswerFailed(failure));
    EXPECT_EQ(TvdbFailureMessage(failure), QStringLiteral("NotFoundException: SeriesBase not found"));
}

TEST(TvdbRecordedAnswers, SeriesRecord)
{
    const QString answer = Recorded("series-81189-extended.json");
    ASSERT_FALSE(TvdbAnswerFailed(answer));

    const TvdbSeriesDetails english = ParseTvdbSeries(answer, QStringLiteral("eng"));
    EXPECT_EQ(english.statusIndex, FindSeriesStatus(QStringLiteral("ENDED")));
    EXPECT_EQ(english.runtime, 48);
    EXPECT_TRUE(english.overview.startsWith(QLatin1String("When Walter White, a chemistry teacher")));
    EXPECT_EQ(english.overviewLanguage, QStringLiteral("eng"));
    EXPECT_EQ(english.posterPath, QStringLiteral("/banners/posters/81189-10.jpg"));
    EXPECT_EQ(english.bannerPath, QString()) << "the record lists no artworks";

    const TvdbSeriesDetails french = ParseTvdbSeries(answer, QStringLiteral("fra"));
    EXPECT_TRUE(french.overview.startsWith(QStringLiteral("La vie de Walter White, professeur de chimie dans un lycée")));
    EXPECT_EQ(ParseTvdbSeries(answer, QStringLiteral("deu")).overviewLanguage, QStringLiteral("eng"))
        << "no German overview: the English one";

    // Without artworks each aired-order season has its own picture; the DVD
    // order's seasons are not the seasons of the series.
    const std::vector<TvdbSeasonPoster> posters = ParseTvdbSeasonPosters(answer, QStringLiteral("eng"));
    ASSERT_EQ(posters.size(), 3u);
    EXPECT_EQ(posters[0].season, 1);
    EXPECT_EQ(posters[0].path, QStringLiteral("/banners/seasons/81189-1-3.jpg"));
    EXPECT_EQ(posters[1].season, 2);
    EXPECT_EQ(posters[1].path, QStringLiteral("/banners/seasons/81189-2-17.jpg"));
    EXPECT_EQ(posters[2].season, 0);
    EXPECT_EQ(posters[2].path, QStringLiteral("/banners/seasons/81189-0.jpg"));
}

TEST(TvdbRecordedAnswers, EpisodesPage)
{
    TVSeries series;
    TvdbYearSpan years;
    TvdbEpisodeRules rules;
    rules.pageLanguage = QStringLiteral("eng");
    rules.preferredLanguage = QStringLiteral("eng");
    EXPECT_FALSE(ApplyTvdbEpisodesPage(Recorded("episodes-81189-default-eng-page0.json"), series, rules, years))
        << "\"next\" is null: the last page";
    ASSERT_EQ(series.GetSeasonCount(), 3);
    const TVEpisode* special = series.FindOrAddSeason(0, true)->GetEpisode(0);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->title, QStringLiteral("Good Cop / Bad Cop"));
    EXPECT_EQ(series.FindOrAddSeason(1, true)->GetEpisodeCount(), 2);
    EXPECT_EQ(series.FindOrAddSeason(1, true)->GetEpisode(1)->title, QStringLiteral("Cat's in the Bag..."));
    const TVEpisode* seven = series.FindOrAddSeason(2, true)->GetEpisode(0);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->firstAired, QStringLiteral("2009-03-08"));
    EXPECT_TRUE(seven->overview.contains(QStringLiteral("Tuco’s volatile nature")));
    EXPECT_EQ(years.Text(), QStringLiteral("2008-2009"));
}

// The whole import of the recorded series from the loopback site.
TEST(TvdbRecordedAnswers, ImportOfTheRecordedSeries)
{
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    LanguageTable::Instance().LoadBuiltInTexts();
    SetTVDbLanguages({});
    const AppMessageBoxHandler previous = SetAppMessageBoxHandler([](const QString&, unsigned) { return 1; });
    UpdateSettings([](AppSettings& s) {
        s.UseTVDbThumbnailAsMain = 1;
        s.ImportPosters = 1;
    });
    TVSeries series;
    TVDbClient client(series);
    TvdbSeriesImportInput input;
    input.tvdbId = QStringLiteral("81189");
    input.seriesTitle = QStringLiteral("Breaking Bad");
    input.language = QStringLiteral("eng");
    input.movieNumber = 12;

    const TvdbSeriesImportOutcome outcome = ImportSeriesFromTvdb(client, series, input, {});
    SetAppMessageBoxHandler(previous);

    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(outcome.statusIndex, FindSeriesStatus(QStringLiteral("ENDED")));
    EXPECT_EQ(series.tvdbId, QStringLiteral("81189"));
    EXPECT_EQ(series.runtime, 48);
    EXPECT_EQ(series.yearRange, QStringLiteral("2008-2009"));
    EXPECT_EQ(series.GetEpisodeTotal(), 4);
    EXPECT_EQ(series.FindOrAddSeason(1, true)->Poster().GetWidth(), 301);
    EXPECT_EQ(series.FindOrAddSeason(2, true)->Poster().GetWidth(), 302);
    EXPECT_EQ(series.FindOrAddSeason(0, true)->Poster().GetWidth(), 300);
    EXPECT_TRUE(QFileInfo::exists(GetPostersFolder() + QStringLiteral("/000012.jpg"))) << "the series' picture";
    EXPECT_TRUE(QFileInfo::exists(GetCoversFolder() + QStringLiteral("/000012.jpg")));
}

} // namespace
