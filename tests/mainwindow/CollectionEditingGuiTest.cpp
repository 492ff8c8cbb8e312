// Changing the collection from the real main window over the fixture: the
// delete table (selection, "Renumber", "EnableDelete", "DeleteMediaFiles"
// against question, records, rows, pictures and media files), grouped
// collection rows and collection views, Copy, Cut, Paste and Append, the
// sorted insertion, the context menu and the selection toggles.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MovieClipboard.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "editor/CCollectionsDialog.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/editing/CollectionEditCommands.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/ContextMenu.h"
#include "mainwindow/model/SortOrders.h"
#include "mainwindow/model/SortedInsertion.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "ui/FancyMessageBox.h"
#include "tests/support/ScreenshotFolder.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolButton>

using namespace Fixture;

namespace {

// Copies a row list into a plain vector, so that a test can compare it with a braced list of slots
// and gtest prints both sides when they differ.
std::vector<int> Rows(const RowArray& rows)
{
    return {rows.begin(), rows.end()};
}

// Takes a copy of the title column, indexed by slot, with an empty string where a slot is free.
// Being a copy, it keeps the state before a delete while the store changes underneath.
QStringList Titles()
{
    const auto& t = Store().title.items();
    return QStringList(t.begin(), t.end());
}

// Creates the missing parent folders and replaces what the file held. The default bytes are no
// decodable picture, so they serve only tests that ask whether a file exists. A failed ASSERT_TRUE
// leaves just this helper: the calling test is marked failed but runs on.
void WriteFile(const QString& path, const QByteArray& bytes = "jpg")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes a picture that can really be decoded, for tests that load the cover instead of only
// looking for the file. The size of 8 by 12 is what the cover clipboard test compares with later.
void WriteJpeg(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(8, 12, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    ASSERT_TRUE(image.save(path, "JPG"));
}

// Builds the cover's path from the slot plus one, padded to six digits: slot 1 gives 000002.jpg.
// This fits movies that still sit in their fixture slot; for a pasted movie the tests build the
// name from its movieId instead.
QString CoverOf(int slot)
{
    return GetCoversFolder() + QStringLiteral("/%1.jpg").arg(slot + 1, 6, 10, QLatin1Char('0'));
}

// Adds two steps that most tests here start with: choosing movies by slot instead of by row, and
// bringing the lists and the window in line after a test has written the view flags directly.
class CollectionEditingTest : public FixtureWindowTest
{
protected:
    // Selects the rows of the movies, the first one current.
    static void Select(MainDialog& dialog, const std::vector<int>& movies)
    {
        CollectionListView& list = *dialog.List();
        // Clearing the selection leaves Qt's current index where it was. An empty list therefore
        // means "nothing selected, but still a current movie", a state the delete table and the
        // toolbar test both need.
        if (movies.empty()) {
            list.selectionModel()->clearSelection();
            return;
        }
        // This has to come before the loop: it makes the first movie the current one, and the loop
        // then only adds rows to the selection without moving the current index. Commands that
        // follow the current movie depend on which slot a test names first.
        dialog.SelectRow(GetRowOfMovie(movies.front()));
        for (const int movie : movies) {
            const int row = GetRowOfMovie(movie);
            // A movie may have no row in the list now shown, and index() with a negative row would
            // select nothing without a word. The assertion ends only this helper, so the caller
            // goes on with a partial selection and an already failed test.
            ASSERT_GE(row, 0) << movie;
            list.selectionModel()->select(list.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // The views after a change of the flags, as the window shows them.
    static void Show(MainDialog& dialog)
    {
        RebuildSortOrder();
        // The flag is read here, so a test must set ShowCollectionRows and OpenCollectionId before
        // it calls Show. The order, the open view's rows and the full list are renewed first, and
        // only then is the window told to search and refresh.
        if (Views().ShowCollectionRows)
            BuildCollectionList();
        SortRows(Views().AllMovieRows, 0, true, true);
        dialog.Search(); // the window is up
        dialog.Dispatch().Dispatch(Cmd::Refresh);
    }
};

// Runs one delete per table row, each on a fresh fixture and window, and compares the question,
// the records, the rows, the cover files, the media file and the modified mark with what the row
// expects.
TEST_F(CollectionEditingTest, DeleteTable)
{
    struct Case
    {
        const char* name;
        // Slots in the order they are selected, the first one becoming current. An empty list
        // stands for a current movie, Love; Actually, whose row is not selected.
        std::vector<int> selected;
        int renumber, enableDelete, deleteMedia, answer;
        const char* question; // empty: none asked
        std::vector<int> gone;  // slots whose titles are gone (by their old index)
        int slotsAfter; // the loaded fixture has 19 slots (its free end is not stored)
        bool mediaKept;
    };
    // With renumbering the records are taken out, so three deletions leave 19 - 3 = 16 slots.
    // Without it the slots stay as empty ones and the count remains 19, unless the emptied slot is
    // at the end: Spirited Away sits in the last slot, so 18 remain.
    const Case cases[] = {
        {"3 7 5 renumbered", {Alien, ToyStory2, Alien3}, 1, 1, 0, FancyResultYes,
         "Are you sure you want to remove 3 movies from the database?", {Alien, Alien3, ToyStory2}, 16, true},
        {"3 7 5 emptied", {Alien, ToyStory2, Alien3}, 0, 1, 0, FancyResultYes,
         "Are you sure you want to remove 3 movies from the database?", {Alien, Alien3, ToyStory2}, 19, true},
        {"delete off", {Alien, Aliens}, 1, 0, 0, FancyResultYes, "", {}, 19, true},
        {"answered no", {Alien, Aliens}, 1, 1, 1, FancyResultNo,
         "Are you sure you want to remove 2 movies from the database?||BE CAREFULL: THE MEDIA FILES WILL ALSO BE "
         "REMOVED FROM YOUR HARD DISK!",
         {}, 19, true},
        {"one with its media file", {Aliens}, 0, 1, 1, FancyResultYes,
         "Are you sure you want to remove|\"Aliens\"from the database?||BE CAREFULL: THE MEDIA FILE WILL ALSO BE "
         "REMOVED FROM YOUR HARD DISK!",
         {Aliens}, 19, false},
        {"one without media setting", {Aliens}, 1, 1, 0, FancyResultYes,
         "Are you sure you want to remove|\"Aliens\" from the database?", {Aliens}, 18, true},
        {"last titled movie trims the free tail", {SpiritedAway}, 0, 1, 0, FancyResultYes,
         "Are you sure you want to remove|\"Spirited Away\" from the database?", {SpiritedAway}, 18, true},
        {"locked current without selection", {}, 1, 1, 0, FancyResultYes, "", {}, 19, true},
        {"locked current with its row selected", {LoveActually}, 1, 1, 0, FancyResultYes,
         "Are you sure you want to remove|\"Love; Actually\" from the database?", {LoveActually}, 18, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already called SetUp before the test body, so each round first ends the
        // fixture that is there and then builds a new one. The last round leaves one set up for
        // gtest's own closing TearDown.
        TearDown();
        SetUp();
        // The run before ended without the program's own end mark.
        setSetting(QStringLiteral("SuccessfullyEnded"), 1);
        // Questions from the round before would otherwise be joined to this round's and break the
        // comparison of the text.
        messages.clear();
        messageAnswer = c.answer;
        const QString media = tree.path(QStringLiteral("films/aliens.mkv"));
        run([&](MainDialog& dialog) {
            Settings().Renumber = c.renumber;
            Settings().EnableDelete = c.enableDelete;
            Settings().DeleteMediaFiles = c.deleteMedia;
            WriteFile(media, "video");
            Store().location[Aliens] = media;
            // Covers are written for more movies than a case deletes. Heat is deleted by no case,
            // so its file shows that a delete leaves the pictures of other movies alone.
            for (int slot : {Alien, Aliens, Alien3, ToyStory2, Heat})
                WriteFile(CoverOf(slot));
            // Taken before the command because the slots in "gone" are old indexes; after a
            // renumbering delete they would point at other movies.
            const QStringList before = Titles();
            // Selecting the row and then clearing the selection leaves the movie current with no
            // row selected. The table expects the delete to do nothing then, without a question.
            if (c.selected.empty()) {
                dialog.SelectRow(GetRowOfMovie(LoveActually));
                Select(dialog, {});
            } else {
                Select(dialog, c.selected);
            }
            // Reset as the last step before the command, so that the check at the end sees only
            // what the delete itself marks.
            DatabaseModified = 0;
            dialog.Dispatch().Dispatch(CollectionEditCommands::DeleteKeyCommand);

            // Joining the messages checks their number as well: no question gives an empty string,
            // which equals the empty text in the table, and a second question would show up behind
            // a '#'.
            EXPECT_EQ(messages.join(u'#'), QString::fromUtf8(c.question));
            EXPECT_EQ(Store().SlotCount(), c.slotsAfter);
            EXPECT_TRUE(Store().ColumnSizesAgree());
            // The expected titles are worked out from the old ones: blank the deleted slots, then
            // apply what the setting does to empty slots.
            QStringList expected = before;
            for (int slot : c.gone)
                expected[slot] = QString();
            // Empty titles are dropped on both sides because the fixture has a free slot of its
            // own, 19 slots for 18 movies. Renumbering takes out just the deleted records, so that
            // free slot remains and is numbered too: the loop demands i + 1 for every slot, titled
            // or not.
            if (c.renumber) {
                expected.removeAll(QString());
                QStringList titled = Titles();
                titled.removeAll(QString());
                EXPECT_EQ(titled, expected);
                for (int i = 0; i < Store().SlotCount(); ++i)
                    EXPECT_EQ(Store().runningNumber[i], quint32(i + 1));
            } else {
                // Follows the trimming of the tail: empty slots inside the list stay, those at the
                // end go. For Spirited Away the last of 19 entries is blanked and dropped, leaving
                // 18; for Alien, Alien3 and Toy Story 2 the last entry still has a title and
                // nothing is dropped.
                while (!expected.isEmpty() && expected.last().isEmpty())
                    expected.removeLast();
                // When nothing was deleted the list must be untouched, so the trimming above is
                // undone.
                if (c.gone.empty())
                    expected = before;
                EXPECT_EQ(Titles(), expected);
            }
            // Rows: every titled slot once, nothing else.
            std::vector<int> titledSlots;
            for (int i = 0; i < Store().SlotCount(); ++i)
                if (!Store().title[i].isEmpty())
                    titledSlots.push_back(i);
            // The slots were collected in ascending order and the vectors are compared element by
            // element, so this also requires the rows to be in slot order after the delete.
            EXPECT_EQ(Rows(Views().AllMovieRows), titledSlots);
            // The covers are looked up under the names they had before the delete, also when
            // renumbering has moved the records. The test thus requires that renumbering leaves
            // the names of the picture files as they are.
            for (int slot : {Alien, Aliens, Alien3, ToyStory2, Heat}) {
                const bool gone = std::find(c.gone.begin(), c.gone.end(), slot) != c.gone.end();
                EXPECT_EQ(QFile::exists(CoverOf(slot)), !gone) << slot;
            }
            EXPECT_EQ(QFile::exists(media), c.mediaKept);
            // A delete that is switched off, answered with no or left without a selection must not
            // mark the collection as changed.
            EXPECT_EQ(DatabaseModified != 0, !c.gone.empty());
        });
    }
}

// Deletes whole collections in two ways, through the one row that stands for a grouped collection
// and from inside its open view, and checks that the collection's own entry goes with its last
// movie.
TEST_F(CollectionEditingTest, CollectionRowAndLastMovieOfAnOpenView)
{
    setSetting(QStringLiteral("ShowCollections"), 1);
    messageAnswer = FancyResultYes;
    run([&](MainDialog& dialog) {
        Settings().EnableDelete = 1;
        // Without renumbering the remaining movies keep their slots. The second half relies on it:
        // ToyStory and ToyStory2 are fixture slots and must still be right after three movies have
        // been deleted.
        Settings().Renumber = 0;
        // A collection has pictures of its own in all three folders, named "c" and its id in six
        // digits. They have to go together with the collection.
        for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
            WriteFile(folder + QStringLiteral("/c000011.jpg"));
        // The grouped row of collection 11 stands for Alien, Aliens and Alien3.
        const int row = FirstRowOfCollection(11);
        ASSERT_GE(row, 0);
        dialog.SelectRow(row);
        dialog.Dispatch().Dispatch(Cmd::Delete);
        EXPECT_EQ(messages.value(0), "Are you sure you want to remove 3 movies from the database?");
        for (int slot : {Alien, Aliens, Alien3})
            EXPECT_TRUE(Store().title[slot].isEmpty()) << slot;
        EXPECT_FALSE(Store().collectionIds.contains(11u));
        // Ids and names are parallel lists, so removing a collection must shorten both.
        EXPECT_EQ(Store().collectionIds.size(), Store().collectionNames.size());
        for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
            EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/c000011.jpg")));

        // The view of collection 12: deleting both members closes it.
        Views().OpenCollectionId = 12;
        Views().ShowCollectionRows = true;
        Show(dialog);
        // Makes sure that the view really shows the two members, in this order, before the delete;
        // otherwise the checks below could pass without a view ever having been open.
        ASSERT_EQ(Rows(Views().CollectionRows), (std::vector<int>{ToyStory, ToyStory2}));
        Select(dialog, {ToyStory, ToyStory2});
        dialog.Dispatch().Dispatch(Cmd::Delete);
        // With no member left there is nothing to show, so the window has to return to the full
        // list, reset the open collection to -1 and focus row 0.
        EXPECT_FALSE(Views().ShowCollectionRows);
        EXPECT_EQ(Views().OpenCollectionId, -1);
        EXPECT_FALSE(Store().collectionIds.contains(12u));
        EXPECT_EQ(dialog.List()->FocusedRow(), 0);
        EXPECT_EQ(Views().AllMovieRows.indexOf(ToyStory), -1);
    });
}

// Follows one clipboard through its commands in a single window. The steps build on each other:
// the cut shifts the slots, the paste works on the shifted collection, and the append and the
// refused commands use the movies copied for the paste.
TEST_F(CollectionEditingTest, CutCopyPasteAndAppend)
{
    messageAnswer = FancyResultYes;
    run([&](MainDialog& dialog) {
        CommandDispatch& dispatch = dialog.Dispatch();
        const QString media = tree.path(QStringLiteral("films/aliens.mkv"));
        WriteFile(media, "video");
        Store().location[Aliens] = media;
        // This has to be a real picture, since the clipboard's copy of the cover is tested for
        // validity; the placeholder bytes of WriteFile would not decode.
        WriteJpeg(CoverOf(Aliens));

        // Cut with delete off: the movies stay, the clipboard holds their pictures.
        Settings().EnableDelete = 0;
        Select(dialog, {Aliens, Heat});
        dispatch.Dispatch(CollectionEditCommands::CutCommand);
        ASSERT_EQ(TheMovieClipboard().GetCount(), 2);
        EXPECT_TRUE(TheMovieClipboard().GetAt(0).GetPicture(MovieSnapshot::Cover).IsValid());
        EXPECT_EQ(Store().title[Aliens], "Aliens");

        // Cut with delete and media deletion on: records and pictures go, the media file stays, unasked.
        Settings().EnableDelete = 1;
        Settings().DeleteMediaFiles = 1;
        Settings().Renumber = 1;
        messages.clear();
        Select(dialog, {Aliens});
        dispatch.Dispatch(CollectionEditCommands::CutCommand);
        // The same settings make the delete command ask first and then remove the media file. Cut
        // does neither.
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(Store().title.indexOf(QStringLiteral("Aliens")), -1);
        // The record's old slot number still gives the right file name here, although the slot
        // itself now holds another movie.
        EXPECT_FALSE(QFile::exists(CoverOf(Aliens)));
        EXPECT_TRUE(QFile::exists(media));

        // P, Q, R pasted before M: rows r .. r+2, M at r+3, P current.
        const int m = Store().title.indexOf(QStringLiteral("Casablanca"));
        const int r = GetRowOfMovie(m);
        // The movies are looked up by title because the cut with renumbering has moved later
        // records down. The fixture's slot constants can no longer be relied on from here on.
        Select(dialog, {Store().title.indexOf(QStringLiteral("Amélie")), Store().title.indexOf(QStringLiteral("Metropolis")),
                        Store().title.indexOf(QStringLiteral("The Third Man"))});
        dispatch.Dispatch(CollectionEditCommands::CopyCommand);
        ASSERT_EQ(TheMovieClipboard().GetCount(), 3);
        // Two saved results, one at the place of the paste and one at slot 0. If three slots open
        // in front of Casablanca, its entry has to grow from m to m + 3, while the entry for The
        // End stays 0. The titles checked below show whether both still name their movie.
        Views().SavedResultRows = {m, 0};
        dialog.SelectRow(r);
        dispatch.Dispatch(CollectionEditCommands::PasteCommand);
        // Maps a row to its slot, so the titles are checked in the order the user sees them and
        // not in storage order.
        const RowArray& all = Views().AllMovieRows;
        EXPECT_EQ(Store().title[all[r]], "Copy of Amélie");
        EXPECT_EQ(Store().title[all[r + 1]], "Copy of Metropolis");
        EXPECT_EQ(Store().title[all[r + 2]], "Copy of The Third Man");
        EXPECT_EQ(Store().title[all[r + 3]], "Casablanca");
        EXPECT_EQ(dialog.CurrentMovie(), all[r]);
        EXPECT_EQ(dialog.List()->FocusedRow(), r);
        // Every row list follows the opened slots, the saved results too.
        EXPECT_EQ(Store().title[Views().SavedResultRows[0]], "Casablanca");
        EXPECT_EQ(Store().title[Views().SavedResultRows[1]], "The End");
        for (int i = 0; i < Store().SlotCount(); ++i)
            EXPECT_EQ(Store().runningNumber[i], quint32(i + 1));

        // Append: after the last movie of the collection and of the list.
        const int slotCount = Store().SlotCount();
        dispatch.Dispatch(CollectionEditCommands::AppendKeyCommand);
        // With N slots before the command, the copies take the slots N, N + 1 and N + 2. The first
        // copy is therefore found at N, and the last row of the list must hold N + 2.
        EXPECT_EQ(Store().SlotCount(), slotCount + 3);
        EXPECT_EQ(Store().title[slotCount], "Copy of Amélie");
        EXPECT_EQ(Rows(Views().AllMovieRows).back(), slotCount + 2);

        // Refused while results are shown; the clipboard keeps its movies.
        messages.clear();
        dispatch.Dispatch(32785); // Show Seen Movies
        // The refusal below means something only if the filter has really switched the window to
        // its results.
        ASSERT_TRUE(Views().ShowResultRows);
        const int before = Store().SlotCount();
        dispatch.Dispatch(CollectionEditCommands::PasteCommand);
        dispatch.Dispatch(CollectionEditCommands::AppendCommand);
        // Paste and Append each report once, with the same text, and neither opens a slot.
        EXPECT_EQ(messages, QStringList(2, GetText(4067)));
        EXPECT_EQ(Store().SlotCount(), before);
        EXPECT_EQ(TheMovieClipboard().GetCount(), 3);
    });
}

// The title tells what the clipboard took right after Copy and Cut; the next
// filter, selection or Back shows the list's counts again, although the
// clipboard keeps its movies.
TEST_F(CollectionEditingTest, ClipboardTitleLastsUntilTheNextAction)
{
    messageAnswer = FancyResultYes;
    run([&](MainDialog& dialog) {
        CommandDispatch& dispatch = dialog.Dispatch();
        // The separators on both sides make this a match of one whole part of the title. Without
        // them a text that starts with "8" would also be found inside one that starts with "18".
        const auto titleHas = [&](const QString& text) {
            return dialog.windowTitle().contains(QStringLiteral(" - ") + text + QStringLiteral(" - "));
        };
        Select(dialog, {Heat});
        dispatch.Dispatch(CollectionEditCommands::CopyCommand);
        EXPECT_TRUE(titleHas(QStringLiteral("1 movie copied to the clipboard"))) << dialog.windowTitle().toStdString();

        dispatch.Dispatch(32788); // Show Owned Movies
        // The count texts come from the language table with the number filled in, so this checks
        // the number and the choice of text, not a wording repeated here. The filter finds 6
        // movies; Back returns to all 18.
        EXPECT_TRUE(titleHas(FormatText(3703, QStringLiteral("%d"), 6))) << dialog.windowTitle().toStdString();
        dispatch.Dispatch(Cmd::Back);
        EXPECT_TRUE(titleHas(FormatText(1078, QStringLiteral("%d"), 18))) << dialog.windowTitle().toStdString();

        Select(dialog, {Aliens, Heat});
        dispatch.Dispatch(CollectionEditCommands::CopyCommand);
        EXPECT_TRUE(titleHas(QStringLiteral("2 movies copied to the clipboard")));
        // Merely selecting a row is enough to end the clipboard text.
        dialog.SelectRow(0);
        EXPECT_TRUE(titleHas(FormatText(1078, QStringLiteral("%d"), 18))) << dialog.windowTitle().toStdString();

        // A cut that deletes still names what it took, then the counts follow.
        Settings().EnableDelete = 1;
        Select(dialog, {Heat});
        dispatch.Dispatch(CollectionEditCommands::CutCommand);
        EXPECT_TRUE(titleHas(QStringLiteral("1 movie copied to the clipboard"))) << dialog.windowTitle().toStdString();
        dialog.SelectRow(1);
        // The cut took one of the 18 movies, hence 17. The clipboard still holds it, which shows
        // that the title does not simply follow the clipboard's contents.
        EXPECT_TRUE(titleHas(FormatText(1078, QStringLiteral("%d"), 17))) << dialog.windowTitle().toStdString();
        EXPECT_EQ(TheMovieClipboard().GetCount(), 1);
    });
}

// With collections grouped, a collection's row counts all its movies: every
// row selected says every movie is.
TEST_F(CollectionEditingTest, TitleCountsTheMoviesOfSelectedCollectionRows)
{
    setSetting(QStringLiteral("ShowCollections"), 1);
    run([&](MainDialog& dialog) {
        // Three members on one row save two rows and two members save one: 18 - 2 - 1 = 15. The
        // counts in the title below must still speak of 18 movies.
        ASSERT_EQ(GetRowCount(), 15) << "18 movies, the collections of 3 and 2 on one row each";
        dialog.SelectAll();
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral(" - 18 of 18 Movies Selected - ")))
            << dialog.windowTitle().toStdString();
        // Two rows are selected, but Alien's row stands for the three movies of its collection: 3
        // + 1 = 4.
        Select(dialog, {Alien, Heat});
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral(" - 4 of 18 Movies Selected - ")))
            << dialog.windowTitle().toStdString();
    });
}

TEST_F(CollectionEditingTest, CopyInsideACollectionViewPastesWithoutTheCollection)
{
    run([&](MainDialog& dialog) {
        // The view is opened by setting its state directly and letting Show rebuild the lists,
        // which keeps this test independent of the command that opens a view.
        Views().OpenCollectionId = 11;
        Views().ShowCollectionRows = true;
        Show(dialog);
        Select(dialog, {Aliens});
        dialog.Dispatch().Dispatch(CollectionEditCommands::CopyCommand);
        // The view is closed before the paste, so the movie lands in the full list. Pasting inside
        // the view would be a different case.
        Views().ShowCollectionRows = false;
        Views().OpenCollectionId = -1;
        Show(dialog);
        dialog.SelectRow(0);
        // Counted before the paste, to show that the copy neither keeps its membership nor brings
        // in a collection entry of its own. A collectionId of -1 means that the movie belongs to
        // none.
        const int collections = Store().collectionIds.size();
        dialog.Dispatch().Dispatch(CollectionEditCommands::PasteCommand);
        const int pasted = dialog.CurrentMovie();
        EXPECT_EQ(Store().title[pasted], "Copy of Aliens");
        EXPECT_EQ(Store().collectionId.Signed(pasted), -1);
        EXPECT_EQ(Store().collectionIds.size(), collections);
    });
}

TEST_F(CollectionEditingTest, KeysPasteFromAnotherDatabaseAndTheCoverClipboard)
{
    run([&](MainDialog& dialog) {
        // Ctrl+C copies from the list, but not while an edit box has the focus.
        dialog.SelectRow(GetRowOfMovie(Heat));
        dialog.List()->setFocus();
        // A real key press on the focused list, so the shortcut's routing is tested along with the
        // command.
        QTest::keyClick(dialog.List(), Qt::Key_C, Qt::ControlModifier);
        ASSERT_EQ(TheMovieClipboard().GetCount(), 1);
        dialog.SelectRow(GetRowOfMovie(Amelie));
        auto* quickSearch = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
        quickSearch->setFocus();
        QTest::keyClick(quickSearch, Qt::Key_C, Qt::ControlModifier);
        // The current movie was changed to Amélie before the second Ctrl+C. Had the key reached
        // the list's command, the clipboard would now hold that movie; Heat shows that the edit
        // box kept the key for itself.
        EXPECT_EQ(TheMovieClipboard().GetAt(0).Record().title[0], "\"Heat\"");

        // Copied in another database: the pictures come from that database's folder.
        const QString other = tree.path(QStringLiteral("other"));
        WriteJpeg(other + QStringLiteral("/Covers/000012.jpg"));
        // Set after the copy, to make the clipboard's movie look as if it came from elsewhere. The
        // cover then has to be fetched from that folder and not from the open database.
        TheMovieClipboard().SetSourceDatabase(other);
        dialog.SelectRow(0);
        dialog.List()->setFocus();
        QTest::keyClick(dialog.List(), Qt::Key_V, Qt::ControlModifier);
        const int pasted = dialog.CurrentMovie();
        // The title stays as it was, quotes included, while a paste within the same database puts
        // "Copy of" in front.
        EXPECT_EQ(Store().title[pasted], "\"Heat\"");
        // The cover is named after the number the movie has received here, not after the number it
        // had in the other database.
        const QString cover = GetCoversFolder() + QStringLiteral("/%1.jpg").arg(Store().movieId[pasted], 6, 10, QLatin1Char('0'));
        QFile copied(cover);
        QFile original(other + QStringLiteral("/Covers/000012.jpg"));
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // Compared byte by byte: the file must be copied as it is, since decoding and saving the
        // JPEG again would normally change it.
        EXPECT_EQ(copied.readAll(), original.readAll());

        // The cover of the current movie as a picture on the system clipboard.
        QGuiApplication::clipboard()->clear();
        dialog.Dispatch().Dispatch(CollectionEditCommands::CopyCoverCommand);
        // The system clipboard was emptied just before, so a picture of 8 by 12 can only be the
        // cover that WriteJpeg made and the paste brought along.
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(8, 12));
        EXPECT_TRUE(messages.isEmpty());
    });
}

// Tests the search for the insertion place on its own, without a window, because a mistake with
// equal keys is hard to see in a full list.
TEST(SortedInsertion, FindSortedPositionPlacesEqualKeysByDirection)
{
    const QStringList keys = {QStringLiteral("AB"), QStringLiteral("AD")};
    // The lists hold movie indexes, not keys; this turns an index into its key, as the search
    // needs. Movie 0 has "AB" and movie 1 has "AD".
    const auto keyOf = [&](int movie) { return keys[movie]; };
    const RowArray ascending = {0, 1};
    const RowArray descending = {1, 0};
    struct Case
    {
        const char* key;
        int direction;
        const RowArray* list;
        int expected;
    };
    // Direction 0 is ascending, 1 descending. An equal key goes in front when ascending, so "AD"
    // in AB, AD gives 1, and behind when descending, so "AD" in AD, AB gives 1 and "AB" gives 2.
    // Keys beyond the ends give 0 or the list's size, 2.
    const Case cases[] = {
        {"AC", 0, &ascending, 1}, {"AB", 0, &ascending, 0}, {"AA", 0, &ascending, 0}, {"AE", 0, &ascending, 2},
        {"AD", 0, &ascending, 1}, {"AC", 1, &descending, 1}, {"AB", 1, &descending, 2}, {"AD", 1, &descending, 1},
        {"AE", 1, &descending, 0}, {"AA", 1, &descending, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindSortedPosition(QString::fromUtf8(c.key), *c.list, 0, c.list->size() - 1, c.direction, keyOf),
                  c.expected)
            << c.key << " direction " << c.direction;
    // An empty list is passed as the range 0 to -1, and the only place to insert is 0.
    EXPECT_EQ(FindSortedPosition(QStringLiteral("X"), RowArray{}, 0, -1, 0, keyOf), 0);
}

// Holds copies of what an action showed, so a test can still read it after the menu is gone.
struct ShownItem
{
    QString text;
    bool enabled;
    bool checked;
};

// Right-clicks the list and reads the menu; nothing is chosen.
std::map<int, ShownItem> OpenContextMenu(MainDialog& dialog, const QString& screenshot = QString())
{
    std::map<int, ShownItem> shown;
    bool opened = false;
    // Takes the place of showing the menu, which would otherwise wait for a user. The function
    // refers to local variables of this helper, so it must be taken out again before the helper
    // returns.
    SetContextMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        opened = true;
        // The command number in the action's data is the key of the map. Separators carry no
        // command and would all fall on key 0.
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                shown[action->data().toInt()] = {action->text(), action->isEnabled(), action->isChecked()};
        if (!screenshot.isEmpty()) {
            // The menu has never been shown, so its layout has to be given a size before it can be
            // grabbed.
            menu.adjustSize();
            const QString folder = ScreenshotFolder();
            EXPECT_TRUE(menu.grab().save(folder + u'/' + screenshot, "PNG"));
        }
        // Null is also what QMenu returns when the user closes a menu without choosing, so no
        // command runs.
        return nullptr;
    });
    // The signal's handler runs inside this call, so the map is filled by the next line and the
    // runner can be removed at once.
    emit dialog.List()->customContextMenuRequested(QPoint(10, 10));
    SetContextMenuRunner({});
    if (!opened)
        shown.clear();
    return shown;
}

// Walks one window through a series of states and reads the menu in each. The cases are not
// independent: settings, clipboard and view pass from one to the next, so moving or removing a
// case can change what later ones find.
TEST_F(CollectionEditingTest, ContextMenuStatesTable)
{
    setSetting(QStringLiteral("ShowCollections"), 1);
    run([&](MainDialog& dialog) {
        // Without a current movie no menu opens.
        dialog.SelectRow(-1);
        EXPECT_TRUE(OpenContextMenu(dialog).empty());

        struct Expect
        {
            int command;
            const char* text; // nullptr: not checked
            bool enabled;
            bool checked;
        };
        struct Case
        {
            const char* name;
            // Called from the loop below just before the menu is opened, not while the table is
            // built, so it acts on the state the case before has left.
            std::function<void()> setUp;
            std::vector<Expect> expected;
        };
        const auto selectMovie = [&](int movie) { dialog.SelectRow(GetRowOfMovie(movie)); };
        const Case cases[] = {
            {"a seen movie without cover, delete off",
             [&] { selectMovie(TheEnd); },
             {{32911, "Mark as unseen", true, false}, {32984, "Mark as Favorite", true, false},
              {32969, nullptr, true, false}, {32821, "Copy\tCtrl-C", true, false}, {32891, nullptr, false, false}, {32823, nullptr, false, false},
              {32822, nullptr, false, false}, {32903, nullptr, false, false}, {32912, nullptr, false, false},
              {32954, nullptr, false, false}, {32972, "Show collections", true, true},
              {32970, nullptr, false, false}, {32919, "Full Screen\tF11", true, false}}},
            {"a favourite with a cover, delete on, clipboard filled",
             [&] {
                 // Stays on for the following cases. The locked movie's case depends on it: Delete
                 // and Cut would be disabled there for another reason if deleting were off.
                 Settings().EnableDelete = 1;
                 WriteJpeg(CoverOf(Heat));
                 Store().flags[Heat] |= 32;
                 selectMovie(Heat);
                 dialog.Dispatch().Dispatch(CollectionEditCommands::CopyCommand);
                 selectMovie(Heat);
             },
             {{32911, "Mark as seen", true, false}, {32984, "Remove from Favorites", true, false},
              {32891, nullptr, true, false}, {32823, nullptr, true, false}, {32822, nullptr, true, false},
              {32903, nullptr, true, false}, {32954, nullptr, true, false}}},
            {"a locked movie keeps Delete in the menu",
             [&] { selectMovie(LoveActually); },
             {{32823, nullptr, true, false}, {32891, nullptr, true, false}}},
            {"a grouped collection row, some members unseen",
             [&] { dialog.SelectRow(FirstRowOfCollection(11)); },
             {{32911, "Mark as seen", true, false}, {32984, "Mark as Favorite", false, false},
              {32969, nullptr, false, false}, {32970, nullptr, false, false}}},
            {"a grouped collection row, every member seen",
             [&] {
                 // With every member seen the group's row offers the opposite action. The case
                 // before, with some members unseen, still offers to mark them as seen.
                 for (int m : {Alien, Aliens, Alien3})
                     SetWatchedState(m, true);
                 dialog.SelectRow(FirstRowOfCollection(11));
             },
             {{32911, "Mark as unseen", true, false}}},
            {"inside the view of a collection",
             [&] {
                 Views().OpenCollectionId = 12;
                 Views().ShowCollectionRows = true;
                 Show(dialog);
                 selectMovie(ToyStory2);
             },
             {{32969, nullptr, false, false}, {32970, nullptr, true, false}, {32972, nullptr, false, false},
              {32984, "Mark as Favorite", true, false}}},
            {"results shown: no paste",
             [&] {
                 // The view opened by the case before has to be closed first, or the filter would
                 // start from inside the collection.
                 Views().ShowCollectionRows = false;
                 Views().OpenCollectionId = -1;
                 Show(dialog);
                 dialog.Dispatch().Dispatch(32785); // Show Seen Movies
                 dialog.SelectRow(0);
             },
             {{32822, nullptr, false, false}, {32903, nullptr, false, false}, {32972, nullptr, false, false}}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.setUp();
            // The case's name becomes the file name of the screenshot, with spaces and commas
            // replaced by hyphens, so renaming a case also renames its picture.
            const auto shown = OpenContextMenu(dialog, QString::fromUtf8(c.name).replace(u' ', u'-').replace(u',', u'-') + QStringLiteral(".png"));
            // The number of entries is the same in every state: a command that does not apply is
            // shown disabled, not left out. This also lets each case list only the entries it
            // cares about.
            ASSERT_EQ(shown.size(), 22u);
            for (const Expect& e : c.expected) {
                const ShownItem& item = shown.at(e.command);
                if (e.text) {
                    EXPECT_EQ(item.text, QString::fromUtf8(e.text)) << e.command;
                }
                EXPECT_EQ(item.enabled, e.enabled) << e.command;
                EXPECT_EQ(item.checked, e.checked) << e.command;
            }
        }
    });
}

TEST_F(CollectionEditingTest, ContextMenuRunsTheChosenCommand)
{
    run([&](MainDialog& dialog) {
        dialog.SelectRow(GetRowOfMovie(Casablanca));
        // Chooses the favourite command by its number, as a user's click would. The runner stays
        // installed for both menus of this test and is removed after the second.
        SetContextMenuRunner([](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions())
                if (action->data().toInt() == 32984)
                    return action;
            return nullptr;
        });
        emit dialog.List()->customContextMenuRequested(QPoint(10, 10));
        EXPECT_TRUE(IsFavorite(Casablanca));
        EXPECT_TRUE(DatabaseModified);
        // A right click on the bookshelf opens the same menu.
        auto* shelf = qobject_cast<CBookShelf*>(dialog.GetDlgItem(MainDialog::BookshelfId));
        ASSERT_NE(shelf, nullptr);
        // The second menu chooses the same command, which toggles: Casablanca became a favourite
        // through the list's menu and must lose the mark through the shelf's. If the shelf opened
        // no menu, the mark would remain.
        emit shelf->ContextMenuRequested();
        SetContextMenuRunner({});
        EXPECT_FALSE(IsFavorite(Casablanca));
    });
}

// Loads a language file with just two texts and reads the menu, to see both the translated entries
// and one for which the file has no line.
TEST_F(CollectionEditingTest, ContextMenuTextsAreTranslatedWithTheMenuAsEnglish)
{
    run([&](MainDialog& dialog) {
        LanguageTable& table = LanguageTable::Instance();
        WriteFile(tree.path(QStringLiteral("languages/German.lng")),
                  QStringLiteral("8000=Kopieren\n8021=Als ungesehen markieren\n").toUtf8());
        table.SetLanguagesFolder(tree.path(QStringLiteral("languages")));
        table.SelectLanguage(3);
        dialog.SelectRow(GetRowOfMovie(TheEnd)); // seen
        const auto shown = OpenContextMenu(dialog);
        // Switched back before the first assertion, because the table is one object shared by the
        // whole program and a failing ASSERT would leave later tests with translated texts. The
        // texts already read are copies and do not change.
        table.SelectLanguage(0);
        ASSERT_EQ(shown.size(), 22u);
        EXPECT_EQ(shown.at(32821).text, "Kopieren");
        EXPECT_EQ(shown.at(32911).text, "Als ungesehen markieren");
        // Without a translation the item's own text is registered as the English one.
        EXPECT_EQ(shown.at(32891).text, "Cut\tCtrl-X");
        EXPECT_EQ(table.GetEnglishText(8001), "Cut\tCtrl-X");
    });
}

// The current movie decides the direction and all selected movies are then set to that state,
// instead of each being toggled for itself.
TEST_F(CollectionEditingTest, SeenAndFavoriteFollowTheCurrentMovie)
{
    run([&](MainDialog& dialog) {
        // The current movie unseen: all three marked seen; then all unseen again.
        Select(dialog, {Casablanca, TheEnd, Heat});
        // Casablanca, the current movie, is unseen, so the command means "seen". The End was seen
        // already and must stay so, which a toggle for each movie would break.
        dialog.Dispatch().Dispatch(CollectionEditCommands::SeenKeyCommand);
        for (int m : {Casablanca, TheEnd, Heat})
            EXPECT_TRUE(IsWatched(m)) << m;
        Select(dialog, {TheEnd, Casablanca, Amelie});
        dialog.Dispatch().Dispatch(CollectionEditCommands::SeenCommand);
        for (int m : {Casablanca, TheEnd, Amelie})
            EXPECT_FALSE(IsWatched(m)) << m;
        // Heat was marked by the first command but is not in the second selection, so it must keep
        // its mark.
        EXPECT_TRUE(IsWatched(Heat));

        Select(dialog, {Alien, Casablanca});
        dialog.Dispatch().Dispatch(CollectionEditCommands::FavoriteCommand);
        EXPECT_FALSE(IsFavorite(Alien)); // Alien was the favourite: both lose it
        EXPECT_FALSE(IsFavorite(Casablanca));

        // With collections grouped, a member's row among filtered results is that movie alone.
        Settings().ShowCollections = 1;
        dialog.Dispatch().Dispatch(32788); // Show Owned Movies
        ASSERT_TRUE(Views().ShowResultRows);
        // Alien lost its mark above, so this sets it again. In the full grouped list Alien's row
        // would stand for its whole collection; that Aliens stays unmarked shows that a row among
        // results does not.
        Select(dialog, {Alien});
        dialog.Dispatch().Dispatch(CollectionEditCommands::FavoriteCommand);
        EXPECT_TRUE(IsFavorite(Alien));
        EXPECT_FALSE(IsFavorite(Aliens));
    });
}

TEST_F(CollectionEditingTest, RemoveFromCollection)
{
    run([&](MainDialog& dialog) {
        // Collections not grouped: the movie keeps its one row.
        Select(dialog, {Aliens});
        dialog.Dispatch().Dispatch(CollectionEditCommands::RemoveFromCollectionCommand);
        EXPECT_EQ(Store().collectionId.Signed(Aliens), -1);
        // Counts the entries instead of looking for one: the movie must neither vanish from the
        // list nor get a second row when it leaves its collection.
        EXPECT_EQ(std::count(Views().AllMovieRows.begin(), Views().AllMovieRows.end(), Aliens), 1);

        // The last movies of an open view: the view closes and row 0 is selected.
        Settings().ShowCollections = 1;
        Views().OpenCollectionId = 12;
        Views().ShowCollectionRows = true;
        Show(dialog);
        Select(dialog, {ToyStory, ToyStory2});
        dialog.Dispatch().Dispatch(CollectionEditCommands::RemoveFromCollectionCommand);
        EXPECT_FALSE(Views().ShowCollectionRows);
        EXPECT_EQ(dialog.List()->FocusedRow(), 0);
        // Both movies had been shown through their collection. They must now be in the full list
        // on their own, once each.
        for (int m : {ToyStory, ToyStory2})
            EXPECT_EQ(std::count(Views().AllMovieRows.begin(), Views().AllMovieRows.end(), m), 1) << m;
    });
}

// Runs the picker three times: cancelled, accepted without a choice, and accepted with one. Only
// the last may change the collection.
TEST_F(CollectionEditingTest, AddToCollectionThroughThePicker)
{
    run([&](MainDialog& dialog) {
        Settings().ShowCollections = 1;
        Show(dialog);
        // The picker opens without a choice; the answer picks the collection
        // (-1 for none) and ends the dialog.
        QStringList captions;
        // Installs the function that stands in for showing the dialog. It runs after this helper
        // has returned, hence the choice and the result are captured by value. The captions are
        // captured by reference, so the function has to be removed before they go out of scope.
        const auto answer = [&](qint32 collection, int result) {
            CollectionEditCommands::SetCollectionChooser([&captions, collection, result](CCollectionsDialog& picker) {
                captions << picker.windowTitle();
                auto* combo = picker.findChild<QComboBox*>();
                EXPECT_EQ(combo->currentIndex(), -1);
                EXPECT_EQ(picker.GetCollectionId(), -1);
                // For -1 the box is left alone, which is the user who presses OK without choosing.
                if (const int row = combo->findData(collection); collection != -1 && row >= 0) {
                    // Setting the index from code does not emit activated(), which Qt sends only
                    // for a choice made by the user, so the signal is emitted by hand.
                    combo->setCurrentIndex(row);
                    emit combo->activated(row);
                }
                return result;
            });
        };
        const auto unchanged = [&] {
            EXPECT_EQ(Store().collectionId.Signed(Heat), -1);
            EXPECT_EQ(Store().collectionId.Signed(Casablanca), -1);
            EXPECT_FALSE(DatabaseModified);
        };

        DatabaseModified = 0;
        Select(dialog, {Heat, Casablanca});
        // A collection is chosen in the dialog but the dialog is then cancelled: the choice alone
        // must have no effect.
        answer(11, QDialog::Rejected);
        dialog.Dispatch().Dispatch(CollectionEditCommands::AddToCollectionCommand);
        unchanged();
        answer(-1, QDialog::Accepted);
        dialog.Dispatch().Dispatch(CollectionEditCommands::AddToCollectionCommand);
        unchanged();
        // Two captions prove that the picker opened both times. Each names only Heat, the current
        // movie, although two movies are selected.
        EXPECT_EQ(captions, QStringList(2, QStringLiteral("Select collection for \"%1\"").arg(Store().title[Heat])));

        // Chosen from the context menu: both join, and the grouped list
        // selects the collection's row.
        answer(11, QDialog::Accepted);
        Select(dialog, {Heat, Casablanca});
        SetContextMenuRunner([](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions())
                if (action->data().toInt() == CollectionEditCommands::AddToCollectionCommand)
                    return action;
            return nullptr;
        });
        emit dialog.List()->customContextMenuRequested(QPoint(10, 10));
        SetContextMenuRunner({});
        // Removes the function that refers to this test's captions, so no later command can call
        // it.
        CollectionEditCommands::SetCollectionChooser({});
        EXPECT_EQ(Store().collectionId.Signed(Heat), 11);
        EXPECT_EQ(Store().collectionId.Signed(Casablanca), 11);
        EXPECT_TRUE(DatabaseModified);
        const int row = FirstRowOfCollection(11);
        ASSERT_GE(row, 0);
        // The row is looked up again after the change, since adding the two movies can move the
        // rows of the list.
        EXPECT_EQ(dialog.List()->FocusedRow(), row);
        // One row stands for the whole collection now.
        for (int m : {Heat, Casablanca, Alien, Aliens, Alien3})
            EXPECT_TRUE(GetRowOfMovie(m) == row || GetRowOfMovie(m) < 0) << m;
    });
}

TEST_F(CollectionEditingTest, SelectionButtonsFollowTheSelection)
{
    run([&](MainDialog& dialog) {
        Settings().EnableDelete = 1;
        QToolButton* remove = dialog.ToolbarButton(Cmd::Delete);
        Select(dialog, {Heat, Amelie});
        EXPECT_TRUE(remove->isEnabled());
        // One locked movie in the selection is enough to disable the button, even next to one that
        // may be deleted. The delete table shows that the key command still removes such a movie
        // when its row is selected.
        Select(dialog, {Heat, LoveActually});
        EXPECT_FALSE(remove->isEnabled());
        // A current movie alone does not enable the button; it needs a selected row. Back is
        // disabled as well, since no filter or view has been opened to return from.
        Select(dialog, {});
        EXPECT_FALSE(remove->isEnabled());
        EXPECT_FALSE(dialog.ToolbarButton(Cmd::Back)->isEnabled());
    });
}

} // namespace
