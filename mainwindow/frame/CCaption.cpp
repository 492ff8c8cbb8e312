/*
 * Paints the window's caption: a header picture on white, the product title squeezed to 76 percent
 * of its width, and a line along the bottom edge. The picture is loaded once, and the title is
 * rendered anew at each paint.
 */
#include "mainwindow/frame/CCaption.h"

#include "app/ProcessGlobals.h"
#include "ui/NamedPictures.h"

#include <QPainter>

CCaption::CCaption(QWidget* parent)
    : QAbstractButton(parent)
{
    m_header = NamedPictureImage(QStringLiteral("IDJ_HEADER"), NamedJpeg);
    setFocusPolicy(Qt::NoFocus);
}

void CCaption::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_header.isNull())
        painter.drawImage(QPoint(8, 0), m_header);

    // The title is drawn at full width, then narrowed to 76 percent.
    QFont font(CaptionFontName.isEmpty() ? QStringLiteral("Britannic Bold") : CaptionFontName,
               CaptionFontPoints > 0 ? CaptionFontPoints : 32);
    const QFontMetrics metrics(font);
    const int textHeight = metrics.height();
    // A width of 760 gives an image 1000 wide, which shrinks back to 760 when drawn. The minimum
    // of 1 keeps a tiny widget from yielding an empty image.
    const int wide = std::max(1, w * 100 / 76);
    const int band = std::max(1, h - 6);
    QImage title(wide, band, QImage::Format_ARGB32_Premultiplied);
    title.fill(Qt::transparent);
    {
        QPainter text(&title);
        text.setRenderHint(QPainter::TextAntialiasing);
        text.setFont(font);
        text.setPen(Qt::black);
        // drawText places the baseline at this point, hence the added ascent.
        text.drawText(QPoint(0, (band - textHeight) / 2 - 3 + metrics.ascent()), ProductTitle);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(100, 3, wide * 76 / 100, band), title);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(0, h - 1, w - 1, h - 1);
}
