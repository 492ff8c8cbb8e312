// The review-score job without a window: a small collection against the
// loopback review site, run on a worker while the main thread handles
// events, as behind the log window.
#include "batch/ReviewScoreJob.h"

#include "app/AppSettings.h"
#include "batch/BatchJobState.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "platform/UiThread.h"
#include "tests/batch/support/RecordingLog.h"
#include "tests/batch/support/WorkerRun.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/scrapers/support/ReviewSitePages.h"
#include "tests/support/LoopbackServer.h"

#include <QCoreApplication>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Runs the job on a worker while this thread handles events.
void RunOnWorker(const QVector<int>& targets, BatchJobState& state, BatchLog& log)
{
    RunWhileHandlingEvents([&] { RunReviewScoreJob(targets, state, log); });
}

// Each path registered here stands for one outcome of a lookup: a page with both scores, a page
// with one, a page with blank score texts, and a search that finds a film.
class ReviewScoreJobTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Settings().RottenTomatoesSite = server.url("", "reviews.localhost");
        // Paths without a reply of their own get a 404. The stale link "/m/gone" ends here, so
        // Heat can be scored only through the search.
        server.fallback([](const RecordedRequest&) { return CannedReply::Text("Page not found", "text/html", 404); });
        server.reply("/m/toy_story_3", CannedReply::Text(ReviewScorePage("87%", true, "92%", false)));
        server.reply("/m/heat", CannedReply::Text(ReviewScorePage("83%", false, "", false)));
        server.reply("/m/empty", CannedReply::Text(ReviewScorePage("", true, " ", false)));
        // The row carries the year 1995, the same as the stored year of the Heat record, and leads
        // to the page served above.
        server.reply("/search?search=Heat",
                     CannedReply::Text("<search-page-result type=\"movie\"><ul slot=\"list\">\n"
                                       + ReviewSearchRow("1995", "Heat", "/m/heat") + "</ul></search-page-result>"));
    }

    int AddScoredMovie(const QString& title, const QString& year, const QString& link, quint32 scores)
    {
        const int movie = AddMovie(title);
        Store().year[movie] = year;
        Store().tomatoesLink[movie] = link;
        Store().scores[movie] = scores;
        return movie;
    }

    LoopbackServer server;
};

} // namespace

// The stored number holds three groups of three digits, and the job replaces the upper two. For
// Toy Story 3, 999999042 becomes 092 187 042: 92 from the second text, 87 plus 100 for its true
// flag, and the old 042.
TEST_F(ReviewScoreJobTest, ScoresByLinkOrSearchKeepingTheMetascore)
{
    const int byLink = AddScoredMovie("Toy Story 3", "2010", "/m/toy_story_3", 999999042);
    const int bySearch = AddScoredMovie("Heat", "1995", "/m/gone", 45059071);
    const int notFound = AddScoredMovie("Nowhere", "2001", "", 55100000);
    // Score texts that are empty count as no success: the stored scores stay.
    const int emptyScores = AddScoredMovie("Empty", "2003", "/m/empty", 45059000);
    // Cleared after the records are set up, so that the 1 expected below comes from the job alone.
    DatabaseModified = 0;

    BatchJobState state;
    RecordingLog log;
    RunOnWorker({byLink, bySearch, notFound, emptyScores}, state, log);

    const MovieStore& store = Store();
    EXPECT_EQ(store.scores[byLink], 92187042u);
    EXPECT_EQ(store.tomatoesLink[byLink], QStringLiteral("/m/toy_story_3"));
    // Heat's page has no second score, so 045 059 071 becomes 999 083 071: 999 takes the place of
    // the old 45, and 83 stays without the extra 100 because its flag is false.
    EXPECT_EQ(store.scores[bySearch], 999083071u);
    EXPECT_EQ(store.tomatoesLink[bySearch], QStringLiteral("/m/heat"));
    EXPECT_EQ(store.scores[notFound], 55100000u);
    EXPECT_EQ(store.tomatoesLink[notFound], QString());
    EXPECT_EQ(store.scores[emptyScores], 45059000u);
    EXPECT_EQ(store.tomatoesLink[emptyScores], QStringLiteral("/m/empty"));
    EXPECT_EQ(DatabaseModified.load(), 1);
    EXPECT_TRUE(state.IsFinished());
    EXPECT_TRUE(log.onWorker);
    EXPECT_EQ(log.positions, (QVector<int>{1, 2, 3, 4}));
    EXPECT_EQ(log.lines, (QStringList{"Updating Toy Story 3...", "OK", "", "Updating Heat...", "OK", "",
                                      "Updating Nowhere...", "Failed.", "", "Updating Empty...", "Failed.", ""}));

    // The closing lines are written outside the job, so they get a log of their own. The flag
    // chooses between the finished and the aborted ending.
    RecordingLog closing;
    WriteReviewScoreClosingLines(closing, false);
    WriteReviewScoreClosingLines(closing, true);
    EXPECT_EQ(closing.lines, (QStringList{"Finished.", "", "Aborted."}));
}

TEST_F(ReviewScoreJobTest, StopEndsTheJobWithoutChangingTheCurrentMovie)
{
    const int first = AddScoredMovie("Toy Story 3", "2010", "/m/toy_story_3", 999999000);
    const int second = AddScoredMovie("Heat", "1995", "", 999999000);
    // A copy of the first record: had the job gone on, it would have become 92187000 too, so an
    // unchanged value proves that the loop ended.
    const int third = AddScoredMovie("Toy Story 3", "2010", "/m/toy_story_3", 999999000);
    BatchJobState state;
    RecordingLog log;
    // The stop arrives after the title line of Heat is logged and before a result is stored, which
    // is why neither "OK" nor "Failed." follows.
    log.onLine = [&](const QString& line) {
        if (line == QStringLiteral("Updating Heat..."))
            state.RequestStop();
    };
    RunOnWorker({first, second, third}, state, log);

    EXPECT_EQ(Store().scores[first], 92187000u);
    EXPECT_EQ(Store().scores[second], 999999000u);
    EXPECT_EQ(Store().tomatoesLink[second], QString());
    EXPECT_EQ(Store().scores[third], 999999000u);
    EXPECT_FALSE(state.IsFinished());
    EXPECT_EQ(log.lines, (QStringList{"Updating Toy Story 3...", "OK", "", "Updating Heat..."}));
}
