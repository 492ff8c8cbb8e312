// Review scores: the search page (written by the tests, and as the site
// served it, tests/scrapers/fixtures/reviews), the title page in the older
// and today's forms (the score board of 2022 also as the site served it),
// packing and decoding.
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/reviews/PackedScores.h"
#include "scrapers/reviews/TomatoLookup.h"
#include "tests/scrapers/support/RecordedPages.h"
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

std::string Row(const std::string& yearMarker, const std::string& year, const std::string& name,
                const std::string& link)
{
    return "<search-page-media-row " + yearMarker + "=\"" + year + "\" cast=\"x\">\n<a href=\"" + link
           + "\" class=\"thumb\"><img src=\"p.jpg\" alt=\"" + name + "\"></a>\n</search-page-media-row>\n";
}

// A search page: a movie list with a same-year sequel first, and a series
// list; the links are on the site.
std::string SearchPage(const std::string& site = "https://reviews")
{
    return "<html><search-page-result type=\"movie\"><ul slot=\"list\">\n"
           + Row("release-year", "2010", "Toy Story 3", site + "/m/toy_story_3")
           + Row("release-year", "1995", "Toy Story", site + "/m/toy_story")
           + Row("release-year", "2010", "Tom &amp; Jerry: Part", site + "/m/tom_jerry")
           + "</ul></search-page-result>\n<search-page-result type=\"tvSeries\"><ul slot=\"list\">\n"
           + "<search-page-media-row cast=\"no year\"><a href=\"/tv/none\"><img alt=\"Dark\"></a></search-page-media-row>\n"
           + Row("start-year", "2017", "Dark", site + "/tv/dark")
           + "</ul></search-page-result></html>";
}

std::string ScoreButton(const std::string& slot, const std::string& iconEnd, const std::string& text,
                        bool certified)
{
    return "<rt-button slot=\"" + slot + "\" theme=\"transparent\"><score-icon certified=\""
           + (certified ? "true" : "false") + "\"></score-icon>" + iconEnd + "<rt-text size=\"1.375\">" + text
           + "</rt-text></rt-button>\n";
}

} // namespace

TEST(PackedScores, PackAndDecode)
{
    struct Case { int packed; ReviewScores scores; };
    const Case cases[] = {
        {92187, {87, 92, true, false}},
        {999999, {NoScore, NoScore, false, false}},
        {999, {NoScore, 0, false, false}},
        {155100, {100, 55, false, true}}, // certified 0 reads back as 100
        {100000 + 1000 * 100 + 160, {60, 100, true, true}},
        {-5, {NoScore, NoScore, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodePackedScores(c.packed), c.scores) << c.packed;
    EXPECT_EQ(PackScores({87, 92, true, false}), 92187);
    EXPECT_EQ(PackScores({0, 55, true, true}), 155100);
    EXPECT_EQ(PackScores({}), 999999);
    // A certified flag without a score, and a score over 100, pack as none.
    EXPECT_EQ(PackScores({NoScore, NoScore, true, true}), 999999);
    EXPECT_EQ(PackScores({150, 40, false, false}), 40999);
}

TEST(TomatoLookup, SearchFindsTheFirstMatchingRow)
{
    const QString page = QString::fromStdString(SearchPage());
    struct Case { const char* title; const char* year; const char* link; };
    const Case cases[] = {
        {"Toy Story", "2010", "https://reviews/m/toy_story_3"},
        {"toy story", "1995", "https://reviews/m/toy_story"},
        {"Tom & Jerry", "2010", "https://reviews/m/tom_jerry"},
        {"Dark", "2017", "https://reviews/tv/dark"},
        {"Toy Story", "2011", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TomatoLookup::FindTitleLink(page, QString::fromUtf8(c.title), QString::fromLatin1(c.year)),
                  QString::fromLatin1(c.link))
            << c.title;
}

TEST(TomatoLookup, SearchAndFetchAgainstTheSite)
{
    WebTestEnvironment env;
    LoopbackServer& server = env.server();
    const QString base = env.url("reviews.localhost", "");
    server.reply("/search", CannedReply::Text(SearchPage(base.toStdString())));
    const std::string page = "<html>" + ScoreButton("criticsScoreIcon", "</score-icon-critics>", "87%", true)
                             + ScoreButton("audienceScoreIcon", "</score-icon-audience>", "92%", false) + "</html>";
    server.reply("/m/toy_story_3", CannedReply::Text(page));
    server.reply("/m/empty", CannedReply::Text("<html>" + ScoreButton("criticsScoreIcon", "", "", true)
                                               + ScoreButton("audienceScoreIcon", "", " ", false) + "</html>"));
    server.reply("/m/plain", CannedReply::Text("<html>no scores here</html>"));
    server.reply("/m/gone", CannedReply::Text("Page not found", "text/html", 404));

    TomatoLookup lookup;
    EXPECT_EQ(lookup.Search(QStringLiteral("Toy Story: Part & Whole"), QStringLiteral("2010")), 0);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/search?search=Toy%20Story%3A%20Part%20%26%20Whole");
    EXPECT_EQ(lookup.Search(QStringLiteral("Toy Story"), QStringLiteral("2010")), 1);
    EXPECT_EQ(lookup.GetPageUrl(), base + QStringLiteral("/m/toy_story_3"));

    EXPECT_EQ(lookup.FetchScores(base + QStringLiteral("/m/toy_story_3")), 1);
    EXPECT_EQ(lookup.Scores(), (ReviewScores{87, 92, true, false}));
    EXPECT_EQ(lookup.PackScores(), 92187);
    EXPECT_EQ(lookup.GetPageUrl(), QStringLiteral("/m/toy_story_3"));

    // Pages without a readable score, or an error page, are failures and
    // give no scores.
    for (const char* path : {"/m/empty", "/m/plain", "/m/gone"}) {
        EXPECT_EQ(lookup.FetchScores(base + QString::fromLatin1(path)), 0) << path;
        EXPECT_EQ(lookup.PackScores(), 999999) << path;
    }
}

// The site's search pages as served: rows give "releaseyear" and
// "startyear", the series section is of type "tv", names carry "&#39;".
TEST(TomatoLookup, RecordedSearchPages)
{
    struct Case { const char *page, *title, *year, *link; };
    const Case cases[] = {
        {"search-the-matrix-2021-12.html", "The Matrix", "1999", "https://www.rottentomatoes.com/m/matrix"},
        {"search-the-matrix-2021-12.html", "The Matrix", "2003", "https://www.rottentomatoes.com/m/matrix_reloaded"},
        {"search-the-matrix-2021-12.html", "the matrix revolutions", "2003",
         "https://www.rottentomatoes.com/m/matrix_revolutions"},
        // Series, found only when no movie row matches.
        {"search-the-matrix-2021-12.html", "Vox Machina", "2022",
         "https://www.rottentomatoes.com/tv/the_legend_of_vox_machina"},
        {"search-the-matrix-2021-12.html", "The '80s", "2022", "https://www.rottentomatoes.com/tv/the_80s_top_ten"},
        {"search-the-matrix-2021-12.html", "The Matrix", "2022", ""},
        {"search-dune-2021-12.html", "Dune", "2021", "https://www.rottentomatoes.com/m/dune_2021"},
        {"search-dune-2021-12.html", "Dune", "1984", "https://www.rottentomatoes.com/m/1006364-dune"},
        {"search-dune-2021-12.html", "Jodorowsky's Dune", "2013", "https://www.rottentomatoes.com/m/jodorowskys_dune"},
        {"search-dune-2021-12.html", "Due South", "1994", "https://www.rottentomatoes.com/tv/due_south"},
        // A series row without a year is never taken.
        {"search-dune-2021-12.html", "Frank Herbert's 'Dune'", "2000", ""},
    };
    for (const Case& c : cases) {
        const QString page = RecordedPage("reviews", c.page);
        ASSERT_FALSE(page.isEmpty()) << c.page;
        EXPECT_EQ(TomatoLookup::FindTitleLink(page, QString::fromUtf8(c.title), QString::fromLatin1(c.year)),
                  QString::fromLatin1(c.link))
            << c.page << " " << c.title << " " << c.year;
    }
}

// Today's title pages name the score buttons' slots "critics-score-icon"
// and "audience-score-icon", the score text following the button.
TEST(TomatoLookup, TodaysScoreButtons)
{
    const auto page = [](const char* critics, const char* criticsCertified, const char* audience,
                         const char* audienceCertified) {
        return QStringLiteral("<media-scorecard><rt-button arialabel=\"Tomatometer\" slot=\"critics-score-icon\" "
                              "theme=\"transparent\"><score-icon-critics certified=\"%2\" sentiment=\"positive\" "
                              "size=\"2.5\"></score-icon-critics></rt-button><rt-text slot=\"critics-score\" "
                              "context=\"label\" size=\"1.375\">%1</rt-text><rt-button slot=\"audience-score-icon\" "
                              "theme=\"transparent\"><score-icon-audience certified=\"%4\" sentiment=\"positive\" "
                              "size=\"2.5\"></score-icon-audience></rt-button><rt-text slot=\"audience-score\" "
                              "context=\"label\" size=\"1.375\">%3</rt-text></media-scorecard>")
            .arg(QString::fromLatin1(critics), QString::fromLatin1(criticsCertified), QString::fromLatin1(audience),
                 QString::fromLatin1(audienceCertified));
    };
    struct Case { QString page; ReviewScores scores; };
    const Case cases[] = {
        {page("94%", "true", "85%", "false"), {94, 85, true, false}},
        {page("12%", "false", "95%", "true"), {12, 95, false, true}},
        {page("", "true", "- -", "true"), {NoScore, NoScore, false, false}},
        // The older slot names still win where a page has both.
        {QString::fromStdString(ScoreButton("criticsScoreIcon", "</score-icon-critics>", "61%", false))
             + page("94%", "true", "85%", "false"),
         {61, 85, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TomatoLookup::ParseScores(c.page), c.scores) << c.page.toStdString();
}

// A title page as the site served it in July 2022 (recorded, see the
// README of tests/scrapers/fixtures/reviews): no score buttons, the scores
// are attributes of its score board. Then the same board as later pages
// named it, certified, and with scores it does not give.
TEST(TomatoLookup, ScoreBoardOfEarlierPages)
{
    const QString recorded = RecordedPage("reviews", "title-happy-gilmore-2022-07.html");
    ASSERT_FALSE(recorded.isEmpty());
    const ReviewScores expected{61, 85, false, false};
    EXPECT_EQ(TomatoLookup::ParseScores(recorded), expected);

    const auto variant = [&recorded](const char* from, const char* to) {
        QString page = recorded;
        return page.replace(QLatin1String(from), QLatin1String(to));
    };
    struct Case { QString page; ReviewScores scores; };
    const Case cases[] = {
        {variant("tomatometerstate=\"fresh\"", "tomatometerstate=\"certified-fresh\""), {61, 85, true, false}},
        {variant("<score-board\n", "<score-board-deprecated\n"), expected},
        {variant("tomatometerscore=\"61\"", "tomatometerscore=\"\""), {NoScore, 85, false, false}},
        {variant("audiencescore=\"85\"", "audiencescore=\"185\""), {61, NoScore, false, false}},
        // The board's own text does not count, only its attributes.
        {variant("tomatometerscore=\"61\"", "data-x=\"tomatometerscore=&quot;40\""), {NoScore, 85, false, false}},
        // Score buttons win over a board.
        {QString::fromStdString(ScoreButton("criticsScoreIcon", "</score-icon-critics>", "70%", false)) + recorded,
         {70, NoScore, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TomatoLookup::ParseScores(c.page), c.scores) << c.page.toStdString();
}

TEST(TomatoLookup, LinksAreTakenOnlyOnTheReviewSite)
{
    WebTestEnvironment env;
    LoopbackServer& server = env.server();
    // The TheTVDB address of the options answers on the same server: a row
    // linking there must not bring the bearer token to it.
    SetTvdbToken(QStringLiteral("secret-token"));
    const std::string scores = "<html>" + ScoreButton("criticsScoreIcon", "</score-icon-critics>", "87%", true) + "</html>";
    server.fallback([&scores](const RecordedRequest&) { return CannedReply::Text(scores); });
    const auto searchPage = [](const std::string& link) {
        return "<html><search-page-result type=\"movie\"><ul slot=\"list\">\n"
               + Row("release-year", "1995", "Heat", link) + "</ul></search-page-result></html>";
    };
    const std::string tvdb = env.url("thetvdb.localhost", "/m/heat").toStdString();
    LoopbackServer elsewhere;
    elsewhere.fallback([&scores](const RecordedRequest&) { return CannedReply::Text(scores); });

    struct Case { std::string link; bool taken; };
    const Case cases[] = {
        {"/m/heat", true},
        {env.url("reviews.localhost", "/m/heat").toStdString(), true},
        {env.url("REVIEWS.localhost", "/m/heat").toStdString(), true},
        {tvdb, false},
        {"//thetvdb.localhost:" + std::to_string(server.port()) + "/m/heat", false},
        {elsewhere.url("/m/heat").toStdString(), false},
        {"https://reviews.localhost:" + std::to_string(server.port()) + "/m/heat", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        server.reply("/search", CannedReply::Text(searchPage(c.link)));
        server.clearRequests();
        TomatoLookup lookup;
        EXPECT_EQ(lookup.Search(QStringLiteral("Heat"), QStringLiteral("1995")), c.taken ? 1 : 0) << c.link;
        // As the editor does: fetch what the search kept, or the raw link.
        const QString kept = c.taken ? lookup.GetPageUrl() : QString::fromStdString(c.link);
        EXPECT_EQ(lookup.FetchScores(kept), c.taken ? 1 : 0) << c.link;
        if (c.taken) {
            EXPECT_EQ(kept, env.url("reviews.localhost", "/m/heat")) << c.link;
        }
        for (const RecordedRequest& request : server.requests()) {
            EXPECT_EQ(request.header("Authorization"), "") << c.link;
            EXPECT_EQ(request.header("Host").rfind("reviews.localhost", 0), 0u) << c.link;
        }
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}
