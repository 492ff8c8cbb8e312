#include "platform/picture/Picture.h"

#include "platform/RegularFileAccess.h"
#include "platform/picture/JpegCodec.h"
#include "platform/picture/PngCodec.h"
#include "platform/picture/ThumbnailShrink.h"

#include <QBuffer>
#include <QImageReader>

namespace {

int BitsPerPixelOf(const QImage& image)
{
    if (image.isNull())
        return 0;
    if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Indexed8)
        return 8;
    return image.hasAlphaChannel() ? 32 : 24;
}

// GIF and BMP go through Qt's readers, with the size checked first.
bool DecodeWithQt(const QByteArray& bytes, const char* format, DecodedPicture& result,
                  QString& error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    result.fileWidth = size.width();
    result.fileHeight = size.height();
    if (!size.isValid() || !PictureSizeAllowed(size.width(), size.height())) {
        error = size.isValid() ? QStringLiteral("picture too large (%1 x %2)")
                                     .arg(size.width())
                                     .arg(size.height())
                               : QStringLiteral("cannot read the picture header");
        return false;
    }
    QImage image;
    if (!reader.read(&image)) {
        error = reader.errorString();
        return false;
    }
    result.bitsPerPixel = image.depth() <= 8 ? 8 : (image.hasAlphaChannel() ? 32 : 24);
    result.image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888
                                                                 : QImage::Format_RGB888);
    return true;
}

} // namespace

QImage ResampleImage(const QImage& image, int width, int height, ResampleMode mode)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return image;
    if (image.width() == width && image.height() == height)
        return image;
    const Qt::TransformationMode transformation =
        mode == ResampleMode::Bilinear ? Qt::SmoothTransformation : Qt::FastTransformation;
    // Qt's smooth scaling is twice as fast on 32-bit pixels: scale there
    // and come back to the stored layout.
    const QImage::Format stored = image.format();
    if (mode == ResampleMode::Bilinear
        && (stored == QImage::Format_RGB888 || stored == QImage::Format_RGBA8888)) {
        const QImage::Format wide =
            stored == QImage::Format_RGB888 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        return image.convertToFormat(wide)
            .scaled(width, height, Qt::IgnoreAspectRatio, transformation)
            .convertToFormat(stored);
    }
    return image.scaled(width, height, Qt::IgnoreAspectRatio, transformation);
}

Picture::Picture(const QImage& image, int bitsPerPixel)
{
    SetImage(image, bitsPerPixel);
}

void Picture::SetImage(const QImage& image, int bitsPerPixel)
{
    m_image = image;
    m_bitsPerPixel = bitsPerPixel > 0 ? bitsPerPixel : BitsPerPixelOf(image);
    m_sourceFormat = PictureFormat::Unknown;
}

void Picture::Clear()
{
    m_image = QImage();
    m_bitsPerPixel = 0;
    m_sourceFormat = PictureFormat::Unknown;
}

bool Picture::ReadFile(const QString& path, QByteArray& bytes)
{
    // A picture file is only ever a regular file: a FIFO or a device named
    // like a cover must neither block nor feed the decoder without end.
    return ReadRegularFile(path, MaxPictureFileBytes, bytes, &m_lastError);
}

bool Picture::Load(const QString& path)
{
    return LoadAs(path, PictureFormat::Unknown);
}

bool Picture::LoadAs(const QString& path, PictureFormat format)
{
    QByteArray bytes;
    return ReadFile(path, bytes) && Decode(bytes, format, 0);
}

bool Picture::LoadFromMemory(const QByteArray& bytes, PictureFormat format)
{
    return Decode(bytes, format, 0);
}

bool Picture::LoadThumbnail(const QString& path, int maxHeight)
{
    QByteArray bytes;
    if (!ReadFile(path, bytes) || !Decode(bytes, PictureFormat::Unknown, maxHeight))
        return false;
    ShrinkImageToHeight(*this, maxHeight);
    return true;
}

bool Picture::Decode(const QByteArray& bytes, PictureFormat format, int minimumHeight)
{
    const PictureFormat content = DetectPictureFormat(bytes.left(16));
    if (format == PictureFormat::Unknown)
        format = content;
    DecodedPicture decoded;
    QString error;
    bool ok = false;
    if (content != format) {
        error = QStringLiteral("the data is not of the expected picture format");
    } else {
        switch (format) {
        case PictureFormat::Jpeg:
            ok = DecodeJpeg(bytes, minimumHeight, decoded, error);
            break;
        case PictureFormat::Png:
            ok = DecodePng(bytes, decoded, error);
            break;
        case PictureFormat::Gif:
            ok = DecodeWithQt(bytes, "gif", decoded, error);
            break;
        case PictureFormat::Bmp:
            ok = DecodeWithQt(bytes, "bmp", decoded, error);
            break;
        case PictureFormat::Unknown:
            error = QStringLiteral("unknown picture format");
            break;
        }
    }
    if (!ok) {
        m_lastError = error;
        return false;
    }
    m_image = decoded.image;
    m_bitsPerPixel = decoded.bitsPerPixel;
    m_sourceFormat = format;
    m_lastError.clear();
    return true;
}

bool Picture::Resample(int width, int height, ResampleMode mode)
{
    if (!IsValid() || width <= 0 || height <= 0)
        return false;
    m_image = ResampleImage(m_image, width, height, mode);
    return true;
}

Picture Picture::Scaled(int width, int height, ResampleMode mode) const
{
    Picture copy(*this);
    copy.Resample(width, height, mode);
    return copy;
}

bool Picture::Crop(int left, int top, int right, int bottom)
{
    const QRect wanted = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const QRect kept = wanted.intersected(m_image.rect());
    if (!IsValid() || kept.isEmpty())
        return false;
    if (kept != m_image.rect())
        m_image = m_image.copy(kept);
    return true;
}

void Picture::Rotate180()
{
    if (IsValid())
        m_image = m_image.mirrored(true, true);
}

QByteArray Picture::EncodeJpeg(int quality)
{
    return ::EncodeJpeg(m_image, quality, m_lastError);
}

QByteArray Picture::EncodePng()
{
    return ::EncodePng(m_image, m_lastError);
}

bool Picture::SaveBytes(const QString& path, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    return ReplaceRegularFile(path, bytes, &m_lastError);
}

bool Picture::SaveJpeg(const QString& path, int quality)
{
    return SaveBytes(path, EncodeJpeg(quality));
}

bool Picture::SavePng(const QString& path)
{
    return SaveBytes(path, EncodePng());
}
