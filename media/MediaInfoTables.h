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
