// IMDb find pages as the site served them in December 2017 and March 2022
// and as saved in October 2022, and title pages of February 2022 to May 2023
// (tests/scrapers/fixtures/imdb, their origin in the README there): the rows
// of the older results table and of the newer results sections; every value
// the title page gives, read from its JSON-LD block, its JSON data and its
// HTML; the running time of a title without a trailer or without a duration
// in its JSON-LD block; the trailer link of these pages; the home page from
// the external link labelled as the official site; and the directors kept
// when the full credits give none.
#include "scrapers/imdb/ImdbAwardsAndChart.h"
#include "scrapers/imdb/ImdbSearchPage.h"
#include "scrapers/imdb/ImdbTitle.h"
#include "scrapers/imdb/ImdbTitlePage.h"
#include "scrapers/imdb/PageCuts.h"
#include "tests/scrapers/support/ImdbPages.h"
#include "tests/scrapers/support/RecordedPages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kSite = QStringLiteral("https://imdb.example");

const char* const kMatrixCover = "https://m.media-amazon.com/images/M/MV5BNzQzOTk3OTAtNDQ0Zi00ZTVkLWI0MTEtMDllZjNkYzNjNTc4"
                                 "L2ltYWdlXkEyXkFqcGdeQXVyNjU0OTQ0OTY@._V1_.jpg";
const char* const kMatrixPlot = "When a beautiful stranger leads computer hacker Neo to a forbidding underworld, he "
                                "discovers the shocking truth--the life he knows is the elaborate deception of an evil "
                                "cyber-intelligence.";

struct RecordedTitle {
    const char* page;
    const char *original, *english, *plot, *cover, *genres;
    QStringList directors;
    int runningTime;
    double rating, votes;
    QStringList tags;
    const char *country, *year, *languages, *trailer, *homepage;
    int colour, metascore;
    const char* certification;
};

} // namespace

TEST(ImdbRecordedPages, TitlePagesGiveEveryValue)
{
    const RecordedTitle titles[] = {
        // The first external link is a streaming service, the second a
        // social page: no official site, no home page.
        {"tt0133093-2022-10.html", "", "The Matrix", kMatrixPlot, kMatrixCover, "AS",
         imdbpages::List({"Lana Wachowski", "Lilly Wachowski"}), 136, 8.7, 1897569, imdbpages::List({"Action", "Sci-Fi"}), "#US", "1999",
         "E", "/video/vi1032782617/?ref_=tt", "", 1, 73, "R"},
        {"tt0133093-2023-05.html", "", "The Matrix", kMatrixPlot, kMatrixCover, "AS",
         imdbpages::List({"Lana Wachowski", "Lilly Wachowski"}), 136, 8.7, 1956171, imdbpages::List({"Action", "Sci-Fi"}), "#US", "1999",
         "E", "/video/vi1032782617/?ref_=tt", "", 1, 73, "R"},
        // No trailer: the block's one duration is the title's.
        {"tt0086425-2022-10.html", "", "Terms of Endearment",
         "Follows hard-to-please Aurora looking for love, and her daughter's family problems.",
         "https://m.media-amazon.com/images/M/MV5BMTk0ODM4NDk0MF5BMl5BanBnXkFtZTgwMTEzMDUxMDE@._V1_.jpg", "KD",
         imdbpages::List({"James L. Brooks"}), 132, 7.4, 60851, imdbpages::List({"Comedy", "Drama"}), "#US", "1983", "E", "", "", 1, 79,
         "PG"},
        // The official site is the second external link.
        {"tt0468492-2022-10.html", "Gwoemul", "The Host",
         "A monster emerges from Seoul's Han River and begins attacking people. One victim's loving family does what "
         "it can to rescue her from its clutches.",
         "https://m.media-amazon.com/images/M/MV5BMTE3N2IwNmMtOGE0Ny00NWFlLTliNmUtNjY3ODExYjgxNmUyXkEyXkFqcGdeQXVy"
         "MTMxODk2OTU@._V1_.jpg",
         "DHS", imdbpages::List({"Bong Joon Ho"}), 120, 7.1, 122214, imdbpages::List({"Drama", "Horror", "Sci-Fi"}), "#KR", "2006", "KE",
         "/video/vi1234043161/?ref_=tt", "http://www.thehostmovie.com.au/", 1, 85, "R"},
        // The JSON-LD description is cut short by the site ("... co..."); the
        // page's JSON data holds the whole plot.
        {"tt2294629-2022-10.html", "", "Frozen",
         "When the newly crowned Queen Elsa accidentally uses her power to turn things into ice to curse her home in "
         "infinite winter, her sister Anna teams up with a mountain man, his playful reindeer, and a snowman to change "
         "the weather condition.",
         "https://m.media-amazon.com/images/M/MV5BMTQ1MjQwMTE5OF5BMl5BanBnXkFtZTgwNjk3MTcyMDE@._V1_.jpg", "CVKIFm",
         imdbpages::List({"Chris Buck", "Jennifer Lee"}), 102, 7.4, 622311, imdbpages::List({"Animation", "Adventure", "Comedy"}),
         "#US", "2013", "EN", "/video/vi2482677785/?ref_=tt", "", 1, 75, "PG"},
        // A page of February 2022: the JSON-LD description is cut without a
        // closing "..." ("... Darth Vad"), the whole plot is in the title
        // of the JSON data's cached answers, and the genre chips stand in a
        // list without a scroller. No colour link.
        {"tt0076759-2022-02.html", "", "Star Wars",
         "Luke Skywalker joins forces with a Jedi Knight, a cocky pilot, a Wookiee and two droids to save the galaxy "
         "from the Empire's world-destroying battle station, while also attempting to rescue Princess Leia from the "
         "mysterious Darth Vader.",
         "https://m.media-amazon.com/images/M/MV5BNzVlY2MwMjktM2E4OS00Y2Y3LWE3ZjctYzhkZGM3YzA1ZWM2XkEyXkFqcGdeQXVy"
         "NzkwMjQ5NzM@._V1_.jpg",
         "AVFS", imdbpages::List({"George Lucas"}), 121, 8.6, 1306770, imdbpages::List({"Action", "Adventure", "Fantasy"}),
         "#US", "1977", "E", "/video/vi1317709849/?ref_=tt", "", 0, 90, "PG"},
        // No country link on the page: the country is that of its JSON data.
        {"tt3303790-2022-10.html", "", "Master of None", "", "", "D", {}, 0, 0, 0, imdbpages::List({"Drama"}), "#US",
         "", "", "", "", 0, 0, ""},
        // A title with nothing but its name; its empty list of external links
        // is followed by a link to the site's contribution pages.
        {"tt7462422-2023-05.html", "", "Quality of Life", "", "", "", {}, 0, 0, 0, {}, "", "", "", "", "", 0, 0, ""},
    };
    for (const RecordedTitle& t : titles) {
        const QString page = RecordedPage("imdb", t.page);
        ASSERT_FALSE(page.isEmpty()) << t.page;
        const ImdbTitlePageValues v = ReadImdbTitlePage(page, ImdbTitleOptions{}, kSite);
        EXPECT_TRUE(v.hasJsonLd) << t.page;
        EXPECT_EQ(v.titles.original, QString::fromUtf8(t.original)) << t.page;
        EXPECT_EQ(v.titles.english, QString::fromUtf8(t.english)) << t.page;
        EXPECT_EQ(v.plot, QString::fromUtf8(t.plot)) << t.page;
        EXPECT_EQ(v.coverUrl, QString::fromUtf8(t.cover)) << t.page;
        EXPECT_EQ(ReadImdbCoverUrl(page), QString::fromUtf8(t.cover)) << t.page;
        EXPECT_FALSE(v.series) << t.page;
        EXPECT_EQ(v.genreCodes, QString::fromUtf8(t.genres)) << t.page;
        EXPECT_EQ(v.directors, t.directors) << t.page;
        EXPECT_TRUE(v.needDirectors) << t.page;
        EXPECT_EQ(v.runningTime, t.runningTime) << t.page;
        EXPECT_DOUBLE_EQ(v.rating, t.rating) << t.page;
        EXPECT_DOUBLE_EQ(v.votes, t.votes) << t.page;
        EXPECT_EQ(v.tags, t.tags) << t.page;
        EXPECT_EQ(v.country, QString::fromUtf8(t.country)) << t.page;
        EXPECT_EQ(v.year, QString::fromUtf8(t.year)) << t.page;
        EXPECT_EQ(v.languages, QString::fromUtf8(t.languages)) << t.page;
        const QString trailer = QString::fromUtf8(t.trailer);
        EXPECT_EQ(v.trailerUrl, trailer.isEmpty() ? QString() : kSite + trailer) << t.page;
        EXPECT_EQ(v.homepage, QString::fromUtf8(t.homepage)) << t.page;
        EXPECT_EQ(v.colorCode, t.colour) << t.page;
        EXPECT_EQ(v.metascore, t.metascore) << t.page;
        EXPECT_EQ(v.certificationCandidate, QString::fromUtf8(t.certification)) << t.page;

        // The ratings look-up reads the page as it came, line breaks and all.
        const ImdbRatingValues ratings = ReadImdbRatings(page);
        EXPECT_DOUBLE_EQ(ratings.rating, t.rating) << t.page;
        EXPECT_DOUBLE_EQ(ratings.votes, t.votes) << t.page;
        EXPECT_EQ(ratings.metascore, t.metascore) << t.page;
    }
}

TEST(ImdbRecordedPages, EnglishPageOfATitleFromAnotherCountry)
{
    const QString page = RecordedPage("imdb", "tt0468492-2022-10.html");
    ImdbTitleCandidates titles{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Local")};
    ApplyImdbEnglishPage(page, QStringLiteral("KR"), titles);
    EXPECT_EQ(titles.original, QStringLiteral("Gwoemul"));
    EXPECT_EQ(titles.english, QStringLiteral("The Host"));
    EXPECT_EQ(titles.local, QStringLiteral("Local"));

    ImdbTitleOptions german;
    german.language = 2;
    const ImdbTitlePageValues v = ReadImdbTitlePage(page, german, kSite);
    EXPECT_EQ(v.titles.original, QStringLiteral("Gwoemul"));
    EXPECT_EQ(v.titles.english, QStringLiteral("Gwoemul"));
    EXPECT_EQ(v.titles.local, QStringLiteral("The Host"));
}

TEST(ImdbRecordedPages, DirectorsOfTheTitlePageStayWhenTheCreditsGiveNone)
{
    ImdbTitlePages pages;
    pages.title = RecordedPage("imdb", "tt0133093-2022-10.html");
    ImdbTitleOptions options;
    options.directorsToImport = 5;  // more than the page names
    for (const QString& credits : {QString(), QStringLiteral("<html><body>Page not found</body></html>")}) {
        pages.fullCredits = credits;
        const ImdbTitle title = CombineImdbTitle(pages, QStringLiteral("0133093"), options, kSite);
        EXPECT_TRUE(title.parsed);
        EXPECT_EQ(title.directors, imdbpages::List({"Lana Wachowski", "Lilly Wachowski"}));
        EXPECT_EQ(title.runningTime, 136);
        EXPECT_EQ(title.trailerUrl, kSite + QStringLiteral("/video/vi1032782617/?ref_=tt"));
        EXPECT_EQ(title.title, QStringLiteral("The Matrix"));
    }
    // Credits that list directors still replace them.
    pages.fullCredits = imdbpages::NewerCredits();
    EXPECT_EQ(CombineImdbTitle(pages, QStringLiteral("0133093"), options, kSite).directors,
              imdbpages::List({"Lana One", "Lilly Two", "Third & Co"}));
}

// Real pages cut short anywhere: the JSON blocks no longer parse or lose
// their end, and nothing is read outside the text.
TEST(ImdbRecordedPages, PagesCutShortAreReadSafely)
{
    const QString page = RecordedPage("imdb", "tt0468492-2022-10.html");
    ASSERT_FALSE(page.isEmpty());
    int read = 0;
    for (qsizetype length = 0; length <= page.size(); length += 211) {
        const QString cut = page.left(length);
        const ImdbTitlePageValues v = ReadImdbTitlePage(cut, ImdbTitleOptions{}, kSite);
        read += v.runningTime + static_cast<int>(v.homepage.size() + v.genreCodes.size());
        read += ReadImdbRatings(cut).metascore + static_cast<int>(ReadImdbCoverUrl(cut).size());
    }
    EXPECT_GT(read, 0);

    // Cut inside its JSON data just after the external links: the values of
    // the JSON-LD block and the HTML stay, and the text of the broken data
    // gives no home page (its first link is a streaming service).
    const QString matrix = RecordedPage("imdb", "tt0133093-2022-10.html");
    const qsizetype links = matrix.indexOf(QStringLiteral("\"detailsExternalLinks\""));
    ASSERT_GT(links, 0);
    const ImdbTitlePageValues v = ReadImdbTitlePage(matrix.left(links + 300), ImdbTitleOptions{}, kSite);
    EXPECT_TRUE(v.homepage.isEmpty()) << v.homepage.toStdString();
    EXPECT_EQ(v.runningTime, 136);
    EXPECT_EQ(v.trailerUrl, kSite + QStringLiteral("/video/vi1032782617/?ref_=tt"));
    EXPECT_TRUE(v.genreCodes.isEmpty());
}

// The find pages of 2017 to 2022 list their results in a table: 200 rows,
// some of them video games, some without a year or a picture.
TEST(ImdbRecordedPages, FindPagesOfTheResultsTable)
{
    struct Row {
        const char *id, *title, *year;
    };
    struct Case {
        const char* page;
        std::vector<Row> first;
        const char* hundredth;  // the id of the last row kept
        const char* skipped;    // a video game's id
        Row withoutYear;        // "(in development)"
        const char* firstImage;
    };
    const Case cases[] = {
        {"find-smoke-2017-12.html",
         {{"0114478", "Smoke", "1995"}, {"0098093", "Physical Evidence", "1989"}, {"5097954", "Smoke", "2015"}},
         "3640392", nullptr, {"2132302", "Daughter of Smoke and Bone", ""},
         "https://images-na.ssl-images-amazon.com/images/M/MV5BMjUwYTdiYjItNTgzNS00MmQ3LWJlMDctODMyNTkxMjIxMDgw"
         "L2ltYWdlL2ltYWdlXkEyXkFqcGdeQXVyMTA0MjU0Ng@@._V1_UX71_CR0,0,71,98_AL_.jpg"},
        {"find-saw-2022-03.html",
         {{"0387564", "Saw", "2004"}, {"0495241", "Saw", "2003"}, {"10342730", "Spiral", "2021"}},
         "14562632", "1144553", {"4522918", "I Saw the Devil", ""},
         "https://m.media-amazon.com/images/M/MV5BMzQ2ZTBhNmEtZDBmYi00ODU0LTgzZmQtNmMxM2M4NzM1ZjE4XkEyXkFqcGdeQXVy"
         "NjE5MjUyOTM@._V1_UX71_CR0,0,71,98_AL_.jpg"},
    };
    for (const Case& c : cases) {
        const QString page = RecordedPage("imdb", c.page);
        ASSERT_FALSE(page.isEmpty()) << c.page;
        const ImdbSearchRows rows = ReadImdbSearchPage(page, false);
        ASSERT_EQ(rows.count(), MaxImdbResults) << c.page;
        for (size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(rows.ids[i], QString::fromLatin1(c.first[i].id)) << c.page;
            EXPECT_EQ(rows.titles[i], QString::fromUtf8(c.first[i].title)) << c.page;
            EXPECT_EQ(rows.years[i], QString::fromLatin1(c.first[i].year)) << c.page;
            EXPECT_EQ(rows.descriptions[i], QStringLiteral(" ")) << c.page;
        }
        EXPECT_EQ(rows.imageUrls[0], QString::fromLatin1(c.firstImage)) << c.page;
        EXPECT_EQ(rows.ids.last(), QString::fromLatin1(c.hundredth)) << c.page;
        if (c.skipped) {
            EXPECT_FALSE(rows.ids.contains(QString::fromLatin1(c.skipped))) << c.page;
        }
        const qsizetype open = rows.ids.indexOf(QString::fromLatin1(c.withoutYear.id));
        ASSERT_GE(open, 0) << c.page;
        EXPECT_EQ(rows.titles[open], QString::fromUtf8(c.withoutYear.title)) << c.page;
        EXPECT_EQ(rows.years[open], QString()) << c.page;
        // Every row has a name and an id; a placeholder picture is no picture.
        for (int i = 0; i < rows.count(); ++i) {
            EXPECT_FALSE(rows.titles[i].isEmpty()) << c.page << " row " << i;
            EXPECT_TRUE(IsDigitsText(rows.ids[i])) << c.page << " row " << i;
            EXPECT_TRUE(rows.imageUrls[i].isEmpty() || rows.imageUrls[i].contains(QStringLiteral("_V1_")))
                << c.page << " row " << i;
        }
    }
    // Entities in names are decoded.
    const ImdbSearchRows saw = ReadImdbSearchPage(RecordedPage("imdb", "find-saw-2022-03.html"), false);
    EXPECT_TRUE(saw.titles.contains(QStringLiteral("It's a Wonderful Life")));
}

// A JSON-LD block without the title's duration: the running time is that of
// the page's JSON data, not the trailer's duration. A trailer link that is
// already an address is kept as it is, in both layouts.
TEST(ImdbRecordedPages, RunningTimeOfTheDataAndAbsoluteTrailerLinks)
{
    // Series pages of early 2022: their JSON-LD blocks have no duration (the
    // page's JSON data gives the running time), and their genre chips stand
    // in a list without a scroller. The Archer page was saved by a browser,
    // which made every link an address.
    struct SeriesPage {
        const char *page, *title;
        int runningTime;
        const char* trailer;
        QStringList tags;
        const char *country, *year;
    };
    const SeriesPage seriesPages[] = {
        // The older form of the JSON data: the running time in the title of
        // its cached answers.
        {"tt0804484-2022-02.html", "Foundation", 60, "/video/vi365347609/?ref_=tt", imdbpages::List({"Drama", "Sci-Fi"}),
         "#IE", "2021"},
        {"tt7520794-2022-03.html", "Russian Doll", 30, "/video/vi2960964121/?ref_=tt",
         imdbpages::List({"Adventure", "Comedy", "Drama"}), "#US", "2019"},
        {"tt0412142-2022-03.html", "House", 44, "/video/vi3021323801/?ref_=tt", imdbpages::List({"Drama", "Mystery"}),
         "#US", "2004"},
        {"tt1486217-2022-03.html", "Archer", 22, "https://www.imdb.com/video/vi819706905/?ref_=tt",
         imdbpages::List({"Animation", "Action", "Comedy"}), "#US", "2009"},
    };
    for (const SeriesPage& p : seriesPages) {
        const QString page = RecordedPage("imdb", p.page);
        ASSERT_FALSE(page.isEmpty()) << p.page;
        const ImdbTitlePageValues v = ReadImdbTitlePage(page, ImdbTitleOptions{}, kSite);
        EXPECT_TRUE(v.hasJsonLd) << p.page;
        EXPECT_TRUE(v.series) << p.page;
        EXPECT_EQ(v.titles.english, QString::fromUtf8(p.title)) << p.page;
        EXPECT_EQ(v.runningTime, p.runningTime) << p.page;
        const QString trailer = QString::fromUtf8(p.trailer);
        EXPECT_EQ(v.trailerUrl, trailer.startsWith(u'/') ? kSite + trailer : trailer) << p.page;
        EXPECT_EQ(v.tags, p.tags) << p.page;
        EXPECT_EQ(v.country, QString::fromLatin1(p.country)) << p.page;
        EXPECT_EQ(v.year, QString::fromLatin1(p.year)) << p.page;
    }

    const QString frozen = RecordedPage("imdb", "tt2294629-2022-10.html");
    QString withoutDuration = frozen;
    ASSERT_EQ(withoutDuration.count(QStringLiteral(",\"duration\":\"PT1H42M\"")), 1);
    withoutDuration.remove(QStringLiteral(",\"duration\":\"PT1H42M\""));
    EXPECT_EQ(ReadImdbTitlePage(withoutDuration, ImdbTitleOptions{}, kSite).runningTime, 102);

    QString absolute = frozen;
    ASSERT_EQ(absolute.count(QStringLiteral("href=\"/video/vi2482677785/")), 1);
    absolute.replace(QStringLiteral("href=\"/video/vi2482677785/"),
                     QStringLiteral("href=\"https://www.imdb.com/video/vi2482677785/"));
    EXPECT_EQ(ReadImdbTitlePage(absolute, ImdbTitleOptions{}, kSite).trailerUrl,
              QStringLiteral("https://www.imdb.com/video/vi2482677785/?ref_=tt"));

    const QString older = QStringLiteral(
        "<html><body><div class=\"slate\">\n<a href=\"%1/video/imdb/vi3086352665?playlistId=tt0234215&amp;ref_=tt_ov_vi\"\n"
        "class=\"slate_button prevent-ad-overlay video-modal\"> <img alt=\"Trailer\"></a></div></body></html>");
    EXPECT_EQ(ReadImdbTitlePage(older.arg(QString()), ImdbTitleOptions{}, kSite).trailerUrl,
              kSite + QStringLiteral("/video/imdb/vi3086352665?playlistId=tt0234215&ref_=tt_ov_vi"));
    EXPECT_EQ(ReadImdbTitlePage(older.arg(QStringLiteral("http://www.imdb.com")), ImdbTitleOptions{}, kSite).trailerUrl,
              QStringLiteral("http://www.imdb.com/video/imdb/vi3086352665?playlistId=tt0234215&ref_=tt_ov_vi"));
}

// The Top 250 chart as a table (2014 to 2023): the rank of a title and the
// whole list by rank.
TEST(ImdbRecordedPages, ChartTable)
{
    const QString chart = RecordedPage("imdb", "chart-top250-2018-08.html");
    ASSERT_FALSE(chart.isEmpty());
    EXPECT_EQ(ReadImdbTop250Rank(chart, QStringLiteral("0111161")), 1);
    EXPECT_EQ(ReadImdbTop250Rank(chart, QStringLiteral("0133093")), 18);
    EXPECT_EQ(ReadImdbTop250Rank(chart, QStringLiteral("0325980")), 250);
    EXPECT_EQ(ReadImdbTop250Rank(chart, QStringLiteral("7462422")), 0);  // not in the chart
    EXPECT_EQ(ReadImdbTop250Rank(chart, QString()), 0);

    const QStringList list = ReadImdbTop250List(chart);
    ASSERT_EQ(list.size(), 250);
    EXPECT_EQ(list[1], QStringLiteral("0068646"));
    EXPECT_EQ(list[17], QStringLiteral("0133093"));
    EXPECT_EQ(list[249], QStringLiteral("0325980"));
    for (const QString& id : list)
        EXPECT_TRUE(IsDigitsText(id)) << id.toStdString();
    EXPECT_EQ(FindInTop250List(list, QStringLiteral("0133093")), 18);

    // Cut anywhere, the table gives the rows it still holds.
    for (qsizetype length = 0; length <= chart.size(); length += 997) {
        const QString cut = chart.left(length);
        EXPECT_LE(ReadImdbTop250List(cut).size(), 250);
        EXPECT_LE(ReadImdbTop250Rank(cut, QStringLiteral("0325980")), 250);
    }
}

// The find page of October 2022 (a search of every category, saved after an
// HTML parser had indented it and put the attributes in another order): five
// titles and five people, in the page's JSON data and in its results
// sections. Both give the same title rows: the section is found whatever the
// order of its attributes, and the blanks around the names and years are not
// kept.
TEST(ImdbRecordedPages, FindPageOfTheResultsSections)
{
    const QString saved = RecordedPage("imdb", "find-archer-2022-10.html");
    ASSERT_FALSE(saved.isEmpty());
    QString markupOnly = saved;
    const qsizetype dataAt = markupOnly.indexOf(QStringLiteral("<script id=\"__NEXT_DATA__\""));
    ASSERT_GT(dataAt, 0);
    markupOnly.truncate(dataAt);
    struct Row {
        const char *id, *title, *year;
    };
    const Row titles[] = {{"1486217", "Archer", "2009\u2013"},
                          {"5806646", "The Archer", "2016"},
                          {"0088735", "Archer", "1985"},
                          {"0072468", "Archer", "1975"},
                          {"0060490", "Harper", "1966"}};
    struct Person {
        const char *id, *title, *knownFor;
    };
    const Person people[] = {{"3008739", "Rob Delaney", "Catastrophe (2015\u20132019)"},
                          {"0000271", "Anne Archer", "Fatal Attraction (1987)"},
                          {"1353738", "Rob Archer", "A Christmas Horror Story (2015)"},
                          {"0001893", "John Archer", "White Heat (1949)"}};  // not the stunt performer
    for (const QString& page : {saved, markupOnly}) {
        const char* form = page.size() == saved.size() ? "JSON data" : "markup";
        const ImdbSearchRows rows = ReadImdbSearchPage(page, false);
        ASSERT_EQ(rows.count(), 5) << form;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(rows.ids[i], QString::fromLatin1(titles[i].id)) << form;
            EXPECT_EQ(rows.titles[i], QString::fromUtf8(titles[i].title)) << form;
            EXPECT_EQ(rows.years[i], QString::fromUtf8(titles[i].year)) << form;
            EXPECT_TRUE(rows.imageUrls[i].startsWith(QStringLiteral("https://m.media-amazon.com/images/M/MV5B")))
                << form << " " << rows.imageUrls[i].toStdString();
        }
        EXPECT_TRUE(IsImdbSeriesYear(rows.years[0])) << form;
        EXPECT_FALSE(IsImdbSeriesYear(rows.years[1])) << form;

    }
    // The people of its JSON data: the actors and actresses, each with what
    // they are known for.
    const ImdbSearchRows actors = ReadImdbSearchPage(saved, true);
    ASSERT_EQ(actors.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(actors.ids[i], QString::fromLatin1(people[i].id));
        EXPECT_EQ(actors.titles[i], QString::fromUtf8(people[i].title));
        EXPECT_EQ(actors.descriptions[i], QString::fromUtf8(people[i].knownFor));
    }
}
