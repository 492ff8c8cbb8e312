#include "ui/NamedPictures.h"

#include "platform/picture/ResourcePictures.h"

bool LoadNamedPicture(const QString& name, Picture& picture, unsigned types)
{
    const QString prefix = name.left(3);
    const bool allowed = (prefix == QLatin1String("IDP") && (types & NamedPng))
        || (prefix == QLatin1String("IDG") && (types & NamedGif))
        || (prefix == QLatin1String("IDJ") && (types & NamedJpeg));
    if (!allowed) {
        picture.Clear();
        return false;
    }
    return LoadResourcePicture(name, picture);
}

QImage PaintableImage(const Picture& picture)
{
    if (!picture.IsValid())
        return {};
    const QImage& image = picture.GetImage();
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

QImage NamedPictureImage(const QString& name, unsigned types)
{
    Picture picture;
    LoadNamedPicture(name, picture, types);
    return PaintableImage(picture);
}
