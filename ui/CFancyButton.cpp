#include "ui/CFancyButton.h"

#include "ui/ControlFonts.h"
#include "platform/UiColors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

CFancyButton::CFancyButton(QWidget* parent) : CFancyButton(QString(), parent)
{
}

CFancyButton::CFancyButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(PointFont(QStringLiteral("Verdana"), 13));
    UpdateCursor();
}

void CFancyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(rect(), ColorFromRgb(hasFocus() ? 0x636363 : 0x555555));
    painter.setPen(ColorFromRgb(DarkBackgroundRgb));
    painter.drawPoint(0, 0);
    painter.drawPoint(w - 1, 0);
    painter.drawPoint(0, h - 1);
    painter.drawPoint(w - 1, h - 1);
    painter.setPen(ColorFromRgb(DarkBorderRgb));
    painter.drawLine(1, 0, w - 2, 0);
    painter.drawLine(1, h - 1, w - 2, h - 1);
    painter.drawLine(0, 1, 0, h - 2);
    painter.drawLine(w - 1, 1, w - 1, h - 2);

    painter.setFont(font());
    painter.setPen(ColorFromRgb(isEnabled() ? 0xF0F0F0 : 0x8C8C8C));
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int x = (w - textWidth) / 2;
    const int y = (h - metrics.height()) / 2;
    painter.drawText(QRect(x, y, textWidth, metrics.height()), Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip, text());
}

void CFancyButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    repaint();
}

void CFancyButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    repaint();
}

void CFancyButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateCursor();
}

void CFancyButton::UpdateCursor()
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
