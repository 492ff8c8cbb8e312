#pragma once
// JPEG reading and writing on libjpeg, safe for data from outside: every
// libjpeg error returns here as a failure (the library's own handler would
// end the process), a truncated file is a failure, and a picture above the
// size limits is refused before its pixels are allocated.
#include <QByteArray>
#include <QImage>
#include <QString>

struct DecodedPicture
{
    QImage image;          // RGB888, or RGBA8888 when the picture has alpha
    int bitsPerPixel = 0;  // as the file stores it (8 grey, 24 colour, ...)
    int fileWidth = 0;     // size in the file, before any shrinking on decode
    int fileHeight = 0;
};

// Decodes a whole JPEG. With minimumHeight > 0 the decoder shrinks while
// decoding (libjpeg's scale_num/scale_denom: 1/2, 1/4 or 1/8) to the
// smallest of those scales whose height is still at least minimumHeight;
// the caller resamples the rest.
bool DecodeJpeg(const QByteArray& data, int minimumHeight, DecodedPicture& result,
                QString& error);

// Encodes the picture as a baseline JPEG of the quality (1 to 100); alpha
// is laid over white. Empty on failure.
QByteArray EncodeJpeg(const QImage& image, int quality, QString& error);
