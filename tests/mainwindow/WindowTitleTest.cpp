// The window title: the database part, and the status text that the first
// case that applies chooses, with names from the collection kept as typed.
#include "mainwindow/model/WindowTitle.h"

#include "app/LanguageTable.h"

#include <gtest/gtest.h>

namespace {

// Every case starts from the same facts and changes only the fields it is about, so a differing
// text can be traced to those fields. The built-in texts are loaded before each test because the
// expected strings are compared word for word.
class WindowTitle : public ::testing::Test
{
protected:
    void SetUp() override { LanguageTable::Instance().LoadBuiltInTexts(); }

    // Returns a new object on each call, so a test may change it freely. Fields not set here keep
    // the defaults of WindowTitleFacts, and the expected texts rely on those too.
    WindowTitleFacts facts()
    {
        WindowTitleFacts f;
        f.productTitle = QStringLiteral("KIVO Movie Catalogue");
        f.version = 540;
        f.databaseNames = QStringList{QStringLiteral("*"), QStringLiteral("Kids")};
        f.movieCount = 250;
        return f;
    }
};

TEST_F(WindowTitle, WholeTitleOfTheDefaultDatabase)
{
    // The first database is named "*", so no database part stands between "V5.40" and the status
    // text.
    EXPECT_EQ(BuildWindowTitle(facts()),
              QStringLiteral("KIVO V5.40 - Contains 250 Movies - What movie do you wanna add today?"));
}

// The part brings its own trailing " - ", so an empty one leaves no stray separator in the title.
TEST_F(WindowTitle, DatabasePart)
{
    const QStringList defaultFirst{QStringLiteral("*"), QStringLiteral("Kids")};
    EXPECT_EQ(WindowDatabasePart(0, defaultFirst), QString());
    EXPECT_EQ(WindowDatabasePart(1, defaultFirst), QStringLiteral("Database 'Kids' - "));
    // A first database with a name of its own is named too.
    EXPECT_EQ(WindowDatabasePart(0, QStringList{QStringLiteral("Home")}), QStringLiteral("Database 'Home' - "));
}

TEST_F(WindowTitle, StatusTextsInTheirOrder)
{
    struct Case
    {
        const char* what;
        std::function<void(WindowTitleFacts&)> set;
        QString expected;
    };
    const Case cases[] = {
        {"all movies", [](WindowTitleFacts&) {}, QStringLiteral("Contains 250 Movies")},
        {"two on the clipboard win over a selection",
         [](WindowTitleFacts& f) {
             // Both facts are set at once to pin the order: the clipboard's 2 is reported, not the
             // selection's 3.
             f.clipboardCount = 2;
             f.selectedCount = 3;
         },
         QStringLiteral("2 movies copied to the clipboard")},
        {"one on the clipboard", [](WindowTitleFacts& f) { f.clipboardCount = 1; },
         QStringLiteral("1 movie copied to the clipboard")},
        {"three selected", [](WindowTitleFacts& f) { f.selectedCount = 3; },
         QStringLiteral("3 of 250 Movies Selected")},
        {"one selected row says nothing of it", [](WindowTitleFacts& f) { f.selectedCount = 1; },
         QStringLiteral("Contains 250 Movies")},
        {"two rows, one a collection of three",
         [](WindowTitleFacts& f) {
             // The text counts movies, not rows: one single movie and a collection of three make
             // 4.
             f.selectedRows = 2;
             f.selectedCount = 4;
         },
         QStringLiteral("4 of 250 Movies Selected")},
        {"one collection row says nothing of it",
         [](WindowTitleFacts& f) {
             // The row count decides here: one row gives the total although it stands for 3
             // movies. The case "three selected" leaves selectedRows at its default and still
             // expects 3, so that default must not be taken for a single row.
             f.selectedRows = 1;
             f.selectedCount = 3;
         },
         QStringLiteral("Contains 250 Movies")},
        {"a collection view",
         [](WindowTitleFacts& f) {
             f.collectionShown = true;
             // The "%s" must come out unchanged, which fails if the name is ever used as part of a
             // format string.
             f.collectionName = QStringLiteral("Alien 100%s");
             f.collectionRowCount = 4;
         },
         QStringLiteral("Alien 100%s contains 4 movies.")},
        {"unseen filter",
         [](WindowTitleFacts& f) {
             f.resultsShown = true;
             f.currentFilter = 31;
             f.resultCount = 12;
         },
         QStringLiteral("Found 12 movies you have not yet seen.")},
        {"actor search with a percent sign in the name",
         [](WindowTitleFacts& f) {
             f.resultsShown = true;
             f.currentFilter = 3;
             f.resultCount = 2;
             f.lastActorSearch = QStringLiteral("50%d Cent");
         },
         QStringLiteral("Found 2 movies with 50%d Cent")},
        {"borrowers",
         [](WindowTitleFacts& f) {
             f.resultsShown = true;
             f.currentFilter = 24;
             f.resultCount = 3;
             // The names arrive separated by "|"; the last is joined with "and", the ones before
             // it with commas.
             f.borrowers = QStringLiteral("Ann|Bob|Carl");
         },
         QStringLiteral("3 movies loaned by Ann, Bob and Carl")},
        {"another search",
         [](WindowTitleFacts& f) {
             f.resultsShown = true;
             // This filter number has no wording of its own here, so the general text is expected.
             f.currentFilter = 7;
             f.resultCount = 9;
         },
         QStringLiteral("9 movies found")},
    };
    for (const Case& c : cases) {
        // Fresh facts for each row keep one case's settings from leaking into the next.
        WindowTitleFacts f = facts();
        c.set(f);
        EXPECT_EQ(WindowStatusText(f), c.expected) << c.what;
    }
}

TEST_F(WindowTitle, VersionIsShownWithTwoDecimals)
{
    EXPECT_EQ(VersionText(540), QStringLiteral("5.40"));
    // The remainder 5 needs its leading zero: 605 is "6.05", not "6.5".
    EXPECT_EQ(VersionText(605), QStringLiteral("6.05"));
}

} // namespace
