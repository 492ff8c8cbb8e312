/*
 * Makes a label act as a link: SetLink stores the target, and a left release hands it to
 * OpenWithShell and reports the result through activated.
 */
#include "ui/CHyperLink.h"

#include "platform/ShellOpen.h"

#include <QMouseEvent>

CHyperLink::CHyperLink(QWidget* parent) : QLabel(parent)
{
    // Keeps markup in a text from being interpreted.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(colours);
    setFocusPolicy(Qt::NoFocus);
}

void CHyperLink::SetLink(const QString& text, const QString& target)
{
    setText(text);
    m_target = target;
    setToolTip(target);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the label before the release cancels the click; other buttons go on to QLabel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit activated(OpenWithShell(m_target));
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CHyperLink::enterEvent(QEnterEvent* event)
{
    SetUnderlined(true);
    QLabel::enterEvent(event);
}

void CHyperLink::leaveEvent(QEvent* event)
{
    SetUnderlined(false);
    QLabel::leaveEvent(event);
}

void CHyperLink::SetUnderlined(bool on)
{
    QFont shown = font();
    shown.setUnderline(on);
    setFont(shown);
}
