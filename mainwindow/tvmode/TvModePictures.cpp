/*
 * Decodes, scales and downloads the TV mode's pictures away from the user-interface thread. The
 * loader keeps one worker that sleeps until a request or pictures to free arrive; both are handed
 * over under one mutex, while decoding, freeing and delivery happen outside it. A job instead
 * starts a new thread for each task and gives it the stop flag. The generation number is copied
 * from request to result, so the receiver can match the two.
 */
#include "mainwindow/tvmode/TvModePictures.h"

#include "collection/tvseries/TVSeries.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "ui/NamedPictures.h"

TvModeLoadedPictures LoadTvModePictures(const TvModePictureRequest& request)
{
    TvModeLoadedPictures loaded;
    loaded.generation = request.generation;
    if (!request.cover.isEmpty() && !loaded.cover.Load(request.cover)) {
        loaded.cover.Clear();
        if (!request.alternativeCover.isEmpty() && !loaded.cover.Load(request.alternativeCover))
            loaded.cover.Clear();
    }
    Picture backdrop;
    loaded.ownBackdrop = !request.backdrop.isEmpty() && backdrop.Load(request.backdrop);
    if (!loaded.ownBackdrop && !backdrop.Load(request.fallbackBackdrop))
        backdrop.Clear();
    ScaleTvModeBackdrop(backdrop, loaded);
    return loaded;
}

void ScaleTvModeBackdrop(const Picture& backdrop, TvModeLoadedPictures& into)
{
    if (!backdrop.IsValid()) {
        into.backdrop = QImage();
        into.smallBackdrop = QImage();
        return;
    }
    // Both sizes are the rectangles Paint draws into, so scaling once here spares each repaint of
    // the canvas that work.
    into.backdrop = PaintableImage(backdrop.Scaled(1920, 1080));
    into.smallBackdrop = PaintableImage(backdrop.Scaled(1350, 756));
}

// The thread starts in the initialiser list and uses the other members at once, so m_thread has to
// stay the last one declared.
TvModePictureLoader::TvModePictureLoader(Delivery delivery)
    : m_delivery(std::move(delivery))
    , m_thread([this] { Run(); })
{
}

TvModePictureLoader::~TvModePictureLoader()
{
    Stop();
}

void TvModePictureLoader::Request(const TvModePictureRequest& request)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        m_next = request;
    }
    m_wake.notify_one();
}

void TvModePictureLoader::Release(TvModeLoadedPictures pictures)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_stop)
            return; // freed here, as the worker is gone
        m_released.push_back(std::move(pictures));
    }
    m_wake.notify_one();
}

// Waits for a decode under way to finish; Run then sees m_stop and drops the result, so nothing is
// delivered once this has returned.
void TvModePictureLoader::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_next.reset();
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void TvModePictureLoader::Run()
{
    for (;;) {
        std::optional<TvModePictureRequest> request;
        std::vector<TvModeLoadedPictures> released;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_next.has_value() || !m_released.empty(); });
            if (m_stop)
                return;
            released.swap(m_released);
            request.swap(m_next);
        }
        // Freed after the lock is let go, so that Request and Release on the owner's thread do not
        // wait for it.
        released.clear();
        if (!request)
            continue;
        TvModeLoadedPictures loaded = LoadTvModePictures(*request);
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            if (m_next.has_value())
                continue; // overtaken: freed here, the next request is decoded
        }
        m_delivery(std::move(loaded));
    }
}

void TvModeJob::Start(std::function<void(const std::atomic<bool>& stop)> job)
{
    // The join comes before the flag is reset: the other way round, a stop that the running job
    // has not seen yet would be lost.
    if (m_thread.joinable())
        m_thread.join();
    m_stop = false;
    m_thread = std::thread([this, job = std::move(job)] { job(m_stop); });
}

void TvModeJob::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool DownloadTvModeBackdrop(const TvModeBackdropTarget& target, const std::atomic<bool>* stop)
{
    CTheMovieDbScraper scraper;
    scraper.SetStopFlag(stop);
    scraper.Initialise();
    QString address;
    if (target.collectionId.isEmpty()) {
        if (scraper.LoadTitle(target.titleKey) != 1 || scraper.ParseTitle(0) != 1)
            return false;
        scraper.GetImageUrls();
        address = scraper.GetBackdropUrl();
    } else {
        if (scraper.LoadCollection(target.collectionId) != 1)
            return false;
        scraper.FillCollectionBackdropUrl();
        address = scraper.GetCollectionBackdropUrl();
    }
    if (address.isEmpty() || (stop && stop->load()))
        return false;
    return DownloadPictureToFile(address, target.file, stop) == 1;
}

void StoreEpisodeAnalysis(TVEpisode& episode, const CMediaInfo& info)
{
    episode.resolution = info.resolution;
    episode.aspectRatio = std::max(0, info.aspectRatio);
    // The three parts share one number, from which the screen takes the codec back with % 100. A
    // negative codec is stored as 0, and for a codec of 0 MediaFactsFor keeps the movie's format.
    episode.videoFormat = info.bitDepth + info.container + std::max(0, info.codec);
    episode.runtime = info.runningTime;
    episode.audioFormats = info.audioFormatCodes;
    episode.audioLanguages = info.audioLanguageCodes;
    episode.subtitleLanguages = info.subtitles;
}
