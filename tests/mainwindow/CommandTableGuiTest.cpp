// The command table, the dispatch point and the toolbar menus built from it.
#include "app/LanguageTable.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/frame/MainMenus.h"
#include "vocabulary/VocabularyTexts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

// Checks the command table against itself and against the dispatch point and menus that use it.
// The first tests walk the table for unique numbers, keys, toolbar captions and arguments. The
// later ones build a window, a CommandDispatch and MainMenus on it, register small handlers that
// record the numbers they get, and then trigger actions, keys or direct dispatches. An action is
// enabled only while its number has a handler, so registration comes before any trigger that
// should have an effect. The texts come from the shared language table, which is loaded once for
// the whole suite.
class CommandTableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The copier is installed before the built-in texts are loaded, and the language is
        // selected last, from the loaded table.
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
        LanguageTable::Instance().SelectLanguage(0);
    }
};

// True for the kinds whose id and lastId are checked as command numbers. Menu buttons are
// included, although the count of map entries leaves them out.
bool IsNumbered(const CommandEntry& entry)
{
    return entry.kind == CommandKind::Command || entry.kind == CommandKind::CommandRange
           || entry.kind == CommandKind::MenuButton;
}

// Every command of every menu, submenus included.
QList<QAction*> MenuCommands(QMenu* menu)
{
    // Goes down into submenus depth first. The action that opens a submenu is not in the list
    // itself, only the commands inside it, and separators are dropped.
    QList<QAction*> actions;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            actions += MenuCommands(action->menu());
        else if (!action->isSeparator())
            actions.append(action);
    }
    return actions;
}

TEST_F(CommandTableTest, NumbersAreUniqueAndRangesDoNotOverlap)
{
    int mapEntries = 0;
    QSet<int> ids;
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.kind != CommandKind::MenuButton)
            ++mapEntries;
        if (!IsNumbered(entry))
            continue;
        // With a reversed range both loops below would run zero times and the entry would pass
        // unchecked, so the test stops here.
        ASSERT_LE(entry.id, entry.lastId) << entry.id;
        // The whole range is checked before any of it is inserted, so an entry is compared only
        // with the entries before it.
        for (int id = entry.id; id <= entry.lastId; ++id)
            EXPECT_FALSE(ids.contains(id)) << "command " << id << " appears twice";
        for (int id = entry.id; id <= entry.lastId; ++id)
            ids.insert(id);
        // Compares addresses: the lookup has to return the table's own entry, and both ends of a
        // range must lead to the same one.
        EXPECT_EQ(FindCommand(entry.id), &entry);
        EXPECT_EQ(FindCommand(entry.lastId), &entry);
    }
    EXPECT_EQ(mapEntries, 146 + 20); // the message map and the other context-menu items
    // 33050 is a number inside a range and is found by it, while 33101 and 0 belong to no entry
    // and give a null pointer.
    EXPECT_EQ(FindCommand(33050)->kind, CommandKind::CommandRange);
    EXPECT_EQ(FindCommand(33101), nullptr);
    EXPECT_EQ(FindCommand(0), nullptr);
}

TEST_F(CommandTableTest, EveryToolbarButtonIsACommandWithItsCaption)
{
    ASSERT_EQ(ToolbarButtons().size(), 20u);
    QSet<int> seen;
    for (const ToolbarButtonEntry& button : ToolbarButtons()) {
        EXPECT_FALSE(seen.contains(button.id));
        seen.insert(button.id);
        const CommandEntry* entry = FindCommand(button.id);
        // Stops the test before the entry is read through a null pointer.
        ASSERT_NE(entry, nullptr) << button.id;
        EXPECT_EQ(entry->source, CommandSource::Toolbar) << button.id;
        // Both names are UTF-16 pointers, so they are turned into strings; comparing them directly
        // would compare addresses.
        EXPECT_EQ(QString::fromUtf16(entry->name), QString::fromUtf16(button.caption));
    }
    // Exactly the toolbar's buttons come from the toolbar.
    for (const CommandEntry& entry : CommandTable()) {
        // The other direction of the check: the loop above finds a toolbar entry for each button,
        // this one a button for each numbered toolbar entry.
        if (entry.source == CommandSource::Toolbar && IsNumbered(entry)) {
            EXPECT_TRUE(seen.contains(entry.id)) << entry.id;
        }
    }
}

TEST_F(CommandTableTest, EveryKeyParsesAndNoKeyServesTwoCommands)
{
    std::map<QString, int> owners;
    int keyed = 0;
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.source != CommandSource::Key)
            continue;
        ASSERT_NE(entry.keys, nullptr) << entry.id;
        ++keyed;
        // One entry can name several keys, so each key of the list is checked on its own.
        const QList<QKeySequence> keys = QKeySequence::listFromString(QString::fromLatin1(entry.keys));
        ASSERT_FALSE(keys.isEmpty()) << entry.id;
        for (const QKeySequence& key : keys) {
            ASSERT_FALSE(key.isEmpty()) << entry.id;
            // A misspelt key name can still give a sequence that is not empty, with Key_unknown in
            // it, so the first key is looked at too.
            ASSERT_NE(key[0].key(), Qt::Key_unknown) << entry.id << " " << entry.keys;
            // The portable text is the same for different spellings of one key, which lets it
            // serve as the map's key.
            const QString text = key.toString(QKeySequence::PortableText);
            // emplace reports false if the key is already in the map and keeps the first owner, so
            // the message can name both commands. A key listed twice by one entry fails as well.
            EXPECT_TRUE(owners.emplace(text, entry.id).second)
                << text.toStdString() << " serves " << owners[text] << " and " << entry.id;
        }
    }
    EXPECT_EQ(keyed, 41);
}

TEST_F(CommandTableTest, SortAndFilterCommandsCarryTheirColumnsAndCodes)
{
    // The check marks of the toolbar menus name the same numbers.
    const std::map<int, int> sortColumns = {
        {32845, 0}, {32844, 1}, {32846, 2}, {32847, 6}, {32849, 4}, {32851, 3}, {32858, 5},
        {32959, 49}, {32853, 8}, {32854, 26}, {32953, 50}, {32855, 13}, {32921, 24}, {32948, 11}};
    // For example, 32846 carries 2, the year column, and 32959 carries 49, the value that the
    // check mark test stores as its sort column.
    for (const auto& [id, column] : sortColumns) {
        ASSERT_NE(FindCommand(id), nullptr) << id;
        EXPECT_EQ(FindCommand(id)->argument, column) << id;
    }
    const std::map<int, int> filterCodes = {
        {32788, 33}, {32782, 30}, {32951, 49}, {32784, 36}, {32819, 40}, {32785, 32}, {32786, 31},
        {32976, 50}, {32790, 37}, {32884, 46}, {32885, 47}, {32850, 41}, {32852, 42}, {32860, 44},
        {32861, 43}, {32863, 45}, {32982, 54}, {32813, 38}, {32814, 39}, {32941, 48}};
    // The argument is the code compared with the current filter: 32786 carries 31, so it gets the
    // mark while filter 31 is on.
    for (const auto& [id, code] : filterCodes) {
        ASSERT_NE(FindCommand(id), nullptr) << id;
        EXPECT_EQ(FindCommand(id)->source, CommandSource::FilterMenu) << id;
        EXPECT_EQ(FindCommand(id)->argument, code) << id;
    }
}

TEST_F(CommandTableTest, MenuItemsAreCommandsOfTheirMenus)
{
    QWidget window;
    CommandDispatch dispatch(&window);
    MainMenus menus(dispatch, &window);
    // The database menu has items only once it is filled; these two names are the 2 in the total
    // below.
    menus.FillDatabaseMenu({QStringLiteral("*"), QStringLiteral("Films")});

    // Pairs each menu with the sources its commands may come from. The sort menu also holds the
    // group commands, so it allows two.
    const std::pair<QMenu*, QSet<CommandSource>> expected[] = {
        {menus.FilterMenu(), {CommandSource::FilterMenu}},
        {menus.SortMenu(), {CommandSource::SortMenu, CommandSource::GroupSortMenu}},
        {menus.DatabaseMenu(), {CommandSource::DatabaseMenu}},
    };
    int total = 0;
    for (const auto& [menu, sources] : expected) {
        for (QAction* action : MenuCommands(menu)) {
            ++total;
            // An action carries its command number as data, which leads from the menu item back to
            // the table.
            const CommandEntry* entry = FindCommand(action->data().toInt());
            ASSERT_NE(entry, nullptr) << action->text().toStdString();
            EXPECT_TRUE(sources.contains(entry->source)) << entry->id;
        }
    }
    EXPECT_EQ(total, 21 + 21 + 2);
    // Counts the top-level actions without a filter, separators included, so it is larger than the
    // number of commands.
    EXPECT_EQ(menus.FilterMenu()->actions().size(), 27);
    EXPECT_EQ(menus.MenuOfButton(Cmd::FilterButton), menus.FilterMenu());
    EXPECT_EQ(menus.MenuOfButton(Cmd::SortButton), menus.SortMenu());
    EXPECT_EQ(menus.MenuOfButton(Cmd::DatabaseButton), menus.DatabaseMenu());
    // A button that is a plain command has no menu and gives a null pointer.
    EXPECT_EQ(menus.MenuOfButton(Cmd::Add), nullptr);
}

TEST_F(CommandTableTest, CommandsWithoutHandlersAreDisabledAndDoNothing)
{
    QWidget window;
    CommandDispatch dispatch(&window);
    MainMenus menus(dispatch, &window);
    // Nothing is registered yet, so the items must already be disabled when the menus are built.
    for (QAction* action : MenuCommands(menus.FilterMenu()))
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    for (QAction* action : MenuCommands(menus.SortMenu()))
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_FALSE(dispatch.IsAvailable(Cmd::Search));
    EXPECT_FALSE(dispatch.Dispatch(Cmd::Search));

    int calls = 0;
    QList<int> availability;
    // Writes a number with a plus when it becomes available and with a minus when it goes, so one
    // list holds both the event and the order.
    QObject::connect(&dispatch, &CommandDispatch::availabilityChanged,
                     [&](int id, bool available) { availability.append(available ? id : -id); });
    dispatch.Register(32788, [&](int) { ++calls; });
    EXPECT_TRUE(dispatch.Action(32788)->isEnabled());
    dispatch.Action(32788)->trigger();
    EXPECT_EQ(calls, 1);
    dispatch.Unregister(32788);
    EXPECT_FALSE(dispatch.Action(32788)->isEnabled());
    // Triggering a disabled action does nothing in Qt, so the count stays at 1.
    dispatch.Action(32788)->trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(availability, (QList<int>{32788, -32788}));

    // Register throws for a number that is not in the table, and also for FilterButton, which is
    // in the table but opens a menu.
    EXPECT_THROW(dispatch.Register(4242, [](int) {}), std::invalid_argument);
    EXPECT_THROW(dispatch.Register(Cmd::FilterButton, [](int) {}), std::invalid_argument);
}

TEST_F(CommandTableTest, DatabaseItemsDispatchTheirNumbersToTheRangeHandler)
{
    QWidget window;
    CommandDispatch dispatch(&window);
    MainMenus menus(dispatch, &window);
    QList<int> chosen;
    // One handler under the first number serves the whole range. It receives the number chosen,
    // which tells it which database is meant.
    dispatch.Register(Cmd::DatabaseFirst, [&](int id) { chosen.append(id); });
    menus.FillDatabaseMenu({QStringLiteral("*"), QStringLiteral("Films"), QStringLiteral("Series")});

    const QList<QAction*> items = menus.DatabaseMenu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Default"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Series"));
    EXPECT_TRUE(items[2]->isEnabled());
    // The item's place is added to the first number: item 2 sends 33002 and item 0 sends 33000.
    items[2]->trigger();
    items[0]->trigger();
    EXPECT_EQ(chosen, (QList<int>{33002, 33000}));

    // Refilled with fewer names, the menu holds only those.
    menus.FillDatabaseMenu({QStringLiteral("Mine")});
    // A refill replaces the old items, and the assertion keeps the index below within the list.
    ASSERT_EQ(menus.DatabaseMenu()->actions().size(), 1);
    EXPECT_EQ(menus.DatabaseMenu()->actions()[0]->text(), QStringLiteral("Mine"));
}

TEST_F(CommandTableTest, CommandsMarkedNoPopupWaitWhileADialogIsOpen)
{
    QWidget window;
    window.show();
    CommandDispatch dispatch(&window);
    QList<int> ran;
    for (int id : {int(Cmd::RandomKey), int(Cmd::RandomF7)})
        dispatch.Register(id, [&](int command) { ran.append(command); });

    QDialog dialog(&window);
    dialog.setModal(true);
    // show returns at once, where exec would wait for the dialog to close, so the test goes on
    // while the dialog is modal.
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_FALSE(dispatch.NoPopupOpen());
    // A refused command returns false and its handler does not run, so the number is missing from
    // the list at this point.
    EXPECT_FALSE(dispatch.Dispatch(Cmd::RandomKey)); // F12: only without a popup
    EXPECT_TRUE(dispatch.Dispatch(Cmd::RandomF7));   // F7: always
    dialog.hide();
    EXPECT_TRUE(dispatch.NoPopupOpen());
    EXPECT_TRUE(dispatch.Dispatch(Cmd::RandomKey));
    // F7 ran during the dialog and F12 only after it, hence this order. The refused attempt is not
    // made up for later.
    EXPECT_EQ(ran, (QList<int>{Cmd::RandomF7, Cmd::RandomKey}));
}

TEST_F(CommandTableTest, AcceleratorKeysReachTheirHandlers)
{
    QWidget window;
    CommandDispatch dispatch(&window);
    MainMenus menus(dispatch, &window);
    // Without this call the keys below would reach a plain widget and no command.
    menus.InstallAccelerators(&window);
    QList<int> ran;
    for (int id : {int(Cmd::Refresh), 32793 /* Ctrl+F */, 32931 /* Ctrl + keypad plus */})
        dispatch.Register(id, [&](int command) { ran.append(command); });
    window.show();
    window.activateWindow();
    // Shortcuts work only in the active window, so the test waits for that before it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_F5);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    // The keypad modifier is part of the key, as the command is bound to the plus of the keypad.
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(&window, Qt::Key_F12); // no handler: nothing
    EXPECT_EQ(ran, (QList<int>{Cmd::Refresh, 32793, 32931}));
}

TEST_F(CommandTableTest, CheckMarksFollowTheState)
{
    QWidget window;
    CommandDispatch dispatch(&window);
    MainMenus menus(dispatch, &window);
    // Without a handler this command would stay disabled whatever the state says, and the last
    // filter checks could not pass.
    dispatch.Register(Cmd::InvertSelection, [](int) {});

    ToolbarMenuState state;
    // 49 is the argument of 32959, whereas 32853 carries 8, so just the first of the two is
    // marked.
    state.sortColumn = 49;
    state.sortDirection = 0;
    state.useGroupsWhenSortingTitles = true;
    // Mode 2 marks GroupSortYearUp, but only while groups are in use.
    state.sortInGroupsMode = 2;
    menus.UpdateCheckMarks(Cmd::SortButton, state);
    EXPECT_TRUE(dispatch.Action(32959)->isChecked());  // On IMDb Top 250
    EXPECT_FALSE(dispatch.Action(32853)->isChecked()); // not On IMDb Rating
    EXPECT_FALSE(dispatch.Action(Cmd::ReverseSort)->isChecked());
    EXPECT_TRUE(dispatch.Action(Cmd::GroupSortYearUp)->isChecked());
    EXPECT_FALSE(dispatch.Action(Cmd::GroupSortNone)->isChecked());
    // The mode stays at 2. Switching groups off is enough to move the mark to GroupSortNone.
    state.useGroupsWhenSortingTitles = false;
    menus.UpdateCheckMarks(Cmd::SortButton, state);
    EXPECT_FALSE(dispatch.Action(Cmd::GroupSortYearUp)->isChecked());
    EXPECT_TRUE(dispatch.Action(Cmd::GroupSortNone)->isChecked());

    state.currentFilter = 31;
    state.hideAdultContent = true;
    // InvertSelection has a handler, so resultsShown alone decides below whether it is enabled.
    state.resultsShown = false;
    menus.UpdateCheckMarks(Cmd::FilterButton, state);
    EXPECT_TRUE(dispatch.Action(32786)->isChecked());
    EXPECT_FALSE(dispatch.Action(32785)->isChecked());
    EXPECT_TRUE(dispatch.Action(Cmd::HideAdult)->isChecked());
    EXPECT_FALSE(dispatch.Action(Cmd::InvertSelection)->isEnabled());
    state.resultsShown = true;
    menus.UpdateCheckMarks(Cmd::FilterButton, state);
    EXPECT_TRUE(dispatch.Action(Cmd::InvertSelection)->isEnabled());

    // The marks go on existing items, so the menu is filled before the update. The current
    // database counts from 0, and 1 is the second item.
    menus.FillDatabaseMenu({QStringLiteral("*"), QStringLiteral("Films")});
    state.currentDatabase = 1;
    menus.UpdateCheckMarks(Cmd::DatabaseButton, state);
    EXPECT_FALSE(menus.DatabaseMenu()->actions()[0]->isChecked());
    EXPECT_TRUE(menus.DatabaseMenu()->actions()[1]->isChecked());
}

TEST_F(CommandTableTest, RetranslationKeepsTheMenusOwnTextsWhereTheTableHasNone)
{
    QWidget window;
    CommandDispatch dispatch(&window);
    MainMenus menus(dispatch, &window);
    // Retranslate also builds the database menu from the names it is given, which is why the last
    // check finds an item without a call to FillDatabaseMenu.
    menus.Retranslate({QStringLiteral("*")});
    for (QAction* action : MenuCommands(menus.FilterMenu())) {
        EXPECT_FALSE(action->text().isEmpty());
        EXPECT_FALSE(action->text().contains(QStringLiteral("???"))) << action->text().toStdString();
    }
    EXPECT_EQ(dispatch.Action(32788)->text(), QStringLiteral("Show Owned Movies"));
    EXPECT_EQ(dispatch.Action(32844)->text(), QStringLiteral("by Title"));
    EXPECT_EQ(dispatch.Action(Cmd::GroupSortNone)->text(),
              QStringLiteral("Don't group movies in collections"));
    EXPECT_EQ(menus.DatabaseMenu()->actions()[0]->text(), QStringLiteral("Default"));
}

} // namespace
