/*
 * Paints a clickable movie tile: a poster at the left, then title with suffix, subtitle,
 * description and footer below one another. The setters store values and ask for a repaint;
 * paintEvent works out the whole layout each time, with positions built on the font heights. Only
 * the scaled poster is kept between paints, and Poster rebuilds it when the picture or the tile
 * height changes.
 */
#include "ui/CMovieItemButton.h"

#include "ui/ControlFonts.h"
#include "ui/DpiScale.h"
#include "ui/NamedPictures.h"
#include "platform/UiColors.h"

#include <QFontMetrics>
#include <QPainter>

CMovieItemButton::CMovieItemButton(QWidget* parent) : QAbstractButton(parent), m_hover(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void CMovieItemButton::SetTitle(const QString& text)
{
    m_title = text;
    update();
}

void CMovieItemButton::SetTitleSuffix(const QString& text)
{
    m_suffix = text;
    update();
}

void CMovieItemButton::SetSubtitle(const QString& text)
{
    m_subtitle = text;
    update();
}

void CMovieItemButton::SetDescription(const QString& text)
{
    m_description = text;
    update();
}

void CMovieItemButton::SetFooter(const QString& text)
{
    m_footer = text;
    update();
}

void CMovieItemButton::SetPicture(const Picture* picture)
{
    // Only the pointer is kept: the picture must live until another or null is set, or the button
    // is gone.
    m_picture = picture;
    m_poster = QImage();
    update();
}

void CMovieItemButton::SetSelected(bool on)
{
    m_selected = on;
    update();
}

void CMovieItemButton::SetBackgroundColor(unsigned int rgb)
{
    m_backgroundRgb = rgb;
    update();
}

void CMovieItemButton::enterEvent(QEnterEvent* event)
{
    m_hover.Set(true);
    QAbstractButton::enterEvent(event);
}

void CMovieItemButton::leaveEvent(QEvent* event)
{
    m_hover.Set(false);
    QAbstractButton::leaveEvent(event);
}

QRect CMovieItemButton::PosterCrop(const QSize& picture)
{
    // A 1000 by 1000 picture gives 680, so 160 columns go on each side; one already narrow enough
    // is kept whole.
    const int portrait = static_cast<int>(picture.height() * 0.68);
    if (picture.width() <= portrait)
        return QRect(QPoint(0, 0), picture);
    return QRect((picture.width() - portrait) / 2, 0, portrait, picture.height());
}

QSize CMovieItemButton::PosterSize(int tileHeight)
{
    // A tile 110 high gives a poster of 68 by 100, with 5 pixels left above and below.
    return QSize(static_cast<int>((tileHeight - 10) * 0.68), tileHeight - 10);
}

const QImage& CMovieItemButton::Poster()
{
    const QImage& source = m_picture->GetImage();
    // The tile width is no part of the check, as the poster's size follows from the height alone.
    if (m_poster.isNull() || m_posterSource != source.cacheKey() || m_posterHeight != height()) {
        // Cropping and resampling change the picture in place, so they work on a copy.
        Picture copy(source);
        const QRect crop = PosterCrop(copy.GetSize());
        copy.Crop(crop.left(), crop.top(), crop.right() + 1, crop.bottom() + 1);
        const QSize size = PosterSize(height());
        copy.Resample(size.width(), size.height(), ResampleMode::Nearest);
        m_poster = PaintableImage(copy);
        m_posterSource = source.cacheKey();
        m_posterHeight = height();
    }
    return m_poster;
}

void CMovieItemButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int W = width();
    painter.fillRect(rect(), ColorFromRgb(m_backgroundRgb));
    if (m_selected || m_hover.IsHovered())
        painter.fillRect(rect(), ColorFromRgb(m_selected ? 0x505050 : 0x323232));
    // At a height of 10 or less PosterSize would have no pixels left; Poster itself relies on the
    // null check made here.
    if (m_picture && m_picture->IsValid() && height() > 10)
        painter.drawImage(QPoint(10, 5), Poster());

    const QFont titleFont = PointFont(QStringLiteral("Verdana"), 11, true);
    const QFontMetrics titleMetrics(titleFont);
    const int left = DivideByDpi(95);
    int titleWidth = titleMetrics.horizontalAdvance(m_title);
    painter.setFont(titleFont);
    painter.setPen(ColorFromRgb(0xC5BFB5));
    // In a tile 500 wide a title up to 349 is drawn whole, a longer one is cut to 330. titleWidth
    // takes the cut value because the suffix is placed after it.
    if (titleWidth < W - 150) {
        painter.drawText(QRect(left, DivideByDpi(6), titleWidth, titleMetrics.height()),
                         Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip, m_title);
    } else {
        titleWidth = W - 170;
        painter.drawText(QRect(left, DivideByDpi(6), titleWidth, titleMetrics.height()),
                         Qt::AlignLeft | Qt::TextSingleLine,
                         ElideToFit(titleMetrics, m_title, titleWidth));
    }
    if (!m_suffix.isEmpty()) {
        const QFont suffixFont = PointFont(QStringLiteral("Verdana"), 11);
        painter.setFont(suffixFont);
        painter.setPen(ColorFromRgb(SecondaryTextRgb));
        const QString suffix = QStringLiteral("(") + m_suffix + QStringLiteral(")");
        // Drawing at a point uses the baseline, hence the added ascent.
        painter.drawText(QPoint(left + titleWidth + 4, 6 + QFontMetrics(suffixFont).ascent()), suffix);
    }

    const int textLeft = static_cast<int>(85 / DpiFactor() + 10);
    const int titleHeight = titleMetrics.height();
    const QFont italic = PointFont(QStringLiteral("Verdana"), 8, false, true);
    const QFont plain = PointFont(QStringLiteral("Verdana"), 8);
    painter.setPen(ColorFromRgb(SecondaryTextRgb));
    painter.setFont(italic);
    painter.drawText(QPoint(textLeft, titleHeight + 10 + QFontMetrics(italic).ascent()), m_subtitle);

    const int lineHeight = QFontMetrics(italic).size(Qt::TextSingleLine, QStringLiteral("{}")).height();
    const QRect description(textLeft, titleHeight + lineHeight + 22, W - 110, 3 * lineHeight);
    painter.setFont(plain);
    // Without the restore the clip would also hide the footer, which lies below the description.
    painter.save();
    painter.setClipRect(description);
    painter.drawText(description, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_description);
    painter.restore();
    painter.drawText(QPoint(textLeft, description.bottom() + 1 + 4 + QFontMetrics(plain).ascent()), m_footer);
}
