#include "scrapers/tvdb/TvdbSeriesImport.h"

#include "collection/tvseries/TVSeries.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbAnswers.h"

namespace {
constexpr int kTextFindingShow = 4327;
constexpr int kTextShowDetails = 4328;
constexpr int kTextSeasonInfo = 4329;
constexpr int kTextImages = 4330;
constexpr int kTextNotFound = 6133;
constexpr int kTextNoDetails = 6134;
}

TvdbSeriesImportOutcome ImportSeriesFromTvdb(TVDbClient& client, TVSeries& series, const TvdbSeriesImportInput& input,
                                            const std::function<void(int textNumber)>& progress)
{
    TvdbSeriesImportOutcome outcome;
    const auto line = [&](int textNumber) {
        if (progress)
            progress(textNumber);
    };
    line(kTextFindingShow);
    // The preferred language also names the series the name search lists.
    const QString language = TvdbLanguageCode(input.language);
    const bool english = language == QLatin1String("eng");
    client.SetLanguage(language);
    if (!input.tvdbId.isEmpty()) {
        client.SetSeriesId(input.tvdbId);
    } else if (!input.imdbId.isEmpty()) {
        if (!client.FindSeriesByImdbId(input.imdbId)) {
            outcome.failureText = kTextNotFound;
            return outcome;
        }
    } else {
        const TvdbNameSearch found = client.FindSeriesByName(input.seriesTitle, input.year);
        if (found != TvdbNameSearch::Found) {
            if (found != TvdbNameSearch::Cancelled)
                outcome.failureText = kTextNotFound;
            return outcome;
        }
    }

    line(kTextShowDetails);
    if (!client.FetchSeries()) {
        outcome.failureText = kTextNoDetails;
        return outcome;
    }
    client.ParseSeries(false);
    if (!english && client.FetchSeries(QStringLiteral("eng")))
        client.ParseSeries(true);
    outcome.detailsRead = true;
    outcome.statusIndex = client.StatusIndex();
    series.title = input.seriesTitle;
    series.tvdbId = client.SeriesId();

    line(kTextSeasonInfo);
    if (!client.FetchEpisodes())
        return outcome;
    if (!english && !client.FetchEpisodes(QStringLiteral("eng")))
        return outcome;

    line(kTextImages);
    if (!client.FetchImages(input.movieNumber, -1))
        return outcome;
    outcome.complete = true;
    return outcome;
}
