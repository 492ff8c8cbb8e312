/*
 * Builds the toolbar's three popup menus from constant tables of command ids, on the actions that
 * the dispatcher hands out for those ids. The constructor lays out the Filter and Sort menus once,
 * while the Database menu stays empty until FillDatabaseMenu runs, which Retranslate also does at
 * its end. Retranslate stores the built-in English texts on its first run and then sets the texts
 * of the current language. UpdateCheckMarks copies a state snapshot onto the actions of one menu
 * and is meant to run before that menu opens.
 */
#include "mainwindow/frame/MainMenus.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/ColumnTexts.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <array>

namespace {

// Used for the Filter menu and for the Collections submenu. The submenu's table has no separators,
// so the loops over it do not test for command 0.
struct MenuItem
{
    int command;    // 0: a separator
    int textNumber; // 0: none
};

// The Filter menu in its order; the text numbers translate it by position.
constexpr std::array<MenuItem, 27> kFilterMenu = {{
    {32788, 3606}, {32784, 3602}, {32782, 3603}, {32863, 3615}, {32982, 3621}, {32951, 3619},
    {0, 0},
    {32819, 3610}, {32785, 3604}, {32786, 3605},
    {0, 0},
    {32790, 3607}, {32884, 3616}, {32885, 3617},
    {0, 0},
    {32976, 3620},
    {0, 0},
    {32813, 3608}, {32814, 3609}, {32941, 3618}, {32850, 3611}, {32860, 3613}, {32861, 3614},
    {0, 0},
    {Cmd::HideAdult, 5308},
    {0, 0},
    {Cmd::InvertSelection, 3612},
}};

// The sort commands of the Sort menu's first fourteen items and the column
// whose caption names each item.
struct SortItem
{
    int command;
    int captionColumn;
};
constexpr std::array<SortItem, 14> kSortItems = {{
    {32845, 0}, {32844, 1}, {32846, 2}, {32847, 6}, {32849, 4}, {32851, 3}, {32858, 5},
    {32853, 8}, {32959, 49}, {32854, 26}, {32953, 50}, {32855, 13}, {32921, 24}, {32948, 48},
}};

// Each id here needs an entry in the command table: UpdateCheckMarks reads the argument of the
// entry that FindCommand returns and compares it with the current mode.
constexpr std::array<MenuItem, 5> kGroupSortItems = {{
    {Cmd::GroupSortTitle, 3754}, {Cmd::GroupSortNumber, 3755}, {Cmd::GroupSortYearUp, 3756},
    {Cmd::GroupSortYearDown, 3757}, {Cmd::GroupSortNone, 3758},
}};

constexpr int kReverseText = 3752;
constexpr int kSecondaryText = 3751;
constexpr int kCollectionsText = 3753;

// A negative index means that the language table has no such text. TakeEnglish and Translate both
// ask first, so an unknown number leaves the table and the menu as they are.
bool Registered(int number)
{
    return LanguageTable::Instance().FindTextIndex(number) >= 0;
}

// An empty text is not stored, so an action without a caption cannot blank the English entry.
void TakeEnglish(int number, const QString& text)
{
    if (Registered(number) && !text.isEmpty())
        LanguageTable::Instance().SetEnglishText(number, text);
}

// When the number is not registered the action keeps the text it has, which may be the built-in
// English one.
void Translate(QAction* action, int number)
{
    if (action && Registered(number))
        action->setText(GetText(number));
}

} // namespace

MainMenus::MainMenus(CommandDispatch& dispatch, QWidget* parent) : m_dispatch(dispatch)
{
    m_filter = new QMenu(parent);
    for (const MenuItem& item : kFilterMenu) {
        if (item.command == 0) {
            // A separator is an action too. It keeps m_filter->actions() in step with kFilterMenu,
            // which Retranslate relies on: entry 6 is a separator in both, so entry 7 is command
            // 32819 in both.
            m_filter->addSeparator();
            continue;
        }
        QAction* action = m_dispatch.Action(item.command);
        // UpdateCheckMarks can show a mark only on a checkable action. Triggering such an action
        // also flips its mark, so the marks have to be set again from the state before the next
        // opening.
        action->setCheckable(true);
        m_filter->addAction(action);
    }

    m_sort = new QMenu(parent);
    for (const SortItem& item : kSortItems) {
        QAction* action = m_dispatch.Action(item.command);
        action->setCheckable(true);
        m_sort->addAction(action);
    }
    m_sort->addSeparator();
    m_dispatch.Action(Cmd::ReverseSort)->setCheckable(true);
    m_sort->addAction(m_dispatch.Action(Cmd::ReverseSort));
    m_sort->addSeparator();
    m_dispatch.Action(Cmd::SecondarySort)->setCheckable(true);
    m_sort->addAction(m_dispatch.Action(Cmd::SecondarySort));
    // The title given here is the English text that Retranslate stores under kCollectionsText.
    m_groupSort = new QMenu(QStringLiteral("Collections"), m_sort);
    for (const MenuItem& item : kGroupSortItems) {
        QAction* action = m_dispatch.Action(item.command);
        action->setCheckable(true);
        m_groupSort->addAction(action);
    }
    m_sort->addMenu(m_groupSort);

    m_database = new QMenu(parent);
}

// Nothing is deleted here: the parent widget owns the menus, and m_sort owns the Collections
// submenu.
MainMenus::~MainMenus() = default;

QMenu* MainMenus::MenuOfButton(int buttonId) const
{
    switch (buttonId) {
    case Cmd::FilterButton: return m_filter;
    case Cmd::SortButton: return m_sort;
    case Cmd::DatabaseButton: return m_database;
    default: return nullptr;
    }
}

void MainMenus::FillDatabaseMenu(const QStringList& names)
{
    // Emptying the menu first keeps old names from staying behind when the new list is shorter.
    m_database->clear();
    // Both ends of the id range count, hence the + 1. With 101 ids, 150 names give 101 items and
    // the last 49 are left out.
    const int count = std::min<int>(names.size(), Cmd::DatabaseLast - Cmd::DatabaseFirst + 1);
    for (int i = 0; i < count; ++i) {
        QAction* action = m_dispatch.Action(Cmd::DatabaseFirst + i);
        action->setCheckable(true);
        // Only a "*" in first place gets the translated default name; in a later place it is shown
        // as it stands.
        action->setText(i == 0 && names[0] == QStringLiteral("*") ? GetText(SharedText::DefaultDatabase)
                                                                  : names[i]);
        m_database->addAction(action);
    }
}

void MainMenus::InstallAccelerators(QWidget* window)
{
    // A shortcut works through the widgets its action is added to, so a command that is in no menu
    // can be reached by its keys only after this.
    for (const CommandEntry& entry : CommandTable())
        if (entry.keys && entry.kind == CommandKind::Command)
            window->addAction(m_dispatch.Action(entry.id));
}

void MainMenus::Retranslate(const QStringList& databaseNames)
{
    const QList<QAction*> filterActions = m_filter->actions();
    // The English texts can be taken only once, before the first translation. Later the actions
    // hold translated texts, and taking those would overwrite the English entries.
    if (!m_filterTextsTaken) {
        for (int i = 0; i < int(kFilterMenu.size()) && i < filterActions.size(); ++i)
            if (kFilterMenu[i].textNumber != 0)
                TakeEnglish(kFilterMenu[i].textNumber, filterActions[i]->text());
        m_filterTextsTaken = true;
    }
    for (int i = 0; i < int(kFilterMenu.size()) && i < filterActions.size(); ++i)
        if (kFilterMenu[i].textNumber != 0)
            Translate(filterActions[i], kFilterMenu[i].textNumber);

    QAction* reverse = m_dispatch.Action(Cmd::ReverseSort);
    QAction* secondary = m_dispatch.Action(Cmd::SecondarySort);
    if (!m_sortTextsTaken) {
        TakeEnglish(kReverseText, reverse->text());
        TakeEnglish(kSecondaryText, secondary->text());
        TakeEnglish(kCollectionsText, m_groupSort->title());
        m_sortTextsTaken = true;
    }
    // These items have no text number of their own. Each combines text 3750 with the caption of
    // its column, so command 32847 is named after column 6.
    for (const SortItem& item : kSortItems)
        m_dispatch.Action(item.command)
            ->setText(FormatText(3750, QStringLiteral("%s"),
                                 GetColumnCaption(item.captionColumn, true, false)));
    Translate(reverse, kReverseText);
    Translate(secondary, kSecondaryText);
    if (Registered(kCollectionsText))
        m_groupSort->setTitle(GetText(kCollectionsText));
    for (const MenuItem& item : kGroupSortItems)
        Translate(m_dispatch.Action(item.command), item.textNumber);

    // The menu is refilled because its first item may be the default name, which depends on the
    // language.
    FillDatabaseMenu(databaseNames);
}

void MainMenus::UpdateCheckMarks(int buttonId, const ToolbarMenuState& state)
{
    switch (buttonId) {
    case Cmd::DatabaseButton: {
        const QList<QAction*> items = m_database->actions();
        // FillDatabaseMenu adds no separators, so an item's position is the database's position. A
        // currentDatabase outside the list leaves all items unmarked.
        for (int i = 0; i < items.size(); ++i)
            items[i]->setChecked(i == state.currentDatabase);
        break;
    }
    case Cmd::FilterButton:
        for (const MenuItem& item : kFilterMenu) {
            if (item.command == 0)
                continue;
            QAction* action = m_dispatch.Action(item.command);
            // This item is a switch of its own and can be marked together with the current filter;
            // the others are compared with the one current filter.
            if (item.command == Cmd::HideAdult)
                action->setChecked(state.hideAdultContent);
            else
                action->setChecked(FindCommand(item.command)->argument == state.currentFilter);
        }
        // Both conditions are needed, so shown results alone do not enable a command that the
        // dispatcher reports as unavailable.
        m_dispatch.Action(Cmd::InvertSelection)
            ->setEnabled(m_dispatch.IsAvailable(Cmd::InvertSelection) && state.resultsShown);
        break;
    case Cmd::SortButton:
        for (const SortItem& item : kSortItems)
            m_dispatch.Action(item.command)
                ->setChecked(FindCommand(item.command)->argument == state.sortColumn);
        m_dispatch.Action(Cmd::SecondarySort)->setChecked(state.sortSecondaryColumn);
        m_dispatch.Action(Cmd::ReverseSort)->setChecked(state.sortDirection == 1);
        // With grouping off only GroupSortNone is marked, whatever mode is stored. With grouping
        // on and mode 2, the item whose argument is 2 is marked and GroupSortNone is not.
        for (const MenuItem& item : kGroupSortItems) {
            const int mode = FindCommand(item.command)->argument;
            m_dispatch.Action(item.command)
                ->setChecked(item.command == Cmd::GroupSortNone
                                 ? !state.useGroupsWhenSortingTitles
                                 : state.useGroupsWhenSortingTitles && mode == state.sortInGroupsMode);
        }
        break;
    default:
        break;
    }
}
