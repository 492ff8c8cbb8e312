#include "mainwindow/ShelfPlaceholder.h"

#include "collection/BookshelfBackground.h"
#include "ui/NamedPictures.h"

#include <QPainter>

ShelfPlaceholder::ShelfPlaceholder(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShelfPlaceholder::paintEvent(QPaintEvent*)
{
    BookshelfBackground& background = TheBookshelfBackground();
    if (!background.picture.IsValid())
        LoadBookshelfBackground();
    QPainter painter(this);
    const QImage tile = PaintableImage(background.picture);
    if (tile.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawTiledPixmap(rect(), QPixmap::fromImage(tile));
}
