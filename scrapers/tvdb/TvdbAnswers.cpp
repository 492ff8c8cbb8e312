#include "scrapers/tvdb/TvdbAnswers.h"

#include "collection/JsonPageSearch.h"
#include "collection/TextUtilities.h"
#include "editor/tvseries/TVSeries.h"
#include "vocabulary/MediaTables.h"

#include <algorithm>

namespace {

const QLatin1String kIdKey("\"id\":");

QString KeyPattern(QStringView key)
{
    return QLatin1Char('"') + key.toString() + QLatin1String("\":");
}

// The "{" that opens the object holding position p; 0 when there is none.
qsizetype ObjectStart(QStringView text, qsizetype p)
{
    int depth = 0;
    for (qsizetype i = p - 1; i >= 0; --i) {
        if (text[i] == u'}') {
            ++depth;
        } else if (text[i] == u'{') {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return 0;
}

// Each record: the object around the next "id" key after the last record,
// through its closing "}" (the rest of the text when it is not closed).
template <typename Visit>
void ForEachRecord(QStringView text, Visit visit)
{
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype p = text.indexOf(kIdKey, from);
        if (p < 0)
            break;
        const qsizetype start = ObjectStart(text, p);
        qsizetype end = JsonFindObjectEnd(text, p);
        if (end < 0)
            end = text.size() - 1;
        visit(text.sliced(start, end - start + 1));
        from = end + 1;
    }
}

// The position of key at the record's own level (not inside a nested
// object); -1 when it has none.
qsizetype TopLevelKey(QStringView record, QStringView key)
{
    const QString pattern = KeyPattern(key);
    int depth = 0;
    qsizetype counted = record.startsWith(u'{') ? 1 : 0;
    for (qsizetype hit = record.indexOf(pattern, counted); hit >= 0; hit = record.indexOf(pattern, hit + 1)) {
        for (; counted < hit; ++counted) {
            if (record[counted] == u'{')
                ++depth;
            else if (record[counted] == u'}')
                --depth;
        }
        if (depth == 0)
            return hit;
    }
    return -1;
}

QString RecordValue(QStringView record, QStringView key)
{
    const qsizetype at = TopLevelKey(record, key);
    return at < 0 ? QString() : JsonGetText(record, key, at);
}

// The object value of key at the record's own level; empty when it has none.
QStringView RecordObject(QStringView record, QStringView key)
{
    const qsizetype at = TopLevelKey(record, key);
    if (at < 0)
        return {};
    qsizetype open = at + KeyPattern(key).size();
    while (open < record.size() && record[open].isSpace())
        ++open;
    if (open >= record.size() || record[open] != u'{')
        return {};
    const qsizetype end = JsonFindObjectEnd(record, open + 1);
    return end < 0 ? record.sliced(open) : record.sliced(open, end - open + 1);
}

int YearOf(const QString& date)
{
    return TextToInt(date.left(4));
}

} // namespace

bool TvdbAnswerFailed(QStringView answer)
{
    return answer.contains(QLatin1String("\"Error\":"));
}

QString TvdbMaskEscapedQuotes(QString answer)
{
    answer.replace(QLatin1String("\\\""), QLatin1String("<DQ>"));
    return answer;
}

QString TvdbSearchSeriesId(QStringView answer)
{
    QString id;
    bool found = false;
    ForEachRecord(answer, [&](QStringView result) {
        if (found || TopLevelKey(result, u"seriesName") < 0)
            return;
        id = RecordValue(result, u"id");
        found = !RecordValue(result, u"seriesName").contains(QLatin1String("***Duplicate"));
    });
    return id;
}

TvdbSeriesDetails ParseTvdbSeries(QStringView answer)
{
    TvdbSeriesDetails details;
    details.statusIndex = FindSeriesStatus(JsonGetText(answer, u"status", 0));
    details.overview = JsonGetText(answer, u"overview", 0);
    details.runtime = TextToInt(JsonGetText(answer, u"runtime", 0));
    details.posterPath = JsonGetText(answer, u"poster", 0);
    details.bannerPath = JsonGetText(answer, u"banner", 0);
    return details;
}

QString TvdbYearSpan::Text() const
{
    return lowest == highest ? QString::number(lowest) : QStringLiteral("%1-%2").arg(lowest).arg(highest);
}

int ApplyTvdbEpisodesPage(QStringView page, TVSeries& target, const TvdbEpisodeRules& rules, TvdbYearSpan& years)
{
    ForEachRecord(page, [&](QStringView episode) {
        const QString seasonText = RecordValue(episode, u"airedSeason");
        if (seasonText.isEmpty())
            return;
        const int number = TextToInt(seasonText);
        if (number < 0 || number > kTvdbMaxSeasonNumber)
            return;
        TVSeason* season = target.FindOrAddSeason(number, !rules.createSeasons);
        if (!season || season->locked)
            return;
        const QString episodeText = RecordValue(episode, u"airedEpisodeNumber");
        if (episodeText.isEmpty())
            return;
        const int episodeNumber = TextToInt(episodeText);
        if (episodeNumber < 1 || episodeNumber > kTvdbMaxEpisodeNumber)
            return;
        const QStringView languages = RecordObject(episode, u"language");
        const bool replace = !languages.isEmpty() && RecordValue(languages, u"overview") == rules.preferredLanguage;
        TVEpisode* entry = season->GetEpisode(episodeNumber - 1);
        if (!entry)
            entry = target.GetOrCreateEpisode(number - 1, episodeNumber - 1);
        if (!entry)
            return;
        if (replace || entry->title.isEmpty())
            entry->title = RecordValue(episode, u"episodeName");
        if (replace || entry->overview.isEmpty())
            entry->overview = RecordValue(episode, u"overview");
        if (replace || entry->firstAired.isEmpty()) {
            entry->firstAired = RecordValue(episode, u"firstAired");
            const int year = YearOf(entry->firstAired);
            if (year > 0) {
                years.lowest = std::min(years.lowest, year);
                years.highest = std::max(years.highest, year);
            }
        }
    });
    return TextToInt(JsonGetText(page, u"last", 0));
}

std::vector<TvdbSeasonPoster> ParseTvdbSeasonPosters(QStringView answer)
{
    std::vector<TvdbSeasonPoster> posters;
    ForEachRecord(answer, [&](QStringView entry) {
        TvdbSeasonPoster poster;
        const QString subKey = RecordValue(entry, u"subKey");
        poster.subKeyEmpty = subKey.isEmpty();
        poster.season = TextToInt(subKey);
        poster.fileName = RecordValue(entry, u"fileName");
        posters.push_back(std::move(poster));
    });
    return posters;
}

std::vector<TvdbLanguage> ParseTvdbLanguages(QStringView answer)
{
    std::vector<TvdbLanguage> languages;
    ForEachRecord(answer, [&](QStringView entry) {
        languages.push_back({RecordValue(entry, u"name"), RecordValue(entry, u"abbreviation"),
                             TextToInt(RecordValue(entry, u"id"))});
    });
    std::stable_sort(languages.begin(), languages.end(),
                     [](const TvdbLanguage& a, const TvdbLanguage& b) { return a.id < b.id; });
    return languages;
}
