#include "media/MediaInfoTables.h"

#include "vocabulary/VideoTables.h"
#include "vocabulary/VocabularyTable.h"

#include <cmath>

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
    {u"BDAV", 1100},  // a Blu-ray's transport stream
    {u"Ogg", 600},
    {u"RealMedia", 800},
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
    {u"V_AV1", 17},
    {u"V_MPEG1", 5},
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
    {u"A_VORBIS", 2, u"*", 39},
    {u"A_MPEG/L3", 0, u"*", 1},
};

// The codec id of the rows above that stands for a stream "Format" in a
// container whose own ids have no row (MPEG-TS stream types, QuickTime and
// MP4 sample entries): the same codec as Matroska names it.
struct FormatCodecId
{
    const char16_t* format;
    const char16_t* version; // "Format version"; "*" matches any
    const char16_t* codecId;
};

constexpr FormatCodecId kVideoFormats[] = {
    {u"AVC", u"*", u"V_MPEG4/ISO/AVC"},
    {u"HEVC", u"*", u"V_MPEGH/ISO/HEVC"},
    {u"AV1", u"*", u"V_AV1"},
    {u"VP8", u"*", u"V_VP8"},
    {u"VP9", u"*", u"V_VP9"},
    {u"MPEG Video", u"Version 1", u"V_MPEG1"},
    {u"MPEG Video", u"*", u"V_MPEG2"},
    {u"MPEG-4 Visual", u"*", u"V_MPEG4/ISO/ASP"},
    {u"VC-1", u"*", u"V_MS/VFW/FOURCC / WVC1"},
};

// Every DTS format ("DTS", "DTS XLL", "DTS ES XXCH") goes to the DTS rows,
// which tell the formats apart.
constexpr FormatCodecId kAudioFormats[] = {
    {u"AC-3", u"*", u"A_AC3"},
    {u"E-AC-3", u"*", u"A_EAC3"},
    {u"MLP FBA", u"*", u"A_TRUEHD"},
    {u"FLAC", u"*", u"A_FLAC"},
    {u"PCM", u"*", u"A_PCM/INT/LIT"},
    {u"AAC", u"*", u"A_AAC-2"},
    {u"Vorbis", u"*", u"A_VORBIS"},
    {u"MPEG Audio", u"*", u"A_MPEG/L3"},
    {u"WMA", u"*", u"161"},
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

namespace {

QStringView CodecIdOfFormat(std::span<const FormatCodecId> rows, QStringView format, QStringView version)
{
    for (const FormatCodecId& row : rows)
        if (format == QStringView(row.format) && (QStringView(row.version) == u"*" || version == QStringView(row.version)))
            return QStringView(row.codecId);
    return {};
}

// The number at the start of the text; false when it starts with none.
bool LeadingDecimal(QStringView text, double& value, qsizetype* end = nullptr)
{
    qsizetype i = 0;
    while (i < text.size() && ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u'.'))
        ++i;
    bool ok = false;
    value = text.left(i).toDouble(&ok);
    if (end)
        *end = i;
    return ok;
}

// "16:9", "2.40:1" or "1.370" as a number; false for a text that is none.
bool AspectValue(QStringView text, double& value)
{
    qsizetype end = 0;
    if (!LeadingDecimal(text, value, &end) || value <= 0)
        return false;
    if (end < text.size() && text[end] == u':') {
        double divisor = 0;
        if (!LeadingDecimal(text.mid(end + 1), divisor) || divisor <= 0)
            return false;
        value /= divisor;
    }
    return true;
}

constexpr double kRateTolerance = 0.01;
constexpr double kAspectTolerance = 0.01;
constexpr int kFrameRate60 = 6;
constexpr int kAspect16By9 = 2;

} // namespace

QStringView MediaInfoVideoFormatCodecId(QStringView format, QStringView version)
{
    return CodecIdOfFormat(kVideoFormats, format, version);
}

QStringView MediaInfoAudioFormatCodecId(QStringView format)
{
    if (format.startsWith(u"DTS"))
        return u"A_DTS";
    return CodecIdOfFormat(kAudioFormats, format, u"");
}

bool HasMediaInfoAudioRow(QStringView codecId)
{
    for (const MediaInfoAudioRow& row : MediaInfoAudioTable)
        if (codecId == QStringView(row.codecId))
            return true;
    return false;
}

int FindMediaInfoFrameRate(QStringView value)
{
    double rate = 0;
    if (!LeadingDecimal(value.trimmed(), rate))
        return 0;
    // 59.94 (60000/1001) has no entry of its own; 23.976 and 29.97 have.
    if (std::abs(rate - 59.94) < kRateTolerance)
        return kFrameRate60;
    for (int i = 1; i < static_cast<int>(FrameRateNames.size()); ++i) {
        double entry = 0;
        if (LeadingDecimal(FrameRateNames[i], entry) && std::abs(rate - entry) < kRateTolerance)
            return i;
    }
    return 0;
}

int FindMediaInfoAspectRatio(QStringView value)
{
    if (value.isEmpty())
        return 0;
    if (value == u"16:9")
        return kAspect16By9;
    const int named = FindEntryIndex(AspectRatioNames, value);
    if (named > 0)
        return named;
    double ratio = 0;
    if (!AspectValue(value, ratio))
        return 0;
    // The nearest entry; of two as near, the first.
    int best = 0;
    double bestDistance = 0;
    for (int i = 1; i < static_cast<int>(AspectRatioNames.size()); ++i) {
        double entry = 0;
        if (!AspectValue(AspectRatioNames[i], entry))
            continue;
        const double distance = std::abs(ratio - entry);
        if (distance <= kAspectTolerance && (best == 0 || distance < bestDistance)) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
