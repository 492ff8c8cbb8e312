#pragma once
// PNG reading and writing on libpng, safe for data from outside: errors
// (bad CRC, short data, bad chunks) return here as failures through our own
// error handler, and a picture above the size limits is refused before its
// pixels are allocated.
#include "platform/picture/JpegCodec.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a PNG of any colour type to RGB888, or RGBA8888 when it has
// transparency. bitsPerPixel reports the file's own depth (palette 8, grey 8,
// RGB 24, RGBA 32).
bool DecodePng(const QByteArray& data, DecodedPicture& result, QString& error);

// Encodes the picture as a PNG (RGB, or RGBA when it has alpha).
QByteArray EncodePng(const QImage& image, QString& error);
