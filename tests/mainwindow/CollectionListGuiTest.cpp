// The main list on a small store: the row lists and their order, the
// virtual model's rows and cells, the sort rule, the list's commands and keys.
#include "tests/collection/support/StoreTestSupport.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/frame/MainMenus.h"
#include "mainwindow/model/RandomMoviePick.h"
#include "mainwindow/model/SortOrders.h"
#include "ui/FancyMessageBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <vector>

namespace {

// Runs the main list on a fixed store of eight movie slots. Each test sets the global settings and
// view flags, builds a row list with RebuildSortOrder or BuildCollectionList, and then reads it
// back directly, through the model or through the view. Rows hold movie indices, so expected lists
// such as 4, 6, 7 name slots of the fixture. Settings, views and store are shared global state,
// which is why the settings must be in place before a list is built and why the order of steps
// matters. The later tests attach the command object to a view and a dispatch point and drive it
// by clicks, keys and command numbers.
QVector<int> Rows(const RowArray& rows)
{
    return QVector<int>(rows.begin(), rows.end());
}

// The tests name movies by slot number, so the order of the Add calls in SetUp is part of the
// fixture. A movie inserted in the middle would shift the expected rows of nearly every test.
class CollectionListTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The sections are 0 for the number, 1 for the title and 2 for the year. The column count
        // of 3 checked below comes from here.
        Settings().MainColumns = {ColumnId::Number, ColumnId::Title, ColumnId::Year};
        AddCollection(QStringLiteral("Toy Story Collection"), 7);
        Add(QStringLiteral("Alien"), u"1979");                 // 0
        Add(QStringLiteral("Blade Runner"), u"1982");          // 1
        // The empty title is what makes this slot a reserved one. It takes a row only while
        // ShowReservedPositions is on.
        Add(QString(), u"");                                   // 2: a reserved slot
        // The quotes belong to the title, so the letter jump has to look past them to find the T.
        Add(QStringLiteral("\"Terminator\""), u"1984");        // 3
        Add(QStringLiteral("Toy Story"), u"1995", 7);          // 4
        Add(QStringLiteral("The Thing"), u"1983");             // 5
        Add(QStringLiteral("Toy Story 2"), u"1999", 7);        // 6
        Add(QStringLiteral("Toy Story 3"), u"2010", 7);        // 7
        ClearRandomPickHistory();
    }

    void TearDown() override
    {
        // The random test installs a hook that captures its local list by reference. The hook must
        // not outlive that test, so an empty one replaces it here.
        SetFancyMessageBoxHook({});
        StoreTest::TearDown();
    }

    // Writes to the store only and returns the new slot's index. No row list is rebuilt, so a
    // movie added in the middle of a test has no row until the order is built again.
    int Add(const QString& title, const char16_t* year, int collection = -1)
    {
        const int movie = AppendDefaultRecord();
        Store().title[movie] = title;
        Store().year[movie] = QString::fromUtf16(year);
        // The default of -1 becomes 4294967295 in the unsigned field, the value of a movie outside
        // any collection; 0 would be an ordinary number.
        Store().collectionId[movie] = static_cast<quint32>(collection);
        return movie;
    }

    // The year shown in each row of the list.
    static QStringList YearsShown(const CollectionListModel& model)
    {
        // Reads the texts through the model and not from the store, so the order of the rows is
        // checked together with the mapping from row to movie.
        QStringList years;
        const int section = model.SectionOfColumn(ColumnId::Year);
        for (int row = 0; row < model.rowCount(); ++row)
            years << model.data(model.index(row, section)).toString();
        return years;
    }
};

TEST_F(CollectionListTest, AllMoviesOrderGroupsCollectionsAndKeepsReservedSlotsByTheSettings)
{
    struct Case
    {
        int showCollections;
        int showReserved;
        QVector<int> rows;
    };
    // With collections shown, movies 4, 6 and 7 share one row, held by the first member: 0 1 2 3 4
    // 5. With collections off, 6 and 7 come back at the end. Slot 2 drops out whenever reserved
    // positions are off.
    const Case cases[] = {
        {1, 1, {0, 1, 2, 3, 4, 5}},
        {1, 0, {0, 1, 3, 4, 5}},
        {0, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 0, {0, 1, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        Settings().ShowCollections = c.showCollections;
        Settings().ShowReservedPositions = c.showReserved;
        // The settings take effect only when the order is rebuilt, so this call has to follow both
        // assignments.
        RebuildSortOrder();
        EXPECT_EQ(Rows(Views().AllMovieRows), c.rows) << c.showCollections << c.showReserved;
    }

    // BuildCollectionList picks the members by this id, so it is set first.
    Views().OpenCollectionId = 7;
    BuildCollectionList();
    EXPECT_EQ(Rows(Views().CollectionRows), (QVector<int>{4, 6, 7}));
}

TEST_F(CollectionListTest, ModelCountsTheShownListAndNothingWhileLoading)
{
    RebuildSortOrder();
    CollectionListModel model;
    // Eight slots less movies 6 and 7, which are folded into the collection row of movie 4.
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.columnCount(), 3);

    // The result rows are filled by hand; the model takes them as they are, in place of the six
    // rows of the full list.
    Views().ResultRows = {5, 0};
    Views().ShowResultRows = true;
    model.Refresh();
    EXPECT_EQ(model.rowCount(), 2);

    Views().OpenCollectionId = 7;
    BuildCollectionList();
    // ShowResultRows is still on, so the three rows below also show that an open collection goes
    // before the results.
    Views().ShowCollectionRows = true;
    model.Refresh();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(2, 0), CollectionListModel::MovieRole).toInt(), 7);

    // The row lists stay filled, yet the flag alone empties the model and the static cell texts.
    LoadingDatabase = 1;
    model.Refresh();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(CollectionListModel::CellText(0, ColumnId::Title), QString());
    // The flag is a global variable. Left at 1, it would empty the list in the tests that follow.
    LoadingDatabase = 0;
}

TEST_F(CollectionListTest, CellTextsOfMoviesCollectionRowsAndEmptySlots)
{
    RebuildSortOrder(); // 0 1 2 3 4 5, row 4 stands for the collection
    EXPECT_EQ(CollectionListModel::CellText(1, ColumnId::Title), QStringLiteral("Blade Runner"));
    EXPECT_EQ(CollectionListModel::CellText(1, ColumnId::Year), QStringLiteral("1982"));
    // A collection row shows its number and its collection's name only.
    EXPECT_EQ(CollectionListModel::CellText(4, ColumnId::Title), QStringLiteral("Toy Story Collection"));
    EXPECT_EQ(CollectionListModel::CellText(4, ColumnId::Year), QString());
    EXPECT_FALSE(CollectionListModel::CellText(4, ColumnId::Number).isEmpty());
    // A reserved slot shows no fields; rows beyond the list show nothing.
    EXPECT_EQ(CollectionListModel::CellText(2, ColumnId::Year), QString());
    // The list has rows 0 to 5, so row 6 is the first one past the end and 600 lies far beyond it.
    EXPECT_EQ(CollectionListModel::CellText(6, ColumnId::Title), QString());
    EXPECT_EQ(CollectionListModel::CellText(600, ColumnId::Number), QString());

    // In the collection view the same movie is a movie of its own.
    Views().OpenCollectionId = 7;
    BuildCollectionList();
    Views().ShowCollectionRows = true;
    // Row 0 is now movie 4, the same movie that stood for the collection in row 4 of the main
    // list.
    EXPECT_EQ(CollectionListModel::CellText(0, ColumnId::Title), QStringLiteral("Toy Story"));
    EXPECT_EQ(CollectionListModel::CellText(0, ColumnId::Year), QStringLiteral("1995"));
}

TEST_F(CollectionListTest, DirectionRuleForNewAndRepeatedColumns)
{
    struct Case
    {
        int storedColumn;
        int storedDirection;
        int column;
        bool keepDirection;
        int sortOnLoanDuration;
        int direction;
    };
    // Direction 1 is descending and 0 ascending. A repeated column turns the stored direction
    // round: Year stored with 1 gives 0. A new column ignores the stored direction and takes its
    // own default: Title gives 0 even with 1 stored. With keepDirection the stored value is used
    // although the column is new.
    const Case cases[] = {
        {0, 1, ColumnId::Year, false, 1, 1},       // a new year column starts descending
        {2, 1, ColumnId::Year, false, 1, 0},       // the same column flips
        {2, 0, ColumnId::Year, false, 1, 1},
        {0, 1, ColumnId::Title, false, 1, 0},      // a new title column starts ascending
        {1, 0, ColumnId::Title, false, 1, 1},
        {0, 0, ColumnId::Loaned, false, 1, 1},     // loan duration: longest first
        {0, 1, ColumnId::Loaned, false, 0, 0},
        {3, 0, ColumnId::ImdbRating, true, 1, 0},  // keep: the stored direction
        {0, 0, ColumnId::FileSize, false, 1, 1},
        {0, 0, ColumnId::LastPlayed, false, 1, 1},
        {0, 0, ColumnId::UserRating, false, 1, 1},
        {0, 0, ColumnId::Runtime, false, 1, 1},
        {0, 0, ColumnId::Seen, false, 1, 1},
        {2, 0, ColumnId::Number, false, 1, 1},
        {0, 1, ColumnId::Location, false, 1, 0},
    };
    for (const Case& c : cases) {
        // The stored choice and the loan setting are input to ChooseSortOrder besides its
        // arguments, so they are set again for each case.
        Settings().SortColumn = c.storedColumn;
        Settings().SortDirection = c.storedDirection;
        Settings().SortOnLoanDuration = c.sortOnLoanDuration;
        const SortChoice choice = ChooseSortOrder(c.column, c.keepDirection);
        EXPECT_EQ(choice.column, c.column);
        EXPECT_EQ(choice.direction, c.direction) << c.storedColumn << "/" << c.storedDirection << " -> " << c.column;
    }
}

TEST_F(CollectionListTest, SortStoresItsChoiceAndSkipsAnUnchangedOrderUnlessForced)
{
    Settings().ShowCollections = 0;
    Settings().ShowReservedPositions = 0;
    RebuildSortOrder();
    // A reference to the live list, so SortRows reorders the very rows that the views use.
    RowArray& rows = Views().AllMovieRows;
    // Another column is stored first, which makes Year a new column below. Were Year already
    // stored with 1, the call would flip it to 0.
    Settings().SortColumn = 0;
    Settings().SortDirection = 1;
    ASSERT_TRUE(SortRows(rows, ColumnId::Year, false, false));
    EXPECT_EQ(Settings().SortColumn, ColumnId::Year);
    EXPECT_EQ(Settings().SortDirection, 1);
    EXPECT_EQ(rows[0], 7); // 2010 first

    // Put out of order by hand, so that a skipped sort can be told from one that ran.
    rows = {0, 1, 3};
    // Keeping the direction gives Year and 1 again, the choice already stored. SortRows then
    // returns false and leaves the rows alone.
    EXPECT_FALSE(SortRows(rows, ColumnId::Year, true, false));
    EXPECT_EQ(Rows(rows), (QVector<int>{0, 1, 3}));
    // The last argument forces the sort despite the unchanged choice: 1984, 1982, 1979 are movies
    // 3, 1, 0.
    EXPECT_TRUE(SortRows(rows, ColumnId::Year, true, true));
    EXPECT_EQ(Rows(rows), (QVector<int>{3, 1, 0}));
}

TEST_F(CollectionListTest, CollectionViewSortsByItsSubOrderAndLeavesTheSettingAlone)
{
    Settings().SortColumn = ColumnId::Title;
    Settings().SortDirection = 0;
    // Mode 3 is the value that the GroupSortYearDown command stores, so the members are ordered by
    // year with the newest first.
    Settings().SortInGroupsMode = 3;
    Views().OpenCollectionId = 7;
    BuildCollectionList();
    Views().ShowCollectionRows = true;
    // The number column asked for is not used while collection rows are shown. The years 2010,
    // 1999 and 1995 give 7, 6, 4.
    ASSERT_TRUE(SortRows(Views().CollectionRows, ColumnId::Number, false, false));
    EXPECT_EQ(Rows(Views().CollectionRows), (QVector<int>{7, 6, 4})); // year, descending
    EXPECT_EQ(Settings().SortColumn, ColumnId::Title);
    EXPECT_EQ(Settings().SortDirection, 0);
}

TEST_F(CollectionListTest, HeaderClicksSortByYearDescendingThenAscendingKeepingTheCurrentMovie)
{
    // Without grouping and reserved slots each of the seven real movies has a row, so the list of
    // years below is complete.
    Settings().ShowCollections = 0;
    Settings().ShowReservedPositions = 0;
    Settings().SortColumn = ColumnId::Title;
    Settings().SortDirection = 0;
    RebuildSortOrder();
    CollectionListView view;
    CommandDispatch dispatch(&view);
    CollectionListViewCommands commands(view, dispatch);
    // The view only reports the clicked column; this connection is what turns the click into a
    // sort.
    QObject::connect(&view, &CollectionListView::columnClicked,
                     [&](int column) { commands.SortByColumn(column, false, false); });
    int refreshed = 0;
    commands.listRefreshed = [&] { ++refreshed; };
    commands.SortCurrentView();
    view.SelectRow(GetRowOfMovie(5));
    ASSERT_EQ(view.CurrentMovie(), 5);

    const int yearSection = view.ListModel()->SectionOfColumn(ColumnId::Year);
    // Calling the header's signal stands for a mouse click and needs no shown window or pixel
    // position.
    view.horizontalHeader()->sectionClicked(yearSection);
    EXPECT_EQ(YearsShown(*view.ListModel()),
              (QStringList{"2010", "1999", "1995", "1984", "1983", "1982", "1979"}));
    EXPECT_EQ(CollectionListModel::HeaderCaption(ColumnId::Year),
              QStringLiteral("\u25BC ") + GetColumnCaption(ColumnId::Year, true, false));
    EXPECT_FALSE(CollectionListModel::HeaderCaption(ColumnId::Year).contains(u':'));
    EXPECT_EQ(view.CurrentMovie(), 5);
    // Movie 5 is from 1983, fifth after 2010, 1999, 1995 and 1984, hence row 4. The selection
    // follows the movie, not the row.
    EXPECT_EQ(view.FocusedRow(), 4);

    view.horizontalHeader()->sectionClicked(yearSection);
    EXPECT_EQ(YearsShown(*view.ListModel()).first(), QStringLiteral("1979"));
    EXPECT_TRUE(CollectionListModel::HeaderCaption(ColumnId::Year).startsWith(QStringLiteral("\u25B2 ")));
    EXPECT_FALSE(CollectionListModel::HeaderCaption(ColumnId::Title).startsWith(QStringLiteral("\u25B2")));
    EXPECT_EQ(view.CurrentMovie(), 5);
    // Only a lower bound, one for each click, since the number of refreshes is not fixed.
    EXPECT_GE(refreshed, 2);
}

TEST_F(CollectionListTest, SortMenuReverseAndGroupCommandsGoThroughTheDispatchPoint)
{
    Settings().ShowCollections = 0;
    RebuildSortOrder();
    CollectionListView view;
    CommandDispatch dispatch(&view);
    CollectionListViewCommands commands(view, dispatch);

    // The command object has put its handlers into the dispatch point by now; nothing else here
    // registers any.
    ASSERT_TRUE(dispatch.IsAvailable(32846));
    dispatch.Dispatch(32846); // On Year
    EXPECT_EQ(Settings().SortColumn, ColumnId::Year);
    EXPECT_EQ(Settings().SortDirection, 1);
    // Reversing keeps the column and turns only the direction, from 1 to 0.
    dispatch.Dispatch(Cmd::ReverseSort);
    EXPECT_EQ(Settings().SortColumn, ColumnId::Year);
    EXPECT_EQ(Settings().SortDirection, 0);

    dispatch.Dispatch(Cmd::GroupSortYearDown);
    EXPECT_EQ(Settings().UseGroupsWhenSortingTitles, 1);
    EXPECT_EQ(Settings().SortInGroupsMode, 3);
    // Switching groups off leaves the mode at 3, so the last chosen group order is not lost.
    dispatch.Dispatch(Cmd::GroupSortNone);
    EXPECT_EQ(Settings().UseGroupsWhenSortingTitles, 0);
    EXPECT_EQ(Settings().SortInGroupsMode, 3);

    const int secondary = Settings().SortSecondaryColumn;
    dispatch.Dispatch(Cmd::SecondarySort);
    // The command is a toggle, so the expected value depends on the one read before: nonzero
    // becomes 0, and 0 becomes 1.
    EXPECT_EQ(Settings().SortSecondaryColumn, secondary ? 0 : 1);
}

TEST_F(CollectionListTest, RefreshShowsChangedAndAddedMovies)
{
    RebuildSortOrder();
    CollectionListView view;
    CommandDispatch dispatch(&view);
    CollectionListViewCommands commands(view, dispatch);
    CollectionListModel& model = *view.ListModel();
    const int titleSection = model.SectionOfColumn(ColumnId::Title);
    const int row = GetRowOfMovie(1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // A write to the store sends no signal. The model has to be told through RowsChanged before a
    // view learns of the new text.
    Store().title[1] = QStringLiteral("Brazil");
    model.RowsChanged(row, row);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(row, titleSection)).toString(), QStringLiteral("Brazil"));

    view.SelectRow(GetRowOfMovie(3));
    Add(QStringLiteral("Zardoz"), u"1974");
    // Still 6, because the new movie in slot 8 is in the store but not yet in the row list. The
    // refresh below builds the list again.
    EXPECT_EQ(model.rowCount(), 6);
    dispatch.Dispatch(Cmd::Refresh);
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_NE(GetRowOfMovie(8), -1);
    EXPECT_EQ(view.CurrentMovie(), 3);

    // Show collections off: the members of the collection get rows of their own.
    commands.ToggleCollectionGroups();
    EXPECT_EQ(Settings().ShowCollections, 0);
    // Slots 0 to 8, the reserved one included, each have a row now.
    EXPECT_EQ(model.rowCount(), 9);
    // Unlike the refresh, which kept movie 3, this switch moves the focus to the first row.
    EXPECT_EQ(view.FocusedRow(), 0);
}

TEST_F(CollectionListTest, LettersJumpToTheNextTitleWithThatInitial)
{
    // Set by hand so that rows 2, 3 and 4 hold the three titles with the initial T, one after the
    // other.
    Views().AllMovieRows = {0, 1, 3, 5, 4};
    CollectionListView view;
    view.show();
    view.SelectRow(0);
    QSignalSpy escape(&view, &CollectionListView::escapePressed);

    QTest::keyClick(&view, Qt::Key_T);
    EXPECT_EQ(view.FocusedRow(), 2); // "Terminator" behind its quote
    QTest::keyClick(&view, Qt::Key_T);
    EXPECT_EQ(view.FocusedRow(), 3); // The Thing
    QTest::keyClick(&view, Qt::Key_T);
    EXPECT_EQ(view.FocusedRow(), 4); // Toy Story
    QTest::keyClick(&view, Qt::Key_T);
    EXPECT_EQ(view.FocusedRow(), 2); // wrapped
    QTest::keyClick(&view, Qt::Key_Z);
    EXPECT_EQ(view.FocusedRow(), 2); // no title: the selection stays
    EXPECT_EQ(view.SelectedRows(), QVector<int>{2});
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(escape.count(), 1);
    // The search begins behind the given row, so -1 takes in row 0. The small b finds Blade
    // Runner, and -1 is returned where no title fits.
    EXPECT_EQ(FindRowByInitial(-1, u'b'), 1);
    EXPECT_EQ(FindRowByInitial(0, u'?'), -1);
}

TEST_F(CollectionListTest, HomeGoesToTheFocusedEditElseToTheList)
{
    Settings().Bookshelf = 1; // the list is the view
    RebuildSortOrder();
    QWidget window;
    // The window owns the edit, the list and the layout through their parent. The dispatch objects
    // are declared after the window and so are destroyed before it.
    auto* edit = new QLineEdit(QStringLiteral("Alien"), &window);
    auto* view = new CollectionListView(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(view);
    CommandDispatch dispatch(&window);
    MainMenus menus(dispatch, &window);
    // From here on Home is also an accelerator of the window, so the key no longer reaches the
    // focused widget as a matter of course.
    menus.InstallAccelerators(&window);
    CollectionListViewCommands commands(*view, dispatch);
    int bookshelfHomes = 0;
    commands.bookshelfHome = [&] { ++bookshelfHomes; };
    window.show();
    window.activateWindow();
    // Focus and accelerators need an active window, so the keys are sent only after it is one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    view->SelectRow(3);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(view->FocusedRow(), 0);

    edit->setFocus();
    // The cursor starts behind the last letter of Alien, so its move to 0 shows that Home reached
    // the edit.
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(edit->cursorPosition(), 0);
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(bookshelfHomes, 0);

    Settings().Bookshelf = 0; // the bookshelf is the view
    view->setFocus();
    // Sent as a command this time; the handler now calls bookshelfHome and does not move the list.
    dispatch.Dispatch(Cmd::HomeKey);
    EXPECT_EQ(bookshelfHomes, 1);
}

TEST_F(CollectionListTest, SelectingRowsReportsTheCurrentMovie)
{
    RebuildSortOrder();
    CollectionListView view;
    QSignalSpy current(&view, &CollectionListView::currentMovieChanged);
    view.SelectRow(1000); // cut to the last row
    EXPECT_EQ(view.FocusedRow(), 5);
    EXPECT_EQ(view.CurrentMovie(), 5);
    view.SelectRow(-1);
    EXPECT_EQ(view.FocusedRow(), -1);
    EXPECT_TRUE(view.SelectedRows().isEmpty());
    // The lines below index the spy, so a wrong count has to stop the test here.
    ASSERT_EQ(current.count(), 2);
    EXPECT_EQ(current[0][0].toInt(), 5);
    EXPECT_EQ(current[1][0].toInt(), -1);
}

TEST_F(CollectionListTest, RandomTellsWhenEveryShownMovieIsSeen)
{
    RebuildSortOrder();
    CollectionListView view;
    CommandDispatch dispatch(&view);
    CollectionListViewCommands commands(view, dispatch);
    QStringList shown;
    // The hook answers in place of the message box, so the test does not wait for a user, and the
    // text can be compared.
    SetFancyMessageBoxHook([&](const FancyMessageRequest& request) {
        shown << request.text;
        return int(FancyResultOk);
    });
    Settings().OnlyUnseenRandom = 1;
    for (int movie = 0; movie < Store().SlotCount(); ++movie)
        SetWatchedState(movie, true);
    view.SelectRow(1);
    EXPECT_FALSE(commands.OnRandomMovie());
    EXPECT_EQ(shown, QStringList{"The current selection does not contain any unseen movies."});
    EXPECT_EQ(view.FocusedRow(), 1);

    // With a single unseen movie left, the random pick can only be movie 3.
    SetWatchedState(3, false);
    EXPECT_TRUE(dispatch.Dispatch(Cmd::RandomF7));
    EXPECT_EQ(view.CurrentMovie(), 3);
}

} // namespace
