// A soak of the title update: 1,000 titles from the loopback TheMovieDb site
// (with IMDb's numbers from the IMDb site) and 200 from the IMDb site, whose
// answers are spoiled at random (seeded, so a run repeats): stalls, cut bodies, 404, 500, a wrong content type with a page
// of its own, invalid UTF-8 and huge bodies. The job must end within its
// bound, every title must end in a line that says how it went, a title that
// never got a good answer of its own must not count as updated, and every
// record column must hold either its old value or a value the good site
// gives: never anything from a broken answer. Every picture file written
// must decode.
#include "batch/TitleUpdateJob.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "batch/BatchJobState.h"
#include "collection/MovieStore.h"
#include "platform/picture/Picture.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/batch/support/RecordingLog.h"
#include "tests/batch/support/TitleUpdateSettings.h"
#include "tests/batch/support/WorkerRun.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>

namespace {

enum class Fault { Good, Stall, Cut, NotFound, ServerError, WrongType, BadUtf8, Huge, Count };

const char* FaultName(Fault fault)
{
    static const char* const names[] = {"good", "stall", "cut", "404", "500", "wrong type", "bad UTF-8", "huge"};
    return names[static_cast<int>(fault)];
}

// Spoils the answers of a good site. The fault of a request follows from the
// seed and the request's number; stalls (each costs the transfer's stall
// time-out) and huge bodies have a budget, after which they count as good.
class SpoilingSite
{
public:
    struct Served {
        quint64 stamp;
        std::string target;
        Fault fault;
    };

    SpoilingSite(std::vector<LoopbackServer*> servers, quint64 seed, std::atomic<quint64>& clock)
        : m_servers(std::move(servers)), m_seed(seed), m_clock(clock),
          m_huge(std::make_shared<std::string>(70 * 1024 * 1024, '{'))
    {
        for (LoopbackServer* server : m_servers)
            server->spoil([this](const RecordedRequest& request, CannedReply good) {
                return Answer(request, std::move(good));
            });
    }
    ~SpoilingSite()
    {
        for (LoopbackServer* server : m_servers)
            server->spoil({});
    }

    void SetSpoiling(bool on) { m_spoiling = on; }
    // Requests whose target is the text answer 404, whether spoiling or not.
    void SetMissing(const std::string& target)
    {
        std::lock_guard lock(m_mutex);
        m_missing = target;
    }
    std::vector<Served> served() const
    {
        std::lock_guard lock(m_mutex);
        return m_served;
    }
    std::map<Fault, int> counts() const
    {
        std::map<Fault, int> n;
        for (const Served& s : served())
            ++n[s.fault];
        return n;
    }

    int stallBudget = 6;
    int hugeBudget = 3;

private:
    CannedReply Answer(const RecordedRequest& request, CannedReply reply)
    {
        std::lock_guard lock(m_mutex);
        Fault fault = Fault::Good;
        std::mt19937_64 random(m_seed * 1000003u + m_number);
        if (request.target == m_missing)
            fault = Fault::NotFound;
        else if (m_spoiling) {
            ++m_number;
            // About four answers in ten are spoiled, each fault alike often.
            const int draw = static_cast<int>(random() % 100);
            if (draw < 42)
                fault = static_cast<Fault>(1 + draw % (static_cast<int>(Fault::Count) - 1));
            if (fault == Fault::Stall && stallBudget-- <= 0)
                fault = Fault::Good;
            if (fault == Fault::Huge && hugeBudget-- <= 0)
                fault = Fault::Good;
            if (fault == Fault::Cut && reply.body.size() < 2)
                fault = Fault::NotFound;
        }
        m_served.push_back({++m_clock, request.target, fault});
        return Spoil(std::move(reply), fault, random());
    }

    CannedReply Spoil(CannedReply reply, Fault fault, quint64 draw) const
    {
        const bool picture = reply.contentType.rfind("image/", 0) == 0;
        switch (fault) {
        case Fault::Good:
        case Fault::Count:
            break;
        case Fault::Stall:
            reply.stallAfter = 0;
            // Held a little longer than the client waits, then let go, so
            // that stalled connections do not use up the server's threads.
            reply.stallLimitMs = 5000;
            break;
        case Fault::Cut:
            reply.cutAfter = reply.body.size() / 2;
            break;
        case Fault::NotFound:
            return CannedReply::Text("<html>Not found</html>", "text/html", 404);
        case Fault::ServerError:
            return CannedReply::Text("Internal error", "text/plain", 500);
        case Fault::WrongType:
            return CannedReply::Text("<html><body>Service unavailable</body></html>", "text/html");
        case Fault::BadUtf8:
            if (picture) {
                reply.body.replace(0, 2, "\xc3\x28"); // no picture starts so
            } else {
                // Into one of the answer's quoted values, chosen by the draw.
                std::vector<size_t> values;
                for (size_t at = reply.body.find("\":\""); at != std::string::npos; at = reply.body.find("\":\"", at + 1))
                    values.push_back(at + 3);
                const size_t at = values.empty() ? reply.body.size() / 2 : values[draw % values.size()];
                reply.body.insert(at, "\xc3\x28\xff\xfe");
            }
            break;
        case Fault::Huge:
            reply.body = *m_huge;
            break;
        }
        return reply;
    }

    std::vector<LoopbackServer*> m_servers;
    const quint64 m_seed;
    std::atomic<quint64>& m_clock;
    std::shared_ptr<const std::string> m_huge;
    mutable std::mutex m_mutex;
    bool m_spoiling = false;
    std::string m_missing;
    quint64 m_number = 0;
    std::vector<Served> m_served;
};

// Every value of a record, column by column.
using RecordValues = std::vector<QString>;

RecordValues ValuesOf(int movie)
{
    RecordValues values;
    const MovieStore& store = Store();
    for (const TextColumn* column : store.TextColumns())
        values.push_back((*column)[movie]);
    for (const NumberColumn* column : store.NumberColumns())
        values.push_back(QString::number((*column)[movie]));
    return values;
}

class WebSoakTest : public StoreTest
{
protected:
    // The longest a run may take; both tests together stay under two minutes.
    int boundMs = 60000;

    void SetUp() override
    {
        StoreTest::SetUp();
        env.emplace();
        site.emplace(*env);
        site->smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/cback.jpg"};
        // TheMovieDb titles with their IMDb numbers, from a second server.
        imdbSite.emplace();
        imdbpages::ServeTitleSite(*imdbSite);
        spoiling.emplace(std::vector<LoopbackServer*>{&env->server(), &*imdbSite}, 20261218u, clock);
        ResetTmdbTables();
        // Short stalls: a stalled transfer is given up after a second.
        SetWebStallTimeoutSeconds(1);
        UpdateSettings(UseTitleUpdateTestSettings);
        UpdateSettings([this](AppSettings& s) {
            s.ImdbSite = imdbSite->url("", "imdb.localhost");
            s.UpdateRating = 1;
            s.UseIMDbRatings = 1;
            s.ImportIMDbExclusives = 1;
            s.UpdateAwards = 1;
        });
        previousBox = SetAppMessageBoxHandler([this](const QString& text, unsigned) {
            std::lock_guard lock(mutex);
            messages << text;
            return 1;
        });
        SetConnectionErrorReporter([this](const QString& text) {
            std::lock_guard lock(mutex);
            connectionErrors << text;
        });
    }
    void TearDown() override
    {
        SetConnectionErrorReporter({});
        SetAppMessageBoxHandler(previousBox);
        ResetTmdbTables();
        spoiling.reset();
        imdbSite.reset();
        site.reset();
        env.reset();
        StoreTest::TearDown();
    }

    // Title n; every fifth has no ids and is searched by its title.
    int AddTitle(int n)
    {
        const bool searched = n % 5 == 4;
        const int movie = AddMovie(searched ? QStringLiteral("solo") : QStringLiteral("Movie %1").arg(n));
        MovieStore& store = Store();
        if (!searched) {
            store.tmdbId[movie] = QStringLiteral("348");
            store.imdbId[movie] = QStringLiteral("0133093");
        }
        store.plot[movie] = QStringLiteral("old plot %1").arg(n);
        store.year[movie] = QString::number(1900 + n % 100);
        store.runningTime[movie] = 10 + n % 50;
        return movie;
    }

    // The title update with the source of imdbSource.
    int Run(const QVector<int>& targets, RecordingLog& log)
    {
        std::unique_ptr<CBaseScraper> scraper;
        if (imdbSource)
            scraper = std::make_unique<CIMDbScraper>();
        else
            scraper = std::make_unique<CTheMovieDbScraper>();
        TitleJobOptions options;
        options.imdb = imdbSource;
        BatchJobState state;
        int completed = 0;
        // The bound: a run that takes longer is stopped (and fails below).
        QObject watchdog;
        QTimer::singleShot(boundMs, &watchdog, [&state] { state.RequestStop(); });
        RunWhileHandlingEvents([&] { completed = RunTitleUpdateJob(targets, options, *scraper, state, log); });
        EXPECT_TRUE(state.IsFinished()) << "stopped after " << boundMs << " ms";
        return completed;
    }

    // Runs the soak over so many titles; a title counts as loaded only after
    // a good answer to a request whose target starts with loadedTarget.
    void Soak(int titles, const std::string& loadedTarget);

    bool imdbSource = false;
    std::atomic<quint64> clock{0};
    std::optional<WebTestEnvironment> env;
    std::optional<TmdbFixtureSite> site;
    std::optional<LoopbackServer> imdbSite;
    std::optional<SpoilingSite> spoiling;
    AppMessageBoxHandler previousBox;
    std::mutex mutex;
    QStringList messages, connectionErrors;
};

void WebSoakTest::Soak(int titles, const std::string& loadedTarget)
{
    // What the good site gives: one title updated without a fault, then
    // once more for each of its requests answered 404 (a title may take
    // what its other answers gave). Its persons are in the side lists from
    // here on, so that later titles name them by the same numbers.
    std::vector<std::set<QString>> good;
    const auto takeGood = [&good](int movie) {
        const RecordValues values = ValuesOf(movie);
        good.resize(values.size());
        for (size_t c = 0; c < values.size(); ++c)
            good[c].insert(values[c]);
    };
    const int reference = AddTitle(0);
    {
        RecordingLog log;
        ASSERT_EQ(Run({reference}, log), 1) << log.lines.join("\n").toStdString();
    }
    takeGood(reference);
    std::set<std::string> asked;
    for (const SpoilingSite::Served& s : spoiling->served())
        asked.insert(s.target);
    for (const std::string& target : asked) {
        spoiling->SetMissing(target);
        RecordingLog log;
        const int movie = AddTitle(0);
        Run({movie}, log);
        takeGood(movie);
    }
    spoiling->SetMissing(std::string());
    const MovieStore sideLists = Store();
    // Photos are fetched only for persons without one: from here on the
    // persons have none, so the spoiled site is asked for them.
    for (const QString& photo : QDir(GetActorsFolder()).entryList(QDir::Files))
        QFile::remove(GetActorsFolder() + QLatin1Char('/') + photo);

    const int kTitles = titles;
    QVector<int> targets;
    std::vector<RecordValues> old;
    for (int n = 1; n <= kTitles; ++n) {
        targets.append(AddTitle(n));
        old.push_back(ValuesOf(targets.last()));
    }
    RecordingLog log;
    std::vector<std::pair<quint64, QString>> stampedLines;
    log.onLine = [&](const QString& line) { stampedLines.emplace_back(++clock, line); };
    spoiling->SetSpoiling(true);
    QElapsedTimer timer;
    timer.start();
    const int completed = Run(targets, log);
    const qint64 took = timer.elapsed();
    spoiling->SetSpoiling(false);

    EXPECT_LT(took, boundMs);
    const std::map<Fault, int> counts = spoiling->counts();
    std::string faults;
    for (const auto& [fault, n] : counts)
        faults += std::string(FaultName(fault)) + " " + std::to_string(n) + ", ";
    RecordProperty("faults", faults);
    std::printf("%d of %d titles updated in %lld ms; answers: %s%d connection errors\n", completed, kTitles,
                static_cast<long long>(took), faults.c_str(), static_cast<int>(connectionErrors.size()));
    for (Fault fault : {Fault::Stall, Fault::Cut, Fault::NotFound, Fault::ServerError, Fault::WrongType,
                        Fault::BadUtf8, Fault::Huge})
        EXPECT_GT(counts.count(fault) ? counts.at(fault) : 0, 0) << FaultName(fault);
    EXPECT_GT(completed, kTitles / 10);
    EXPECT_LT(completed, kTitles);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

    // Every title ends in a line that says how it went; a title counts as
    // updated only when one of its own answers of the movie came whole (the
    // source loads a title when any of its answers arrived).
    const QString updated = GetText(1458);
    // Not found, no match, no unique match, skipped.
    const QStringList failed = {GetText(1459), GetText(1457), GetText(1456), GetText(1462)};
    const std::vector<SpoilingSite::Served> served = spoiling->served();
    int titlesSeen = 0, updatedSeen = 0;
    for (size_t i = 0; i < stampedLines.size(); ++i) {
        const QString& line = stampedLines[i].second;
        if (!line.startsWith(QStringLiteral("Updating '")))
            continue;
        ++titlesSeen;
        size_t end = i + 1;
        while (end < stampedLines.size() && !stampedLines[end].second.startsWith(QStringLiteral("Updating '")))
            ++end;
        QStringList block;
        for (size_t k = i; k < end; ++k)
            block << stampedLines[k].second;
        const bool wasUpdated = block.contains(updated);
        const bool failure = std::any_of(failed.begin(), failed.end(), [&](const QString& f) { return block.contains(f); });
        EXPECT_TRUE(wasUpdated != failure) << block.join(" / ").toStdString();
        if (!wasUpdated)
            continue;
        ++updatedSeen;
        const quint64 from = stampedLines[i].first;
        const quint64 to = end < stampedLines.size() ? stampedLines[end].first : ~quint64(0);
        bool details = false;
        std::string answers;
        for (const SpoilingSite::Served& s : served) {
            if (s.stamp <= from || s.stamp >= to)
                continue;
            answers += s.target.substr(0, s.target.find("api_key")) + " " + FaultName(s.fault) + "; ";
            if (s.fault == Fault::Good && s.target.rfind(loadedTarget, 0) == 0)
                details = true;
        }
        EXPECT_TRUE(details) << block.join(" / ").toStdString() << "\n" << answers;
    }
    EXPECT_EQ(titlesSeen, kTitles);
    EXPECT_EQ(updatedSeen, completed);

    // No value from a broken answer: each column holds its old value or the
    // good site's; the side lists gained nothing.
    const MovieStore& store = Store();
    std::map<int, std::set<QString>> strays;
    for (int n = 0; n < kTitles; ++n) {
        const RecordValues now = ValuesOf(targets[n]);
        for (size_t c = 0; c < now.size(); ++c)
            if (now[c] != old[n][c] && good[c].count(now[c]) == 0)
                strays[static_cast<int>(c)].insert(now[c]);
    }
    for (const auto& [column, values] : strays) {
        QStringList list(values.begin(), values.end());
        ADD_FAILURE() << "column " << column << " got " << list.join(" | ").left(400).toStdString()
                      << " (good: " << QStringList(good[column].begin(), good[column].end()).join(" | ").toStdString()
                      << ")";
    }
    EXPECT_EQ(store.actorNames, sideLists.actorNames);
    EXPECT_EQ(store.actorKeys, sideLists.actorKeys);
    EXPECT_EQ(store.directorNames, sideLists.directorNames);
    EXPECT_EQ(store.writerNames, sideLists.writerNames);
    EXPECT_EQ(store.composerNames, sideLists.composerNames);
    EXPECT_EQ(store.collectionNames, sideLists.collectionNames);

    // Every picture file written decodes; no partial file is left.
    int pictures = 0;
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder(), GetActorsFolder()}) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden);
        while (files.hasNext()) {
            const QString file = files.next();
            ++pictures;
            EXPECT_TRUE(Picture().Load(file)) << file.toStdString();
        }
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(WebSoakTest, TheMovieDbOverAThousandTitles)
{
    boundMs = 75000;
    Soak(1000, "/3/movie/348");
}

TEST_F(WebSoakTest, ImdbOverTwoHundredTitles)
{
    imdbSource = true;
    boundMs = 40000;
    UpdateSettings([](AppSettings& s) { s.CurrentScraper = 1; }); // IMDb's numbers come with the title
    Soak(200, "/title/tt0133093");
}

} // namespace
