// IMDb page readers on pages the tests write: the find page, the title page
// and its sub-pages, full credits in both layouts, the person page, awards
// and the Top 250 chart; and every page cut short.
#include "scrapers/imdb/ImdbAwardsAndChart.h"
#include "scrapers/imdb/ImdbCredits.h"
#include "scrapers/imdb/ImdbSearchPage.h"
#include "scrapers/imdb/ImdbTitlePage.h"
#include "tests/scrapers/support/ImdbPages.h"

#include <gtest/gtest.h>

using namespace imdbpages;

namespace {

// No slash at the end: the readers put this in front of links that begin with one, as the expected
// trailer addresses show.
const QString kSite = QStringLiteral("http://imdb.localhost:8080");

} // namespace

TEST(ImdbSearchPage, TitleRowsSkipVideoGamesAndResizeThumbnails)
{
    // The second row is dropped for the "Video Game" in its year text. The third address has no
    // size part to rewrite, so its thumbnail is expected empty and not as the plain address.
    const QString page = SearchPage({
        SearchRow(QStringLiteral("0133093"), QStringLiteral("The Matrix &amp; Co"), QStringLiteral("1999"),
                  QStringLiteral("http://imdb.localhost/m._V1_UX67_.jpg")),
        SearchRow(QStringLiteral("0277828"), QStringLiteral("The Matrix"), QStringLiteral("2003 Video Game"),
                  QStringLiteral("http://imdb.localhost/g._V1_UX67_.jpg")),
        SearchRow(QStringLiteral("0106062"), QStringLiteral("Matrix"), QString::fromUtf8("2008\u20132013"),
                  QStringLiteral("http://imdb.localhost/plain.jpg")),
    });
    // The second argument picks the kind of search: false reads titles, true reads people.
    const ImdbSearchRows rows = ReadImdbSearchPage(page, false);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.ids, List({"0133093", "0106062"}));
    EXPECT_EQ(rows.titles, List({"The Matrix & Co", "Matrix"}));
    EXPECT_EQ(rows.years, List({"1999", "2008\u20132013"}));
    EXPECT_EQ(rows.imageUrls, List({"http://imdb.localhost/m._V1_UX71_.jpg", ""}));
    // A title row has no description of its own and gets a single space, not an empty string.
    EXPECT_EQ(rows.descriptions, List({" ", " "}));
    EXPECT_FALSE(IsImdbSeriesYear(rows.years[0]));
    EXPECT_TRUE(IsImdbSeriesYear(rows.years[1]));
    // Only the en dash marks a range of years. The same years with a plain hyphen do not make a
    // series.
    EXPECT_FALSE(IsImdbSeriesYear(QStringLiteral("2008-2013")));
}

TEST(ImdbSearchPage, PeopleRowsNeedAnActingRole)
{
    // The third text holds the job first and then what the person is known for. "Actor" or
    // "Actress" lets the row in and is cut off with its comma, so "Actress, Producer, Memento"
    // leaves "Producer, Memento". A director's row is dropped.
    const QString page = SearchPage({
        SearchRow(QStringLiteral("0000206"), QStringLiteral("Keanu Reeves"),
                  QStringLiteral("Actor, The Matrix (1999)"), QStringLiteral("http://imdb.localhost/k._V1_UX67_.jpg"),
                  true),
        SearchRow(QStringLiteral("0905154"), QStringLiteral("Lana Wachowski"), QStringLiteral("Director, Matrix"),
                  QStringLiteral("http://imdb.localhost/l._V1_UX67_.jpg"), true),
        SearchRow(QStringLiteral("0005251"), QStringLiteral("Carrie-Anne Moss"),
                  QStringLiteral("Actress, Producer, Memento"), QStringLiteral("http://imdb.localhost/c.jpg"), true),
    });
    const ImdbSearchRows rows = ReadImdbSearchPage(page, true);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.ids, List({"0000206", "0005251"}));
    EXPECT_EQ(rows.titles, List({"Keanu Reeves", "Carrie-Anne Moss"}));
    EXPECT_EQ(rows.descriptions, List({"The Matrix (1999)", "Producer, Memento"}));
    // People have no year, but the list still gets an empty entry for each row, so that one index
    // fits all the lists.
    EXPECT_EQ(rows.years, List({"", ""}));
    // People get a larger thumbnail than titles: the width 67 becomes 98 here and 71 in a title
    // search.
    EXPECT_EQ(rows.imageUrls, List({"http://imdb.localhost/k._V1_UX98_.jpg", ""}));
}

TEST(ImdbSearchPage, MissingSectionGivesNothingAndRowsStopAtOneHundred)
{
    // The item has the class and the link of a result, but no results section around it, so it
    // does not count.
    EXPECT_EQ(ReadImdbSearchPage(QStringLiteral("<html><li class=\"ipc-metadata-list-summary-item\">"
                                                 "<a href=\"/title/tt1/\">x</a></li></html>"),
                                 false)
                  .count(),
              0);
    // The ids run on from 1000000, so the hundredth row is 1000099. The last id shows that the
    // first hundred rows are kept in page order and the other twenty dropped.
    QStringList many;
    for (int i = 0; i < 120; ++i)
        many.append(SearchRow(QString::number(1000000 + i), QStringLiteral("T%1").arg(i), QStringLiteral("2000"),
                              QString()));
    const ImdbSearchRows rows = ReadImdbSearchPage(SearchPage(many), false);
    ASSERT_EQ(rows.count(), MaxImdbResults);
    EXPECT_EQ(rows.ids.first(), QStringLiteral("1000000"));
    EXPECT_EQ(rows.ids.last(), QStringLiteral("1000099"));

    // A section without its end runs to the end of the page.
    QString open = SearchPage({SearchRow(QStringLiteral("0000001"), QStringLiteral("A"), QStringLiteral("1"),
                                         QString())});
    // Cutting at the last closing section tag takes away the end mark the reader looks for, while
    // the row itself stays whole.
    open.truncate(open.lastIndexOf(QStringLiteral("</section")));
    EXPECT_EQ(ReadImdbSearchPage(open, false).ids, List({"0000001"}));
}

namespace {

// A row of the find pages of late 2022 and 2023: the name in a title link,
// the year (and kind) or the job and known-for title in inline lists.
QString LinkRow(const QString& path, const QString& name, const QStringList& line, const QStringList& subLine)
{
    // The kind ends the class name, "tl" for the first line and "stl" for the second; that suffix
    // is what tells the two lists apart. It is filled in before the items are added, so a percent
    // sign in an item is left alone. No items still give an empty list element.
    const auto list = [](const char* kind, const QStringList& items) {
        QString text = QStringLiteral("<ul class=\"ipc-inline-list ipc-inline-list--show-dividers "
                                      "ipc-metadata-list-summary-item__%1 base\" role=\"presentation\">")
                           .arg(QString::fromLatin1(kind));
        for (const QString& item : items)
            text += QStringLiteral("<li role=\"presentation\" class=\"ipc-inline-list__item\"><label "
                                   "class=\"ipc-metadata-list-summary-item__li\" role=\"button\">")
                    + item + QStringLiteral("</label></li>");
        return text + QStringLiteral("</ul>");
    };
    // Path and name go in as they are, so a caller writes entities itself. The query after the
    // path must not end up in the id.
    return QStringLiteral("<li class=\"ipc-metadata-list-summary-item ipc-metadata-list-summary-item--click "
                          "find-result-item find-title-result\"><div class=\"ipc-metadata-list-summary-item__c\">"
                          "<img alt=\"x\" class=\"ipc-image\" src=\"http://imdb.localhost/p._V1_UX32_.jpg\">"
                          "<a class=\"ipc-metadata-list-summary-item__t\" role=\"button\" href=\"")
           + path + QStringLiteral("?ref_=fn_al_1\">") + name + QStringLiteral("</a>") + list("tl", line)
           + list("stl", subLine) + QStringLiteral("</div></li>\n");
}

// The page's JSON data with the results of a find page.
QString FindData(const QString& titleResults, const QString& nameResults)
{
    // Each argument is the inside of a JSON array: objects separated by commas, or nothing for an
    // empty result list. The text is not escaped or checked, so it has to be valid JSON already.
    return QStringLiteral("<script id=\"__NEXT_DATA__\" type=\"application/json\">{\"props\":{\"pageProps\":"
                          "{\"findPageMeta\":{\"searchTerm\":\"matrix\"},\"titleResults\":{\"results\":[")
           + titleResults + QStringLiteral("]},\"nameResults\":{\"results\":[") + nameResults
           + QStringLiteral("]}}}}</script>\n");
}

} // namespace

// The find pages of late 2022 and 2023 name each row in a title link; a
// person's row lists the job and a known-for title.
TEST(ImdbSearchPage, TitleLinkRows)
{
    // The first inline list holds the year and, for some rows, the kind after it. "Video Game" as
    // second item drops its row, while "TV Series" stays and does not run into the year.
    const QString titles = SearchPage({
        LinkRow(QStringLiteral("/title/tt0133093/"), QStringLiteral("The Matrix &amp; Co"), List({"1999"}),
                List({"Keanu Reeves, Laurence Fishburne"})),
        LinkRow(QStringLiteral("/title/tt0277828/"), QStringLiteral("Enter the Matrix"), List({"2003", "Video Game"}),
                {}),
        LinkRow(QStringLiteral("/title/tt0106062/"), QStringLiteral("Matrix"), List({"1993\u20131993", "TV Series"}),
                List({"Nick Mancuso"})),
    });
    ImdbSearchRows rows = ReadImdbSearchPage(titles, false);
    EXPECT_EQ(rows.ids, List({"0133093", "0106062"}));
    EXPECT_EQ(rows.titles, List({"The Matrix & Co", "Matrix"}));
    EXPECT_EQ(rows.years, List({"1999", "1993\u20131993"}));
    // The width 32 in these rows becomes the same 71 as the 67 of the other layout, so the result
    // does not depend on the size the page uses.
    EXPECT_EQ(rows.imageUrls, List({"http://imdb.localhost/p._V1_UX71_.jpg", "http://imdb.localhost/p._V1_UX71_.jpg"}));

    // People are listed in the names section of a people search.
    const QString people = QStringLiteral("<html><body><section data-testid=\"find-results-section-name\"><ul>")
                           + LinkRow(QStringLiteral("/name/nm0000206/"), QStringLiteral("Keanu Reeves"),
                                     List({"Actor"}), List({"The Matrix (1999)"}))
                           + LinkRow(QStringLiteral("/name/nm0905154/"), QStringLiteral("Lana Wachowski"),
                                     List({"Director"}), List({"The Matrix (1999)"}))
                           + QStringLiteral("</ul></section></body></html>");
    // The job comes from the first list and only decides whether the row is taken. The known-for
    // title in the second list becomes the description.
    rows = ReadImdbSearchPage(people, true);
    EXPECT_EQ(rows.ids, List({"0000206"}));
    EXPECT_EQ(rows.titles, List({"Keanu Reeves"}));
    EXPECT_EQ(rows.descriptions, List({"The Matrix (1999)"}));
    EXPECT_EQ(rows.years, List({""}));
}

// A people search on a find page of the results table (2017 to 2022): what
// a person is known for is in parentheses after the name.
TEST(ImdbSearchPage, ResultsTablePeopleRows)
{
    // The id stands in two places of the row, in the photo's link and in the name's, and one arg()
    // call fills both.
    const auto row = [](const char* id, const char* name, const char* knownFor) {
        return QStringLiteral("<tr class=\"findResult odd\"> <td class=\"primary_photo\"> <a href=\"/name/nm%1/?ref_=fn_nm_nm_1\" "
                              "><img src=\"https://m.media-amazon.com/images/M/p._V1_UY44_CR1,0,32,44_AL_.jpg\" /></a> </td> "
                              "<td class=\"result_text\"> <a href=\"/name/nm%1/?ref_=fn_nm_nm_1\" >%2</a> %3 </td> </tr>")
            .arg(QString::fromLatin1(id), QString::fromUtf8(name), QString::fromUtf8(knownFor));
    };
    // The known-for text holds parentheses of its own, so the year's closing one must not end it.
    // From "(Actor, The Matrix (1999))" the job, its comma, the link tags and the outer pair go,
    // which leaves "The Matrix (1999)". The writer's row is dropped.
    const QString page = QStringLiteral("<html><body><table class=\"findList\">")
                         + row("0000206", "Keanu Reeves", "(Actor, <a href=\"/title/tt0133093/?ref_=fn_nm_nm_1a\" >The "
                                                          "Matrix</a> (1999))")
                         + row("0905154", "Lana Wachowski", "(Writer, <a href=\"/title/tt0133093/\" >The Matrix</a> (1999))")
                         + row("0005251", "Carrie-Anne Moss", "(Actress, Memento (2000))")
                         + QStringLiteral("</table></body></html>");
    const ImdbSearchRows rows = ReadImdbSearchPage(page, true);
    EXPECT_EQ(rows.ids, List({"0000206", "0005251"}));
    EXPECT_EQ(rows.titles, List({"Keanu Reeves", "Carrie-Anne Moss"}));
    EXPECT_EQ(rows.descriptions, List({"The Matrix (1999)", "Memento (2000)"}));
    // With a crop in the address, the size and the crop box both change: 32 by 44 becomes 98 by
    // 98.
    EXPECT_EQ(rows.imageUrls.first(), QStringLiteral("https://m.media-amazon.com/images/M/p._V1_UY98_CR3,0,98,98_AL_.jpg"));
}

// The page's own JSON data is read before its markup; data without results
// of the kind asked for leaves the markup to be read.
TEST(ImdbSearchPage, PageDataBeforeMarkup)
{
    // Five title records, two of which count. The video game is dropped for its type, one record
    // has an empty id, and the last has an id but no name. The name with an entity shows that text
    // from the data is decoded as well.
    const QString data = FindData(
        QStringLiteral("{\"id\":\"tt0133093\",\"titleNameText\":\"The Matrix\",\"titleReleaseText\":\"1999\","
                       "\"titleTypeText\":\"\",\"titlePosterImageModel\":{\"url\":\"https://m.media-amazon.com/"
                       "images/M/a._V1_.jpg\",\"maxHeight\":1200}},"
                       "{\"id\":\"tt0277828\",\"titleNameText\":\"Enter the Matrix\",\"titleReleaseText\":\"2003\","
                       "\"titleTypeText\":\"Video Game\"},"
                       "{\"id\":\"tt0106062\",\"titleNameText\":\"Matrix &amp; Co\",\"titleReleaseText\":"
                       "\"1993\u20131993\",\"titleTypeText\":\"TV Series\"},"
                       "{\"id\":\"\",\"titleNameText\":\"no id\"},{\"id\":\"tt0000001\"}"),
        QStringLiteral("{\"id\":\"nm0000206\",\"displayNameText\":\"Keanu Reeves\",\"knownForJobCategory\":"
                       "\"Actor\",\"knownForTitleText\":\"The Matrix\",\"knownForTitleYear\":\"1999\","
                       "\"avatarImageModel\":{\"url\":\"https://m.media-amazon.com/images/M/k._V1_.jpg\"}},"
                       "{\"id\":\"nm0905154\",\"displayNameText\":\"Lana Wachowski\",\"knownForJobCategory\":"
                       "\"Director\",\"knownForTitleText\":\"The Matrix\"}"));
    // Id and name differ from those in the data, so the result tells which of the two sources was
    // read.
    const QString markup = SearchPage({SearchRow(QStringLiteral("1111111"), QStringLiteral("From the markup"),
                                                 QStringLiteral("2000"), QString())});
    // The data goes in at the markup's first line break and the rest follows, so a single page
    // offers both sources.
    const QString page = markup.left(markup.indexOf(u'\n')) + data + markup.mid(markup.indexOf(u'\n'));

    ImdbSearchRows rows = ReadImdbSearchPage(page, false);
    EXPECT_EQ(rows.ids, List({"0133093", "0106062"}));
    EXPECT_EQ(rows.titles, List({"The Matrix", "Matrix & Co"}));
    EXPECT_EQ(rows.years, List({"1999", "1993\u20131993"}));
    // An address from the data is taken over without a size part being added, and a record without
    // a poster gives an empty entry.
    EXPECT_EQ(rows.imageUrls, List({"https://m.media-amazon.com/images/M/a._V1_.jpg", ""}));
    EXPECT_EQ(rows.descriptions, List({" ", " "}));

    // The same page read for people uses the other result list. The known-for title and year are
    // separate values there and are joined to "The Matrix (1999)".
    rows = ReadImdbSearchPage(page, true);
    EXPECT_EQ(rows.ids, List({"0000206"}));
    EXPECT_EQ(rows.descriptions, List({"The Matrix (1999)"}));
    EXPECT_EQ(rows.imageUrls, List({"https://m.media-amazon.com/images/M/k._V1_.jpg"}));

    // Both result lists are there but empty. This must not pass for a search without hits, so the
    // row in the markup is returned.
    const QString noResults = markup.left(markup.indexOf(u'\n')) + FindData(QString(), QString())
                              + markup.mid(markup.indexOf(u'\n'));
    EXPECT_EQ(ReadImdbSearchPage(noResults, false).titles, List({"From the markup"}));
}

TEST(ImdbSearchPage, QueryIsCutAtEightyCharactersAndEncoded)
{
    // Three characters and 97 more make 100, of which 80 are kept: the first three and 77 times x.
    // The cut comes before the encoding, so the longer forms "%C3%84" and "%26" take nothing from
    // the limit.
    const QString query = QString::fromUtf8("\u00c4 &") + QString(97, u'x');
    EXPECT_EQ(ImdbSearchPath(query, false), QStringLiteral("/find?s=tt&q=%C3%84+%26") + QString(77, u'x'));
    // The "s" parameter carries the kind of search, "tt" for titles and "nm" for people.
    EXPECT_EQ(ImdbSearchPath(QStringLiteral("a?b#"), true), QStringLiteral("/find?s=nm&q=a%3Fb%23"));
}

TEST(ImdbTitlePage, NewerLayoutGivesEveryValue)
{
    // The default page and default options are the base that the other title page tests vary.
    const ImdbTitlePageValues v = ReadImdbTitlePage(TitlePage({}), ImdbTitleOptions{}, kSite);
    EXPECT_TRUE(v.hasJsonLd);
    EXPECT_EQ(v.titles.original, QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(v.titles.english, QStringLiteral("The Runner"));
    EXPECT_EQ(v.titles.local, QString());
    EXPECT_EQ(v.plot, QStringLiteral("A runner & achase."));
    EXPECT_EQ(v.coverUrl, QStringLiteral("http://imdb.localhost/poster._V1_.jpg"));
    EXPECT_FALSE(v.series);
    EXPECT_EQ(v.genreCodes, QStringLiteral("AD"));
    EXPECT_EQ(v.directors, List({"Lana One", "Lilly Two"}));
    EXPECT_TRUE(v.needDirectors);
    EXPECT_EQ(v.runningTime, 105);
    EXPECT_DOUBLE_EQ(v.rating, 8.7);
    EXPECT_DOUBLE_EQ(v.votes, 1234567);
    EXPECT_EQ(v.certificationCandidate, QStringLiteral("R"));
    EXPECT_EQ(v.tags, List({"Cyberpunk", "Rock & Roll"}));
    // A known country is returned with a leading "#", while countryCode keeps the bare code from
    // the page.
    EXPECT_EQ(v.country, QStringLiteral("#DE"));
    EXPECT_EQ(v.countryCode, QStringLiteral("DE"));
    EXPECT_EQ(v.year, QStringLiteral("1999"));
    EXPECT_EQ(v.languages, QStringLiteral("EG"));
    EXPECT_EQ(v.colorCode, 1);
    EXPECT_EQ(v.trailerUrl, kSite + QStringLiteral("/video/vi123/?ref_=tt"));
    EXPECT_EQ(v.metascore, 73);
    // The home page is read from the older links only, and this page has none.
    EXPECT_EQ(v.homepage, QString());
    EXPECT_EQ(ReadImdbCoverUrl(TitlePage({})), QStringLiteral("http://imdb.localhost/poster._V1_.jpg"));
}

TEST(ImdbTitlePage, OptionsAndVariants)
{
    ImdbTitleOptions options;
    // With this language the page's own name is also taken as the local title, which stays empty
    // under the default options.
    options.language = 2;
    options.importTags = false;
    // The page names two directors, so asking for two leaves nothing to look up. Under the default
    // options the same two names leave needDirectors true.
    options.directorsToImport = 2;
    options.overriddenGenres = List({"Fighting"});
    TitlePageParts series;
    series.type = QStringLiteral("TVSeries");
    // "drama" repeats "Drama" in another case and must not add a second D, so four ids give three
    // codes.
    series.genres = QStringLiteral("{\"id\":\"Action\"},{\"id\":\"Drama\"},{\"id\":\"Crime\"},{\"id\":\"drama\"}");
    // A code of four letters, as ISO 3166-3 gives to former countries, is mapped like a current
    // one, here to "#UA".
    series.countryCode = QStringLiteral("SUHH");
    series.trailer = false;
    // Without an alternate name the English title falls back to the page's main name, so all three
    // titles are the same.
    series.alternateName.clear();
    const ImdbTitlePageValues v = ReadImdbTitlePage(TitlePage(series), options, kSite);
    EXPECT_TRUE(v.series);
    EXPECT_EQ(v.genreCodes, QStringLiteral("#D!"));
    EXPECT_TRUE(v.tags.isEmpty());
    EXPECT_EQ(v.directors, List({"Lana One", "Lilly Two"}));
    EXPECT_FALSE(v.needDirectors);
    EXPECT_EQ(v.runningTime, 105);  // without a trailer the one duration is the title's
    EXPECT_EQ(v.country, QStringLiteral("#UA"));
    EXPECT_EQ(v.titles.original, QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(v.titles.english, QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(v.titles.local, QString::fromUtf8("Der L\u00e4ufer"));

    // A code without a mapping is returned as it stands, and the missing "#" tells it from a known
    // one.
    TitlePageParts unknownCountry;
    unknownCountry.countryCode = QStringLiteral("XQ");
    EXPECT_EQ(ReadImdbTitlePage(TitlePage(unknownCountry), {}, kSite).country, QStringLiteral("XQ"));

    struct Case { const char* duration; int minutes; };
    // Hours count sixty minutes, so "PT1H45M" is 60 + 45 = 105. Minutes may go past 59, a letter
    // without digits before it counts as nothing, and a total too large for an int is held at
    // 2147483647 and does not wrap.
    for (const Case c : {Case{"PT1H45M", 105}, Case{"PT2H", 120}, Case{"PT95M", 95}, Case{"", 0}, Case{"PTH", 0},
                         Case{"PT99999999999H5M", 2147483647}})
        EXPECT_EQ(ImdbDurationMinutes(QString::fromUtf8(c.duration)), c.minutes) << c.duration;
}

TEST(ImdbTitlePage, WithoutJsonLdOnlyTheOlderLinksAreRead)
{
    TitlePageParts parts;
    parts.jsonLd = false;
    parts.olderLinks = true;
    const ImdbTitlePageValues v = ReadImdbTitlePage(TitlePage(parts), {}, kSite);
    EXPECT_FALSE(v.hasJsonLd);
    EXPECT_TRUE(v.titles.english.isEmpty());
    EXPECT_TRUE(v.directors.isEmpty());
    // No director was read, yet the flag stays false: without the JSON-LD block the page does not
    // ask for a look-up.
    EXPECT_FALSE(v.needDirectors);
    EXPECT_TRUE(v.year.isEmpty());
    EXPECT_TRUE(v.genreCodes.isEmpty());
    EXPECT_EQ(v.metascore, 0);
    EXPECT_EQ(v.trailerUrl, kSite + QStringLiteral("/video/old/?a=1&b=2"));
    EXPECT_EQ(v.homepage, QStringLiteral("https://runner.example/home"));
    EXPECT_EQ(ReadImdbCoverUrl(TitlePage(parts)), QString());

    // The newer trailer wins; the home page still comes from the older links.
    parts.jsonLd = true;
    const ImdbTitlePageValues both = ReadImdbTitlePage(TitlePage(parts), {}, kSite);
    EXPECT_EQ(both.trailerUrl, kSite + QStringLiteral("/video/vi123/?ref_=tt"));
    EXPECT_EQ(both.homepage, QStringLiteral("https://runner.example/home"));

    // The script block has no image, and the "image" text after it lies outside the block, so it
    // must not be taken for the cover.
    EXPECT_EQ(ReadImdbCoverUrl(QStringLiteral("<script type=\"application/ld+json\">{\"a\":1}</script>"
                                              "<p>\"image\":\"x\"</p>")),
              QString());
}

TEST(ImdbTitlePage, RatingsLookUpReadsTheTitlePage)
{
    const ImdbRatingValues r = ReadImdbRatings(TitlePage({}));
    EXPECT_DOUBLE_EQ(r.rating, 8.7);
    EXPECT_DOUBLE_EQ(r.votes, 1234567);
    EXPECT_EQ(r.metascore, 73);
    // The search for the score stays close to its key. A "score" a hundred characters further on
    // is not taken as the metascore, and the value stays 0.
    EXPECT_EQ(ReadImdbRatings(QStringLiteral("{\"metascore\":{") + QString(100, u'x') + QStringLiteral("\"score\":5,\""))
                  .metascore,
              0);
}

TEST(ImdbTitlePage, SubPages)
{
    EXPECT_EQ(ReadImdbPlotSummary(PlotSummaryPage()), QStringLiteral("The longer \"summary\"."));
    // The first entry of the list is not used as the longer summary, so a list with a single one
    // gives an empty text.
    EXPECT_EQ(ReadImdbPlotSummary(QStringLiteral("<ul class=\"ipl-zebra-list\"><li><p>only</p></li></ul>")), QString());
    EXPECT_EQ(ReadImdbTagline(TaglinePage()), QStringLiteral("Free your mind & run"));
    // The same page gives each country its own rating. A country without a usable one gives an
    // empty text and not the rating of another.
    EXPECT_EQ(ReadImdbCertification(ParentalGuidePage(), QStringLiteral("Germany")), QStringLiteral("16"));
    EXPECT_EQ(ReadImdbCertification(ParentalGuidePage(), QStringLiteral("Austria")), QStringLiteral("14"));
    EXPECT_EQ(ReadImdbCertification(ParentalGuidePage(), QStringLiteral("France")), QString());
    EXPECT_EQ(ReadImdbCertification(ParentalGuidePage(), QStringLiteral("Spain")), QString());
    EXPECT_EQ(ReadImdbStudio(CompanyCreditsPage()), QStringLiteral("Village & Roadshow"));
    // The label class alone is not enough: a link with it but without the rest of the company page
    // names no studio.
    EXPECT_EQ(ReadImdbStudio(QStringLiteral("<a class=\"ipc-metadata-list-item__label\">X</a>")), QString());
}

// The plot summary page of 2023 on: the summaries in the page's JSON data
// and in its summaries list, each item's text followed by its author.
TEST(ImdbTitlePage, PlotSummaryPageOf2023)
{
    // The author stands in the same inner element as the text, inside a span. The reader has to
    // stop before that span, or the dash and the author's name would end up in the summary.
    const auto item = [](const char* text, const char* author) {
        return QStringLiteral("<li role=\"presentation\" class=\"ipc-metadata-list__item\" data-testid=\"list-item\">"
                              "<div class=\"ipc-metadata-list-item__content-container\"><div class=\"ipc-html-content "
                              "ipc-html-content--base\" role=\"presentation\"><div class=\"ipc-html-content-inner-div\" "
                              "role=\"presentation\">")
               + QString::fromUtf8(text)
               + QStringLiteral("<span style=\"display:block\" data-reactroot=\"\"><br/>\u2014<a class=\"ipc-link\" "
                                "href=\"/search/title/?plot_author=x\">")
               + QString::fromUtf8(author) + QStringLiteral("</a></span></div></div></div></li>");
    };
    // The id is filled in on the opening part only, before the items are joined on, so a percent
    // sign in a summary is not taken for a placeholder.
    const auto section = [](const char* id, const QString& items) {
        return QStringLiteral("<div data-testid=\"sub-section-%1\" class=\"sc-f65f65be-0\"><ul class=\"ipc-metadata-list "
                              "ipc-metadata-list--dividers-between meta-data-list-full\" role=\"presentation\">")
                   .arg(QString::fromLatin1(id))
               + items + QStringLiteral("</ul></div>");
    };
    // The second of the three summaries is the one expected. Its entities are decoded, and the
    // tags around "with" vanish without taking the spaces beside them.
    const QString markup =
        QStringLiteral("<html><body>")
        + section("summaries", item("Short one.", "Outline") + item("The longer &quot;summary&quot;, <i>with</i> a tag.", "fan")
                                   + item("A third.", "another"))
        + section("synopsis", item("The whole story.", "x")) + QStringLiteral("</body></html>");
    EXPECT_EQ(ReadImdbPlotSummary(markup), QStringLiteral("The longer \"summary\", with a tag."));
    EXPECT_EQ(ReadImdbPlotSummary(QStringLiteral("<html><body>") + section("summaries", item("Only one.", "a"))
                                  + section("synopsis", item("The whole story.", "x")) + QStringLiteral("</body></html>")),
              QString()) << "one summary, and the synopsis is no summary";

    // "categories" occurs twice, first inside the title type, so the right list has to be found by
    // its "summaries" entry. Each of the two line breaks in the text turns into one space, hence
    // the double space in the expected value.
    const QString data = QStringLiteral(
        "<script id=\"__NEXT_DATA__\" type=\"application/json\">{\"props\":{\"pageProps\":{\"contentData\":{"
        "\"entityMetadata\":{\"titleType\":{\"categories\":[{\"id\":\"movie\"}]}},\"categories\":["
        "{\"id\":\"summaries\",\"name\":\"Summaries\",\"section\":{\"items\":[{\"id\":\"po1\",\"htmlContent\":"
        "\"Short one.\"},{\"id\":\"po2\",\"htmlContent\":\"From the data &amp; whole.<br/><br/>Second part.\","
        "\"userName\":\"fan\"}]}},{\"id\":\"synopsis\",\"section\":{\"items\":[{\"htmlContent\":\"Story\"}]}}]}}}}"
        "</script>");
    // The data stands after the whole markup here and still wins, so its place in the page does
    // not matter.
    EXPECT_EQ(ReadImdbPlotSummary(markup + data), QStringLiteral("From the data & whole.  Second part."));
}

TEST(ImdbTitlePage, TitleCandidatesAndChoice)
{
    TitlePageParts english;
    english.name = QStringLiteral("The Runner");
    english.alternateName = QStringLiteral("Der L&#228;ufer");
    // The three values are the original, English and local title, in that order. The first two are
    // there to be overwritten.
    ImdbTitleCandidates titles{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("L")};
    // For a US title the page's main name is the English one and the alternate name the original.
    // For any other country, as with "DE" below, the two change places. The local title is not
    // touched by either call.
    ApplyImdbEnglishPage(TitlePage(english), QStringLiteral("US"), titles);
    EXPECT_EQ(titles.english, QStringLiteral("The Runner"));
    EXPECT_EQ(titles.original, QString::fromUtf8("Der L\u00e4ufer"));
    ApplyImdbEnglishPage(TitlePage(english), QStringLiteral("DE"), titles);
    EXPECT_EQ(titles.original, QStringLiteral("The Runner"));
    EXPECT_EQ(titles.english, QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(titles.local, QStringLiteral("L"));

    struct Case {
        ImdbTitleCandidates titles;
        // Both choices count 0 for the original, 1 for the English and 2 for the local title; an
        // alternative of 3 means none. If the original is empty, the title falls back to the
        // English one and then to the local one.
        int titleType, alternativeType;
        // The alternative's type follows the choice made, not the text found: with an empty
        // original, the choice 0 gives the text "E" but keeps "#O". For the local title the type
        // ends in a letter for the country's language, "#LG" for German.
        const char *title, *alternative, *type;
    };
    const ImdbTitleCandidates all{QStringLiteral("O"), QStringLiteral("E"), QStringLiteral("L")};
    const Case cases[] = {
        {all, 0, 1, "O", "E", "#E"},
        {all, 1, 0, "E", "O", "#O"},
        {all, 2, 2, "L", "", ""},  // equal to the title: dropped with its type
        {all, 1, 2, "E", "L", "#LG"},
        {all, 0, 0, "O", "", ""},
        {all, 1, 3, "E", "", ""},
        {{QString(), QStringLiteral("E"), QStringLiteral("L")}, 0, 0, "E", "", ""},
        {{QString(), QString(), QStringLiteral("L")}, 0, 0, "L", "", ""},
        {{QString(), QStringLiteral("E"), QStringLiteral("L")}, 2, 0, "L", "E", "#O"},
    };
    for (const Case& c : cases) {
        ImdbTitleOptions options;
        options.titleType = c.titleType;
        options.alternativeTitleType = c.alternativeType;
        options.country = 1;  // Austria: German
        const ImdbChosenTitles chosen = ChooseImdbTitles(c.titles, options);
        const QString row = QStringLiteral("%1/%2").arg(c.titleType).arg(c.alternativeType);
        EXPECT_EQ(chosen.title, QString::fromUtf8(c.title)) << row.toStdString();
        EXPECT_EQ(chosen.englishTitle, c.titles.english);
        EXPECT_EQ(chosen.alternativeTitle, QString::fromUtf8(c.alternative)) << row.toStdString();
        EXPECT_EQ(chosen.alternativeTitleType, QString::fromUtf8(c.type)) << row.toStdString();
    }
}

TEST(ImdbCredits, NewerLayoutPeople)
{
    const QString credits = NewerCredits();
    EXPECT_EQ(ReadImdbDirectors(credits, 5), List({"Lana One", "Lilly Two", "Third & Co"}));
    // The limit cuts the list in page order. With 5, more than the page has, all three names are
    // returned and nothing is filled up.
    EXPECT_EQ(ReadImdbDirectors(credits, 2), List({"Lana One", "Lilly Two"}));
    EXPECT_EQ(ReadImdbWriters(credits, 5), List({"Ann Writer", "Bob Writer"}));
    EXPECT_EQ(ReadImdbWriters(credits, 1), List({"Ann Writer"}));
    EXPECT_EQ(ReadImdbComposers(credits), List({"Don Music"}));
}

TEST(ImdbCredits, NewerLayoutCastAndReserve)
{
    const QString credits = NewerCredits();
    // Used as a template: arg() returns a new string each time and leaves the "%1" here in place.
    const QString photo = QStringLiteral("http://imdb.localhost/p%1._V1_UX67_.jpg");

    // With true as last argument, members with a photo go first. "One Actor" leads the page but
    // has none, and since three others fill the places, that name is left out.
    const ImdbCast first = ReadImdbCast(credits, 3, true);
    EXPECT_EQ(first.names, List({"Two Actor", "Three & Actor*", "Four Actor"}));
    EXPECT_EQ(first.ids, List({"0000012", "0000013", "0000014"}));
    // Names are decoded but characters are not: the entity in the second one is still there,
    // beside a name with a plain ampersand.
    EXPECT_EQ(first.characters, List({"Trinity", "Mor&amp;", "Agent"}));
    EXPECT_EQ(first.photoUrls, QStringList({photo.arg("0000012"), photo.arg("0000013"), photo.arg("0000014")}));

    // With false the page order alone counts, so the member without a photo keeps the first place
    // and gets an empty address to keep the lists in step.
    const ImdbCast inOrder = ReadImdbCast(credits, 3, false);
    EXPECT_EQ(inOrder.names, List({"One Actor", "Two Actor", "Three & Actor*"}));
    EXPECT_EQ(inOrder.photoUrls, QStringList({QString(), photo.arg("0000012"), photo.arg("0000013")}));
    EXPECT_FALSE(inOrder.hasPhoto(0));
    EXPECT_TRUE(inOrder.hasPhoto(1));
    // An index past the end answers false, so a caller need not check the count first.
    EXPECT_FALSE(inOrder.hasPhoto(7));
    EXPECT_EQ(inOrder.findByName(QStringLiteral("Two Actor")), 1);
    // The look-up compares names exactly, case included, and gives -1 if there is no match.
    EXPECT_EQ(inOrder.findByName(QStringLiteral("two actor")), -1);

    // The reserve fills the places left in page order; an id that is not
    // digits keeps its member but not the photo.
    const ImdbCast all = ReadImdbCast(credits, 6, true);
    EXPECT_EQ(all.names, List({"Two Actor", "Three & Actor*", "Four Actor", "One Actor", "Bad Id"}));
    EXPECT_EQ(all.ids[4], QStringLiteral("../../x"));
    EXPECT_EQ(all.photoUrls[3], QString());
    EXPECT_EQ(all.photoUrls[4], QString());
    EXPECT_EQ(all.characters[4], QStringLiteral("Ghost"));

    // A limit of zero gives an empty cast; it does not mean "no limit".
    EXPECT_EQ(ReadImdbCast(credits, 0, true).count(), 0);
}

TEST(ImdbCredits, OlderLayout)
{
    const QString credits = OlderCredits();
    EXPECT_EQ(ReadImdbDirectors(credits, 5), List({"Lana One", "Lilly Two"}));
    EXPECT_EQ(ReadImdbWriters(credits, 5), List({"Ann Writer", "Bob & Writer"}));
    EXPECT_EQ(ReadImdbComposers(credits), List({"Don Music", "Eve Music"}));

    // The photo rule holds for this layout too: "Two Actor" moves ahead of "One Actor", who has
    // none.
    const ImdbCast cast = ReadImdbCast(credits, 5, true);
    EXPECT_EQ(cast.names, List({"Two Actor", "One Actor*"}));
    EXPECT_EQ(cast.ids, List({"0000012", "0000011"}));
    EXPECT_EQ(cast.photoUrls, List({"http://imdb.localhost/p12._V1_UY44_.jpg", ""}));
    // The character text keeps all that stands in its cell, the notes, the number of episodes and
    // the year included.
    EXPECT_EQ(cast.characters, List({"Trinity /#2 (uncredited), 5 episodes, 2001", "Neo"}));

    // The table reader gives the rows as they stand: page order, no limit argument, no preference
    // for photos, and the name without the "*" that ReadImdbCast adds for the same actor.
    const ImdbCast table = ReadImdbCastTable(credits);
    EXPECT_EQ(table.names, List({"One Actor", "Two Actor"}));
    EXPECT_EQ(table.ids, List({"0000011", "0000012"}));
    EXPECT_EQ(table.photoUrls, List({"", "http://imdb.localhost/p12._V1_UY44_.jpg"}));
}

// The older cast table of a stranger's page: rows of one kind only are read
// in one pass (each row used to look for the other kind to the page's end),
// and no more than kMaxImdbCastTableRows rows are taken.
TEST(ImdbCredits, CastTableRowsAreReadOnceAndBounded)
{
    // With alternate off all rows are "odd", and the only "even" one stands after the end of the
    // table. That row must not be read, so "After" would show up as one member too many and as the
    // last name.
    const auto page = [](int rows, bool alternate) {
        QString text = QStringLiteral("<table class=\"cast_list\">");
        for (int i = 0; i < rows; ++i)
            text += QStringLiteral("<tr class=\"%1\"><td><a href=\"/name/nm%2/\">Actor %2</a></td></tr>\n")
                        .arg(QLatin1String(alternate && i % 2 ? "even" : "odd"))
                        .arg(i);
        return text + QStringLiteral("</table><tr class=\"even\"><a href=\"/name/nm9/\">After</a></tr>");
    };
    // Both passes need kMaxImdbCastTableRows to be at least 3000, or the cap would cut them short.
    for (const bool alternate : {false, true}) {
        const ImdbCast cast = ReadImdbCastTable(page(3000, alternate));
        ASSERT_EQ(cast.count(), 3000) << alternate;
        EXPECT_EQ(cast.names.front(), QStringLiteral("Actor 0"));
        EXPECT_EQ(cast.names.back(), QStringLiteral("Actor 2999"));
        EXPECT_EQ(cast.ids.back(), QStringLiteral("2999"));
    }
    const ImdbCast capped = ReadImdbCastTable(page(kMaxImdbCastTableRows + 500, true));
    ASSERT_EQ(capped.count(), kMaxImdbCastTableRows);
    // Numbering starts at 0, so the last row taken carries the cap minus one. This shows that the
    // rows dropped are those at the end.
    EXPECT_EQ(capped.names.back(), QStringLiteral("Actor %1").arg(kMaxImdbCastTableRows - 1));
}

TEST(ImdbCredits, MatchingCloseTagPersonPageAndKeys)
{
    // The start must be the place of an opening tag, and the end is the place of the matching
    // close tag's last character. In the first row that tag fills places 14 to 18, hence 18.
    // Nested tags of the same name are counted, so an inner close tag does not end the outer
    // element; with no match the answer is -1.
    struct Case { const char* text; qsizetype start; qsizetype end; };
    const Case cases[] = {
        {"<tr><td>a</td></tr>x", 0, 18},
        {"<tr class=\"a\"><tr></tr></tr>", 0, 27},
        {"<tr><tr></tr>", 0, -1},
        {"<tr", 0, -1},
        {"x<tr>", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindMatchingCloseTag(QString::fromUtf8(c.text), c.start), c.end) << c.text;

    const ImdbPerson person = ReadImdbPersonPage(PersonPage());
    EXPECT_TRUE(person.found);
    EXPECT_EQ(person.name, QStringLiteral("Keanu Reeves"));
    EXPECT_EQ(person.photoUrl, QStringLiteral("http://imdb.localhost/k._V1_.jpg"));
    // A page without a person is told by the flag, and its photo address stays empty.
    const ImdbPerson none = ReadImdbPersonPage(QStringLiteral("<html>Page not found</html>"));
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.photoUrl.isEmpty());

    // The "nm" in front is optional. If anything but digits follows, the result is empty and not
    // the digits that could be picked out.
    EXPECT_EQ(ImdbPersonDigits(QStringLiteral("nm0000206")), QStringLiteral("0000206"));
    EXPECT_EQ(ImdbPersonDigits(QStringLiteral("0000206")), QStringLiteral("0000206"));
    EXPECT_EQ(ImdbPersonDigits(QStringLiteral("nm../x")), QString());
    EXPECT_EQ(ImdbPersonDigits(QString()), QString());
}

TEST(ImdbAwardsAndChart, AwardsCode)
{
    // The code has a fixed width: "O" with two numbers of two digits, then "G" and "B" with one
    // each. Counts of zero are written out, so "O0205G01B00" holds 2, 5, 1 and 0.
    EXPECT_EQ(ImdbAwardsCode(AwardsPage(false, true)), QStringLiteral("O0205G01B00"));
    EXPECT_EQ(ImdbAwardsCode(AwardsPage(true, true)), QStringLiteral("O0205G01B01"));
    EXPECT_EQ(ImdbAwardsCode(AwardsPage(true, false)), QStringLiteral("O0000G00B00"));
    // Event and outcome both have to match for an entry to count.
    EXPECT_EQ(CountImdbAwards(AwardsPage(true, true), QStringLiteral("Golden Globes, USA"), QStringLiteral("Nominee")), 1);
}

TEST(ImdbAwardsAndChart, Top250RankAndList)
{
    const QString chart = ChartPage();
    // Ranks start at 1. A title that is not in the chart gives 0, as an empty id does, which keeps
    // it apart from the -1 for a page that is no chart.
    EXPECT_EQ(ReadImdbTop250Rank(chart, QStringLiteral("0111161")), 1);
    EXPECT_EQ(ReadImdbTop250Rank(chart, QStringLiteral("0068646")), 2);
    EXPECT_EQ(ReadImdbTop250Rank(chart, QStringLiteral("0133093")), 16);
    EXPECT_EQ(ReadImdbTop250Rank(chart, QStringLiteral("1234567")), 0);
    EXPECT_EQ(ReadImdbTop250Rank(chart, QString()), 0);
    // A page that is no chart (a notice, nothing) gives no rank at all.
    EXPECT_EQ(ReadImdbTop250Rank(QStringLiteral("<html>Service unavailable</html>"), QStringLiteral("0111161")), -1);
    EXPECT_EQ(ReadImdbTop250Rank(QString(), QStringLiteral("0111161")), -1);

    const QStringList list = ReadImdbTop250List(chart);
    // Places without a readable id are kept as empty entries, so an index plus one is the rank.
    // The title at index 15 is therefore number 16, as in the rank look-up above.
    ASSERT_EQ(list.size(), 16);
    EXPECT_EQ(list[0], QStringLiteral("0111161"));
    EXPECT_EQ(list[1], QStringLiteral("0068646"));
    EXPECT_EQ(list[2], QString());
    EXPECT_EQ(list[15], QStringLiteral("0133093"));
    EXPECT_EQ(FindInTop250List(list, QStringLiteral("0111161")), 1);
    EXPECT_EQ(FindInTop250List(list, QStringLiteral("0133093")), 16);
    // Not found is -1 here, where ReadImdbTop250Rank gives 0 for a title missing from a chart.
    EXPECT_EQ(FindInTop250List(list, QStringLiteral("9")), -1);
    // The list has empty entries, the one at index 2 among them. An empty id must not match one of
    // them and come out as rank 3.
    EXPECT_EQ(FindInTop250List(list, QString()), -1);

    // An item whose link holds no title id is unreadable; its place stays empty.
    QString broken = chart;
    // The quote now ends the link right after "tt00", so no whole title id is left in it.
    broken.replace(QStringLiteral("href=\"/title/tt0068646/"), QStringLiteral("href=\"/title/tt00\"x\"/"));
    EXPECT_EQ(ReadImdbTop250List(broken)[1], QString());
}

// Every page cut at every length: no reader reads outside its text or loops.
TEST(ImdbPages, EveryPageCutShortIsReadSafely)
{
    TitlePageParts older;
    older.olderLinks = true;
    // The pages cover the layouts of the tests above, and the last one is a row of the older
    // results table. A reader for a new layout is only covered once a page of that kind is added
    // here.
    const QStringList pages = {
        SearchPage({SearchRow(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Actor, 1999"),
                              QStringLiteral("a._V1_UX67_.jpg"), true)}),
        TitlePage({}), TitlePage(older), NewerCredits(), OlderCredits(), ChartPage(), AwardsPage(true, true),
        PersonPage(), PlotSummaryPage(), TaglinePage(), ParentalGuidePage(), CompanyCreditsPage(),
        SearchPage({LinkRow(QStringLiteral("/name/nm1/"), QStringLiteral("A"), List({"Actor"}), List({"B (1999)"}))}),
        FindData(QStringLiteral("{\"id\":\"tt1\",\"titleNameText\":\"A\",\"titleReleaseText\":\"1999\"}"),
                 QStringLiteral("{\"id\":\"nm1\",\"displayNameText\":\"A\",\"knownForJobCategory\":\"Actor\"}")),
        QStringLiteral("<table class=\"findList\"><tr class=\"findResult odd\"> <td class=\"primary_photo\"> <a "
                       "href=\"/title/tt0114478/\" ><img src=\"x._V1_UX32_.jpg\" /></a> </td> <td "
                       "class=\"result_text\"> <a href=\"/name/nm0114478/\" >Smoke</a> (Actor, 1995) <br/>aka "
                       "<i>\"S\"</i> </td> </tr></table>"),
    };
    // Adds up what the readers return so that each result is used. The sum itself means little,
    // and a cut page that is no chart even takes 1 off it; a fault shows as a crash or as a run
    // that does not end.
    int read = 0;
    for (const QString& page : pages) {
        // Starts with the empty text and goes up to the whole page. Each page is read once for
        // every length, so the time grows with the square of its size; pages added here should
        // stay short.
        for (qsizetype length = 0; length <= page.size(); ++length) {
            const QString cut = page.left(length);
            read += ReadImdbSearchPage(cut, true).count() + ReadImdbSearchPage(cut, false).count();
            read += ReadImdbTitlePage(cut, {}, kSite).runningTime + ReadImdbRatings(cut).metascore;
            read += int(ReadImdbCoverUrl(cut).size() + ReadImdbPlotSummary(cut).size() + ReadImdbTagline(cut).size());
            read += int(ReadImdbCertification(cut, QStringLiteral("Germany")).size() + ReadImdbStudio(cut).size());
            read += int(ReadImdbWriters(cut, 5).size() + ReadImdbComposers(cut).size()
                        + ReadImdbDirectors(cut, 5).size());
            read += ReadImdbCast(cut, 5, true).count() + ReadImdbCast(cut, 5, false).count()
                    + ReadImdbCastTable(cut).count();
            read += int(ReadImdbPersonPage(cut).name.size()) + ReadImdbTop250Rank(cut, QStringLiteral("0133093"));
            read += int(ReadImdbTop250List(cut).size() + ImdbAwardsCode(cut).size());
            // Steps of 97 keep the number of start places small. They also land in the middle of
            // text, where no tag opens and the function has to answer -1.
            for (qsizetype at = 0; at < cut.size(); at += 97)
                read += int(FindMatchingCloseTag(cut, at) >= 0);
        }
    }
    EXPECT_GT(read, 0);
}
