/*
 * Paints a choice button from two flags, hovered and selected, which light it up in the same way,
 * and a picture centred at its own size. The setters and the enter and leave events change that
 * state, and the next paint reads it.
 */
#include "ui/CTemplateButton.h"

#include "ui/NamedPictures.h"
#include "ui/ToolTipText.h"
#include "platform/UiColors.h"

#include <QPainter>

CTemplateButton::CTemplateButton(QWidget* parent) : QAbstractButton(parent), m_hover(this)
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover the whole
    // rectangle, which its fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

bool CTemplateButton::LoadResourceImage(const QString& name)
{
    const bool loaded = LoadNamedPicture(name, m_picture, NamedPng | NamedGif);
    update();
    return loaded;
}

void CTemplateButton::SetSelected(bool on)
{
    m_selected = on;
    update();
}

void CTemplateButton::SetTooltipText(const QString& text)
{
    setToolTip(PlainToolTip(text));
}

void CTemplateButton::enterEvent(QEnterEvent* event)
{
    m_hover.Set(true);
    QAbstractButton::enterEvent(event);
}

void CTemplateButton::leaveEvent(QEvent* event)
{
    m_hover.Set(false);
    QAbstractButton::leaveEvent(event);
}

void CTemplateButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool lit = m_hover.IsHovered() || m_selected;
    painter.fillRect(rect(), ColorFromRgb(lit ? 0xE5F1FB : 0xFFFFFF));
    painter.setPen(ColorFromRgb(lit ? 0x0078D7 : 0xADADAD));
    // A one-pixel outline reaches one pixel beyond the given width and height; without the -1 the
    // right and bottom borders would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_picture.IsValid())
        painter.drawImage(QPoint((width() - m_picture.GetWidth()) / 2, (height() - m_picture.GetHeight()) / 2),
                          m_picture.GetImage());
}
