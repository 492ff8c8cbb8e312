/*
 * Shows a named picture as a button; clicks and keyboard handling come from QAbstractButton, and
 * only the painting is done here.
 */
#include "ui/CHyperBitmap.h"

#include "ui/DialogBackground.h"
#include "ui/KeyboardFocusMarks.h"
#include "ui/NamedPictures.h"
#include "ui/ToolTipText.h"

#include <QPainter>

CHyperBitmap::CHyperBitmap(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetHandCursor(true);
}

bool CHyperBitmap::LoadResourceImage(const QString& name)
{
    const bool loaded = LoadNamedPicture(name, m_picture, NamedPng | NamedGif);
    update();
    return loaded;
}

void CHyperBitmap::SetHandCursor(bool on)
{
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CHyperBitmap::SetTooltipText(const QString& text)
{
    setToolTip(PlainToolTip(text));
}

void CHyperBitmap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The opaque attribute means Qt clears nothing, so the area outside the picture must be filled
    // as well.
    painter.fillRect(rect(), DialogBackgroundOf(this));
    if (m_picture.IsValid())
        painter.drawImage(QPoint(0, 0), m_picture.GetImage());
    // Last, so the picture cannot cover it.
    DrawFocusMark(painter, *this, rect());
}
