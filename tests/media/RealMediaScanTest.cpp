// The hard-disk scan with MediaInfo on, over media that ffmpeg makes here:
// a Blu-ray folder, AV1 and HEVC in Matroska, E-AC-3 in MP4, Opus and
// Vorbis in WebM, MPEG-2 in a transport stream, ProRes and PCM in MOV. What
// each new record stores (container, codec, resolution, audio, frame rate,
// aspect ratio, HD flags) is compared with what the real MediaInfo reports
// of the same file.
#include "media/harddisk/HardDiskScanner.h"
#include "media/harddisk/ScanLog.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "media/CMediaInfo.h"
#include "media/HighDefinition.h"
#include "media/KnownMediaList.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/media/support/FfmpegClips.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/VideoTables.h"
#include "vocabulary/VocabularyTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// The vocabulary's names for what MediaInfo reports: a container "Format", a
// video "Format" (with its version) and an audio "Format" with its channel
// count. Nothing of the program's own tables.
QString ContainerFor(const QString& format)
{
    if (format == QLatin1String("Matroska"))
        return QStringLiteral("Matroska (MKV)");
    // MediaInfo calls the stream BDAV when its packets carry the extra Blu-ray timestamp, as in
    // the .m2ts clips, and MPEG-TS otherwise. The vocabulary has one entry for both.
    if (format == QLatin1String("MPEG-TS") || format == QLatin1String("BDAV"))
        return QStringLiteral("MPEG-2 transport stream (MPEG-TS)");
    // A format not handled above is expected under MediaInfo's own name, so a new container whose
    // vocabulary name differs needs a line here.
    return format; // "MPEG-4", "WebM"
}

// Gives a list because the vocabulary can name one codec in more than one way; the caller accepts
// a stored name that is in the list.
QStringList CodecsFor(const QString& format, const QString& version)
{
    if (format == QLatin1String("AVC"))
        return {QStringLiteral("H.264"), QStringLiteral("H.264/MPEG-4 AVC")};
    if (format == QLatin1String("HEVC"))
        return {QStringLiteral("H.265 HEVC")};
    // The version matters: MPEG-1 video has the same Format, "MPEG Video", and must not be
    // expected as MPEG-2.
    if (format == QLatin1String("MPEG Video") && version == QLatin1String("2"))
        return {QStringLiteral("MPEG-2 (DVD)"), QStringLiteral("MPEG-2 Part 2")};
    if (format == QLatin1String("ProRes"))
        return {QStringLiteral("Unknown")}; // the vocabulary has no ProRes
    return {format}; // "AV1", "VP8", "VP9"
}

// Six channels mean 5.1, and any other count is taken as 2.0. That suits the clips here, which are
// made with "-ac" 2 or 6; a mono or 7.1 clip would need its own case.
QString AudioFor(const QString& format, int channels)
{
    if (format == QLatin1String("AC-3"))
        return channels == 6 ? QStringLiteral("Dolby Digital 5.1") : QStringLiteral("Dolby Digital 2.0");
    if (format == QLatin1String("E-AC-3"))
        return channels == 6 ? QStringLiteral("Dolby Digital Plus 5.1") : QStringLiteral("Dolby Digital Plus 2.0");
    // Vorbis with another channel count falls through to the unknown entry.
    if (format == QLatin1String("Vorbis") && channels == 2)
        return QStringLiteral("Ogg Vorbis 2.0");
    if (format == QLatin1String("MPEG Audio"))
        return QStringLiteral("MPEG2 Layer 3 (MP3)"); // the vocabulary's one MPEG audio entry
    if (format == QLatin1String("PCM"))
        return QStringLiteral("PCM");
    return QStringLiteral("-- Unknown --"); // Opus: the vocabulary has none
}

// One row of the test's table: how to make a clip and which two names its record must store. Rows
// are filled by position, so the order of the fields must match the initialisers.
struct Clip
{
    const char* file;         // where the scan finds it, in the tree
    QStringList videoEncoders; // the first that the ffmpeg has is used
    QStringList audioEncoders; // empty: no sound
    const char* size;
    // Passed to ffmpeg as text, so it can be an exact fraction such as "30000/1001".
    const char* rate;
    QStringList videoOptions;
    QStringList audioOptions;
    const char* frameRate;   // the FrameRateNames entry it must store
    const char* aspectRatio; // the AspectRatioNames entry it must store
};

// Options that make each encoder quick on a clip of a few frames.
QStringList QuickOptions(const QString& encoder)
{
    if (encoder == QLatin1String("libaom-av1"))
        return {"-cpu-used", "8", "-row-mt", "1"};
    if (encoder == QLatin1String("libsvtav1"))
        return {"-preset", "12"};
    if (encoder == QLatin1String("librav1e"))
        return {"-speed", "10"};
    if (encoder == QLatin1String("libx264"))
        return {"-preset", "ultrafast"};
    if (encoder == QLatin1String("libx265"))
        return {"-preset", "ultrafast", "-x265-params", "log-level=error"};
    if (encoder.startsWith(QLatin1String("libvpx")))
        return {"-deadline", "realtime"};
    // Not a matter of speed: ffmpeg marks its built-in Vorbis and Opus encoders experimental and
    // refuses them without this option. The libvorbis and libopus encoders don't need it.
    if (encoder == QLatin1String("vorbis") || encoder == QLatin1String("opus"))
        return {"-strict", "-2"};
    return {};
}

// Makes the clip at path; the reason when it cannot (an encoder is missing
// or ffmpeg fails), else empty.
QString MakeClip(const Clip& clip, const QString& path, double seconds, bool* missing)
{
    const QString video = FirstEncoder(clip.videoEncoders);
    // An empty name can mean two things: the clip is meant to be silent, or no encoder was found.
    // The next statement tells them apart by looking at the list again, and only the second counts
    // as missing.
    const QString audio = clip.audioEncoders.isEmpty() ? QString() : FirstEncoder(clip.audioEncoders);
    *missing = video.isEmpty() || (!clip.audioEncoders.isEmpty() && audio.isEmpty());
    if (*missing)
        return QStringLiteral("ffmpeg has none of the encoders ")
            + (video.isEmpty() ? clip.videoEncoders : clip.audioEncoders).join(QStringLiteral(", "));
    QDir().mkpath(QFileInfo(path).path());
    const QString duration = QString::number(seconds);
    // Builds for example "color=c=navy:s=320x240:r=25:d=0.4", which is 10 frames. The tone below
    // gets the same duration, so sound and picture end together.
    QStringList arguments = {"-f", "lavfi", "-i",
                             QStringLiteral("color=c=navy:s=%1:r=%2:d=%3").arg(clip.size, clip.rate, duration)};
    if (!audio.isEmpty())
        arguments += {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:sample_rate=48000:duration=") + duration};
    // The order counts: ffmpeg applies options to the file named after them, so the inputs come
    // first, then the encoder options, and the output path last. The clip's own options follow the
    // quick ones and win if both set the same option.
    arguments += {"-c:v", video};
    arguments += QuickOptions(video) + clip.videoOptions;
    if (!audio.isEmpty())
        arguments += QStringList{"-c:a", audio} + QuickOptions(audio) + clip.audioOptions;
    arguments += {"-map_metadata", "-1", path};
    return RunFfmpeg(arguments);
}

// Adds to the store fixture a check of one record against MediaInfo's report and a search for a
// record by its location.
class RealMediaScanTest : public StoreTest
{
protected:
    // A stored letter code as the vocabulary's name.
    static QString AudioName(QChar letter)
    {
        return EntryOrUnknown(AudioFormatNames, FindCodeIndex(AudioFormatCodes, letter)).toString();
    }

    // Compares what the record stores with MediaInfo's report of the file.
    static void ExpectAsMediaInfoReports(int movie, const QString& file, const Clip& clip)
    {
        const QString context = QString::fromUtf8(clip.file);
        const QList<QJsonObject> general = MediaInfoTracks(file, QStringLiteral("General"));
        const QList<QJsonObject> videos = MediaInfoTracks(file, QStringLiteral("Video"));
        const QList<QJsonObject> audios = MediaInfoTracks(file, QStringLiteral("Audio"));
        // A failed ASSERT leaves only this function. The test's loop then goes on with the next
        // clip.
        ASSERT_EQ(general.size(), 1) << context.toStdString();
        ASSERT_EQ(videos.size(), 1) << context.toStdString();
        // A key that is absent, or whose value is not a JSON string, gives an empty text; toInt
        // then turns it into 0 and the comparison fails instead of crashing.
        auto text = [](const QJsonObject& track, const char* key) {
            return track.value(QLatin1String(key)).toString();
        };
        const QJsonObject& video = videos[0];
        std::printf("%s: MediaInfo reports %s, %s %s %sx%s at %s fps, aspect %s",
                    clip.file, qPrintable(text(general[0], "Format")), qPrintable(text(video, "Format")),
                    qPrintable(text(video, "CodecID")), qPrintable(text(video, "Width")),
                    qPrintable(text(video, "Height")), qPrintable(text(video, "FrameRate")),
                    qPrintable(text(video, "DisplayAspectRatio")));
        for (const QJsonObject& audio : audios)
            std::printf(", %s %s (%s channels)", qPrintable(text(audio, "Format")), qPrintable(text(audio, "CodecID")),
                        qPrintable(text(audio, "Channels")));
        std::printf("\n");

        // Container and codec share one stored number, so it is split before each part is looked
        // up in its own table.
        const VideoFormatParts format = SplitVideoFormat(Store().videoFormat[movie]);
        EXPECT_EQ(EntryOrUnknown(ContainerNames, format.container).toString(), ContainerFor(text(general[0], "Format")))
            << context.toStdString();
        EXPECT_TRUE(CodecsFor(text(video, "Format"), text(video, "Format_Version"))
                        .contains(EntryOrUnknown(VideoCodecNames, format.codec).toString()))
            << context.toStdString() << ": " << EntryOrUnknown(VideoCodecNames, format.codec).toString().toStdString();
        const int width = text(video, "Width").toInt();
        const int height = text(video, "Height").toInt();
        EXPECT_EQ(Store().resolution[movie], QStringLiteral("%1x%2").arg(width).arg(height)) << context.toStdString();
        // Both ends count: the 1280 and 1920 wide clips must be flagged, the 720 wide one must
        // not. A width of 3840 is Ultra HD only. No clip in the table is that wide, so the next
        // check expects false for each of them.
        EXPECT_EQ(IsHighDefinition(movie, kHdTestResolution), width >= 1280 && width <= 1920) << context.toStdString();
        EXPECT_EQ(IsUltraHD(movie, kUhdTestResolution), width == 3840) << context.toStdString();

        // The record holds one letter for each audio track. Comparing whole lists checks number
        // and order as well, and a silent clip must give two empty lists.
        QStringList stored;
        for (const QChar letter : Store().audioFormats[movie])
            stored.append(AudioName(letter));
        QStringList reported;
        for (const QJsonObject& audio : audios)
            reported.append(AudioFor(text(audio, "Format"), text(audio, "Channels").toInt()));
        EXPECT_EQ(stored, reported) << context.toStdString();

        // Frame rate and aspect ratio are compared with the names in the clip's row, not with
        // MediaInfo's numbers, because the stored entry is a rounded or named form of them.
        const int frameRate = SplitColorAndFrameRate(Store().colorAndFrameRate[movie]).frameRate;
        EXPECT_EQ(EntryOrUnknown(FrameRateNames, frameRate).toString(), QString::fromUtf8(clip.frameRate))
            << context.toStdString();
        EXPECT_EQ(EntryOrUnknown(AspectRatioNames, Store().aspectRatio[movie]).toString(),
                  QString::fromUtf8(clip.aspectRatio))
            << context.toStdString();
    }

    // Looks through the slots for an exactly equal location and gives -1 when there is none, so
    // callers must check before using the result as an index.
    int MovieAt(const QString& location) const
    {
        for (int i = 0; i < Store().SlotCount(); ++i)
            if (Store().location[i] == location)
                return i;
        return -1;
    }
};

TEST_F(RealMediaScanTest, StoredDetailsAreWhatMediaInfoReports)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    if (FfmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed: no media can be made";

    // The expected names show the rounding: 60000/1001 is 59.94 and is stored as "60", while
    // 30000/1001 has its own entry "29.970". Aspect 5:3 is 1.667, stored as "1.66:1", and 720x576
    // without a set aspect is 1.25, or 5:4. The Blu-ray row must stay last, because the code below
    // finds it by that position.
    const Clip clips[] = {
        {"Films/Square Film (2020).mkv", {"libaom-av1", "libsvtav1", "librav1e"}, {}, "240x240", "50", {"-pix_fmt", "yuv420p"}, {},
         "Unknown", "Unknown"}, // 50 fps and 1:1 have no entry
        {"Films/Wide Film (2012).mkv", {"libx265"}, {"ac3"}, "1280x720", "60000/1001", {}, {"-ac", "2"}, "60",
         "16:9 Widescreen"},
        {"Films/Plus Film (2015).mp4", {"libx264"}, {"eac3"}, "320x240", "25", {"-aspect", "5:3"}, {"-ac", "6"}, "25",
         "1.66:1"},
        {"Films/Opus Film (2016).webm", {"libvpx-vp9"}, {"libopus", "opus"}, "320x240", "24", {}, {"-ac", "2"}, "24", "4:3"},
        {"Films/Vorbis Film (2009).webm", {"libvpx"}, {"libvorbis", "vorbis"}, "320x240", "30", {}, {"-ac", "2"}, "30",
         "4:3"},
        {"Films/Broadcast (2001).ts", {"mpeg2video"}, {"mp2"}, "720x576", "25", {}, {"-ac", "2"}, "25", "5:4"},
        {"Films/Master (2018).mov", {"prores_ks", "prores"}, {"pcm_s16le"}, "320x240", "30000/1001", {"-aspect", "11:5"},
         {"-ac", "2"}, "29.970", "2.20:1"},
        // A Blu-ray folder: a short menu stream and the movie's stream.
        {"Discs/Blu Film (2011)/BDMV/STREAM/00001.m2ts", {"libx264"}, {"ac3"}, "1920x1080", "24000/1001",
         {"-f", "mpegts", "-mpegts_m2ts_mode", "1"}, {"-ac", "6"}, "Unknown", // MediaInfo reports no rate for it
         "16:9 Widescreen"},
    };
    // Kept out of the table because it gets no record of its own to compare, so its expected names
    // stay empty.
    const Clip menu = {"Discs/Blu Film (2011)/BDMV/STREAM/00000.m2ts", {"libx264"}, {}, "320x240", "25",
                       {"-f", "mpegts", "-mpegts_m2ts_mode", "1"}, {}, "", ""};

    QVector<const Clip*> made;
    bool missing = false;
    for (const Clip& clip : clips) {
        const QString error = MakeClip(clip, tree->path(QString::fromUtf8(clip.file)), 0.4, &missing);
        // A missing encoder only drops this clip, with a printed note. If ffmpeg has the encoders
        // and still fails, the assertion below ends the test.
        if (missing) {
            std::printf("Skipped %s: %s\n", clip.file, qPrintable(error));
            continue;
        }
        ASSERT_TRUE(error.isEmpty()) << clip.file << ": " << error.toStdString();
        made.append(&clip);
    }
    // The pointers in made lead into clips, so comparing addresses tells whether the last row was
    // made. The check for empty must come first, as last() may not be called on an empty vector.
    const bool bluRay = !made.isEmpty() && made.last() == &clips[std::size(clips) - 1];
    if (bluRay) {
        // 0.08 seconds at 25 frames a second is two small frames, which keeps the menu well below
        // the movie's stream in size.
        ASSERT_EQ(MakeClip(menu, tree->path(QString::fromUtf8(menu.file)), 0.08, &missing), QString());
        tree->writeFile("Discs/Blu Film (2011)/BDMV/index.bdmv", QByteArray("INDX0200") + QByteArray(112, '\0'));
        // Guards the setup: the menu must be the smaller stream for the test to mean anything. If
        // the scan analysed it instead of the movie, the record would say 320x240 and not
        // 1920x1080.
        ASSERT_LT(QFileInfo(tree->path(QString::fromUtf8(menu.file))).size(),
                  QFileInfo(tree->path(QString::fromUtf8(clips[std::size(clips) - 1].file))).size());
    }
    if (made.isEmpty())
        GTEST_SKIP() << "ffmpeg has none of the encoders the clips need";

    // Must come before FromSettings below, which takes the scan options from these settings; the
    // assertion on analyseMedia confirms that the switch got through.
    UpdateSettings([](AppSettings& settings) {
        settings.MediaInfoPath.clear();
        settings.UseMediaInfo = 1;
        settings.BrowseQueryIMDB = 0;
    });
    ScanLog log;
    std::atomic<bool> abort{false};
    HardDiskScanner scanner(log, abort);
    scanner.options = HardDiskScanOptions::FromSettings();
    ASSERT_TRUE(scanner.options.analyseMedia);
    BuildKnownMediaList();
    scanner.BeginCommand();
    scanner.ScanFolder(tree->path("Films"));
    scanner.ScanFolder(tree->path("Discs"));

    for (const Clip* clip : made) {
        // A disc has two paths: MediaInfo is asked about the stream file, while the record is
        // found under index.bdmv. For an ordinary clip both are the same file.
        const QString file = tree->path(QString::fromUtf8(clip->file));
        const bool disc = file.contains(QLatin1String("/BDMV/"));
        const QString location = disc ? tree->path("Discs/Blu Film (2011)/BDMV/index.bdmv") : file;
        const int movie = MovieAt(location);
        // Stops the test when the scan stored no record, since -1 must not be used as an index
        // into the store.
        ASSERT_GE(movie, 0) << clip->file;
        ExpectAsMediaInfoReports(movie, file, *clip);
    }
    if (bluRay) {
        const int movie = MovieAt(tree->path("Discs/Blu Film (2011)/BDMV/index.bdmv"));
        // Title and year come from the disc's folder name, "Blu Film (2011)", and not from the
        // names of the streams or the index file.
        EXPECT_EQ(Store().title[movie], "Blu Film");
        EXPECT_EQ(Store().year[movie], "2011");
        // Only the last two decimal digits are compared, so whatever the higher digits hold does
        // not affect the check.
        EXPECT_EQ(Store().source[movie] % 100, 9u); // "BluRay Disc"
    }
    // Catches an analysis that failed for any scanned file, including the menu stream, which the
    // loop above does not look at. The whole log is printed on failure.
    EXPECT_FALSE(log.Lines().join(QLatin1Char('\n')).contains(QLatin1String("could not analyse")))
        << log.Lines().join(QLatin1Char('\n')).toStdString();
}

} // namespace
