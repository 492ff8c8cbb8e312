/*
 * Works out which toolbar buttons fit in the row and offers the rest in a chevron menu.
 * FitToolbarRow only calculates; the caller places the buttons and passes those left over to
 * SetHiddenButtons. The menu is rebuilt from that list each time it is about to show, with one
 * lasting action per button.
 */
#include "mainwindow/frame/ToolbarRow.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

ToolbarRowFit FitToolbarRow(const QVector<int>& widths, int left, int limit, int gap, int chevronWidth)
{
    ToolbarRowFit fit;
    int x = left;
    for (const int width : widths) {
        fit.lefts << x;
        x += width + gap;
    }
    const auto rightOf = [&](int i) { return fit.lefts[i] + widths[i]; };
    const int n = static_cast<int>(widths.size());
    if (n == 0 || rightOf(n - 1) <= limit) {
        fit.count = n;
        return fit;
    }
    // The chevron takes the end of the row.
    const int shortLimit = limit - chevronWidth - gap;
    // Example: widths 50, 60, 70, left 10, limit 180, gap 5 and chevron 20 give lefts 10, 65, 130.
    // The last button would end at 200, so the limit drops to 155; two buttons fit and the chevron
    // stands at 130.
    while (fit.count < n && rightOf(fit.count) <= shortLimit)
        ++fit.count;
    fit.chevronLeft = fit.count > 0 ? rightOf(fit.count - 1) + gap : left;
    return fit;
}

int ToolbarButtonWidth(const QToolButton& button, int minimum)
{
    return std::max(minimum, button.sizeHint().width());
}

ToolbarOverflow::ToolbarOverflow(QWidget* parent)
    : QObject(parent), m_button(new QToolButton(parent)), m_menu(new QMenu(m_button))
{
    m_button->setObjectName(QStringLiteral("toolbarOverflow"));
    m_button->setText(QStringLiteral("\u00bb"));
    m_button->setToolTip(QStringLiteral("\u2026"));
    m_button->setAccessibleName(QStringLiteral("More toolbar commands"));
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setMenu(m_menu);
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->hide();
    connect(m_menu, &QMenu::aboutToShow, this, [this] { Rebuild(); });
    ReleaseAfterMenu(m_button, m_menu);
}

void ToolbarOverflow::SetHiddenButtons(const QVector<QToolButton*>& buttons)
{
    m_hidden = buttons;
    QStringList names;
    for (QToolButton* button : buttons)
        names << button->text();
    m_button->setToolTip(names.join(QStringLiteral(", ")));
}

QAction* ToolbarOverflow::ActionOf(QToolButton* button)
{
    for (const auto& [owner, action] : std::as_const(m_actions))
        if (owner == button)
            return action;
    // The action is made once per button and reused, so repeated rebuilds do not connect the click
    // twice. A button with a menu gets no click, since its item opens the submenu.
    auto* action = new QAction(this);
    if (!button->menu())
        connect(action, &QAction::triggered, button, [button] { button->click(); });
    button->installEventFilter(this);
    m_actions.append({button, action});
    return action;
}

void ToolbarOverflow::Rebuild()
{
    m_menu->clear();
    for (QToolButton* button : std::as_const(m_hidden)) {
        QAction* action = ActionOf(button);
        action->setText(button->text());
        action->setIcon(button->icon());
        action->setEnabled(button->isEnabled());
        action->setMenu(button->menu());
        m_menu->addAction(action);
    }
}

bool ToolbarOverflow::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps an item right while the menu is open, when no rebuild takes place.
    if (event->type() == QEvent::EnabledChange) {
        for (const auto& [owner, action] : std::as_const(m_actions))
            if (owner == watched)
                action->setEnabled(owner->isEnabled());
    }
    return QObject::eventFilter(watched, event);
}

void ToolbarOverflow::ReleaseAfterMenu(QToolButton* button, QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToHide, button, [button] {
        button->setDown(false);
        // The hover state is cleared only when the pointer has left the button; otherwise the
        // highlight stays.
        if (!button->rect().contains(button->mapFromGlobal(QCursor::pos())))
            button->setAttribute(Qt::WA_UnderMouse, false);
        button->update();
    });
}
