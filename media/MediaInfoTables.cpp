#include "media/MediaInfoTables.h"

namespace {

constexpr MediaInfoContainerRow kContainers[] = {
    {u"Matroska", 100},
    {u"AVI", 300},
    {u"Windows Media", 1200},
    {u"MPEG-4", 500},
    {u"Flash Video", 700},
    {u"MPEG-TS", 1100},
    {u"MPEG-PS", 200},
    {u"WebM", 1300},
};

// "27" stands twice; the first row decides.
constexpr MediaInfoCodecRow kCodecs[] = {
    {u"V_MPEG4/ISO/AVC", 6},
    {u"V_MPEG4/ISO/ASP", 14},
    {u"avc1", 9},
    {u"27", 9},
    {u"hvc1", 13},
    {u"dvhe", 13},
    {u"hev1", 13},
    {u"V_MPEGH/ISO/HEVC", 13},
    {u"6", 13},
    {u"36", 13},
    {u"4", 12},
    {u"XVID", 2},
    {u"V_MS/VFW/FOURCC / XVID", 2},
    {u"V_MS/VFW/FOURCC / WVC1", 10},
    {u"DIVX", 2},
    {u"DIV4", 3},
    {u"DX50", 3},
    {u"FMP4", 14},
    {u"20", 11},
    {u"WMV1", 4},
    {u"WMV2", 4},
    {u"WMV3", 4},
    {u"27", 9},
    {u"224", 1},
    {u"V_VP8", 15},
    {u"V_VP9", 16},
    {u"V_MPEG2", 1},
    {u"av01", 17},
};

// "E-AC-3" is Dolby Digital Plus, coded like "A_EAC3".
constexpr MediaInfoAudioRow kAudio[] = {
    {u"A_PCM/INT/LIT", 0, u"*", 4},
    {u"55", 0, u"*", 1},
    {u"192", 0, u"*", 1},
    {u"131", 8, u"*", 21},
    {u"131", 6, u"*", 20},
    {u"134", 8, u"*", 21},
    {u"134", 6, u"*", 20},
    {u"A_DTS", 7, u"DTS ES XXCH", 33},
    {u"A_DTS", 6, u"DTS ES XXCH", 32},
    {u"A_DTS", 8, u"DTS XLL X", 43},
    {u"A_DTS", 8, u"DTS XLL", 21},
    {u"A_DTS", 6, u"DTS XLL", 20},
    {u"A_DTS", 2, u"DTS XLL", 19},
    {u"A_DTS", 0, u"DTS 96/24", 41},
    {u"A_DTS", 0, u"*", 3},
    {u"A_EAC3", 2, u"*", 37},
    {u"A_EAC3", 6, u"*", 38},
    {u"A_EAC3", 8, u"*", 6},
    {u"A_AC3", 1, u"*", 23},
    {u"A_AC3", 2, u"*", 5},
    {u"A_AC3", 0, u"*", 2},
    {u"189", 1, u"*", 23},
    {u"189", 2, u"*", 5},
    {u"189", 6, u"*", 2},
    {u"ac-3", 1, u"*", 23},
    {u"ac-3", 2, u"*", 5},
    {u"ac-3", 6, u"*", 2},
    {u"135", 2, u"*", 37},
    {u"135", 6, u"*", 38},
    {u"A_TRUEHD", 0, u"*", 8},
    {u"E-AC-3", 2, u"*", 37},
    {u"E-AC-3", 6, u"*", 38},
    {u"E-AC-3", 8, u"*", 6},
    {u"15-2", 8, u"*", 31},
    {u"15-2", 6, u"*", 18},
    {u"15-2", 2, u"*", 17},
    {u"mp4a-40-2", 8, u"*", 31},
    {u"mp4a-40-2", 6, u"*", 18},
    {u"mp4a-40-2", 2, u"*", 17},
    {u"mp4a-40-2", 1, u"*", 42},
    {u"A_AAC-1", 8, u"*", 31},
    {u"A_AAC-1", 6, u"*", 18},
    {u"A_AAC-1", 2, u"*", 17},
    {u"A_AAC-1", 1, u"*", 30},
    {u"A_AAC-2", 8, u"*", 31},
    {u"A_AAC-2", 6, u"*", 18},
    {u"A_AAC-2", 2, u"*", 17},
    {u"A_AAC-2", 1, u"*", 30},
    {u"AAC", 1, u"*", 30},
    {u"AAC", 6, u"*", 29},
    {u"AAC", 2, u"*", 28},
    {u"161", 0, u"*", 25},
    {u"1875830438", 2, u"*", 39},
    {u"A_FLAC", 0, u"*", 40},
};

} // namespace

const std::span<const MediaInfoContainerRow> MediaInfoContainerTable(kContainers);
const std::span<const MediaInfoCodecRow> MediaInfoCodecTable(kCodecs);
const std::span<const MediaInfoAudioRow> MediaInfoAudioTable(kAudio);

int FindMediaInfoContainer(QStringView format)
{
    for (const MediaInfoContainerRow& row : MediaInfoContainerTable)
        if (format == QStringView(row.format))
            return row.code;
    return 0;
}

int FindMediaInfoCodec(QStringView codecId)
{
    for (const MediaInfoCodecRow& row : MediaInfoCodecTable)
        if (codecId == QStringView(row.codecId))
            return row.codec;
    return -1;
}

int FindMediaInfoAudioFormat(QStringView codecId, int channels, QStringView format)
{
    for (const MediaInfoAudioRow& row : MediaInfoAudioTable) {
        if (codecId != QStringView(row.codecId))
            continue;
        if (row.channels != 0 && row.channels != channels)
            continue;
        if (QStringView(row.format) != u"*" && QStringView(row.format) != format)
            continue;
        return row.audioFormat;
    }
    return 0;
}
