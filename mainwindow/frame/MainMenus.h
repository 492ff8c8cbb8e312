#pragma once
// The popup menus of the main window's toolbar (Filter, Sort with its
// Collections submenu, Database) and its accelerator keys, built from the
// command table on the actions of the dispatch point.
#include <QStringList>

class CommandDispatch;
class QMenu;
class QWidget;

// What the check marks of the toolbar menus follow.
struct ToolbarMenuState
{
    int currentFilter = 34;
    bool resultsShown = false;
    bool hideAdultContent = false;
    int sortColumn = 0;
    int sortDirection = 1;
    bool sortSecondaryColumn = false;
    bool useGroupsWhenSortingTitles = true;
    int sortInGroupsMode = 0;
    int currentDatabase = 0;
};

class MainMenus
{
public:
    // The menus are children of parent.
    MainMenus(CommandDispatch& dispatch, QWidget* parent);
    ~MainMenus();

    QMenu* FilterMenu() const { return m_filter; }
    QMenu* SortMenu() const { return m_sort; }
    QMenu* GroupSortMenu() const { return m_groupSort; }
    QMenu* DatabaseMenu() const { return m_database; }
    // The menu of a toolbar button (1058, 1065, 129); null for another id.
    QMenu* MenuOfButton(int buttonId) const;

    // One item per database name, command 33000 + position; a first name "*"
    // shows text 5169 "Default". At most 101 items.
    void FillDatabaseMenu(const QStringList& names);

    // Adds every command that has keys to the window, so that its keys work
    // while the window is active (and no modal dialog is open over it).
    void InstallAccelerators(QWidget* window);

    // Menu texts in the current user-interface language; the first call
    // takes the English texts of the numbered items from the menus.
    void Retranslate(const QStringList& databaseNames);

    // Check marks (and the enabled state of the filter items that depend on
    // shown results) before a button's menu opens.
    void UpdateCheckMarks(int buttonId, const ToolbarMenuState& state);

private:
    CommandDispatch& m_dispatch;
    QMenu* m_filter = nullptr;
    QMenu* m_sort = nullptr;
    QMenu* m_groupSort = nullptr;
    QMenu* m_database = nullptr;
    bool m_filterTextsTaken = false;
    bool m_sortTextsTaken = false;
};
