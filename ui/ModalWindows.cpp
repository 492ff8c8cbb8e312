#include "ui/ModalWindows.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {

int ParentDepth(const QWidget* widget)
{
    int depth = 0;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        ++depth;
    return depth;
}

// The visible modal window deepest in its chain of parents; at equal depth
// the toolkit's active modal window, else the first found.
QWidget* InnermostModalWindow()
{
    QWidget* const active = QApplication::activeModalWidget();
    QWidget* innermost = nullptr;
    int innermostDepth = -1;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible() || !window->isModal())
            continue;
        const int depth = ParentDepth(window);
        if (depth > innermostDepth || (depth == innermostDepth && window == active)) {
            innermost = window;
            innermostDepth = depth;
        }
    }
    return innermost;
}

} // namespace

void CloseModalWindows()
{
    // Each round closes one window; a window that stays open ends the walk,
    // so a refusal cannot keep it going.
    for (int round = 0; round < 1000; ++round) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            if (QApplication::activePopupWidget() == popup)
                return;
            continue;
        }
        QWidget* modal = InnermostModalWindow();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (modal->isVisible())
            return;
    }
}

OwnerWindowWatch::OwnerWindowWatch(QWidget* widget)
    : m_owner(widget ? widget->window() : nullptr), m_shown(m_owner && m_owner->isVisible())
{
}

bool OwnerWindowWatch::HasClosed() const
{
    return m_shown && (!m_owner || !m_owner->isVisible());
}
