#pragma once
// The tables that translate the words of a MediaInfo report into the codes
// of the reference vocabulary: the container of the General section, the
// video codec id and each audio stream's codec id, channel count and format.
// Each look-up takes the first row that matches; all comparisons are exact.
#include <QStringView>
#include <span>

struct MediaInfoContainerRow
{
    const char16_t* format; // General "Format"
    int code;               // ContainerNames index × 100
};

struct MediaInfoCodecRow
{
    const char16_t* codecId; // video "Codec ID" (or "ID")
    int codec;               // VideoCodecNames index
};

struct MediaInfoAudioRow
{
    const char16_t* codecId; // audio "Codec ID" (or "ID")
    int channels;            // 0 matches any channel count
    const char16_t* format;  // "*" matches any format
    int audioFormat;         // AudioFormatNames index
};

extern const std::span<const MediaInfoContainerRow> MediaInfoContainerTable;
extern const std::span<const MediaInfoCodecRow> MediaInfoCodecTable;
extern const std::span<const MediaInfoAudioRow> MediaInfoAudioTable;

// The container code of a General "Format"; 0 when no row has it.
int FindMediaInfoContainer(QStringView format);
// The video codec index of a codec id; -1 when no row has it.
int FindMediaInfoCodec(QStringView codecId);
// The audio-format index of a stream; 0 ("-- Unknown --") when no row fits.
int FindMediaInfoAudioFormat(QStringView codecId, int channels, QStringView format);
// True when a row of the audio table has the codec id.
bool HasMediaInfoAudioRow(QStringView codecId);

// A codec id that no row knows (an MPEG-TS stream type, a QuickTime sample
// entry) is looked up again as the codec id of the rows that stand for the
// stream's "Format" (with the video's "Format version"): the same codec as
// Matroska names it. Empty when the vocabulary has no such codec (ProRes,
// Opus).
QStringView MediaInfoVideoFormatCodecId(QStringView format, QStringView version);
QStringView MediaInfoAudioFormatCodecId(QStringView format);

// The FrameRateNames index of a video "Frame rate" ("23.976 (24000/1001)
// FPS", "25.000 FPS"): the entry whose rate the value's number lies within
// 0.01 of, 59.94 counting as 60; 0 when none does (50, 1, 120).
int FindMediaInfoFrameRate(QStringView value);
// The AspectRatioNames index of a "Display aspect ratio" ("16:9", "2.40:1",
// "5:3", "1.370"): 2 for "16:9", an entry of the same text, else the entry
// whose ratio is nearest, within 0.01; 0 when none is (1.000, 3:2).
int FindMediaInfoAspectRatio(QStringView value);
