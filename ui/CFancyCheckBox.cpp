#include "ui/CFancyCheckBox.h"

#include "ui/DrawingHelpers.h"
#include "platform/UiColors.h"

#include <QPainter>

CFancyCheckBox::CFancyCheckBox(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void CFancyCheckBox::Toggle()
{
    SetChecked(!m_checked);
}

void CFancyCheckBox::SetChecked(bool checked)
{
    m_checked = checked;
    repaint();
}

void CFancyCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromRgb(DarkBackgroundRgb));
    DrawDarkCheckBox(painter, (width() - 22) / 2, (height() - 22) / 2, m_checked);
}
