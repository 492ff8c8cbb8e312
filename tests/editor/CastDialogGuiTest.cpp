// The cast editor: the available persons gathered behind "Populating...",
// Add, Remove, Up, Down, voice and characters, New and Edit through the
// person editor, Delete renumbering every cast (and the cast a cancelled
// caller keeps), the key display and a fill stopped by a new one.
#include "editor/CCastDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/PersonRenumbering.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "ui/FancyMessageBox.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture giving each test a store of five persons and a message box hook, so questions are
// answered without a user and their texts can be checked.
class CastDialogTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Settings().SortOnFamilyName = 0;
        // The hook reads answer when it is called, so a test can change the reply between two
        // calls. It captures this, so it must not outlive the fixture.
        previous = SetFancyMessageBoxHook([this](const FancyMessageRequest& r) {
            asked.append(r.text);
            return answer;
        });
        MovieStore& s = Store();
        // A plain cast entry is a row in these two parallel lists. The names run backwards, so a
        // sorted list row differs from a store row: Ann is listed first but is row 4.
        s.actorNames = {"Eve", "Dan", "Cat", "Bob", "Ann"};
        s.actorKeys = {"11", "tmdb-5", "x000001", "c44", ""};
    }
    void TearDown() override
    {
        SetFancyMessageBoxHook(previous);
        StoreTest::TearDown();
    }
    // Opens the dialog and returns it filled. The populating state has to be checked before
    // WaitForFill, which runs the event loop until the placeholder is replaced.
    std::unique_ptr<CCastDialog> Open(const RowArray& cast, const TextArray& characters)
    {
        auto d = std::make_unique<CCastDialog>();
        d->SetCast(cast, characters);
        d->SetTitle("Edit Cast for X");
        d->show();
        EXPECT_TRUE(d->IsPopulating());
        EXPECT_TRUE(d->AvailableTexts().contains("Populating..."));
        WaitForFill(*d);
        return d;
    }
    // Returns void because ASSERT_FALSE needs that. A timeout after 5 seconds marks the test as
    // failed but leaves only this helper, so the caller runs on.
    static void WaitForFill(const CCastDialog& d)
    {
        QElapsedTimer timer;
        timer.start();
        while (d.IsPopulating() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(d.IsPopulating());
    }

    FancyMessageBoxHook previous;
    QStringList asked;
    int answer = FancyResultYes;
};

TEST_F(CastDialogTest, ChoosingOrderingVoiceAndCharacters)
{
    // A voice role is stored as the row plus 9999999, so Cat at row 2 becomes 10000001.
    auto d = Open({3, 10000001}, {"hero"}); // Bob, Cat in a voice role
    EXPECT_EQ(d->CastTexts(), (QStringList{"Bob", "Cat"}));
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Ann", "Dan", "Eve"}));
    EXPECT_EQ(d->CastLabel()->text(), "Selected (2):");
    EXPECT_EQ(d->AvailableLabel()->text(), "Available (3):");
    EXPECT_EQ(d->CastRow(), 0);
    EXPECT_EQ(d->CharacterEdit()->text(), "hero");
    EXPECT_EQ(d->CustomLabel()->text(), "(Custom Image)");
    // Bob's key c44 is shown as nm44, while the x key of Cat below gives no id at all.
    EXPECT_EQ(d->IdLabel()->text(), "nm44");

    d->SelectCast(1);
    EXPECT_TRUE(d->VoiceBox()->isChecked());
    EXPECT_EQ(d->IdLabel()->text(), "No IMDb Id");
    // These calls act on the selected cast row: Cat loses the voice flag, becomes plain 2, and
    // moves above Bob with her character text.
    d->OnVoice(false);
    d->OnCharacterEdited("side");
    d->OnUp();
    d->SelectAvailable(1); // Dan
    EXPECT_EQ(d->IdLabel()->text(), "tmdb-5");
    EXPECT_FALSE(d->CharacterEdit()->isEnabled());
    d->OnAdd();
    // Add appends the person and selects the new row, so the voice and character calls that follow
    // apply to Dan. His row 1 becomes 10000000.
    EXPECT_EQ(d->CastRow(), 2);
    d->OnVoice(true);
    d->OnCharacterEdited("voice");
    RowArray cast;
    TextArray characters;
    d->GetCast(cast, characters);
    EXPECT_EQ(cast, (RowArray{2, 3, 10000000}));
    EXPECT_EQ(characters, (TextArray{"side", "hero", "voice"}));
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Ann", "Eve"}));

    d->SelectCast(0);
    d->OnRemove();
    d->GetCast(cast, characters);
    EXPECT_EQ(cast, (RowArray{3, 10000000}));
    EXPECT_EQ(characters, (TextArray{"hero", "voice"}));
    // The removed person returns at the sorted place, not at the end.
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Ann", "Cat", "Eve"}));
    d->grab().save(ScreenshotFolder() + QStringLiteral("/cast_dialog.png"));

    // A new fill (family-name order) stops the running one; one full list.
    Store().actorNames[4] = "Ann Zed";
    // Three fills are started without running events between them. Entries left over from a
    // stopped fill would show up as duplicates or in the wrong order.
    d->OnSortOnFamilyName(true);
    d->OnSortOnFamilyName(false);
    d->OnSortOnFamilyName(true);
    WaitForFill(*d);
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Cat", "Eve", "Zed, Ann"}));
}

TEST_F(CastDialogTest, DeleteRenumbersEveryCastAndACancelledCallerKeepsTheRightPersons)
{
    MovieStore& s = Store();
    const int m0 = AddMovie("one");
    // Cast and characters match by position, so deleting the middle person must also drop "two".
    s.cast[m0] = "4,10000001,0";
    s.characters[m0] = "one|two|three";
    const QString photo = ActorPhotoPath("x000001");
    // Creates an empty photo file, so that its absence later proves the deletion.
    QFile(photo).open(QIODevice::WriteOnly);
    auto d = Open({4, 10000001, 1}, {"a", "b", "c"});
    d->SelectCast(1); // Cat, a voice role
    answer = FancyResultNo;
    d->OnDelete();
    // Answering No to the first question ends the delete before the second one is asked.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(s.actorNames.size(), 5);
    answer = FancyResultYes;
    asked.clear();
    d->OnDelete();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].contains("Cat is referenced by one or more movies.")) << asked[1].toStdString();
    EXPECT_TRUE(d->GetPersonsDeleted());
    // Cat was row 2, so Ann moves from 4 to 3 while Eve at 0 stays. The dialog's own cast is
    // renumbered likewise: 4 becomes 3 and Dan stays 1.
    EXPECT_EQ(s.cast[m0], "3,0");
    EXPECT_EQ(s.characters[m0], "one|three");
    EXPECT_FALSE(QFile::exists(photo));
    RowArray cast;
    TextArray characters;
    d->GetCast(cast, characters);
    EXPECT_EQ(cast, (RowArray{3, 1}));
    EXPECT_EQ(characters, (TextArray{"a", "c"}));
    EXPECT_EQ(d->CastTexts(), (QStringList{"Ann", "Dan"}));
    EXPECT_EQ(d->CastRow(), 1);
    // Changes after the delete are dropped by Cancel; the deletion is not.
    d->OnRemove();
    // The opening cast still holds Dan, removed just above, but has lost Cat and uses the new row
    // numbers.
    d->GetOpeningCast(cast, characters);
    EXPECT_EQ(cast, (RowArray{3, 1}));
    EXPECT_EQ(characters, (TextArray{"a", "c"}));
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Bob", "Dan", "Eve"}));
}

TEST_F(CastDialogTest, NewAndEditGoThroughThePersonEditor)
{
    auto d = Open({}, {});
    EXPECT_EQ(d->CastLabel()->text(), "Selected:");
    EXPECT_EQ(d->AvailableRow(), 0);
    bool accept = false;
    // The name is written even when the editor reports a cancel, so the size checks after the
    // first OnNew show that the added row is taken out again.
    d->SetPersonEditor([&](QWidget*, int position) {
        Store().actorNames[position] = "Fay";
        return accept;
    });
    d->OnNew();
    EXPECT_EQ(Store().actorNames.size(), 5);
    EXPECT_EQ(Store().actorKeys.size(), 5);
    accept = true;
    d->OnNew();
    EXPECT_EQ(d->CastTexts(), (QStringList{"Fay"}));
    RowArray cast;
    TextArray characters;
    d->GetCast(cast, characters);
    // The accepted person is appended to the store at row 5 and goes straight into the cast.
    EXPECT_EQ(cast, (RowArray{5}));
    d->SetPersonEditor([&](QWidget*, int position) {
        Store().actorNames[position] = "Amy";
        return true;
    });
    // List row 4 is Eve, who is store row 0; the editor must be given the store row.
    d->SelectAvailable(4); // Eve
    d->OnEdit();
    EXPECT_EQ(Store().actorNames[0], "Amy");
    // The row shows the new name in place; the list is sorted again at the next fill.
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Ann", "Bob", "Cat", "Dan", "Amy"}));
}

TEST_F(CastDialogTest, EmptyActorList)
{
    Store().actorNames = {};
    Store().actorKeys = {};
    auto d = Open({}, {});
    EXPECT_EQ(d->CastLabel()->text(), "Selected:");
    EXPECT_EQ(d->AvailableLabel()->text(), "Available:");
    // With nobody to select, Delete must return before asking and Edit must do nothing.
    d->OnDelete();
    d->OnEdit();
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
