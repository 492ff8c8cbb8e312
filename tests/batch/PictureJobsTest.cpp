// The picture job and the cast-photo job without a window: a small
// collection against the loopback TheMovieDb site and a small IMDb site of
// the test's own; the jobs run on a worker while this thread handles
// events. Picture files are told apart by their widths: the site's pictures
// are 100 pixels wide, the ones the test puts there first 7.
#include "batch/CastPhotoJob.h"
#include "batch/PictureJob.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "batch/BatchJobState.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "platform/picture/Picture.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/batch/support/RecordingLog.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "tests/support/LoopbackServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

// Runs the work on a worker and handles this thread's events meanwhile;
// onEvents is called between them.
void RunOnWorker(const std::function<void()>& work, const std::function<void()>& onEvents = {})
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done.load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (onEvents)
            onEvents();
    }
    worker.join();
}

// The width of a picture file; 0 when there is none.
int WidthOf(const QString& path)
{
    Picture picture;
    return picture.Load(path) ? picture.GetWidth() : 0;
}

void PutPicture(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(Picture(QImage(7, 11, QImage::Format_RGB32)).SaveJpeg(path));
}

// Requests the job's stop once the line was logged and the server holds the
// stalled path's answer back, and times how long the job takes to end after
// that.
class StopAfterLine
{
public:
    StopAfterLine(RecordingLog& log, BatchJobState& state, const QString& line, const LoopbackServer& server,
                  std::string stalledPath)
        : m_state(state), m_server(server), m_stalledPath(std::move(stalledPath))
    {
        log.onLine = [this, line](const QString& logged) {
            if (logged == line)
                m_seen = true;
        };
    }
    // Between the events of the waiting thread.
    void operator()()
    {
        if (m_seen && !m_sinceStop.isValid() && m_server.received(m_stalledPath)) {
            m_state.RequestStop();
            m_sinceStop.start();
        }
    }
    bool Stopped() const { return m_sinceStop.isValid(); }
    qint64 Elapsed() const { return m_sinceStop.elapsed(); }

private:
    BatchJobState& m_state;
    const LoopbackServer& m_server;
    const std::string m_stalledPath;
    std::atomic<bool> m_seen{false};
    QElapsedTimer m_sinceStop;
};

class PictureJobsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        env.emplace();
        site.emplace(*env);
        site->smallPictures = {"/poster.jpg", "/back.jpg", "/sp.jpg", "/sb.jpg"};
        ResetTmdbTables();
        UpdateSettings([](AppSettings& s) {
            s.ImportBackdrops = 1;
            s.ImportPosters = 1;
            s.SaveThumbnailToMediaFolder = 1;
            s.ThumbnailQuality = 0;
        });
    }
    void TearDown() override
    {
        ResetTmdbTables();
        site.reset();
        env.reset();
        StoreTest::TearDown();
    }

    static QString Cover(int movie) { return GetCoversFolder() + QLatin1Char('/') + Name(movie); }
    static QString Poster(int movie) { return GetPostersFolder() + QLatin1Char('/') + Name(movie); }
    static QString Backdrop(int movie) { return GetBackdropsFolder() + QLatin1Char('/') + Name(movie); }
    static QString Name(int movie) { return MoviePictureName(Store().movieId.Signed(movie)); }

    int RunPictures(const QVector<int>& targets, const PictureJobOptions& options, CBaseScraper& scraper,
                    BatchJobState& state, RecordingLog& log)
    {
        int processed = -1;
        RunOnWorker([&] { processed = RunPictureJob(targets, options, scraper, state, log); });
        return processed;
    }

    std::optional<WebTestEnvironment> env;
    std::optional<TmdbFixtureSite> site;
};

} // namespace

TEST_F(PictureJobsTest, AllKindsOfTheCollectionFromTheMovieDb)
{
    MovieStore& store = Store();
    const int locked = AddMovie(QStringLiteral("Locked"));
    store.tmdbId[locked] = QStringLiteral("348");
    store.flags[locked] |= 16;
    const int noId = AddMovie(QStringLiteral("No Id"));
    store.imdbId[noId] = QStringLiteral("tt0078748"); // not the source's id
    const int fresh = AddMovie(QStringLiteral("Alien"));
    store.tmdbId[fresh] = QStringLiteral("348");
    const QString media = tree->path(QStringLiteral("media/Alien.mkv"));
    QDir().mkpath(tree->path(QStringLiteral("media")));
    QFile(media).open(QIODevice::WriteOnly);
    store.location[fresh] = media;
    const int series = AddMovie(QStringLiteral("Breaking Bad"));
    store.tmdbId[series] = QStringLiteral("1396");
    store.genres[series] = QStringLiteral("#");
    const int ownCover = AddMovie(QStringLiteral("Own Cover"));
    store.tmdbId[ownCover] = QStringLiteral("348");
    PutPicture(Cover(ownCover));
    const int unknown = AddMovie(QStringLiteral("Unknown"));
    store.tmdbId[unknown] = QStringLiteral("999");

    CTheMovieDbScraper scraper;
    BatchJobState state;
    RecordingLog log;
    EXPECT_EQ(RunPictures({locked, noId, fresh, series, ownCover, unknown}, PictureJobOptions{}, scraper, state, log),
              3);

    EXPECT_TRUE(state.IsFinished());
    EXPECT_TRUE(log.onWorker);
    EXPECT_EQ(log.positions, (QVector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(log.lines,
              (QStringList{"Updating Locked...", "Skipping. Movie is Locked.", "",
                           "Updating No Id...", "Skipping. No TheMovieDb Id available.", "",
                           "Updating Alien...", "Thumbnail updated.", "Poster updated.", "Downloading backdrop...",
                           "OK", "",
                           "Updating Breaking Bad...", "Thumbnail updated.", "Poster updated.",
                           "Downloading backdrop...", "OK", "",
                           // The user's cover stays; the poster comes from the site.
                           "Updating Own Cover...", "Thumbnail already exists.", "Poster updated.",
                           "Downloading backdrop...", "OK", "",
                           // A title that does not load: every kind fails, nothing is written.
                           "Updating Unknown...", "Thumbnail could not be downloaded.",
                           "Poster could not be downloaded.", "Downloading backdrop...", "Failed."}));
    for (int movie : {fresh, series}) {
        EXPECT_EQ(WidthOf(Cover(movie)), 100) << movie;
        EXPECT_EQ(WidthOf(Poster(movie)), 100) << movie;
        EXPECT_EQ(WidthOf(Backdrop(movie)), 100) << movie;
    }
    EXPECT_EQ(WidthOf(Cover(ownCover)), 7);
    EXPECT_EQ(WidthOf(Poster(ownCover)), 100);
    for (int untouched : {locked, noId, unknown}) {
        EXPECT_FALSE(QFile::exists(Cover(untouched))) << untouched;
        EXPECT_FALSE(QFile::exists(Poster(untouched))) << untouched;
        EXPECT_FALSE(QFile::exists(Backdrop(untouched))) << untouched;
    }
    // The new cover goes beside the media file too.
    EXPECT_EQ(WidthOf(tree->path(QStringLiteral("media/Alien.jpg"))), 100);
    // Nothing but pictures changes.
    EXPECT_EQ(store.title[fresh], QStringLiteral("Alien"));
    EXPECT_EQ(store.plot[fresh], QString());
    EXPECT_EQ(store.imdbId[fresh], QString());
}

TEST_F(PictureJobsTest, KindsAndOnlyMissing)
{
    enum { C = 1, P = 2, B = 4 };
    struct Case {
        const char* name;
        int kind;
        bool onlyMissing;
        int existing;       // the pictures there before
        bool posterServed;  // the site's cover answers
        QStringList lines;  // after "Updating Alien..."
        int cover, poster, backdrop; // widths after the job
        int processed;
        bool loaded;        // the title was asked for
    };
    const Case cases[] = {
        {"covers, all there", PictureKindCovers, true, C | P | B, true, {"Thumbnail already exists."}, 7, 7, 7, 0,
         false},
        {"posters, all there", PictureKindPosters, true, C | P | B, true, {"Poster already exists."}, 7, 7, 7, 0,
         false},
        {"backdrops, all there", PictureKindBackdrops, true, C | P | B, true, {"Backdrop already exists."}, 7, 7, 7,
         0, false},
        {"all, all there", PictureKindAll, true, C | P | B, true,
         {"Thumbnail already exists.", "Poster already exists.", "Backdrop already exists."}, 7, 7, 7, 0, false},
        {"covers renewed", PictureKindCovers, false, C | P | B, true, {"Thumbnail updated."}, 100, 7, 7, 1, true},
        {"posters renewed", PictureKindPosters, false, C | P | B, true, {"Poster updated."}, 7, 100, 7, 1, true},
        {"backdrops renewed", PictureKindBackdrops, false, C | P | B, true, {"Downloading backdrop...", "OK"}, 7, 7,
         100, 1, true},
        {"missing poster fails", PictureKindPosters, true, C, false, {"Poster could not be downloaded."}, 7, 0, 0, 0,
         true},
        // With the cover there, a poster that fails gets no line; the
        // backdrop alone counts.
        {"only a backdrop", PictureKindAll, true, C, false,
         {"Thumbnail already exists.", "Downloading backdrop...", "OK"}, 7, 0, 100, 1, true},
        {"missing cover only", PictureKindCovers, true, P | B, true, {"Thumbnail updated."}, 100, 7, 7, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int movie = AddMovie(QStringLiteral("Alien"));
        Store().tmdbId[movie] = QStringLiteral("348");
        for (const auto& [bit, path] : {std::pair{int(C), Cover(movie)}, std::pair{int(P), Poster(movie)},
                                        std::pair{int(B), Backdrop(movie)}})
            if (c.existing & bit)
                PutPicture(path);
        if (c.posterServed)
            site->smallPictures.insert("/poster.jpg");
        else
            site->smallPictures.erase("/poster.jpg");
        env->server().clearRequests();
        PictureJobOptions options;
        options.kind = c.kind;
        options.onlyMissing = c.onlyMissing;
        CTheMovieDbScraper scraper;
        BatchJobState state;
        RecordingLog log;
        EXPECT_EQ(RunPictures({movie}, options, scraper, state, log), c.processed);
        EXPECT_EQ(log.lines, QStringList{"Updating Alien..."} + c.lines);
        EXPECT_EQ(WidthOf(Cover(movie)), c.cover);
        EXPECT_EQ(WidthOf(Poster(movie)), c.poster);
        EXPECT_EQ(WidthOf(Backdrop(movie)), c.backdrop);
        EXPECT_EQ(site->RequestsTo("/3/movie/").empty(), !c.loaded);
    }
}

TEST_F(PictureJobsTest, AbortWhileAPictureStallsEndsTheJobAtOnce)
{
    CannedReply stalled = CannedReply::Text(TmdbFixtureSite::Jpeg(100, 150).toStdString(), "image/jpeg");
    stalled.stallAfter = 10;
    env->server().reply("/3/movie/777", CannedReply::Text(R"({"id":777,"poster_path":"/stall.jpg"})",
                                                          "application/json"));
    MovieStore& store = Store();
    const int done = AddMovie(QStringLiteral("Alien"));
    store.tmdbId[done] = QStringLiteral("348");
    const int stalling = AddMovie(QStringLiteral("Stalled"));
    store.tmdbId[stalling] = QStringLiteral("777");
    PutPicture(Poster(stalling));
    const int later = AddMovie(QStringLiteral("Later"));
    store.tmdbId[later] = QStringLiteral("348");

    // The stalled title's cover (the site's largest poster size) stalls.
    env->server().reply("/t/p/w780/stall.jpg", stalled);

    CTheMovieDbScraper scraper;
    BatchJobState state;
    RecordingLog log;
    StopAfterLine stop(log, state, QStringLiteral("Updating Stalled..."), env->server(), "/t/p/w780/stall.jpg");
    int processed = -1;
    RunOnWorker([&] { processed = RunPictureJob({done, stalling, later}, PictureJobOptions{}, scraper, state, log); },
                std::ref(stop));
    ASSERT_TRUE(stop.Stopped());
    EXPECT_LT(stop.Elapsed(), 2000);
    EXPECT_EQ(processed, 1);
    EXPECT_FALSE(state.IsFinished());
    EXPECT_EQ(log.lines.mid(log.lines.indexOf(QStringLiteral("Updating Stalled..."))),
              QStringList{"Updating Stalled..."});
    EXPECT_FALSE(QFile::exists(Cover(stalling)));
    EXPECT_EQ(WidthOf(Poster(stalling)), 7);
    EXPECT_FALSE(QFile::exists(Cover(later)));
}

namespace {

// The full-credits page of a title with its older cast table; a member
// without photo address has no photo.
std::string CreditsPage(const std::vector<std::array<std::string, 3>>& members)
{
    std::string rows;
    bool odd = true;
    for (const auto& [id, name, photo] : members) {
        const std::string link = "<a href=\"/name/nm" + id + "/?ref_=t\">";
        rows += std::string("<tr class=\"") + (odd ? "odd" : "even") + "\"><td class=\"primary_photo\">" + link
                + (photo.empty() ? "<img src=\"x.gif\">" : "<img loadlate=\"" + photo + "\">") + "</a></td><td>" + link
                + " " + name + "\n</a></td><td class=\"character\">Someone</td></tr>";
        odd = !odd;
    }
    return "<html><body><table class=\"cast_list\">" + rows + "</table></body></html>";
}

} // namespace

TEST_F(PictureJobsTest, CastPhotosByName)
{
    const std::string photo = TmdbFixtureSite::Jpeg(100, 150).toStdString();
    env->server().reply("/photos/p2.jpg", CannedReply::Text(photo, "image/jpeg"));
    env->server().reply("/photos/p3.jpg", CannedReply::Text(photo, "image/jpeg"));
    env->server().reply("/photos/broken.jpg", CannedReply::Text("not a picture", "image/jpeg"));
    const auto at = [this](const char* path) { return env->url("imdb.localhost", path).toStdString(); };
    env->server().reply("/title/tt0000042/fullcredits",
                        CannedReply::Text(CreditsPage({{"0000001", "Chosen Kept", at("/photos/p1.jpg")},
                                                       {"0000002", "Chosen Missing", at("/photos/p2.jpg")},
                                                       {"0000003", "Typed Actor", at("/photos/p3.jpg")},
                                                       {"0000004", "No Photo", ""},
                                                       {"0000005", "Broken Photo", at("/photos/broken.jpg")},
                                                       {"../../x", "Bad Id", at("/photos/p3.jpg")},
                                                       {"0000007", "Lower Case", at("/photos/p3.jpg")}})));
    MovieStore& store = Store();
    const QString actors = GetActorsFolder();
    const auto addActor = [&](const QString& name, const QString& key, bool withPhoto) {
        store.actorNames.append(name);
        store.actorKeys.append(key);
        if (withPhoto)
            PutPicture(actors + QLatin1Char('/') + key + QStringLiteral(".jpg"));
    };
    addActor(QStringLiteral("Chosen Kept"), QStringLiteral("c0000001"), true);
    addActor(QStringLiteral("Chosen Missing"), QStringLiteral("c0000002"), false);
    addActor(QStringLiteral("Typed Actor"), QStringLiteral("x000003"), true);
    addActor(QStringLiteral("No Photo"), QStringLiteral("0000004"), true);
    addActor(QStringLiteral("Absent"), QStringLiteral("0000099"), false);
    addActor(QStringLiteral("Broken Photo"), QStringLiteral("0000005"), true);
    addActor(QStringLiteral("Bad Id"), QStringLiteral("x000006"), false);
    addActor(QStringLiteral("lower case"), QStringLiteral("x000007"), false);
    const int matrix = AddMovie(QStringLiteral("Matrix"));
    store.imdbId[matrix] = QStringLiteral("tt0000042");
    // "No Photo" plays a voice role: 10000002 is actor 3.
    store.cast[matrix] = QStringLiteral("0,1,2,10000002,4,5,6,7");
    const int noId = AddMovie(QStringLiteral("No Id"));
    store.cast[noId] = QStringLiteral("0");
    ViewsChanged = false;

    CIMDbScraper scraper;
    BatchJobState state;
    RecordingLog log;
    RunOnWorker([&] { RunCastPhotoJob({matrix, noId}, scraper, state, log); });

    EXPECT_TRUE(state.IsFinished());
    EXPECT_TRUE(log.onWorker);
    EXPECT_EQ(log.positions, (QVector<int>{1, 2}));
    EXPECT_EQ(log.lines, (QStringList{"Updating cast photos for 'Matrix':",
                                      "    Chosen Kept -> Custom photo found. Skipping...",
                                      "    Chosen Missing -> OK",
                                      "    Typed Actor -> OK",
                                      "    No Photo -> No Picture",
                                      "    Absent -> Failed.",
                                      // A photo that does not decode is no success.
                                      "    Broken Photo -> Failed.",
                                      // An id that may not name a file gets no photo.
                                      "    Bad Id -> Failed.",
                                      // Names match exactly.
                                      "    lower case -> Failed.",
                                      "",
                                      "Updating cast photos for 'No Id':",
                                      "No IMDb Id available: skipping...",
                                      ""}));
    // The chosen photo that was missing loses its mark; found photos give
    // their keys; the others keep theirs.
    EXPECT_EQ(store.actorKeys, (TextArray{"c0000001", "0000002", "0000003", "0000004", "0000099", "0000005",
                                          "x000006", "x000007"}));
    // A member the page shows without a photo keeps the file the actor has.
    EXPECT_EQ(QDir(actors).entryList(QDir::Files),
              (QStringList{"0000002.jpg", "0000003.jpg", "0000004.jpg", "0000005.jpg", "c0000001.jpg", "x000003.jpg"}));
    EXPECT_EQ(WidthOf(actors + QStringLiteral("/0000002.jpg")), 100);
    EXPECT_EQ(WidthOf(actors + QStringLiteral("/0000005.jpg")), 7);
    EXPECT_TRUE(ViewsChanged);

    RecordingLog closing;
    WriteCastPhotoClosingLines(closing, false);
    WriteCastPhotoClosingLines(closing, true);
    EXPECT_EQ(closing.lines, (QStringList{"Finished.", "", "Aborted."}));
    EXPECT_EQ(CastPhotoJobTitle(), QStringLiteral("Cast Photos Batch Update Progress"));
}

TEST_F(PictureJobsTest, AbortWhileACastPhotoStallsEndsTheJobAtOnce)
{
    CannedReply stalled = CannedReply::Text(TmdbFixtureSite::Jpeg(100, 150).toStdString(), "image/jpeg");
    stalled.stallAfter = 10;
    env->server().reply("/photos/stall.jpg", stalled);
    const std::string stallUrl = env->url("imdb.localhost", "/photos/stall.jpg").toStdString();
    env->server().reply("/title/tt0000042/fullcredits",
                        CannedReply::Text(CreditsPage({{"0000001", "First", stallUrl}, {"0000002", "Second", stallUrl}})));
    MovieStore& store = Store();
    store.actorNames.append(QStringLiteral("First"));
    store.actorKeys.append(QStringLiteral("x000001"));
    store.actorNames.append(QStringLiteral("Second"));
    store.actorKeys.append(QStringLiteral("x000002"));
    QVector<int> targets;
    for (int i = 0; i < 2; ++i) {
        targets.append(AddMovie(QStringLiteral("Movie %1").arg(i)));
        store.imdbId[targets.last()] = QStringLiteral("tt0000042");
        store.cast[targets.last()] = QStringLiteral("0,1");
    }

    CIMDbScraper scraper;
    BatchJobState state;
    RecordingLog log;
    StopAfterLine stop(log, state, QStringLiteral("    First ->"), env->server(), "/photos/stall.jpg");
    RunOnWorker([&] { RunCastPhotoJob(targets, scraper, state, log); }, std::ref(stop));
    ASSERT_TRUE(stop.Stopped());
    EXPECT_LT(stop.Elapsed(), 2000);
    EXPECT_FALSE(state.IsFinished());
    EXPECT_EQ(log.lines, (QStringList{"Updating cast photos for 'Movie 0':", "    First ->"}));
    EXPECT_EQ(store.actorKeys, (TextArray{"x000001", "x000002"}));
    EXPECT_TRUE(QDir(GetActorsFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(PictureJobsTest, ImdbHasNoBackdropsAndNoPictureOfAnotherTitle)
{
    const std::string photo = TmdbFixtureSite::Jpeg(100, 150).toStdString();
    env->server().reply("/photos/cover42.jpg", CannedReply::Text(photo, "image/jpeg"));
    const auto page = [](const std::string& image) {
        return CannedReply::Text("<html><head><script type=\"application/ld+json\">{\"@type\":\"Movie\",\"name\":\"X\""
                                 + (image.empty() ? std::string() : ",\"image\":\"" + image + "\"")
                                 + "}</script></head><body></body></html>");
    };
    env->server().reply("/title/tt0000042", page(env->url("imdb.localhost", "/photos/cover42.jpg").toStdString()));
    env->server().reply("/title/tt0000043", page(""));
    MovieStore& store = Store();
    const int withCover = AddMovie(QStringLiteral("With Cover"));
    store.imdbId[withCover] = QStringLiteral("tt0000042");
    // Its page has no picture: the one of the title before is not taken.
    const int without = AddMovie(QStringLiteral("Without"));
    store.imdbId[without] = QStringLiteral("tt0000043");
    const int tmdbOnly = AddMovie(QStringLiteral("Only TheMovieDb"));
    store.tmdbId[tmdbOnly] = QStringLiteral("348");

    CIMDbScraper scraper;
    BatchJobState state;
    RecordingLog log;
    PictureJobOptions options;
    options.imdb = true;
    EXPECT_EQ(RunPictures({withCover, without, tmdbOnly}, options, scraper, state, log), 1);
    EXPECT_EQ(log.lines, (QStringList{"Updating With Cover...", "Thumbnail updated.", "Poster updated.",
                                      "Backdrops aren't available on IMDb.", "",
                                      "Updating Without...", "Thumbnail could not be downloaded.",
                                      "Poster could not be downloaded.", "Backdrops aren't available on IMDb.", "",
                                      "Updating Only TheMovieDb...", "Skipping. No IMDb Id available."}));
    EXPECT_EQ(WidthOf(Cover(withCover)), 100);
    EXPECT_EQ(WidthOf(Poster(withCover)), 100);
    EXPECT_FALSE(QFile::exists(Cover(without)));
    EXPECT_FALSE(QFile::exists(Poster(without)));
}
