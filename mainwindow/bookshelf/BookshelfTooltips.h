#pragma once
// The bookshelf's tooltip for the movie under the pointer: with
// "SimpleToolTips" on the title in a balloon, off the movie card. The
// pointer must rest for "ToolTipDelay" on a case (timer 12344; with
// "ToolTipOnSelectedOnly" only on the focused one); while it is shown, a
// hide check repeats every "ToolTipDelay" (timer 12352) and closes it once
// the pointer has left both the movie and the card. A tooltip closed by the
// program does not come back until the pointer has moved 2 pixels.
//
// It watches the shelf's pointer events; the shelf's moves and scrolls
// close it.
#include "mainwindow/details/CToolTipDialog.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>

class CBookShelf;
#include "ui/CFancyToolTip.h"

class BookshelfTooltips : public QObject
{
    Q_OBJECT
public:
    explicit BookshelfTooltips(CBookShelf* shelf);
    ~BookshelfTooltips() override;

    // Off closes a shown tooltip; tooltips start off.
    void EnableTooltips(bool on);
    bool IsEnabled() const { return m_enabled; }
    // Closes a shown tooltip (before commands, dialogs, navigation).
    void HideTooltip();
    void CloseTooltip();

    bool IsTooltipShown() const { return m_shown; }
    bool IsMovieCardShown() const { return m_card != nullptr; }
    int TooltipMovie() const { return m_tooltipMovie; }
    CToolTipDialog* MovieCard() const { return m_card; }
    CFancyToolTip* SimpleTooltip() const { return m_simple; }

    void SetCardActions(MovieCardActions actions) { m_actions = std::move(actions); }
    // Where the pointer is, in screen coordinates (tests give their own).
    void SetPointerSource(std::function<QPoint()> source);

    // The two timers' work.
    void OnDelayTimer();
    void OnHideTimer();
    bool IsDelayTimerActive() const { return m_delayTimer.isActive(); }
    bool IsHideTimerActive() const { return m_hideTimer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint PointerInShelf() const;
    bool PointerInsideCard() const;
    int MovieUnderPointer() const;
    void Show(int movie);
    void DestroyShown();

    CBookShelf* m_shelf;
    bool m_enabled = false;
    bool m_shown = false;
    int m_tooltipMovie = -1;
    QPoint m_lastPoint;
    QTimer m_delayTimer; // 12344
    QTimer m_hideTimer;  // 12352
    QPointer<CToolTipDialog> m_card;
    QPointer<CFancyToolTip> m_simple;
    MovieCardActions m_actions;
    std::function<QPoint()> m_pointer;
};
