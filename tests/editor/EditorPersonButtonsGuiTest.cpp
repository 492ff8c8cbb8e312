// The movie editor's person buttons: the directors picker takes its choice
// into the editor, and a cast editor that deleted a person and was then
// cancelled leaves the editor's cast on the right persons.
#include "editor/CAddDialog.h"
#include "editor/CCastDialog.h"
#include "editor/CEditPersonsDialog.h"

#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/editor/EditorWindowSupport.h"
#include "ui/FancyMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>

namespace {

class EditorPersonButtonsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        SetFancyMessageBoxHook([](const FancyMessageRequest&) { return int(FancyResultYes); });
        MovieStore& s = Store();
        s.actorNames = {"Eve", "Dan", "Cat", "Bob"};
        s.actorKeys = {"1", "2", "3", "4"};
        s.directorNames = {"D0", "D1", "D2"};
        movie = AddMovie("Film");
        s.cast[movie] = "3,1,10000001";
        s.characters[movie] = "a|b|c";
        s.directors[movie] = "2";
        PrepareEditing(dialog, movie);
        dialog.show();
    }
    void TearDown() override
    {
        SetFancyMessageBoxHook({});
        StoreTest::TearDown();
    }

    int movie = -1;
    CAddDialog dialog;
};

TEST_F(EditorPersonButtonsTest, DirectorsPickerChoiceIsTaken)
{
    dialog.SetDialogRunner([](QDialog& d) {
        auto& picker = static_cast<CEditPersonsDialog&>(d);
        d.show();
        picker.SelectAvailable(0); // D0
        picker.OnAdd();
        return int(QDialog::Rejected); // Escape: the choice counts all the same
    });
    static_cast<QPushButton*>(dialog.GetDlgItem(1003))->click();
    EXPECT_EQ(dialog.Model().GetDirectors(), "2,0");
}

TEST_F(EditorPersonButtonsTest, CancelledCastEditorAfterADeleteKeepsTheRightPersons)
{
    dialog.SetDialogRunner([](QDialog& d) {
        auto& cast = static_cast<CCastDialog&>(d);
        d.show();
        QElapsedTimer timer;
        timer.start();
        while (cast.IsPopulating() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(cast.AvailableTexts(), (QStringList{"Eve"}));
        cast.SelectCast(2); // Cat in a voice role
        cast.OnDelete();
        cast.SelectCast(0);
        cast.OnRemove(); // dropped by Cancel
        return int(QDialog::Rejected);
    });
    static_cast<QPushButton*>(dialog.GetDlgItem(1176))->click();
    EXPECT_EQ(Store().actorNames, (TextArray{"Eve", "Dan", "Bob"}));
    EXPECT_EQ(Store().cast[movie], "2,1");
    EXPECT_EQ(dialog.Model().GetCast(), "2,1");
    EXPECT_EQ(dialog.Model().GetCharacters(), "a|b");
    dialog.grab().save(QDir(qEnvironmentVariable("KIVO_BUILD_DIR", ".")).filePath("editor_cast_tab.png"));
}

} // namespace
