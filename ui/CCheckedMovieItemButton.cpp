#include "ui/CCheckedMovieItemButton.h"

#include "app/LanguageTable.h"
#include "ui/ControlFonts.h"
#include "ui/DrawingHelpers.h"
#include "platform/UiColors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CCheckedMovieItemButton::CCheckedMovieItemButton(QWidget* parent) : QWidget(parent), m_hover(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void CCheckedMovieItemButton::SetTitle(const QString& text)
{
    m_title = text;
    update();
}

void CCheckedMovieItemButton::SetFileText(const QString& text)
{
    m_fileText = text;
    update();
}

void CCheckedMovieItemButton::SetChecked(bool on)
{
    m_checked = on;
    update();
}

void CCheckedMovieItemButton::SetEmpty(bool on)
{
    m_empty = on;
    if (on)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void CCheckedMovieItemButton::SetBackgroundColor(unsigned int rgb)
{
    m_backgroundRgb = rgb;
    update();
}

void CCheckedMovieItemButton::enterEvent(QEnterEvent* event)
{
    m_hover.Set(true);
    QWidget::enterEvent(event);
}

void CCheckedMovieItemButton::leaveEvent(QEvent* event)
{
    m_hover.Set(false);
    QWidget::leaveEvent(event);
}

void CCheckedMovieItemButton::mousePressEvent(QMouseEvent* event)
{
    // An empty slot holds no movie, so there is nothing to check.
    if (event->button() != Qt::LeftButton || m_empty)
        return;
    m_checked = !m_checked;
    update();
    emit checkToggled(m_itemId, m_checked ? 1 : 0);
}

void CCheckedMovieItemButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int W = width();
    painter.fillRect(rect(), ColorFromRgb(m_hover.IsHovered() && !m_empty ? DarkBorderRgb : m_backgroundRgb));
    if (m_empty)
        return;
    DrawDarkCheckBox(painter, 14, 15, m_checked);

    const QFont titleFont = PointFont(QStringLiteral("Verdana"), 11, true);
    const QFontMetrics titleMetrics(titleFont);
    painter.setPen(ColorFromRgb(SecondaryTextRgb));
    painter.setFont(titleFont);
    const int titleWidth = titleMetrics.horizontalAdvance(m_title);
    if (titleWidth < W - 30)
        painter.drawText(QRect(54, 6, titleWidth, titleMetrics.height()), Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip, m_title);
    else
        painter.drawText(QRect(QPoint(54, 6), QPoint(W + 3, 5 + titleMetrics.height())),
                         Qt::AlignLeft | Qt::TextSingleLine,
                         ElideToFit(titleMetrics, m_title, W + 4 - 54));

    const QFont italic = PointFont(QStringLiteral("Verdana"), 10, false, true);
    painter.setFont(italic);
    const QString line = GetText(7103) + QLatin1Char(' ') + m_fileText;
    painter.drawText(QPoint(54, titleMetrics.height() + 10 + QFontMetrics(italic).ascent()), line);
}
