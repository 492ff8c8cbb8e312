// The MediaInfo code tables, the report parser and the runner (with a stub
// program and with the real MediaInfo on files the test writes).
#include "media/CMediaInfo.h"
#include "media/MediaInfoTables.h"

#include "app/AppSettings.h"
#include "media/HighDefinition.h"
#include "tests/media/support/MediaClips.h"
#include "tests/support/TempTree.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/VideoTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Section = std::pair<QString, QVector<std::pair<QString, QString>>>;

// A report in the program's text form: sections separated by a blank line,
// keys padded to column 41; lines end with LF as the program writes them.
QString Report(const QVector<Section>& sections, const char* lineEnd = "\r\n")
{
    // The default ending is CRLF, which the parser tests use through Parse(); the runner fixture
    // passes "\n" for the stub's report. Between them the parser is fed both line endings.
    QString text;
    for (const Section& section : sections) {
        text += section.first + QLatin1String(lineEnd);
        // leftJustified() pads a short key but does not cut a long one, so the colon of a key over
        // 41 characters moves right. "Format" gets 35 spaces, then ": " and the value.
        for (const auto& [key, value] : section.second)
            text += key.leftJustified(41) + QStringLiteral(": ") + value + QLatin1String(lineEnd);
        // The last section gets its blank line too, so a section's end looks the same wherever it
        // stands. An empty list of sections gives an empty text.
        text += QLatin1String(lineEnd);
    }
    return text;
}

TEST(MediaInfoTablesTest, RowsAndFirstMatch)
{
    // The sizes are pinned so that a row added or lost shows up here. The loops below then check
    // that a row's number stays below the size of the vocabulary table it points into.
    EXPECT_EQ(MediaInfoContainerTable.size(), 11u);
    EXPECT_EQ(MediaInfoCodecTable.size(), 30u);
    EXPECT_EQ(MediaInfoAudioTable.size(), 56u);
    // Container codes are stored in hundreds and divided by 100 to index ContainerNames: 100 for
    // Matroska is entry 1, 1300 for WebM is entry 13.
    for (const MediaInfoContainerRow& row : MediaInfoContainerTable)
        EXPECT_LT(row.code / 100, static_cast<int>(ContainerNames.size()));
    for (const MediaInfoCodecRow& row : MediaInfoCodecTable)
        EXPECT_LT(row.codec, static_cast<int>(VideoCodecNames.size()));
    for (const MediaInfoAudioRow& row : MediaInfoAudioTable)
        EXPECT_LT(row.audioFormat, static_cast<int>(AudioFormatCodes.size()));

    // The lookup compares the whole name with its case, so "matroska" misses. A miss gives 0 here,
    // while a codec miss further down gives -1; callers cannot test both in the same way.
    EXPECT_EQ(FindMediaInfoContainer(u"Matroska"), 100);
    EXPECT_EQ(FindMediaInfoContainer(u"WebM"), 1300);
    EXPECT_EQ(FindMediaInfoContainer(u"matroska"), 0);
    EXPECT_EQ(FindMediaInfoContainer(u"Wave"), 0);
    // The id decides the code, not the coding alone: V_MPEG4/ISO/AVC gives 6, while the numeric id
    // "27" gives 9, the code that the MP4 tests below expect for avc1.
    EXPECT_EQ(FindMediaInfoCodec(u"V_MPEG4/ISO/AVC"), 6);
    EXPECT_EQ(FindMediaInfoCodec(u"27"), 9);
    EXPECT_EQ(FindMediaInfoCodec(u"224"), 1);
    EXPECT_EQ(FindMediaInfoCodec(u"av01"), 17);
    EXPECT_EQ(FindMediaInfoCodec(u"FMP4"), 14); // MPEG-4 Part 2 as ffmpeg tags it
    EXPECT_EQ(FindMediaInfoCodec(u"1"), -1);

    // A row holds the three inputs of the audio lookup and the result in two forms: the index into
    // AudioFormatCodes and the letter found there. Checking both catches a reordering of either
    // table. Index 0, letter 'a', is the answer when nothing fits.
    struct Case
    {
        const char16_t* codecId;
        int channels;
        const char16_t* format;
        int index;
        char16_t letter;
    };
    const Case cases[] = {
        {u"A_AC3", 6, u"", 2, u'c'},
        {u"A_AC3", 2, u"", 5, u'f'},
        {u"A_AC3", 1, u"", 23, u'x'},
        {u"A_AC3", 8, u"", 2, u'c'},            // any other count is 5.1
        {u"A_DTS", 8, u"DTS XLL X", 43, u'L'},
        {u"A_DTS", 8, u"DTS XLL", 21, u'v'},
        {u"A_DTS", 6, u"DTS ES XXCH", 32, u'A'},
        {u"A_DTS", 5, u"DTS 96/24", 41, u'J'},
        {u"A_DTS", 4, u"DTS XLL", 3, u'd'},      // no format row fits: DTS 5.1
        {u"A_DTS", 6, u"DTS", 3, u'd'},
        {u"A_EAC3", 6, u"", 38, u'G'},
        {u"A_EAC3", 4, u"", 0, u'a'},            // no row for 4 channels
        {u"E-AC-3", 6, u"", 38, u'G'},           // Dolby Digital Plus, not AAC+
        {u"E-AC-3", 2, u"", 37, u'F'},
        {u"189", 6, u"", 2, u'c'},
        {u"mp4a-40-2", 2, u"", 17, u'r'},
        {u"AAC", 6, u"", 29, u']'},
        {u"A_FLAC", 2, u"", 40, u'I'},
        {u"1", 2, u"", 0, u'a'},                 // PCM in a WAV file has no row
        {u"a_ac3", 6, u"", 0, u'a'},             // case counts
    };
    for (const Case& c : cases) {
        const int index = FindMediaInfoAudioFormat(c.codecId, c.channels, c.format);
        EXPECT_EQ(index, c.index) << QString::fromUtf16(c.codecId).toStdString() << " " << c.channels;
        // The entry is compared as text of length one, so an entry with extra characters would
        // fail too. The view points into the row itself, which outlives the comparison.
        EXPECT_EQ(AudioFormatCodes[index], QStringView(&c.letter, 1));
    }
}

// Values that the tables' rows do not name: the same codec under another
// container's id is read by its format, rates and aspects by their numbers;
// what the vocabulary has no entry for stays unknown.
TEST(MediaInfoTablesTest, FormatsRatesAndAspectsWithoutARow)
{
    EXPECT_EQ(FindMediaInfoContainer(u"BDAV"), 1100);
    // A format name, with its version where that matters, is turned into an id the codec table
    // knows. "MPEG Video" with "Version 1" becomes V_MPEG1, which the table reads as 5; AV1 ends
    // at 17, just as the id av01 does. An empty result means that the format has no such id.
    EXPECT_EQ(MediaInfoVideoFormatCodecId(u"MPEG Video", u"Version 2"), u"V_MPEG2");
    EXPECT_EQ(MediaInfoVideoFormatCodecId(u"MPEG Video", u"Version 1"), u"V_MPEG1");
    EXPECT_EQ(FindMediaInfoCodec(MediaInfoVideoFormatCodecId(u"AV1", u"")), 17);
    EXPECT_EQ(FindMediaInfoCodec(MediaInfoVideoFormatCodecId(u"MPEG Video", u"Version 1")), 5);
    EXPECT_TRUE(MediaInfoVideoFormatCodecId(u"ProRes", u"Version 0").isEmpty());
    EXPECT_EQ(MediaInfoAudioFormatCodecId(u"E-AC-3"), u"A_EAC3");
    EXPECT_EQ(MediaInfoAudioFormatCodecId(u"DTS XLL"), u"A_DTS");
    EXPECT_TRUE(MediaInfoAudioFormatCodecId(u"Opus").isEmpty());
    // "ec-3" has no row of its own, but its format name E-AC-3 leads to A_EAC3, which has one.
    // This is the case in which the way through the format is needed.
    EXPECT_FALSE(HasMediaInfoAudioRow(u"ec-3"));
    EXPECT_TRUE(HasMediaInfoAudioRow(u"A_EAC3"));

    // 23.976 and 24.000 lie 0.024 apart and must stay entries 1 and 2, as 29.970 and 30.000 must
    // stay 4 and 5, yet 59.940 is taken as 60 across a gap of 0.06. A single wide tolerance would
    // therefore break the lower rates. 47.952, twice 23.976, has no entry and gives 0.
    const struct
    {
        const char16_t* value;
        int index;
    } rates[] = {
        {u"23.976 (24000/1001) FPS", 1}, {u"24.000 FPS", 2},   {u"25.000 FPS", 3},
        {u"29.970 (30000/1001) FPS", 4}, {u"30.000 FPS", 5},   {u"60.000 FPS", 6},
        {u"59.940 (60000/1001) FPS", 6}, {u"59.940 FPS", 6},   // 59.94 has no entry: 60
        {u"50.000 FPS", 0},              {u"1.000 FPS", 0},    {u"47.952 (48000/1001) FPS", 0},
        {u"125.000 FPS", 0},             {u"240.000 FPS", 0},  {u"300.000 FPS", 0}, // no "25", "24", "30" inside
        {u"", 0},                        {u"Variable", 0},
    };
    for (const auto& c : rates)
        EXPECT_EQ(FindMediaInfoFrameRate(c.value), c.index) << QString::fromUtf16(c.value).toStdString();

    // Ratios are written as two numbers or as one decimal, and both forms must reach the same
    // entry: 16:9 and 1.778 give 2. The match has to be narrow, since 2.40:1 and 2.39:1 are
    // separate entries (7 and 12), yet wide enough for 5:3, 1.667, to reach 1.66:1. "4:0" has no
    // quotient and must give 0.
    const struct
    {
        const char16_t* value;
        int index;
    } aspects[] = {
        {u"16:9", 2},  {u"4:3", 3},   {u"2.40:1", 7}, {u"2.39:1", 12}, {u"1.85:1", 5}, {u"16:10", 18},
        {u"5:4", 11},  {u"5:3", 9},   // 1.667 is the 1.66:1 of the vocabulary
        {u"2.2:1", 8}, {u"2.550", 10}, {u"2.760", 14}, {u"2.000", 15}, {u"1.190", 16}, {u"1.370", 13},
        {u"1.778", 2}, // the 16:9 entry, not the 1.78:1 one
        {u"1.000", 0}, {u"3:2", 0},   {u"2.118", 0},  {u"", 0},       {u"Wide", 0},    {u"4:0", 0},
    };
    for (const auto& c : aspects)
        EXPECT_EQ(FindMediaInfoAspectRatio(c.value), c.index) << QString::fromUtf16(c.value).toStdString();
}

struct Parsed
{
    bool ok;
    CMediaInfo info;
};

// Each call fills a new CMediaInfo, so no value of an earlier report can make a later check pass.
// The return value travels with it, and the tests assert ok before they read the fields.
Parsed Parse(const QVector<Section>& sections)
{
    Parsed parsed;
    parsed.ok = parsed.info.ParseReport(Report(sections));
    return parsed;
}

TEST(MediaInfoParserTest, DolbyVisionWithHdr10AndNumberedStreams)
{
    // The third audio stream has its Format after both channel lines, and its plain "Channel(s)"
    // holds no number. The parser may thus rely neither on the order of keys nor on the first
    // channel line.
    const Parsed p = Parse({
        {"General", {{"Complete name", "/films/Film.mkv"}, {"Format", "Matroska"}, {"Duration", "2 h 8 min"}}},
        {"Video", {{"ID", "1"}, {"Format", "HEVC"}, {"Codec ID", "V_MPEGH/ISO/HEVC"}, {"Width", "3 840 pixels"},
                   {"Height", "2 160 pixels"}, {"Display aspect ratio", "16:9"},
                   {"Frame rate", "23.976 (24000/1001) FPS"}, {"Bit depth", "10 bits"},
                   {"HDR format", "Dolby Vision, Version 1.0, dvhe.07.06, BL+EL+RPU / SMPTE ST 2086, HDR10 compatible"}}},
        {"Audio #1", {{"ID", "2"}, {"Format", "MLP FBA 16-ch"}, {"Codec ID", "A_TRUEHD"}, {"Channel(s)", "8 channels"},
                      {"Number of dynamic objects", "15"}, {"Language", "English"}}},
        {"Audio #2", {{"ID", "3"}, {"Format", "DTS XLL X"}, {"Codec ID", "A_DTS"}, {"Channel(s)", "8 channels"},
                      {"Language", "German"}}},
        {"Audio #3", {{"ID", "4"}, {"Codec ID", "A_DTS"}, {"Channel(s)", "Object Based"},
                      {"Channel(s)_Original", "8 channels"}, {"Format", "DTS XLL"}, {"Language", "French"}}},
        {"Audio #4", {{"ID", "5"}, {"Codec ID", "A_AC3"}, {"Title", "Commentary"}, {"Channel(s)", "2 channels"}}},
        {"Audio #5", {{"ID", "6"}, {"Codec ID", "A_AC3"}, {"Channel(s)", "6 channels"}, {"Language", "English"}}},
        {"Text #1", {{"ID", "7"}, {"Language", "English"}}},
        {"Text #2", {{"ID", "8"}, {"Language", "English"}}},
        {"Text #3", {{"ID", "9"}, {"Language", "French / Fran\u00E7ais"}}},
        {"Text #4", {{"ID", "10"}}},
        {"Text #5", {{"ID", "11"}, {"Language", "Klingon"}}},
    });
    ASSERT_TRUE(p.ok);
    const CMediaInfo& m = p.info;
    // 2 h 8 min is 2 * 60 + 8 = 128 minutes.
    EXPECT_EQ(m.runningTime, 128);
    EXPECT_EQ(m.container, 100);
    EXPECT_EQ(m.codec, 13);
    // The HDR value names two formats around a slash. The first field gets a code for the
    // combination; the second gets 256, the code HdrCodeFromText() gives for the SMPTE ST 2086
    // part.
    EXPECT_EQ(m.hdr, 0x20000);
    EXPECT_EQ(m.hdrSecond, 256);
    // Bit depth is a code and not a number of bits: 10 bits give 20000, 8 bits give 10000 in the
    // DVD test, and a report without video gives 0.
    EXPECT_EQ(m.bitDepth, 20000);
    EXPECT_EQ(m.frameRate, 1);
    // The spaces that group the digits ("3 840") are dropped. A 4K size is joined with the
    // multiplication sign and gets a suffix, while smaller sizes use a plain "x"; code that splits
    // this text must cope with both.
    EXPECT_EQ(m.resolution, "3840\u00D72160 (4K UHD)");
    EXPECT_EQ(m.aspectRatio, 2);
    // Atmos by its objects, DTS:X, DTS-HD MA 7.1 from the original channels;
    // the commentary in fourth place ends the streams.
    EXPECT_EQ(m.audioTypes, (QVector<quint32>{22, 43, 21}));
    EXPECT_EQ(m.audioFormatCodes, "wLv");
    // Index 0 is a real language, English, so it cannot serve as "none". A stream without a
    // language gets 57 and the letter '?', as the DVD test shows.
    EXPECT_EQ(m.audioLanguages, (QVector<quint32>{0, 2, 3}));
    EXPECT_EQ(m.audioLanguageCodes, "EGF");
    // Five text streams give two letters. The second English one is a duplicate, "French /
    // Français" is read as French, and the streams with no language or one outside the vocabulary
    // add nothing, unlike audio streams, which then add '?'.
    EXPECT_EQ(m.subtitles, "EF");
    // The type and language lists run in parallel, one entry for each kept stream, so the count
    // bounds both getters. With three streams the indexes 0 to 2 are good; 3 and -1 throw instead
    // of returning a default.
    EXPECT_EQ(m.GetAudioCount(), 3);
    EXPECT_EQ(m.GetAudioType(1), 43u);
    EXPECT_EQ(m.GetAudioLanguage(2), 3u);
    EXPECT_THROW(m.GetAudioType(3), std::invalid_argument);
    EXPECT_THROW(m.GetAudioLanguage(-1), std::invalid_argument);
}

TEST(MediaInfoParserTest, DvdWithStreamIdsAndShortDuration)
{
    const Parsed p = Parse({
        {"General", {{"Format", "MPEG-PS"}, {"Duration", "45 s 120 ms"}}},
        {"Video", {{"ID", "224 (0xE0)"}, {"Format", "MPEG Video"}, {"Width", "720 pixels"}, {"Height", "576 pixels"},
                   {"Display aspect ratio", "4:3"}, {"Frame rate", "25.000 FPS"}, {"Bit depth", "8 bits"}}},
        {"Audio #1", {{"ID", "189 (0xBD)-128"}, {"Format", "AC-3"}, {"Channel(s)", "6 channels"}, {"Language", "English"}}},
        {"Audio #2", {{"ID", "189 (0xBD)-129"}, {"Format", "AC-3"}, {"Channel(s)", "6 channels"}, {"Language", "English"}}},
        {"Audio #3", {{"ID", "189 (0xBD)-130"}, {"Channel(s)", "2 channels"}}},
    });
    ASSERT_TRUE(p.ok);
    const CMediaInfo& m = p.info;
    // A duration above zero but below a minute counts as 1, since 0 is what a report without a
    // duration gives.
    EXPECT_EQ(m.runningTime, 1);
    EXPECT_EQ(m.container, 200);
    // No stream here has a "Codec ID", so the number in front of the bracket in "ID" has to do:
    // 224 is code 1 in the codec table.
    EXPECT_EQ(m.codec, 1);
    EXPECT_EQ(m.resolution, "720x576");
    EXPECT_EQ(m.aspectRatio, 3);
    EXPECT_EQ(m.frameRate, 3);
    EXPECT_EQ(m.bitDepth, 10000);
    EXPECT_EQ(m.hdr, 0);
    // Id 189 stands for AC-3 in the audio table, and the channels choose the row: 6 give 2, 2 give
    // 5. The third stream has no Format line either, so its id is all there is to go by.
    EXPECT_EQ(m.audioTypes, (QVector<quint32>{2, 2, 5}));
    EXPECT_EQ(m.audioFormatCodes, "ccf");
    EXPECT_EQ(m.audioLanguageCodes, "EE?");
    EXPECT_EQ(m.audioLanguages.value(2), 57u);
    EXPECT_EQ(m.subtitles, "");
}

TEST(MediaInfoParserTest, Mp4CommentaryNoVideoAndEmptyReports)
{
    // An unnumbered commentary is skipped; 2.40:1, 50 fps and an unknown codec.
    Parsed p = Parse({
        {"General", {{"Format", "MPEG-4"}, {"Duration", "52 min 30 s"}}},
        {"Video", {{"Codec ID", "avc1"}, {"Width", "1 920 pixels"}, {"Height", "800 pixels"},
                   {"Display aspect ratio", "2.40:1"}, {"Frame rate", "50.000 FPS"}}},
        {"Audio", {{"Codec ID", "mp4a-40-2"}, {"Title", "Commentary"}, {"Channel(s)", "2 channels"}}},
    });
    ASSERT_TRUE(p.ok);
    // Seconds are cut off, not rounded: 52 min 30 s stays 52.
    EXPECT_EQ(p.info.runningTime, 52);
    EXPECT_EQ(p.info.container, 500);
    EXPECT_EQ(p.info.codec, 9);
    EXPECT_EQ(p.info.aspectRatio, 7);
    // 50 fps has no entry in the vocabulary, so the rate ends as 0, the same value as for a report
    // without video.
    EXPECT_EQ(p.info.frameRate, 0);
    EXPECT_EQ(p.info.resolution, "1920x800");
    EXPECT_EQ(p.info.GetAudioCount(), 0);

    // A first numbered stream titled "Commentary" keeps no stream at all.
    p = Parse({{"General", {{"Format", "Matroska"}}},
               {"Audio #1", {{"Codec ID", "A_AC3"}, {"Title", "Commentary"}, {"Channel(s)", "6 channels"}}},
               {"Audio #2", {{"Codec ID", "A_AC3"}, {"Channel(s)", "6 channels"}}}});
    ASSERT_TRUE(p.ok);
    // The second stream would be a valid 5.1 one, but the numbered commentary before it ends the
    // list. In the Dolby Vision test the commentary came fourth, so three streams were kept.
    EXPECT_EQ(p.info.GetAudioCount(), 0);

    // No video: the video values stay at their defaults.
    p = Parse({{"General", {{"Format", "Matroska"}, {"Duration", ""}}},
               {"Audio", {{"Codec ID", "A_FLAC"}, {"Channel(s)", "2 channels"}, {"Language", "English"}}}});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.info.runningTime, 0);
    EXPECT_EQ(p.info.codec, 0);
    EXPECT_EQ(p.info.aspectRatio, 0);
    EXPECT_EQ(p.info.frameRate, 0);
    EXPECT_EQ(p.info.bitDepth, 0);
    EXPECT_EQ(p.info.hdr, 0);
    EXPECT_EQ(p.info.resolution, "");
    EXPECT_EQ(p.info.audioFormatCodes, "I");

    // Hours beyond the int range keep the longest running time.
    p = Parse({{"General", {{"Format", "Matroska"}, {"Duration", "99999999999 h 5 min"}}}});
    ASSERT_TRUE(p.ok);
    // The hour figure alone exceeds an int, so both reading it and multiplying by 60 could
    // overflow. The result is held at the largest int and does not wrap to a negative or small
    // time.
    EXPECT_EQ(p.info.runningTime, 2147483647);

    // A report without a General "Format" (a missing or non-media file) fails.
    CMediaInfo info;
    // Two ways to fail: no text at all, and a General section that has other keys but no Format.
    EXPECT_FALSE(info.ParseReport(QString()));
    EXPECT_FALSE(info.ParseReport(Report({{"General", {{"Complete name", "/x.txt"}, {"File size", "3 Bytes"}}}})));
    // After a failed parse the fields still hold -1, whereas a good report without video leaves 0
    // in them. The two states can be told apart and must not be merged.
    EXPECT_EQ(info.codec, -1);
    EXPECT_EQ(info.aspectRatio, -1);
}

TEST(MediaInfoParserTest, FindValueAndHdrCodes)
{
    const QString report = Report({{"General", {{"Format", "Matroska"}}},
                                   {"Video #1", {{"HDR format", "SMPTE ST 2094 App 4, HDR10+ Profile B"}}},
                                   {"Video #2", {{"HDR format", "Dolby Vision, Version 1.0"}, {"Width", "1 920 pixels"}}}});
    // The search is bound to one section. Width exists in this report, but only under "Video #2",
    // so asking for it in General or in "Video #1" must give an empty text and not run on into the
    // next section.
    EXPECT_EQ(CMediaInfo::FindValue(report, "Format", "General"), "Matroska");
    EXPECT_EQ(CMediaInfo::FindValue(report, "Width", "General"), "");          // only in a later section
    EXPECT_EQ(CMediaInfo::FindValue(report, "Width", "Video", "Video #1"), "");
    EXPECT_EQ(CMediaInfo::FindValue(report, "Width", "Video #2"), "1 920 pixels");
    // The fourth argument is a second section name. A report with one stream says "Video", one
    // with several says "Video #1", and a caller names both to cover either.
    EXPECT_EQ(CMediaInfo::FindValue(report, "HDR format", "Video", "Video #1"), "SMPTE ST 2094 App 4, HDR10+ Profile B");
    EXPECT_EQ(CMediaInfo::FindValue(report, "Format", "Audio"), "");
    CMediaInfo info;
    ASSERT_TRUE(info.ParseReport(report));
    // The two formats come from different video streams here, not from one value with a slash. The
    // second code, 1024, is the one for Dolby Vision.
    EXPECT_EQ(info.hdr, 0x40000);      // HDR10+ with Dolby Vision in the second stream
    EXPECT_EQ(info.hdrSecond, 1024);

    EXPECT_EQ(CMediaInfo::HdrCodeFromText("SMPTE ST 2094 App 4"), 512);
    // This text holds both names. Dolby Vision, 1024, has to win over SMPTE ST 2086, 256, so the
    // order of the tests inside the function matters.
    EXPECT_EQ(CMediaInfo::HdrCodeFromText("Dolby Vision, SMPTE ST 2086"), 1024);
    EXPECT_EQ(CMediaInfo::HdrCodeFromText(" SMPTE ST 2086, HDR10 compatible"), 256);
    EXPECT_EQ(CMediaInfo::HdrCodeFromText("HLG"), 0);
}

// The runner against the stub program of tests/media/programs.
class MediaInfoRunnerTest : public ::testing::Test
{
protected:
    // The stub is a separate process that inherits this environment when it starts, so the
    // variables must be set before Analyse(). One names the file for the arguments it received,
    // one the report it prints; the hang switch is cleared in case it was set outside.
    void SetUp() override
    {
        stub = QCoreApplication::applicationDirPath() + QStringLiteral("/media_MediaInfoStub");
        // A fatal failure in SetUp() keeps the test body from running, so a stub that was not
        // built is reported once, by its path, and not as a row of odd mismatches.
        ASSERT_TRUE(QFileInfo(stub).isExecutable()) << stub.toStdString();
        SetProgram(stub);
        tree.writeFile("report.txt", Report({{"General", {{"Format", "Matroska"}, {"Duration", "1 h 52 min"}}}}, "\n")
                                         .toUtf8());
        qputenv("KIVO_STUB_ARGS", tree.path("args.txt").toLocal8Bit());
        qputenv("KIVO_STUB_REPORT", tree.path("report.txt").toLocal8Bit());
        qunsetenv("KIVO_STUB_HANG");
    }
    // The settings and the environment belong to the whole process and outlast the fixture. Left
    // as they are, they would point later tests at the stub, and the tests with the real program
    // would read its fixed report.
    void TearDown() override
    {
        SetProgram(QString());
        qunsetenv("KIVO_STUB_ARGS");
        qunsetenv("KIVO_STUB_REPORT");
        qunsetenv("KIVO_STUB_HANG");
    }

    static void SetProgram(const QString& program)
    {
        UpdateSettings([&](AppSettings& settings) { settings.MediaInfoPath = program; });
    }

    // The arguments the stub received, one a line.
    QStringList Arguments() const
    {
        // Each argument ends with a line feed, so the split leaves an empty piece at the end,
        // which is dropped. An argument with a line feed inside would show up as two.
        QStringList lines = QString::fromLocal8Bit(tree.readFile("args.txt")).split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }

    // resize() sets the length without writing data, so files of several megabytes cost next to
    // nothing; the disc tests depend on sizes alone. The assertions here leave this helper, not
    // the test that called it.
    static void Sparse(const QString& path, qint64 size)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }

    TempTree tree;
    QString stub;
};

TEST_F(MediaInfoRunnerTest, ArgumentsArriveExactly)
{
    // Each name holds something that a shell or an option parser would act on: quotes, a command
    // substitution, a variable, leading dashes. Comparing the whole argument list also shows that
    // nothing was split off or added.
    for (const char* name : {"It's \"quoted\".mkv", "$(x) `y` %HOME%.mkv", "-dash.mkv", "--version"}) {
        tree.writeFile(name, "video");
        CMediaInfo info;
        ASSERT_TRUE(info.Analyse(tree.path(name))) << name;
        EXPECT_EQ(Arguments(), QStringList{tree.path(name)}) << name;
        // The stub prints the same report for any file: 1 h 52 min is 112 minutes.
        EXPECT_EQ(info.runningTime, 112);
        EXPECT_EQ(info.container, 100);
        EXPECT_EQ(info.GetStatus(), 0);
    }
}

TEST_F(MediaInfoRunnerTest, ChoosesTheLargestDiscStreamAndTheFirstPlaylistEntry)
{
    Sparse(tree.path("Dvd/VIDEO_TS/VIDEO_TS.IFO"), 10000);
    Sparse(tree.path("Dvd/VIDEO_TS/VTS_01_0.VOB"), 1 << 20);
    Sparse(tree.path("Dvd/VIDEO_TS/VTS_01_1.VOB"), 5 << 20);
    Sparse(tree.path("Dvd/VIDEO_TS/vts_01_2.vob"), 3 << 20);
    Sparse(tree.path("Dvd/VIDEO_TS/VTS_02_1.VOB"), 5 << 20);   // not larger than the best
    CMediaInfo info;
    ASSERT_TRUE(info.Analyse(tree.path("Dvd/VIDEO_TS/VIDEO_TS.IFO")));
    const QStringList vob = Arguments();
    ASSERT_EQ(vob.size(), 1);
    // Two VOB files share the top size of 5 MiB, and which one is met first depends on the order
    // in which the folder is listed, so either is right.
    EXPECT_TRUE(vob[0] == tree.path("Dvd/VIDEO_TS/VTS_01_1.VOB") || vob[0] == tree.path("Dvd/VIDEO_TS/VTS_02_1.VOB"));

    // The one VOB is empty and therefore no candidate. The IFO itself is handed over, and the
    // analysis still succeeds.
    Sparse(tree.path("Empty/VIDEO_TS/VIDEO_TS.IFO"), 10000);
    Sparse(tree.path("Empty/VIDEO_TS/VTS_01_1.VOB"), 0);
    ASSERT_TRUE(info.Analyse(tree.path("Empty/VIDEO_TS/VIDEO_TS.IFO")));
    EXPECT_EQ(Arguments(), QStringList{tree.path("Empty/VIDEO_TS/VIDEO_TS.IFO")});

    // A Blu-ray: the largest stream of BDMV/STREAM, compared in bytes (a
    // clip below half a megabyte still counts); none: the index itself.
    Sparse(tree.path("Disc/BDMV/index.bdmv"), 120);
    Sparse(tree.path("Disc/BDMV/MovieObject.bdmv"), 120);
    // The three streams are 100000, 300000 and 200000 bytes, which whole megabytes would all turn
    // into 0. The winner has an upper-case suffix, so suffixes must match in any case, and the
    // larger .clpi file must not count at all.
    Sparse(tree.path("Disc/BDMV/STREAM/00000.m2ts"), 100000);
    Sparse(tree.path("Disc/BDMV/STREAM/00001.M2TS"), 300000);
    Sparse(tree.path("Disc/BDMV/STREAM/00002.m2ts"), 200000);
    Sparse(tree.path("Disc/BDMV/STREAM/00003.clpi"), 900000);
    ASSERT_TRUE(info.Analyse(tree.path("Disc/BDMV/index.bdmv")));
    EXPECT_EQ(Arguments(), QStringList{tree.path("Disc/BDMV/STREAM/00001.M2TS")});
    Sparse(tree.path("Bare/BDMV/index.bdmv"), 120);
    Sparse(tree.path("Bare/BDMV/STREAM/00000.m2ts"), 0);
    ASSERT_TRUE(info.Analyse(tree.path("Bare/BDMV/index.bdmv")));
    EXPECT_EQ(Arguments(), QStringList{tree.path("Bare/BDMV/index.bdmv")});

    tree.writeFile("Multi/Sub/x-cd1.avi", "video");
    // The entry is relative to the playlist's folder and ends with CRLF, so it has to be joined to
    // that folder and stripped of the carriage return. The second entry does not exist on disk,
    // which does no harm because only the first is used.
    tree.writeFile("Multi/x.m3u", "Sub/x-cd1.avi\r\nx-cd2.avi\r\n");
    ASSERT_TRUE(info.Analyse(tree.path("Multi/x.m3u")));
    EXPECT_EQ(Arguments(), QStringList{tree.path("Multi/Sub/x-cd1.avi")});

    tree.writeFile("Multi/empty.m3u", "");
    ASSERT_TRUE(info.Analyse(tree.path("Multi/empty.m3u")));
    EXPECT_EQ(Arguments(), QStringList{tree.path("Multi/empty.m3u")});
}

TEST_F(MediaInfoRunnerTest, Failures)
{
    tree.writeFile("film.mkv", "video");
    CMediaInfo info;
    // 77 is a marker that no step here sets. Finding it again shows that the early exits leave the
    // status alone.
    info.status = 77;

    // A missing program or file: false, nothing started, status unchanged.
    SetProgram(tree.path("no-such-mediainfo"));
    EXPECT_FALSE(info.Analyse(tree.path("film.mkv")));
    EXPECT_EQ(info.GetStatus(), 77);
    SetProgram(stub);
    EXPECT_FALSE(info.Analyse(tree.path("gone.mkv")));
    EXPECT_FALSE(info.Analyse("D:\\Films\\film.mkv"));
    EXPECT_EQ(info.GetStatus(), 77);
    // The stub writes this file whenever it runs, so its absence proves that nothing was started.
    // The check has to stand before the steps below that do start the stub.
    EXPECT_FALSE(QFile::exists(tree.path("args.txt")));

    // A program that cannot start: its error.
    tree.writeFile("not-executable", "#!/bin/sh\n");
    SetProgram(tree.path("not-executable"));
    EXPECT_FALSE(info.Analyse(tree.path("film.mkv")));
    // The file exists but has no execute permission, so it passes the test for a missing program
    // and fails at the start; the system's error code then becomes the status.
    EXPECT_EQ(info.GetStatus(), EACCES);

    // An empty report is no success.
    SetProgram(stub);
    qunsetenv("KIVO_STUB_REPORT");
    // The status still holds EACCES from the step before, so it is reset. Ending at 0 shows that
    // the program itself ran well and that the empty report alone made the analysis fail.
    info.status = 0;
    EXPECT_FALSE(info.Analyse(tree.path("film.mkv")));
    EXPECT_EQ(info.GetStatus(), 0);
    EXPECT_EQ(info.runningTime, 0);

    // A program that hangs is killed at the time-out.
    qputenv("KIVO_STUB_HANG", "1");
    // The limit is short to keep the test quick. The bound of 20 seconds below is loose so that a
    // busy machine does not fail it; the status is what shows that the time-out ended the run.
    info.SetTimeoutMs(300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(info.Analyse(tree.path("film.mkv")));
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_EQ(info.GetStatus(), ETIMEDOUT);
}

// Matroska elements: an id, a size and the data.
QByteArray Ebml(quint32 id, const QByteArray& data)
{
    // The id is written high byte first without its leading zero bytes: 0xAE takes one byte,
    // 0x22B59C three. Its length marker is already part of the number. The test looks at the whole
    // shifted value, so a zero byte inside an id would still be written.
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        if ((id >> shift) != 0)
            bytes.append(char((id >> shift) & 0xFF));
    // Short data gets a one-byte size with the top bit set: 8 becomes 0x88. The limit is below 127
    // because 0xFF is reserved for an unknown size. Longer data gets 0x01 and seven bytes, so 200
    // becomes 01 00 00 00 00 00 00 C8.
    if (data.size() < 127) {
        bytes.append(char(0x80 | data.size()));
    } else {
        bytes.append(char(0x01));
        for (int shift = 48; shift >= 0; shift -= 8)
            bytes.append(char((quint64(data.size()) >> shift) & 0xFF));
    }
    return bytes + data;
}

QByteArray EbmlUInt(quint32 id, quint64 value)
{
    // Bytes are put in front, so the highest comes first and no leading zeros appear: 1920 becomes
    // 07 80. The loop runs at least once, which gives 0 one byte of data instead of none.
    QByteArray data;
    do {
        data.prepend(char(value & 0xFF));
        value >>= 8;
    } while (value != 0);
    return Ebml(id, data);
}

QByteArray EbmlFloat(quint32 id, double value)
{
    // The bits are copied, not converted, and then stored high byte first, as Matroska wants its
    // eight-byte floats. Writing the double directly would give the wrong order on a little-endian
    // machine.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray data(8, '\0');
    qToBigEndian(bits, data.data());
    return Ebml(id, data);
}

QByteArray EbmlText(quint32 id, const char* text)
{
    return Ebml(id, QByteArray(text));
}

QByteArray Track(int number, int type, const char* codec, const char* language, const QByteArray& extra)
{
    // The track number serves as the unique id as well, so callers must pass a different, non-zero
    // number for each track. What depends on the type, such as picture size or channels, comes
    // ready-made in extra.
    return Ebml(0xAE, EbmlUInt(0xD7, number) + EbmlUInt(0x73C5, number) + EbmlUInt(0x83, type)
                          + EbmlText(0x86, codec) + EbmlText(0x22B59C, language) + extra);
}

// A Matroska file of headers only: 112 minutes, AVC 1920x1080 at
// 24000/1001, AC-3 5.1 English, DTS 5.1 German, French text subtitles.
QByteArray SmallMatroska()
{
    const QByteArray header = Ebml(0x1A45DFA3, EbmlUInt(0x4286, 1) + EbmlUInt(0x42F7, 1) + EbmlUInt(0x42F2, 4)
                                                   + EbmlUInt(0x42F3, 8) + EbmlText(0x4282, "matroska")
                                                   + EbmlUInt(0x4287, 4) + EbmlUInt(0x4285, 2));
    // The time scale of 1000000 nanoseconds makes one tick a millisecond, so the duration of 112 *
    // 60 * 1000 ticks is 112 minutes. Changing one of the two without the other changes the
    // running time.
    const QByteArray info = Ebml(0x1549A966, EbmlUInt(0x2AD7B1, 1000000) + EbmlFloat(0x4489, 112 * 60 * 1000.0)
                                                 + EbmlText(0x4D80, "kivo") + EbmlText(0x5741, "kivo"));
    const QByteArray audio = Ebml(0xE1, EbmlFloat(0xB5, 48000.0) + EbmlUInt(0x9F, 6));
    // The video frame duration is in nanoseconds: 1001 / 24000 of a second is 41708333, which is
    // read back as 23.976 frames a second.
    const QByteArray tracks = Ebml(
        0x1654AE6B,
        Track(1, 1, "V_MPEG4/ISO/AVC", "und",
              EbmlUInt(0x23E383, 41708333) + Ebml(0xE0, EbmlUInt(0xB0, 1920) + EbmlUInt(0xBA, 1080)))
            + Track(2, 2, "A_AC3", "eng", audio) + Track(3, 2, "A_DTS", "ger", audio)
            + Track(4, 0x11, "S_TEXT/UTF8", "fre", QByteArray()));
    return header + Ebml(0x18538067, info + tracks);
}

// Half a second of 8-bit mono sound at 8000 samples a second.
QByteArray SmallWave()
{
    // 0x80 is the middle of the range for unsigned 8-bit samples, so this is silence. 4000 samples
    // at 8000 a second last half a second.
    const QByteArray samples(4000, char(0x80));
    auto le32 = [](quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
    auto le16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
    // The fields depend on one another: 8000 samples a second times 1 channel times 1 byte is the
    // 8000 bytes a second in the fourth field, and 1 byte is the block size in the fifth.
    const QByteArray format = le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
    const QByteArray body = QByteArray("WAVE") + "fmt " + le32(format.size()) + format + "data" + le32(samples.size()) + samples;
    // The RIFF size counts what follows it, not the first eight bytes: 4 + 24 + 4008 = 4036 here.
    // The sample count is even, so the data chunk needs no padding byte.
    return QByteArray("RIFF") + le32(body.size()) + body;
}

TEST(MediaInfoProgramTest, RealMediaInfoOnSmallFiles)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    // An empty setting makes the runner look for the program on the PATH, the same place as the
    // check above.
    UpdateSettings([](AppSettings& settings) { settings.MediaInfoPath.clear(); });
    TempTree tree;
    tree.writeFile("Film (2010).mkv", SmallMatroska());
    tree.writeFile("sound.wav", SmallWave());

    CMediaInfo info;
    ASSERT_TRUE(info.Analyse(tree.path("Film (2010).mkv")));
    EXPECT_EQ(info.runningTime, 112);
    EXPECT_EQ(info.container, 100);
    EXPECT_EQ(info.codec, 6);
    EXPECT_EQ(info.frameRate, 1);
    EXPECT_EQ(info.resolution, "1920x1080");
    EXPECT_EQ(info.aspectRatio, 2);
    EXPECT_EQ(info.audioTypes, (QVector<quint32>{2, 3}));
    EXPECT_EQ(info.audioFormatCodes, "cd");
    EXPECT_EQ(info.audioLanguageCodes, "EG");
    EXPECT_EQ(info.subtitles, "F");

    ASSERT_TRUE(info.Analyse(tree.path("sound.wav")));
    // The same object is used again, so every value of the film has to be replaced: the container
    // goes from 100 to 0, the codec from 6 to 0, and the audio lists hold one new entry, not
    // three.
    EXPECT_EQ(info.container, 0);
    // Half a second is rounded up to one minute, as in the DVD report.
    EXPECT_EQ(info.runningTime, 1);
    EXPECT_EQ(info.audioTypes, QVector<quint32>{4}); // PCM, though its id "1" has no row
    EXPECT_EQ(info.audioLanguages, QVector<quint32>{57});
    EXPECT_EQ(info.audioLanguageCodes, "?");
    EXPECT_EQ(info.codec, 0);
}

// Clips made by ffmpeg, one with a name outside ASCII, analysed by the
// MediaInfo on the PATH (the setting is empty) for a user whose locale is not
// installed: the resolution, codec and HD and 4K tests come out right.
TEST(MediaInfoProgramTest, FfmpegClipsUnderALocaleThatIsNotInstalled)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    UpdateSettings([](AppSettings& settings) { settings.MediaInfoPath.clear(); });
    TempTree tree;
    // Declared after the tree and therefore destroyed before it, while the home folder it is set
    // up with still belongs to a living tree.
    ScopedEnvironment environment;
    UseLocaleThatIsNotInstalled(environment, tree.path("home"));
    const struct
    {
        const char* clip;
        const char* name;
        const char* resolution;
        int codec;
        int container;
        bool hd;
        bool uhd;
    } cases[] = {
        {"hd-1080p.mkv", "Film HD.mkv", "1920x1080", 6, 100, true, false},
        {"uhd-2160p.mp4", "Ünïcode Fïlm 4K.mp4", "3840\u00D72160 (4K UHD)", 9, 500, true, true},
        {"sd-fmp4.avi", "Öld Fïlm.avi", "320x240", 14, 300, false, false},
    };
    for (const auto& c : cases) {
        const QString path = tree.path(QString::fromUtf8(c.name));
        ASSERT_TRUE(QFile::copy(MediaClip(c.clip), path)) << c.name;
        // A new object for each clip, so that a value left from the clip before cannot hide one
        // that was not read.
        CMediaInfo info;
        ASSERT_TRUE(info.Analyse(path)) << c.name;
        EXPECT_EQ(info.resolution, QString::fromUtf8(c.resolution)) << c.name;
        EXPECT_EQ(info.codec, c.codec) << c.name;
        EXPECT_EQ(info.container, c.container) << c.name;
        // Both tests see nothing but the resolution text, so they depend on its exact form, the 4K
        // suffix included. A 4K clip must pass the HD test as well.
        EXPECT_EQ(IsHDResolutionText(info.resolution), c.hd) << c.name;
        EXPECT_EQ(Is4KResolutionText(info.resolution), c.uhd) << c.name;
    }
}

// A file the program cannot read is a failed analysis with a line to log.
TEST(MediaInfoProgramTest, UnreadableFileIsAFailure)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    UpdateSettings([](AppSettings& settings) { settings.MediaInfoPath.clear(); });
    TempTree tree;
    // The file exists and is not empty, so the program is started; 3000 zero bytes just match no
    // media format, and the report comes back without one.
    tree.writeFile("Nöise.mkv", QByteArray(3000, '\0'));
    CMediaInfo info;
    EXPECT_FALSE(info.Analyse(tree.path("Nöise.mkv")));
    EXPECT_EQ(info.FailureText(tree.path("Nöise.mkv")), "MediaInfo could not analyse " + tree.path("Nöise.mkv"));
    // With a status set, the text gains the error number; the plain text above has none. The
    // number is taken from the constant because its value differs between systems.
    info.status = ETIMEDOUT;
    EXPECT_EQ(info.FailureText(QStringLiteral("/m/a.mkv")),
              QStringLiteral("MediaInfo could not analyse /m/a.mkv (error %1)").arg(ETIMEDOUT));
}

} // namespace
