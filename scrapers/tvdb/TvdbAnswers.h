#pragma once
// Reading the answers of the TheTVDB JSON interface (version 2) as plain
// text with JsonGetText. A record of a list (a search result, an episode, a
// season poster, a language) is the object around an "id" key; its values
// are the keys at that object's own level, in whatever order they come, and
// nothing is read from a neighbouring record. The next record is looked for
// after the end of the last. Nothing here fetches; every function is a plain
// function of the answer text, so malformed or cut answers give empty
// values, never a failure.
#include <QString>
#include <QStringView>

#include <vector>

class TVSeries;

// True when the answer holds the key "Error" (the service's failure form).
bool TvdbAnswerFailed(QStringView answer);

// Every escaped quote (backslash, quote) replaced by "<DQ>", which
// JsonGetText turns back into a quote; series and episode answers are read
// in this form.
QString TvdbMaskEscapedQuotes(QString answer);

// The series id of a search answer: the "id" of the first result whose
// "seriesName" does not contain "***Duplicate", or of the last result when
// all do; empty when the answer lists none.
QString TvdbSearchSeriesId(QStringView answer);

struct TvdbSeriesDetails
{
    int statusIndex = 0; // SeriesStatusNames index of "status"; 0 when unknown
    QString overview;    // line breaks as "|"
    int runtime = 0;     // minutes
    QString posterPath;  // on the artwork server, below "/banners/"
    QString bannerPath;
};
TvdbSeriesDetails ParseTvdbSeries(QStringView answer);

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
// skipped (they would only make empty seasons and episodes by the million).
constexpr int kTvdbMaxSeasonNumber = 9999;
constexpr int kTvdbMaxEpisodeNumber = 9999;

struct TvdbEpisodeRules
{
    // Seasons missing from the target are made (else their episodes are skipped).
    bool createSeasons = true;
    // An episode whose "language" object names this language for its
    // overview replaces title, overview and first-aired date; others fill
    // only empty fields.
    QString preferredLanguage;
};

// Puts the episodes of one page (escaped quotes masked) into the target:
// episodes of locked seasons, without season or episode number, or with
// episode number 0 are skipped. Widens years by each first-aired year
// taken. Returns the page's "last" value (0 when absent).
int ApplyTvdbEpisodesPage(QStringView page, TVSeries& target, const TvdbEpisodeRules& rules, TvdbYearSpan& years);

struct TvdbSeasonPoster
{
    int season = 0;           // "subKey" as a number
    bool subKeyEmpty = false; // "subKey" had no value
    QString fileName;         // on the artwork server, below "/banners/"
};
// The entries of a season-posters answer, in answer order.
std::vector<TvdbSeasonPoster> ParseTvdbSeasonPosters(QStringView answer);

struct TvdbLanguage
{
    QString name;
    QString abbreviation;
    qint32 id = 0;
};
// The languages of a languages answer, in ascending order of id.
std::vector<TvdbLanguage> ParseTvdbLanguages(QStringView answer);
