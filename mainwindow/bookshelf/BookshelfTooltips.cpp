/*
 * Shows a title balloon or a movie card for the case under a resting pointer and takes it away
 * once the pointer leaves. The event filter starts the delay timer, OnDelayTimer picks the movie
 * and calls Show, and OnHideTimer then checks at intervals whether the tooltip may stay.
 * m_lastPoint remembers where the pointer was when a tooltip was closed from outside, so that it
 * does not reappear under a pointer that has not moved.
 */
#include "mainwindow/bookshelf/BookshelfTooltips.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "ui/CFancyToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

BookshelfTooltips::BookshelfTooltips(CBookShelf* shelf) : QObject(shelf), m_shelf(shelf)
{
    m_delayTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &BookshelfTooltips::OnDelayTimer);
    connect(&m_hideTimer, &QTimer::timeout, this, &BookshelfTooltips::OnHideTimer);
    shelf->installEventFilter(this);
    // Every move, page and scroll of the shelf closes the tooltip first.
    connect(shelf, &CBookShelf::SelectionChanged, this, &BookshelfTooltips::HideTooltip);
    connect(shelf, &CBookShelf::ScrollChanged, this, &BookshelfTooltips::HideTooltip);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            HideTooltip();
    });
}

BookshelfTooltips::~BookshelfTooltips()
{
    // Deleted directly and not later; the guarded pointers are null if the widgets are already
    // gone.
    delete m_card.data();
    delete m_simple.data();
}

void BookshelfTooltips::SetPointerSource(std::function<QPoint()> source)
{
    m_pointer = std::move(source);
}

void BookshelfTooltips::EnableTooltips(bool on)
{
    m_enabled = on;
    if (!on)
        HideTooltip();
}

void BookshelfTooltips::HideTooltip()
{
    // With nothing shown this returns before the timers are stopped, so a waiting delay timer runs
    // on.
    if (!m_shown)
        return;
    CloseTooltip();
    m_shown = false;
}

void BookshelfTooltips::CloseTooltip()
{
    m_delayTimer.stop();
    m_hideTimer.stop();
    DestroyShown();
    m_lastPoint = PointerInShelf();
    m_tooltipMovie = -1;
}

// Hidden at once, deleted once control is back in the event loop: the
// closing may come from inside the tooltip's own events (a click on the
// card that opens the editor) or from the toolkit's switch of the active
// window, which goes on using the window that lost the focus after it has
// told the program the application is no longer active.
void BookshelfTooltips::DestroyShown()
{
    for (QWidget* shown : {static_cast<QWidget*>(m_card.data()), static_cast<QWidget*>(m_simple.data())}) {
        if (!shown)
            continue;
        shown->hide();
        shown->deleteLater();
    }
    // Cleared now, although the widgets live until the event loop deletes them, so the card counts
    // as gone from here on.
    m_card = nullptr;
    m_simple = nullptr;
}

QPoint BookshelfTooltips::PointerInShelf() const
{
    return m_shelf->mapFromGlobal(m_pointer ? m_pointer() : QCursor::pos());
}

bool BookshelfTooltips::PointerInsideCard() const
{
    if (!m_card)
        return false;
    return m_card->frameGeometry().contains(m_pointer ? m_pointer() : QCursor::pos());
}

int BookshelfTooltips::MovieUnderPointer() const
{
    const QPoint p = PointerInShelf();
    const int position = m_shelf->HitTest(p.x(), p.y());
    return position < 0 ? -1 : GetMovieOfRow(position);
}

bool BookshelfTooltips::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_shelf || !m_enabled)
        return false;
    const AppSettings& settings = Settings();
    if (event->type() == QEvent::MouseMove) {
        // Each such move restarts the full delay, so the timer fires only after the pointer has
        // rested.
        if (!settings.ToolTipOnRightClick && QApplication::activeWindow() == m_shelf->window())
            m_delayTimer.start(std::max(0, settings.ToolTipDelay));
    } else if (event->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (settings.ToolTipOnRightClick)
            QTimer::singleShot(0, this, &BookshelfTooltips::OnDelayTimer); // after the shelf has selected
        else
            m_delayTimer.stop();
    }
    // The event is only watched; the shelf still handles it for its own selection.
    return false;
}

void BookshelfTooltips::OnDelayTimer()
{
    m_delayTimer.stop();
    // Only while no dialog or menu of the main window is open.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!m_enabled || (modal && modal != m_shelf->window()) || QApplication::activePopupWidget())
        return;
    const QPoint p = PointerInShelf();
    if (p.y() >= m_shelf->height())
        return;
    // Both axes must be within 2 pixels of the last point to hold the tooltip back: after (100,
    // 50), the point (101, 51) is refused and (102, 50) passes.
    if (std::abs(p.x() - m_lastPoint.x()) < 2 && std::abs(p.y() - m_lastPoint.y()) < 2)
        return;
    if (m_card && PointerInsideCard())
        return;
    const int position = m_shelf->HitTest(p.x(), p.y());
    const int movie = position < 0 ? -1 : GetMovieOfRow(position);
    // A new movie takes down the old tooltip before the checks below, so a movie that fails them
    // leaves nothing shown.
    if (movie >= 0 && movie != m_tooltipMovie) {
        DestroyShown();
        m_tooltipMovie = -1;
        m_shown = false;
        if (Settings().ToolTipOnSelectedOnly && position != m_shelf->GetFocusItem())
            return;
        if (!Store().title[movie].isEmpty()) {
            Show(movie);
            m_tooltipMovie = movie;
            m_shown = true;
            m_hideTimer.start(std::max(0, Settings().ToolTipDelay));
        }
        return;
    }
    // The pointer is on the same movie or on none: OnHideTimer decides whether the tooltip stays.
    if (m_shown)
        OnHideTimer();
}

void BookshelfTooltips::Show(int movie)
{
    const QPoint at = m_pointer ? m_pointer() : QCursor::pos();
    if (Settings().SimpleToolTips) {
        m_simple = new CFancyToolTip(m_shelf);
        m_simple->Show(m_shelf, movie, at.x(), at.y(), true);
    } else {
        m_card = new CToolTipDialog(m_shelf, movie, at.x(), at.y(), m_actions);
    }
}

void BookshelfTooltips::OnHideTimer()
{
    m_hideTimer.stop();
    if (!m_shown)
        return;
    if (MovieUnderPointer() == m_tooltipMovie || (m_card && PointerInsideCard())) {
        m_hideTimer.start(std::max(0, Settings().ToolTipDelay));
        return;
    }
    DestroyShown();
    m_tooltipMovie = -1;
    m_shown = false;
    // Unlike CloseTooltip, leaving the movie forgets the place, so coming back to the same spot
    // can show the tooltip again.
    m_lastPoint = QPoint(0, 0);
}
