#include "collection/BuiltInPictures.h"

#include "app/Folders.h"
#include "platform/picture/ResourcePictures.h"

#include <QFileInfo>

Picture LoadBuiltInPicture(const QString& resourceName)
{
    Picture picture;
    if (LoadResourcePicture(resourceName, picture))
        return picture;
    const QString file = GetResourcesFolder() + QStringLiteral("/pictures/") + resourceName
                         + QStringLiteral(".jpg");
    if (QFileInfo(file).isFile() && picture.LoadAs(file, PictureFormat::Jpeg))
        return picture;
    LoadResourcePicture(QStringLiteral("IDJ_DEFAULTTHUMB"), picture);
    return picture;
}
