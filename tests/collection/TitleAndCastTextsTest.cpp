// Display titles, also-known-as kinds, season and edition texts, the title
// prefix rule, and cast and role texts.
#include "collection/CastTexts.h"
#include "collection/TitleTexts.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"

namespace {

// Fixture for the title tests: an empty store plus a fixed list of title prefixes, so that no
// result depends on the program's own defaults.
class TitleTextsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Set after the base set-up, which leaves the store empty. The list holds two prefixes
        // that need a following space and one that ends in an apostrophe, which the removal rule
        // treats differently.
        Store().titlePrefixes = {"The", "A", "L'"};
    }
};

TEST_F(TitleTextsTest, DisplayTitle)
{
    // Doubled quotes around the whole title are stripped at both ends, while a single quote at the
    // end has no partner at the start and stays.
    const int quoted = AddMovie("\"\"Quoted\"\"");
    const int halfQuoted = AddMovie("Half\"");
    const int series = AddMovie("The Wire");
    Store().genres[series] = "D#";
    Store().season[series] = "";
    EXPECT_EQ(GetDisplayTitle(quoted, false), "Quoted");
    EXPECT_EQ(GetDisplayTitle(halfQuoted, false), "Half\"");
    EXPECT_EQ(GetDisplayTitle(series, false), "The Wire - Season ???");
    EXPECT_EQ(GetDisplayTitle(series, true), "Wire - Season ???");
    // Both settings are read at call time. With prefix ignoring off, the second argument true no
    // longer drops "The", and with season info off the suffix goes too.
    Settings().IgnorePrefixOnTitleSort = 0;
    Settings().ShowSeasonInfoInTVSeriesNames = 0;
    EXPECT_EQ(GetDisplayTitle(series, true), "The Wire");
}

TEST_F(TitleTextsTest, RemovingAPrefix)
{
    const struct
    {
        const char16_t* title;
        // The match is case-sensitive and takes one prefix only: "A The B" gives "The B".
        // "Theater" stays because no space follows "The", "L'" needs no space, and a title that is
        // nothing but a prefix is kept.
        const char16_t* removed;
    } cases[] = {{u"The Sea", u"Sea"},           {u"Theater", u"Theater"}, {u"the Sea", u"the Sea"},
                 {u"L'Avventura", u"Avventura"}, {u"A The B", u"The B"},   {u"The", u"The"}};
    for (const auto& c : cases) {
        QString title = QString::fromUtf16(c.title);
        RemoveTitlePrefix(title);
        EXPECT_EQ(title, QString::fromUtf16(c.removed));
    }
}

TEST_F(TitleTextsTest, MovingAPrefixThereAndBack)
{
    QString title = "The Sea";
    // The flag picks the direction, true for prefix to the end and false for back to the front;
    // the result tells whether the title was changed.
    EXPECT_TRUE(ApplyTitlePrefixRule(title, true));
    EXPECT_EQ(title, "Sea, The");
    EXPECT_TRUE(ApplyTitlePrefixRule(title, false));
    EXPECT_EQ(title, "The Sea");
    // Moving is stricter than removing: "L'Avventura" has no space after the prefix and is refused
    // here, although RemoveTitlePrefix cuts it to "Avventura".
    title = "L'Avventura";
    EXPECT_FALSE(ApplyTitlePrefixRule(title, true));
    title = "L' Avventura";
    EXPECT_TRUE(ApplyTitlePrefixRule(title, true));
    EXPECT_EQ(title, "Avventura, L'");
    title = "Heat";
    EXPECT_FALSE(ApplyTitlePrefixRule(title, true));
}

TEST_F(TitleTextsTest, AlsoKnownAsKinds)
{
    const struct
    {
        // A stored name may start with '#' and a kind letter; kind L takes one more character for
        // the language, so its plain form drops three characters, not two. The unknown kind Q is
        // shown whole but still loses its mark in plain form. The percent signs check that the
        // text is never used as a format.
        const char16_t* stored;
        bool plain;
        const char16_t* shown;
    } cases[] = {{u"#DMatrix", false, u"Matrix (DVD title)"},
                 {u"#DMatrix", true, u"Matrix"},
                 {u"#LGDie Matrix", false, u"Die Matrix (German title)"},
                 {u"#LGDie Matrix", true, u"Die Matrix"},
                 {u"#L\u263ADie Matrix", false, u"Die Matrix (United States title)"},
                 {u"#Q100% Matrix", false, u"#Q100% Matrix"},
                 {u"#Q100% Matrix", true, u"100% Matrix"},
                 {u"#I100% %s %d", false, u"100% %s %d (International: English title)"},
                 {u"Plain", false, u"Plain"}};
    for (const auto& c : cases) {
        QString text = QString::fromUtf16(c.stored);
        FormatAlsoKnownAs(text, c.plain);
        EXPECT_EQ(text, QString::fromUtf16(c.shown));
    }
}

TEST_F(TitleTextsTest, SeasonAndEditionTexts)
{
    // Only the part before the first '@' shows in these results. "S" gives the specials and a
    // leading '!' the complete series, whatever range follows it.
    EXPECT_EQ(FormatSeasonText("S@1@10"), "Specials");
    EXPECT_EQ(FormatSeasonText("!1-5@1@62"), "Complete Series");
    EXPECT_EQ(FormatSeasonText("1-3@2@30"), "Season 1-3");
    EXPECT_EQ(FormatSeasonText(""), "Season ???");
    const int movie = AddMovie("Heat");
    EXPECT_EQ(GetMovieSeasonText(movie), "");
    EXPECT_EQ(GetVersionText(movie), "");
    Store().version[movie] = 2;
    EXPECT_EQ(GetVersionText(movie), "DIRECTOR'S CUT");
    // Version 17 is the first custom one and reads customVersions[0].
    Store().customVersions[0] = "Fan Edit";
    Store().version[movie] = 17;
    EXPECT_EQ(GetVersionText(movie), "Fan Edit");
    Store().genres[movie] = "#";
    // For a series, kNone, which gives a film no text, yields "TV-Series", and so does 27.
    Store().version[movie] = kNone;
    EXPECT_EQ(GetVersionText(movie), "TV-Series");
    Store().version[movie] = 27;
    EXPECT_EQ(GetVersionText(movie), "TV-Series");
}

class CastTextsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Names and keys are parallel lists, so both need six entries. Cast texts refer to actors
        // by their index here.
        Store().actorNames = {"A0", "A1", "A2", "A3", "A4", "Guard Actor"};
        Store().actorKeys = {"x0", "x1", "x2", "x3", "x4", "x5"};
    }
};

TEST_F(CastTextsTest, RoleTexts)
{
    // A number after '#' at the end is an episode count; the second argument moves it to a
    // paragraph of its own. The word stays plural even for 1.
    EXPECT_EQ(FormatRoleText("Captain#62", false), "Captain, 62 episodes");
    EXPECT_EQ(FormatRoleText("Captain#1", true), "Captain\r\n\r\n1 episodes");
    // A leading '/' keeps the '#' from being read as a count and is itself dropped.
    EXPECT_EQ(FormatRoleText("/#1 Fan", false), "#1 Fan");
    EXPECT_EQ(FormatRoleText("Himself (uncredited) (as Bob)", false), "Himself (uncredited) (as Bob)");
}

TEST_F(CastTextsTest, CastEntriesAndLists)
{
    // The voice offset is 9999999: 10000004 is a voice role of actor 5.
    EXPECT_EQ(FormatCastEntry(10000004, "Guard"), "Guard Actor  (voice of Guard)");
    EXPECT_EQ(FormatCastEntry(10000004, ""), "Guard Actor  (voice)");
    // The offset itself is already a voice role: 9999999 - 9999999 = actor 0.
    EXPECT_EQ(FormatCastEntry(9999999, ""), "A0  (voice)");
    EXPECT_EQ(FormatCastEntry(5, "Guard"), "Guard Actor  (as Guard)");
    EXPECT_EQ(FormatCastEntry(5, ""), "Guard Actor");
    EXPECT_EQ(FormatCastEntry(-1, "x"), "");
    // Roles are matched to actors by position, so the third actor, with no role left, stands
    // alone.
    EXPECT_EQ(FormatCastList("0,1,2", QString("R0|R1")), "A0  (as R0), A1  (as R1), A2");
    // Index 9 is past the six actors: its name is empty, but its place and separator remain.
    EXPECT_EQ(FormatCastList("0,9,1"), "A0, , A1");
    EXPECT_EQ(FormatCastList("0,1,9"), "A0, A1, ");
    EXPECT_EQ(FormatCastList("-1"), "");
    Settings().ShowCharacters = 0;
    // Turning characters off hides the role names but not the voice mark; 10000001 - 9999999 = 2
    // gives A2.
    EXPECT_EQ(FormatCastList("0,10000001", QString("R0|R1")), "A0, A2  (voice)");
}

TEST_F(CastTextsTest, Captions)
{
    EXPECT_EQ(FormatRoleCaption(3, QString("Neo")), "as\r\nNeo");
    EXPECT_EQ(FormatRoleCaption(10000003, QString("Neo")), "voice of\r\nNeo");
    EXPECT_EQ(FormatRoleCaption(10000003, std::nullopt), "voice");
    EXPECT_EQ(FormatRoleCaption(3, std::nullopt), "");
    EXPECT_EQ(FormatRoleCaption(3, QString("")), "");
}

TEST_F(CastTextsTest, RoleWordsAreTranslatedInAnotherLanguage)
{
    LanguageTable& table = LanguageTable::Instance();
    tree->writeFile("languages/German.lng",
                    "3225=Episode\r\n3226=Episoden\r\n3228=(nicht genannt)\r\n1088=als\r\n");
    // The file has to exist before its folder is set and the language picked from it.
    table.SetLanguagesFolder(tree->path("languages"));
    table.SelectLanguage(3);
    ASSERT_TRUE(table.IsNotEnglish());
    EXPECT_EQ(FormatRoleText("Himself (uncredited) (as Bob), 2 episodes", false),
              "Himself (nicht genannt) (als Bob), 2 Episoden");
    EXPECT_EQ(FormatRoleText("Bob#2", false), "Bob, 2 Episoden");
    // The table is one shared instance, so English must be selected again for the tests that run
    // later in this process.
    table.SelectLanguage(0);
}

} // namespace
