#include "ui/CFancyScrollBar.h"

#include "ui/DrawingHelpers.h"
#include "platform/UiColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>

CFancyScrollBar::CFancyScrollBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateCursor();
}

void CFancyScrollBar::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    UpdateCursor();
    update();
}

void CFancyScrollBar::SetPageSize(int page)
{
    m_page = page;
    UpdateCursor();
    update();
}

void CFancyScrollBar::SetPos(int position)
{
    m_position = position;
    update();
}

void CFancyScrollBar::SetBackgroundColor(unsigned int rgb)
{
    m_backgroundRgb = rgb;
    update();
}

void CFancyScrollBar::SetThumbColor(unsigned int rgb)
{
    m_thumbRgb = rgb;
    update();
}

void CFancyScrollBar::SetStepActions(bool on)
{
    m_stepActions = on;
    setFocusPolicy(on ? Qt::ClickFocus : Qt::NoFocus);
}

void CFancyScrollBar::UpdateCursor()
{
    if (Scrollable())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

QPair<int, int> CFancyScrollBar::ThumbSpan(int position, int page, int minimum, int maximum,
                                           int length, int dragPixel)
{
    const float range = static_cast<float>(maximum - minimum);
    const int start = dragPixel >= 0
        ? qMax(6, dragPixel)
        : static_cast<int>(qMax(6.0f, static_cast<float>(position) * static_cast<float>(length) / range));
    int end = static_cast<int>(static_cast<float>(page) / range * static_cast<float>(length)
                               + static_cast<float>(start));
    int first = start;
    if (end - first < 30)
        end = first + 30;
    if (end >= length - 4) {
        const int span = end - first;
        end = length - 6;
        first = end - span;
    }
    return {first, end};
}

void CFancyScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromRgb(m_backgroundRgb));
    if (!Scrollable())
        return;
    const auto [start, end] = ThumbSpan(m_position, m_page, m_minimum, m_maximum, Length(),
                                        m_useDragPixel ? m_dragPixel : -1);
    m_useDragPixel = false;
    const QColor thumb = ColorFromRgb(m_thumbRgb);
    if (IsHorizontal()) {
        const int top = (height() - 9) / 2;
        FillRoundedRect(painter, start, top, end, top + 9, 4, thumb);
    } else {
        const int left = (width() - 9) / 2;
        FillRoundedRect(painter, left, start, left + 9, end, 4, thumb);
    }
}

int CFancyScrollBar::Along(const QPointF& point) const
{
    return static_cast<int>(IsHorizontal() ? point.x() : point.y());
}

void CFancyScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !Scrollable())
        return;
    // The thumb is where it is drawn (with its minimum length and its
    // shift away from the end), so a press on the visible thumb never pages.
    const auto [start, end] = ThumbSpan(m_position, m_page, m_minimum, m_maximum, Length());
    const int p = Along(event->position());
    if (m_stepActions && (p < start || p > end)) {
        emit scrolled(p < start ? PageUp : PageDown, m_position);
        return;
    }
    if (p < start)
        m_position -= m_page;
    else if (p > end)
        m_position += m_page;
    m_position = qBound(m_minimum, m_position, m_maximum);
    m_dragging = true;
    repaint();
    emit scrolled(ThumbPosition, m_position);
}

void CFancyScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const int length = Length();
    const int thumb = static_cast<int>(static_cast<float>(m_page) / Range() * static_cast<float>(length));
    const int a = Along(event->position()) - thumb / 2;
    m_dragPixel = qMax(0, a);
    m_useDragPixel = true;
    m_position = qBound(m_minimum,
                        static_cast<int>(static_cast<float>(a) / static_cast<float>(length) * Range()),
                        m_maximum);
    repaint();
    emit scrolled(ThumbTrack, m_position);
}

void CFancyScrollBar::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    repaint();
}

void CFancyScrollBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateCursor();
}

void CFancyScrollBar::wheelEvent(QWheelEvent* event)
{
    if (!m_stepActions || !Scrollable()) {
        QWidget::wheelEvent(event);
        return;
    }
    const QPoint angle = event->angleDelta();
    m_wheelDelta += angle.y() != 0 ? angle.y() : angle.x();
    event->accept();
    // Turning the wheel away from the user (a positive delta) moves back.
    while (m_wheelDelta >= 120) {
        m_wheelDelta -= 120;
        emit scrolled(LineUp, m_position);
    }
    while (m_wheelDelta <= -120) {
        m_wheelDelta += 120;
        emit scrolled(LineDown, m_position);
    }
}

void CFancyScrollBar::keyPressEvent(QKeyEvent* event)
{
    if (!m_stepActions || !Scrollable()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: emit scrolled(LineUp, m_position); break;
    case Qt::Key_Right:
    case Qt::Key_Down: emit scrolled(LineDown, m_position); break;
    case Qt::Key_PageUp: emit scrolled(PageUp, m_position); break;
    case Qt::Key_PageDown: emit scrolled(PageDown, m_position); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}
