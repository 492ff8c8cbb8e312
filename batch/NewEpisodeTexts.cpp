#include "batch/NewEpisodeTexts.h"

#include "collection/tvseries/TVSeries.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"

namespace {

bool Stopped(const std::atomic<bool>* stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

void FillFromTvdb(TVSeries& series, const MediaScanMovie& movie, int tvdbLanguageId, const std::atomic<bool>* stop)
{
    if (!TVDbClient::IsConfigured())
        return;
    TVDbClient client(series);
    client.SetStopFlag(stop);
    client.SetShowFailures(false);
    client.FetchLanguages();
    if (series.tvdbId.isEmpty() && !movie.imdbId.isEmpty() && client.FindSeriesByImdbId(movie.imdbId))
        series.tvdbId = client.SeriesId();
    if (series.tvdbId.isEmpty() || Stopped(stop))
        return;
    client.SetSeriesId(series.tvdbId);
    const QString language = TVDbLanguageAbbreviation(tvdbLanguageId);
    client.SetLanguage(language);
    if (!client.FetchEpisodes(language, true))
        return;
    for (int s = 0; s < series.GetSeasonCount() && !Stopped(stop); ++s) {
        TVSeason* season = series.GetSeason(s);
        if (!season)
            continue;
        if (!season->Poster().IsValid())
            client.FetchImages(movie.movieNumber, season->number);
        for (int e = 0; e < season->GetEpisodeCount(); ++e) {
            TVEpisode* episode = season->GetEpisode(e);
            if (!episode || !episode->overview.isEmpty())
                continue;
            const TVEpisode* fetched = client.GetEpisode(season->number, e, QStringLiteral("en"));
            if (!fetched)
                continue;
            episode->title = fetched->title;
            episode->overview = fetched->overview;
            episode->firstAired = fetched->firstAired;
            if (episode->runtime == 0)
                episode->runtime = fetched->runtime;
        }
    }
}

} // namespace

EpisodeTextFiller NewEpisodeTextsFromTvdb(int tvdbLanguageId)
{
    return [tvdbLanguageId](TVSeries& series, const MediaScanMovie& movie, const std::atomic<bool>* stop) {
        FillFromTvdb(series, movie, tvdbLanguageId, stop);
    };
}
