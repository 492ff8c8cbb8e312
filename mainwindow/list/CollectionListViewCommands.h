#pragma once
// The commands of the main list: the Sort menu (columns, Reverse Sort Order,
// the secondary title column, the collection sub-orders), Refresh (F5), Show collections, the Random movie commands and the Home and
// Right keys. They act on
// the shown row list and keep the current movie selected through a sort.
// Registered with the dispatch point at construction.
#include <QObject>
#include <functional>

class CollectionListView;
class CommandDispatch;

class CollectionListViewCommands : public QObject
{
    Q_OBJECT
public:
    CollectionListViewCommands(CollectionListView& view, CommandDispatch& dispatch,
                               QObject* parent = nullptr);
    ~CollectionListViewCommands() override;

    // The sort command: sorts the shown list (the direction rule of
    // SortRows), refreshes the list and selects the row of the movie that was
    // current before. The owner connects the list's header clicks
    // (CollectionListView::columnClicked) to it, once.
    void SortByColumn(int column, bool keepDirection, bool force);
    // Sorts the shown list by SortColumn, keeping the direction, and selects
    // the current movie's row again (row 0 without one).
    void SortCurrentView();
    // The list takes the shown list's row count and its colours again;
    // then listRefreshed.
    void RefreshList();
    // F5: the collection view or the all-movies list built again, sorted, refreshed.
    void OnRefresh();
    // "Show collections": grouping flipped, the all-movies list rebuilt,
    // sorted and refreshed, row 0 selected.
    void ToggleCollectionGroups();
    // A random row of the shown list (unseen only with OnlyUnseenRandom);
    // false with a message when there is none to pick.
    bool OnRandomMovie();
    // Home and Right (also with Shift): a focused edit box gets the key;
    // otherwise Home goes to the list, or to the bookshelf while it is the
    // view, and Right moves the bookshelf's focus while it is the view.
    void OnHomeKey(Qt::KeyboardModifiers modifiers);
    void OnRightKey(Qt::KeyboardModifiers modifiers);

    // Hooks of the main window (all optional).
    std::function<void()> listRefreshed;          // title, bookshelf, counts
    std::function<void()> showDetailsForRandom;   // details panel shown for a random pick
    std::function<void()> restartIdleTimer;
    std::function<void()> bookshelfHome;  // first item, scroll bar to 0
    std::function<void()> bookshelfRight; // one item to the right

private:
    void SelectMovie(int movie);

    CollectionListView& m_view;
    CommandDispatch& m_dispatch;
};
