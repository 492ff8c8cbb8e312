#pragma once
// The toolbar's row fitted to the window: every button as wide as its
// caption needs in the button's own font, side by side from the left up to
// the Exit button; the buttons that do not fit are hidden and offered, in
// their order, in the menu of a chevron button at the end of the row. A
// menu item runs what its button runs (a button with a drop-down menu
// becomes a submenu) and is enabled exactly when its button is.
#include <QObject>
#include <QRect>
#include <QVector>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

// Where the buttons go: widths in row order, the row's left edge, the
// right limit (nothing may reach it) and the gap between two buttons.
// count: how many buttons from the start are shown; chevronLeft: where the
// chevron stands when count is below the number of buttons (else -1).
struct ToolbarRowFit
{
    QVector<int> lefts;
    int count = 0;
    int chevronLeft = -1;
};
ToolbarRowFit FitToolbarRow(const QVector<int>& widths, int left, int limit, int gap, int chevronWidth);

// The width that shows the button's whole caption and icon, at least minimum.
int ToolbarButtonWidth(const QToolButton& button, int minimum);

class ToolbarOverflow : public QObject
{
    Q_OBJECT
public:
    explicit ToolbarOverflow(QWidget* parent);

    QToolButton* Button() const { return m_button; }
    QMenu* Menu() const { return m_menu; }
    // The buttons offered in the menu, in order (none: the chevron is idle).
    void SetHiddenButtons(const QVector<QToolButton*>& buttons);
    const QVector<QToolButton*>& HiddenButtons() const { return m_hidden; }

    // A drop-down menu's button stops looking pressed or hovered once its
    // menu has closed and the pointer is elsewhere.
    static void ReleaseAfterMenu(QToolButton* button, QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();
    QAction* ActionOf(QToolButton* button);

    QToolButton* m_button;
    QMenu* m_menu;
    QVector<QToolButton*> m_hidden;
    QVector<QPair<QToolButton*, QAction*>> m_actions;
};
