#pragma once
// Reading the answers of the TheTVDB API (version 4). Every answer is parsed
// with Qt's JSON parser and its values are taken from the parsed tree, so
// the layout of the text (compact or indented, the order of keys) does not
// matter and nothing is read from a neighbouring record. Nothing here
// fetches; every function is a plain function of the answer text, so
// malformed or cut answers give empty values, never a crash.
//
// Texts taken from an answer hold no line break: each CR LF, CR or LF
// becomes "|", which the series file keeps as a line break of an overview.
#include <QString>

#include <vector>

class TVSeries;

// True when the answer is no JSON object, its "status" is "failure" (the
// service's failure form) or it has no "data".
bool TvdbAnswerFailed(const QString& answer);

// The series id of a search-by-remote-id answer: the "series" record of the
// first result whose name does not contain "***Duplicate", or of the last
// result with a series when all do; empty when the answer lists no series.
QString TvdbRemoteSearchSeriesId(const QString& answer);

// One series of a search-by-name answer ("/search?query=...&type=series").
struct TvdbSeriesMatch
{
    QString id;        // the series id (digits)
    QString name;      // in the language when the answer translates it, else the record's own
    QString year;      // as the answer gives it; may be empty
    QString overview;  // in the language, else in English, else the record's own; line breaks as "|"
    QString network;
    QString imagePath; // the thumbnail (else the picture) on the artwork server
};
// Whether a search-by-name answer can be read at all: a JSON object whose
// "data" is a list. An answer that cannot is no answer of the service (a
// cut transfer, a page of some proxy) and is reported as such.
bool TvdbSearchAnswerReadable(const QString& answer);
// The series of a search-by-name answer, in answer order: results of another
// type than "series", without a numeric id or repeating an earlier id are
// left out, and so are those named "***Duplicate" unless every series is.
// At most kTvdbMaxSearchMatches are taken.
constexpr int kTvdbMaxSearchMatches = 100;
std::vector<TvdbSeriesMatch> ParseTvdbSeriesSearch(const QString& answer, const QString& language);
// The "message" of the service's failure form; empty when the answer has none.
QString TvdbFailureMessage(const QString& answer);

// The artwork type ids of the service: a series' banner and poster, a
// season's poster.
constexpr int kTvdbSeriesBannerType = 1;
constexpr int kTvdbSeriesPosterType = 2;
constexpr int kTvdbSeasonPosterType = 7;

struct TvdbSeriesDetails
{
    int statusIndex = 0; // SeriesStatusNames index of the status name; 0 when unknown
    QString overview;    // line breaks as "|"
    QString overviewLanguage; // the language the overview is in; empty when there is none
    int runtime = 0;     // minutes ("averageRuntime")
    QString posterPath;  // path on the artwork server
    QString bannerPath;
};
// The series extended record (with its translations): the overview in the
// language, else in English, else the record's own; the poster is the
// record's "image" (else its first poster artwork), the banner its first
// banner artwork, each in the language, else in English, else any.
TvdbSeriesDetails ParseTvdbSeries(const QString& answer, const QString& language);

// The path of an artwork address on the artwork server: the path of a full
// address ("https://artworks.../banners/x.jpg" gives "/banners/x.jpg"), a
// path as it is, and a bare name below "/banners/"; empty for an empty text
// or one with "..".
QString TvdbArtworkPath(const QString& image);

// The years of first airing met while reading episode pages.
struct TvdbYearSpan
{
    int lowest = 9999;
    int highest = 0;
    bool Empty() const { return lowest == 9999; }
    // "%d" when both are the same year, else "%d-%d".
    QString Text() const;
};

// Largest season and episode numbers taken from an answer; larger ones are
// skipped with a log line (they would only make empty seasons and episodes
// by the million).
constexpr int kTvdbMaxSeasonNumber = 9999;
constexpr int kTvdbMaxEpisodeNumber = 9999;

struct TvdbEpisodeRules
{
    // Seasons missing from the target are made (else their episodes are skipped).
    bool createSeasons = true;
    // The language of the page. An episode of a page in the preferred
    // language that lists that language among its overview translations
    // replaces title, overview and first-aired date; others fill only empty
    // fields.
    QString pageLanguage;
    QString preferredLanguage;
};

// Puts the episodes of one page into the target: episodes of locked
// seasons, without season or episode number, with episode number 0 or with
// numbers beyond the largest are skipped. Widens years by each first-aired
// year taken. Returns true when the answer names a next page.
bool ApplyTvdbEpisodesPage(const QString& page, TVSeries& target, const TvdbEpisodeRules& rules,
                           TvdbYearSpan& years);

struct TvdbSeasonPoster
{
    int season = 0;   // the season's number in the aired ("official") order
    QString path;     // on the artwork server
};
// The season posters of a series extended record, in answer order: the
// poster artworks of its aired-order seasons in the language; when it has
// none in the language, those in English; when none either, those without
// a language. Then the own picture ("image") of each aired-order season
// that none of these is for.
std::vector<TvdbSeasonPoster> ParseTvdbSeasonPosters(const QString& answer, const QString& language);

struct TvdbLanguage
{
    QString name;         // the native name, else the English one
    QString abbreviation; // the service's code ("eng", "deu", "pt", "zhtw")
    qint32 id = 0;        // the number of TvdbLanguageNumber
};
// The languages of a languages answer, in ascending order of id.
std::vector<TvdbLanguage> ParseTvdbLanguages(const QString& answer);

// The number that stands for a language code in the TVDBLanguageId setting:
// the number the service gave the language before its codes were texts (7
// English, 14 German, ...), else 1000 plus the code read as a number of base
// 27 ("a" 1 .. "z" 26); 0 for a code that is not 2 to 4 letters.
qint32 TvdbLanguageNumber(const QString& code);

// The service's code of a language abbreviation: a two-letter code of the
// service's former list becomes its three-letter code ("en" "eng", "de"
// "deu"), any other code of 2 to 4 letters is kept in lower case, and
// anything else gives "eng".
QString TvdbLanguageCode(const QString& abbreviation);
