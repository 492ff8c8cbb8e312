/*
 * Paints the print options' pictures in code. DrawPrintTemplate lays down the shadow and the white
 * sheet, then hands the same painter to one of three page functions, which build their content
 * from the shared TextLine and Cover helpers. DrawPrinterIcon stacks a sheet, the printer body and
 * a second sheet, so the painting order decides what hides what. Coordinates are fixed pixels, so
 * another canvas size needs new numbers throughout.
 */
#include "platform/picture/artwork/PrintArtwork.h"

#include "platform/picture/artwork/Canvas.h"

#include <QLinearGradient>

namespace {

constexpr int kPageWidth = 72;
constexpr int kPageHeight = 84;

// A grey text line of the page.
void TextLine(QPainter& painter, double x, double y, double width, unsigned int rgb = 0x9AA3AD)
{
    painter.fillRect(QRectF(x, y, width, 2), Rgb(rgb));
}

// A small cover: a blue-grey picture with a lighter sky.
void Cover(QPainter& painter, const QRectF& box)
{
    // The gradient runs between the box's own corners, so covers of different sizes get the same
    // shading.
    QLinearGradient sky(box.topLeft(), box.bottomLeft());
    sky.setColorAt(0, Rgb(0x7FB2E0));
    sky.setColorAt(1, Rgb(0x2F5D8A));
    painter.fillRect(box, sky);
    painter.fillRect(QRectF(box.left(), box.bottom() - box.height() / 3, box.width(), box.height() / 3),
                     Rgb(0x3F6E3A));
}

void ListPage(QPainter& painter)
{
    // The column heads, then rows with every other one shaded.
    painter.fillRect(QRectF(6, 8, 60, 5), Rgb(0x5B6770));
    for (int row = 0; row < 11; ++row) {
        const double y = 16 + row * 5.5;
        // The band reaches from y - 1 to y + 4 and has to come before the text lines, which it
        // would otherwise cover.
        if (row % 2 == 0)
            painter.fillRect(QRectF(6, y - 1, 60, 5), Rgb(0xE3E8EE));
        TextLine(painter, 8, y + 0.5, 4);
        // The widths vary like real titles: rows 0, 1 and 2 give 22, 29 and 27. The widest, 30 in
        // row 5, ends at 45, exactly where the next column starts.
        TextLine(painter, 15, y + 0.5, 22 + (row * 7) % 9);
        TextLine(painter, 45, y + 0.5, 7);
        TextLine(painter, 56, y + 0.5, 8);
    }
}

void GridPage(QPainter& painter)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const QRectF box(8 + column * 20, 8 + row * 24, 15, 19);
            Cover(painter, box);
            TextLine(painter, box.left(), box.bottom() + 1.5, 15);
        }
}

void DetailsPage(QPainter& painter)
{
    for (int block = 0; block < 3; ++block) {
        const double top = 7 + block * 25;
        Cover(painter, QRectF(7, top, 16, 21));
        TextLine(painter, 27, top + 1, 30, 0x3C4650);
        for (int line = 0; line < 4; ++line)
            TextLine(painter, 27, top + 6 + line * 4, 38 - (line * 5) % 11);
        // The last block gets no rule, as nothing follows it.
        if (block < 2)
            painter.fillRect(QRectF(7, top + 23, 58, 1), Rgb(0xC8CED4));
    }
}

} // namespace

QImage DrawPrintTemplate(int index)
{
    QImage image = NewCanvas(kPageWidth, kPageHeight);
    SmoothPainter painter(&image);
    // The sheet with a soft shadow and a folded corner.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0x000000, 40));
    // The shadow reaches 72 x 84 and the sheet's edge 68.5 x 80.5, so a strip of about 3.5 pixels
    // stays visible at the right and bottom.
    painter.drawRect(QRectF(3, 3, kPageWidth - 3, kPageHeight - 3));
    painter.setBrush(Rgb(0xFFFFFF));
    painter.setPen(QPen(Rgb(0x8C959E), 1));
    painter.drawRect(QRectF(0.5, 0.5, kPageWidth - 4, kPageHeight - 4));
    painter.setPen(Qt::NoPen);
    switch (index) {
    case 1:
        GridPage(painter);
        break;
    case 2:
        DetailsPage(painter);
        break;
    default:
        ListPage(painter);
        break;
    }
    return image;
}

QImage DrawPrinterIcon()
{
    QImage image = NewCanvas(48, 48);
    SmoothPainter painter(&image);
    painter.setPen(QPen(Rgb(0x8C959E), 1));
    // The sheet going in at the back.
    painter.setBrush(Rgb(0xFFFFFF));
    // The sheet reaches down to 20.5 while the body starts at 16, so the body painted next hides
    // its lower end.
    painter.drawRect(QRectF(13.5, 4.5, 21, 16));
    // The body.
    QLinearGradient body(QPointF(0, 16), QPointF(0, 36));
    body.setColorAt(0, Rgb(0x6E7A86));
    body.setColorAt(1, Rgb(0x3E4852));
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(4, 16, 40, 20), 4, 4);
    painter.fillRect(QRectF(36, 20, 4, 2), Rgb(0x7CE07C));
    // The printed sheet coming out at the front.
    painter.setPen(QPen(Rgb(0x8C959E), 1));
    painter.setBrush(Rgb(0xFFFFFF));
    painter.drawRect(QRectF(11.5, 29.5, 25, 15));
    painter.setPen(Qt::NoPen);
    for (int line = 0; line < 3; ++line)
        TextLine(painter, 15, 33 + line * 3.5, 18 - line * 4);
    return image;
}
