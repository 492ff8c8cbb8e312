// Add, Insert and Edit from the real main window over the fixture
// collection: the record stored, inserted or left alone by the editor's end
// code, the row lists and the selection afterwards, the database file
// written or not; a cast photo ending in its person's movies; the sorted
// insertion; a screenshot of the editor opened by the Add command.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/PersonRenumbering.h"
#include "editor/CAddDialog.h"
#include "editor/CEditMultipleMoviesDialog.h"
#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorSharedState.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/details/CDetailsPanel.h"
#include "mainwindow/editing/MovieEditorDriver.h"
#include "mainwindow/commands/SearchCommands.h"
#include "mainwindow/model/SortedInsertion.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace Fixture;

namespace {

// Finds one of the editor's line edits by control id. The cast yields null when the id belongs to
// no control or to one of another class, and the callers dereference the result unchecked, so pass
// only ids of QLineEdit controls.
QLineEdit* EditOf(CAddDialog& editor, int id)
{
    return qobject_cast<QLineEdit*>(editor.GetDlgItem(id));
}

// Replaces the title the way a user would. The field is cleared first because key clicks add to
// the text already there, and the keys are sent one by one so that QLineEdit emits textEdited,
// which setText alone would not do.
void TypeTitle(CAddDialog& editor, const QString& title)
{
    QLineEdit* edit = EditOf(editor, EditorId::Title);
    edit->clear();
    QTest::keyClicks(edit, title);
}

// Confirms the editor and returns the dialog result it ended with. The runEditor hooks hand this
// number back to the driver as the editor's end code.
int Ok(CAddDialog& editor)
{
    editor.OnOk();
    return editor.result();
}

// Scans the slots of the store, not the rows of a view, so a movie is found even when no row shows
// it. The first exact match wins; -1 means no slot has the title.
int MovieWithTitle(const QString& title)
{
    for (int i = 0; i < Store().SlotCount(); ++i)
        if (Store().title[i] == title)
            return i;
    return -1;
}

// Adds a view of the database file on disk to the fixture window, so that a test can tell a change
// in memory from one that was saved.
class MovieEditorDriverTest : public FixtureWindowTest
{
protected:
    // Opens the file anew on each call, so a copy taken before a command can be compared with one
    // taken after it. A file that cannot be opened reads as an empty array.
    QByteArray databaseBytes() const
    {
        QFile file(dataPath(QStringLiteral("kivo.dat")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Searches the decoded text of the whole file, not one record, so the text looked for should
    // occur nowhere else in the fixture.
    bool databaseHolds(const QString& text) const { return Utf16FileText(databaseBytes()).contains(text); }
};

// Counts the paintings of a widget from its construction on.
struct PaintCounter : QObject
{
    // The filter sees the events sent to this widget itself; paint events of its child widgets are
    // not counted. Qt drops the filter when the counter is destroyed.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
    int count = 0;
};

} // namespace

TEST_F(MovieEditorDriverTest, AddAndOkStoresTheMovieInAFreeSlotSelectsItAndWritesTheFile)
{
    run([this](MainDialog& window) {
        // Both numbers are read before the command, because the expected movie number and row
        // count are one above the state the Add starts from.
        const int lastId = LastMovieId;
        const int rowsBefore = Views().AllMovieRows.size();
        // The hook receives the real editor object and decides how it ends. It has to be set
        // before the command is dispatched, since the command calls it.
        window.Editor().runEditor = [](CAddDialog& editor) {
            EXPECT_FALSE(editor.Model().EditingExisting());
            TypeTitle(editor, QStringLiteral("Arrival"));
            return Ok(editor);
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Add));
        // The first free slot took it, with the next movie number.
        EXPECT_EQ(Store().title[FreeMiddle], QStringLiteral("Arrival"));
        EXPECT_EQ(int(Store().movieId[FreeMiddle]), lastId + 1);
        EXPECT_EQ(Views().AllMovieRows.size(), rowsBefore + 1);
        EXPECT_EQ(window.CurrentMovie(), FreeMiddle);
        // The new movie is already in the file, so no unsaved change remains flagged.
        EXPECT_EQ(DatabaseModified, 0);
        EXPECT_TRUE(databaseHolds(QStringLiteral("Arrival")));
    });
}

TEST_F(MovieEditorDriverTest, AFreeSlotThatIsShownAlreadyKeepsItsOneRow)
{
    // Set before the window starts, so the row lists are built with the free slots in them.
    setSetting(QStringLiteral("ShowReservedPositions"), 1);
    run([](MainDialog& window) {
        ASSERT_GE(GetRowOfMovie(FreeMiddle), 0) << "reserved positions are rows";
        const int rowsBefore = Views().AllMovieRows.size();
        window.Editor().runEditor = [](CAddDialog& editor) {
            TypeTitle(editor, QStringLiteral("Arrival"));
            return Ok(editor);
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Add));
        EXPECT_EQ(Store().title[FreeMiddle], QStringLiteral("Arrival"));
        // The free slot had its row before the Add, so the count stays the same; without the
        // setting it would grow by one. A second row for the same slot would show the movie twice.
        EXPECT_EQ(Views().AllMovieRows.size(), rowsBefore);
        EXPECT_EQ(window.CurrentMovie(), FreeMiddle);
    });
}

TEST_F(MovieEditorDriverTest, EditThenCancelChangesNothingAndWritesNothing)
{
    run([this](MainDialog& window) {
        const QByteArray before = databaseBytes();
        const int modified = DatabaseModified;
        // The Edit command works on the current movie, and selection goes by row, so the slot
        // number is translated to its row first.
        window.SelectRow(GetRowOfMovie(Casablanca));
        // This is a copy of the list, not a reference, so it keeps the rows as they were before
        // the command.
        const RowArray rows = Views().AllMovieRows;
        window.Editor().runEditor = [](CAddDialog& editor) {
            // Shows that the editor was filled from the selected movie before the text is changed.
            EXPECT_EQ(EditOf(editor, EditorId::Title)->text(), QStringLiteral("Casablanca"));
            TypeTitle(editor, QStringLiteral("Changed"));
            editor.OnCancelCommand();
            return editor.result();
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Edit));
        EXPECT_EQ(Store().title[Casablanca], QStringLiteral("Casablanca"));
        EXPECT_EQ(DatabaseModified, modified);
        EXPECT_EQ(databaseBytes(), before);
        EXPECT_EQ(Views().AllMovieRows.items(), rows.items());
        EXPECT_EQ(window.CurrentMovie(), Casablanca);
    });
}

// A person deleted from the editor's person dialogs is gone from every
// movie also when the editor is then cancelled: the details panel shows
// the current movie without them at once.
TEST_F(MovieEditorDriverTest, CancelAfterDeletingAPersonShowsTheCurrentMovieAgain)
{
    run([](MainDialog& window) {
        window.SelectRow(GetRowOfMovie(Casablanca));
        // The name is copied now because the deletion removes it from the store. Index 2 is the
        // director of Casablanca, the same index the hook deletes below.
        const QString director = Store().directorNames[2];
        // Asks the panel for its content afresh on each call. This proves what the panel would
        // show but not that it was redrawn, which is why paintings are counted as well.
        const auto shows = [&window](const QString& text) {
            for (const DetailsField& field : window.DetailsPanel().ContentFor(400).fields)
                if (field.value.contains(text))
                    return true;
            return false;
        };
        ASSERT_TRUE(shows(director));
        window.Editor().runEditor = [](CAddDialog& editor) {
            DeletePersonEverywhere(PersonKind::Directors, 2);
            editor.OnCancelCommand();
            return editor.result();
        };
        // Delivers the paint events still pending from the selection, so that those counted
        // afterwards come from the Edit command.
        QApplication::processEvents();
        PaintCounter paints(window);
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Edit));
        // Repaints that were only requested arrive through the event loop, so it has to run before
        // the count is read.
        QApplication::processEvents();
        EXPECT_EQ(Store().directors[Casablanca], QString());
        EXPECT_FALSE(shows(director));
        EXPECT_GT(paints.count, 0) << "the window is drawn again";
        EXPECT_EQ(window.CurrentMovie(), Casablanca);
    });
}

TEST_F(MovieEditorDriverTest, EditThenOkWritesTheChangedFieldAndKeepsTheMovieSelected)
{
    run([this](MainDialog& window) {
        window.SelectRow(GetRowOfMovie(Metropolis));
        window.Editor().runEditor = [](CAddDialog& editor) {
            QLineEdit* year = EditOf(editor, EditorId::Year);
            year->clear();
            QTest::keyClicks(year, QStringLiteral("1928"));
            return Ok(editor);
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Edit));
        // The changed field is stored while the title, which was not touched, keeps its value.
        EXPECT_EQ(Store().year[Metropolis], QStringLiteral("1928"));
        EXPECT_EQ(Store().title[Metropolis], QStringLiteral("Metropolis"));
        EXPECT_EQ(window.CurrentMovie(), Metropolis);
        EXPECT_TRUE(databaseHolds(QStringLiteral("1928")));
    });
}

TEST_F(MovieEditorDriverTest, InsertPutsTheNewMovieBeforeTheCurrentOneAndShiftsEveryRowList)
{
    run([](MainDialog& window) {
        window.SelectRow(GetRowOfMovie(Heat));
        // The movie is remembered by title and number, because its slot number changes when the
        // new movie takes its place.
        const QString heat = Store().title[Heat];
        const quint32 heatId = Store().movieId[Heat];
        const int lastId = LastMovieId;
        // Rows that name movies behind the position keep naming them.
        Views().SavedResultRows = RowArray{Amelie, TheEnd};
        // Each list mixes a movie at or behind the insert position with one before it. Heat must
        // become Heat + 1 and Amelie become Amelie + 1, while Theory and TheEnd keep their
        // numbers.
        Views().ResultRows = RowArray{Heat, Theory};
        window.Editor().runEditor = [](CAddDialog& editor) {
            EXPECT_EQ(editor.Model().EditMode(), 0);
            TypeTitle(editor, QStringLiteral("Inserted"));
            return Ok(editor);
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Insert));
        // The new movie takes the slot of the current one, and the old record moves up by one with
        // its movie number unchanged.
        EXPECT_EQ(Store().title[Heat], QStringLiteral("Inserted"));
        EXPECT_EQ(int(Store().movieId[Heat]), lastId + 1);
        EXPECT_EQ(Store().title[Heat + 1], heat);
        EXPECT_EQ(Store().movieId[Heat + 1], heatId);
        EXPECT_EQ(Views().SavedResultRows.items(), (std::vector<qint32>{Amelie + 1, TheEnd}));
        EXPECT_EQ(Views().ResultRows.items(), (std::vector<qint32>{Heat + 1, Theory}));
        // Every titled movie has exactly one row, the new one too.
        const std::vector<qint32>& all = Views().AllMovieRows.items();
        // A shift without a new row, or a new row without a shift, would leave one of these two
        // slots with no row or with two.
        EXPECT_EQ(std::count(all.begin(), all.end(), Heat), 1);
        EXPECT_EQ(std::count(all.begin(), all.end(), Heat + 1), 1);
        // The slot number is the same as before the command, but it now names the inserted movie.
        EXPECT_EQ(window.CurrentMovie(), Heat);
    });
}

TEST_F(MovieEditorDriverTest, TwoAddAndContinueThenCancelKeepBothAndSelectTheLast)
{
    run([this](MainDialog& window) {
        window.Editor().runEditor = [](CAddDialog& editor) {
            for (const char* title : {"First Added", "Second Added"}) {
                TypeTitle(editor, QString::fromUtf8(title));
                // Stores the movie and leaves the editor open, so the loop can type the next title
                // into the same dialog.
                editor.OnAddAndContinue();
            }
            editor.OnCancelCommand();
            // Cancel after stored movies ends with a code of its own. The driver still has to show
            // and select what was added, although the last step was a cancel.
            EXPECT_EQ(editor.result(), 11);
            return editor.result();
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Add));
        // The slots are looked up by title, so the test does not depend on which free slots the
        // two movies received.
        const int first = MovieWithTitle(QStringLiteral("First Added"));
        const int second = MovieWithTitle(QStringLiteral("Second Added"));
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        EXPECT_GE(GetRowOfMovie(first), 0);
        EXPECT_GE(GetRowOfMovie(second), 0);
        EXPECT_EQ(window.CurrentMovie(), second);
        EXPECT_TRUE(databaseHolds(QStringLiteral("Second Added")));
    });
}

TEST_F(MovieEditorDriverTest, AddingInsideACollectionViewStartsInThatCollectionAndKeepsTheView)
{
    setSetting(QStringLiteral("ShowCollections"), 1);
    run([](MainDialog& window) {
        window.Editor().OpenCollectionView(11);
        ASSERT_TRUE(Views().ShowCollectionRows);
        window.Editor().runEditor = [](CAddDialog& editor) {
            // The collection open in the main window is preset in the new record, so the movie
            // joins it without the user choosing it.
            EXPECT_EQ(editor.Model().GetCollectionId(), 11);
            TypeTitle(editor, QStringLiteral("Alien Resurrection"));
            return Ok(editor);
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Add));
        const int added = MovieWithTitle(QStringLiteral("Alien Resurrection"));
        ASSERT_GE(added, 0);
        EXPECT_EQ(Store().collectionId.Signed(added), 11);
        EXPECT_TRUE(Views().ShowCollectionRows);
        // The collection has three movies in the fixture, and the added one makes four.
        EXPECT_EQ(Views().CollectionRows.size(), 4);
        EXPECT_EQ(window.CurrentMovie(), added);
    });
}

TEST_F(MovieEditorDriverTest, EditOnAGroupedCollectionRowOpensTheCollectionView)
{
    setSetting(QStringLiteral("ShowCollections"), 1);
    run([](MainDialog& window) {
        window.SelectRow(GetRowOfMovie(Alien));
        bool editorRan = false;
        // Only records that it was called. The flag must stay false throughout this test, because
        // neither a grouped row nor a multiple selection may open the single-movie editor.
        window.Editor().runEditor = [&editorRan](CAddDialog&) {
            editorRan = true;
            return 2;
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Edit));
        EXPECT_FALSE(editorRan);
        EXPECT_TRUE(Views().ShowCollectionRows);
        EXPECT_EQ(Views().OpenCollectionId, 11);
        EXPECT_EQ(Views().CollectionRows.size(), 3);

        // A double click on a grouped collection row opens its view too.
        window.Dispatch().Dispatch(Cmd::Back);
        ASSERT_FALSE(Views().ShowCollectionRows);
        // After going back, the collection is one grouped row that may be held by either movie.
        // GetRowOfMovie is negative for a movie without a row, so the second one is tried then.
        window.SelectRow(GetRowOfMovie(Alien) >= 0 ? GetRowOfMovie(Alien) : GetRowOfMovie(Aliens));
        // Emits the list's signal directly with the current row, which runs the same handler as a
        // double click.
        emit window.List()->rowActivated(window.List()->currentIndex().row());
        EXPECT_FALSE(editorRan);
        EXPECT_TRUE(Views().ShowCollectionRows);
        EXPECT_EQ(Views().OpenCollectionId, 11);

        // Several selected movies go to the multiple-movies editor, with
        // every selected movie; applying a change selects row 0.
        window.List()->selectAll();
        const int rows = window.List()->SelectedRows().size();
        ASSERT_GT(rows, 1);
        window.Editor().runMultipleMoviesEditor = [](CEditMultipleMoviesDialog& dialog) {
            dialog.location->setText(QStringLiteral("/films/same.mkv"));
            // setText does not emit textEdited, so the signal is sent by hand to make the dialog
            // take the text as typed by the user.
            emit dialog.location->textEdited(dialog.location->text());
            dialog.accept();
            return dialog.result();
        };
        // Cleared first, so that the 1 expected below can only come from this edit.
        DatabaseModified = 0;
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Edit));
        EXPECT_FALSE(editorRan);
        EXPECT_EQ(DatabaseModified.load(), 1);
        int written = 0;
        for (int m = 0; m < Store().SlotCount(); ++m)
            written += Store().location[m] == QStringLiteral("/films/same.mkv") ? 1 : 0;
        EXPECT_GE(written, rows) << "a collection row stands for its movies";
    });
}

TEST_F(MovieEditorDriverTest, APersonLinkEndsInTheResultsOfThatPerson)
{
    run([this](MainDialog& window) {
        const QByteArray before = databaseBytes();
        window.SelectRow(GetRowOfMovie(Casablanca));
        window.Editor().runEditor = [](CAddDialog&) {
            // The person travels in this shared text, as name and id joined by a bar. It has to be
            // set before the editor ends, because the driver reads it after the hook has returned.
            PersonSearchText = QStringLiteral("Tom Hanks|nm0000158");
            return 2 + 1000; // closed unchanged through the person's photo
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Edit));
        EXPECT_TRUE(Views().ShowResultRows);
        EXPECT_EQ(window.Search().CurrentFilter(), 3);
        // Sorted in a copy, because the test fixes which movies are found and not their order.
        std::vector<qint32> shown = Views().ResultRows.items();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<qint32>{TheEnd, ToyStory})) << "the voice role counts";
        // The first result becomes current, whichever movie that is, and no longer the one that
        // was edited.
        EXPECT_EQ(window.CurrentMovie(), Views().ResultRows[0]);
        EXPECT_EQ(databaseBytes(), before) << "nothing was stored";
    });
}

// The real editor: a changed record closed through a cast member's photo is
// stored and saved, and the list then shows that person's movies.
TEST_F(MovieEditorDriverTest, ACastPhotoStoresTheEditAndShowsThatPersonsMovies)
{
    run([this](MainDialog& window) {
        window.SelectRow(GetRowOfMovie(TheEnd));
        // Kept outside the hook, so the code the editor really ended with can be checked after the
        // command.
        int endCode = 0;
        window.Editor().runEditor = [&endCode](CAddDialog& editor) {
            editor.show();
            editor.SelectTab(1);
            TypeTitle(editor, QStringLiteral("The End Revisited"));
            // Cast "0,1": Tom Hanks is in the first slot.
            QTest::mouseClick(static_cast<QAbstractButton*>(editor.GetDlgItem(CAddDialog::CastPhotoButtons[0])),
                              Qt::LeftButton);
            endCode = editor.result();
            return endCode;
        };
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Edit));
        // The 1000 again marks the way out through a person. The 4 in place of 2 tells that the
        // record was changed, so here it is stored before the search.
        EXPECT_EQ(endCode, 4 + 1000);
        EXPECT_EQ(PersonSearchText, QStringLiteral("Tom Hanks|nm0000158"));
        EXPECT_EQ(Store().title[TheEnd], QStringLiteral("The End Revisited"));
        EXPECT_TRUE(databaseHolds(QStringLiteral("The End Revisited")));
        EXPECT_TRUE(Views().ShowResultRows);
        EXPECT_EQ(window.Search().CurrentFilter(), 3);
        std::vector<qint32> shown = Views().ResultRows.items();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<qint32>{TheEnd, ToyStory}));
    });
}

TEST_F(MovieEditorDriverTest, SortedInsertionFindsThePlaceOfEqualAndNewKeys)
{
    run([](MainDialog&) {
        // The position search compares the texts of the sort column, so the column and the
        // direction must be set before each group of calls.
        Settings().SortColumn = ColumnId::Title;
        Store().title[TheEnd] = QStringLiteral("AB");
        Store().title[Theory] = QStringLiteral("AD");
        Store().title[Heat] = QStringLiteral("AC");
        Store().title[Amelie] = QStringLiteral("AB");
        Settings().SortDirection = 0;
        const RowArray ascending{TheEnd, Theory};
        // The last two arguments are the first and last index to search, both included. The rows
        // read AB, AD: AC belongs between them at 1, AB goes before its equal at 0, and AZ goes
        // past the end at 2.
        EXPECT_EQ(FindSortedPosition(QStringLiteral("AC"), ascending, 0, 1), 1);
        EXPECT_EQ(FindSortedPosition(QStringLiteral("AB"), ascending, 0, 1), 0);
        EXPECT_EQ(FindSortedPosition(QStringLiteral("AZ"), ascending, 0, 1), 2);
        // An empty list has 0 and -1 as its bounds, and the new row goes to 0.
        EXPECT_EQ(FindSortedPosition(QStringLiteral("AA"), RowArray{}, 0, -1), 0);
        Settings().SortDirection = 1;
        const RowArray descending{Theory, TheEnd};
        // The rows now read AD, AB. AC again lands at 1, but AB goes behind its equal at 2, and AZ
        // comes first at 0.
        EXPECT_EQ(FindSortedPosition(QStringLiteral("AC"), descending, 0, 1), 1);
        EXPECT_EQ(FindSortedPosition(QStringLiteral("AB"), descending, 0, 1), 2);
        EXPECT_EQ(FindSortedPosition(QStringLiteral("AZ"), descending, 0, 1), 0);

        // Into the all-movies rows: behind its equal when descending.
        Views().AllMovieRows = descending;
        // Amelie (AB) goes behind TheEnd (AB) to index 2, then Heat (AC) goes between Theory (AD)
        // and TheEnd to index 1. This gives Theory, Heat, TheEnd, Amelie.
        InsertIntoSortedViews(Amelie, false);
        InsertIntoSortedViews(Heat, false);
        EXPECT_EQ(Views().AllMovieRows.items(), (std::vector<qint32>{Theory, Heat, TheEnd, Amelie}));
    });
}

TEST_F(MovieEditorDriverTest, TheEditorOpenedByAddShowsOverTheMainWindow)
{
    run([](MainDialog& window) {
        QString shot;
        // Queued before the command, because Dispatch does not return while the editor is open.
        // The timer fires inside the editor's own event loop, and the locals it captures by
        // reference are still alive there.
        QTimer::singleShot(0, &window, [&] {
            auto* editor = MovieEditorDriver::OpenEditor();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), editor);
            TypeTitle(*editor, QStringLiteral("Shown"));
            // Ctrl+Tab goes to the editor's next tab, not to the main window.
            const int viewMode = Settings().Bookshelf;
            // The view mode is compared before and after, since a key that reached the main window
            // could switch it.
            QTest::keyClick(editor->GetDlgItem(EditorId::Title), Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(editor->CurrentTab(), 1);
            EXPECT_EQ(Settings().Bookshelf, viewMode);
            editor->SelectTab(0);
            // The path is kept in the outer variable so the file can be checked after the command.
            // Without the environment variable the picture goes to the temporary folder.
            shot = qEnvironmentVariable("KIVO_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/editor-from-main-window.png");
            editor->grab().save(shot);
            // Ends the editor's event loop; until then the Dispatch call below cannot return.
            editor->OnCancelCommand();
        });
        ASSERT_TRUE(window.Dispatch().Dispatch(Cmd::Add));
        // The driver forgets the editor once it has closed, so nobody can reach it through a stale
        // pointer.
        EXPECT_EQ(MovieEditorDriver::OpenEditor(), nullptr);
        EXPECT_TRUE(QFile::exists(shot));
        // The title was typed but cancelled, so no slot may hold it.
        EXPECT_EQ(MovieWithTitle(QStringLiteral("Shown")), -1);
    });
}
