// The rules between the movie editor's fields that its commands apply.
#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorFieldCommands.h"

#include "tests/collection/support/StoreTestSupport.h"

namespace {
using namespace EditorId;

// Each command is a free function that runs after a field has changed and brings the fields
// depending on it into line. The tests therefore set the field first and then call its command;
// setting alone is not enough.
class EditorFieldCommandsTest : public StoreTest
{
protected:
    MovieEditorModel model;
};

TEST_F(EditorFieldCommandsTest, CheckBoxCouplings)
{
    model.SetFeatureFlags(0x8 | 0x10 | 0x20 | 0x80 | 0x2 | 0x1000);
    model.SetChecked(ThreeD, false);
    // Unchecking 3D takes four further bits with it. 0x2 and 0x1000 do not belong to 3D and must
    // survive.
    ThreeDChanged(model);
    EXPECT_EQ(model.GetFeatureFlags(), 0x2u | 0x1000u);

    model.SetChecked(Extras, false);
    // The coupling works both ways: clearing Extras clears its kinds, checking a kind checks
    // Extras, and clearing the last kind clears it again.
    ExtrasChanged(model);
    EXPECT_FALSE(model.Checked(Trailers));
    model.SetChecked(CutScenes, true);
    ExtrasKindChanged(model);
    EXPECT_TRUE(model.Checked(Extras));
    model.SetChecked(CutScenes, false);
    ExtrasKindChanged(model);
    EXPECT_FALSE(model.Checked(Extras));

    model.SetSeasonInfo(QString());
    model.SetChecked(TVSeries, true);
    // An empty season text gets a starting value when the record becomes a series; one that is
    // already filled is left alone.
    TVSeriesChanged(model);
    EXPECT_EQ(model.GetSeasonInfo(), QStringLiteral("1@0@0"));
    EXPECT_FALSE(model.Text(SeasonLabel).isEmpty());
    model.SetSeasonInfo(QStringLiteral("S2@2@20"));
    TVSeriesChanged(model);
    EXPECT_EQ(model.GetSeasonInfo(), QStringLiteral("S2@2@20")) << "a series keeps its seasons";
    model.SetChecked(TVSeries, false);
    TVSeriesChanged(model);
    EXPECT_TRUE(model.Text(SeasonLabel).isEmpty());
}

TEST_F(EditorFieldCommandsTest, DatesSpinsAndPlayCount)
{
    model.SetCollectionFlags(0x8); // short list, never played
    // Picking a day implies the film was played, so flag 0x8 goes and 0x100 takes its place. A
    // click on the user rating does the same at the end of the test.
    LastPlayedPicked(model, QDate(2024, 3, 9));
    EXPECT_EQ(model.GetLastPlayed(), QStringLiteral("20240309"));
    EXPECT_EQ(model.GetCollectionFlags(), 0x100u);
    DateAddedPicked(model, QDate(2023, 12, 31));
    EXPECT_EQ(model.GetDateAdded(), QStringLiteral("20231231"));

    model.SetCollectionFlags(0);
    model.SetLastPlayed(QStringLiteral("20200101"));
    // Down from zero stays at zero, and a film played zero times keeps no last-played date. Going
    // up fills the date in without being given one.
    PlayCountSpun(model, false);
    EXPECT_EQ(model.Text(PlayCount), QStringLiteral("0"));
    EXPECT_TRUE(model.GetLastPlayed().isEmpty());
    PlayCountSpun(model, true);
    EXPECT_EQ(model.Text(PlayCount), QStringLiteral("1"));
    EXPECT_EQ(model.GetLastPlayed(), QStringLiteral("20240515"));

    // The leading number of the typed text is kept. Text without a number counts as zero and
    // clears the date.
    model.SetText(PlayCount, QStringLiteral("4 times"));
    PlayCountEdited(model);
    EXPECT_EQ(model.Text(PlayCount), QStringLiteral("4"));
    model.SetText(PlayCount, QStringLiteral("none"));
    PlayCountEdited(model);
    EXPECT_TRUE(model.GetLastPlayed().isEmpty());

    model.SetDiscCount(0);
    // The count runs from 0 to 999. At an end the spin changes nothing and returns false, which
    // tells the caller that the record is unchanged.
    EXPECT_FALSE(DiscCountSpun(model, false));
    EXPECT_EQ(model.GetDiscCount(), 0);
    model.SetDiscCount(999);
    EXPECT_FALSE(DiscCountSpun(model, true));
    EXPECT_EQ(model.GetDiscCount(), 999);
    EXPECT_TRUE(DiscCountSpun(model, false));
    EXPECT_EQ(model.GetDiscCount(), 998);

    model.SetCollectionFlags(0x8);
    UserRatingClicked(model);
    EXPECT_EQ(model.GetCollectionFlags(), 0x100u);
}

TEST_F(EditorFieldCommandsTest, CountrySwapAndIds)
{
    // A known country is found whatever its case and stored as "#" and its code; an unknown one is
    // stored as typed.
    for (auto [typed, stored] : {std::pair{QStringLiteral("germany"), QStringLiteral("#DE")},
                                 std::pair{QStringLiteral("Atlantis"), QStringLiteral("Atlantis")}}) {
        model.SetText(Country, typed);
        model.CountryEdited();
        EXPECT_EQ(model.GetCountry(), stored);
    }

    struct Case
    {
        QString title, alsoKnownAs, newTitle, newAlsoKnownAs;
    };
    // The new title ends before the first bracket, so "(x) New" leaves nothing. The old title
    // moves over behind "#O", except when it is empty or the other title carried "#E".
    for (const Case& c : {Case{QStringLiteral("Alien: Director's Cut"), QStringLiteral("Alien (1979)"),
                               QStringLiteral("Alien"), QStringLiteral("#OAlien: Director's Cut")},
                          Case{QStringLiteral("Old"), QStringLiteral("(x) New"), QString(), QStringLiteral("#OOld")},
                          Case{QString(), QStringLiteral("Only"), QStringLiteral("Only"), QString()},
                          Case{QStringLiteral("Der Film"), QStringLiteral("#EThe Film"), QStringLiteral("The Film"),
                               QStringLiteral("Der Film")}}) {
        model.SetTitle(c.title);
        model.SetAlsoKnownAs(c.alsoKnownAs);
        SwapTitleAndAlsoKnownAs(model);
        EXPECT_EQ(model.GetTitle(), c.newTitle) << c.alsoKnownAs.toStdString();
        EXPECT_EQ(model.GetAlsoKnownAs(), c.newAlsoKnownAs) << c.alsoKnownAs.toStdString();
    }

    model.SetImdbId(QStringLiteral("1"));
    model.SetTmdbId(QStringLiteral("2"));
    model.SetText(SearchId, QStringLiteral("2"));
    ClearIds(model);
    EXPECT_TRUE(model.GetImdbId().isEmpty() && model.GetTmdbId().isEmpty() && model.Text(SearchId).isEmpty());
}
} // namespace
