/*
 * Draws one of two arrow images prepared in the constructor, so painting only picks and centres
 * one. A click changes nothing here; the state changes through SetToggled.
 */
#include "ui/CToggleButton.h"

#include "ui/DialogBackground.h"
#include "ui/NamedPictures.h"
#include "platform/UiColors.h"

#include <QPainter>

CToggleButton::CToggleButton(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    Picture arrow;
    LoadNamedPicture(QStringLiteral("IDP_ARROW_UP"), arrow, NamedPng);
    arrow.Resample(20, 20);
    m_up = PaintableImage(arrow);
    // The down arrow is the same 20 by 20 picture turned half round, so m_up has to be taken
    // before this step.
    arrow.Rotate180();
    m_down = PaintableImage(arrow);
}

void CToggleButton::SetToggled(int toggled)
{
    m_toggled = toggled;
    update();
}

void CToggleButton::SetTransparent(bool on)
{
    m_transparent = on;
    update();
}

void CToggleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_transparent) {
        painter.fillRect(rect(), DialogBackgroundOf(this));
    } else {
        painter.fillRect(rect(), Qt::white);
        painter.setPen(ColorFromRgb(DarkShadowRgb));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    // Zero means the up arrow; any other value counts as toggled.
    const QImage& arrow = m_toggled ? m_down : m_up;
    painter.drawImage(QPoint((width() - arrow.width()) / 2, (height() - arrow.height()) / 2), arrow);
}
