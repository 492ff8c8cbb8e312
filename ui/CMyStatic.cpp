#include "ui/CMyStatic.h"

#include <QMouseEvent>

CMyStatic::CMyStatic(QWidget* parent) : CMyStatic(QString(), parent)
{
}

CMyStatic::CMyStatic(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

void CMyStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
