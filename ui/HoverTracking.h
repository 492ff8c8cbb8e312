#pragma once
// Hover state of an owner-drawn control: on while the mouse is over it,
// repainting the control when it changes.
#include <QWidget>

class HoverTracking
{
public:
    explicit HoverTracking(QWidget* control) : m_control(control) { control->setMouseTracking(true); }

    bool IsHovered() const { return m_hover; }
    void Set(bool hover)
    {
        if (m_hover == hover)
            return;
        m_hover = hover;
        m_control->update();
    }

private:
    QWidget* m_control;
    bool m_hover = false;
};
