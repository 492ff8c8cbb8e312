// Fuzz target: the answers of the TheTVDB service (API version 4), read by
// the client's own answer functions. The input's first byte sets the
// episode rules (bit 0 seasons may be made, bit 1 the preferred language is
// "deu" rather than "eng", bit 2 season 1 is locked, bit 3 the page is in
// the preferred language); the rest is an answer (UTF-8), read as a search,
// a series, an episodes page, a season-posters answer, a languages answer
// and, line by line, as artwork addresses.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - the series status is one of the five;
// - episodes go only into seasons 0 to 9999, at most 9999 a season; no
//   season is made when that is not allowed; a locked season is left alone;
// - the year range read is "Y" or "Y1-Y2" with Y1 < Y2;
// - the series filled from the answer saves and reads back as it was
//   written, whatever the answer's values hold ("|", line breaks);
// - the languages come in ascending order of id, each id the number of its
//   code, each code read for the settings 2 to 4 small letters;
// - an artwork path read from any line of the answer is a path without "..";
// - a search by name gives at most 100 series, each once, with an id of
//   digits, texts without line breaks and artwork paths without "..".
#include "collection/tvseries/TVSeries.h"
#include "fuzz/FuzzSupport.h"
#include "scrapers/tvdb/TvdbAnswers.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kMovie = 2;

void CheckEpisodes(const TVSeries& series, const TvdbEpisodeRules& rules, bool locked, int seasonsBefore)
{
    if (!rules.createSeasons)
        FuzzCheck(series.GetSeasonCount() == seasonsBefore, "no season is made when that is not allowed");
    for (int i = 0; i < series.GetSeasonCount(); ++i) {
        const TVSeason* season = series.GetSeason(i);
        FuzzCheck(season->number >= 0 && season->number <= kTvdbMaxSeasonNumber, "season numbers are 0 to 9999");
        FuzzCheck(season->GetEpisodeCount() <= kTvdbMaxEpisodeNumber, "at most 9999 episodes a season");
        if (locked && season->number == 1 && i == 0)
            FuzzCheck(season->GetEpisodeCount() == 0, "a locked season is left alone");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    PlaceProgramFoldersInFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const QString answer = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString preferred = (flags & 2) ? QStringLiteral("deu") : QStringLiteral("eng");

    TvdbAnswerFailed(answer);
    TvdbRemoteSearchSeriesId(answer);

    const TvdbSeriesDetails details = ParseTvdbSeries(answer, preferred);
    FuzzCheck(details.statusIndex >= 0 && details.statusIndex <= 4, "the series status is one of the five");

    TVSeries series;
    series.title = QStringLiteral("Show");
    series.overview = details.overview;
    series.runtime = details.runtime;
    series.tvdbId = TvdbRemoteSearchSeriesId(answer);
    TVSeason* first = series.AddSeasonObject();
    first->number = 1;
    first->name = SeasonName(1);
    first->locked = (flags & 4) != 0;
    TvdbEpisodeRules rules;
    rules.createSeasons = (flags & 1) != 0;
    rules.preferredLanguage = preferred;
    rules.pageLanguage = (flags & 8) ? preferred : QStringLiteral("eng");
    TvdbYearSpan years;
    ApplyTvdbEpisodesPage(answer, series, rules, years);
    CheckEpisodes(series, rules, first->locked, 1);
    if (!years.Empty()) {
        static const QRegularExpression range(QStringLiteral("^[0-9]+(-[0-9]+)?$"));
        FuzzCheck(years.lowest >= 1 && years.lowest <= years.highest, "the years read are in order");
        FuzzCheck(range.match(years.Text()).hasMatch(), "the year range is \"Y\" or \"Y1-Y2\"");
        series.yearRange = years.Text();
    }

    const QString written = series.BuildFileText();
    FuzzCheck(series.Save(kMovie), "the series of an answer saves");
    TVSeries reread;
    FuzzCheck(reread.Load(kMovie), "the series of an answer loads back");
    FuzzCheckEqual(reread.BuildFileText(), written, "the series of an answer reads back as written");

    for (const TvdbSeasonPoster& poster : ParseTvdbSeasonPosters(answer, preferred)) {
        FuzzCheck(poster.season >= 0 && poster.season <= kTvdbMaxSeasonNumber, "poster seasons are 0 to 9999");
        FuzzCheck(poster.path.startsWith(QLatin1Char('/')) && !poster.path.contains(QLatin1String("..")),
                  "artwork paths are paths without \"..\"");
    }
    TvdbSearchAnswerReadable(answer);
    TvdbFailureMessage(answer);
    const std::vector<TvdbSeriesMatch> matches = ParseTvdbSeriesSearch(answer, preferred);
    FuzzCheck(matches.size() <= size_t(kTvdbMaxSearchMatches), "at most 100 series of a search");
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    QStringList ids;
    for (const TvdbSeriesMatch& match : matches) {
        FuzzCheck(digits.match(match.id).hasMatch(), "a series id of a search is digits");
        FuzzCheck(!ids.contains(match.id), "a series comes once from a search");
        ids << match.id;
        for (const QString& text : {match.name, match.year, match.overview, match.network})
            FuzzCheck(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')),
                      "texts of a search hold no line break");
        FuzzCheck(match.imagePath.isEmpty()
                      || (match.imagePath.startsWith(QLatin1Char('/')) && !match.imagePath.contains(QLatin1String(".."))),
                  "artwork paths of a search are paths without \"..\"");
    }
    const std::vector<TvdbLanguage> languages = ParseTvdbLanguages(answer);
    for (size_t i = 1; i < languages.size(); ++i)
        FuzzCheck(languages[i - 1].id <= languages[i].id, "the languages come in ascending order of id");
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,4}$"));
    for (const TvdbLanguage& language : languages) {
        FuzzCheck(language.id == TvdbLanguageNumber(language.abbreviation), "a language's id is its code's number");
        FuzzCheck(code.match(TvdbLanguageCode(language.abbreviation)).hasMatch(),
                  "a language's setting code is 2 to 4 small letters");
    }
    for (const QString& line : answer.left(4096).split(QLatin1Char('\n'))) {
        const QString path = TvdbArtworkPath(line);
        FuzzCheck(path.isEmpty() || (path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1String(".."))),
                  "an artwork path is a path without \"..\"");
    }
    return 0;
}
