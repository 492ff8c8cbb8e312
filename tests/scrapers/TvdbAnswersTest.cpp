// Reading the TheTVDB API's answers (version 4) from their parsed JSON: the
// failure form, artwork paths, episode numbers out of range, the language
// choice of season posters and the language codes and numbers.
#include "collection/tvseries/TVSeries.h"
#include "scrapers/tvdb/TvdbAnswers.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(TvdbAnswers, FailedAnswers)
{
    const struct {
        const char* answer;
        bool failed;
    } cases[] = {
        {R"({"status":"success","data":{"id":1}})", false},
        {R"({"data":[]})", false},
        {"{\n  \"status\": \"success\",\n  \"data\": []\n}\n", false},
        {R"({"status":"failure","message":"NotFoundException","data":null})", true},
        {R"({"status":"failure","data":{"id":1}})", true},
        {R"({"status":"success","data":null})", true},
        {R"({"status":"success"})", true},
        {R"({"Error":"Resource not found"})", true}, // the former API's failure
        {R"([{"data":[]}])", true},
        {R"({"status":"success","data":{"id":1})", true}, // cut
        {"<html>Bad gateway</html>", true},
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TvdbAnswerFailed(QString::fromUtf8(c.answer)), c.failed) << c.answer;
}

TEST(TvdbAnswers, ArtworkPathsStayOnTheArtworkServer)
{
    const struct {
        const char* image;
        const char* path;
    } cases[] = {
        {"https://artworks.thetvdb.com/banners/posters/81189-10.jpg", "/banners/posters/81189-10.jpg"},
        {"https://elsewhere.example/banners/v4/series/1/posters/a.jpg?x=1", "/banners/v4/series/1/posters/a.jpg"},
        {"/banners/graphical/1-g.jpg", "/banners/graphical/1-g.jpg"},
        {"posters/1-1.jpg", "/banners/posters/1-1.jpg"},
        {"https://artworks.thetvdb.com/banners/../../etc/passwd", ""},
        {"posters/..\\x.jpg", ""},
        {"  ", ""},
        {"https://artworks.thetvdb.com", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TvdbArtworkPath(QString::fromUtf8(c.image)), QString::fromUtf8(c.path)) << c.image;
}

QStringList warnings;
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

TEST(TvdbAnswers, AbsurdNumbersAreSkippedWithALogLine)
{
    const QString page = QStringLiteral(
        R"({"status":"success","data":{"series":{"id":5,"name":"S"},"episodes":[)"
        R"({"id":1,"seasonNumber":1,"number":150000,"name":"Far"},)"
        R"({"id":2,"seasonNumber":2000000,"number":1,"name":"Far season"},)"
        R"({"id":3,"seasonNumber":-4,"number":1,"name":"Negative"},)"
        R"({"id":4,"seasonNumber":1,"number":1.5,"name":"Fraction"},)"
        R"({"id":5,"seasonNumber":1,"number":1e300,"name":"Huge"},)"
        R"({"id":6,"seasonNumber":"1","number":"2","name":"Texts","aired":"2011-04-01"},)"
        R"({"id":7,"seasonNumber":1,"number":1,"name":"Line\r\nbreak","overview":"a\nb\rc"}]},)"
        R"("links":{"next":"https://api4.thetvdb.com/v4/series/5/episodes/official/eng?page=1"}})");
    TVSeries series;
    TvdbEpisodeRules rules;
    rules.pageLanguage = QStringLiteral("eng");
    rules.preferredLanguage = QStringLiteral("eng");
    TvdbYearSpan years;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    const bool more = ApplyTvdbEpisodesPage(page, series, rules, years);
    qInstallMessageHandler(previous);

    EXPECT_TRUE(more);
    ASSERT_EQ(series.GetSeasonCount(), 1);
    TVSeason* season = series.FindOrAddSeason(1, true);
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(season->GetEpisodeCount(), 2);
    ASSERT_NE(season->GetEpisode(0), nullptr);
    EXPECT_EQ(season->GetEpisode(0)->title, QStringLiteral("Line|break"));
    EXPECT_EQ(season->GetEpisode(0)->overview, QStringLiteral("a|b|c"));
    EXPECT_EQ(season->GetEpisode(1)->title, QStringLiteral("Texts"));
    EXPECT_EQ(years.Text(), QStringLiteral("2011"));
    EXPECT_EQ(warnings.size(), 3) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.join(QString()).contains(QLatin1String("150000")));

    // No next page: null, missing or empty.
    for (const char* links : {R"("links":{"next":null})", R"("links":{})", R"("links":{"next":""})"}) {
        const QString last = QStringLiteral(R"({"data":{"episodes":[]},%1})").arg(QLatin1String(links));
        EXPECT_FALSE(ApplyTvdbEpisodesPage(last, series, rules, years)) << links;
    }
}

TEST(TvdbAnswers, SeasonPostersInTheLanguageElseEnglishElseWithout)
{
    const QString answer = QStringLiteral(
        R"({"data":{"seasons":[{"id":51,"number":1,"type":{"type":"official"}},)"
        R"({"id":52,"number":2,"type":{"type":"official"}},{"id":61,"number":1,"type":{"type":"dvd"},"image":"/banners/d.jpg"},)"
        R"({"id":53,"number":3,"type":{"type":"official"},"image":"https://artworks.thetvdb.com/banners/s3-own.jpg"}],)"
        R"("artworks":[{"type":7,"seasonId":51,"language":null,"image":"/banners/s1-none.jpg"},)"
        R"({"type":7,"seasonId":51,"language":"eng","image":"/banners/s1-eng.jpg"},)"
        R"({"type":7,"seasonId":52,"language":"deu","image":"/banners/s2-deu.jpg"},)"
        R"({"type":6,"seasonId":51,"language":"deu","image":"/banners/s1-banner.jpg"},)"
        R"({"type":7,"seasonId":61,"language":"deu","image":"/banners/dvd1-deu.jpg"},)"
        R"({"type":7,"seasonId":52,"language":"fra","image":"/banners/s2-fra.jpg"}]}})");
    const auto paths = [&](const char* language) {
        QStringList found;
        for (const TvdbSeasonPoster& poster : ParseTvdbSeasonPosters(answer, QString::fromLatin1(language)))
            found << QStringLiteral("%1:%2").arg(poster.season).arg(poster.path);
        return found;
    };
    // Season 3 has no poster artwork, only a picture of its own; the DVD
    // order's seasons are not the series' seasons.
    EXPECT_EQ(paths("deu"), (QStringList{"2:/banners/s2-deu.jpg", "3:/banners/s3-own.jpg"}));
    EXPECT_EQ(paths("spa"), (QStringList{"1:/banners/s1-eng.jpg", "3:/banners/s3-own.jpg"}));
    EXPECT_EQ(paths("eng"), (QStringList{"1:/banners/s1-eng.jpg", "3:/banners/s3-own.jpg"}));
    QString withoutEnglish = answer;
    withoutEnglish.replace(QLatin1String(R"("language":"eng")"), QLatin1String(R"("language":"ita")"));
    const std::vector<TvdbSeasonPoster> posters = ParseTvdbSeasonPosters(withoutEnglish, QStringLiteral("spa"));
    ASSERT_EQ(posters.size(), 2u);
    EXPECT_EQ(posters[0].path, QStringLiteral("/banners/s1-none.jpg"));
}

TEST(TvdbAnswers, LanguageCodesAndNumbers)
{
    const struct {
        const char* given;
        const char* code;
    } codes[] = {
        {"en", "eng"}, {"de", "deu"}, {"zh", "zho"}, {"sl", "slv"}, {"eng", "eng"}, {"DEU", "deu"},
        {"pt", "pt"},  {"zhtw", "zhtw"}, {"", "eng"}, {"de\r\nX: 1", "eng"}, {"d", "eng"}, {"abcde", "eng"},
    };
    for (const auto& c : codes)
        EXPECT_EQ(TvdbLanguageCode(QString::fromUtf8(c.given)), QString::fromLatin1(c.code)) << c.given;

    EXPECT_EQ(TvdbLanguageNumber(QStringLiteral("eng")), 7);
    EXPECT_EQ(TvdbLanguageNumber(QStringLiteral("deu")), 14);
    EXPECT_EQ(TvdbLanguageNumber(QStringLiteral("kor")), 32);
    EXPECT_EQ(TvdbLanguageNumber(QStringLiteral("por")), 26);
    EXPECT_EQ(TvdbLanguageNumber(QStringLiteral("pt")), 1000 + 16 * 27 + 20);
    EXPECT_EQ(TvdbLanguageNumber(QStringLiteral("zzzz")), 1000 + ((26 * 27 + 26) * 27 + 26) * 27 + 26);
    EXPECT_NE(TvdbLanguageNumber(QStringLiteral("zhtw")), TvdbLanguageNumber(QStringLiteral("zho")));
    EXPECT_EQ(TvdbLanguageNumber(QStringLiteral("x1")), 0);
    EXPECT_EQ(TvdbLanguageNumber(QStringLiteral("Eng")), 0);
}

} // namespace
