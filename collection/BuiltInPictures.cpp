#include "collection/BuiltInPictures.h"

#include "app/Folders.h"
#include "platform/picture/ResourcePictures.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>

namespace {
struct StandIn
{
    const char* name;
    int width, height;
    QRgb top, bottom;
};

constexpr StandIn kStandIns[] = {
    {"IDJ_DEFAULTTHUMB", 200, 300, qRgb(96, 96, 104), qRgb(48, 48, 56)},
    {"IDJ_BOOKSHELF_WOOD", 256, 256, qRgb(150, 92, 52), qRgb(98, 56, 30)},
    {"IDJ_BOOKSHELF_LIGHT", 256, 256, qRgb(222, 190, 140), qRgb(186, 150, 100)},
    {"IDJ_BOOKSHELF_MODERN", 256, 256, qRgb(70, 70, 74), qRgb(36, 36, 40)},
    {"IDJ_BOOKSHELF_IPAD", 256, 256, qRgb(226, 206, 170), qRgb(190, 160, 120)},
};

// A vertical gradient from one colour to the other.
QImage Gradient(const StandIn& s)
{
    QImage image(s.width, s.height, QImage::Format_RGB888);
    for (int y = 0; y < s.height; ++y) {
        const double t = s.height > 1 ? double(y) / (s.height - 1) : 0.0;
        const auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t); };
        const QRgb colour = qRgb(mix(qRed(s.top), qRed(s.bottom)), mix(qGreen(s.top), qGreen(s.bottom)),
                                 mix(qBlue(s.top), qBlue(s.bottom)));
        for (int x = 0; x < s.width; ++x)
            image.setPixel(x, y, colour);
    }
    return image;
}
} // namespace

Picture LoadBuiltInPicture(const QString& resourceName)
{
    const QString file = GetResourcesFolder() + QStringLiteral("/pictures/") + resourceName
                         + QStringLiteral(".jpg");
    Picture picture;
    if (LoadResourcePicture(resourceName, picture))
        return picture;
    if (QFileInfo(file).isFile() && picture.LoadAs(file, PictureFormat::Jpeg))
        return picture;
    for (const StandIn& standIn : kStandIns)
        if (resourceName == QLatin1String(standIn.name))
            return Picture(Gradient(standIn), 24);
    return Picture(Gradient(kStandIns[0]), 24);
}
