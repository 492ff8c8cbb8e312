// Navigation keys, zoom and type-ahead in the real main window over the
// fixture collection: keys go to the list in the list view and to the
// bookshelf's moves in the bookshelf view, the zoom stays within 50 to 400
// and shows its percentage only when it changes, one wheel message is one
// step, and type-ahead walks the shown list, a collection view included.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieViews.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/KeyboardCommands.h"
#include "mainwindow/commands/SearchCommands.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace Fixture;

namespace {

enum : int {
    DownKey = 32834, LeftKey = 32837, EndKey = 32833, ShiftEndKey = 32910, ZoomResetKey = 32926, ZoomInKey = 32929, ZoomOutPadKey = 32932,
    FocusQuickSearchKey = 32902, NextViewKey = 32836, TvModeKey = 32967,
};

class KeyboardCommandsTest : public FixtureWindowTest
{
protected:
    static int RowOf(int movie) { return GetRowOfMovie(movie); }

    static void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(5, 5);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(KeyboardCommandsTest, ListViewTakesTheKeysAndTheZoomKeysMoveOneRow)
{
    run([&](MainDialog& dialog) {
        CommandDispatch& dispatch = dialog.Dispatch();
        CollectionListView* list = dialog.List();
        dialog.SelectRow(3);
        ASSERT_TRUE(dispatch.Dispatch(DownKey));
        EXPECT_EQ(list->FocusedRow(), 4);

        // Ctrl with "+" moves one row up in the list view; the zoom stays.
        ASSERT_TRUE(dispatch.Dispatch(ZoomInKey));
        EXPECT_EQ(list->FocusedRow(), 3);
        EXPECT_EQ(Settings().ZoomFactor, 100);
        ASSERT_TRUE(dispatch.Dispatch(ZoomOutPadKey));
        EXPECT_EQ(list->FocusedRow(), 4);

        // One wheel message is one row, whatever its size.
        Wheel(list->viewport(), -360, Qt::NoModifier);
        EXPECT_EQ(list->FocusedRow(), 5);
        Wheel(list->viewport(), 120, Qt::ControlModifier);
        EXPECT_EQ(list->FocusedRow(), 4);

        // Left does nothing in the list; in the quick-search box it moves the caret.
        dispatch.Dispatch(LeftKey);
        EXPECT_EQ(list->FocusedRow(), 4);
        auto* box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
        ASSERT_TRUE(dispatch.Dispatch(FocusQuickSearchKey));
        box->setText(QStringLiteral("abc"));
        box->setCursorPosition(3);
        box->setFocus();
        QApplication::processEvents();
        if (box->hasFocus()) {
            dispatch.Dispatch(LeftKey);
            EXPECT_EQ(box->cursorPosition(), 2);
        }
        box->clear();

        // F10 opens the TV mode.
        EXPECT_TRUE(dispatch.IsAvailable(TvModeKey));
    });
}

// In the list Home and End select the first and the last row, not only the
// focus, so the details panel shows that movie; with Shift they select from
// the focused row on, and the title counts every selected movie.
TEST_F(KeyboardCommandsTest, HomeAndEndSelectTheEdgeRowsAndTheDetailsFollow)
{
    run([&](MainDialog& dialog) {
        CommandDispatch& dispatch = dialog.Dispatch();
        CollectionListView* list = dialog.List();
        const int last = GetRowCount() - 1;
        ASSERT_GT(last, 3);
        dialog.SelectRow(3);
        ASSERT_TRUE(dispatch.Dispatch(EndKey));
        EXPECT_EQ(list->FocusedRow(), last);
        EXPECT_EQ(list->SelectedRows(), QVector<int>{last});
        EXPECT_EQ(dialog.CurrentMovie(), GetMovieOfRow(last));

        ASSERT_TRUE(dispatch.Dispatch(Cmd::HomeKey));
        EXPECT_EQ(list->FocusedRow(), 0);
        EXPECT_EQ(list->SelectedRows(), QVector<int>{0});
        EXPECT_EQ(dialog.CurrentMovie(), GetMovieOfRow(0));

        dialog.SelectRow(2);
        ASSERT_TRUE(dispatch.Dispatch(ShiftEndKey));
        EXPECT_EQ(list->FocusedRow(), last);
        EXPECT_EQ(list->SelectedRows().size(), last - 1);
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral(" - %1 of 18 Movies Selected - ").arg(last - 1)))
            << dialog.windowTitle().toStdString();
        ASSERT_TRUE(dispatch.Dispatch(Cmd::ShiftHomeKey));
        EXPECT_EQ(list->FocusedRow(), 0);
        EXPECT_EQ(list->SelectedRows().size(), last + 1);
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral(" - 18 of 18 Movies Selected - ")))
            << dialog.windowTitle().toStdString();
    });
}

TEST_F(KeyboardCommandsTest, BookshelfZoomStaysWithinItsBoundsAndShowsOnlyChanges)
{
    run([&](MainDialog& dialog) {
        KeyboardCommands& keys = dialog.Keyboard();
        QStringList shown;
        double factor = 0;
        int moves = 0;
        keys.bookshelf.showText = [&](const QString& text, int ms) {
            EXPECT_EQ(ms, 1500);
            shown << text;
        };
        keys.bookshelf.setZoom = [&](double f) { factor = f; };
        keys.bookshelf.moveDown = [&] { ++moves; };
        Settings().Bookshelf = 0;

        dialog.Dispatch().Dispatch(DownKey);
        EXPECT_EQ(moves, 1);

        Settings().ZoomFactor = 400;
        keys.OnMouseWheel(120, true);
        EXPECT_EQ(Settings().ZoomFactor, 400);
        EXPECT_TRUE(shown.isEmpty());
        keys.OnMouseWheel(-120, true);
        EXPECT_EQ(Settings().ZoomFactor, 390);
        EXPECT_EQ(shown, QStringList{QStringLiteral("390%")});
        EXPECT_DOUBLE_EQ(factor, 3.9);

        dialog.Dispatch().Dispatch(ZoomResetKey);
        EXPECT_EQ(Settings().ZoomFactor, 100);
        EXPECT_EQ(shown.last(), QStringLiteral("100%"));
        shown.clear();
        dialog.Dispatch().Dispatch(ZoomResetKey);
        EXPECT_TRUE(shown.isEmpty()) << "Ctrl+0 at 100 shows nothing";

        Settings().ZoomFactor = 55;
        dialog.Dispatch().Dispatch(ZoomOutPadKey);
        EXPECT_EQ(Settings().ZoomFactor, 50);
        dialog.Dispatch().Dispatch(ZoomOutPadKey);
        EXPECT_EQ(Settings().ZoomFactor, 50);
        EXPECT_EQ(shown, QStringList{QStringLiteral("50%")});
        Settings().Bookshelf = 1;
    });
}

TEST_F(KeyboardCommandsTest, TheRealBookshelfTakesTheKeysAndTheZoomInItsView)
{
    run([&](MainDialog& dialog) {
        auto* shelf = dialog.findChild<CBookShelf*>();
        ASSERT_NE(shelf, nullptr);
        dialog.Dispatch().Dispatch(Cmd::ViewMode);
        ASSERT_FALSE(KeyboardCommands::IsListView());
        dialog.resize(1024, 720);
        QApplication::processEvents();
        const int perRow = shelf->GetItemsPerRow();
        ASSERT_GE(perRow, 1);
        ASSERT_GT(shelf->GetItemCount(), perRow);
        shelf->SetFocusItem(0, true);

        ASSERT_TRUE(dialog.Dispatch().Dispatch(DownKey));
        EXPECT_EQ(shelf->GetFocusItem(), perRow);

        const int zoomBefore = Settings().ZoomFactor;
        ASSERT_TRUE(dialog.Dispatch().Dispatch(ZoomInKey));
        EXPECT_EQ(Settings().ZoomFactor, zoomBefore + KeyboardCommands::ZoomStep);
        EXPECT_DOUBLE_EQ(shelf->GetZoom(), (zoomBefore + KeyboardCommands::ZoomStep) / 100.0);
        EXPECT_EQ(shelf->SearchText(), QStringLiteral("%1%").arg(zoomBefore + KeyboardCommands::ZoomStep));

        // Ctrl with the wheel over the shelf zooms it; the plain wheel scrolls it.
        Wheel(shelf, 120, Qt::ControlModifier);
        EXPECT_EQ(Settings().ZoomFactor, zoomBefore + 2 * KeyboardCommands::ZoomStep);
        EXPECT_DOUBLE_EQ(shelf->GetZoom(), (zoomBefore + 2 * KeyboardCommands::ZoomStep) / 100.0);
        Wheel(shelf, -120, Qt::ControlModifier);
        EXPECT_EQ(Settings().ZoomFactor, zoomBefore + KeyboardCommands::ZoomStep);
        Wheel(shelf, -120, Qt::NoModifier);
        EXPECT_EQ(Settings().ZoomFactor, zoomBefore + KeyboardCommands::ZoomStep);

        dialog.Dispatch().Dispatch(Cmd::ViewMode);
        EXPECT_TRUE(KeyboardCommands::IsListView());
    });
}

TEST_F(KeyboardCommandsTest, TypeAheadWalksTheShownList)
{
    run([&](MainDialog& dialog) {
        KeyboardCommands& keys = dialog.Keyboard();
        int beeps = 0;
        keys.beep = [&] { ++beeps; };
        CollectionListView* list = dialog.List();

        // A first letter looks past the selected title, a longer text tests it first.
        dialog.SelectRow(RowOf(Alien));
        keys.TypeAheadSearch(QStringLiteral("a"), false);
        EXPECT_EQ(list->CurrentMovie(), Aliens);
        keys.TypeAheadSearch(QStringLiteral("al"), false);
        EXPECT_EQ(list->CurrentMovie(), Aliens);
        keys.TypeAheadSearch(QStringLiteral("al"), true);
        EXPECT_EQ(list->CurrentMovie(), Alien3);
        // Wrapping from the last row to the first.
        dialog.SelectRow(RowOf(SpiritedAway));
        keys.TypeAheadSearch(QStringLiteral("t"), false);
        EXPECT_EQ(list->CurrentMovie(), TheEnd);
        // Nothing selected: from the first row; no match: a beep, no change.
        dialog.SelectRow(-1);
        keys.TypeAheadSearch(QStringLiteral("c"), false);
        EXPECT_EQ(list->CurrentMovie(), Casablanca);
        keys.TypeAheadSearch(QStringLiteral("zz"), false);
        EXPECT_EQ(list->CurrentMovie(), Casablanca);
        EXPECT_EQ(beeps, 1);

        // Inside a collection view the collection's rows are walked.
        SearchCommands& search = dialog.Search();
        search.runSearchSheet = [](SearchRequest& request) {
            request = SearchRequest{17, QStringLiteral("12"), 0};
            return true;
        };
        search.OfferSearchCommand();
        dialog.Dispatch().Dispatch(Cmd::Search);
        ASSERT_TRUE(Views().ShowCollectionRows);
        dialog.SelectRow(0);
        ASSERT_EQ(list->CurrentMovie(), ToyStory);
        keys.TypeAheadSearch(QStringLiteral("t"), false);
        EXPECT_EQ(list->CurrentMovie(), ToyStory2);
        keys.TypeAheadSearch(QStringLiteral("toy story 2"), false);
        EXPECT_EQ(list->CurrentMovie(), ToyStory2);
        EXPECT_EQ(beeps, 1);
    });
}

// F10 runs the TV mode from the current movie's row with the bookshelf set
// aside, returns to the view it started from and selects the row it ended
// on; over an empty view it does nothing.
TEST_F(KeyboardCommandsTest, TvModeRunsFromTheCurrentRowAndRestoresTheView)
{
    struct Run
    {
        int startRow, viewWhileRunning;
        bool shelfSetAside;
    };
    std::vector<Run> runs;
    MainDialog::SetTvModeRunner([&](QWidget* parent, int startRow) {
        auto* shelf = parent->findChild<CBookShelf*>();
        runs.push_back({startRow, Settings().Bookshelf, shelf && shelf->IsTVModeActive()});
        return 5;
    });
    run([&](MainDialog& dialog) {
        auto* shelf = dialog.findChild<CBookShelf*>();
        ASSERT_NE(shelf, nullptr);
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::TvMode)->isEnabled());
        for (const int view : {1, 0}) {
            SCOPED_TRACE(view);
            if (Settings().Bookshelf != view)
                dialog.Dispatch().Dispatch(Cmd::ViewMode);
            ASSERT_EQ(Settings().Bookshelf, view);
            dialog.SelectRow(RowOf(Alien));
            runs.clear();
            ASSERT_TRUE(dialog.Dispatch().Dispatch(TvModeKey));
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].startRow, RowOf(Alien));
            EXPECT_EQ(runs[0].viewWhileRunning, 2);
            EXPECT_TRUE(runs[0].shelfSetAside);
            EXPECT_EQ(Settings().Bookshelf, view);
            EXPECT_FALSE(shelf->IsTVModeActive());
            EXPECT_EQ(dialog.List()->CurrentMovie(), Views().CurrentRows()[5]);
        }

        // A quick search without a match leaves nothing to show in TV mode.
        auto* box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
        box->setText(QStringLiteral("zzz"));
        dialog.Search().beep = [] {};
        dialog.Search().QuickTitleSearch();
        ASSERT_EQ(GetRowCount(), 0);
        runs.clear();
        dialog.Dispatch().Dispatch(TvModeKey);
        EXPECT_TRUE(runs.empty());
    });

    // "StartInTVMode": the TV mode opens once the collection is shown.
    runs.clear();
    setSetting(QStringLiteral("StartInTVMode"), 1);
    setSetting(QStringLiteral("SuccessfullyEnded"), 1);
    setSetting(QStringLiteral("Bookshelf"), 1);
    run([&](MainDialog&) {
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].startRow, 0);
        EXPECT_EQ(Settings().Bookshelf, 1);
    });
    MainDialog::SetTvModeRunner({});
}

} // namespace
