#pragma once
// The TV mode's background work: decoding the cover and the backdrop of the
// selected title (and scaling the backdrop to the two sizes the screen
// draws it at), downloading a missing backdrop from TheMovieDb, and reading
// an episode's technical data with MediaInfo. Every job runs on a worker of
// its own that touches neither the store nor a widget: it hands its result
// to a delivery function (which posts it to the user-interface thread) and
// ends at once when its stop flag is set. Each worker is joined when its
// owner goes.
#include "media/CMediaInfo.h"
#include "platform/picture/Picture.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The picture files of one title.
struct TvModePictureRequest
{
    int generation = 0;
    QString cover;
    QString alternativeCover; // tried when the cover does not load (a season's series cover)
    QString backdrop;
    QString fallbackBackdrop;
};

struct TvModeLoadedPictures
{
    int generation = 0;
    Picture cover;          // empty when no cover loaded
    QImage backdrop;        // 1920 x 1080, ready to paint; null without any backdrop
    QImage smallBackdrop;   // 1350 x 756
    bool ownBackdrop = false; // the title's own file (not the fallback) loaded
};

// Decodes the request's files (any thread).
TvModeLoadedPictures LoadTvModePictures(const TvModePictureRequest& request);
// The backdrop in the two sizes of the screen.
void ScaleTvModeBackdrop(const Picture& backdrop, TvModeLoadedPictures& into);

// One worker that decodes the latest request; a request that arrives while
// another is decoded replaces any still waiting, and the pictures of a
// request that a later one overtook are not delivered. The worker also
// frees the pictures its owner is done with: a backdrop's megabytes handed
// back to the system cost a frame its time on the user-interface thread.
class TvModePictureLoader
{
public:
    using Delivery = std::function<void(TvModeLoadedPictures pictures)>;
    explicit TvModePictureLoader(Delivery delivery);
    ~TvModePictureLoader();
    TvModePictureLoader(const TvModePictureLoader&) = delete;
    TvModePictureLoader& operator=(const TvModePictureLoader&) = delete;

    void Request(const TvModePictureRequest& request);
    // Hands over pictures to be freed on the worker (after Stop: here).
    void Release(TvModeLoadedPictures pictures);
    // Ends the worker (joined); later requests are dropped.
    void Stop();

private:
    void Run();

    Delivery m_delivery;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<TvModePictureRequest> m_next;
    std::vector<TvModeLoadedPictures> m_released;
    bool m_stop = false;
    std::thread m_thread;
};

// A job on a worker of its own, one at a time: the owner starts the next
// only once the last one has handed over its result.
class TvModeJob
{
public:
    TvModeJob() = default;
    ~TvModeJob() { Stop(); }
    TvModeJob(const TvModeJob&) = delete;
    TvModeJob& operator=(const TvModeJob&) = delete;

    // Starts the job; the worker of the last one is joined first.
    void Start(std::function<void(const std::atomic<bool>& stop)> job);
    // Sets the stop flag and joins.
    void Stop();

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

// What the backdrop download asks of TheMovieDb.
struct TvModeBackdropTarget
{
    QString titleKey;     // "movie/348" or "tv/1396"; used without a collection
    QString collectionId; // the collection's id as decimal text, or empty
    QString file;         // where the picture goes
};

// Asks TheMovieDb for the backdrop's address and downloads it to the file
// (replaced only by a whole picture). True when the file was written.
bool DownloadTvModeBackdrop(const TvModeBackdropTarget& target, const std::atomic<bool>* stop);

// The analysis written into an episode: resolution, aspect ratio, packed
// video format, running time, audio formats and languages, subtitles.
struct TVEpisode;
void StoreEpisodeAnalysis(TVEpisode& episode, const CMediaInfo& info);
