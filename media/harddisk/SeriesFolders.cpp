#include "media/harddisk/SeriesFolders.h"

#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "media/harddisk/ScanLog.h"
#include "platform/UiThread.h"

QString SeriesSeasonText(const SeriesDialogAnswer& answer)
{
    return answer.ownedSeasons + QLatin1Char('@') + QString::number(answer.status) + QLatin1Char('@')
        + QString::number(answer.episodeCount);
}

int ProcessTVSeriesFolders(const QVector<int>& newMovies, const SeriesFolderJob& job)
{
    const auto uiCall = job.uiCall ? job.uiCall : [](const std::function<void()>& call) { RunOnUiThread(call); };
    ScanLog& log = *job.log;
    int processed = 0;
    for (const int movie : newMovies) {
        if (job.abortRequested && job.abortRequested->load()) {
            if (processed == 0) {
                log.AddLogLine(QString());
                log.AddLogText(4081);
            }
            break;
        }
        QString title;
        uiCall([&] {
            DatabaseModified = 1;
            title = Store().title[movie];
            Store().genres[movie] = QStringLiteral("#");
        });
        log.AddLogLine(QString());
        log.AddLogLine(QStringLiteral("Processing TV Series in folder '") + title + QLatin1Char('\''));
        if (job.lookup)
            job.lookup(movie);
        if (job.abortRequested && job.abortRequested->load()) {
            // Aborted during the lookup: this series' dialog stays closed too.
            log.AddLogLine(QString());
            log.AddLogText(4081);
            ++processed;
            break;
        }
        uiCall([&] {
            MovieStore& store = Store();
            const QString imdbId = store.imdbId[movie];
            const SeriesDialogAnswer answer =
                job.runDialog ? job.runDialog(static_cast<int>(store.movieId[movie]), movie, store.location[movie],
                                              imdbId, imdbId.isEmpty() ? 2 : 1)
                              : SeriesDialogAnswer{};
            store.fileSize[movie] = static_cast<quint32>(answer.fileSizeMB);
            store.season[movie] = SeriesSeasonText(answer);
            store.runningTime[movie] = static_cast<quint32>(answer.totalRuntime);
            title = store.title[movie];
        });
        ++processed;
        log.AddLogLine(QString());
        if (job.abortRequested && job.abortRequested->load())
            log.AddLogText(4081);
        else
            log.AddLogFormat(4124, title);
    }
    return processed;
}
