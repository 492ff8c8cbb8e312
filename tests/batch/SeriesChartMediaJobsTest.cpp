// The TheTVDB, Top-250, MediaInfo and NFO batch jobs without a window: a
// small collection against the loopback sites (and the real MediaInfo
// program on a Matroska file the test writes), each job run on a worker
// while this thread handles events, as behind the log window.
#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "batch/BatchJobState.h"
#include "batch/MediaInfoJob.h"
#include "batch/NfoJob.h"
#include "batch/Top250Job.h"
#include "batch/TvdbJob.h"
#include "collection/MovieStore.h"
#include "collection/tvseries/TVSeries.h"
#include "media/CMediaInfo.h"
#include "media/MediaAnalysisStore.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/batch/support/RecordingLog.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/scrapers/support/ImdbPages.h"
#include "tests/scrapers/support/ScriptedPicker.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Runs the work on a worker while this thread handles events.
void RunOnWorker(const std::function<void()>& work)
{
    // Atomic because the worker writes it while this thread polls it.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    // Joining at once would block this thread, and work that waits for an event handled here could
    // never end. The 10 ms limit keeps the flag checked often.
    while (!done.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}

// Shared ground for the job tests: a movie store, the web environment, and one state and log that
// a test hands to its job. Tests set log.onLine to act at a chosen line of the job, mostly to
// request a stop.
class BatchJobsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Built after the store and, in TearDown, destroyed before it. The optional ties its
        // lifetime to these two calls instead of to the fixture object.
        env.emplace();
    }
    void TearDown() override
    {
        env.reset();
        StoreTest::TearDown();
    }

    // Returns the index that the store's field arrays use. IMDb ids are given as digits only,
    // without a prefix.
    int AddTitle(const QString& title, const QString& imdbId = QString(), bool series = false)
    {
        const int movie = AddMovie(title);
        Store().imdbId[movie] = imdbId;
        // The "#" in the genres is what makes the jobs treat a record as a TV series.
        if (series)
            Store().genres[movie] = QStringLiteral("#");
        return movie;
    }
    // Creates the folders on the way and returns the full path. The QFile closes when the function
    // returns, so the content is on disk before a job reads it.
    QString WriteFile(const QString& name, const QByteArray& content)
    {
        const QString path = tree->path(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    std::optional<WebTestEnvironment> env;
    BatchJobState state;
    RecordingLog log;
    bool jobLinesOnWorker = false; // the job's own lines, before the closing lines
};

// ---- Top 250 ----

class Top250JobTest : public BatchJobsTest
{
protected:
    // RunTop250Job reports whether the chart was loaded, and the closing lines depend on that:
    // "Finished." follows a loaded chart, even after a stop, and nothing follows a failed
    // download.
    bool Run(const QVector<int>& targets)
    {
        bool loaded = false;
        RunOnWorker([&] { loaded = RunTop250Job(targets, state, log); });
        // Read before the closing lines are written, because those come from this thread and not
        // from the worker.
        jobLinesOnWorker = log.onWorker;
        WriteTop250ClosingLines(log, loaded);
        return loaded;
    }
    // Not part of SetUp, so that a test can leave the chart out and get a failed download.
    void ServeChart() { env->server().reply("/chart/top", CannedReply::Text(imdbpages::ChartPage().toStdString())); }
};

// One title for each outcome: on the chart, off the chart, a series with an id, and a film without
// one. The last two share a log line and are skipped.
TEST_F(Top250JobTest, RanksFoundKeptOrSkipped)
{
    ServeChart();
    const int ranked = AddTitle(QStringLiteral("Matrix"), QStringLiteral("0133093"));
    const int left = AddTitle(QStringLiteral("Left"), QStringLiteral("0999999"));
    Store().top250[left] = 42;
    const int series = AddTitle(QStringLiteral("Show"), QStringLiteral("0111161"), true);
    const int noId = AddTitle(QStringLiteral("No Id"));
    DatabaseModified = 0;

    EXPECT_TRUE(Run({ranked, left, series, noId}));

    EXPECT_EQ(log.lines, (QStringList{"Downloading the latest IMDb Top 250.", "Done.", "",
                                      "Updating Matrix...", "Found in the IMDb Top 250 at position 16", "",
                                      "Updating Left...", "Not in the IMDb Top 250.", "",
                                      "Updating Show...", "No IMDb Id or is a TV Series. Skipping.", "",
                                      "Updating No Id...", "No IMDb Id or is a TV Series. Skipping.", "",
                                      "Finished."}));
    EXPECT_EQ(log.positions, (QVector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(jobLinesOnWorker);
    EXPECT_TRUE(state.IsFinished());
    EXPECT_EQ(Store().top250[ranked], 16u);
    EXPECT_EQ(Store().top250[left], 42u) << "a movie that left the list keeps its rank";
    EXPECT_EQ(Store().top250[series], 0u);
    // Only Matrix was changed; the title off the chart and the two skipped ones add nothing to the
    // count.
    EXPECT_EQ(DatabaseModified.load(), 1);
}

// The chart is not served here. The job gives up before its first title, so no position is
// reported and the old rank 7 stays.
TEST_F(Top250JobTest, FailedDownloadChangesNothing)
{
    const int movie = AddTitle(QStringLiteral("Matrix"), QStringLiteral("0133093"));
    Store().top250[movie] = 7;
    DatabaseModified = 0;

    EXPECT_FALSE(Run({movie}));

    EXPECT_EQ(log.lines, (QStringList{"Downloading the latest IMDb Top 250.", "Failed."}));
    EXPECT_TRUE(log.positions.isEmpty());
    EXPECT_EQ(Store().top250[movie], 7u);
    EXPECT_EQ(DatabaseModified.load(), 0);
}

// The ranks come from a chart that is already loaded, so a stop during a title still lets that
// title be stored. The second title is not started.
TEST_F(Top250JobTest, StopEndsAfterTheCurrentTitle)
{
    ServeChart();
    const int first = AddTitle(QStringLiteral("Matrix"), QStringLiteral("0133093"));
    const int second = AddTitle(QStringLiteral("Godfather"), QStringLiteral("0068646"));
    log.onLine = [this](const QString& line) {
        if (line == QStringLiteral("Updating Matrix..."))
            state.RequestStop();
    };

    Run({first, second});

    // The first three lines belong to the download and are skipped.
    EXPECT_EQ(log.lines.mid(3), (QStringList{"Updating Matrix...", "Found in the IMDb Top 250 at position 16", "",
                                             "Finished."}));
    EXPECT_FALSE(state.IsFinished());
    EXPECT_EQ(Store().top250[first], 16u);
    EXPECT_EQ(Store().top250[second], 0u);
}

// A stop must also break off a download in progress, not just take effect between titles. To the
// caller it looks like a failed download: false, "Failed." and no closing line.
TEST_F(Top250JobTest, AbortWhileTheChartStallsEndsTheDownload)
{
    CannedReply stalled = CannedReply::Text(imdbpages::ChartPage().toStdString());
    stalled.stallAfter = 10;
    env->server().reply("/chart/top", stalled);
    const int movie = AddTitle(QStringLiteral("Matrix"), QStringLiteral("0133093"));
    // The stop comes while the server holds the chart back.
    std::thread stopper;
    log.onLine = [this, &stopper](const QString& line) {
        // Other lines must not get past this point: assigning a new thread to one that has not
        // been joined ends the program.
        if (line != QStringLiteral("Downloading the latest IMDb Top 250."))
            return;
        // The wait needs a thread of its own. Waiting inside the callback would hold up the job
        // before it sends the very request that is waited for.
        stopper = std::thread([this] {
            env->server().waitForRequest("/chart/top", 10000);
            state.RequestStop();
        });
    };
    QElapsedTimer clock;
    clock.start();

    EXPECT_FALSE(Run({movie}));
    // Joined before the thread object goes out of scope, since destroying a joinable std::thread
    // terminates the program.
    stopper.join();

    // The limit shows that the stop ended the stalled transfer rather than a long timeout.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(log.lines, (QStringList{"Downloading the latest IMDb Top 250.", "Failed."}));
    EXPECT_EQ(Store().top250[movie], 0u);
}

// ---- MediaInfo ----

// A Matroska file of the shape MediaInfo recognises: a 2 h 5 min segment
// with an AVC video track (1920 x 1080, 23.976 frames a second), a German
// AC-3 audio track and an English text track, padded past 2 MiB.
class Matroska
{
public:
    // Builds the file from the inside out, because each element's size must be known before its
    // payload is written: a header, then one segment holding the info, the tracks and the padding.
    static QByteArray File()
    {
        const QByteArray header = Element(0x1A45DFA3, UInt(0x4286, 1) + UInt(0x42F7, 1) + UInt(0x42F2, 4)
                                                          + UInt(0x42F3, 8) + Text(0x4282, "matroska")
                                                          + UInt(0x4287, 4) + UInt(0x4285, 2));
        // One tick is 1000000 ns, or 1 ms, so 7500000 ticks are 7500 s. That is the 125 minutes
        // the test expects as running time.
        const QByteArray info = Element(0x1549A966, UInt(0x2AD7B1, 1000000) + Float(0x4489, 7500000.0)
                                                        + Text(0x4D80, "kivo") + Text(0x5741, "kivo"));
        // The default frame duration is 41708333 ns, and 1000000000 / 41708333 gives about 23.976
        // frames a second.
        const QByteArray video =
            Element(0xAE, UInt(0xD7, 1) + UInt(0x73C5, 1) + UInt(0x83, 1) + UInt(0x23E383, 41708333)
                              + Text(0x86, "V_MPEG4/ISO/AVC") + Element(0xE0, UInt(0xB0, 1920) + UInt(0xBA, 1080)));
        const QByteArray audio = Element(0xAE, UInt(0xD7, 2) + UInt(0x73C5, 2) + UInt(0x83, 2) + Text(0x86, "A_AC3")
                                                   + Text(0x22B59C, "ger")
                                                   + Element(0xE1, Float(0xB5, 48000.0) + UInt(0x9F, 6)));
        const QByteArray text = Element(0xAE, UInt(0xD7, 3) + UInt(0x73C5, 3) + UInt(0x83, 0x11)
                                                  + Text(0x86, "S_TEXT/UTF8") + Text(0x22B59C, "eng"));
        // A void element, which readers skip. Its 2200000 bytes lift the file above 2097152 bytes,
        // so that a size of 2 is stored.
        const QByteArray padding = Element(0xEC, QByteArray(2200000, '\0'));
        return header + Element(0x18538067, info + Element(0x1654AE6B, video + audio + text) + padding);
    }

private:
    // The id's bytes as written, then an eight-byte size.
    static QByteArray Element(quint32 id, const QByteArray& payload)
    {
        QByteArray out;
        for (int shift = 24; shift >= 0; shift -= 8) {
            // Skips leading zero bytes only: the shifted value still contains the higher bytes, so
            // a zero inside an id would be kept. 0x22B59C gives the three bytes 22 B5 9C, and 0xAE
            // gives one.
            if ((id >> shift) != 0)
                out.append(static_cast<char>((id >> shift) & 0xFF));
        }
        // The leading 01 announces a size field of eight bytes, of which the seven after it hold
        // the number. A payload of 8 bytes is written as 01 00 00 00 00 00 00 08.
        out.append('\x01');
        for (int shift = 48; shift >= 0; shift -= 8)
            out.append(static_cast<char>((static_cast<quint64>(payload.size()) >> shift) & 0xFF));
        return out + payload;
    }
    // Writes all eight bytes whatever the value; leading zeros are valid in an EBML integer. 1920
    // becomes six zero bytes, then 07 80.
    static QByteArray UInt(quint32 id, quint64 value)
    {
        QByteArray bytes(8, '\0');
        qToBigEndian(value, bytes.data());
        return Element(id, bytes);
    }
    static QByteArray Float(quint32 id, double value)
    {
        quint64 bits = 0;
        // Copies the bit pattern of the double into an integer so that its bytes can be put in
        // big-endian order; a cast would convert the value instead.
        std::memcpy(&bits, &value, sizeof bits);
        QByteArray bytes(8, '\0');
        qToBigEndian(bits, bytes.data());
        return Element(id, bytes);
    }
    // The payload ends before the terminating zero of the string, which is not written.
    static QByteArray Text(quint32 id, const char* text) { return Element(id, QByteArray(text)); }
};

class MediaInfoJobTest : public BatchJobsTest
{
protected:
    void SetUp() override
    {
        BatchJobsTest::SetUp();
        Settings().MediaInfoPath.clear(); // "mediainfo" on the PATH
    }
    // The job reports no result, so the closing lines get the number of titles instead. They are
    // written on this thread, hence the earlier copy of onWorker.
    void Run(const QVector<int>& targets)
    {
        RunOnWorker([&] { RunMediaInfoJob(targets, state, log); });
        jobLinesOnWorker = log.onWorker;
        WriteMediaInfoClosingLines(log, static_cast<int>(targets.size()));
    }
    // A record whose technical fields all hold old values.
    int AddOldRecord(const QString& title, const QString& location)
    {
        const int movie = AddMovie(title);
        MovieStore& store = Store();
        store.location[movie] = location;
        store.runningTime[movie] = 95;
        store.resolution[movie] = QStringLiteral("720x576");
        // The ten-thousands digit is the bit depth, here 1; container and codec make up the rest.
        store.videoFormat[movie] = 10203;
        store.audioFormats[movie] = QStringLiteral("x");
        store.aspectRatio[movie] = 3;
        // 3D (0x8), HLG (0x800) and a stale HDR10 (0x100) with its Dolby
        // Vision pair (0x20000).
        store.features[movie] = 0x8 | 0x800 | 0x100 | 0x20000;
        // Frame rate times 100 plus colour: 502 means rate 5 and colour 2. An analysis replaces
        // the rate and must leave the colour.
        store.colorAndFrameRate[movie] = 5 * 100 + 2;
        return movie;
    }
};

// Four records with the same old values go through the job: a readable file, an unreadable one, a
// missing one and a folder. What differs afterwards is therefore the job's doing.
TEST_F(MediaInfoJobTest, RealProgramOnWrittenMatroskaFiles)
{
    if (CMediaInfo::ProgramPath().isEmpty())
        GTEST_SKIP() << "the mediainfo program is not installed";
    const QString good = WriteFile(QStringLiteral("media/Good.mkv"), Matroska::File());
    // As large as the padding of the good file but without any structure, so the analysis fails
    // while a size of 2 can still be measured.
    const QString broken = WriteFile(QStringLiteral("media/Broken.mkv"), QByteArray(2200000, 'x'));
    const int goodMovie = AddOldRecord(QStringLiteral("Good"), good);
    const int brokenMovie = AddOldRecord(QStringLiteral("Broken"), broken);
    const int missing = AddOldRecord(QStringLiteral("Missing"), tree->path(QStringLiteral("media/Gone.mkv")));
    // This path exists, since the files above were written into it, but a folder is not accepted
    // as a media file.
    const int folder = AddOldRecord(QStringLiteral("Folder"), tree->path(QStringLiteral("media")));

    Run({goodMovie, brokenMovie, missing, folder});

    EXPECT_EQ(log.lines, (QStringList{"Processing Good...", "Done.", "", "Processing Broken...", "Failed.", "",
                                      "Skipping Missing...", "No Media file found.", "", "Skipping Folder...",
                                      "No Media file found.", "", "Finished."}));
    // Four titles give five reports: the last position is repeated at the end.
    EXPECT_EQ(log.positions, (QVector<int>{1, 2, 3, 4, 4}));
    EXPECT_TRUE(jobLinesOnWorker);
    EXPECT_TRUE(state.IsFinished());

    // A second analysis of the same file supplies values that depend on the installed program.
    // Comparing with it checks how the job stores a result, while the fixed values, such as 125
    // and "1920", check the result itself.
    CMediaInfo expected;
    ASSERT_TRUE(expected.Analyse(good));
    const MovieStore& store = Store();
    EXPECT_EQ(store.runningTime[goodMovie], 125u);
    EXPECT_EQ(store.resolution[goodMovie], expected.resolution);
    EXPECT_TRUE(store.resolution[goodMovie].startsWith(QStringLiteral("1920"))) << store.resolution[goodMovie].toStdString();
    // The written file states no bit depth: the stored one (1) stays.
    EXPECT_EQ(expected.bitDepth, 0);
    // The file gives a bit depth of 0, which does not overwrite the stored digit, so 10000 remains
    // while container and codec are replaced.
    EXPECT_EQ(store.videoFormat[goodMovie], static_cast<quint32>(10000 + expected.container + expected.codec));
    EXPECT_NE(store.videoFormat[goodMovie], 10203u);
    EXPECT_EQ(store.audioFormats[goodMovie], expected.audioFormatCodes);
    EXPECT_EQ(store.audioLanguages[goodMovie], expected.audioLanguageCodes);
    EXPECT_FALSE(store.audioLanguages[goodMovie].isEmpty());
    EXPECT_EQ(store.subtitleLanguages[goodMovie], expected.subtitles);
    EXPECT_FALSE(store.subtitleLanguages[goodMovie].isEmpty());
    EXPECT_EQ(store.aspectRatio[goodMovie], static_cast<quint32>(expected.aspectRatio));
    EXPECT_EQ(store.features[goodMovie], 0x8u | 0x800u) << "no HDR in the file; 3D and HLG kept";
    EXPECT_EQ(store.colorAndFrameRate[goodMovie] % 100, 2u) << "the colour stays";
    EXPECT_EQ(store.colorAndFrameRate[goodMovie] / 100, static_cast<quint32>(expected.frameRate));
    EXPECT_NE(expected.frameRate, 0);
    EXPECT_EQ(store.fileSize[goodMovie], 2u);

    // A failed analysis stores the measured size and keeps every field.
    EXPECT_EQ(store.fileSize[brokenMovie], 2u);
    EXPECT_EQ(store.runningTime[brokenMovie], 95u);
    EXPECT_EQ(store.resolution[brokenMovie], QStringLiteral("720x576"));
    EXPECT_EQ(store.videoFormat[brokenMovie], 10203u);
    EXPECT_EQ(store.audioFormats[brokenMovie], QStringLiteral("x"));
    EXPECT_EQ(store.features[brokenMovie], 0x8u | 0x800u | 0x100u | 0x20000u);
    EXPECT_EQ(store.colorAndFrameRate[brokenMovie], 502u);
    EXPECT_EQ(store.runningTime[missing], 95u);
    // A record without a media file is skipped before its size is measured, unlike the broken file
    // above.
    EXPECT_EQ(store.fileSize[missing], 0u);
}

TEST_F(MediaInfoJobTest, StopKillsTheRunningAnalysisAndChangesNothing)
{
    // A program that outlasts any test: the stop must end it.
    const QString slow = WriteFile(QStringLiteral("bin/slow-mediainfo"), "#!/bin/sh\nexec sleep 30\n");
    // A newly written file is not executable, and the job could not start it without this flag.
    QFile::setPermissions(slow, QFile::permissions(slow) | QFile::ExeOwner);
    Settings().MediaInfoPath = slow;
    // The file must exist, or the job would skip the title without starting the program.
    const QString file = WriteFile(QStringLiteral("media/A.mkv"), QByteArray(2200000, 'x'));
    const int first = AddOldRecord(QStringLiteral("A"), file);
    const int second = AddOldRecord(QStringLiteral("B"), file);
    log.onLine = [this](const QString& line) {
        if (line == QStringLiteral("Processing A..."))
            state.RequestStop();
    };

    QElapsedTimer clock;
    clock.start();
    Run({first, second});

    // The script sleeps for 30 s, so finishing within 10 s is possible only if it was ended early.
    EXPECT_LT(clock.elapsed(), 10000) << "the program was killed, not waited for";
    // A stopped analysis is not logged as failed. "Finished." comes from the closing lines, which
    // are written after a stop too.
    EXPECT_EQ(log.lines, (QStringList{"Processing A...", "Finished."}));
    EXPECT_FALSE(state.IsFinished());
    // A failed analysis stores the measured size, but a stopped one stores nothing.
    EXPECT_EQ(Store().fileSize[first], 0u);
    EXPECT_EQ(Store().runningTime[first], 95u);
}

// The HDR kind of the analysis replaces every stored HDR kind (the Dolby
// Vision pairs included); 3D and HLG are the user's and stay.
TEST_F(BatchJobsTest, AnalysedHdrKindReplacesTheStoredOne)
{
    struct Case {
        quint32 stored;
        int hdr;
        quint32 expected;
    };
    // In the first case 0x100 gives way to 0x400 and 0x8 stays. In the third 0x40000 gives way to
    // 0x20000 and 0x10 stays. In the last an analysis without HDR, 0, clears 0x200 and sets
    // nothing.
    const Case cases[] = {
        {0x8 | 0x100, 0x400, 0x8 | 0x400},
        {0x20000 | 0x800, 256, 0x800 | 0x100},
        {0x40000 | 0x10, 0x20000, 0x20000 | 0x10},
        {0x200 | 0x20, 0, 0x20},
    };
    const int movie = AddMovie(QStringLiteral("A"));
    for (const Case& c : cases) {
        // One record serves all cases, so its flags are set anew each time and nothing carries
        // over from the case before.
        Store().features[movie] = c.stored;
        CMediaInfo info;
        info.hdr = c.hdr;
        StoreMediaAnalysis(movie, info);
        EXPECT_EQ(Store().features[movie], c.expected) << std::hex << c.stored << " " << c.hdr;
    }
}

// ---- Missing NFO files ----

TEST_F(BatchJobsTest, NfoFilesOnlyWhereMediaExistsWithoutOne)
{
    const QString upper = WriteFile(QStringLiteral("films/Alien.MKV"), "media");
    WriteFile(QStringLiteral("films/Alien.nfo"), "kept");
    const QString upperBoth = WriteFile(QStringLiteral("films/Up.MKV"), "media");
    WriteFile(QStringLiteral("films/Up.NFO"), "kept");
    const QString without = WriteFile(QStringLiteral("films/Heat.AVI"), "media");
    const int alien = AddMovie(QStringLiteral("Alien"));
    Store().location[alien] = upper;
    const int up = AddMovie(QStringLiteral("Up"));
    Store().location[up] = upperBoth;
    const int heat = AddMovie(QStringLiteral("Heat"));
    Store().location[heat] = without;
    Store().year[heat] = QStringLiteral("1995");
    const int gone = AddMovie(QStringLiteral("Gone"));
    // The record has a location but no file was written there, so no NFO may appear for it.
    Store().location[gone] = tree->path(QStringLiteral("films/Gone.mkv"));

    int created = 0;
    RunOnWorker([&] { created = RunNfoJob({alien, up, heat, gone}, state, log); });
    WriteNfoClosingLines(log, created);

    EXPECT_EQ(created, 1);
    // The job itself logs no titles, only positions; this single line comes from
    // WriteNfoClosingLines with the returned count.
    EXPECT_EQ(log.lines, QStringList{"Created 1 NFO files..."});
    EXPECT_EQ(log.positions, (QVector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(state.IsFinished());
    QFile heatNfo(tree->path(QStringLiteral("films/Heat.nfo")));
    ASSERT_TRUE(heatNfo.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(heatNfo.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<title>Heat</title>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<year>1995</year>")));
    QFile alienNfo(tree->path(QStringLiteral("films/Alien.nfo")));
    ASSERT_TRUE(alienNfo.open(QIODevice::ReadOnly));
    EXPECT_EQ(alienNfo.readAll(), QByteArray("kept"));
    // Three media files, the two old NFO files and the new Heat.nfo make six. Another file for Up
    // or one for Gone would raise the number.
    EXPECT_EQ(QDir(tree->path(QStringLiteral("films"))).entryList(QDir::Files).size(), 6);
}

// ---- TheTVDB ----

class TvdbJobTest : public BatchJobsTest
{
protected:
    void SetUp() override
    {
        BatchJobsTest::SetUp();
        // The fixture site is built on the web environment, so it is created after it and released
        // before it.
        site.emplace(*env);
        SetTVDbLanguages({});
        // Collects message texts instead of showing a box that nobody could close. The handler
        // captures this fixture, so TearDown must put the previous one back before the fixture is
        // gone.
        previousHandler = SetAppMessageBoxHandler([this](const QString& text, unsigned) {
            messages << text;
            return 1;
        });
    }
    void TearDown() override
    {
        SetAppMessageBoxHandler(previousHandler);
        site.reset();
        BatchJobsTest::TearDown();
    }
    void Run(const TvdbJobChoices& choices = {})
    {
        // The list is taken on this thread before the worker starts; the job then works through a
        // fixed set of indexes.
        const QVector<int> series = TvSeriesOfCollection();
        RunOnWorker([&] { RunTvdbJob(series, TvdbJobLanguage(7), state, log, choices); });
    }
    // Series files are named by the movie's stored id, not by its index in the store.
    static int Number(int movie) { return static_cast<int>(Store().movieId[movie]); }

    std::optional<TvdbFixtureSite> site;
    AppMessageBoxHandler previousHandler;
    QStringList messages;
};

TEST_F(TvdbJobTest, EveryTvSeriesOfTheCollectionInOrder)
{
    // Shares the IMDb id of the series below but lacks the series mark, so it must be absent from
    // the list.
    AddTitle(QStringLiteral("A Film"), QStringLiteral("0903747"));
    const int found = AddTitle(QStringLiteral("Breaking Bad"), QStringLiteral("0903747"), true);
    const int noId = AddTitle(QStringLiteral("No Id"), QString(), true);
    const int unknown = AddTitle(QStringLiteral("Unknown"), QStringLiteral("0000009"), true);
    EXPECT_EQ(TvSeriesOfCollection(), (QVector<int>{found, noId, unknown}));

    Run();

    EXPECT_EQ(log.lines, (QStringList{"", "Updating TV Series 'Breaking Bad'", "Getting data.", "Getting Season info.",
                                      "Getting Images.", "OK", "", "Updating TV Series 'No Id'",
                                      "Can't find series on TheTVDB. Skipping...", "", "Updating TV Series 'Unknown'",
                                      "Can't find series on TheTVDB. Skipping...", "", "Done"}))
        << "a title without IMDb id is searched by its name";
    EXPECT_EQ(log.positions, (QVector<int>{1, 2, 3}));
    EXPECT_TRUE(log.onWorker);
    EXPECT_TRUE(state.IsFinished());
    EXPECT_TRUE(messages.isEmpty()) << "the job logs its failures, no message box";

    // Loaded from disk into a new object, so the checks cover what the job saved, not what it held
    // in memory.
    TVSeries saved;
    ASSERT_TRUE(saved.Load(Number(found)));
    EXPECT_EQ(saved.yearRange, QStringLiteral("2008-2012"));
    EXPECT_GT(saved.GetEpisodeTotal(), 4);
    EXPECT_EQ(saved.Banner().GetWidth(), TvdbFixtureSite::BannerWidth);
    EXPECT_FALSE(QFile::exists(TVSeries::SeriesFilePath(Number(noId))));
    EXPECT_FALSE(QFile::exists(TVSeries::SeriesFilePath(Number(unknown))));
}

// Titles without IMDb id are searched by name; several series of the name
// follow the multiple-results mode unless one has the title's year.
TEST_F(TvdbJobTest, TitlesWithoutImdbIdAreSearchedByName)
{
    // This name has a single match, so it is taken in every mode. The two titles named "Breaking"
    // differ only in the year.
    const int single = AddTitle(QStringLiteral("Breaking Point"), QString(), true);
    const int several = AddTitle(QStringLiteral("Breaking"), QString(), true);
    const int ofTheYear = AddTitle(QStringLiteral("Breaking"), QString(), true);
    Store().year[ofTheYear] = QStringLiteral("2008");
    struct Case {
        int mode;
        int pickerEnd;
        const char* severalLine; // the lines of the title "Breaking" without year
    };
    // Mode 0 skips a name with several matches, mode 1 asks the picker, and mode 2 takes a match
    // without asking. For modes 0 and 2 the picker's end code has no effect.
    const Case cases[] = {
        {0, PickerChosen, "No unique selection possible: skipping..."},
        {1, PickerCancelled, "Skipping..."},
        {1, PickerChosen, "Getting data."},
        {2, PickerCancelled, "Getting data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The log and the saved files outlast a run, so both are cleared for each case; otherwise
        // a file from an earlier case would pass for a new one.
        log.lines.clear();
        env->server().clearRequests();
        TvdbJobChoices choices;
        choices.multipleResultsMode = c.mode;
        PickerAnswer answer;
        answer.endCode = c.pickerEnd;
        answer.selectedRow = 0;
        // Shared, so the test can read how often the picker was shown after the job has used it.
        auto picker = std::make_shared<ScriptedPicker>(answer);
        choices.picker = picker;
        for (int movie : {single, several, ofTheYear})
            QFile::remove(TVSeries::SeriesFilePath(Number(movie)));

        Run(choices);

        // Both "Breaking" titles log the same line. indexOf finds the first, which is the one
        // without a year because it was added earlier; swapping the two AddTitle calls would break
        // this.
        const qsizetype at = log.lines.indexOf(QStringLiteral("Updating TV Series 'Breaking'"));
        ASSERT_GE(at, 0);
        EXPECT_EQ(log.lines.value(at + 1), QString::fromLatin1(c.severalLine));
        EXPECT_EQ(picker->shown, c.mode == 1 ? 1 : 0) << "the title of the year is not asked about";
        EXPECT_TRUE(QFile::exists(TVSeries::SeriesFilePath(Number(single))));
        EXPECT_TRUE(QFile::exists(TVSeries::SeriesFilePath(Number(ofTheYear))));
        // Of the expected lines only "Getting data." starts with G, and it marks the cases in
        // which a series was chosen and therefore saved.
        EXPECT_EQ(QFile::exists(TVSeries::SeriesFilePath(Number(several))), c.severalLine[0] == 'G');
        EXPECT_TRUE(messages.isEmpty());
    }
}

// The series data is fetched but the episode list fails. The job then drops the whole series
// instead of saving it without episodes: no images, no "OK", no file, and it still runs on to
// "Done".
TEST_F(TvdbJobTest, FailedEpisodesStepSavesNothing)
{
    site->failing.insert("/series/222/episodes/official/eng");
    const int series = AddTitle(QStringLiteral("Breaking Bad"), QStringLiteral("0903747"), true);

    Run();

    EXPECT_EQ(log.lines, (QStringList{"", "Updating TV Series 'Breaking Bad'", "Getting data.", "Getting Season info.",
                                      "", "Done"}));
    EXPECT_FALSE(QFile::exists(TVSeries::SeriesFilePath(Number(series))));
}

TEST_F(TvdbJobTest, StopEndsTheJobWithinTheCurrentSeries)
{
    const int first = AddTitle(QStringLiteral("Breaking Bad"), QStringLiteral("0903747"), true);
    // Has an id that the site knows, so it would be updated if the job went on after the stop.
    AddTitle(QStringLiteral("Second"), QStringLiteral("0903747"), true);
    log.onLine = [this](const QString& line) {
        if (line == QStringLiteral("Getting data."))
            state.RequestStop();
    };

    Run();

    // The season line still appears after the stop, but the job ends there. "Done" is written by
    // the job itself and is left out when it was stopped.
    EXPECT_EQ(log.lines, (QStringList{"", "Updating TV Series 'Breaking Bad'", "Getting data.", "Getting Season info."}));
    EXPECT_FALSE(state.IsFinished());
    EXPECT_FALSE(QFile::exists(TVSeries::SeriesFilePath(Number(first))));
}

} // namespace
