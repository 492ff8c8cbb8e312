#pragma once
// One picture in memory: the program's picture object. A value type on a
// QImage, so it may be made, changed and saved on any thread (it is never a
// widget or a QPixmap). Loading never ends the process: bad data, a wrong
// format or an absurd size makes Load return false with a reason.
#include "platform/picture/PictureFormat.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

enum class ResampleMode {
    Bilinear, // smooth
    Nearest,  // fast, nearest pixel
};

class Picture
{
public:
    Picture() = default;
    // Adopts an image (bits per pixel from its format unless given).
    explicit Picture(const QImage& image, int bitsPerPixel = 0);

    // Loads a file by its content, whatever its name says. Only a regular
    // file of at most MaxPictureFileBytes is read (ReadRegularFile).
    bool Load(const QString& path);
    // Loads a file only with the decoder of that format.
    bool LoadAs(const QString& path, PictureFormat format);
    // Decodes bytes (by their content when format is Unknown).
    bool LoadFromMemory(const QByteArray& bytes, PictureFormat format = PictureFormat::Unknown);
    // Loads a file reduced to maxHeight pixels high (wider pictures keep
    // their proportion); a JPEG is shrunk while it is decoded, which is much
    // faster than decoding it whole. Pictures not taller stay as they are.
    bool LoadThumbnail(const QString& path, int maxHeight);

    bool IsValid() const { return !m_image.isNull(); }
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    QSize GetSize() const { return m_image.size(); }
    // Bits per pixel of the source (8 grey or palette, 24 colour, 32 colour
    // with alpha); 0 when empty.
    int GetBpp() const { return m_bitsPerPixel; }
    PictureFormat GetSourceFormat() const { return m_sourceFormat; }
    QString GetLastError() const { return m_lastError; }

    const QImage& GetImage() const { return m_image; }
    void SetImage(const QImage& image, int bitsPerPixel = 0);
    void Clear();

    // Resizes in place; false (unchanged) for an empty picture or size.
    bool Resample(int width, int height, ResampleMode mode = ResampleMode::Bilinear);
    // Keeps the part of (left, top, right, bottom) that lies inside the
    // picture; false when nothing of it does (the picture is unchanged).
    bool Crop(int left, int top, int right, int bottom);
    void Rotate180();

    QByteArray EncodeJpeg(int quality);
    QByteArray EncodePng();
    // Writes through a temporary file that replaces the target only when
    // complete; false with the old file untouched on failure, and when the
    // target is a symbolic link or not a regular file (ReplaceRegularFile).
    bool SaveJpeg(const QString& path, int quality = 90);
    bool SavePng(const QString& path);

    // A copy resized, this picture unchanged.
    Picture Scaled(int width, int height, ResampleMode mode = ResampleMode::Bilinear) const;

private:
    bool Decode(const QByteArray& bytes, PictureFormat format, int minimumHeight);
    bool ReadFile(const QString& path, QByteArray& bytes);
    bool SaveBytes(const QString& path, const QByteArray& bytes);

    QImage m_image;
    int m_bitsPerPixel = 0;
    PictureFormat m_sourceFormat = PictureFormat::Unknown;
    QString m_lastError;
};

// The image resized with the mode (smooth or nearest pixel).
QImage ResampleImage(const QImage& image, int width, int height, ResampleMode mode);
