/*
 * Keeps one text and repaints it whole on each change; the block is measured first so that it can
 * be centred.
 */
#include "ui/CFancyText.h"

#include "ui/DialogBackground.h"

#include <QPainter>

CFancyText::CFancyText(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFancyText::setText(const QString& text)
{
    m_text = text;
    update();
}

void CFancyText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogBackgroundOf(this));
    painter.setFont(font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRect measured = painter.boundingRect(rect(), flags, m_text);
    // A text 40 high in a widget of 100 moves down by 30.
    const QRect block = rect().translated(0, (height() - measured.height()) / 2);
    painter.setPen(Qt::black);
    painter.drawText(block, flags, m_text);
}
