#include "platform/picture/PictureFormat.h"

PictureFormat DetectPictureFormat(const QByteArray& head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return PictureFormat::Png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return PictureFormat::Gif;
    if (head.startsWith("BM") && head.size() >= 14)
        return PictureFormat::Bmp;
    return PictureFormat::Unknown;
}

PictureFormat PictureFormatFromExtension(const QString& path)
{
    const QString tail = path.right(3).toLower();
    if (tail == QLatin1String("jpg") || tail == QLatin1String("peg"))
        return PictureFormat::Jpeg;
    if (tail == QLatin1String("gif"))
        return PictureFormat::Gif;
    if (tail == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    return PictureFormat::Png;
}

bool PictureSizeAllowed(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide
        && width * height <= MaxPicturePixels;
}
