#pragma once
// The header strip at the top of the main window: white, the header picture
// at the left when there is one, the product title in the title font
// narrowed to 76 percent, and a dark line along its bottom row.
#include <QAbstractButton>
#include <QImage>

class CCaption : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CCaption(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_header;
};
