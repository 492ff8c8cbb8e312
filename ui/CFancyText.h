#pragma once
// A static text drawn by the program: the parent's background, the text in
// black, word-wrapped, left-aligned and centred as a block vertically.
// Shown as plain text.
#include <QWidget>

class CFancyText : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit CFancyText(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
