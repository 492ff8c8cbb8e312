#pragma once
// A one-line heading in a large font (the dialog font's face at 16 points),
// vertically centred and cut with an ellipsis when it is too long. Shown as
// plain text.
#include <QWidget>

class CHeaderControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit CHeaderControl(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    void SetBackgroundColor(unsigned int rgb);
    void SetTextColor(unsigned int rgb);
    int GetTextWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    unsigned int m_textRgb = 0x3833AB;
    bool m_ownBackground = false;
    unsigned int m_backgroundRgb = 0;
};
