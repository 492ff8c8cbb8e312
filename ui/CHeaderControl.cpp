/*
 * Draws a single line of text over either its own colour or the dialog's background. The setters
 * store a value and ask for a repaint; the shortening happens in paintEvent, so the stored text
 * stays whole.
 */
#include "ui/CHeaderControl.h"

#include "app/SettingsStore.h"
#include "ui/ControlFonts.h"
#include "ui/DialogBackground.h"
#include "platform/UiColors.h"

#include <QFontMetrics>
#include <QPainter>

CHeaderControl::CHeaderControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(PointFont(GetSettingString(QStringLiteral("Settings"), QStringLiteral("ScreenFont"),
                                       QStringLiteral("Tahoma")),
                      16));
}

void CHeaderControl::setText(const QString& text)
{
    m_text = text;
    update();
}

void CHeaderControl::SetBackgroundColor(unsigned int rgb)
{
    // A flag of its own marks the colour as set, so black (0) is usable too.
    m_ownBackground = true;
    m_backgroundRgb = rgb;
    update();
}

void CHeaderControl::SetTextColor(unsigned int rgb)
{
    m_textRgb = rgb;
    update();
}

int CHeaderControl::GetTextWidth() const
{
    // Measures the uncut text, so the result can exceed the widget's width.
    return QFontMetrics(font()).horizontalAdvance(m_text);
}

void CHeaderControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_ownBackground ? ColorFromRgb(m_backgroundRgb) : DialogBackgroundOf(this));
    const QFontMetrics metrics(font());
    const int y = (height() - metrics.height()) / 2;
    painter.setFont(font());
    painter.setPen(ColorFromRgb(m_textRgb));
    const QRect box(0, y, width(), height() - y);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     ElideToFit(metrics, m_text, width()));
}
