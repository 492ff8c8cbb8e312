#pragma once
// What the gallery tests share: a labelled picture of one control or
// window, and the check that a rendering painted anything at all.
#include <QImage>
#include <QString>

namespace ui_test {

struct Tile
{
    QString label;
    QImage image;
};

// False when every (second) pixel has the colour of the top-left one.
inline bool PaintedSomething(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace ui_test
