// Fuzz target: the IMDb page readers, one program per kind of page
// (IMDB_PAGE_KIND): 0 the find page, 1 the title page with every sub-page
// (the input stands for each page of the title), 2 the full credits in both
// layouts and the person page, 3 the awards page, 4 the Top 250 chart. The
// input's first byte sets the options (people search, scraper language and
// country, title types, limits, photo-first); the rest is the page (UTF-8).
// Promises checked beside "no crash, no hang, no leak, no UB":
// - result columns and cast lists run in parallel and keep their limits
//   (100 results; the cast, writer and director counts asked for);
// - a thumbnail is empty or an "_V1_" address; a cast member whose id is not
//   digits has no photo (the id names the photo file);
// - writers are listed once; running time, ranks and award counts are not
//   negative; the colour code is 0, 1 or 2; the year has at most 4 characters;
// - the title parse succeeds exactly when the page has a JSON-LD block that
//   parses;
// - an alternative title never equals the title and has a type exactly when
//   it is set; the awards code has its fixed form, and a page without the
//   awards data gives none;
// - a matching closing tag ends at a '>' after its opening tag;
// - a chart id is digits, and FindInTop250List finds it at its first place.
#include "fuzz/FuzzSupport.h"
#include "scrapers/imdb/ImdbAwardsAndChart.h"
#include "scrapers/imdb/ImdbCredits.h"
#include "scrapers/imdb/ImdbPageData.h"
#include "scrapers/imdb/ImdbSearchPage.h"
#include "scrapers/imdb/ImdbTitle.h"
#include "scrapers/imdb/ImdbTitlePage.h"
#include "scrapers/imdb/PageCuts.h"

#include <QRegularExpression>
#include <QSet>

#include <cstddef>
#include <cstdint>

#ifndef IMDB_PAGE_KIND
#error "IMDB_PAGE_KIND selects the page"
#endif

namespace {

bool IsDigitsOrEmpty(const QString& text)
{
    return text.isEmpty() || IsDigitsText(text);
}

void CheckCast(const ImdbCast& cast, int limit, const char* promise)
{
    const int n = cast.count();
    FuzzCheck(cast.ids.size() == n && cast.photoUrls.size() == n, promise);
    FuzzCheck(cast.characters.isEmpty() || cast.characters.size() == n, promise);
    FuzzCheck(limit < 0 || n <= limit, "the cast keeps its limit");
    for (int i = 0; i < n; ++i)
        FuzzCheck(cast.photoUrls[i].isEmpty() || IsDigitsText(cast.ids[i]), "a member without a digit id has no photo");
}

void CheckUnique(const QStringList& names, const char* promise)
{
    FuzzCheck(QSet<QString>(names.begin(), names.end()).size() == names.size(), promise);
}

void CheckAwardsCode(const QString& code)
{
    static const QRegularExpression form(QStringLiteral("^O\\d{4,}G\\d{2,}B\\d{2,}$"));
    FuzzCheck(form.match(code).hasMatch(), "the awards code has the form O%02d%02dG%02dB%02d");
}

void SearchPage(uint8_t options, const QString& page)
{
    const bool people = (options & 1) != 0;
    const ImdbSearchRows rows = ReadImdbSearchPage(page, people);
    const int n = rows.count();
    FuzzCheck(n <= MaxImdbResults, "at most 100 results");
    FuzzCheck(rows.ids.size() == n && rows.years.size() == n && rows.imageUrls.size() == n
                  && rows.descriptions.size() == n,
              "the result columns run in parallel");
    for (int i = 0; i < n; ++i) {
        FuzzCheck(rows.imageUrls[i].isEmpty() || rows.imageUrls[i].contains(u"_V1_"), "a thumbnail is an _V1_ address");
        if (people)
            FuzzCheck(rows.years[i].isEmpty(), "people have no year");
        else
            FuzzCheck(rows.descriptions[i] == QStringLiteral(" "), "a title's description is a blank");
    }
    FuzzCheck(ImdbSearchPath(page.left(200), people).size() < 2000, "the query is cut");
}

ImdbTitleOptions TitleOptions(uint8_t bits)
{
    ImdbTitleOptions options;
    options.language = (bits & 1) != 0 ? 2 : 0;
    options.country = (bits & 2) != 0 ? 1 : 37;
    options.titleType = (bits >> 2) & 3;
    options.alternativeTitleType = (bits >> 4) & 3;
    options.storyLineType = (bits >> 6) & 1;
    options.importTags = true;
    options.actorsWithPictureFirst = (bits & 0x80) != 0;
    options.actorsToImport = 3;
    options.writersToImport = 2;
    options.directorsToImport = 2;
    return options;
}

void TitlePages(uint8_t bits, const QString& page)
{
    const ImdbTitleOptions options = TitleOptions(bits);
    ImdbTitlePages pages;
    pages.title = pages.plotSummary = pages.taglines = pages.chart = pages.fullCredits = pages.parentalGuide =
        pages.companyCredits = pages.englishTitle = pages.awards = page;
    const ImdbTitle title = CombineImdbTitle(pages, QStringLiteral("0133093"), options, QStringLiteral("https://h"));

    bool hasJsonLd = false;
    ImdbJsonLd(WithoutLineBreaks(page), &hasJsonLd);
    FuzzCheck(title.parsed == hasJsonLd, "the parse succeeds exactly with a JSON-LD block");
    ImdbCast cast;
    cast.names = title.castNames;
    cast.ids = title.castIds;
    cast.photoUrls = title.castPhotoUrls;
    cast.characters = title.characters;
    CheckCast(cast, options.actorsToImport, "the cast lists run in parallel");
    FuzzCheck(title.writers.size() <= options.writersToImport, "the writers keep their limit");
    CheckUnique(title.writers, "a writer is listed once");
    FuzzCheck(title.directors.size() <= options.directorsToImport, "the directors keep their limit");
    FuzzCheck(title.runningTime >= 0, "the running time is not negative");
    FuzzCheck(title.colorCode >= 0 && title.colorCode <= 2, "the colour code is 0, 1 or 2");
    FuzzCheck(title.year.size() <= 4, "the year has at most four characters");
    FuzzCheck(title.top250Rank >= -1 && title.metascore >= 0, "rank (-1: none) and Metascore are not negative");
    FuzzCheck(title.alternativeTitle.isEmpty() == title.alternativeTitleType.isEmpty(),
              "an alternative title has a type exactly when it is set");
    FuzzCheck(title.alternativeTitle.isEmpty() || title.alternativeTitle != title.title,
              "the alternative title differs from the title");
    FuzzCheck(!title.genreCodes.mid(1).contains(u'#'), "the series code comes first only");
    if (IsImdbAwardsPage(page))
        CheckAwardsCode(title.awardsText);
    else
        FuzzCheck(title.awardsText.isEmpty(), "a page without the awards data gives no awards code");

    const ImdbRatingValues ratings = ReadImdbRatings(page);
    FuzzCheck(ratings.metascore >= 0 && ratings.votes >= 0, "ratings are not negative");
    FuzzCheck(ImdbDurationMinutes(page.left(64)) >= 0, "a duration is not negative");
    FuzzCheck(ReadImdbCoverUrl(page).size() <= page.size(), "the cover is a piece of the page");
}

void CreditsPages(uint8_t bits, const QString& page)
{
    const int limit = bits & 7;
    const bool photosFirst = (bits & 8) != 0;
    const QStringList writers = ReadImdbWriters(page, limit);
    FuzzCheck(writers.size() <= limit, "the writers keep their limit");
    CheckUnique(writers, "a writer is listed once");
    ReadImdbComposers(page);
    FuzzCheck(ReadImdbDirectors(page, limit).size() <= limit, "the directors keep their limit");
    CheckCast(ReadImdbCast(page, limit, photosFirst), limit, "the cast lists run in parallel");
    const ImdbCast table = ReadImdbCastTable(page);
    CheckCast(table, -1, "the cast table's lists run in parallel");
    for (int i = 0; i < table.count(); ++i)
        FuzzCheck(table.findByName(table.names[i]) <= i, "a name is found at its first place");

    // Every tag of the first part of the page.
    const QStringView text(page);
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && at < 4096; at = text.indexOf(u'<', at + 1)) {
        const qsizetype end = FindMatchingCloseTag(text, at);
        FuzzCheck(end == -1 || (end > at && end < text.size() && text[end] == u'>'),
                  "a closing tag ends at a '>' after its opening tag");
    }
    const ImdbPerson person = ReadImdbPersonPage(page);
    FuzzCheck(person.found || person.name.isEmpty(), "a person's name comes with the person block");
    FuzzCheck(IsDigitsOrEmpty(ImdbPersonDigits(page.left(16))), "a person key's digits are digits");
}

void AwardsPage(const QString& page)
{
    const QString code = ImdbAwardsCode(page);
    CheckAwardsCode(code);
    if (!page.contains(u"type=\"application/json"))
        FuzzCheck(code == QStringLiteral("O0000G00B00"), "without the page's JSON every count is 0");
    for (const char* event : {"Academy Awards, USA", "Golden Globes, USA", "BAFTA Awards"})
        for (const char* word : {"Winner", "Nominee"})
            FuzzCheck(CountImdbAwards(page, QString::fromLatin1(event), QString::fromLatin1(word)) >= 0,
                      "an award count is not negative");
}

void ChartPage(const QString& page)
{
    const QString id = page.left(page.indexOf(u'\n') < 0 ? 0 : page.indexOf(u'\n'));
    FuzzCheck(ReadImdbTop250Rank(page, id) >= -1, "a rank is not negative (-1: no chart)");
    FuzzCheck(ReadImdbTop250Rank(page, QStringLiteral("0133093")) >= -1, "a rank is not negative (-1: no chart)");
    const QStringList list = ReadImdbTop250List(page);
    for (int i = 0; i < list.size() && i < 1000; ++i) {
        FuzzCheck(IsDigitsOrEmpty(list[i]), "a chart id is digits");
        if (!list[i].isEmpty())
            FuzzCheck(FindInTop250List(list, list[i]) == list.indexOf(list[i]) + 1, "an id is found at its first place");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (IMDB_PAGE_KIND) {
    case 0:
        SearchPage(options, page);
        break;
    case 1:
        TitlePages(options, page);
        break;
    case 2:
        CreditsPages(options, page);
        break;
    case 3:
        AwardsPage(page);
        break;
    default:
        ChartPage(page);
        break;
    }
    return 0;
}
