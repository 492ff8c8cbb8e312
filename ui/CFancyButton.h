#pragma once
// The dark push button: grey face, darker while it has the focus, a thin
// border with open corners, the caption centred. Clicks are the button's
// clicked() signal; as a dialog's default button it answers Enter.
#include <QPushButton>

class CFancyButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CFancyButton(QWidget* parent = nullptr);
    explicit CFancyButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateCursor();
};
