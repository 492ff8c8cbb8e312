// The maintenance buttons of the Database page in the options sheet as the
// main window opens it: each button enabled and running its job, the
// duplicates finder and the removed-media checklist shown from the page and
// answered like a user would, the artwork box read by Clear database, and
// the numbering jobs ending the sheet.
#include "app/AppSettings.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "editor/CDeleteMoviesDialog.h"
#include "editor/CDuplicatesDialog.h"
#include "options/CDatabaseOptionsPage.h"
#include "options/COptionsSheet.h"
#include "options/OptionsChanges.h"
#include "tests/options/support/OptionsPageTest.h"
#include "tests/options/support/WhenShown.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "ui/CCheckedMovieItemButton.h"
#include "ui/CFancyButton.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

using Page = CDatabaseOptionsPage;

// Runs the maintenance jobs through real button clicks in an opened options sheet and checks what
// they leave in the movie store, the recorded message texts and the sheet's own state. A test
// fills the store, calls Open to get the page, then uses Click, which insists on an enabled
// button. Jobs that bring up a dialog need their WhenShown handler registered before the click,
// because the results are read straight after it. The store, settings, views and pending changes
// are reached through shared accessors, so SetUp and TearDown reset what these tests depend on.
class DatabasePageJobsGuiTest : public OptionsPageTest
{
protected:
    void SetUp() override
    {
        OptionsPageTest::SetUp();
        Store().databaseNames.clear();
        Store().databaseNames.append(QStringLiteral("*"));
        // Cleared here so that a later true comes from the jobs the test itself ran.
        ViewsChanged = false;
    }
    void TearDown() override
    {
        // The pending changes outlive the sheet; without this reset they would carry over into the
        // next test.
        PendingOptionsChanges() = OptionsChanges();
        OptionsPageTest::TearDown();
    }

    // The sheet opened on the Database page, Swap Movies counting its runs.
    void Open()
    {
        OptionsPageContext context;
        // Stands in for the swap dialog: nothing opens, the run is counted and reported as
        // successful.
        context.runSwapDialog = [this](QWidget*) {
            ++swaps;
            return true;
        };
        sheet = std::make_unique<COptionsSheet>(context, nullptr, DatabasePage);
        sheet->show();
        // The cast gives null if the sheet holds another kind of page there.
        page = dynamic_cast<Page*>(sheet->GetPage(DatabasePage));
        ASSERT_NE(page, nullptr);
    }
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(page->GetDlgItem(id)); }
    void Click(int id) const
    {
        QPushButton* button = Button(id);
        ASSERT_NE(button, nullptr) << id;
        // QPushButton::click does nothing on a disabled button, so without this check a job that
        // never ran would show up only as a puzzling result later.
        ASSERT_TRUE(button->isEnabled()) << id;
        button->click();
    }

    std::unique_ptr<COptionsSheet> sheet;
    Page* page = nullptr;
    int swaps = 0;
    // Answers Yes for the whole life of the fixture and keeps the texts in order, so texts.last()
    // is the newest message.
    AnsweredMessageBoxes boxes{FancyResultYes};
};

TEST_F(DatabasePageJobsGuiTest, EveryMaintenanceButtonHasItsJob)
{
    AddMovie(QStringLiteral("Kept"));
    Open();
    for (int id : {Page::IdRemoveUnusedActors, Page::IdRemoveUnusedDirectors, Page::IdRemoveUnusedComposers,
                   Page::IdRemoveUnusedWriters, Page::IdFixDuplicateActors, Page::IdFixDuplicateDirectors,
                   Page::IdSwapMovies, Page::IdRemoveUnusedImages, Page::IdFindDuplicateMovies, Page::IdClearDatabase,
                   Page::IdRemoveMissingMedia, Page::IdRemoveReserved, Page::IdRenumberBySort,
                   Page::IdFixDuplicateThumbnails})
        EXPECT_TRUE(Button(id)->isEnabled()) << id;
    Screenshot(*page, QStringLiteral("database-page-jobs"));

    // Added after the page opened: the store goes from one slot to two, and the job must bring it
    // back to one.
    AppendDefaultRecord(); // a reserved entry
    Click(Page::IdRemoveReserved);
    EXPECT_EQ(Store().SlotCount(), 1);
    Click(Page::IdSwapMovies);
    EXPECT_EQ(swaps, 1);
    EXPECT_TRUE(ViewsChanged);
    // Still the newest text after the swap click, so the swap added no message of its own.
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Removed 1 reserved entries."));
}

TEST_F(DatabasePageJobsGuiTest, TheFinderAndTheChecklistRunFromThePage)
{
    for (const char* title : {"Heat", "Alien", "HEAT"}) {
        const int m = AddMovie(QString::fromLatin1(title));
        // These files are never created, so each record counts as removed media in the second half
        // of the test.
        Store().location[m] = tree->path(QStringLiteral("gone/%1.mkv").arg(m));
    }
    Settings().Renumber = 1;
    Open();

    // "Heat" and "HEAT" match despite their case. Dropping the first of three records leaves
    // "Alien" in slot 0 and "HEAT" in slot 1.
    WhenShown<CDuplicatesDialog>([](CDuplicatesDialog& dialog) {
        dialog.byTitles->setChecked(true);
        dialog.findButton->click();
        dialog.keepRight->click(); // the first Heat goes
    });
    Click(Page::IdFindDuplicateMovies);
    ASSERT_EQ(Store().SlotCount(), 2);
    EXPECT_EQ(Store().title[0], QStringLiteral("Alien"));

    WhenShown<CDeleteMoviesDialog>([](CDeleteMoviesDialog& dialog) {
        // Both remaining records have missing files; the click on one row makes the deletion take
        // one of them, not both.
        EXPECT_EQ(dialog.State().Count(), 2);
        QTest::mouseClick(dialog.Row(1), Qt::LeftButton);
        dialog.DeleteButton()->click();
    });
    Click(Page::IdRemoveMissingMedia);
    ASSERT_EQ(Store().SlotCount(), 1);
    EXPECT_EQ(Store().title[0], QStringLiteral("Alien"));
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("1 Movies removed."));
    EXPECT_TRUE(sheet->isVisible()) << "these jobs leave the sheet open";
}

TEST_F(DatabasePageJobsGuiTest, ClearReadsTheArtworkBoxAndReindexEndsTheSheet)
{
    const int m = AddMovie(QStringLiteral("Only"));
    // The picture's file name derives from the movie's number, so the record has to exist first.
    tree->writeFile(QStringLiteral("data/Covers/") + MoviePictureName(Store().movieId.Signed(m)), "cover");
    Open();
    auto* artwork = qobject_cast<QCheckBox*>(page->GetDlgItem(Page::IdAlsoClearArtwork));
    ASSERT_NE(artwork, nullptr);
    artwork->setChecked(true);
    Click(Page::IdClearDatabase);
    EXPECT_EQ(Store().SlotCount(), 0);
    EXPECT_TRUE(QDir(tree->path(QStringLiteral("data/Covers"))).isEmpty());
    // Nothing is left to clear: Enter on the button that kept the focus
    // cannot ask again and write a copy of the empty collection.
    EXPECT_FALSE(Button(Page::IdClearDatabase)->isEnabled());

    AddMovie(QStringLiteral("New"));
    Click(Page::IdFixDuplicateThumbnails);
    // Closing only hides the sheet; the fixture still owns it, so its result can be read.
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), int(OptionsEndOk));
    EXPECT_EQ(Store().movieId[0], 1u);
}

TEST_F(DatabasePageJobsGuiTest, RenumberWaitsWhileResultsAreShown)
{
    // Set before Open so that the page already finds result rows when it sets up its buttons; only
    // renumbering by sort order is held back.
    Views().ShowResultRows = true;
    Open();
    EXPECT_FALSE(Button(Page::IdRenumberBySort)->isEnabled());
    EXPECT_TRUE(Button(Page::IdFixDuplicateThumbnails)->isEnabled());
}

} // namespace
