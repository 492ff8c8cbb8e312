/*
 * Goes through the target titles one by one, copies a title's cast from the store, loads its IMDb
 * credits and then handles its actors in turn. All scraper work and downloads happen on the
 * calling thread; the store is reached through the user-interface thread. One scraper serves the
 * whole job, so its credits belong to the current title. Each actor gets one log line, opened
 * before the lookup and completed with the outcome.
 */
#include "batch/CastPhotoJob.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "batch/ReviewScoreJob.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/PersonRenumbering.h"
#include "platform/UiThread.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/imdb/CIMDbScraper.h"

#include <QDir>
#include <QFile>

namespace {

struct CastActor {
    int index = 0;
    QString name;
    QString key;
};

struct CastInputs {
    QString title;
    QString imdbId;
    QVector<CastActor> actors; // the title's cast in order; voice roles as their actor
};

// Copies what the job needs in one go, so that no store reference is held on the worker while the
// lists may change.
CastInputs ReadInputs(int movie)
{
    return RunOnUiThreadWithResult([movie] {
        const MovieStore& store = Store();
        CastInputs in;
        in.title = store.title[movie];
        in.imdbId = store.imdbId[movie];
        for (const QString& value : store.cast[movie].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            constexpr qint64 voice = kVoiceRoleOffset;
            qint64 index = value.trimmed().toLongLong();
            // Undoes the voice offset: with 9999999, the stored 10000011 is actor 12.
            if (index >= voice)
                index -= voice;
            // Numbers that point outside the actor list are skipped.
            if (index < 0 || index >= store.actorNames.size())
                continue;
            const int actor = static_cast<int>(index);
            in.actors.append({actor, store.actorNames[actor],
                              actor < store.actorKeys.size() ? store.actorKeys[actor] : QString()});
        }
        return in;
    });
}

class CastPhotos
{
public:
    CastPhotos(CIMDbScraper& scraper, const BatchJobState& state, BatchLog& log, const QString& folder)
        : m_s(scraper), m_state(state), m_log(log), m_folder(folder)
    {
    }

    // False when a stop request ended the work.
    bool Update(const CastInputs& in);

private:
    void UpdateActor(const CastActor& actor);
    // Replaces the last log line, so UpdateActor must have opened the actor's line before this is
    // called.
    void Result(const CastActor& actor, const QString& text)
    {
        m_log.ReplaceLastLine(QStringLiteral("    ") + actor.name + QStringLiteral(" -> ") + text);
    }

    CIMDbScraper& m_s;
    const BatchJobState& m_state;
    BatchLog& m_log;
    QString m_folder;
};

bool CastPhotos::Update(const CastInputs& in)
{
    // The credits must be loaded before the parse, and both must precede UpdateActor, which
    // searches the parsed members by name.
    m_s.LoadFullCredits(in.imdbId);
    m_s.ParseCastList(); // a page that did not load has no members
    for (const CastActor& actor : in.actors) {
        UpdateActor(actor);
        // Tested after each actor, so a stop during a download ends the title here and the job in
        // the caller.
        if (m_state.IsStopRequested())
            return false;
    }
    return true;
}

void CastPhotos::UpdateActor(const CastActor& actor)
{
    // A chosen photo whose file is gone does not return here; the actor is then renewed like the
    // others.
    if (actor.key.startsWith(QLatin1Char('c'))) {
        const QString chosen = ActorPhotoPath(actor.key, m_folder);
        if (!chosen.isEmpty() && FileExists(chosen)) {
            m_log.AddLine(QStringLiteral("    ") + actor.name + QStringLiteral(" -> Custom photo found. Skipping..."));
            return;
        }
    }
    m_log.AddLine(QStringLiteral("    ") + actor.name + QStringLiteral(" ->"));
    const int member = m_s.FindCastByName(actor.name);
    // A member id that may not name a file gets no photo file.
    const QString id = member >= 0 ? m_s.GetCastId(member) : QString();
    // An empty path stands for both an unusable id and no match, and is reported as failed below.
    const QString photo = CBaseScraper::IsPhotoCastId(id) ? ActorPhotoPath(id, m_folder) : QString();
    if (member < 0 || photo.isEmpty()) {
        Result(actor, GetText(SharedText::Failed));
        return;
    }
    // A credits page without the member's photo says nothing about the
    // photo file the actor has: it stays.
    if (!m_s.HasCastPhoto(member)) {
        Result(actor, GetText(5539));
        return;
    }
    // The stop flag lets an abort end the transfer, and the size limit bounds what is accepted;
    // only the result 1 counts as written.
    const bool written = DownloadPictureToFile(m_s.GetCastPhotoDownloadUrl(member), photo, m_state.stopFlag(),
                                               MaxDownloadedPhotoBytes)
                         == 1;
    // Tested before the result, so an aborted transfer is not logged as failed and the actor's key
    // stays unchanged.
    if (m_state.IsStopRequested())
        return;
    if (!written) {
        Result(actor, GetText(SharedText::Failed));
        return;
    }
    // The key changes only after the file has been written, so a failed download leaves the actor
    // with the old key and its photo. The lambda may capture by reference because Result below
    // relies on the call having completed.
    RunOnUiThread([&] {
        Store().actorKeys.SetAtGrow(actor.index, id);
        ViewsChanged = true;
    });
    Result(actor, GetText(SharedText::Ok));
}

} // namespace

void RunCastPhotoJob(const QVector<int>& targets, CIMDbScraper& scraper, BatchJobState& state, BatchLog& log)
{
    // Set before any title is loaded, so that page requests can be stopped as well as photo
    // downloads.
    scraper.SetStopFlag(state.stopFlag());
    const QString folder = RunOnUiThreadWithResult([] {
        const QString actors = GetActorsFolder();
        QDir().mkpath(actors);
        return actors;
    });
    CastPhotos photos(scraper, state, log, folder);
    for (qsizetype f = 0; f < targets.size(); ++f) {
        const CastInputs in = ReadInputs(targets[f]);
        // Positions are counted from 1: the first of 20 titles reports 1, the last 20.
        log.SetPosition(static_cast<int>(f) + 1);
        log.AddLine(FormatText(5538, QStringLiteral("%s"), in.title));
        // A title without an IMDb id gets a message and the job goes on with the next one.
        if (in.imdbId.isEmpty())
            log.AddLine(GetText(5540));
        else if (!photos.Update(in))
            return;
        if (state.IsStopRequested())
            return;
        log.AddLine(QString());
    }
    // Reached only when the list has been worked through; the returns after a stop leave the state
    // unfinished.
    state.SetFinished();
}

QString CastPhotoJobTitle()
{
    return GetText(5537);
}

void WriteCastPhotoClosingLines(BatchLog& log, bool aborted)
{
    // The same lines as the review-score job's.
    WriteReviewScoreClosingLines(log, aborted);
}
