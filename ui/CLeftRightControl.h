#pragma once
// An arrow button: the left arrow (or, after SetRightArrow, the right
// one), lit while the mouse is over it; the hand cursor.
#include "ui/HoverTracking.h"

#include <QAbstractButton>
#include <QImage>

class CLeftRightControl : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CLeftRightControl(QWidget* parent = nullptr);

    void SetRightArrow();
    bool IsHovered() const { return m_hover.IsHovered(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage m_normal;
    QImage m_lit;
    HoverTracking m_hover;
};
