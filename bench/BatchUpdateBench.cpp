// The title update job over 1,000 targets of a 100,000-title collection
// with 50,000 actors, against a TheMovieDb site on the loopback server: per
// title its answers, a cover, a backdrop and five cast photos (three of
// known actors, two of new ones), with saving off. The job runs on a worker
// as in the program; this thread is the user-interface thread and applies
// each title's changes. Counters: the whole run (goal under 60 s), the
// longest stall of the user-interface thread (goal under 100 ms: a 1 ms
// timer's longest gap) and the time of the first and of the last hundred
// titles, with their median title times (the last no slower).
#include "app/AppSettings.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "batch/TitleUpdateJob.h"
#include "bench/BenchDataFolder.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/support/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Titles = 100000;
constexpr int Actors = 50000;
constexpr int Targets = 1000;
constexpr int KnownPerTitle = 3;
constexpr int NewPerTitle = 2;
constexpr const char* ApiKey = "0123456789abcdef0123456789abcdef";

const char* const kFirstNames[] = {"John", "Mary", "Peter", "Anna", "James", "Linda", "Robert",
                                   "Susan", "Michael", "Zo\u00EB", "David", "Ren\u00E9e", "Jean", "Luc"};
const char* const kLastNames[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Miller",
                                  "Davis", "Garcia", "Wilson", "Martin", "M\u00FCller", "Dupont"};

std::string ActorName(int actor)
{
    return std::string(kFirstNames[actor % 14]) + " " + kLastNames[(actor / 14) % 12] + " " + std::to_string(actor);
}

// The known actors of a title's cast.
int KnownActor(int title, int j)
{
    return (title * 7919 + j * 104729) % Actors;
}

std::string Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes.toStdString();
}

// TheMovieDb's answers for titles 1 .. Targets.
class TmdbBenchSite
{
public:
    TmdbBenchSite()
        : m_cover(Jpeg(500, 750)), m_backdrop(Jpeg(1280, 720)), m_photo(Jpeg(185, 278))
    {
        m_server.fallback([this](const RecordedRequest& request) { return Answer(request); });
    }
    QString Url(const std::string& host) const { return m_server.url("", host); }
    size_t RequestCount() const { return m_server.requests().size(); }

private:
    static CannedReply Json(std::string body, int status = 200)
    {
        return CannedReply::Text(std::move(body), "application/json", status);
    }

    CannedReply Answer(const RecordedRequest& request) const
    {
        const std::string& target = request.target;
        const std::string path = target.substr(0, target.find('?'));
        if (path.rfind("/t/p/", 0) == 0) {
            if (path.find("/poster") != std::string::npos)
                return CannedReply::Text(m_cover, "image/jpeg");
            if (path.find("/back") != std::string::npos)
                return CannedReply::Text(m_backdrop, "image/jpeg");
            return CannedReply::Text(m_photo, "image/jpeg");
        }
        if (path == "/3/configuration")
            return Json(R"({"images":{"secure_base_url":")" + m_server.url("/t/p/", "image.localhost").toStdString()
                        + R"(","backdrop_sizes":["w300","original"],"poster_sizes":["w92","w154","w342","w500"],)"
                          R"("profile_sizes":["w45","w185"]}})");
        if (path == "/3/configuration/countries")
            return Json(R"([{"iso_3166_1":"US","english_name":"United States of America"}])");
        if (path == "/3/genre/movie/list")
            return Json(R"({"genres":[{"id":27,"name":"Horror"},{"id":878,"name":"Science Fiction"},)"
                        R"({"id":18,"name":"Drama"}]})");
        if (path == "/3/genre/tv/list")
            return Json(R"({"genres":[{"id":18,"name":"Drama"},{"id":10765,"name":"Sci-Fi & Fantasy"}]})");
        const std::string movie = "/3/movie/";
        if (path.rfind(movie, 0) != 0)
            return Json(R"({"status_code":34})", 404);
        const std::string rest = path.substr(movie.size());
        const int id = std::atoi(rest.c_str());
        if (rest.find("/credits") != std::string::npos)
            return Json(Credits(id));
        if (rest.find("/release_dates") != std::string::npos)
            return Json(R"({"results":[{"iso_3166_1":"US","release_dates":[{"certification":"R","type":3}]}]})");
        return Json(Details(id, target.find("language=") != std::string::npos));
    }

    static std::string Details(int id, bool localized)
    {
        const std::string n = std::to_string(id);
        if (localized)
            return R"({"id":)" + n + R"(,"title":"Film )" + n + R"(","overview":"Ein Film.","tagline":""})";
        return R"({"id":)" + n + R"(,"title":"Movie )" + n + R"(","original_title":"Movie )" + n
               + R"(","overview":"A storyline of some length about the movie and its people.",)"
                 R"("poster_path":"/poster)" + n + R"(.jpg","backdrop_path":"/back)" + n + R"(.jpg",)"
                 R"("imdb_id":"tt)" + std::to_string(1000000 + id) + R"(","release_date":"1999-03-31",)"
                 R"("runtime":136,"genres":[{"id":878,"name":"Science Fiction"},{"id":18,"name":"Drama"}],)"
                 R"("production_countries":[{"iso_3166_1":"US","name":"United States"}],)"
                 R"("production_companies":[{"id":1,"name":"Studio )" + std::to_string(id % 50) + R"("}],)"
                 R"("spoken_languages":[{"iso_639_1":"en","name":"English"}],"tagline":"Believe.",)"
                 R"("vote_average":7.5,"vote_count":1000,"trailers":{"youtube":[]}})";
    }

    static std::string Member(int tmdbId, const std::string& name, int order)
    {
        return R"({"id":)" + std::to_string(tmdbId) + R"(,"name":")" + name + R"(","character":"Role )"
               + std::to_string(order) + R"(","profile_path":"/face)" + std::to_string(tmdbId) + R"(.jpg"})";
    }

    static std::string Credits(int id)
    {
        std::string cast;
        for (int j = 0; j < KnownPerTitle; ++j) {
            const int actor = KnownActor(id, j);
            cast += Member(actor, ActorName(actor), j) + ",";
        }
        for (int j = 0; j < NewPerTitle; ++j) {
            const int newId = Actors + id * NewPerTitle + j;
            cast += Member(newId, "Newcomer " + std::to_string(id) + "-" + std::to_string(j), KnownPerTitle + j)
                    + (j + 1 < NewPerTitle ? "," : "");
        }
        return R"({"id":)" + std::to_string(id) + R"(,"cast":[)" + cast
               + R"(],"crew":[{"id":1,"name":"Director )" + std::to_string(id % 300)
               + R"(","job":"Director"},{"id":2,"name":"Writer )" + std::to_string(id % 700)
               + R"(","job":"Screenplay"}]})";
    }

    std::string m_cover, m_backdrop, m_photo;
    LoopbackServer m_server;
};

// The processor time of the calling thread, in seconds.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Notes when each title starts, and the worker's processor time then.
class TimingLog : public BatchLog
{
public:
    void SetTotal(int) override {}
    void SetPosition(int) override
    {
        const std::lock_guard lock(m_mutex);
        starts.push_back(std::chrono::steady_clock::now());
        workerCpu.push_back(ThreadCpuSeconds());
    }
    void AddLine(const QString&) override {}
    void ReplaceLastLine(const QString&) override {}

    std::vector<std::chrono::steady_clock::time_point> starts;
    std::vector<double> workerCpu;

private:
    std::mutex m_mutex;
};

// The collection and its folders, made once.
class BenchCollection
{
public:
    BenchCollection()
    {
        MovieStore& s = Store();
        for (int a = 0; a < Actors; ++a) {
            s.actorNames.append(QString::fromStdString(ActorName(a)));
            s.actorKeys.append(QStringLiteral("tmdb-%1").arg(a));
        }
        for (int d = 0; d < 20000; ++d)
            s.directorNames.append(QStringLiteral("Person %1").arg(d));
        s.writerNames = s.directorNames;
        s.composerNames = s.directorNames;
        for (int i = 0; i < Titles; ++i) {
            const int m = AppendDefaultRecord();
            s.title[m] = QStringLiteral("Title %1").arg(i);
            s.cast[m] = QStringLiteral("%1,%2,%3").arg(i % Actors).arg((i * 3) % Actors).arg((i * 7) % Actors);
        }
        for (int t = 1; t <= Targets; ++t) {
            const int m = t * (Titles / Targets) - 1;
            s.tmdbId[m] = QString::number(t);
            targets.append(m);
        }
    }

    QVector<int> targets;

private:
    BenchDataFolder m_folder;
};

void BatchTitleUpdate(benchmark::State& state)
{
    static BenchCollection collection;
    TmdbBenchSite site;
    ResetTmdbTables();
    UpdateSettings([&site](AppSettings& s) {
        s.UseProxy = 0;
        s.TmdbApi = site.Url("themoviedb.localhost");
        s.TmdbApiKey = QString::fromLatin1(ApiKey);
        s.ScraperLanguage = 0;
        s.ScraperCountry = 37;
        s.MaxHTMLParsing = 30000;
        s.UpdateTitle = 1;
        s.UpdateCast = 1;
        s.UpdateDirectors = 1;
        s.UpdateWriters = 1;
        s.UpdateThumbnails = 1;
        s.ImportPosters = 1;
        s.ImportBackdrops = 1;
        s.ImportCollections = 1;
        s.ImportActorPhotos = 1;
        s.NuberOfActorsToImport = 5;
        s.SaveThumbnailToMediaFolder = 0;
        s.CurrentScraper = 0;
        s.ImportIMDbExclusives = 0;
        s.UseIMDbRatings = 0;
    });
    TitleJobOptions options;
    options.saveDuringBatch = false;
    for (auto _ : state) {
        TimingLog log;
        BatchJobState job;
        CTheMovieDbScraper scraper;
        QEventLoop loop;
        QElapsedTimer sinceTick;
        qint64 longestStall = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, sinceTick.nsecsElapsed());
            sinceTick.start();
        });
        int completed = 0;
        QElapsedTimer whole;
        whole.start();
        std::thread worker([&] {
            completed = RunTitleUpdateJob(collection.targets, options, scraper, job, log);
            QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
        sinceTick.start();
        ticks.start();
        loop.exec();
        worker.join();
        ticks.stop();
        const auto end = std::chrono::steady_clock::now();
        log.starts.push_back(end);
        const auto span = [&](int first, int last) {
            return std::chrono::duration<double>(log.starts[static_cast<size_t>(last)]
                                                 - log.starts[static_cast<size_t>(first)])
                .count();
        };
        state.counters["total_s"] = static_cast<double>(whole.elapsed()) / 1000.0;
        state.counters["longest_stall_ms"] = static_cast<double>(longestStall) / 1e6;
        state.counters["completed"] = completed;
        // starts: one per title and the end (the job's last SetPosition).
        const int titles = static_cast<int>(log.starts.size()) - 2;
        // The medians of the title times tell the trend apart from
        // moments when other work held the machine.
        const auto median = [&](int first) {
            std::vector<double> times;
            for (int t = first; t < first + 100; ++t)
                times.push_back(span(t, t + 1));
            std::nth_element(times.begin(), times.begin() + 50, times.end());
            return times[50] * 1000.0;
        };
        if (titles >= 200) {
            state.counters["first100_s"] = span(0, 100);
            state.counters["last100_s"] = span(titles - 100, titles);
            state.counters["first100_median_ms"] = median(0);
            state.counters["last100_median_ms"] = median(titles - 100);
            const auto cpu = [&](int first) {
                return (log.workerCpu[static_cast<size_t>(first + 100)] - log.workerCpu[static_cast<size_t>(first)])
                       * 1000.0;
            };
            state.counters["first100_worker_cpu_ms"] = cpu(0);
            state.counters["last100_worker_cpu_ms"] = cpu(titles - 100);
        }
        state.counters["requests"] = static_cast<double>(site.RequestCount());
    }
    ResetTmdbTables();
}

} // namespace

BENCHMARK(BatchTitleUpdate)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
