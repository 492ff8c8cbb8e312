/*
 * Moves a window by its surface: the window system is asked first, and the mouse is followed only
 * when it declines.
 */
#include "ui/CaptionlessDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void CaptionlessDrag::Press(QWidget* window, QMouseEvent* event)
{
    // The handle is null until the native window exists. After a successful system move m_dragging
    // is not set, so Move leaves the position alone.
    if (window->windowHandle() && window->windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_offset = event->globalPosition().toPoint() - window->pos();
}

bool CaptionlessDrag::Move(QWidget* window, QMouseEvent* event, bool inCloseBox)
{
    if (m_dragging) {
        window->move(event->globalPosition().toPoint() - m_offset);
        return true;
    }
    if (inCloseBox)
        window->setCursor(Qt::PointingHandCursor);
    else
        window->unsetCursor();
    return false;
}
