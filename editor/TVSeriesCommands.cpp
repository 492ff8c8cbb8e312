#include "editor/TVSeriesCommands.h"

#include "app/AppSettingsWebSources.h"
#include "app/TextFileEncodings.h"
#include "app/TextFileHelpers.h"
#include "collection/tvseries/TVSeries.h"
#include "media/PlayList.h"
#include "vocabulary/OtherTables.h"

#include <QDir>
#include <QUrlQuery>

namespace {
void DateEveryEpisode(TVSeason& season, bool seen, const QString& today)
{
    for (int e = 0; e < season.GetEpisodeCount(); ++e) {
        TVEpisode* episode = season.GetEpisode(e);
        episode->seen = seen;
        if (!seen)
            episode->seenDate.clear();
        else if (episode->seenDate.isEmpty())
            episode->seenDate = today;
    }
}
} // namespace

bool AllEpisodesSeen(const TVSeason& season)
{
    if (season.GetEpisodeCount() == 0)
        return false;
    for (int e = 0; e < season.GetEpisodeCount(); ++e)
        if (!season.GetEpisode(e)->seen)
            return false;
    return true;
}

bool AllSeasonsSeen(const TVSeries& series)
{
    if (series.GetSeasonCount() == 0)
        return false;
    for (int s = 0; s < series.GetSeasonCount(); ++s)
        if (!series.GetSeason(s)->seen)
            return false;
    return true;
}

void MarkEpisodeSeen(TVSeries& series, TVSeason& season, int episode, bool seen, const QString& today)
{
    TVEpisode* marked = season.GetEpisode(episode);
    if (!marked)
        return;
    marked->seen = seen;
    marked->seenDate = seen ? today : QString();
    season.seen = seen && AllEpisodesSeen(season);
    series.seen = seen && AllSeasonsSeen(series);
}

void MarkSeasonSeen(TVSeries& series, TVSeason& season, bool seen, const QString& today)
{
    season.seen = seen;
    DateEveryEpisode(season, seen, today);
    series.seen = seen && AllSeasonsSeen(series);
}

void MarkSeriesSeen(TVSeries& series, bool seen, const QString& today)
{
    series.seen = seen;
    for (int s = 0; s < series.GetSeasonCount(); ++s) {
        TVSeason* season = series.GetSeason(s);
        season->seen = seen;
        DateEveryEpisode(*season, seen, today);
    }
}

void DateEpisodeSeen(TVEpisode& episode, const QDate& date)
{
    episode.seen = true;
    episode.seenDate = QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

int ProposedSeasonNumber(const TVSeries& series)
{
    int highest = 0;
    for (int s = 0; s < series.GetSeasonCount(); ++s)
        highest = std::max(highest, series.GetSeason(s)->number);
    return highest + 1;
}

int SeasonIndexOfNumber(const TVSeries& series, int number)
{
    for (int s = 0; s < series.GetSeasonCount(); ++s)
        if (series.GetSeason(s)->number == number)
            return s;
    return -1;
}

bool RemoveEpisodeAt(TVSeason& season, int episode)
{
    TVEpisode* removed = season.GetEpisode(episode);
    if (!removed)
        return false;
    if (episode == season.GetEpisodeCount() - 1) {
        season.DeleteEpisode(episode);
        return true;
    }
    removed->Clear();
    return false;
}

bool KeepSingleSeason(TVSeries& series, int keepIndex)
{
    if (keepIndex < 0 || keepIndex >= series.GetSeasonCount())
        return false;
    for (int s = series.GetSeasonCount() - 1; s >= 0; --s)
        if (s != keepIndex)
            series.DeleteSeason(s);
    return true;
}

QStringList SeasonPlaylistEntries(const TVSeason& season)
{
    QStringList entries;
    for (int e = 0; e < season.GetEpisodeCount(); ++e) {
        const QString& file = season.GetEpisode(e)->mediaFile;
        if (!file.isEmpty() && IsVideoFile(file) && IsWritablePlaylistEntry(file))
            entries << WithLoneSurrogatesReplaced(file);
    }
    return entries;
}

QString WriteSeasonPlaylist(int movieNumber, const TVSeason& season, bool* writeFailed)
{
    if (writeFailed)
        *writeFailed = false;
    const QStringList entries = SeasonPlaylistEntries(season);
    if (entries.isEmpty())
        return QString();
    const QString folder = movieNumber >= 0 ? TVSeries::SeriesFolder(movieNumber) : QString();
    const QString path = folder + QStringLiteral("/season-playlist.m3u");
    if (folder.isEmpty() || !QDir().mkpath(folder) || !WriteLinesFile(path, entries.join(QLatin1Char('\n')) + QLatin1Char('\n'))) {
        if (writeFailed)
            *writeFailed = true;
        return QString();
    }
    return path;
}

QUrl TvdbSeriesPageUrl(const QString& site, const QString& tvdbId)
{
    const QString id = tvdbId.trimmed();
    if (id.isEmpty() || !std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QUrl();
    QUrl url(JoinWebAddress(site, QStringLiteral("/")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("tab"), QStringLiteral("series"));
    query.addQueryItem(QStringLiteral("id"), id);
    url.setQuery(query);
    return url;
}

QString ToStoredLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    text.replace(QLatin1Char('\r'), QLatin1Char('|'));
    return text;
}

int LeadingNumber(const QString& text)
{
    int at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    qint64 value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && value < 1000000000)
        value = value * 10 + (text[at++].unicode() - u'0');
    return static_cast<int>(std::min<qint64>(value, INT32_MAX));
}
