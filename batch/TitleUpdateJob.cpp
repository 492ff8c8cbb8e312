#include "batch/TitleUpdateJob.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "batch/CastNameIndex.h"
#include "batch/ScrapedTitleApply.h"
#include "batch/TitleJobRules.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "platform/UiThread.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/http/WebIds.h"

#include <QDir>

namespace {

struct TitleInputs {
    bool locked = false;
    bool series = false;
    QString title, year, imdbId, tmdbId;
};

TitleInputs ReadInputs(int movie)
{
    return RunOnUiThreadWithResult([movie] {
        const MovieStore& store = Store();
        TitleInputs in;
        in.locked = IsLocked(movie);
        in.series = IsTVSeries(movie);
        in.title = store.title[movie];
        in.year = store.year[movie];
        in.imdbId = store.imdbId[movie];
        in.tmdbId = store.tmdbId[movie];
        return in;
    });
}

class TitleJob
{
public:
    TitleJob(const TitleJobOptions& options, CBaseScraper& scraper, BatchJobState& state, BatchLog& log)
        : m_options(options), m_s(scraper), m_state(state), m_log(log)
    {
        // The cast merge finds names through an index of the actor list,
        // built here on the worker from a copy of the names.
        m_actorNames.Build(RunOnUiThreadWithResult([] { return Store().actorNames.items(); }));
    }

    // True when the title was updated completely.
    bool Update(int movie, const TitleInputs& in);

private:
    QString Worded(int text) const
    {
        QString line = GetText(text);
        if (!m_options.imdb)
            ImdbToTmdbWording(line, false);
        return line;
    }
    void Line(const QString& text) { m_log.AddLine(text); }
    // True when a title was loaded.
    bool Find(const TitleInputs& in);
    bool Load(const QString& id) { return m_s.LoadTitle(id) == 1; }

    const TitleJobOptions& m_options;
    CastNameIndex m_actorNames;
    CBaseScraper& m_s;
    BatchJobState& m_state;
    BatchLog& m_log;
};

bool TitleJob::Find(const TitleInputs& in)
{
    const QString sourceId = m_options.imdb ? in.imdbId : in.tmdbId;
    bool handedOver = false;
    if (!m_options.imdb) {
        handedOver = in.tmdbId.isEmpty() && !in.imdbId.isEmpty();
        m_s.SetImdbId(handedOver ? in.imdbId : QString());
    }
    if (!sourceId.isEmpty()) {
        QString id = sourceId;
        if (!m_options.imdb)
            id = (in.series ? QStringLiteral("tv/") : QStringLiteral("movie/")) + id;
        const bool loaded = Load(id);
        Line(Worded(1464));
        // A title that did not load is not parsed (the scraper holds nothing
        // of it); after a stop nothing more is written.
        if (!loaded && !m_state.IsStopRequested()) {
            const QString why = m_s.GetErrorText();
            Line(why.isEmpty() ? GetText(SharedText::UnableToFindMovie) : why);
            Line(QString());
        }
        return loaded;
    }
    if (!m_options.onlyNewMovies && !handedOver)
        Line(Worded(1455));
    const int kind = !m_options.imdb && in.series ? CBaseScraper::SearchSeries : 0;
    switch (m_s.Search(in.title, kind)) {
    case -1:
        // The source did not answer: said in the log like a title that
        // does not load, so that no failure passes unseen; a source that
        // was not asked (no key set) gives its reason.
        if (!m_state.IsStopRequested()) {
            const QString why = m_s.GetErrorText();
            Line(why.isEmpty() ? GetText(SharedText::UnableToFindMovie) : why);
            Line(QString());
        }
        return false;
    case 1:
        return true;
    case 2: {
        const int match = UniqueYearMatch(m_s.Results().years, in.year);
        if (match >= 0)
            return Load(m_s.GetResultId(match));
        if (m_options.multipleResultsMode == 2)
            return m_s.LoadFirstResult() == 1;
        if (m_options.multipleResultsMode == 1) {
            if (m_s.ChooseResult(in.title, 1, 0, 0, QString()) == 1)
                return m_s.LoadCurrentResult() == 1;
            Line(GetText(SharedText::Skipping));
            return false;
        }
        Line(GetText(SharedText::NoUniqueSelectionSkipping));
        return false;
    }
    default:
        Line(GetText(SharedText::NoMatchesSkipping));
        Line(QString());
        return false;
    }
}

bool TitleJob::Update(int movie, const TitleInputs& in)
{
    if (in.title.isEmpty()) {
        Line(WithoutCountPlaceholder(GetText(1453)));
        Line(QString());
        return false;
    }
    Line(WithoutCountPlaceholder(FormatText(1454, QStringLiteral("%s"), in.title)));
    if (m_options.onlyNewMovies && !in.imdbId.isEmpty()) {
        Line(GetText(1463));
        return false;
    }
    if (!Find(in) || m_state.IsStopRequested())
        return false;
    if (m_s.ParseTitle(0) != 1) {
        Line(GetText(SharedText::UnableToFindMovie));
        Line(QString());
        return false;
    }
    Line(GetText(1470));
    ScrapedTitleApplyOptions apply;
    apply.fromImdb = m_options.imdb;
    apply.theMovieDb = !m_options.imdb;
    apply.stop = m_state.stopFlag();
    apply.actorNames = &m_actorNames;
    ApplyScrapedTitle(movie, m_s, apply, m_log);
    Line(GetText(1458));
    Line(QString());
    return true;
}

void SaveNow(const TitleJobOptions& options)
{
    if (options.save)
        options.save();
    else
        SaveDatabase(GetDatabaseFolder() + QStringLiteral("/kivo.dat"), false, false);
}

} // namespace

int RunTitleUpdateJob(const QVector<int>& targets, const TitleJobOptions& options, CBaseScraper& scraper,
                      BatchJobState& state, BatchLog& log)
{
    RunOnUiThread([] { QDir().mkpath(GetCoversFolder()); });
    scraper.SetStopFlag(state.stopFlag());
    scraper.Initialise();
    TitleJob job(options, scraper, state, log);
    int processed = 0;
    int completed = 0;
    for (qsizetype k = 0; k < targets.size(); ++k) {
        const int movie = targets[k];
        const TitleInputs in = ReadInputs(movie);
        if (in.locked)
            continue;
        log.SetPosition(static_cast<int>(k) + 1);
        if (job.Update(movie, in))
            ++completed;
        ++processed;
        if (SaveDueAfter(processed, options.saveDuringBatch, options.saveEvery)) {
            log.AddLine(GetText(5576));
            log.AddLine(QString());
            RunOnUiThread([&options] { SaveNow(options); });
        }
        if (state.IsStopRequested())
            return completed;
    }
    log.SetPosition(static_cast<int>(targets.size()));
    state.SetFinished();
    return completed;
}

QString TitleUpdateJobTitle(bool imdb)
{
    QString title = GetText(SharedText::ImdbUpdateProgress);
    if (!imdb)
        ImdbToTmdbWording(title, true);
    return title;
}

void WriteTitleUpdateClosingLines(BatchLog& log, bool aborted, int completed, int total)
{
    if (aborted) {
        log.AddLine(QString());
        log.AddLine(GetText(1460));
    }
    log.AddLine(QString());
    log.AddLine(FormatText(1461, QStringLiteral("%d%d"), completed, total));
}
