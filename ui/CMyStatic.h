#pragma once
// A static text that reports clicks (clicked()) and shows the hand cursor,
// for links in text. Shown as plain text.
#include <QLabel>

class CMyStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CMyStatic(QWidget* parent = nullptr);
    explicit CMyStatic(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
