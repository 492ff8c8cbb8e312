#pragma once
// An up/down toggle: the up arrow, or the down arrow while toggled, on
// white with a dark line along the bottom (or on the parent's background
// when transparent). The owner flips the state on clicked() and calls
// SetToggled.
#include <QAbstractButton>
#include <QImage>

class CToggleButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CToggleButton(QWidget* parent = nullptr);

    void SetToggled(int toggled);
    int IsToggled() const { return m_toggled; }
    void SetTransparent(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_up;
    QImage m_down;
    int m_toggled = 0;
    bool m_transparent = false;
};
