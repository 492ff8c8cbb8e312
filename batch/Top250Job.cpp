#include "batch/Top250Job.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "platform/UiThread.h"
#include "scrapers/imdb/CIMDbScraper.h"

namespace {

struct TitleInputs {
    QString title;
    QString imdbId;
    bool series = false;
};

} // namespace

bool RunTop250Job(const QVector<int>& targets, BatchJobState& state, BatchLog& log)
{
    log.AddLine(GetText(5526));
    CIMDbScraper scraper;
    scraper.SetStopFlag(state.stopFlag());
    scraper.LoadTop250List();
    // An empty list is a chart that did not load (or held no title).
    if (scraper.Top250List().isEmpty())
        return false;
    log.AddLine(GetText(SharedText::Done) + QLatin1Char('.'));
    log.AddLine(QString());
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const int movie = targets[i];
        const TitleInputs inputs = RunOnUiThreadWithResult([movie] {
            return TitleInputs{Store().title[movie], Store().imdbId[movie], IsTVSeries(movie)};
        });
        log.SetPosition(static_cast<int>(i) + 1);
        log.AddLine(GetText(SharedText::Updating) + QLatin1Char(' ') + inputs.title + QStringLiteral("..."));
        if (inputs.imdbId.isEmpty() || inputs.series) {
            log.AddLine(GetText(5530));
        } else if (const int rank = scraper.FindInTop250List(inputs.imdbId); rank > 0) {
            RunOnUiThread([movie, rank] {
                Store().top250[movie] = static_cast<quint32>(rank);
                DatabaseModified = 1;
            });
            log.AddLine(FormatText(5528, QStringLiteral("%d"), rank));
        } else {
            log.AddLine(GetText(5529));
        }
        log.AddLine(QString());
        if (state.IsStopRequested())
            return true;
    }
    state.SetFinished();
    return true;
}

void WriteTop250ClosingLines(BatchLog& log, bool listLoaded)
{
    log.AddLine(GetText(listLoaded ? 5531 : 5532));
}
