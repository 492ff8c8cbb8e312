#include "batch/TvdbJob.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "platform/UiThread.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"

namespace {

struct SeriesInputs {
    QString title;
    QString imdbId;
    QString year;
    int movieNumber = 0;
};

// Finds the series: by IMDb id, or by the title's name when there is none.
// False with the log line of the failure (none when stopped).
bool FindOneSeries(TVDbClient& client, const SeriesInputs& inputs, BatchLog& log, const BatchJobState& state)
{
    if (!inputs.imdbId.isEmpty()) {
        if (client.FindSeriesByImdbId(inputs.imdbId))
            return true;
        if (!state.IsStopRequested())
            log.AddLine(GetText(SharedText::SeriesNotOnTvdb));
        return false;
    }
    if (inputs.title.trimmed().isEmpty()) {
        log.AddLine(GetText(1523));
        return false;
    }
    const TvdbNameSearch found = client.FindSeriesByName(inputs.title, inputs.year);
    if (found == TvdbNameSearch::Found)
        return true;
    if (state.IsStopRequested())
        return false;
    switch (found) {
    case TvdbNameSearch::Skipped:
        log.AddLine(GetText(SharedText::NoUniqueSelectionSkipping));
        break;
    case TvdbNameSearch::Cancelled:
        log.AddLine(GetText(SharedText::Skipping));
        break;
    default:
        log.AddLine(GetText(SharedText::SeriesNotOnTvdb));
        break;
    }
    return false;
}

TvdbSeveralSeries SeveralSeriesRule(int multipleResultsMode)
{
    switch (multipleResultsMode) {
    case 1:
        return TvdbSeveralSeries::Ask;
    case 2:
        return TvdbSeveralSeries::TakeFirst;
    default:
        return TvdbSeveralSeries::Skip;
    }
}

// The steps of one series. Each failing step writes its line and saves
// nothing; a step ended by the stop request writes nothing.
void UpdateOneSeries(TVDbClient& client, TVSeries& series, const SeriesInputs& inputs, BatchLog& log,
                     const BatchJobState& state)
{
    if (!FindOneSeries(client, inputs, log, state))
        return;
    const bool fetched = client.FetchSeries();
    if (state.IsStopRequested())
        return;
    log.AddLine(GetText(1525));
    if (!fetched) {
        log.AddLine(GetText(1526));
        return;
    }
    client.ParseSeries(false);
    log.AddLine(GetText(1527));
    if (!client.FetchEpisodes() || state.IsStopRequested())
        return;
    log.AddLine(GetText(1528));
    if (!client.FetchImages(inputs.movieNumber, -1) || state.IsStopRequested())
        return;
    // A series file that could not be written is no success.
    log.AddLine(GetText(series.Save(inputs.movieNumber) ? 1050 : 5502));
}

} // namespace

QVector<int> TvSeriesOfCollection()
{
    QVector<int> series;
    const MovieStore& store = Store();
    for (int movie = 0; movie < store.SlotCount(); ++movie) {
        if (!store.title[movie].isEmpty() && IsTVSeries(movie))
            series.append(movie);
    }
    return series;
}

QString TvdbJobLanguage(int languageId)
{
    return TVDbLanguageAbbreviation(languageId);
}

QString TvdbJobTitle()
{
    return GetText(1520);
}

void WriteTvdbAbortLines(BatchLog& log)
{
    log.AddLine(QString());
    log.AddLine(GetText(1521));
}

void RunTvdbJob(const QVector<int>& seriesList, const QString& language, BatchJobState& state, BatchLog& log,
                const TvdbJobChoices& choices)
{
    TVSeries series;
    TVDbClient client(series);
    client.SetStopFlag(state.stopFlag());
    client.SetShowFailures(false);
    client.SetLanguage(language);
    client.SetResultPicker(choices.picker);
    client.SetSeveralSeries(SeveralSeriesRule(choices.multipleResultsMode));
    int counter = 1;
    for (const int movie : seriesList) {
        if (state.IsStopRequested())
            return;
        const SeriesInputs inputs = RunOnUiThreadWithResult([movie] {
            const MovieStore& store = Store();
            return SeriesInputs{store.title[movie], store.imdbId[movie], store.year[movie],
                                static_cast<int>(store.movieId[movie])};
        });
        log.SetPosition(counter++);
        client.SetSeriesId();
        series.Load(inputs.movieNumber);
        log.AddLine(QString());
        log.AddLine(FormatText(1522, QStringLiteral("%s"), inputs.title));
        UpdateOneSeries(client, series, inputs, log, state);
    }
    if (state.IsStopRequested())
        return;
    log.AddLine(QString());
    log.AddLine(GetText(SharedText::Done));
    state.SetFinished();
}
