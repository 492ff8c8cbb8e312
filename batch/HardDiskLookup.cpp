/*
 * Looks up new titles at IMDb or TheMovieDb, fills their records, and can add review scores, NFO
 * files and media analysis. Run drives LookUp for each title; Find gets an answer from the source,
 * Settle resolves several results, Fill applies the parsed title and FinishTitle does the local
 * work whatever the lookup gave. Ambiguous titles can be put off to a second pass so that the
 * questions come last. The code runs on the caller's thread and reaches the store through the
 * user-interface thread; the abort flag, a confirmed cancel or a connection failure stops further
 * titles.
 */
#include "batch/HardDiskLookup.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchLog.h"
#include "batch/ReviewScoreJob.h"
#include "batch/ScrapedTitleApply.h"
#include "batch/TitleJobRules.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/TitleTexts.h"
#include "media/CMediaInfo.h"
#include "media/MediaAnalysisStore.h"
#include "media/MediaPaths.h"
#include "media/NfoFile.h"
#include "platform/UiThread.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/core/ScraperFailureMessage.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "scrapers/reviews/TomatoLookup.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"

#include <QDir>
#include <QSet>

namespace {

// The picker's answer that fills the title with what the scraper holds.
constexpr int kPickerTakeAsIs = 11;

struct TitleInputs {
    QString title, year, imdbId, tmdbId, location;
};

TitleInputs ReadInputs(int movie)
{
    return RunOnUiThreadWithResult([movie] {
        const MovieStore& store = Store();
        TitleInputs in;
        in.title = store.title[movie];
        in.year = store.year[movie];
        in.imdbId = store.imdbId[movie];
        in.tmdbId = store.tmdbId[movie];
        in.location = store.location[movie];
        return in;
    });
}

class HardDiskLookup
{
public:
    HardDiskLookup(const HardDiskLookupOptions& options, const HardDiskLookupHooks& hooks,
                   const std::atomic<bool>& abortRequested, BatchLog& log)
        : m_options(options), m_hooks(hooks), m_abort(abortRequested), m_log(log)
    {
        // Read once, so a settings change during the run does not switch the source between
        // titles.
        const AppSettings settings = SettingsSnapshot();
        m_imdb = settings.CurrentScraper != 0;
        m_reviewScores = settings.ImportTomatoMeter != 0;
        m_fixTitlePrefix = settings.FixTitlePrefix != 0;
    }

    HardDiskLookupResult Run(QVector<int> titles);

private:
    // Gathers the three reasons to stop: a confirmed cancel, the caller's abort and a connection
    // failure. Both loops in Run test it before going on.
    bool Going() const { return !m_stopAll && !m_abort.load() && !m_result.connectionFailed; }
    void Line(const QString& text) { m_log.AddLine(text); }
    // The texts are worded for IMDb; for the other source they are reworded before being shown.
    QString Worded(int text) const
    {
        QString line = GetText(text);
        if (!m_imdb)
            ImdbToTmdbWording(line, false);
        return line;
    }
    std::unique_ptr<CBaseScraper> MakeScraper() const;

    void LookUp(int movie, qsizetype position, qsizetype count, bool postponeAmbiguous);
    // True when the title is to be filled from what the scraper holds.
    bool Find(CBaseScraper& s, const TitleInputs& in, int movie, bool postponeAmbiguous);
    // Several results: true when one was taken; false with again set when
    // the picker asks for a new search (its query in query).
    bool Settle(CBaseScraper& s, const TitleInputs& in, int movie, bool postponeAmbiguous, QString& query,
                bool& again);
    void Fill(int movie, CBaseScraper& s);
    void TakeReviewScores(int movie, const CBaseScraper& s);
    void FinishTitle(int movie);
    void WriteMissingNfo(int movie);
    // Runs MediaInfo on the title's media and stores what it reads; a
    // failure is logged. Stoppable: the abort flag ends a running analysis.
    void AnalyseMedia(int movie, bool stoppable);
    // After a connection failure: the titles the lookup did not reach get
    // the analysis the scan gives new titles when no lookup follows.
    void AnalyseTitlesNotReached(const QVector<int>& titles);

    // The options, hooks, flag and log are held by reference and must outlive this object.
    const HardDiskLookupOptions& m_options;
    const HardDiskLookupHooks& m_hooks;
    const std::atomic<bool>& m_abort;
    BatchLog& m_log;
    bool m_imdb = false;
    bool m_reviewScores = false;
    bool m_fixTitlePrefix = false;
    bool m_stopAll = false;
    // Filled by Settle during the first of two passes; Run takes it as the list for the second.
    QVector<int> m_postponed;
    QSet<QString> m_nfoWritten; // the NFO files this lookup wrote
    QSet<int> m_analysed;       // the titles MediaInfo has read
    HardDiskLookupResult m_result;
};

HardDiskLookupResult HardDiskLookup::Run(QVector<int> titles)
{
    if (titles.isEmpty())
        return m_result;
    RunOnUiThread([] { QDir().mkpath(GetCoversFolder()); });
    // A copy, because titles shrinks to the postponed ones after a pass, while the analysis after
    // a connection failure needs the whole list.
    const QVector<int> all = titles;
    // A single title has nothing to wait for. With five titles of which two are ambiguous, the
    // first pass visits five and the second just those two.
    const int passes = titles.size() >= 2 && m_options.singleMatchFirst ? 2 : 1;
    for (int pass = 0; pass < passes && Going(); ++pass) {
        m_postponed.clear();
        for (qsizetype j = 0; j < titles.size() && Going(); ++j)
            LookUp(titles[j], j, titles.size(), pass == 0 && passes == 2);
        titles = m_postponed;
    }
    if (m_result.connectionFailed)
        AnalyseTitlesNotReached(all);
    return m_result;
}

std::unique_ptr<CBaseScraper> HardDiskLookup::MakeScraper() const
{
    std::unique_ptr<CBaseScraper> scraper;
    if (m_hooks.makeScraper)
        scraper = m_hooks.makeScraper(m_imdb);
    else if (m_imdb)
        scraper = std::make_unique<CIMDbScraper>();
    else
        scraper = std::make_unique<CTheMovieDbScraper>();
    // The picker and the stop flag are set before Initialise, so they are in place for whatever
    // the scraper does from then on.
    scraper->SetResultPicker(m_hooks.picker);
    scraper->SetStopFlag(&m_abort);
    scraper->Initialise();
    return scraper;
}

void HardDiskLookup::LookUp(int movie, qsizetype position, qsizetype count, bool postponeAmbiguous)
{
    const TitleInputs in = ReadInputs(movie);
    // A mode other than 0 means series, as the search kind in Find shows; the position line is
    // written for movies only.
    if (m_options.mode != 0) {
        RunOnUiThread([movie] { DeleteSeriesFolder(movie); });
    } else {
        Line(QString());
        Line(FormatText(4034, QStringLiteral("%d%d%s"), static_cast<int>(position) + 1, static_cast<int>(count),
                        GetFileNameOfPath(in.location, false)));
    }
    // Each title gets a new scraper, so no results or fields carry over from the title before.
    const std::unique_ptr<CBaseScraper> scraper = MakeScraper();
    // Find can return true although an abort skipped its last load; the second test keeps such a
    // title from being filled.
    if (Find(*scraper, in, movie, postponeAmbiguous) && !m_abort.load())
        Fill(movie, *scraper);
    // Runs for postponed, unmatched and aborted titles too; a postponed title therefore comes
    // through here again in the second pass.
    FinishTitle(movie);
}

// Asks the source by stored id if there is one, else by title. The loop repeats only when Settle
// hands back a new query from the picker.
bool HardDiskLookup::Find(CBaseScraper& s, const TitleInputs& in, int movie, bool postponeAmbiguous)
{
    const bool series = m_options.mode != 0;
    const QString storedId = m_imdb ? in.imdbId : in.tmdbId;
    QString query = in.title;
    for (;;) {
        int answer = 0;
        if (storedId.isEmpty()) {
            Line(Worded(1147));
            answer = s.Search(query, series ? CBaseScraper::SearchSeries : CBaseScraper::SearchMovies);
        } else {
            QString id = storedId;
            // TheMovieDb ids need their kind in front: 603 becomes "movie/603" for a movie and
            // "tv/603" for a series.
            if (!m_imdb)
                id.prepend(series ? QStringLiteral("tv/") : QStringLiteral("movie/"));
            answer = s.LoadTitle(id);
        }
        // An abort ends the running transfer, which then fails: no message.
        if (m_abort.load())
            return false;
        // A source that cannot be asked at all (no key set) ends the run
        // like one that does not answer, with its own reason.
        const QString why = s.GetErrorText();
        // Must precede the switch, where a plain 0 means no match and skips just this title, while
        // -1 ends the run.
        if (answer == 0 && !why.isEmpty())
            answer = -1;
        switch (answer) {
        case -1:
            m_result.connectionFailed = true;
            if (m_hooks.showMessage)
                m_hooks.showMessage(why.isEmpty() ? ScraperFailureMessage(s, !m_imdb) : why);
            return false;
        case 0:
            Line(GetText(SharedText::NoMatchesSkipping));
            return false;
        case 1:
            return true;
        // Any other answer means that there are results to choose from.
        default:
            break;
        }
        bool again = false;
        const bool taken = Settle(s, in, movie, postponeAmbiguous, query, again);
        if (!again)
            return taken;
    }
}

bool HardDiskLookup::Settle(CBaseScraper& s, const TitleInputs& in, int movie, bool postponeAmbiguous,
                            QString& query, bool& again)
{
    // A result singled out by the year is taken without asking, before postponing or the picker is
    // considered.
    const int match = s.GetResultCount() > 0 ? UniqueYearMatch(s.Results().years, in.year) : -1;
    if (match >= 0) {
        if (!m_abort.load())
            s.LoadTitle(s.GetResultId(match));
        return true;
    }
    // With useFirstEntry nothing is asked, so there is no reason to wait for the second pass.
    if (postponeAmbiguous && !m_options.useFirstEntry) {
        Line(GetText(4035));
        m_postponed.append(movie);
        return false;
    }
    if (m_options.useFirstEntry) {
        // True is returned even when nothing was loaded; Fill then decides by whether a title can
        // be parsed.
        if (!m_abort.load() && s.GetResultCount() > 0)
            s.LoadFirstResult();
        return true;
    }
    const int end = s.ChooseResult(query, 0, 1, m_options.mode != 0 ? 1 : 0, GetFileNameOfPath(in.location, false));
    if (end == PickerChosen) {
        if (!m_abort.load())
            s.LoadCurrentResult();
        return true;
    }
    if (end == PickerCancelled) {
        // Cancelling skips this title. The whole run ends only if the confirm hook exists and
        // agrees.
        if (m_hooks.confirm && m_hooks.confirm(GetText(4114))) {
            Line(GetText(4115));
            m_stopAll = true;
            m_result.cancelled = true;
        }
        return false;
    }
    // Nothing more is loaded; Fill parses what the scraper already holds.
    if (end == kPickerTakeAsIs)
        return true;
    // The false returned below is not a verdict while again is set: Find searches anew with this
    // query.
    query = s.GetNewQuery();
    again = true;
    return false;
}

void HardDiskLookup::Fill(int movie, CBaseScraper& s)
{
    Line(Worded(SharedText::RetrievingImdbData));
    // A parse without a title found nothing to take: the record stays as
    // the scan made it.
    if (s.ParseTitle(0) != 1 || s.GetTitle().trimmed().isEmpty()) {
        Line(GetText(SharedText::UnableToFindMovie));
        return;
    }
    QString title = s.GetTitle();
    // Works on a local copy that is used for the log line; ApplyScrapedTitle gets the scraper
    // itself.
    if (m_fixTitlePrefix)
        ApplyTitlePrefixRule(title, true);
    Line(FormatText(4036, QStringLiteral("%s"), title));
    ScrapedTitleApplyOptions apply;
    apply.fromImdb = m_imdb;
    apply.theMovieDb = !m_imdb;
    apply.everyField = true;
    apply.coverBesideMedia = true;
    // Hands on the abort flag, so that applying the title can be stopped as well.
    apply.stop = &m_abort;
    ApplyScrapedTitle(movie, s, apply, m_log);
    if (m_reviewScores && !m_abort.load())
        TakeReviewScores(movie, s);
    // Counts titles whose scraped data was applied, whether or not review scores were found.
    ++m_result.filled;
}

void HardDiskLookup::TakeReviewScores(int movie, const CBaseScraper& s)
{
    TomatoLookup lookup;
    lookup.SetStopFlag(&m_abort);
    // The English title is preferred for the review search, with the scraped title as the
    // fallback.
    const QString title = s.GetEnglishTitle().isEmpty() ? s.GetTitle() : s.GetEnglishTitle();
    QString link;
    // The lookup is done on this thread; just the storing of its scores goes to the user-interface
    // thread.
    if (SearchReviewScores(lookup, title, s.GetYear(), link) && !m_abort.load())
        RunOnUiThread([&] { StoreReviewScores(movie, lookup, link); });
}

void HardDiskLookup::FinishTitle(int movie)
{
    // The NFO comes after Fill, so its text holds the fields just stored, and before the media
    // analysis.
    if (m_options.createNfo)
        WriteMissingNfo(movie);
    if (m_options.useMediaInfo)
        AnalyseMedia(movie, false);
}

void HardDiskLookup::AnalyseMedia(int movie, bool stoppable)
{
    // Marked before the attempt, so a missing file or a failed analysis is not tried again after a
    // connection failure.
    m_analysed.insert(movie);
    const QString path = LocalMediaPath(RunOnUiThreadWithResult([movie] { return Store().location[movie]; }));
    CMediaInfo info;
    // FinishTitle passes false, so there an abort does not cut the analysis short; the run over
    // the unreached titles passes true.
    if (stoppable)
        info.SetStopFlag(&m_abort);
    if (!path.isEmpty() && FileExists(path)) {
        if (info.Analyse(path))
            RunOnUiThread([&] { StoreMediaAnalysis(movie, info); });
        else
            Line(info.FailureText(path));
    }
    // Written in every case, also when there was no file to read or the analysis failed.
    Line(GetText(4071));
}

void HardDiskLookup::AnalyseTitlesNotReached(const QVector<int>& titles)
{
    if (!m_options.useMediaInfo)
        return;
    for (const int movie : titles) {
        if (m_abort.load())
            return;
        // Titles that went through FinishTitle are in the set already, including the one whose
        // lookup lost the connection.
        if (!m_analysed.contains(movie))
            AnalyseMedia(movie, true);
    }
}

void HardDiskLookup::WriteMissingNfo(int movie)
{
    struct NfoInputs {
        QString location, text;
    };
    // Location and text are taken in one call on the user-interface thread, so they describe the
    // same state of the record.
    const NfoInputs in =
        RunOnUiThreadWithResult([movie] { return NfoInputs{Store().location[movie], NfoText(movie)}; });
    const QString nfo = NfoPathOfLocation(in.location);
    // An NFO file that was there before this lookup is left alone, but one written by it may be
    // replaced. A title postponed in the first pass thus gets its early NFO rewritten with the
    // data found in the second.
    if (nfo.isEmpty() || (NfoFileExists(in.location) && !m_nfoWritten.contains(nfo)))
        return;
    if (WriteNfoFileAt(in.location, in.text))
        m_nfoWritten.insert(nfo);
}

} // namespace

HardDiskLookupResult RunHardDiskLookup(const QVector<int>& newMovies, const HardDiskLookupOptions& options,
                                       const HardDiskLookupHooks& hooks, const std::atomic<bool>& abortRequested,
                                       BatchLog& log)
{
    // The lookup lives only for this call, which returns when the work has ended, so the
    // references it holds stay valid.
    HardDiskLookup lookup(options, hooks, abortRequested, log);
    return lookup.Run(newMovies);
}
