#pragma once
// The picture file formats the program reads, told apart by their first
// bytes or, where a caller asks for it, by a file name's extension.
#include <QByteArray>
#include <QString>

enum class PictureFormat {
    Unknown,
    Jpeg,
    Png,
    Gif,
    Bmp,
};

// The format whose signature the data starts with; Unknown for any other.
PictureFormat DetectPictureFormat(const QByteArray& head);

// The format that the last three characters of a path name, lower-cased, as
// the cover control chooses it: "jpg" (and "peg") JPEG, "gif" GIF, "bmp"
// BMP, anything else PNG.
PictureFormat PictureFormatFromExtension(const QString& path);

// Largest picture the decoders accept: a side above MaxPictureSide or more
// than MaxPicturePixels pixels is refused before any pixel memory is taken.
inline constexpr int MaxPictureSide = 20000;
inline constexpr qint64 MaxPicturePixels = 100'000'000;
// Largest picture file that is read at all.
inline constexpr qint64 MaxPictureFileBytes = 256LL * 1024 * 1024;

bool PictureSizeAllowed(qint64 width, qint64 height);
