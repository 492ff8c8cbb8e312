#pragma once
// A large picture button of the export choice: a 100 by 100 picture at the
// left with equal left and top margins, the caption beside it, and a light
// blue rounded look with a blue caption while the pointer is over it (the
// pointer becomes a hand there). It never paints a background of its own
// outside the hovered look: what the dialog paints shows through.
#include <QAbstractButton>
#include <QPixmap>

class CExportButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CExportButton(const QString& caption, QWidget* parent = nullptr);

    // The button's picture (drawn at 100 by 100 pixels).
    void SetPicture(const QPixmap& picture) { m_picture = picture; update(); }
    bool IsHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_picture;
    bool m_hovered = false;
};

// The pictures of the three choices, drawn by the program: a globe for the
// web site, a page of lines for the text file, a table for the CSV file.
// format: 0 HTML, 1 text, 2 CSV.
QPixmap ExportChoicePicture(int format);
