#pragma once
// Picture files that the picture tests write for themselves: JPEGs of every
// colour layout (made with libjpeg directly, so the decoder is not tested
// against itself), PNGs of several kinds, a tiny GIF, and damaged files.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <jpeglib.h>
#include <vector>
#include <zlib.h>

namespace picture_fixtures {

// A picture with a horizontal and a vertical gradient, so that scaling and
// cropping errors show in the pixel values.
inline QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / qMax(1, width - 1), y * 255 / qMax(1, height - 1), 128));
    return image;
}

enum class JpegKind { Colour, Grey, Cmyk, Progressive };

inline QByteArray Jpeg(int width, int height, JpegKind kind = JpegKind::Colour, int quality = 85)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = kind == JpegKind::Grey ? 1 : (kind == JpegKind::Cmyk ? 4 : 3);
    cinfo.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : (kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB);
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const QImage pattern = Pattern(width, height);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = pattern.pixel(x, y);
            if (kind == JpegKind::Grey) {
                row[x] = static_cast<JSAMPLE>(qGray(pixel));
            } else if (kind == JpegKind::Cmyk) {
                // Inverted CMYK, no black, as Adobe programs store it
                // (libjpeg writes the Adobe marker for CMYK).
                row[x * 4 + 0] = static_cast<JSAMPLE>(qRed(pixel));
                row[x * 4 + 1] = static_cast<JSAMPLE>(qGreen(pixel));
                row[x * 4 + 2] = static_cast<JSAMPLE>(qBlue(pixel));
                row[x * 4 + 3] = 255;
            } else {
                row[x * 3 + 0] = static_cast<JSAMPLE>(qRed(pixel));
                row[x * 3 + 1] = static_cast<JSAMPLE>(qGreen(pixel));
                row[x * 3 + 2] = static_cast<JSAMPLE>(qBlue(pixel));
            }
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

inline QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 2 x 1 GIF: one red and one blue pixel.
inline QByteArray Gif()
{
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, // palette: red, blue
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00,
        0x02, 0x02, 0x44, 0x0A, 0x00, 0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Rewrites the width and height of a JPEG's first SOF segment.
inline QByteArray WithJpegSize(QByteArray jpeg, int width, int height)
{
    for (int i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return jpeg;
}

// Rewrites the size in a PNG's IHDR chunk and mends that chunk's CRC, so
// only the size is wrong.
inline QByteArray WithPngSize(QByteArray png, quint32 width, quint32 height)
{
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    const quint32 crc = static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17));
    qToBigEndian(crc, png.data() + 29);
    return png;
}

} // namespace picture_fixtures
