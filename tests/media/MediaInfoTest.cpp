// The MediaInfo code tables, the report parser and the runner.
#include "media/MediaInfoTables.h"

#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/VideoTables.h"

#include <gtest/gtest.h>

namespace {

TEST(MediaInfoTablesTest, RowsAndFirstMatch)
{
    EXPECT_EQ(MediaInfoContainerTable.size(), 8u);
    EXPECT_EQ(MediaInfoCodecTable.size(), 27u);
    EXPECT_EQ(MediaInfoAudioTable.size(), 54u);
    for (const MediaInfoContainerRow& row : MediaInfoContainerTable)
        EXPECT_LT(row.code / 100, static_cast<int>(ContainerNames.size()));
    for (const MediaInfoCodecRow& row : MediaInfoCodecTable)
        EXPECT_LT(row.codec, static_cast<int>(VideoCodecNames.size()));
    for (const MediaInfoAudioRow& row : MediaInfoAudioTable)
        EXPECT_LT(row.audioFormat, static_cast<int>(AudioFormatCodes.size()));

    EXPECT_EQ(FindMediaInfoContainer(u"Matroska"), 100);
    EXPECT_EQ(FindMediaInfoContainer(u"WebM"), 1300);
    EXPECT_EQ(FindMediaInfoContainer(u"matroska"), 0);
    EXPECT_EQ(FindMediaInfoContainer(u"Wave"), 0);
    EXPECT_EQ(FindMediaInfoCodec(u"V_MPEG4/ISO/AVC"), 6);
    EXPECT_EQ(FindMediaInfoCodec(u"27"), 9);
    EXPECT_EQ(FindMediaInfoCodec(u"224"), 1);
    EXPECT_EQ(FindMediaInfoCodec(u"av01"), 17);
    EXPECT_EQ(FindMediaInfoCodec(u"1"), -1);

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
        EXPECT_EQ(AudioFormatCodes[index], QStringView(&c.letter, 1));
    }
}

} // namespace
