/*
 * Turns a named picture into the program icon and builds the list font; a picture that fails to
 * load gives a null icon.
 */
#include "mainwindow/model/WindowIconAndFont.h"

#include "platform/picture/ResourcePictures.h"

#include <QPixmap>

QIcon ApplicationIcon()
{
    Picture picture;
    if (!LoadResourcePicture(QStringLiteral("IDI_KIVO"), picture))
        return {};
    return QIcon(QPixmap::fromImage(picture.GetImage()));
}

QFont ListFont(const QString& face, int points)
{
    QFont font(face);
    if (points > 0)
        font.setPointSize(points);
    return font;
}
