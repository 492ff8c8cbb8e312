// The persons and tags picker: choosing, ordering, New, Edit and Delete with
// every movie rewritten, tag ids and tag order, count labels, family-name
// order and type-ahead in the virtual available list.
#include "editor/CAddPersonDialog.h"
#include "editor/CEditPersonsDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "ui/FancyMessageBox.h"
#include "tests/support/ScreenshotFolder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// Drives CEditPersonsDialog through its own handlers and checks what an action can change: the two
// lists shown, the selection returned, and the names, tags and movies in the shared MovieStore.
// Tests that need names put them in the store before Open. Message boxes and name requests do not
// block, because hooks set by the fixture reply from answer and typed and note what was asked. A
// selection holds list positions for directors but tag ids for tags, so a delete renumbers the
// former and leaves the latter alone.
class PersonsDialogTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The call hands back the hook it replaces, kept for TearDown. The lambda reads answer
        // when it runs, so a test can change the reply between two deletes.
        previous = SetFancyMessageBoxHook([this](const FancyMessageRequest& r) {
            asked.append(r.caption + " / " + r.text);
            return answer;
        });
    }
    void TearDown() override
    {
        // The installed lambda points at this fixture, so it is taken out before the fixture goes
        // away.
        SetFancyMessageBoxHook(previous);
        StoreTest::TearDown();
    }
    // The dialog shown (offscreen) on a kind and a selection.
    std::unique_ptr<CEditPersonsDialog> Open(PersonKind kind, const RowArray& selection)
    {
        auto d = std::make_unique<CEditPersonsDialog>();
        d->SetKind(kind);
        d->SetSelection(selection);
        d->SetTexts("Title", "Add", "Edit");
        // An empty typed acts as a cancelled name dialog; otherwise each request uses up one
        // entry, so a name is queued before OnNew or OnEdit. The preset is noted in both cases.
        d->SetNameAsker([this](QWidget*, const QString&, bool, const QString& preset) -> std::optional<QString> {
            presets.append(preset);
            if (typed.isEmpty())
                return std::nullopt;
            return typed.takeFirst();
        });
        d->show();
        return d;
    }
    RowArray Selection(const CEditPersonsDialog& d)
    {
        RowArray refs;
        d.GetSelection(refs);
        return refs;
    }
    void Save(const CEditPersonsDialog& d, const QString& name)
    {
        // QWidget::grab is not const, hence the cast.
        const_cast<CEditPersonsDialog&>(d).grab().save(ScreenshotFolder() + QChar('/') + name);
    }

    FancyMessageBoxHook previous;
    QStringList asked;
    int answer = FancyResultYes;
    QStringList typed;
    QStringList presets;
};

TEST_F(PersonsDialogTest, AddRemoveUpDownKeepTheChosenOrder)
{
    MovieStore& s = Store();
    s.directorNames = {"Ridley Scott", "Agnes Varda", "Jean Luc Godard", "Zed"};
    Settings().SortOnFamilyName = 0;
    // Position 9 is beyond the four names and is dropped, while 2 and 0 keep the order given.
    // Positions 1 and 3 are left for the available list.
    auto d = Open(PersonKind::Directors, {2, 9, 0});
    EXPECT_EQ(d->ChosenTexts(), (QStringList{"Jean Luc Godard", "Ridley Scott"}));
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Agnes Varda", "Zed"}));
    EXPECT_EQ(d->ChosenLabel()->text(), "Selected (2):");
    EXPECT_EQ(d->ChosenRow(), 0);
    EXPECT_FALSE(d->Button(1033)->isEnabled()); // Up on the first row
    EXPECT_TRUE(d->Button(1074)->isEnabled());

    // Available row 1 is Zed, position 3. Selecting it clears the row in the chosen list, so the
    // buttons follow the list last used: 1248 comes on and 1073 goes off.
    d->SelectAvailable(1);
    EXPECT_EQ(d->ChosenRow(), -1);
    EXPECT_TRUE(d->Button(1248)->isEnabled());
    EXPECT_FALSE(d->Button(1073)->isEnabled());
    d->OnAdd();
    EXPECT_EQ(Selection(*d), (RowArray{2, 0, 3}));
    EXPECT_EQ(d->AvailableRow(), 0); // moved to the new last row

    // Row 2 is Zed. Up swaps it with Ridley Scott, turning 2, 0, 3 into 2, 3, 0, and the highlight
    // goes with it to row 1; the first Down undoes this.
    d->SelectChosen(2);
    d->OnUp();
    EXPECT_EQ(Selection(*d), (RowArray{2, 3, 0}));
    EXPECT_EQ(d->ChosenRow(), 1);
    d->OnDown();
    d->OnDown(); // on the last row: nothing
    EXPECT_EQ(Selection(*d), (RowArray{2, 0, 3}));
    d->SelectChosen(0);
    d->OnRemove();
    EXPECT_EQ(Selection(*d), (RowArray{0, 3}));
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Agnes Varda", "Jean Luc Godard"}));
    Save(*d, "persons_dialog.png");

    // Family-name order only in the available list.
    d->OnSortOnFamilyName(true);
    EXPECT_EQ(Settings().SortOnFamilyName, 1);
    EXPECT_EQ(d->AvailableTexts(), (QStringList{"Godard, Jean Luc", "Varda, Agnes"}));
    EXPECT_EQ(d->ChosenTexts(), (QStringList{"Ridley Scott", "Zed"}));
    // Type-ahead finds rows by their shown text, wrapping once.
    const QModelIndexList hit = d->AvailableView()->model()->match(d->AvailableView()->model()->index(1, 0),
                                                                     Qt::DisplayRole, "god", 1, Qt::MatchStartsWith);
    // The search starts at row 1 without Qt::MatchWrap, so a hit in row 0 means the model wraps by
    // itself; the standard Qt search would stop at the end.
    ASSERT_EQ(hit.size(), 1);
    EXPECT_EQ(hit.first().row(), 0);
}

TEST_F(PersonsDialogTest, DeleteRenumbersEveryMovieAfterAsking)
{
    MovieStore& s = Store();
    s.directorNames = {"A", "B", "C", "D"};
    const int m0 = AddMovie("one");
    const int m1 = AddMovie("two");
    // Movies hold directors as comma-separated positions in directorNames, so removing a name must
    // shift each higher number down by one.
    s.directors[m0] = "3,2,0";
    s.directors[m1] = "1,0";
    auto d = Open(PersonKind::Directors, {3, 2, 0});
    // Chosen row 1 is C, position 2. Movie one refers to it, which is what brings up the question.
    d->SelectChosen(1);
    answer = FancyResultNo;
    d->OnDelete();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains("C is referenced by one or more movies.")) << asked.first().toStdString();
    EXPECT_EQ(s.directorNames.size(), 4);
    answer = FancyResultYes;
    d->OnDelete();
    // With position 2 gone, 3 becomes 2, so movie one goes from 3,2,0 to 2,0 and the dialog's own
    // selection follows. Movie two holds only lower numbers and stays as it is.
    EXPECT_EQ(s.directors[m0], "2,0");
    EXPECT_EQ(s.directors[m1], "1,0");
    EXPECT_EQ(Selection(*d), (RowArray{2, 0}));
    EXPECT_EQ(d->ChosenTexts(), (QStringList{"D", "A"}));
    EXPECT_EQ(d->ChosenRow(), 1);
    // Nobody refers to B once movie two is gone: no question.
    s.directors[m1] = "";
    asked.clear();
    // B, at position 1, is the only available name. Removing it turns D from 2 into 1 in the movie
    // and in the selection alike.
    d->SelectAvailable(0);
    d->OnDelete();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(s.directorNames, (TextArray{"A", "D"}));
    EXPECT_EQ(Selection(*d), (RowArray{1, 0}));
    EXPECT_EQ(s.directors[m0], "1,0");
}

TEST_F(PersonsDialogTest, TagsByIdSortedByNameWithNewIdsAndColours)
{
    MovieStore& s = Store();
    s.tagNames = {"zeta", "alpha", "mid"};
    s.tagIds = {0, 1, 3};
    s.tagColors = {0x10, 0x20, 0x30};
    const int m0 = AddMovie("one");
    s.tags[m0] = "0,3";
    // Ids and positions differ here: mid has id 3 at position 2. Id 42 matches no tag and is
    // dropped. Chosen tags are sorted by name whatever order is given, so 1033 and 1074 stay off.
    auto d = Open(PersonKind::Tags, {0, 3, 42});
    EXPECT_EQ(d->ChosenTexts(), (QStringList{"mid", "zeta"}));
    EXPECT_FALSE(d->Button(1033)->isEnabled());
    EXPECT_FALSE(d->Button(1074)->isEnabled());

    typed = {"beta"};
    d->OnNew();
    // The new id is one above the highest, 3 + 1 = 4; the unused id 2 is not filled.
    EXPECT_EQ(s.tagIds, (NumberArray{0, 1, 3, 4}));
    EXPECT_EQ(s.tagColors[3], 0x0000FFu);
    EXPECT_EQ(d->ChosenTexts(), (QStringList{"beta", "mid", "zeta"}));
    EXPECT_EQ(d->ChosenRow(), 0);
    EXPECT_EQ(Selection(*d), (RowArray{4, 3, 0}));
    Save(*d, "tags_dialog.png");

    // A colour chosen in the box is the selected tag's colour.
    d->OnColourChosen(1);
    // Index 3 is the position of beta in the parallel tag lists; its id is 4.
    EXPECT_EQ(s.tagColors[3], 0x00008Bu);

    // Renaming a chosen tag sorts the chosen tags again.
    d->SelectChosen(0);
    typed = {"zz"};
    d->OnEdit();
    EXPECT_EQ(presets.last(), "beta");
    EXPECT_EQ(d->ChosenTexts(), (QStringList{"mid", "zeta", "zz"}));

    // Deleting tag id 3 (position 2) leaves the other ids as they were.
    d->SelectChosen(0);
    d->OnDelete();
    // Movies store tag ids, so 0,3 only loses the 3. Name, id and colour leave their lists
    // together, which keeps those parallel.
    EXPECT_EQ(s.tags[m0], "0");
    EXPECT_EQ(s.tagIds, (NumberArray{0, 1, 4}));
    EXPECT_EQ(s.tagColors, (NumberArray{0x10, 0x20, 0x00008B}));
    EXPECT_EQ(Selection(*d), (RowArray{0, 4}));

    // Cancelled name: nothing changes.
    typed.clear();
    d->OnNew();
    EXPECT_EQ(s.tagNames.size(), 3);
}

TEST_F(PersonsDialogTest, EmptyListLabelsAndNameDialog)
{
    auto d = Open(PersonKind::Writers, {});
    EXPECT_EQ(d->ChosenLabel()->text(), "Selected:");
    EXPECT_EQ(d->AvailableLabel()->text(), "Available:");
    for (int id : {1248, 1073, 1184, 1033, 1074, 1035})
        EXPECT_FALSE(d->Button(id)->isEnabled()) << id;
    EXPECT_TRUE(d->Button(1433)->isEnabled());

    CAddPersonDialog name;
    name.SetCaption("Add Writer", false);
    EXPECT_FALSE(name.OkButton()->isEnabled());
    QTest::keyClicks(name.NameEdit(), " x ");
    EXPECT_TRUE(name.OkButton()->isEnabled());
    // The spaces come back as typed: GetName does no trimming.
    EXPECT_EQ(name.GetName(), " x ");
    name.show();
    name.grab().save(ScreenshotFolder() + QStringLiteral("/add_person_dialog.png"));
}

} // namespace
