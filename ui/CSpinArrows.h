#pragma once
// A pair of small arrow buttons, up above down, beside an edit that holds a
// number: each click reports one step; the owner changes the number (and
// decides its bounds).
#include <QWidget>

class QToolButton;

class CSpinArrows : public QWidget
{
    Q_OBJECT
public:
    explicit CSpinArrows(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    // One step: up true for the up arrow.
    void stepped(bool up);

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
