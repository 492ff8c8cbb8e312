// The maintenance jobs on persons: duplicate actors (with the IMDb person
// page, served from loopback, deciding who owns a shared id), duplicate
// directors, and removing unused actors, directors, writers and composers
// with the actors' photos. Run through the jobs' window layer with its
// progress window and result messages answered in place of the user.
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/DatabaseLoader.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "options/maintenance/DatabaseMaintenance.h"
#include "options/maintenance/DuplicatePersons.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/LoopbackServer.h"
#include "ui/CFancyButton.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

// An IMDb person page in the form the site serves: the person in the page's
// JSON-LD block, an apostrophe written as "&apos;", other characters as they
// are (the block as the recorded title pages carry theirs).
std::string ImdbPersonPage(const std::string& id, const std::string& jsonName)
{
    // The name goes into the JSON string as it is, so the caller has to escape quotes and
    // backslashes itself. The title and heading carry no name ("IMDb" and "x"), so a name read
    // from this page can only come from the JSON-LD block.
    return "<!DOCTYPE html><html><head><title>IMDb</title><script type=\"application/ld+json\">"
           "{\"@context\":\"https://schema.org\",\"@type\":\"Person\",\"url\":\"/name/nm" + id + "/\","
           "\"name\":\"" + jsonName + "\",\"image\":\"https://m.media-amazon.com/images/M/x._V1_.jpg\","
           "\"jobTitle\":[\"Actor\",\"Producer\"]}</script></head><body><h1>x</h1></body></html>";
}

// A test fills the store through the helpers, runs one job to its end, and then compares the
// store, the message texts and the job's log lines with literal values. Persons are referred to by
// their position in the name list, so removing one shifts the positions of those behind it, and
// most checks on a movie's cast or directors are about that shift.
class PersonMaintenanceTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Page requests end at the loopback server instead of the real site, which also lets a
        // test count them and see which paths were asked for.
        Settings().ImdbSite = server.url("");
        jobs.SetFinishPause(0);
        // Each periodic save notes how many actors the store holds at that moment, so a test can
        // check both how often the job saved and what state it saved.
        jobs.SetPeriodicSave([this] { saves.push_back(Store().actorNames.size()); });
    }

    // An actor, with a photo of these bytes in the database's Actors folder.
    void AddActor(const QString& name, const QString& key, const QByteArray& photo = QByteArray())
    {
        // Names and keys are parallel lists joined by position. An actor without a key still gets
        // an empty entry, as otherwise the keys of later actors would slide onto the wrong names.
        Store().actorNames.append(name);
        Store().actorKeys.append(key);
        // The key is the photo's file name, so an actor added with a key but no bytes simply has
        // no file. Key "0000100" gives data/Actors/0000100.jpg.
        if (!photo.isEmpty())
            tree->writeFile(QStringLiteral("data/Actors/") + key + QStringLiteral(".jpg"), photo);
    }
    int AddMovieWithCast(const QString& cast)
    {
        // The title takes the slot count from before the record is added, so in an empty store the
        // first movie is "Movie 0" and its number equals its slot.
        const int m = AddMovie(QStringLiteral("Movie %1").arg(Store().SlotCount()));
        // The cast is a comma list of actor positions. A voice role is the position plus 9999999:
        // voice of actor 0 is written 9999999, and voice of actor 3 is 10000002.
        Store().cast[m] = cast;
        return m;
    }

    LoopbackServer server;
    QWidget page;
    // The jobs take the page's address, so the page is declared first: it exists before them and
    // is destroyed after them.
    DatabaseMaintenance jobs{&page};
    AnsweredMessageBoxes boxes;
    std::vector<int> saves;
};

// Position 0 goes and its references move to the kept twin at position 2. Since a place is closed
// up, every old position from 1 on drops by one, and the twin ends at 1.
TEST_F(PersonMaintenanceTest, DuplicateActorsMergeIntoTheOneWithAKey)
{
    AddActor(QStringLiteral("Ann Lee"), QString());          // 0: goes, the later one has a key
    AddActor(QStringLiteral("Bob Day"), QStringLiteral("7"));  // 1
    AddActor(QStringLiteral("Ann Lee"), QStringLiteral("12")); // 2: kept, becomes 1
    AddActor(QStringLiteral("Cy Ode"), QStringLiteral("13"));  // 3 -> 2
    AddActor(QStringLiteral("Dee Fox"), QStringLiteral("20")); // 4: same name, other key: stays
    AddActor(QStringLiteral("Dee Fox"), QStringLiteral("21")); // 5
    const int a = AddMovieWithCast(QStringLiteral("0,1,3"));
    // Traced through the merge: voice of 3 becomes voice of 2 (10000001), voice of 0 becomes voice
    // of the kept twin at 1 (10000000), and plain 2 becomes 1. The offset has to be taken off
    // before the lookup and put back afterwards.
    const int b = AddMovieWithCast(QStringLiteral("10000002,9999999,2")); // voice 3, voice 0, 2
    const int c = AddMovieWithCast(QStringLiteral("4,5"));
    // The character names follow the order of the cast entries, not the actor positions. The merge
    // rewrites the numbers in place and must neither reorder nor drop entries, or the roles would
    // go to other actors.
    Store().characters[a] = QStringLiteral("Nurse|Cop|Cook");

    jobs.FixDuplicateActors();

    const MovieStore& s = Store();
    EXPECT_EQ(s.actorNames, (TextArray{"Bob Day", "Ann Lee", "Cy Ode", "Dee Fox", "Dee Fox"}));
    EXPECT_EQ(s.actorKeys, (TextArray{"7", "12", "13", "20", "21"}));
    EXPECT_EQ(s.cast[a], QStringLiteral("1,0,2"));
    EXPECT_EQ(s.cast[b], QStringLiteral("10000001,10000000,1")) << "voice roles stay voice roles";
    EXPECT_EQ(s.cast[c], QStringLiteral("3,4"));
    EXPECT_EQ(s.characters[a], QStringLiteral("Nurse|Cop|Cook"));
    // A merge leaves the collection marked as changed, still to be saved.
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_TRUE(server.requests().empty()) << "no id is shared by two names";
    ASSERT_EQ(boxes.texts.size(), 1);
    // The expected text stops before the last digit of the seconds, so a run of up to nine seconds
    // still matches.
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Removed 1 duplicate actors, fixed 0 incorrect IMDb Ids in 00:00:0")))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(jobs.LastLines().contains(QStringLiteral("Found duplicate actor Ann Lee")));
    EXPECT_EQ(jobs.LastLines().first(), QStringLiteral("FIX DUPLICATE ACTORS AND IMDB IDS"));
}

// Two names claim one id: the page's name decides, compared after its
// entities and escapes are decoded; a page that names neither leaves both
// keys (the page cannot tell who owns the id).
TEST_F(PersonMaintenanceTest, TheImdbPageDecidesWhoOwnsASharedId)
{
    // One row is a pair of stored names that share an id, the name the page gives, and the
    // outcome. A name that loses the id has its key emptied, and that counts as one fixed id.
    struct Case
    {
        const char* stored1;
        const char* stored2;
        std::string pageName; // as JSON in the page
        bool keeps1;          // the actor keeps the id
        bool keeps2;
        int fixed;
    };
    const Case cases[] = {
        {"Conan O'Brien", "Conan OBrien", "Conan O&apos;Brien", true, false, 1},
        {"Dwayne Johnson", "Dwayne \"The Rock\" Johnson", "Dwayne \\\"The Rock\\\" Johnson", false, true, 1},
        {"Tom & Jerry", "Tom and Jerry", "Tom &amp; Jerry", true, false, 1},
        {"Pen\u00e9lope Cruz", "Penelope Cruz", "Pen\\u00e9lope Cruz", true, false, 1},
        {"Jon Doe", "John Doe", "Johnny Doe", true, true, 0},
    };
    const QString id = QStringLiteral("0000138");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageName);
        // Records, message texts and recorded requests are all emptied for each row, because the
        // counts checked below are totals and would otherwise include the rows before.
        ClearAllRecords();
        boxes.texts.clear();
        server.clearRequests();
        AddActor(QString::fromUtf8(c.stored1), id);
        AddActor(QString::fromUtf8(c.stored2), id);
        AddMovieWithCast(QStringLiteral("0,1"));
        server.reply("/name/nm0000138", CannedReply::Text(ImdbPersonPage("0000138", c.pageName)));

        jobs.FixDuplicateActors();

        // The pair costs one request: the page is fetched for the shared id, not once for each
        // actor that holds it.
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(Store().actorNames.size(), 2) << "nobody is merged";
        // The loser keeps its place in the list with an empty key, so cast entries need no
        // renumbering here.
        EXPECT_EQ(Store().actorKeys, (TextArray{c.keeps1 ? id : QString(), c.keeps2 ? id : QString()}));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Removed 0 duplicate actors, fixed %1").arg(c.fixed)));
        EXPECT_TRUE(jobs.LastLines().contains(QStringLiteral("Getting ") + server.url("/name/nm0000138")));
    }
    // This stands after the loop because the log then belongs to the last row, the one where the
    // page's name fits neither actor.
    EXPECT_TRUE(jobs.LastLines().contains(QStringLiteral("Both names don't match name on Page Johnny Doe")));
}

// Three pairs share an id, and each fails in its own way: a page without a person, a 404 answer,
// and a key that is no IMDb id. In each case both actors keep the key, as clearing one without
// proof could strip the rightful owner.
TEST_F(PersonMaintenanceTest, APageThatCannotTellLeavesBothActors)
{
    AddActor(QStringLiteral("Ann Lee"), QStringLiteral("0000005"));
    AddActor(QStringLiteral("Ann Leigh"), QStringLiteral("0000005"));
    AddActor(QStringLiteral("Bo Ek"), QStringLiteral("0000006"));
    AddActor(QStringLiteral("Bo Eck"), QStringLiteral("0000006"));
    AddActor(QStringLiteral("Tim Ray"), QStringLiteral("tmdb-44"));
    AddActor(QStringLiteral("Tim Rey"), QStringLiteral("tmdb-44"));
    server.reply("/name/nm0000005", CannedReply::Text("<html><body>Page without a person</body></html>"));
    server.reply("/name/nm0000006", CannedReply::Text("not found", "text/html", 404));

    jobs.FixDuplicateActors();

    EXPECT_EQ(Store().actorKeys, (TextArray{"0000005", "0000005", "0000006", "0000006", "tmdb-44", "tmdb-44"}));
    EXPECT_TRUE(jobs.LastLines().contains(QStringLiteral("ERROR: NAME NOT FOUND ON PAGE")));
    std::vector<std::string> asked;
    for (const RecordedRequest& request : server.requests())
        asked.push_back(request.target);
    // The order of the paths also shows that the pairs are handled in list order, and that the
    // failure on the first page does not end the job before the second.
    EXPECT_EQ(asked, (std::vector<std::string>{"/name/nm0000005", "/name/nm0000006"})) << "no IMDb request for a TheMovieDb key";
    // Requests alone do not count as a change: with no key altered the collection stays unmarked.
    EXPECT_EQ(DatabaseModified, 0);
}

TEST_F(PersonMaintenanceTest, PageNamesInEitherForm)
{
    // A numeric entity (&#233;) and a named one (&apos;) stand in the same name, so both kinds
    // must be decoded in one pass over the text.
    EXPECT_EQ(ImdbPageName(QString::fromStdString(ImdbPersonPage("1", "Sin&#233;ad O&apos;Connor"))),
              QStringLiteral("Sin\u00e9ad O'Connor"));
    // The plain "name" value, blanks around the colon, when the page has no
    // JSON-LD person.
    EXPECT_EQ(ImdbPageName(QStringLiteral("{\"props\":{\"name\": \"Ai \\\"Q\\\" \\u00c5s &amp; Co\"}}")),
              QStringLiteral("Ai \"Q\" \u00c5s & Co"));
    // An unclosed string, a page without a name and a name that is a number all give no value at
    // all. The job can then tell "no name found" from a name that merely differs.
    EXPECT_FALSE(ImdbPageName(QStringLiteral("{\"name\": \"never closed")));
    EXPECT_FALSE(ImdbPageName(QStringLiteral("<html>nothing</html>")));
    EXPECT_FALSE(ImdbPageName(QStringLiteral("{\"name\": 12}")));
}

TEST_F(PersonMaintenanceTest, ProgressLinesAndTheRemainingTime)
{
    // The arguments after the text number are the steps done, the total and the seconds spent.
    // With no step done there is no speed to reckon from, so the line shows the 99:59:59 ceiling.
    EXPECT_EQ(DuplicateProgressLine(5578, 0, 10, 50), QStringLiteral("Processing actor 0/10. Time remaining: 99:59:59"));
    // Four steps in 10 seconds are 2.5 seconds a step, and the six left need 15. In the next line
    // one step took one second, so the 7201 left need 7201 seconds, which is 02:00:01.
    EXPECT_EQ(DuplicateProgressLine(5578, 4, 10, 10), QStringLiteral("Processing actor 4/10. Time remaining: 00:00:15"));
    EXPECT_EQ(DuplicateProgressLine(5579, 1, 7202, 1), QStringLiteral("Processing director 1/7202. Time remaining: 02:00:01"));
    EXPECT_EQ(ElapsedText(3 * 3600 + 62), QStringLiteral("03:01:02"));

    // One progress line replaced step by step, a new one after any other line.
    AddActor(QStringLiteral("A"), QString());
    AddActor(QStringLiteral("B"), QString());
    AddActor(QStringLiteral("A"), QString());
    // The merge at step 0 shrinks the list, so the total falls from 3 to 2 in the next progress
    // line. That line is added and does not replace the first, because the "Found" line lies
    // between them. The remaining time is zero as the run takes less than a second.
    jobs.FixDuplicateActors();
    EXPECT_EQ(jobs.LastLines(), (QStringList{"FIX DUPLICATE ACTORS AND IMDB IDS",
                                             "Processing actor 0/3. Time remaining: 99:59:59",
                                             "Found duplicate actor A",
                                             "Processing actor 1/2. Time remaining: 00:00:00"}));
}

TEST_F(PersonMaintenanceTest, LongRunsAreSavedEvery250Actors)
{
    // Each of the 520 actors has a key of its own, from 1000 up, so no id is shared and no page is
    // asked for. The two added below bring the list to 522.
    for (int i = 0; i < 520; ++i)
        AddActor(QStringLiteral("Actor %1").arg(i), QString::number(1000 + i));
    AddActor(QStringLiteral("Actor 0"), QString()); // merged into actor 0 at once
    AddActor(QStringLiteral("Actor 300"), QString()); // merged at step 300
    AddMovieWithCast(QStringLiteral("520,521,519"));
    // This replaces the callback from SetUp and still records the count. The picture is taken
    // inside the first save because the job is running then and its progress window can be there
    // to grab.
    jobs.SetPeriodicSave([this] {
        saves.push_back(Store().actorNames.size());
        if (saves.size() == 1 && jobs.Progress().Window())
            jobs.Progress().Window()->grab().save(ScreenshotFolder() + QStringLiteral("/duplicate-actors-job.png"));
    });

    jobs.FixDuplicateActors();

    // The store holds the list as it stood at each save.
    EXPECT_EQ(saves, (std::vector<int>{521, 520}));
    EXPECT_EQ(Store().actorNames.size(), 520);
    // Entries 520 and 521 now point to the actors they were merged into, 0 and 300. Entry 519
    // stood before both removed places and keeps its number.
    EXPECT_EQ(Store().cast[0], QStringLiteral("0,300,519"));
}

// This calls the merge function itself, without the window layer, so the hooks alone decide when
// it stops. The outcome is read from the merge object, not from the store.
TEST_F(PersonMaintenanceTest, AbortKeepsWhatWasDone)
{
    AddActor(QStringLiteral("A"), QString());
    AddActor(QStringLiteral("A"), QStringLiteral("1"));
    for (int i = 0; i < 3000; ++i)
        AddActor(QStringLiteral("P %1").arg(i), QString());
    DuplicateJobHooks hooks;
    int steps = 0;
    // The hook agrees to an abort from the third time it is asked. That leaves room for the merge
    // at the first step, while thousands of actors are still to come.
    hooks.aborted = [&steps] { return ++steps > 2; };
    PersonListMerge merge(Store().actorNames, Store().actorKeys);
    const DuplicateJobResult result = FixDuplicateActors(merge, hooks);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.merged, 1);
    // Of 3002 actors one was merged away. The kept twin is the one with the key, now at position
    // 0.
    EXPECT_EQ(merge.Count(), 3001);
    EXPECT_EQ(merge.Key(0), QStringLiteral("1"));
}

// Abort in the job's window ends a page request that hangs and the job with
// it; nothing half-done is written.
TEST_F(PersonMaintenanceTest, TheAbortButtonEndsAHangingRequest)
{
    AddActor(QStringLiteral("Ann Lee"), QStringLiteral("0000042"));
    AddActor(QStringLiteral("Ann Leigh"), QStringLiteral("0000042"));
    for (int i = 0; i < 50; ++i)
        AddActor(QStringLiteral("P %1").arg(i), QString());
    CannedReply hanging = CannedReply::Text(ImdbPersonPage("0000042", "Ann Lee"));
    hanging.stallAfter = 0;
    // The stall limit of 8000 ms lies above the 6000 ms allowed below, so a job that waited for
    // the stalled reply to end would fail the time check.
    hanging.stallLimitMs = 8000;
    server.reply("/name/nm0000042", hanging);
    QTimer abort;
    abort.setInterval(10);
    bool progressModal = false;
    bool abortUsable = false;
    // The job call further down does not return until it is over, so the click has to come from a
    // timer that fires while the job keeps events running.
    QObject::connect(&abort, &QTimer::timeout, [&] {
        ProgressWindow* window = jobs.Progress().Window();
        // Both conditions are needed: the window must be there to be clicked, and the request must
        // have reached the server, or the abort would hit a job that is not waiting yet.
        if (window && server.received("/name/nm0000042")) {
            // The timer stops before the click, so later ticks cannot press the button again. The
            // modal and enabled states are noted here too, since they can only be observed while
            // the job runs.
            abort.stop();
            progressModal = QApplication::activeModalWidget() == window;
            abortUsable = window->AbortButton()->isEnabled();
            window->AbortButton()->click();
        }
    });
    abort.start();
    QElapsedTimer clock;
    clock.start();

    jobs.FixDuplicateActors();

    EXPECT_LT(clock.elapsed(), 6000) << "the request was not held to its end";
    EXPECT_TRUE(progressModal) << "nothing else may change the store while the worker runs";
    EXPECT_TRUE(abortUsable);
    EXPECT_EQ(Store().actorKeys[0], QStringLiteral("0000042"));
    EXPECT_EQ(Store().actorKeys[1], QStringLiteral("0000042"));
    EXPECT_EQ(Store().actorNames.size(), 52);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Removed 0 duplicate actors, fixed 0")));
    EXPECT_TRUE(jobs.LastLines().contains(QStringLiteral("Getting ") + server.url("/name/nm0000042")));
    // The log has the line for the request but none for its answer, so the name in the stalled
    // page was never used to decide between the two actors.
    EXPECT_FALSE(jobs.LastLines().contains(QStringLiteral("Name on IMDb Actor Page is Ann Lee")));
}

// Three equal names need two runs. The first joins positions 0 and 1 and shifts the rest down,
// turning "2,3,1" into "1,2,0". The second joins the remaining pair and gives "0,1,0".
TEST_F(PersonMaintenanceTest, DuplicateDirectorsOnePairPerRun)
{
    MovieStore& s = Store();
    s.directorNames = TextArray{"Ida Lupino", "Ida Lupino", "Ida Lupino", "Ken Loach"};
    const int m = AddMovie(QStringLiteral("One"));
    s.directors[m] = QStringLiteral("2,3,1");

    jobs.FixDuplicateDirectors();
    EXPECT_EQ(s.directorNames, (TextArray{"Ida Lupino", "Ida Lupino", "Ken Loach"}));
    EXPECT_EQ(s.directors[m], QStringLiteral("1,2,0"));
    EXPECT_TRUE(boxes.texts.last().startsWith(QStringLiteral("Found and fixed 1 duplicate Directors in 00:00:0")));

    jobs.FixDuplicateDirectors();
    EXPECT_EQ(s.directorNames, (TextArray{"Ida Lupino", "Ken Loach"}));
    // Director entries are renumbered where they stand, so a movie that named two of the twins now
    // lists position 0 twice.
    EXPECT_EQ(s.directors[m], QStringLiteral("0,1,0"));
}

TEST_F(PersonMaintenanceTest, UnusedActorsGoWithTheirPhotos)
{
    // The movie below uses positions 0 (as a voice), 3 and 4, which leaves 1, 2 and 5 unused. A
    // scan that ignored voice entries would remove position 0 as well.
    AddActor(QStringLiteral("Voice Only"), QStringLiteral("0000100"), "v");     // 0
    AddActor(QStringLiteral("Unused Own Photo"), QStringLiteral("c0000200"), "c"); // 1
    // Without its leading c this key is the key of position 3, which is in use. Only the c file
    // may go with this actor.
    AddActor(QStringLiteral("Shares A Photo"), QStringLiteral("c0000300"), "c3");  // 2
    AddActor(QStringLiteral("Keeps Photo"), QStringLiteral("0000300"), "k");       // 3
    AddActor(QStringLiteral("Seen"), QStringLiteral("0000400"), "s");              // 4
    AddActor(QStringLiteral("Bad Key"), QStringLiteral("../../escape"));           // 5
    tree->writeFile(QStringLiteral("data/Actors/0000200.jpg"), "web photo of the unused actor");
    // From data/Actors the key "../../escape" leads exactly to this file. It is still there
    // afterwards, so a key with a path in it removes nothing outside the folder.
    tree->writeFile(QStringLiteral("escape.jpg"), "outside");
    const int a = AddMovieWithCast(QStringLiteral("9999999,4,3,77"));
    const QString actors = tree->path(QStringLiteral("data/Actors"));

    jobs.RemoveUnused(UnusedPersonKind::Actors);

    const MovieStore& s = Store();
    EXPECT_EQ(s.actorNames, (TextArray{"Voice Only", "Keeps Photo", "Seen"}));
    EXPECT_EQ(s.actorKeys, (TextArray{"0000100", "0000300", "0000400"}));
    // Positions 0, 3 and 4 become 0, 1 and 2, so 4 and 3 are rewritten as 2 and 1, and the voice
    // entry of 0 keeps its value.
    EXPECT_EQ(s.cast[a], QStringLiteral("9999999,2,1,77")) << "an entry outside the list stays as it was";
    EXPECT_FALSE(QFileInfo::exists(actors + QStringLiteral("/c0000200.jpg")));
    EXPECT_FALSE(QFileInfo::exists(actors + QStringLiteral("/0000200.jpg"))) << "the key without its c";
    EXPECT_FALSE(QFileInfo::exists(actors + QStringLiteral("/c0000300.jpg")));
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Actors/0000300.jpg")), QByteArray("k")) << "still used by actor 3";
    EXPECT_EQ(tree->readFile(QStringLiteral("escape.jpg")), QByteArray("outside"));
    EXPECT_EQ(boxes.texts, QStringList{"3 unused actors removed."});
    // The names appear from the end of the list to its start (5, 2, 1). Going downwards, a removal
    // does not shift the positions still to be visited.
    EXPECT_EQ(jobs.LastLines(), (QStringList{"FINDING UNUSED ACTORS / ACTRESSES", "Scanning Actors of all Movies...",
                                             "Done.", "Verifying all Actors...", "Removing unused Actor: Bad Key",
                                             "Removing unused Actor: Shares A Photo",
                                             "Removing unused Actor: Unused Own Photo", "Finished."}));
    // The photos went, so the actors without them are on disk at once.
    EXPECT_EQ(DatabaseModified, 0);
}

// The jobs ask nothing; the collection as it was is kept in a numbered
// copy before the first change, the photos go to the trash, and the file is
// saved before they go.
TEST_F(PersonMaintenanceTest, PersonJobsKeepACopyAndTrashThePhotos)
{
    AddActor(QStringLiteral("Seen"), QStringLiteral("0000400"), "seen");
    AddActor(QStringLiteral("Unused"), QStringLiteral("0000500"), "unused");
    AddMovieWithCast(QStringLiteral("0"));
    Store().directorNames = TextArray{"Ida Lupino", "Ida Lupino"};
    // An older copy already has the plain name, so the copies made in this test are numbered _2
    // for the actors job and _3 for the directors job.
    tree->writeFile(QStringLiteral("data/before_maintenance.dat"), "an earlier copy");
    // Loading replaces what the store holds, so the checks of the store in memory have to come
    // before the first load.
    const auto loadFromDisk = [this](const QString& relative) {
        DatabaseLoadRequest request;
        request.path = tree->path(relative);
        return LoadDatabaseFile(request).status;
    };

    jobs.RemoveUnused(UnusedPersonKind::Actors);
    EXPECT_EQ(boxes.texts, QStringList{"1 unused actors removed."}) << "no question";
    EXPECT_EQ(tree->readFile(QStringLiteral("data/before_maintenance.dat")), QByteArray("an earlier copy"));
    EXPECT_TRUE(QFileInfo::exists(tree->path(QStringLiteral("xdg_data_home/Trash/files/0000500.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("data/Actors/0000500.jpg"))));

    // Nothing more to remove: no further copy.
    jobs.RemoveUnused(UnusedPersonKind::Actors);
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("data/before_maintenance_3.dat"))));

    jobs.FixDuplicateDirectors();
    EXPECT_EQ(Store().directorNames, TextArray{"Ida Lupino"});

    ASSERT_EQ(loadFromDisk(QStringLiteral("data/kivo.dat")), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(Store().actorNames, TextArray{"Seen"}) << "saved at once";
    // Copy 3 was taken before the directors were merged and has both twins, and copy 2 before the
    // unused actor was removed. Each copy is the state just before its own job.
    ASSERT_EQ(loadFromDisk(QStringLiteral("data/before_maintenance_3.dat")), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(Store().directorNames, (TextArray{"Ida Lupino", "Ida Lupino"}));
    ASSERT_EQ(loadFromDisk(QStringLiteral("data/before_maintenance_2.dat")), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(Store().actorNames, (TextArray{"Seen", "Unused"}));
}

// The same removal works on three other lists. Position 1 of the directors is unused, so 2 becomes
// 1. Of the composers 0 and 2 go, so "3,1" becomes "1,0", while 9 lies outside the list and stays.
TEST_F(PersonMaintenanceTest, UnusedDirectorsWritersAndComposers)
{
    MovieStore& s = Store();
    s.directorNames = TextArray{"D0", "D1", "D2"};
    s.writerNames = TextArray{"W0", "W1"};
    s.composerNames = TextArray{"C0", "C1", "C2", "C3"};
    const int a = AddMovie(QStringLiteral("A"));
    const int b = AddMovie(QStringLiteral("B"));
    s.directors[a] = QStringLiteral("2");
    s.directors[b] = QStringLiteral("0,2");
    s.writers[a] = QStringLiteral("0,1");
    s.composers[a] = QStringLiteral("3,1");
    s.composers[b] = QStringLiteral("9");

    jobs.RemoveUnused(UnusedPersonKind::Directors);
    EXPECT_EQ(s.directorNames, (TextArray{"D0", "D2"}));
    EXPECT_EQ(s.directors[a], QStringLiteral("1"));
    EXPECT_EQ(s.directors[b], QStringLiteral("0,1"));

    // The directors' removal before this changed the collection, so the mark is reset to let the
    // next check speak for the writers' run alone.
    DatabaseModified = 0;
    jobs.RemoveUnused(UnusedPersonKind::Writers);
    EXPECT_EQ(s.writerNames, (TextArray{"W0", "W1"}));
    EXPECT_EQ(DatabaseModified, 0) << "nothing removed, nothing changed";

    jobs.RemoveUnused(UnusedPersonKind::Composers);
    EXPECT_EQ(s.composerNames, (TextArray{"C1", "C3"}));
    EXPECT_EQ(s.composers[a], QStringLiteral("1,0"));
    EXPECT_EQ(s.composers[b], QStringLiteral("9"));
    EXPECT_EQ(boxes.texts, (QStringList{"1 unused directors removed.", "No unused Writers found.",
                                        "2 unused Composers removed."}));
}

} // namespace
