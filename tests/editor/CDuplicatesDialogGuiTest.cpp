// The duplicates dialog answered by script: pairs shown side by side, the
// lock shown, the count reported, Cancel keeping the answers given.
#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "editor/CDuplicatesDialog.h"
#include "ui/FancyMessageBox.h"

#include "tests/collection/support/StoreTestSupport.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Runs the duplicates pass on five fixed titles by clicking the dialog's own buttons, then checks
// the store, the removed count and the report text. SetUp replaces message boxes with a hook that
// records their text and answers 1, so no test waits for a user. Answers are collected during the
// pass and applied to the store when it ends, by the last answer or by reject. A removed title is
// emptied in place, or its slot is deleted when Renumber is on.
class CDuplicatesDialogGuiTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The hook captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previous = SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            messages.append(request.text);
            return 1;
        });
        // Within a group the titles differ in case at most: slots 0, 2 and 4 form one group, 1 and
        // 3 the other.
        for (const char* title : {"Alien", "Heat", "ALIEN", "Heat", "alien"}) {
            const int m = AddMovie(QString::fromLatin1(title));
            Store().location[m] = QStringLiteral("/films/%1.mkv").arg(m);
        }
        Store().flags[4] = 0x10; // the last alien is locked
    }
    void TearDown() override
    {
        SetFancyMessageBoxHook(previous);
        StoreTest::TearDown();
    }
    FancyMessageBoxHook previous;
    QStringList messages;
};

TEST_F(CDuplicatesDialogGuiTest, PairsAreAnsweredOneByOne)
{
    CDuplicatesDialog dialog;
    EXPECT_FALSE(dialog.findButton->isEnabled());
    dialog.byTitles->setChecked(true);
    ASSERT_TRUE(dialog.findButton->isEnabled());
    dialog.findButton->click();

    // Slot 0 is compared with 4 before 2, so the highest match comes first. The number 0005 on the
    // right is slot 4 plus one.
    EXPECT_EQ(dialog.ShownPair().left, 0);
    EXPECT_EQ(dialog.ShownPair().right, 4);
    EXPECT_EQ(dialog.leftFields[2]->text(), QStringLiteral("alien"));
    EXPECT_EQ(dialog.rightFields[0]->text(), QStringLiteral("0005"));
    // The dialog is never shown here, so isVisible would be false for every child; isVisibleTo
    // asks as if it were.
    EXPECT_TRUE(dialog.rightFields[7]->isVisibleTo(&dialog)) << "the lock is shown";
    EXPECT_FALSE(dialog.leftFields[7]->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.byTitles->isEnabled());
    dialog.resize(760, 520);
    dialog.grab().save(ScreenshotFolder() + QStringLiteral("/duplicate-pair.png"));

    dialog.keepBoth->click();
    EXPECT_EQ(dialog.ShownPair().right, 2);
    dialog.keepLeft->click(); // ALIEN goes
    // Slot 2 is already given up, so it is not compared with slot 4 and the pass goes on to the
    // two Heats.
    EXPECT_EQ(dialog.ShownPair().left, 1);
    EXPECT_EQ(dialog.ShownPair().right, 3);
    EXPECT_EQ(Store().title[2], QStringLiteral("ALIEN")) << "nothing removed during the pass";
    dialog.keepRight->click(); // the first Heat goes
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.RemovedCount(), 2);
    EXPECT_EQ(messages, QStringList{QStringLiteral("2 duplicates removed.")});
    EXPECT_TRUE(Store().title[1].isEmpty());
    EXPECT_TRUE(Store().title[2].isEmpty());
    EXPECT_EQ(Store().SlotCount(), 5) << "Renumber off: slots stay";
}

TEST_F(CDuplicatesDialogGuiTest, WithoutConfirmationLockedTitlesStay)
{
    CDuplicatesDialog dialog;
    dialog.byTitles->setChecked(true);
    dialog.withoutAsking->setChecked(true);
    dialog.findButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Unasked, the lower slot is kept: 2 goes in favour of 0, and 3 in favour of 1.
    EXPECT_EQ(dialog.RemovedCount(), 2); // ALIEN and the second Heat
    EXPECT_EQ(Store().title[4], QStringLiteral("alien"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("2 duplicates removed.|")));
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("(1)")));
}

TEST_F(CDuplicatesDialogGuiTest, RenumberDeletesTheRemovedTitles)
{
    Settings().Renumber = 1;
    CDuplicatesDialog dialog;
    dialog.byTitles->setChecked(true);
    dialog.withoutAsking->setChecked(true);
    dialog.findButton->click();
    EXPECT_EQ(dialog.RemovedCount(), 2);
    ASSERT_EQ(Store().SlotCount(), 3) << "ALIEN and the second Heat deleted";
    EXPECT_EQ(Store().title[0], QStringLiteral("Alien"));
    EXPECT_EQ(Store().title[1], QStringLiteral("Heat"));
    EXPECT_EQ(Store().title[2], QStringLiteral("alien")) << "the locked one stays";
    // The location moved along with its title from slot 4 to slot 2, and the running number is the
    // new slot plus one.
    EXPECT_EQ(Store().location[2], QStringLiteral("/films/4.mkv"));
    EXPECT_EQ(Store().runningNumber[2], 3u);
}

TEST_F(CDuplicatesDialogGuiTest, CancelStopsAndKeepsTheAnswersGiven)
{
    CDuplicatesDialog dialog;
    dialog.byTitles->setChecked(true);
    dialog.findButton->click();
    dialog.keepLeft->click(); // alien (4) chosen, though locked: asked explicitly
    dialog.reject();
    // Reject applies the one answer given, while slot 2, not yet asked about, keeps its title.
    EXPECT_EQ(dialog.RemovedCount(), 1);
    EXPECT_TRUE(Store().title[4].isEmpty());
    EXPECT_EQ(Store().title[2], QStringLiteral("ALIEN"));

    CDuplicatesDialog idle;
    idle.reject();
    EXPECT_EQ(idle.result(), QDialog::Rejected);
    // The single message is the report of the cancelled pass above.
    EXPECT_EQ(messages.size(), 1) << "no report without a pass";
}

TEST_F(CDuplicatesDialogGuiTest, NoPairReportsNothingRemoved)
{
    CDuplicatesDialog dialog;
    // SetUp assigns no IMDb ids, and movies without one must not count as duplicates of each
    // other.
    dialog.byImdbId->setChecked(true);
    dialog.findButton->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("No duplicates removed.")});
}

} // namespace
