#include "ui/KeyboardFocusMarks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr const char* KeyboardFocusProperty = "kivoKeyboardFocus";

class FocusReasonFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool keyboard = event->type() == QEvent::FocusIn
                && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                    || reason == Qt::ShortcutFocusReason);
            watched->setProperty(KeyboardFocusProperty, keyboard);
            if (auto* widget = qobject_cast<QWidget*>(watched))
                widget->update();
        }
        return false;
    }
};

// A button that paints itself rather than through the style.
bool DrawnByTheProgram(const QAbstractButton& button)
{
    return !QByteArray(button.metaObject()->className()).startsWith('Q');
}

} // namespace

void MarkKeyboardFocus(QWidget& window)
{
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        // The lists of combo boxes open in windows of their own.
        if (view->window() != window.window() || !view->styleSheet().isEmpty())
            continue;
        view->setStyleSheet(QStringLiteral("QAbstractItemView:focus { border: 1px solid palette(highlight); }"));
    }
    for (QPlainTextEdit* text : window.findChildren<QPlainTextEdit*>())
        text->setTabChangesFocus(true);
    for (QTextEdit* text : window.findChildren<QTextEdit*>())
        text->setTabChangesFocus(true);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (DrawnByTheProgram(*button))
            WatchKeyboardFocus(*button);
}

void WatchKeyboardFocus(QWidget& control)
{
    if (control.findChild<FocusReasonFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    control.installEventFilter(new FocusReasonFilter(&control));
}

void DrawFocusMark(QPainter& painter, const QWidget& control, const QRect& box)
{
    if (!control.hasFocus() || !control.property(KeyboardFocusProperty).toBool())
        return;
    painter.save();
    QPen pen(control.palette().color(QPalette::Highlight));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(1, 1, -2, -2));
    painter.restore();
}
