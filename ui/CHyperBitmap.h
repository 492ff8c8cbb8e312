#pragma once
// A clickable picture (a link): the parent's background and the picture at
// its own size at the top left, the hand cursor, and a standard tooltip.
#include "platform/picture/Picture.h"

#include <QAbstractButton>

class CHyperBitmap : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CHyperBitmap(QWidget* parent = nullptr);

    // GIF or PNG names only.
    bool LoadResourceImage(const QString& name);
    void SetHandCursor(bool on);
    void SetTooltipText(const QString& text);
    const Picture& GetImage() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture m_picture;
};
