#include "options/COptionsSheetIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSize = 16;

struct IconLook
{
    int number;
    QRgb colour;
    char mark; // a letter drawn in white on the disc
};

constexpr IconLook kLooks[] = {
    {141, 0xff4f8a3f, 'S'}, {207, 0xff55626d, 'P'}, {208, 0xff5d6970, 'G'}, {211, 0xff2e86a8, 'F'},
    {232, 0xff4a6fa5, 'W'}, {234, 0xffb07a2a, 'K'}, {235, 0xffa8652e, 'D'}, {237, 0xff3b7dc4, 'i'},
    {238, 0xff5a8f3c, 'V'}, {268, 0xff2f8f7f, 'M'}, {282, 0xff7a5ea8, 'B'}, {284, 0xff3c78b4, '?'},
};

} // namespace

QIcon OptionsTreeIcon(int number)
{
    const IconLook* look = nullptr;
    for (const IconLook& candidate : kLooks)
        if (candidate.number == number)
            look = &candidate;
    if (!look)
        return {};
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(look->colour));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString(QChar::fromLatin1(look->mark)));
    painter.end();
    return QIcon(pixmap);
}
