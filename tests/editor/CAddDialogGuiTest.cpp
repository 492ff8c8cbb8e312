// The movie editor window on its model: the four tabs, the buttons and their
// end codes, the lock, and screenshots of what it shows.
#include "editor/CAddDialog.h"
#include "editor/model/EditorControlIds.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"
#include "tests/editor/EditorWindowSupport.h"
#include "ui/CCover.h"
#include "ui/FancyMessageBox.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
using namespace EditorId;

// Drives the whole window and judges it mostly by its end code. The tests pin these down: 1 for a
// new record, 2 for nothing changed, 3 for a new record after others were stored by add and
// continue, 4 for a changed record, 6 for OK after stepping away from a stored change, and 11 for
// Escape after stored additions. A caller that relies on the codes breaks if they move.
class CAddDialogGuiTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        BuildSmallStore();
        Views().AllMovieRows.clear();
        for (int movie : {0, 2, 3})
            Views().AllMovieRows.append(movie);
        Settings().UseAddMovieDefaults = 1;
        // No message box may wait for a click: every question is answered No.
        SetFancyMessageBoxHook([](const FancyMessageRequest&) { return int(FancyResultNo); });
    }
    void TearDown() override
    {
        // The stepping test installs a hook that counts in a local variable, so the hook must be
        // gone before another test can raise a question.
        SetFancyMessageBoxHook({});
        DatabaseTest::TearDown();
    }

    // Brings the dialog into the state for a new record: a free slot, edit mode 0 and the id after
    // the last one. LastMovieId itself is not advanced here. The model gets these values before
    // Prepare runs.
    static void PrepareAdding(CAddDialog& dialog)
    {
        MovieEditorModel& m = dialog.Model();
        m.SetMovieIndex(FindFreeMovieSlot());
        m.SetEditMode(0);
        m.EnableAddAndContinue();
        m.SetMovieId(LastMovieId + 1);
        m.SetCollectionId(-1);
        dialog.Prepare();
    }
    static void Type(CAddDialog& dialog, int id, const QString& text) { TypeInto(dialog, id, text); }
    // Sends a real mouse click, so a disabled button does nothing, unlike a direct call of its
    // handler. The id must belong to a push button.
    static void Click(CAddDialog& dialog, int id)
    {
        QTest::mouseClick(static_cast<QPushButton*>(dialog.GetDlgItem(id)), Qt::LeftButton);
    }
    // Renders the widget into an image and saves it under the name; a second picture with the same
    // name replaces the first.
    static void Screenshot(QWidget& widget, const QString& name)
    {
        const QString folder = ScreenshotFolder();
        const QImage image = widget.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(folder + QStringLiteral("/") + name + QStringLiteral(".png")));
    }
};

TEST_F(CAddDialogGuiTest, FourTabsWithNumberedControls)
{
    CAddDialog dialog;
    PrepareEditing(dialog, 0);
    dialog.show();
    // Lets pending layout and paint events run before controls are checked and pictures taken.
    QApplication::processEvents();
    for (int id : {Title, AlsoKnownAs, Plot, 1033, 1049, 1298, 1310, MediumCombo, Comments, 1029, 1070, 1147, 1, 1403,
                   4, 7, 8})
        EXPECT_NE(dialog.GetDlgItem(id), nullptr) << id;
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.GetDlgItem(Title))->text(), QStringLiteral("The Movie"));
    EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral("The Movie")));
    const char* names[] = {"editor-tab-details", "editor-tab-cast", "editor-tab-info", "editor-tab-images"};
    for (int tab = 0; tab < 4; ++tab) {
        dialog.SelectTab(tab);
        QApplication::processEvents();
        EXPECT_EQ(dialog.CurrentTab(), tab);
        Screenshot(dialog, QString::fromLatin1(names[tab]));
    }
    // Cast photos: a stored photo is shown, a damaged one is kept on disk.
    CreateFolderTree(GetActorsFolder());
    // The photos are written after the loop has already visited the cast tab. The loop ends on the
    // last tab, so selecting tab 1 again is a real change and has to pick up the new files.
    QImage face(30, 40, QImage::Format_RGB32);
    face.fill(Qt::darkYellow);
    ASSERT_TRUE(Picture(face).SaveJpeg(GetActorsFolder() + QStringLiteral("/nm0000001.jpg")));
    const QString damaged = GetActorsFolder() + QStringLiteral("/x000003.jpg");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a photo");
    file.close();
    dialog.SelectTab(1);
    // Uses the name from the loop on purpose of content: this picture, with the photo in it,
    // replaces the earlier one.
    Screenshot(dialog, QStringLiteral("editor-tab-cast"));
    EXPECT_TRUE(static_cast<CCover*>(dialog.GetDlgItem(1033))->GetImage().IsValid());
    // A file that is not a picture leaves the control empty, and the next check makes sure that
    // the file was not deleted for it.
    EXPECT_FALSE(static_cast<CCover*>(dialog.GetDlgItem(1045))->GetImage().IsValid());
    EXPECT_TRUE(QFile::exists(damaged));
    // The cast tab is the current one here, so the control is hidden because of the cast's size
    // and not because its tab is covered.
    EXPECT_FALSE(dialog.GetDlgItem(1047)->isVisible()) << "a cast of two";
    EXPECT_EQ(static_cast<QLabel*>(dialog.GetDlgItem(1298))->text(), QStringLiteral("Actor A"));
    EXPECT_EQ(static_cast<QLabel*>(dialog.GetDlgItem(1310))->text(), QStringLiteral("nm0000001"));
    // All tabs were visited and photos loaded by now; looking alone must not count as a change.
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), 2) << "opened and closed untouched";
}

TEST_F(CAddDialogGuiTest, AddAndContinueTwiceThenCancelOrOk)
{
    for (bool ok : {false, true}) {
        CAddDialog dialog;
        PrepareAdding(dialog);
        dialog.show();
        EXPECT_FALSE(dialog.GetDlgItem(1)->isEnabled()) << "no title yet";
        // Keeps the titles of the two runs apart. A title that is already stored raises a
        // question, the hook answers No, and the record would not be added.
        const QString run = ok ? QStringLiteral(" (OK)") : QStringLiteral(" (Cancel)");
        Type(dialog, Title, QStringLiteral("Added one") + run);
        EXPECT_TRUE(dialog.GetDlgItem(1)->isEnabled());
        if (!ok)
            Screenshot(dialog, QStringLiteral("editor-adding"));
        // Stores the record and empties the form while the dialog stays open, so the next title
        // can be typed at once.
        Click(dialog, 4);
        EXPECT_TRUE(static_cast<QLineEdit*>(dialog.GetDlgItem(Title))->text().isEmpty());
        Type(dialog, Title, QStringLiteral("Added two") + run);
        Click(dialog, 4);
        ASSERT_EQ(dialog.Model().GetAddedMovieCount(), 2);
        // Added movies are counted from 0, so index 1 is the second one.
        EXPECT_EQ(Store().title[dialog.Model().GetAddedMovie(1)], QStringLiteral("Added two") + run);
        if (ok) {
            Type(dialog, Title, QStringLiteral("Added three"));
            Click(dialog, 1);
            EXPECT_EQ(dialog.result(), 3);
            // The third movie is confirmed with OK, and its title is still in the model for the
            // caller after the dialog has ended.
            EXPECT_EQ(dialog.Model().GetTitle(), QStringLiteral("Added three"));
        } else {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), 11) << "Escape after stored records";
        }
    }
}

// The year and running-time edits refuse what cannot become a number of
// their range where it is typed; a number not finished is marked and keeps
// the editor from storing it.
TEST_F(CAddDialogGuiTest, YearAndRunningTimeRefuseWhatTheyCannotHold)
{
    // Running times are typed and shown as plain minutes, so "142" stays "142".
    Settings().ShowDurationInHoursMinutes = 0;
    struct Case {
        int id;
        const char* typed;
        const char* shown;
        bool marked;
    };
    // Refused characters drop out while the others stay: "19x79" becomes 1979 and "1e3" becomes
    // 13. For the year, "0" and "99999" leave nothing at all, not even a leading digit. "1" is
    // kept and marked, because it is no year yet but can still grow into one.
    const Case cases[] = {
        {Year, "abcd", "", false},
        {Year, "0", "", false},
        {Year, "99999", "", false},
        {Year, "1", "1", true},      // a year may still follow
        {Year, "19x79", "1979", false},
        {Year, "2024", "2024", false},
        {Minutes, "-5", "5", false},
        {Minutes, "1e3", "13", false},
        {Minutes, "142", "142", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        CAddDialog dialog;
        PrepareAdding(dialog);
        dialog.show();
        // OK stays disabled without a title, so the click below needs one to test the number
        // alone.
        Type(dialog, Title, QStringLiteral("Numbers"));
        Type(dialog, c.id, QString::fromLatin1(c.typed));
        auto* edit = static_cast<QLineEdit*>(dialog.GetDlgItem(c.id));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(!edit->styleSheet().isEmpty(), c.marked) << edit->styleSheet().toStdString();
        EXPECT_EQ(edit->toolTip().isEmpty(), !c.marked);
        Click(dialog, 1);
        if (c.marked) {
            // 0 is the result QDialog starts with, so the dialog has not ended. The focus moves to
            // the edit that holds OK back.
            EXPECT_EQ(dialog.result(), 0) << "OK refused while a number is unfinished";
            EXPECT_EQ(dialog.focusWidget(), edit);
            Screenshot(dialog, QStringLiteral("editor-year-marked"));
            dialog.reject();
        } else {
            // The year cases that end up empty pass here too: a missing year does not stop OK, an
            // unfinished one does.
            EXPECT_EQ(dialog.result(), 1);
            if (c.id == Year)
                EXPECT_EQ(dialog.Model().GetYear(), QString::fromLatin1(c.shown));
            else
                EXPECT_EQ(dialog.Model().GetRunningTime(), QString::fromLatin1(c.shown).toInt());
        }
    }
}

TEST_F(CAddDialogGuiTest, SteppingAndCoverChanges)
{
    {
        CAddDialog dialog;
        PrepareEditing(dialog, 0);
        dialog.show();
        // Record 0 is the first row of the list, so there is nothing to step back to.
        EXPECT_FALSE(dialog.GetDlgItem(8)->isEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(7)->isEnabled());
        Type(dialog, Year, QStringLiteral("2004"));
        // The list holds 0, 2 and 3, so the step goes from 0 to 2 and passes over 1. The typed
        // year is written to the store before the next record is shown.
        Click(dialog, 7);
        EXPECT_EQ(Store().year[0], QStringLiteral("2004"));
        EXPECT_EQ(static_cast<QLineEdit*>(dialog.GetDlgItem(Title))->text(), Store().title[2]);
        Click(dialog, 1);
        // The record on show was not touched, but one before it was stored, and the code has to
        // say so.
        EXPECT_EQ(dialog.result(), 6);
    }
    {
        CAddDialog dialog;
        PrepareEditing(dialog, 2);
        QImage image(10, 14, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // Sets the picture state directly and leaves the fields alone, so the result 4 comes from
        // the changed cover.
        EditorPictures& pictures = dialog.Session().Pictures();
        pictures.cover = Picture(image);
        pictures.coverIsDefault = false;
        pictures.coverChanged = true;
        dialog.OnOk();
        EXPECT_EQ(dialog.result(), 4);
    }
    {
        // The already-stored question: No keeps the dialog open.
        int asked = 0;
        // Replaces the fixture's silent hook by one that counts, which proves that the question
        // was asked once and not skipped.
        SetFancyMessageBoxHook([&asked](const FancyMessageRequest&) {
            ++asked;
            return int(FancyResultNo);
        });
        CAddDialog dialog;
        PrepareAdding(dialog);
        dialog.show();
        Type(dialog, Title, QStringLiteral("The Movie"));
        Click(dialog, 1);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(dialog.isVisible());
        dialog.OnCancelCommand();
        // No record was stored in this dialog, so cancelling gives 2 and not 11.
        EXPECT_EQ(dialog.result(), 2);
    }
}

TEST_F(CAddDialogGuiTest, PastedCoverIsStoredWithTheRecord)
{
    CAddDialog dialog;
    PrepareEditing(dialog, 2);
    dialog.show();
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    // The click on the paste button reads the clipboard, so the image has to be there first.
    QGuiApplication::clipboard()->setImage(image);
    Click(dialog, 1002);
    EXPECT_FALSE(dialog.Session().Pictures().coverIsDefault);
    EXPECT_TRUE(dialog.GetDlgItem(1073)->isEnabled()) << "a cover to remove";
    dialog.SelectTab(0);
    Screenshot(dialog, QStringLiteral("editor-pasted-cover"));
    const QString cover = GetCoversFolder() + QStringLiteral("/000018.jpg");
    // Pasting changes the dialog's pictures alone; the cover file appears with OK, so a cancelled
    // edit leaves no file behind.
    EXPECT_FALSE(QFile::exists(cover));
    Click(dialog, 1);
    EXPECT_EQ(dialog.result(), 4);
    // Loading the file proves that it holds a readable picture, which a check for its existence
    // would not.
    EXPECT_TRUE(Picture().Load(cover));
}

TEST_F(CAddDialogGuiTest, KeyboardCommandsAndClearAll)
{
    CAddDialog dialog;
    PrepareEditing(dialog, 0);
    int searches = 0;
    // Counts the calls in place of a real search.
    dialog.SetSearchCommand([&searches] { ++searches; });
    dialog.show();
    QWidget* title = dialog.GetDlgItem(Title);
    title->setFocus();
    // Starts on tab 0 and goes through 1, 2 and 3 back to 0, so the last step covers the wrap at
    // the end. The step back below covers the wrap from 0 to 3.
    for (int expected : {1, 2, 3, 0}) {
        QTest::keyClick(title, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(dialog.CurrentTab(), expected);
    }
    QTest::keyClick(title, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.CurrentTab(), 3);
    // The title edit lies on the first tab and has to be on show before it can take the focus for
    // the Return key.
    dialog.SelectTab(0);
    title->setFocus();
    // Return in this field starts a search and must not work as OK, which would close the window.
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(dialog.isVisible());
    // A locked record is not searched.
    dialog.Model().SetChecked(Locked, true);
    dialog.ShowFields();
    EXPECT_FALSE(dialog.SearchFromFocusedField());
    EXPECT_EQ(searches, 1);
    // The lock has to go again before the steps below, which expect an editable record.
    dialog.Model().SetChecked(Locked, false);
    dialog.ShowFields();

    // Page Down steps while Next is enabled.
    QTest::keyClick(title, Qt::Key_PageDown);
    EXPECT_EQ(dialog.Model().GetMovieIndex(), 2);
    // Clears the fields and turns both step buttons off. The Page Up key has to respect that as
    // well, so the movie index stays 2.
    Click(dialog, 1177);
    EXPECT_TRUE(static_cast<QLineEdit*>(dialog.GetDlgItem(Title))->text().isEmpty());
    EXPECT_FALSE(dialog.GetDlgItem(7)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(8)->isEnabled());
    QTest::keyClick(title, Qt::Key_PageUp);
    EXPECT_EQ(dialog.Model().GetMovieIndex(), 2) << "no stepping from a cleared record";
    dialog.OnCancelCommand();
    EXPECT_EQ(Store().title[2], QStringLiteral("He said \"Hi\" {x} [y]")) << "Cancel keeps the movie";
}

TEST_F(CAddDialogGuiTest, FieldCommandsFromTheWindow)
{
    CAddDialog dialog;
    PrepareEditing(dialog, 0); // 3D with HDR10, not a series
    dialog.show();
    dialog.SelectTab(2);
    auto* sideBySide = static_cast<QCheckBox*>(dialog.GetDlgItem(SideBySide));
    // Clicks near the left edge, where the box is drawn, because the middle of a wide check box
    // may lie outside its clickable area.
    QTest::mouseClick(sideBySide, Qt::LeftButton, {}, QPoint(6, sideBySide->height() / 2));
    ASSERT_TRUE(sideBySide->isChecked());
    auto* threeD = static_cast<QCheckBox*>(dialog.GetDlgItem(ThreeD));
    // The movie is 3D at the start, so this click clears the mark. Side by side depends on it and
    // must be both unchecked and disabled.
    QTest::mouseClick(threeD, Qt::LeftButton, {}, QPoint(6, threeD->height() / 2));
    EXPECT_FALSE(sideBySide->isChecked());
    EXPECT_FALSE(sideBySide->isEnabled());

    dialog.SelectTab(0);
    auto* series = static_cast<QCheckBox*>(dialog.GetDlgItem(TVSeries));
    // Turning the movie into a series fills the season label, opens the status list and gives the
    // season info its first value.
    QTest::mouseClick(series, Qt::LeftButton, {}, QPoint(6, series->height() / 2));
    EXPECT_FALSE(static_cast<QLabel*>(dialog.GetDlgItem(SeasonLabel))->text().isEmpty());
    EXPECT_TRUE(dialog.GetDlgItem(StatusCombo)->isEnabled());
    EXPECT_EQ(dialog.Model().GetSeasonInfo(), QStringLiteral("1@0@0"));

    Click(dialog, 1034);
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.GetDlgItem(Title))->text(), QStringLiteral("riginal"));
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), 4);
}

TEST_F(CAddDialogGuiTest, LockDisablesEditing)
{
    CAddDialog dialog;
    PrepareEditing(dialog, 0);
    dialog.show();
    auto* lock = static_cast<QCheckBox*>(dialog.GetDlgItem(Locked));
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(6, lock->height() / 2));
    ASSERT_TRUE(lock->isChecked());
    EXPECT_FALSE(dialog.GetDlgItem(1403)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(MediumCombo)->isEnabled());
    EXPECT_TRUE(static_cast<QLineEdit*>(dialog.GetDlgItem(Title))->isReadOnly());
    // The lock box is the one way back, so it must stay usable while the other fields are closed.
    EXPECT_TRUE(lock->isEnabled());
    Screenshot(dialog, QStringLiteral("editor-locked"));
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(6, lock->height() / 2));
    EXPECT_TRUE(dialog.GetDlgItem(1403)->isEnabled());
    EXPECT_FALSE(static_cast<QLineEdit*>(dialog.GetDlgItem(Title))->isReadOnly());
    // The lock is a change of the record.
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(6, lock->height() / 2));
    // The third click leaves the record locked, and that is its sole difference from the stored
    // one. After two clicks there would have been nothing to report.
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), 4);
}
} // namespace
