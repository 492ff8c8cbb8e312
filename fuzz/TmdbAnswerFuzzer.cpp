// Fuzz target: TheMovieDb's JSON answers, one program per use
// (TMDB_ANSWER_KIND). 0: the answers of one title read by ParseTmdbTitle,
// ReadTmdbImageUrls and ReadTmdbCollection; the input's first byte sets the
// options (series, title types, country, limits), the rest holds the
// answers separated by U+001E: localized details, details, credits,
// aggregate credits, ratings and the configuration (picture sizes).
// 1: a search answer served by the loopback server and read by
// CTheMovieDbScraper::Search as the program does; the first byte chooses
// the kind (movies, series, both) and whether the search goes by IMDb id
// first, the second the pieces the body comes in, the rest is the answer of
// every search page and of the find request.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - the parse ends with 1 and its cast lists run in parallel within their
//   limits; the crew lists keep theirs; running time and colour code are
//   not negative; the alternative title differs from the title;
// - a search answers -1, 0, 1 or 2 as its results say; the result columns
//   run in parallel, their sort keys never rise, every id starts with
//   "movie/" or "tv/".
#include "app/AppSettings.h"
#include "fuzz/FuzzSupport.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "scrapers/tmdb/TmdbTitleParse.h"

#if TMDB_ANSWER_KIND == 1
#include "fuzz/FuzzWeb.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"

#include <fuzzer/FuzzedDataProvider.h>
#endif

#include <cstddef>
#include <cstdint>

#ifndef TMDB_ANSWER_KIND
#error "TMDB_ANSWER_KIND selects the answers"
#endif

namespace {

#if TMDB_ANSWER_KIND == 0

TmdbTables FixedTables()
{
    TmdbTables tables;
    tables.countryCodes = {QStringLiteral("US"), QStringLiteral("DE")};
    tables.countryNames = {QStringLiteral("United States of America"), QStringLiteral("Germany")};
    const QList<QPair<QString, QString>> genres = {
        {QStringLiteral("28"), QStringLiteral("Action")},          {QStringLiteral("27"), QStringLiteral("Horror")},
        {QStringLiteral("878"), QStringLiteral("Science Fiction")}, {QStringLiteral("18"), QStringLiteral("Drama")},
        {QStringLiteral("10759"), QStringLiteral("Action & Adventure")},
    };
    for (const auto& [id, name] : genres) {
        tables.genreIds << id;
        tables.genreCodes << TmdbGenreCodeOfName(name, {});
    }
    return tables;
}

void TitleAnswers(uint8_t bits, const QString& text)
{
    const QStringList parts = text.split(QChar(0x1E));
    TmdbAnswers answers;
    answers.series = (bits & 1) != 0;
    answers.localized = parts.value(0);
    answers.details = parts.value(1);
    answers.credits = parts.value(2);
    answers.aggregateCredits = parts.value(3);
    answers.ratings = parts.value(4);
    TmdbTables tables = FixedTables();
    ReadTmdbPictureSizes(parts.value(5), tables);

    TmdbParseOptions options;
    options.titleType = (bits >> 1) & 3;
    options.alternativeTitleType = (bits >> 3) & 3;
    options.country = (bits & 0x20) != 0 ? 37 : 1;
    options.actors = (bits >> 6) + 1;
    options.writers = 2;
    options.directors = 1;
    options.videoSite = QStringLiteral("https://video.example/watch");

    ScraperFields fields;
    const std::atomic<bool> stop{false};
    FuzzCheck(ParseTmdbTitle(answers, tables, options, fields, stop) == 1, "a parse that is not stopped ends with 1");
    const qsizetype n = fields.castNames.size();
    FuzzCheck(fields.castIds.size() == n && fields.castPhotoUrls.size() == n && fields.characters.size() == n,
              "the cast lists run in parallel");
    FuzzCheck(n <= options.actors, "the cast keeps its limit");
    FuzzCheck(fields.writers.size() <= options.writers && fields.directors.size() <= options.directors,
              "the crew lists keep their limits");
    FuzzCheck(fields.runningTime >= 0 && fields.colorCode >= 0, "running time and colour code are not negative");
    FuzzCheck(fields.alternativeTitle.isEmpty() || fields.alternativeTitle != fields.title,
              "the alternative title differs from the title");
    ReadTmdbImageUrls(answers, tables, fields);
    ReadTmdbCollection(answers, tables, fields);
    FuzzCheck(fields.hasCollection == 0 || fields.hasCollection == 1, "the collection flag is 0 or 1");
}

#else

const char kCountries[] = R"([{"iso_3166_1":"US","english_name":"United States of America"}])";
const char kGenres[] = R"({"genres":[{"id":28,"name":"Action"},{"id":878,"name":"Science Fiction"}]})";
const char kSeriesGenres[] = R"({"genres":[{"id":10759,"name":"Action & Adventure"}]})";

void ServeTables(LoopbackServer& server)
{
    const std::string base = server.url("/t/p/").toStdString();
    server.reply("/3/configuration/countries", CannedReply::Text(kCountries, "application/json"));
    server.reply("/3/genre/movie/list", CannedReply::Text(kGenres, "application/json"));
    server.reply("/3/genre/tv/list", CannedReply::Text(kSeriesGenres, "application/json"));
    server.reply("/3/configuration",
                 CannedReply::Text(R"({"images":{"secure_base_url":")" + base
                                       + R"(","poster_sizes":["w92","w500","original"]}})",
                                   "application/json"));
}

bool IsResultId(const QString& id)
{
    return id.startsWith(QLatin1String("movie/")) || id.startsWith(QLatin1String("tv/"));
}

void SearchAnswer(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const uint8_t choice = input.ConsumeIntegral<uint8_t>();
    const uint8_t split = input.ConsumeIntegral<uint8_t>();
    const std::string body = input.ConsumeRemainingBytesAsString();
    const int kind = choice % 3;  // 0 both, 1 movies, 2 series
    const bool byImdbId = (choice & 4) != 0;

    LoopbackServer& server = FuzzWebServer();
    CannedReply reply = CannedReply::Text(body, "application/json");
    reply.pieceSize = FuzzPieceSize(split, body.size());
    for (const char* path : {"/3/search/movie", "/3/search/tv", "/3/find/tt0078748"})
        server.reply(path, reply);

    CTheMovieDbScraper scraper;
    scraper.Initialise();
    if (byImdbId)
        scraper.SetImdbId(QStringLiteral("tt0078748"));
    const int found = scraper.Search(QStringLiteral("alien"), kind);
    const ScraperResults& results = scraper.Results();
    const int n = results.count();
    FuzzCheck(found >= -1 && found <= 2, "a search answers -1, 0, 1 or 2");
    FuzzCheck(found == -1 || found == std::min(n, 2), "the answer follows the results");
    FuzzCheck(results.ids.size() == n && results.years.size() == n && results.imageUrls.size() == n
                  && results.descriptions.size() == n && results.genres.size() == n,
              "the result columns run in parallel");
    FuzzCheck(results.sortKeys.empty() || qsizetype(results.sortKeys.size()) == n, "every result has a sort key");
    for (size_t i = 1; i < results.sortKeys.size(); ++i)
        FuzzCheck(results.sortKeys[i] <= results.sortKeys[i - 1], "the sort keys never rise");
    for (const QString& id : results.ids)
        FuzzCheck(IsResultId(id), "a result id is movie/ or tv/ and its number");
}

#endif

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
#if TMDB_ANSWER_KIND == 1
    LoopbackServer& server = FuzzWebServer();
    ServeTables(server);
    const QString site = server.url("");
    UpdateSettings([&site](AppSettings& s) {
        s.TmdbApi = site;
        s.TmdbApiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
        s.MaxHTMLParsing = 30000;
    });
    InitialiseTmdbTables();
    FuzzCheck(TmdbTablesSnapshot()->configured, "the start-up answers are read");
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
#if TMDB_ANSWER_KIND == 0
    if (size == 0)
        return 0;
    TitleAnswers(data[0], QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
#else
    SearchAnswer(data, size);
#endif
    return 0;
}
