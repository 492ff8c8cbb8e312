#pragma once
// The bookshelf's place in the main window while the shelf shows no cases:
// the bookshelf background picture, repeated over the whole area.
#include <QWidget>

class ShelfPlaceholder : public QWidget
{
    Q_OBJECT
public:
    explicit ShelfPlaceholder(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
