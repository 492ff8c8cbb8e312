// The multiple-movies dialog: the first movie's values, marks on touched
// properties, and the write of only those.
#include "collection/MovieStore.h"
#include "editor/CEditMultipleMoviesDialog.h"

#include "tests/collection/support/StoreTestSupport.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Loads three movies into the dialog, touches properties and checks that accept writes the marked
// ones alone, and none to locked movies. The dialog starts from the first movie's values, so an
// unmarked property written by mistake would show up as that value in the other two. videoFormat
// packs two properties, container hundreds plus codec, and setting one must keep the other.
class CEditMultipleMoviesDialogGuiTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            const int m = AddMovie(QStringLiteral("Movie %1").arg(i));
            Store().videoFormat[m] = 200 + 5 + i; // container 2, codecs 5..7
            Store().location[m] = QStringLiteral("/films/%1.mkv").arg(i);
        }
        // The play count sits above the low eight bits, so 3 * 256 reads as three plays and leaves
        // the lock bit 0x10 clear.
        Store().flags[0] = 3 * 256;
    }
};

TEST_F(CEditMultipleMoviesDialogGuiTest, TouchedPropertiesAreMarkedAndWrittenAlone)
{
    CEditMultipleMoviesDialog dialog;
    dialog.SetSelection({0, 1, 2});
    EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral(" (3)")));
    EXPECT_EQ(dialog.location->text(), QStringLiteral("/films/0.mkv"));
    EXPECT_EQ(dialog.playCount->value(), 3);
    EXPECT_EQ(dialog.container->currentData().toInt(), 200);
    EXPECT_FALSE(dialog.okButton->isEnabled());
    EXPECT_EQ(dialog.Marks(), 0u);

    const int row = dialog.container->findData(400);
    ASSERT_GE(row, 0);
    dialog.container->setCurrentIndex(row);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand to set the mark.
    emit dialog.container->activated(row);
    EXPECT_TRUE(dialog.IsMarked(MarkContainer));
    EXPECT_TRUE(dialog.okButton->isEnabled());
    EXPECT_TRUE(dialog.Label(MarkContainer)->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)")));
    EXPECT_TRUE(dialog.Label(MarkCodec)->styleSheet().isEmpty());

    dialog.resize(760, 560);
    dialog.grab().save(ScreenshotFolder() + QStringLiteral("/multi-edit-marks.png"));

    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (int i = 0; i < 3; ++i) {
        // Slot 0 goes from 205 to 405 and slot 2 from 207 to 407.
        EXPECT_EQ(Store().videoFormat[i], 400u + 5 + i) << "codec kept, container set";
        EXPECT_EQ(Store().location[i], QStringLiteral("/films/%1.mkv").arg(i)) << "unmarked: untouched";
    }
    EXPECT_EQ(Store().flags[0], 3u * 256);
}

TEST_F(CEditMultipleMoviesDialogGuiTest, NothingWrittenEndsAsCancel)
{
    // This replaces the whole flag word, so the play count of slot 0 goes as well.
    for (int i = 0; i < 3; ++i)
        Store().flags[i] = 0x10;
    CEditMultipleMoviesDialog dialog;
    dialog.SetSelection({0, 1, 2});
    QTest::keyClicks(dialog.location, QStringLiteral("x"));
    EXPECT_TRUE(dialog.IsMarked(MarkLocation));
    // With every write refused, accept ends as rejected, so a caller does not take it for a
    // change.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "every movie locked";
    EXPECT_EQ(Store().location[1], QStringLiteral("/films/1.mkv"));

    dialog.lock->click();
    EXPECT_TRUE(dialog.Label(MarkLock)->styleSheet().contains(QStringLiteral("bold")));
    dialog.swap->click();
    EXPECT_TRUE(dialog.IsMarked(MarkSwap));
    // The second click unticks the box again, which leaves nothing to write for this property.
    dialog.swap->click();
    EXPECT_FALSE(dialog.IsMarked(MarkSwap)) << "the swap mark follows its box";
}

} // namespace
