#include "batch/PictureJob.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "batch/TitlePictureFiles.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/NfoFile.h"
#include "platform/UiThread.h"
#include "platform/picture/CoverPicture.h"
#include "platform/picture/ThumbnailShrink.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/http/WebIds.h"

#include <QDir>

namespace {

struct PictureInputs {
    bool locked = false;
    QString title;
    QString id;       // the source's id, for TheMovieDb with its "movie/" or "tv/"
    QString location; // the media file
    TitlePictureFiles files;
    bool hasCover = false, hasPoster = false, hasBackdrop = false;
};

PictureInputs ReadInputs(int movie, bool imdb)
{
    return RunOnUiThreadWithResult([movie, imdb] {
        const MovieStore& store = Store();
        PictureInputs in;
        in.locked = IsLocked(movie);
        in.title = store.title[movie];
        in.location = store.location[movie];
        in.id = imdb ? store.imdbId[movie] : store.tmdbId[movie];
        if (!imdb && !in.id.isEmpty())
            in.id = (IsTVSeries(movie) ? QStringLiteral("tv/") : QStringLiteral("movie/")) + in.id;
        in.files = PictureFilesOf(movie);
        in.hasCover = FileExists(in.files.cover);
        in.hasPoster = FileExists(in.files.poster);
        in.hasBackdrop = FileExists(in.files.backdrop);
        return in;
    });
}

class PictureTitleUpdate
{
public:
    PictureTitleUpdate(const PictureJobOptions& options, const AppSettings& settings, CBaseScraper& scraper,
                       const BatchJobState& state, BatchLog& log)
        : m_options(options), m_settings(settings), m_s(scraper), m_state(state), m_log(log)
    {
    }

    // True when the title got at least one picture.
    bool Update(const PictureInputs& in);

private:
    bool Asked(int kind) const { return m_options.kind == kind || m_options.kind == PictureKindAll; }
    bool DownloadCover(const QString& url)
    {
        return !url.isEmpty() && DownloadCoverImage(m_cover, url, m_state.stopFlag()) == 1;
    }
    // The backdrop step; true when a backdrop was written.
    bool UpdateBackdrop(const PictureInputs& in, bool needed);
    void Line(int text) { m_log.AddLine(GetText(text)); }
    // After a stop request the title's remaining steps write no line and
    // no file (a transfer that the stop ended counts as neither success
    // nor failure).
    bool Stopped() const { return m_state.IsStopRequested(); }

    const PictureJobOptions& m_options;
    const AppSettings& m_settings;
    CBaseScraper& m_s;
    const BatchJobState& m_state;
    BatchLog& m_log;
    CoverPicture m_cover;
};

bool PictureTitleUpdate::Update(const PictureInputs& in)
{
    const bool needCover = !m_options.onlyMissing || !in.hasCover;
    const bool needPoster = !m_options.onlyMissing || !in.hasPoster;
    const bool needBackdrop = m_settings.ImportBackdrops != 0 && (!m_options.onlyMissing || !in.hasBackdrop);
    // Only a title that loaded gives addresses: a failed load must not
    // leave the previous title's pictures to be taken for this one.
    m_s.ClearPictureUrls();
    if ((needCover || needPoster || needBackdrop) && m_s.LoadTitle(in.id) == 1)
        m_s.GetImageUrls();
    const QString coverUrl = m_s.GetCoverUrl();

    bool coverDownloaded = false;
    bool coverExisted = false;
    bool posterReady = false;
    if (Asked(PictureKindCovers)) {
        if (needCover) {
            coverDownloaded = DownloadCover(coverUrl);
            if (Stopped())
                return false;
            Line(coverDownloaded ? 5635 : 5636);
        } else {
            coverExisted = true;
            Line(5298);
        }
    }
    if (Asked(PictureKindPosters)) {
        if (needPoster) {
            posterReady = coverDownloaded || DownloadCover(coverUrl);
            if (Stopped())
                return false;
            if (posterReady)
                Line(5638);
            else if (!coverExisted)
                Line(5639);
        } else {
            Line(5637);
        }
    }
    const bool backdropWritten = Asked(PictureKindBackdrops) && UpdateBackdrop(in, needBackdrop);
    if ((!posterReady && !coverDownloaded) || Stopped())
        return backdropWritten;

    // The poster is the picture as downloaded, the cover its thumbnail.
    const Picture poster = m_cover.GetImage();
    Picture thumbnail = poster;
    if (coverDownloaded)
        ShrinkImageToThumbnail(thumbnail, m_settings.ThumbnailQuality);
    if (posterReady)
        Picture(poster).SaveJpeg(in.files.poster);
    if (coverDownloaded) {
        thumbnail.SaveJpeg(in.files.cover);
        if (m_settings.SaveThumbnailToMediaFolder != 0 && FileExists(in.location))
            SaveCoverBesideMedia(thumbnail, in.location);
    }
    return true;
}

bool PictureTitleUpdate::UpdateBackdrop(const PictureInputs& in, bool needed)
{
    if (m_options.imdb) {
        Line(5655);
        return false;
    }
    if (!needed) {
        Line(5656);
        return false;
    }
    Line(5657);
    const QString url = m_s.GetBackdropUrl();
    const bool written = !url.isEmpty() && DownloadPictureToFile(url, in.files.backdrop, m_state.stopFlag()) == 1;
    if (!Stopped())
        Line(written ? 1050 : 5502);
    return written;
}

} // namespace

int RunPictureJob(const QVector<int>& targets, const PictureJobOptions& options, CBaseScraper& scraper,
                  BatchJobState& state, BatchLog& log)
{
    RunOnUiThread([] {
        for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
            QDir().mkpath(folder);
    });
    scraper.SetStopFlag(state.stopFlag());
    scraper.Initialise();
    const AppSettings settings = SettingsSnapshot();
    PictureTitleUpdate update(options, settings, scraper, state, log);
    int processed = 0;
    for (qsizetype j = 0; j < targets.size(); ++j) {
        const PictureInputs in = ReadInputs(targets[j], options.imdb);
        log.SetPosition(static_cast<int>(j) + 1);
        if (j > 0)
            log.AddLine(QString());
        log.AddLine(FormatText(5297, QStringLiteral("%s"), in.title));
        if (in.locked) {
            log.AddLine(GetText(SharedText::SkippingLockedMovie));
            continue;
        }
        if (in.id.isEmpty()) {
            QString line = GetText(5500);
            if (!options.imdb)
                ImdbToTmdbWording(line, true);
            log.AddLine(line);
            continue;
        }
        if (update.Update(in))
            ++processed;
        if (state.IsStopRequested())
            return processed;
    }
    state.SetFinished();
    return processed;
}
