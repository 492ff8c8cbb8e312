#pragma once
// The dark check box: the 22 x 22 check picture centred on the dark
// background. A click does not change the state by itself: the owner hears
// clicked() and calls Toggle.
#include <QAbstractButton>

class CFancyCheckBox : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CFancyCheckBox(QWidget* parent = nullptr);

    void Toggle();
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_checked = false;
};
