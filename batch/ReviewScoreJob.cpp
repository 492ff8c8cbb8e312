#include "batch/ReviewScoreJob.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "platform/UiThread.h"
#include "scrapers/reviews/TomatoLookup.h"

namespace {

struct MovieInputs {
    QString title;
    QString year;
    QString link;
};

// The link as stored: without the site's base address.
QString WithoutBase(QString address, const QString& base)
{
    QString trimmedBase = base;
    while (trimmedBase.endsWith(QLatin1Char('/')))
        trimmedBase.chop(1);
    if (!trimmedBase.isEmpty() && address.startsWith(trimmedBase, Qt::CaseInsensitive))
        address.remove(0, trimmedBase.size());
    return address;
}

QString FullAddress(const QString& link, const QString& base)
{
    return link.startsWith(QLatin1Char('/')) ? JoinWebAddress(base, link) : link;
}

} // namespace

bool SearchReviewScores(TomatoLookup& lookup, const QString& title, const QString& year, QString& link)
{
    if (lookup.Search(title, year) != 1)
        return false;
    const QString base = SettingsSnapshot().RottenTomatoesSite;
    const QString address = FullAddress(lookup.GetPageUrl(), base);
    if (lookup.FetchScores(address) != 1)
        return false;
    link = WithoutBase(address, base);
    return true;
}

void StoreReviewScores(int movie, const TomatoLookup& lookup, const QString& link)
{
    MovieStore& store = Store();
    store.scores[movie] = static_cast<quint32>(lookup.PackScores()) * 1000 + store.scores[movie] % 1000;
    store.tomatoesLink[movie] = link;
    DatabaseModified = 1;
}

QString ReviewScoreJobTitle()
{
    return GetText(5536);
}

void WriteReviewScoreClosingLines(BatchLog& log, bool aborted)
{
    if (aborted) {
        log.AddLine(QString());
        log.AddLine(GetText(4081));
    } else {
        log.AddLine(GetText(5531));
    }
}

void RunReviewScoreJob(const QVector<int>& targets, BatchJobState& state, BatchLog& log)
{
    const QString base = SettingsSnapshot().RottenTomatoesSite;
    TomatoLookup lookup;
    lookup.SetStopFlag(state.stopFlag());
    for (qsizetype k = 0; k < targets.size(); ++k) {
        const int movie = targets[k];
        const MovieInputs inputs = RunOnUiThreadWithResult([movie] {
            const MovieStore& store = Store();
            MovieInputs read;
            read.title = store.title[movie];
            read.year = store.year[movie];
            read.link = store.tomatoesLink[movie];
            return read;
        });
        log.SetPosition(static_cast<int>(k) + 1);
        log.AddLine(GetText(SharedText::Updating) + QLatin1Char(' ') + inputs.title + QStringLiteral("..."));

        bool found = false;
        QString link;
        if (!inputs.link.isEmpty() && lookup.FetchScores(FullAddress(inputs.link, base)) == 1) {
            found = true;
            link = inputs.link;
        }
        if (!found && !state.IsStopRequested())
            found = SearchReviewScores(lookup, inputs.title, inputs.year, link);
        if (state.IsStopRequested())
            return;
        if (found) {
            RunOnUiThread([movie, &lookup, &link] { StoreReviewScores(movie, lookup, link); });
            log.AddLine(GetText(SharedText::Ok));
        } else {
            log.AddLine(GetText(SharedText::Failed));
        }
        log.AddLine(QString());
    }
    state.SetFinished();
}
