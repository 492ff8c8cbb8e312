/*
 * Draws one of two arrow pictures, picked by the hover state that the enter and leave events
 * record. Both pictures are loaded up front, so hovering only switches between them.
 */
#include "ui/CLeftRightControl.h"

#include "ui/DialogBackground.h"
#include "ui/NamedPictures.h"

#include <QPainter>

CLeftRightControl::CLeftRightControl(QWidget* parent)
    : QAbstractButton(parent),
      m_normal(NamedPictureImage(QStringLiteral("IDP_ARROW_LEFT"))),
      m_lit(NamedPictureImage(QStringLiteral("IDP_ARROW_LEFT_HILIGHTED"))),
      m_hover(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void CLeftRightControl::SetRightArrow()
{
    // Both pictures change together, or hovering would turn the arrow round.
    m_normal = NamedPictureImage(QStringLiteral("IDP_ARROW_RIGHT"));
    m_lit = NamedPictureImage(QStringLiteral("IDP_ARROW_RIGHT_HILIGHTED"));
    update();
}

void CLeftRightControl::enterEvent(QEnterEvent* event)
{
    m_hover.Set(true);
    QAbstractButton::enterEvent(event);
}

void CLeftRightControl::leaveEvent(QEvent* event)
{
    m_hover.Set(false);
    QAbstractButton::leaveEvent(event);
}

void CLeftRightControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogBackgroundOf(this));
    const QImage& picture = m_hover.IsHovered() ? m_lit : m_normal;
    // A picture 16 wide in a widget of 40 starts at 12; a larger one starts at a negative offset
    // and is cut on both sides.
    painter.drawImage(QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
}
