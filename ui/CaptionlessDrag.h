#pragma once
// Moving a window without a title bar by a press on its own surface: the
// window system moves it where it can, otherwise it follows the mouse. The
// close box of such windows shows the hand cursor over its area.
#include <QPoint>

class QMouseEvent;
class QWidget;

class CaptionlessDrag
{
public:
    // A left press outside the close box: starts the move.
    void Press(QWidget* window, QMouseEvent* event);
    // While moving, follows the mouse (true); otherwise sets the hand cursor
    // over the close box and the arrow elsewhere (false).
    bool Move(QWidget* window, QMouseEvent* event, bool inCloseBox);
    void Release() { m_dragging = false; }

private:
    bool m_dragging = false;
    QPoint m_offset;
};
