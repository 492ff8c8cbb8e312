// The lookup of the titles a scan created, without a window: against the
// loopback TheMovieDb and review sites with a scripted picker, and with a
// scripted source for the decisions on several results. The lookup runs on
// a worker while this thread handles events.
#include "batch/HardDiskLookup.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MoviePictures.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/HighDefinition.h"
#include "media/MediaPaths.h"
#include "platform/UiThread.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/batch/support/RecordingLog.h"
#include "tests/batch/support/WorkerRun.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/media/support/MediaClips.h"
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/ReviewSitePages.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace {

// Returns only when the lookup has ended: the lambda writes into the local result by reference,
// and the value is read straight after. This thread has to keep handling events meanwhile, because
// code on the worker may ask for work on the UI thread, as the picker in TwoPassesAgainstTheSite
// does through RunOnUiThread, and that work would otherwise never be served.
HardDiskLookupResult RunOnWorker(const QVector<int>& titles, const HardDiskLookupOptions& options,
                                 const HardDiskLookupHooks& hooks, BatchLog& log,
                                 const std::atomic<bool>& abortRequested)
{
    HardDiskLookupResult result;
    RunWhileHandlingEvents([&] { result = RunHardDiskLookup(titles, options, hooks, abortRequested, log); });
    return result;
}

// Picks the row with the title (cancels when there is none); a hook sees
// each request first.
class TitlePicker : public ResultPicker
{
public:
    explicit TitlePicker(QString title) : m_title(std::move(title)) {}
    PickerAnswer Pick(const PickerRequest& request) override
    {
        // Stored before the hook runs, so a hook that looks at requests already finds the one
        // being answered.
        requests.push_back(request);
        if (onPick)
            onPick();
        // The first row with exactly this title wins. The comparison is case-sensitive: a picker
        // made for "ALIEN" passes over a row called "Alien".
        for (size_t row = 0; row < request.rows.size(); ++row)
            if (request.rows[row].title == m_title)
                return PickerAnswer{PickerChosen, static_cast<int>(row), {}};
        return PickerAnswer{};
    }
    // Filled on the thread that runs the lookup and without a lock, so a test reads it after the
    // run has returned.
    std::vector<PickerRequest> requests;
    std::function<void()> onPick;

private:
    QString m_title;
};

// The picker's answers in turn (the last one repeats).
class AnswerPicker : public ResultPicker
{
public:
    explicit AnswerPicker(std::vector<PickerAnswer> answers) : m_answers(std::move(answers)) {}
    PickerAnswer Pick(const PickerRequest&) override
    {
        // With two answers the index goes 0, 1, 1, 1 and so on, while shown keeps counting the
        // calls. The list must hold at least one answer, since size() - 1 wraps round for an empty
        // one; SeveralResults therefore sets no picker when its case has no answers.
        const size_t at = std::min(shown++, m_answers.size() - 1);
        return m_answers[at];
    }
    size_t shown = 0;

private:
    std::vector<PickerAnswer> m_answers;
};

// A source whose searches answer from a script by query: the answer code
// and the years of the results (ids "r0", "r1", ...). Every load succeeds
// and the parse writes the loaded id into the plot; an empty title makes
// the parse find no title.
class ScriptedSource : public CBaseScraper
{
public:
    // The tests use three answer codes: 0 for nothing found, 1 for a single match that needs no
    // further load, and 2 for several results among which the lookup has to decide.
    struct Scripted {
        int answer = 0;
        QStringList years;
    };
    std::map<QString, Scripted> searches;
    QString title = QStringLiteral("Found");
    QString imdbId; // what the parse finds
    // Shared, because the lookup owns the source through a unique_ptr and may destroy it before
    // the test looks at the calls. A test keeps a copy of the pointer or puts its own list here
    // before handing the source over.
    std::shared_ptr<QStringList> calls = std::make_shared<QStringList>();

    int Search(const QString& query, int kind) override
    {
        calls->append(QStringLiteral("search %1 %2").arg(query).arg(kind));
        // A query missing from the script gives the default entry, answer 0 without years. Leaving
        // a title out of searches is thus how a test makes it impossible to find.
        const auto it = searches.find(query);
        const Scripted found = it == searches.end() ? Scripted{} : it->second;
        // Cleared first, so that a second search on the same source, as after "search again",
        // doesn't add its rows to those of the first.
        m_results.clear();
        // The four lists run in parallel: each year adds one entry to every list, so row 2 has the
        // id "r2" and the third year.
        for (qsizetype i = 0; i < found.years.size(); ++i) {
            m_results.titles.append(QStringLiteral("result"));
            m_results.ids.append(QStringLiteral("r%1").arg(i));
            m_results.years.append(found.years[i]);
            m_results.imageUrls.append(QString());
        }
        // A single match counts as loaded by the search itself. That is why the tests with answer
        // 1 expect the plot "from r0" although no "load" call was recorded. With other answers
        // m_loaded stays as it was.
        if (found.answer == 1)
            m_loaded = QStringLiteral("r0");
        return found.answer;
    }
    int LoadTitle(const QString& id) override
    {
        calls->append(QStringLiteral("load ") + id);
        m_loaded = id;
        return 1;
    }
    // The plot tells which route led here: "from r2" after a load of r2, "from movie/42" after a
    // load by a stored id, "nothing loaded" when neither a load nor a single match came first. The
    // parse reports success even when the title is blank, so it is up to the lookup to turn such a
    // result down.
    int ParseTitle(int) override
    {
        // Runs before the fields are written, so whatever the hook does happens in the middle of a
        // title, while its record is still unfilled.
        if (onParse)
            onParse();
        m_fields = ScraperFields();
        m_fields.title = title;
        m_fields.imdbId = imdbId;
        m_fields.plot = m_loaded.isEmpty() ? QStringLiteral("nothing loaded") : QStringLiteral("from ") + m_loaded;
        return 1;
    }

    std::function<void()> onParse;

private:
    QString m_loaded;
};

// Builds one line of a MediaInfo text report, with the key padded to 41 columns before the colon:
// "Format" gets 35 blanks after its six letters. A longer key would be kept whole, not cut.
QByteArray ReportLine(const char* key, const char* value)
{
    return QByteArray(key).leftJustified(41, ' ') + ": " + value + "\n";
}

// Gives each test a movie store, a loopback TheMovieDb site, an empty media folder and settings
// with known values. Tests change single settings on top of these; googletest builds a new fixture
// for every test, so abort starts out false each time.
class HardDiskLookupTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        env.emplace();
        // The site is built on the environment, so env has to exist first and has to outlive it;
        // TearDown takes them down in the opposite order.
        site.emplace(*env);
        site->smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/cback.jpg"};
        ResetTmdbTables();
        media = tree->path(QStringLiteral("media"));
        QDir().mkpath(media);
        // The common starting point: cover, backdrop and collection imports are on, while actor
        // photos, review scores and IMDb extras are off, so a test that wants one of those must
        // switch it on. CurrentScraper 0 is TheMovieDb and 1 is IMDb, as the expected log lines in
        // StoredIdsAndSeries show.
        UpdateSettings([](AppSettings& s) {
            s.MaxHTMLParsing = 30000;
            s.TitleType = 1;
            s.AlternativeTitleType = 3;
            s.NuberOfActorsToImport = 5;
            s.NuberOfWritersToImport = 5;
            s.NuberOfDirectorsToImport = 5;
            s.OverriddenGenres = QStringList(OverriddenGenreCount, QString());
            s.CurrentScraper = 0;
            s.ImportPosters = 1;
            s.ImportBackdrops = 1;
            s.ImportCollections = 1;
            s.ImportActorPhotos = 0;
            s.SaveThumbnailToMediaFolder = 1;
            s.ImportTomatoMeter = 0;
            s.ImportIMDbExclusives = 0;
            s.UseIMDbRatings = 0;
            // The lookup takes every field whatever the batch update's choices.
            s.UpdateTitle = 0;
            s.UpdateStoryline = 0;
            s.UpdateThumbnails = 0;
            s.UpdateCast = 0;
        });
    }
    void TearDown() override
    {
        ResetTmdbTables();
        // Before env, which the site was built on, and both before the base class cleans up.
        site.reset();
        env.reset();
        StoreTest::TearDown();
    }

    // A record as the scan makes it: the title from the file name, its
    // media file in the media folder.
    int NewTitle(const QString& title, const QString& file, const QString& year = QString())
    {
        const int movie = AddMovie(title);
        Store().year[movie] = year;
        Store().location[movie] = media + u'/' + file;
        // Creates an empty file, or empties one already there, and closes it as the temporary goes
        // away. Tests that call this in a loop with the same name therefore share one file between
        // several records.
        QFile(media + u'/' + file).open(QIODevice::WriteOnly);
        return movie;
    }

    // A MediaInfo stand-in: a script that prints the report.
    void StubMediaInfo(const QByteArray& report)
    {
        // The script ignores its arguments and prints the same report for every title. Its text
        // goes into a separate file so that quotes, slashes and blanks in the report need no shell
        // escaping; only the path is quoted, and it must not contain a single quote itself.
        const QString reportPath = tree->path(QStringLiteral("report.txt"));
        QFile reportFile(reportPath);
        // A failed ASSERT leaves this helper only, not the test that called it; the test is marked
        // as failed but carries on.
        ASSERT_TRUE(reportFile.open(QIODevice::WriteOnly));
        reportFile.write(report);
        // Closed here so that the report is on disk in full before the script is run; the script
        // is closed below for the same reason.
        reportFile.close();
        const QString script = tree->path(QStringLiteral("mediainfo.sh"));
        QFile scriptFile(script);
        ASSERT_TRUE(scriptFile.open(QIODevice::WriteOnly));
        scriptFile.write("#!/bin/sh\ncat '" + reportPath.toUtf8() + "'\n");
        scriptFile.close();
        // Without the execute right the script couldn't be started as a program.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        UpdateSettings([&](AppSettings& s) { s.MediaInfoPath = script; });
    }

    // Runs the lookup with TheMovieDb pointed at a port that no longer
    // listens; the messages shown are kept.
    HardDiskLookupResult RunAgainstClosedSource(const QVector<int>& titles, const HardDiskLookupOptions& options,
                                                QStringList& messages, BatchLog& log)
    {
        {
            // The server lives just long enough to be given a port. At the end of the block it is
            // gone while its address stays in the settings, so a connection is refused at once
            // instead of waiting for a timeout.
            LoopbackServer closed;
            UpdateSettings([&](AppSettings& s) { s.TmdbApi = closed.url("", "themoviedb.localhost"); });
        }
        HardDiskLookupHooks hooks;
        hooks.showMessage = [&](const QString& text) { messages.append(text); };
        return RunOnWorker(titles, options, hooks, log, abort);
    }

    // The lines that say what became of each title.
    static QStringList Outline(const QStringList& lines)
    {
        // Drops the lines about searching, retrieving and downloading, and keeps the order of the
        // rest. A test can then compare the fate of its titles without depending on every step in
        // between.
        QStringList kept;
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("Processing")) || line.startsWith(QLatin1String("Selected"))
                || line.startsWith(QLatin1String("No ")) || line.startsWith(QLatin1String("Unable"))
                || line.contains(QLatin1String("aborted")))
                kept.append(line);
        return kept;
    }

    // Optional, so that SetUp and TearDown decide when these two begin and end, rather than the
    // construction of the fixture.
    std::optional<WebTestEnvironment> env;
    std::optional<TmdbFixtureSite> site;
    QString media;
    std::atomic<bool> abort{false};
};

} // namespace

// Follows three records that end up as the same film by different routes: through the picker, as
// the only result, and by the year. The postponed one is taken again in a second pass, whose count
// starts afresh at 1/1.
TEST_F(HardDiskLookupTest, TwoPassesAgainstTheSite)
{
    // Several results without a year: postponed, then picked. One result,
    // and several with exactly one of the record's year: filled in pass 0.
    const int ambiguous = NewTitle(QStringLiteral("alien"), QStringLiteral("alien.mkv"));
    const int single = NewTitle(QStringLiteral("solo"), QStringLiteral("solo.avi"));
    const int byYear = NewTitle(QStringLiteral("alien"), QStringLiteral("alien (1979).mkv"), QStringLiteral("1979"));
    // Set beforehand to show that the frame rate and the colour share this number: the frame rate
    // goes into the hundreds and the 2 must stay below it, giving 102.
    Store().colorAndFrameRate[single] = 2;
    env->server().reply("/search?search=Alien",
                        CannedReply::Text("<search-page-result type=\"movie\"><ul slot=\"list\">\n"
                                          + ReviewSearchRow("1979", "Alien", "/m/alien") + "</ul></search-page-result>"));
    // Both percentages are later found packed into the score as 92187: 92 stands in the thousands
    // and 187, which is the 87 with 100 added, behind it. The check divides by 1000 first, because
    // the lowest three digits belong to another score, the one
    // ImdbExtrasWhateverTheBatchUpdateChoices reads.
    env->server().reply("/m/alien", CannedReply::Text(ReviewScorePage("87%", true, "92%", false)));
    // Without collections: the cover beside the media comes with the cover.
    UpdateSettings([](AppSettings& s) {
        s.ImportTomatoMeter = 1;
        s.ImportCollections = 0;
    });
    // The values are written as MediaInfo prints them, with blanks inside the numbers, so the
    // reader has to join "1 920 pixels" into 1920. The duration of 1 h 56 min must come out as 60
    // + 56 = 116 minutes.
    StubMediaInfo("General\n" + ReportLine("Format", "Matroska") + ReportLine("Duration", "1 h 56 min") + "\nVideo\n"
                  + ReportLine("Format", "HEVC") + ReportLine("Codec ID", "V_MPEGH/ISO/HEVC")
                  + ReportLine("Width", "1 920 pixels") + ReportLine("Height", "1 080 pixels")
                  + ReportLine("Display aspect ratio", "16:9") + ReportLine("Frame rate", "23.976 (24000/1001) FPS")
                  + ReportLine("Bit depth", "10 bits")
                  + ReportLine("HDR format", "Dolby Vision, Version 1.0 / SMPTE ST 2086, HDR10 compatible")
                  + "\nAudio\n" + ReportLine("Format", "AC-3") + ReportLine("Codec ID", "A_AC3")
                  + ReportLine("Channel(s)", "6 channels") + ReportLine("Language", "German") + "\nText\n"
                  + ReportLine("Language", "English") + "\n");

    auto picker = std::make_shared<TitlePicker>(QStringLiteral("ALIEN"));
    QStringList filledWhenPicked;
    // The picker is called on the worker, so the store is read through RunOnUiThread. What is
    // noted here shows the order of the passes, which the records can't show once the run is over.
    picker->onPick = [&] {
        RunOnUiThread([&] {
            for (int movie : {ambiguous, single, byYear})
                filledWhenPicked.append(Store().tmdbId[movie]);
        });
    };
    HardDiskLookupOptions options;
    options.singleMatchFirst = true;
    options.createNfo = true;
    options.useMediaInfo = true;
    HardDiskLookupHooks hooks;
    hooks.picker = picker;
    QStringList messages;
    hooks.showMessage = [&](const QString& text) { messages.append(text); };
    RecordingLog log;
    const HardDiskLookupResult result = RunOnWorker({ambiguous, single, byYear}, options, hooks, log, abort);

    EXPECT_EQ(result.filled, 3);
    EXPECT_FALSE(result.connectionFailed);
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(log.onWorker);
    EXPECT_EQ(Outline(log.lines),
              (QStringList{"Processing Media File 1/3 : \"alien.mkv\"", "No direct match. Postponing...",
                           "Processing Media File 2/3 : \"solo.avi\"", "Selected Alien.",
                           "Processing Media File 3/3 : \"alien (1979).mkv\"", "Selected Alien.",
                           "Processing Media File 1/1 : \"alien.mkv\"", "Selected Alien."}));
    // Four searches for three titles: the ambiguous one is searched in both passes, since nothing
    // from its first search is kept for the second. The MediaInfo line below comes four times for
    // the same reason.
    EXPECT_EQ(log.lines.count(QStringLiteral("Searching on TMDb...")), 4);
    EXPECT_EQ(log.lines.count(QStringLiteral("Retrieving media properties from MediaInfo...")), 4);

    // The picker came once, in pass 1, after the other two were filled.
    ASSERT_EQ(picker->requests.size(), 1u);
    // The ambiguous title has no id yet when the picker appears, while the other two already have
    // theirs.
    EXPECT_EQ(filledWhenPicked, (QStringList{"", "348", "348"}));
    EXPECT_EQ(picker->requests[0].query, QStringLiteral("alien"));
    EXPECT_EQ(picker->requests[0].fileName, QStringLiteral("alien.mkv"));
    EXPECT_FALSE(picker->requests[0].folder);

    const MovieStore& store = Store();
    // One set of checks serves all three, because the route by which a title was found must make
    // no difference to what is stored.
    for (int movie : {ambiguous, single, byYear}) {
        SCOPED_TRACE(movie);
        EXPECT_EQ(store.title[movie], QStringLiteral("Alien"));
        EXPECT_EQ(store.tmdbId[movie], QStringLiteral("348"));
        EXPECT_EQ(store.imdbId[movie], QStringLiteral("0078748"));
        EXPECT_EQ(store.plot[movie], QStringLiteral("Im Weltraum."));
        // All bits set means that the record belongs to no collection, as the import of
        // collections was switched off above.
        EXPECT_EQ(store.collectionId[movie], static_cast<quint32>(-1));
        EXPECT_FALSE(store.cast[movie].isEmpty());
        // Review scores from the review site.
        EXPECT_EQ(store.scores[movie] / 1000, 92187u);
        EXPECT_EQ(store.tomatoesLink[movie], QStringLiteral("/m/alien"));
        // MediaInfo after the web: its running time, format and frame rate.
        EXPECT_EQ(store.runningTime[movie], 116u);
        EXPECT_EQ(store.resolution[movie], QStringLiteral("1920x1080"));
        EXPECT_EQ(store.audioLanguages[movie], QStringLiteral("G"));
        EXPECT_EQ(store.subtitleLanguages[movie], QStringLiteral("E"));
        // The 1 in the hundreds is the container, Matroska; NothingUsableKeepsTheRecord shows that
        // digit changing on its own.
        EXPECT_EQ(store.videoFormat[movie] % 10000, 113u);
        EXPECT_EQ(store.colorAndFrameRate[movie] / 100, 1u);
        EXPECT_NE(store.features[movie] & (1u << 17), 0u);
        EXPECT_FALSE(LoadThumbnail(nullptr, movie, true).isEmpty());
    }
    // The colour part is not MediaInfo's to clear.
    EXPECT_EQ(store.colorAndFrameRate[single] % 100, 2u);
    // Beside each media file: its NFO and its cover.
    EXPECT_EQ(QDir(media).entryList(QDir::Files),
              (QStringList{"alien (1979).jpg", "alien (1979).mkv", "alien (1979).nfo", "alien.jpg", "alien.mkv",
                           "alien.nfo", "solo.avi", "solo.jpg", "solo.nfo"}));
    QFile nfo(media + QStringLiteral("/solo.nfo"));
    ASSERT_TRUE(nfo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(nfo.readAll().contains("<title>Alien</title>"));
}

// A source that refuses the connection must not be tried once per title: the first failure ends
// the whole lookup, with one message for three titles.
TEST_F(HardDiskLookupTest, UnreachableSourceGivesOneMessageAndEndsTheLookup)
{
    QVector<int> titles;
    for (const char* name : {"one", "two", "three"})
        titles.append(NewTitle(QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral(".mkv")));
    HardDiskLookupOptions options;
    options.createNfo = true;
    QStringList messages;
    RecordingLog log;
    const HardDiskLookupResult result = RunAgainstClosedSource(titles, options, messages, log);

    EXPECT_TRUE(result.connectionFailed);
    EXPECT_EQ(result.filled, 0);
    // In the source's wording, with the reason the transfer gave.
    EXPECT_EQ(messages, (QStringList{"Could not connect to TheMovieDb.\n\rPlease check your internet connection, "
                                     "firewall or proxy settings.\n\n(the connection was refused)"}));
    // This is the complete log, so it also proves that the second and third titles were never
    // begun. Each title starts with an empty line.
    EXPECT_EQ(log.lines, (QStringList{"", "Processing Media File 1/3 : \"one.mkv\"", "Searching on TMDb..."}));
    // The title at hand still gets its NFO file; the others are left alone.
    EXPECT_EQ(QDir(media).entryList(QDir::Files),
              (QStringList{"one.mkv", "one.nfo", "three.mkv", "two.mkv"}));
    EXPECT_EQ(Store().title[titles[0]], QStringLiteral("one"));
}

// With MediaInfo on, the titles an unreachable source keeps the lookup from
// reaching still get their real resolution (and so their HD and 4K flags)
// from the MediaInfo on the PATH, each read once; the connection message is
// shown once.
TEST_F(HardDiskLookupTest, UnreachableSourceLeavesTheOtherTitlesToMediaInfo)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    UpdateSettings([](AppSettings& s) { s.MediaInfoPath.clear(); });
    const int hd = NewTitle(QStringLiteral("Film HD"), QStringLiteral("Film HD (2010).mkv"));
    const int uhd = NewTitle(QStringLiteral("Film UHD"), QStringLiteral("Film UHD (2019).mp4"));
    for (const auto& [movie, clip] : {std::pair{hd, "hd-1080p.mkv"}, std::pair{uhd, "uhd-2160p.mp4"}}) {
        // QFile::copy never overwrites, so the empty file that NewTitle made has to go first.
        QFile::remove(Store().location[movie]);
        ASSERT_TRUE(QFile::copy(MediaClip(clip), Store().location[movie]));
    }
    // Noted before the run so that the test can show the resolution really came from the clip and
    // wasn't the value every new record starts with.
    const QString newTitleResolution = Store().resolution[hd];
    HardDiskLookupOptions options;
    options.useMediaInfo = true;
    QStringList messages;
    RecordingLog log;
    const HardDiskLookupResult result = RunAgainstClosedSource({hd, uhd}, options, messages, log);

    EXPECT_TRUE(result.connectionFailed);
    EXPECT_EQ(result.filled, 0);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_NE(newTitleResolution, QStringLiteral("1920x1080"));
    EXPECT_EQ(Store().resolution[hd], QStringLiteral("1920x1080"));
    // A 4K picture is stored with a multiplication sign and a suffix, unlike the plain "1920x1080"
    // above, so code that reads this field has to cope with both forms.
    EXPECT_EQ(Store().resolution[uhd], QStringLiteral("3840\u00D72160 (4K UHD)"));
    EXPECT_TRUE(IsHighDefinition(hd, kHdTestResolution));
    EXPECT_FALSE(IsUltraHD(hd, kUhdTestResolution));
    EXPECT_TRUE(IsUltraHD(uhd, kUhdTestResolution));
    EXPECT_EQ(log.lines.count(QStringLiteral("Retrieving media properties from MediaInfo...")), 2);
    // The title the lookup never reached gets nothing but the analysis.
    EXPECT_EQ(Store().title[uhd], QStringLiteral("Film UHD"));
    EXPECT_EQ(log.lines.count(QStringLiteral("Processing Media File 2/2 : \"Film UHD (2019).mp4\"")), 0);
}

TEST_F(HardDiskLookupTest, NoTheMovieDbKeySaysWhereToSetItAndEndsTheLookup)
{
    // A missing key is reported in the same way as a lost connection, through connectionFailed and
    // a single message, but it has to be noticed before anything is sent.
    UpdateSettings([](AppSettings& s) { s.TmdbApiKey.clear(); });
    // Without a stored id the lookup would begin with a search, with one it would load the title
    // directly. The two rounds make sure that the key is checked on both routes.
    for (const QString& storedId : {QString(), QStringLiteral("348")}) {
        SCOPED_TRACE(storedId.toStdString());
        QVector<int> titles;
        for (const char* name : {"one", "two"}) {
            titles.append(NewTitle(QString::fromLatin1(name), QString::fromLatin1(name) + storedId + ".mkv"));
            Store().tmdbId[titles.back()] = storedId;
        }
        HardDiskLookupHooks hooks;
        QStringList messages;
        hooks.showMessage = [&](const QString& text) { messages.append(text); };
        RecordingLog log;
        // Forgets the requests of the round before, so that the check for an empty list speaks of
        // this round alone.
        env->server().clearRequests();
        const HardDiskLookupResult result = RunOnWorker(titles, HardDiskLookupOptions(), hooks, log, abort);
        EXPECT_TRUE(result.connectionFailed);
        EXPECT_EQ(result.filled, 0);
        EXPECT_EQ(messages, QStringList{NoTmdbKeyText()});
        EXPECT_TRUE(messages.value(0).contains(QLatin1String("Options > Data sources")));
        EXPECT_FALSE(messages.value(0).contains(QLatin1String("kivo.cfg")));
        EXPECT_TRUE(env->server().requests().empty());
    }
}

// The lookup writes an NFO file only where none lies beside the media: one
// of the user's stays as it was, whether the title was found or not, and a
// link named like the NFO file is neither written through nor replaced.
TEST_F(HardDiskLookupTest, NfoFilesBesideTheMediaAreKept)
{
    tree->writeFile(QStringLiteral("home/notes.txt"), "mine");
    const QByteArray own = "<movie><title>Mine</title><plot>kept</plot></movie>";
    QVector<int> titles;
    // Each name stands for one situation: "found" and "missed" have an NFO file already, "linked"
    // has a link in its place, and "fresh" has nothing.
    for (const char* name : {"found", "missed", "linked", "fresh"})
        titles.append(NewTitle(QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral(".mkv")));
    tree->writeFile(QStringLiteral("media/found.nfo"), own);
    tree->writeFile(QStringLiteral("media/missed.nfo"), own);
    ASSERT_TRUE(QFile::link(tree->path(QStringLiteral("home/notes.txt")), media + QStringLiteral("/linked.nfo")));
    HardDiskLookupHooks hooks;
    hooks.makeScraper = [](bool) {
        auto source = std::make_unique<ScriptedSource>();
        // "missed" is left out on purpose; its search then finds nothing, which is why three of
        // the four titles are filled.
        for (const char* query : {"found", "linked", "fresh"})
            source->searches[QString::fromLatin1(query)] = {1, {"2001"}};
        return std::unique_ptr<CBaseScraper>(std::move(source));
    };
    HardDiskLookupOptions options;
    options.createNfo = true;
    RecordingLog log;
    EXPECT_EQ(RunOnWorker(titles, options, hooks, log, abort).filled, 3);

    EXPECT_EQ(tree->readFile(QStringLiteral("media/found.nfo")), own);
    EXPECT_EQ(tree->readFile(QStringLiteral("media/missed.nfo")), own);
    EXPECT_EQ(tree->readFile(QStringLiteral("home/notes.txt")), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(media + QStringLiteral("/linked.nfo")).isSymLink());
    // The counterpart to the checks above: they would also hold if no NFO file were written at
    // all, and this one shows that writing was on.
    EXPECT_TRUE(tree->readFile(QStringLiteral("media/fresh.nfo")).contains("<title>Found</title>"));
}

// Runs two titles through each way of deciding between several results. The first title's calls
// show which result was taken; the second shows whether the decision carries on to, or ends, the
// rest of the lookup.
TEST_F(HardDiskLookupTest, SeveralResults)
{
    struct Case {
        const char* name;
        QString year;
        bool singleMatchFirst, useFirstEntry;
        std::vector<PickerAnswer> answers; // empty: no picker
        // What the confirm hook answers when asked whether to give up the remaining titles.
        bool cancelRest;
        QStringList calls; // of the first title's source
        QString plot;      // of the first title; empty: not filled
        QString otherPlot; // of the second title
        int questions;
    };
    const QStringList searched{"search Title 1"};
    const PickerAnswer declined{PickerCancelled, -1, {}};
    // Every search gives r0 of 1999 and r1 and r2 of 2001. A record of 1999 matches one result and
    // takes r0 without asking. A record of 2001 matches two, so the year decides nothing, and
    // useFirstEntry takes r0 in spite of its other year. Picker answer 5 searches again with the
    // text given, and 11 goes to the parse without a load. As the last answer repeats, the second
    // title of "search again" gets r1 straight away.
    const Case cases[] = {
        {"unique year, no picker", "1999", false, false, {}, false, {"search Title 1", "load r0"}, "from r0", "", 1},
        {"first entry", "2001", false, true, {}, false, {"search Title 1", "load r0"}, "from r0", "from r0", 0},
        {"first entry is not postponed", "", true, true, {}, false, {"search Title 1", "load r0"}, "from r0",
         "from r0", 0},
        {"picked", "", false, false, {{PickerChosen, 2, {}}}, false, {"search Title 1", "load r2"}, "from r2",
         "from r2", 0},
        {"search again, then picked", "", false, false, {{5, -1, "Again"}, {PickerChosen, 1, {}}}, false,
         {"search Title 1", "search Again 1", "load r1"}, "from r1", "from r1", 0},
        {"taken as it is", "", false, false, {{11, -1, {}}}, false, searched, "nothing loaded", "nothing loaded", 0},
        {"declined, the rest goes on", "", false, false, {declined}, false, searched, "", "", 2},
        {"declined, the rest cancelled", "", false, false, {declined}, true, searched, "", "", 1},
        {"no picker counts as declined", "", false, false, {}, false, searched, "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int first = NewTitle(QStringLiteral("Title"), QStringLiteral("title.mkv"), c.year);
        const int second = NewTitle(QStringLiteral("Other"), QStringLiteral("other.mkv"));
        // One list per source made, in the order of the titles. It is filled on the worker and
        // read after the run.
        std::vector<std::shared_ptr<QStringList>> calls;
        HardDiskLookupHooks hooks;
        hooks.makeScraper = [&](bool imdb) {
            EXPECT_FALSE(imdb);
            auto source = std::make_unique<ScriptedSource>();
            for (const char* query : {"Title", "Other", "Again"})
                source->searches[QString::fromLatin1(query)] = {2, {"1999", "2001", "2001"}};
            calls.push_back(source->calls);
            return std::unique_ptr<CBaseScraper>(std::move(source));
        };
        if (!c.answers.empty())
            hooks.picker = std::make_shared<AnswerPicker>(c.answers);
        int questions = 0;
        // Asked after each title that was declined: twice when the answer is no both times, once
        // when the first answer ends the lookup.
        hooks.confirm = [&](const QString& question) {
            EXPECT_EQ(question, QStringLiteral("Cancel IMDb lookup for the remaining movies?"));
            ++questions;
            return c.cancelRest;
        };
        HardDiskLookupOptions options;
        options.singleMatchFirst = c.singleMatchFirst;
        options.useFirstEntry = c.useFirstEntry;
        RecordingLog log;
        const HardDiskLookupResult result = RunOnWorker({first, second}, options, hooks, log, abort);

        // When the rest is cancelled, no source is made for the second title. An ASSERT, because
        // calls[0] is read next.
        ASSERT_EQ(calls.size(), c.cancelRest ? 1u : 2u);
        EXPECT_EQ(*calls[0], c.calls);
        EXPECT_EQ(Store().plot[first], c.plot);
        EXPECT_EQ(Store().plot[second], c.otherPlot);
        EXPECT_EQ(Store().title[first], c.plot.isEmpty() ? QStringLiteral("Title") : QStringLiteral("Found"));
        EXPECT_EQ(questions, c.questions);
        // Declining one title is not a cancelled lookup; the result says cancelled only when the
        // question was answered with yes.
        EXPECT_EQ(result.cancelled, c.cancelRest);
        EXPECT_EQ(result.filled, int(!c.plot.isEmpty()) + int(!c.otherPlot.isEmpty()));
        EXPECT_EQ(log.lines.contains(QStringLiteral("IMDb lookup aborted.")), c.cancelRest);
    }
}

// Checks which stored id is used and in what form. With both ids on the record the current source
// decides: TheMovieDb loads "movie/42", or "tv/42" for a series, and IMDb loads "0078748". With no
// id of its own, a source falls back to a search by title.
TEST_F(HardDiskLookupTest, StoredIdsAndSeries)
{
    struct Case {
        const char* name;
        int mode;
        bool imdb;
        QString imdbId, tmdbId;
        QStringList calls;
        // Modes 1 and 2 leave out the empty line and the "Processing" line that mode 0 begins
        // with.
        QStringList lines; // up to the parse
    };
    const Case cases[] = {
        {"TheMovieDb id", 0, false, "0078748", "42", {"load movie/42"},
         {"", "Processing Media File 1/1 : \"title.mkv\"", "Retrieving data from TMDb..."}},
        {"series TheMovieDb id", 1, false, "", "42", {"load tv/42"}, {"Retrieving data from TMDb..."}},
        {"series search", 2, false, "", "", {"search Title 2"}, {"Searching on TMDb...", "Retrieving data from TMDb..."}},
        {"IMDb id", 0, true, "0078748", "42", {"load 0078748"},
         {"", "Processing Media File 1/1 : \"title.mkv\"", "Retrieving data from IMDb..."}},
        {"IMDb search, the TheMovieDb id does not count", 0, true, "", "42", {"search Title 1"},
         {"", "Processing Media File 1/1 : \"title.mkv\"", "Searching on IMDb...", "Retrieving data from IMDb..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateSettings([&](AppSettings& s) { s.CurrentScraper = c.imdb ? 1 : 0; });
        const int movie = NewTitle(QStringLiteral("Title"), QStringLiteral("title.mkv"));
        Store().imdbId[movie] = c.imdbId;
        Store().tmdbId[movie] = c.tmdbId;
        // A series folder of the record from an earlier lookup goes first.
        const QString seriesFolder = GetTVSeriesFolder() + QString::asprintf("/%06d", Store().movieId.Signed(movie));
        // Made for every case, so that its absence afterwards can only come from the lookup. The
        // name is the record's id in six digits, 000012 for 12.
        ASSERT_TRUE(QDir().mkpath(seriesFolder));
        auto calls = std::make_shared<QStringList>();
        HardDiskLookupHooks hooks;
        hooks.makeScraper = [&](bool imdb) {
            EXPECT_EQ(imdb, c.imdb);
            auto source = std::make_unique<ScriptedSource>();
            source->searches[QStringLiteral("Title")] = {1, {"2001"}};
            // Replaces the source's own list before the lookup sees the source, so that the test's
            // pointer receives the calls.
            source->calls = calls;
            return std::unique_ptr<CBaseScraper>(std::move(source));
        };
        HardDiskLookupOptions options;
        options.mode = c.mode;
        // One title: one pass, nothing postponed.
        options.singleMatchFirst = true;
        RecordingLog log;
        EXPECT_EQ(RunOnWorker({movie}, options, hooks, log, abort).filled, 1);
        EXPECT_EQ(*calls, c.calls);
        // Compares just the first lines; the next one must then be the "Selected" line, which
        // rules out any extra step before it.
        EXPECT_EQ(log.lines.mid(0, c.lines.size()), c.lines);
        EXPECT_EQ(log.lines.value(c.lines.size()), QStringLiteral("Selected Found."));
        // The two series modes remove the old folder, while a film lookup leaves it where it is.
        EXPECT_EQ(QDir(seriesFolder).exists(), c.mode == 0);
    }
}

TEST_F(HardDiskLookupTest, NothingUsableKeepsTheRecord)
{
    // A parse without a title; a MediaInfo report without a format (a
    // failure, logged) and one with the container alone (it takes only that).
    struct Case {
        QByteArray report;
        quint32 videoFormat;
        bool analysed;
    };
    // The record starts with 10305. The first report has a duration but no format, so it is turned
    // down as a whole, and even the running time stays at 90 instead of becoming 116. The second
    // changes the hundreds digit from 3 to 1 for Matroska and keeps the rest, giving 10105.
    const Case cases[] = {{"General\n" + ReportLine("Duration", "1 h 56 min") + "\n", 10305, false},
                          {"General\n" + ReportLine("Format", "Matroska") + "\n", 10105, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        StubMediaInfo(c.report);
        const int movie = NewTitle(QStringLiteral("Title"), QStringLiteral("title.mkv"), QStringLiteral("2001"));
        MovieStore& store = Store();
        store.plot[movie] = QStringLiteral("plot");
        store.runningTime[movie] = 90;
        store.resolution[movie] = QStringLiteral("1280x720");
        store.videoFormat[movie] = 10305;
        HardDiskLookupHooks hooks;
        hooks.makeScraper = [](bool) {
            auto source = std::make_unique<ScriptedSource>();
            source->searches[QStringLiteral("Title")] = {1, {"2001"}};
            // A title made of blanks alone has to count as no title, though the search and the
            // parse both reported success.
            source->title = QStringLiteral("  ");
            return std::unique_ptr<CBaseScraper>(std::move(source));
        };
        HardDiskLookupOptions options;
        options.useMediaInfo = true;
        RecordingLog log;
        EXPECT_EQ(RunOnWorker({movie}, options, hooks, log, abort).filled, 0);
        QStringList lines{"Searching on TMDb...", "Retrieving data from TMDb...", "Unable to find movie."};
        // The order matters: the failure is logged before the "Retrieving" line, which comes in
        // either case. MediaInfo runs although the source found no film.
        if (!c.analysed)
            lines.append("MediaInfo could not analyse " + LocalMediaPath(store.location[movie]));
        lines.append("Retrieving media properties from MediaInfo...");
        // Skips the empty line and the "Processing" line at the start.
        EXPECT_EQ(log.lines.mid(2), lines);
        EXPECT_EQ(store.title[movie], QStringLiteral("Title"));
        EXPECT_EQ(store.plot[movie], QStringLiteral("plot"));
        EXPECT_EQ(store.runningTime[movie], 90u);
        EXPECT_EQ(store.resolution[movie], QStringLiteral("1280x720"));
        EXPECT_EQ(store.videoFormat[movie], c.videoFormat);
    }
}

TEST_F(HardDiskLookupTest, AbortEndsTheLookupAfterTheCurrentTitle)
{
    QVector<int> titles;
    for (const char* name : {"one", "two", "three"})
        titles.append(NewTitle(QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral(".mkv")));
    // Counted outside the sources, because each title gets a source of its own and a counter
    // inside one would never reach 2.
    int parses = 0;
    HardDiskLookupHooks hooks;
    hooks.makeScraper = [&](bool) {
        auto source = std::make_unique<ScriptedSource>();
        for (const char* query : {"one", "two", "three"})
            source->searches[QString::fromLatin1(query)] = {1, {"2001"}};
        source->onParse = [&] {
            // Sets the flag while the second title is being parsed, so the lookup has to finish
            // that record before it heeds the flag.
            if (++parses == 2)
                abort = true;
        };
        return std::unique_ptr<CBaseScraper>(std::move(source));
    };
    HardDiskLookupOptions options;
    options.createNfo = true;
    RecordingLog log;
    const HardDiskLookupResult result = RunOnWorker(titles, options, hooks, log, abort);

    // The second title is filled (the abort came during its parse) and gets
    // its NFO file; the third is not touched.
    EXPECT_EQ(result.filled, 2);
    EXPECT_EQ(Outline(log.lines), (QStringList{"Processing Media File 1/3 : \"one.mkv\"", "Selected Found.",
                                               "Processing Media File 2/3 : \"two.mkv\"", "Selected Found."}));
    EXPECT_EQ(Store().plot[titles[1]], QStringLiteral("from r0"));
    EXPECT_EQ(Store().title[titles[2]], QStringLiteral("three"));
    // QDir sorts by name, so "three" comes before "two". The missing three.nfo shows that the
    // third title was not begun.
    EXPECT_EQ(QDir(media).entryList(QDir::Files),
              (QStringList{"one.mkv", "one.nfo", "three.mkv", "two.mkv", "two.nfo"}));
}

// An abort must also break off a request that is under way, and must not be mistaken for a lost
// connection. The reply below starts and then stops, so the search would not finish by itself.
TEST_F(HardDiskLookupTest, AbortDuringAStalledSearchEndsItWithoutAMessage)
{
    CannedReply stalled = CannedReply::Text(R"({"page":1,"results":[)", "application/json");
    stalled.stallAfter = 5;
    env->server().reply("/3/search/movie", stalled);
    const int stalling = NewTitle(QStringLiteral("stalled"), QStringLiteral("stalled.mkv"));
    const int later = NewTitle(QStringLiteral("solo"), QStringLiteral("solo.mkv"));
    HardDiskLookupHooks hooks;
    QStringList messages;
    hooks.showMessage = [&](const QString& text) { messages.append(text); };
    RecordingLog log;
    // Atomic, because the log line arrives on the worker while the loop below reads the flag on
    // this thread.
    std::atomic<bool> searching{false};
    log.onLine = [&](const QString& line) {
        if (line == QStringLiteral("Searching on TMDb..."))
            searching = true;
    };
    std::atomic<bool> ended{false};
    HardDiskLookupResult result;
    // Started by hand instead of through RunOnWorker, since this thread has to watch the run and
    // set the abort in the middle of it.
    std::thread worker([&] {
        result = RunHardDiskLookup({stalling, later}, HardDiskLookupOptions{}, hooks, abort, log);
        // Set after the result has been stored. The loop ends on this flag, and join then makes
        // sure the worker is done before the result is read.
        ended = true;
    });
    QElapsedTimer sinceAbort;
    while (!ended.load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The abort comes while the server holds the search back.
        if (searching && !sinceAbort.isValid() && env->server().received("/3/search/movie")) {
            // Happens once: starting the timer makes it valid, and the condition asks for a timer
            // not yet started.
            abort = true;
            sinceAbort.start();
        }
    }
    worker.join();
    // If the lookup had ended before the abort was given, the timer would never have started and
    // the checks below would prove nothing.
    ASSERT_TRUE(sinceAbort.isValid());
    EXPECT_LT(sinceAbort.elapsed(), 2000);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(result.connectionFailed);
    EXPECT_EQ(result.filled, 0);
    EXPECT_EQ(log.lines, (QStringList{"", "Processing Media File 1/2 : \"stalled.mkv\"", "Searching on TMDb..."}));
    EXPECT_EQ(Store().title[later], QStringLiteral("solo"));
}

// TheMovieDb's place is taken by the scripted source here; the IMDb pages supply only the extras,
// found through the IMDb id that the parse gives.
TEST_F(HardDiskLookupTest, ImdbExtrasWhateverTheBatchUpdateChoices)
{
    LoopbackServer imdbSite;
    imdbpages::ServeTitleSite(imdbSite);
    UpdateSettings([&](AppSettings& s) {
        s.ImdbSite = imdbSite.url("", "imdb.localhost");
        s.UseIMDbRatings = 1;
        s.ImportIMDbExclusives = 1;
        // Both are off for the batch update, yet the rating and the awards must still arrive.
        s.UpdateRating = 0;
        s.UpdateAwards = 0;
    });
    const int movie = NewTitle(QStringLiteral("Title"), QStringLiteral("title.mkv"));
    HardDiskLookupHooks hooks;
    hooks.makeScraper = [](bool) {
        auto source = std::make_unique<ScriptedSource>();
        source->searches[QStringLiteral("Title")] = {1, {"1999"}};
        source->imdbId = QStringLiteral("tt0133093");
        return std::unique_ptr<CBaseScraper>(std::move(source));
    };
    RecordingLog log;
    EXPECT_EQ(RunOnWorker({movie}, HardDiskLookupOptions{}, hooks, log, abort).filled, 1);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Getting IMDb exclusive data...")));
    const MovieStore& store = Store();
    // The same pages give 87 in ImdbSourceAgainstTheSite, where IMDb is the source itself. As an
    // extra to another source the rating is stored with 1000 added.
    EXPECT_EQ(store.imdbRating[movie], 1087u);
    EXPECT_EQ(store.awards[movie], QStringLiteral("O0205G01B01"));
    EXPECT_EQ(store.top250[movie], 16u);
    EXPECT_EQ(store.scores[movie] % 1000, 73u);
}

// Here the real IMDb source is used from beginning to end, so no makeScraper hook is set. The
// server is a local of the test and has to live until the run is over.
TEST_F(HardDiskLookupTest, ImdbSourceAgainstTheSite)
{
    LoopbackServer imdbSite;
    imdbpages::ServeTitleSite(imdbSite);
    UpdateSettings([&](AppSettings& s) {
        s.ImdbSite = imdbSite.url("", "imdb.localhost");
        s.CurrentScraper = 1;
        s.LabelsColor = 255;
    });
    const int movie = NewTitle(QStringLiteral("matrix"), QStringLiteral("matrix.mkv"));
    // Stored as digits without the "tt" prefix. With this id present the title is loaded directly,
    // and the log shows no search.
    Store().imdbId[movie] = QStringLiteral("0133093");
    RecordingLog log;
    EXPECT_EQ(RunOnWorker({movie}, HardDiskLookupOptions{}, HardDiskLookupHooks{}, log, abort).filled, 1);
    // Found by its IMDb id: the IMDb fields, the site's cover, and the
    // keywords as new tags in the labels' colour.
    EXPECT_EQ(log.lines, (QStringList{"", "Processing Media File 1/1 : \"matrix.mkv\"", "Retrieving data from IMDb...",
                                      "Selected Der L\u00e4ufer.", "Downloaded cover..."}));
    const MovieStore& store = Store();
    EXPECT_EQ(store.title[movie], QStringLiteral("Der L\u00e4ufer"));
    EXPECT_EQ(store.year[movie], QStringLiteral("1999"));
    EXPECT_EQ(store.imdbRating[movie], 87u);
    EXPECT_EQ(store.awards[movie], QStringLiteral("O0205G01B01"));
    EXPECT_EQ(store.top250[movie], 16u);
    EXPECT_EQ(store.tmdbId[movie], QString());
    // The record refers to its tags by their index. Two keywords became the tags 0 and 1, which is
    // why the list of colours below has two entries, each with the 255 set as LabelsColor.
    EXPECT_EQ(store.tags[movie], QStringLiteral("0,1"));
    EXPECT_EQ(store.tagColors, (NumberArray{255, 255}));
}
