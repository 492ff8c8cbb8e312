#include "ui/CFancyTab.h"

#include "ui/ControlFonts.h"
#include "ui/ControlIds.h"
#include "ui/DialogBackground.h"
#include "ui/KeyboardFocusMarks.h"
#include "platform/UiColors.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {
// The system menu colour of the outer corner pixels.
constexpr unsigned int MenuRgb = 0xF0F0F0;
constexpr int FirstTabX = 8;
constexpr int TabGap = 4;
} // namespace

CFancyTab::CFancyTab(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setFont(PointFont(QStringLiteral("Verdana"), 12));
    // Reached by Tab; the arrows then choose the tab (keyPressEvent).
    setFocusPolicy(Qt::StrongFocus);
}

bool CFancyTab::SelectFromKeyboard(int index)
{
    if (GetTabCount() == 0)
        return false;
    index = (index % GetTabCount() + GetTabCount()) % GetTabCount();
    if (index != m_selected) {
        SetCurSel(index);
        Remeasure();
        // The owner hears it as it hears a click on the tab.
        click();
    }
    return true;
}

void CFancyTab::keyPressEvent(QKeyEvent* event)
{
    const int last = GetTabCount() - 1;
    const int wanted = [&] {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: return m_selected - 1;
        case Qt::Key_Right:
        case Qt::Key_Down: return m_selected + 1;
        case Qt::Key_Home: return 0;
        case Qt::Key_End: return last;
        default: return -2;
        }
    }();
    if (wanted == -2 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        // Space and Enter do not press a tab strip: the tab is chosen already.
        if (event->key() == Qt::Key_Space)
            return event->accept();
        return QAbstractButton::keyPressEvent(event);
    }
    SelectFromKeyboard(std::clamp(wanted, 0, qMax(0, last)));
    event->accept();
}

void CFancyTab::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        return event->accept();
    QAbstractButton::keyReleaseEvent(event);
}

void CFancyTab::AttachToItem(int controlId, QWidget* dialog)
{
    if (QWidget* placeholder = FindControl(dialog, controlId); placeholder && placeholder != this) {
        setParent(placeholder->parentWidget());
        setGeometry(placeholder->geometry());
        SetControlId(placeholder, 0);
        placeholder->hide();
    } else {
        setParent(dialog);
    }
    SetControlId(this, controlId);
    show();
}

int CFancyTab::AddTab(const QString& text)
{
    m_texts.append(text);
    Remeasure();
    update();
    return GetTabCount() - 1;
}

void CFancyTab::SetTabText(int index, const QString& text)
{
    if (index < 0 || index >= GetTabCount())
        return;
    m_texts[index] = text;
    Remeasure();
    update();
}

void CFancyTab::SetCurSel(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    update();
}

int CFancyTab::SetTabHeight(int pixels)
{
    const int previous = m_tabHeight;
    m_tabHeight = pixels;
    if (GetTabCount() > 0) {
        Remeasure();
        update();
    }
    return previous;
}

CFancyTab::Measurement CFancyTab::Measure(const QVector<int>& textWidths, int minTabWidth, int padding,
                                          int clientWidth, int selected)
{
    Measurement result;
    result.selected = selected;
    result.total = 16;
    for (int textWidth : textWidths) {
        const int natural = textWidth + 2 * padding + 4;
        result.storedWidths.append(qMax(minTabWidth, natural));
        result.total += natural;
    }
    result.overflow = result.total > clientWidth;
    if (result.overflow) {
        if (result.selected < 0)
            result.selected = 0;
        // A single tab has no other tab to take from: its text is cut.
        const int others = static_cast<int>(textWidths.size()) - 1;
        result.shrink = others > 0 ? (result.total - clientWidth + 16) / others : 0;
    }
    return result;
}

void CFancyTab::Remeasure()
{
    const QFontMetrics metrics(font());
    QVector<int> textWidths;
    for (const QString& text : m_texts)
        textWidths.append(metrics.horizontalAdvance(text));
    // A strip that has not been given its size yet (a layout sizes it when
    // the dialog is shown) has no width to overflow.
    const int clientWidth = testAttribute(Qt::WA_Resized) ? width() : std::numeric_limits<int>::max();
    const Measurement measured = Measure(textWidths, m_minTabWidth, m_padding, clientWidth, m_selected);
    m_widths = measured.storedWidths;
    m_overflow = measured.overflow;
    m_shrink = measured.shrink;
    m_selected = measured.selected;
}

int CFancyTab::EffectiveWidth(int index) const
{
    const int stored = m_widths.value(index);
    return (m_overflow && index != m_selected) ? stored - m_shrink : stored;
}

QVector<QPair<int, int>> CFancyTab::TabSpans() const
{
    QVector<QPair<int, int>> spans;
    int x = FirstTabX;
    for (int i = 0; i < GetTabCount(); ++i) {
        spans.append({x, EffectiveWidth(i)});
        x += EffectiveWidth(i) + TabGap;
    }
    return spans;
}

int CFancyTab::HitTest(int x) const
{
    // The same places as painting: a tab spans from its left outline to its
    // right outline; the gaps between tabs belong to none.
    const QVector<QPair<int, int>> spans = TabSpans();
    for (int i = 0; i < spans.size(); ++i)
        if (x >= spans[i].first && x <= spans[i].first + spans[i].second)
            return i;
    return -1;
}

void CFancyTab::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int hit = HitTest(static_cast<int>(event->position().x()));
        if (hit >= 0 && hit != m_selected) {
            m_selected = hit;
            repaint();
        }
    }
    QAbstractButton::mousePressEvent(event);
}

void CFancyTab::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    QAbstractButton::mouseDoubleClickEvent(event);
}

void CFancyTab::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (GetTabCount() > 0)
        Remeasure();
}

void CFancyTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int W = width(), H = height();
    const QColor background = DialogBackgroundOf(this);
    painter.fillRect(rect(), background);
    painter.setPen(ColorFromRgb(0xA5A2A5));
    painter.drawLine(0, H - 2, W - 1, H - 2);
    painter.setPen(Qt::white);
    painter.drawLine(0, H - 1, W - 1, H - 1);

    const QFontMetrics metrics(font());
    painter.setFont(font());
    const QVector<QPair<int, int>> spans = TabSpans();
    for (int i = 0; i < spans.size(); ++i) {
        const int x = spans[i].first;
        const int r = x + spans[i].second;
        const bool selected = i == m_selected;
        if (selected)
            painter.fillRect(QRect(QPoint(x, 0), QPoint(r - 1, H - 1)), background);
        else
            painter.fillRect(QRect(QPoint(x, 1), QPoint(r - 1, H - 3)), ColorFromRgb(0xD2D2D2));
        painter.setPen(ColorFromRgb(0xA5A2A5));
        painter.drawLine(x, 0, x, H - 3);
        painter.drawLine(x, 0, r - 1, 0);
        painter.drawLine(r, 0, r, H - 3);

        const unsigned int corner1 = selected ? 0xC1C9D0 : 0xCAC8CA;
        const unsigned int corner2 = selected ? 0xA3A9B2 : 0xACA9AC;
        const unsigned int corner3 = selected ? 0x7DA4C1 : 0xA5A2A5;
        auto dot = [&](int px, int py, unsigned int rgb) {
            painter.setPen(ColorFromRgb(rgb));
            painter.drawPoint(px, py);
        };
        dot(x, 0, MenuRgb);
        dot(r, 0, MenuRgb);
        for (const auto& [px, py] : {QPair{x, 1}, {x + 1, 0}, {r, 1}, {r - 1, 0}})
            dot(px, py, corner1);
        for (const auto& [px, py] : {QPair{x, 2}, {x + 2, 0}, {r, 2}, {r - 2, 0}})
            dot(px, py, corner2);
        dot(x + 1, 1, corner3);
        dot(r - 1, 1, corner3);

        const QRect box = TextBox(i, x, metrics);
        painter.setPen(ColorFromRgb(selected ? 0x4687AD : 0x646464));
        painter.drawText(box, Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip,
                         ElideToFit(metrics, m_texts[i], box.width()));
        if (selected)
            DrawFocusMark(painter, *this, QRect(QPoint(x + 2, 2), QPoint(r - 2, H - 4)));
    }
}

QRect CFancyTab::TextBox(int index, int x, const QFontMetrics& metrics) const
{
    const int textWidth = metrics.horizontalAdvance(m_texts[index]);
    const int top = (height() - metrics.height()) / 2;
    if (m_overflow && index != m_selected)
        return QRect(x + m_padding / 2, top, textWidth + m_padding - m_shrink, metrics.height());
    return QRect(x + (m_widths[index] - textWidth) / 2, top, textWidth, metrics.height());
}

QString CFancyTab::TabText(int index) const
{
    return index >= 0 && index < GetTabCount() ? m_texts[index] : QString();
}

QString CFancyTab::ShownTabText(int index) const
{
    if (index < 0 || index >= GetTabCount())
        return {};
    const QFontMetrics metrics(font());
    return ElideToFit(metrics, m_texts[index], TextBox(index, TabSpans()[index].first, metrics).width());
}
