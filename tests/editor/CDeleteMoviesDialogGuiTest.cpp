// The delete-entries checklist: scrolling by bar, wheel and keys, ticking,
// select all with locked titles, the delete button and the result.
#include "collection/MovieStore.h"
#include "editor/CDeleteMoviesDialog.h"
#include "ui/CCheckedMovieItemButton.h"
#include "ui/CFancyButton.h"
#include "ui/CFancyCheckBox.h"

#include "tests/collection/support/StoreTestSupport.h"
#include "tests/support/ScreenshotFolder.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>

namespace {

// Drives the checklist through its own handlers, synthetic keys, wheel events and clicks, and
// reads the outcome back from State(), the row widgets and the delete button. Entries are indices
// into the store's columns, so a test fills the store and sets lock flags first and then hands the
// indices to AddEntries. The scrolling numbers rest on nine visible rows: with 20 entries the
// highest first row is 20 - 9 = 11.
class CDeleteMoviesDialogGuiTest : public StoreTest
{
protected:
    // Returns the new indices in the order added. In an empty store they run from 0, so
    // AddMovies(41) makes 40 the highest usable index. Odd entries get a year and even ones none,
    // which puts both forms into the list.
    QList<int> AddMovies(int count)
    {
        QList<int> movies;
        for (int i = 0; i < count; ++i) {
            const int m = AddMovie(QStringLiteral("Title %1").arg(i));
            Store().location[m] = QStringLiteral("/media/gone/title-%1.mkv").arg(i);
            Store().year[m] = i % 2 ? QStringLiteral("1999") : QString();
            movies.append(m);
        }
        return movies;
    }
};

TEST_F(CDeleteMoviesDialogGuiTest, ScrollsByBarKeysAndWheel)
{
    CDeleteMoviesDialog dialog;
    dialog.AddEntries(AddMovies(20));
    std::vector<int> tops;
    for (int i = 0; i < 3; ++i) {
        dialog.OnScroll(DeleteChecklistState::PageDown, 0);
        tops.push_back(dialog.State().FirstRow());
    }
    // The bar's page down moves five rows, 0 to 5 to 10, and the third step is cut from 15 to 11.
    EXPECT_EQ(tops, (std::vector<int>{5, 10, 11}));
    dialog.OnScroll(DeleteChecklistState::ThumbPosition, 15);
    EXPECT_EQ(dialog.State().FirstRow(), 11) << "the thumb stops at the last full page";
    dialog.OnScroll(DeleteChecklistState::PageUp, 0);
    // Page up on the bar goes nine rows, 11 - 9 = 2, unlike the five of page down.
    EXPECT_EQ(dialog.State().FirstRow(), 2);

    QTest::keyClick(&dialog, Qt::Key_Home);
    EXPECT_EQ(dialog.State().FirstRow(), 0);
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    // The key moves a full nine rows; the next press is held at 11 instead of reaching 18.
    EXPECT_EQ(dialog.State().FirstRow(), 9);
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    EXPECT_EQ(dialog.State().FirstRow(), 11);
    QTest::keyClick(&dialog, Qt::Key_End);
    EXPECT_EQ(dialog.State().CursorRow(), 19);
    QTest::keyClick(&dialog, Qt::Key_Home);
    // Five steps take the cursor to row 5, and keeping it in the fifth place gives a first row of
    // 5 - 4 = 1.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.State().FirstRow(), 1) << "past the fifth row the list follows";
    EXPECT_TRUE(dialog.Row(0)->isVisible() || !dialog.isVisible());

    // A wheel notch is 120 units, so -240 is two notches and moves the list from row 1 to row 3.
    QWheelEvent wheel(QPointF(100, 200), QPointF(100, 200), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&dialog, &wheel);
    EXPECT_EQ(dialog.State().FirstRow(), 3);
}

TEST_F(CDeleteMoviesDialogGuiTest, FewEntriesNeverScroll)
{
    CDeleteMoviesDialog dialog;
    dialog.AddEntries(AddMovies(5));
    // Five entries fit the nine rows, so bar and wheel alike have to leave the first row at 0.
    dialog.OnScroll(DeleteChecklistState::PageDown, 0);
    dialog.OnScroll(DeleteChecklistState::LineDown, 0);
    QWheelEvent wheel(QPointF(100, 200), QPointF(100, 200), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&dialog, &wheel);
    EXPECT_EQ(dialog.State().FirstRow(), 0);
    EXPECT_EQ(dialog.State().EntryOfRow(4), 4);
    EXPECT_EQ(dialog.State().EntryOfRow(5), -1) << "rows below the last entry are empty";
}

TEST_F(CDeleteMoviesDialogGuiTest, TicksSelectAllAndResult)
{
    const QList<int> movies = AddMovies(41);
    Store().flags[12] = 0x10; // locked
    CDeleteMoviesDialog dialog;
    // Rows 0, 1 and 2 show entries 7, 12 and 40; results are given as entries, not as rows.
    dialog.AddEntries({7, 12, 40});
    dialog.resize(dialog.size());
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    EXPECT_EQ(dialog.DeleteButton()->text(), QStringLiteral("Delete 0 entries"));

    // Row 1 is the locked entry 12: a direct click still ticks it, while select all below takes
    // the tick away again.
    QTest::mouseClick(dialog.Row(1), Qt::LeftButton);
    QTest::mouseClick(dialog.Row(2), Qt::LeftButton);
    QTest::mouseClick(dialog.Row(5), Qt::LeftButton); // an empty row
    QList<int> checked;
    dialog.GetCheckedEntries(checked);
    EXPECT_EQ(checked, (QList<int>{12, 40}));
    EXPECT_EQ(dialog.DeleteButton()->text(), QStringLiteral("Delete 2 entries"));
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());

    dialog.grab().save(ScreenshotFolder() + QStringLiteral("/delete-checklist.png"));

    dialog.ToggleSelectAll();
    // The call replaces what the list held, otherwise 12 would still be in it from the first
    // reading.
    dialog.GetCheckedEntries(checked);
    EXPECT_EQ(checked, (QList<int>{7, 40})) << "a locked title stays unticked";
    EXPECT_TRUE(dialog.SelectAllBox()->IsChecked());
    QTest::mouseClick(dialog.Row(0), Qt::LeftButton);
    // Unticking one row takes back the select-all mark, which had stood although the locked row
    // was unticked.
    EXPECT_FALSE(dialog.SelectAllBox()->IsChecked());
    dialog.GetCheckedEntries(checked);
    EXPECT_EQ(checked, (QList<int>{40}));
    (void)movies;
}

TEST_F(CDeleteMoviesDialogGuiTest, LockedEntriesShowOnAReddishRow)
{
    AddMovies(3);
    Store().flags[1] = 0x10; // locked
    CDeleteMoviesDialog dialog;
    dialog.AddEntries({0, 1, 2});
    const auto background = [&](int row) {
        const QImage image = dialog.Row(row)->grab().toImage();
        return image.pixelColor(image.width() - 3, image.height() / 2);
    };
    const QColor unlocked = background(0);
    const QColor locked = background(1);
    EXPECT_EQ(background(2), unlocked);
    EXPECT_NE(locked, unlocked);
    EXPECT_GT(locked.red(), locked.blue()) << locked.name().toStdString();
    EXPECT_GT(locked.red(), locked.green()) << locked.name().toStdString();
}

TEST_F(CDeleteMoviesDialogGuiTest, CloseCrossAndEscapeCancel)
{
    AddMovies(2);
    // Way 0 clicks 20 pixels in from the top right corner, way 1 presses Escape. Rejected is 0,
    // which is also a new QDialog's result, so the dialog is shown first and its being hidden
    // again proves the cancel.
    for (int way = 0; way < 2; ++way) {
        CDeleteMoviesDialog dialog;
        dialog.AddEntries({0, 1});
        dialog.show();
        if (way == 0)
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(dialog.width() - 20, 20));
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << way;
        EXPECT_FALSE(dialog.isVisible()) << way;
    }
}

} // namespace
