// Sort keys with their fillers and sorting under pinned en_US and de_DE
// collation: numeric titles, prefixes, copies, groups and the key rules.
#include "collection/SortKeys.h"

#include "app/AppSettings.h"
#include "collection/CollationKeyCache.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "collection/TextCollation.h"
#include "collection/UserLocale.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace {

// The parameter is a locale name, and each TEST_P here runs once for every name in the list near
// the end. An expected order must therefore hold in all of those locales.
class SortKeysTest : public StoreTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Without the override the order would depend on the locale of the machine that runs the
        // tests.
        SetUserLocaleOverride(QLocale(QString::fromLatin1(GetParam())));
        // Title keys drop these words when they lead a title, so "The Abyss" gets the key "Abyss".
        Store().titlePrefixes = {"The", "A"};
        // With the secondary column off, a year key is the year alone, and rows of equal years
        // count as equal.
        Settings().SortSecondaryColumn = 0;
    }

    // Titles of the movies in the sorted order.
    QStringList Sorted(int type, int direction, bool plain = false)
    {
        // Rows start in slot order, so movies with equal keys come out in the order in which the
        // test added them. Direction 0 is ascending and 1 descending.
        RowArray rows;
        for (int i = 0; i < Store().SlotCount(); ++i)
            rows.append(i);
        SortMovies(rows, type, direction, plain);
        QStringList titles;
        for (qint32 movie : rows)
            titles << Store().title[movie];
        return titles;
    }
};

// The comparison gives -1, 0 or 1. Digits count as one number, so "Rocky 10" comes after "Rocky 2"
// because 10 is greater than 2, although the character 1 sorts before 2.
TEST_P(SortKeysTest, CollationIsCaseInsensitiveWithNumbers)
{
    EXPECT_EQ(CompareTextUserLocale("a", "B"), -1);
    EXPECT_EQ(CompareTextUserLocale("ABC", "abc"), 0);
    EXPECT_EQ(CompareTextUserLocale("Rocky 10", "Rocky 2"), 1);
    // Fillers sort before digits, digits before letters.
    const QStringList ordered = {"****", "///", "~~~~~", "000", "1999", "AAAA", "x", "y", "ZZZ"};
    // Keys of missing values are made of these fillers, and the chain shows where each kind lands.
    // Stars and slashes come before any number, and a run of A comes after the digits but before
    // x.
    for (int i = 0; i + 1 < ordered.size(); ++i)
        EXPECT_EQ(CompareTextUserLocale(ordered[i], ordered[i + 1]), -1) << ordered[i].toStdString();
}

TEST_P(SortKeysTest, NumericTitlesPrefixesAndCopies)
{
    for (const char* title : {"Rocky 10", "The Abyss", "rocky 3", "Rocky", "Copy of Alien", "Rocky 2",
                              "Alien", "Zulu", "\u00C4rger"})
        AddMovie(QString::fromUtf8(title));
    const QStringList ascending = Sorted(ColumnId::Title, 0);
    EXPECT_EQ(ascending.indexOf("The Abyss"), 0);
    // Places 0 to 3 hold The Abyss, Alien with its copy, and Ärger; the four Rocky titles follow
    // at 4 to 7 and Zulu is last of the nine.
    EXPECT_EQ(ascending.mid(4, 4), QStringList({"Rocky", "Rocky 2", "rocky 3", "Rocky 10"}));
    EXPECT_EQ(ascending.last(), "Zulu");
    // The copy sits right beside its original.
    EXPECT_EQ(qAbs(ascending.indexOf("Alien") - ascending.indexOf("Copy of Alien")), 1);
    // Both pinned locales treat Ä as a kind of A, so Ärger falls after the Alien titles and well
    // before R.
    EXPECT_LT(ascending.indexOf("\u00C4rger"), ascending.indexOf("Rocky"));
    EXPECT_GT(ascending.indexOf("\u00C4rger"), ascending.indexOf("Copy of Alien"));
    QStringList descending = Sorted(ColumnId::Title, 1);
    EXPECT_EQ(descending.first(), "Zulu");
    EXPECT_EQ(descending.last(), "The Abyss");
    // With prefixes counted, the title sorts under T and so moves behind the Rocky titles.
    Settings().IgnorePrefixOnTitleSort = 0;
    EXPECT_GT(Sorted(ColumnId::Title, 0).indexOf("The Abyss"), Sorted(ColumnId::Title, 0).indexOf("Rocky 10"));
}

// The SortDirection setting picks the filler for an empty year, while the direction argument
// orders the rows; they are separate, and the test sets both alike. The filler is "****", below
// all digits, for setting 0 and "AAAA", above them, for 1. The empty year of B thus leads in both
// directions.
TEST_P(SortKeysTest, EmptyYearsFollowTheSortDirectionSetting)
{
    for (const char* title : {"A", "B", "C", "D"})
        AddMovie(title);
    Store().year[0] = "1999";
    Store().year[1] = "";
    Store().year[2] = "987";
    Store().year[3] = "2010";
    Settings().SortDirection = 0;
    EXPECT_EQ(GetSortKey(ColumnId::Year, 1, false), "****");
    // The keys are "****", 987, 1999 and 2010. The three-digit year comes before 1999 because
    // digits are compared as numbers.
    EXPECT_EQ(Sorted(ColumnId::Year, 0), QStringList({"B", "C", "A", "D"}));
    Settings().SortDirection = 1;
    EXPECT_EQ(GetSortKey(ColumnId::Year, 1, false), "AAAA");
    EXPECT_EQ(Sorted(ColumnId::Year, 1), QStringList({"B", "D", "A", "C"}));
}

// All years are equal, so only the title that the secondary column appends can bring the movies
// out of the order Zeta, Alpha, Mid in which they were added.
TEST_P(SortKeysTest, SecondaryColumnOrdersEqualKeysByTitle)
{
    for (const char* title : {"Zeta", "Alpha", "Mid"})
        AddMovie(title);
    for (int i = 0; i < 3; ++i)
        Store().year[i] = "2001";
    Store().top250[0] = 5;
    Store().top250[1] = 5;
    Settings().SortSecondaryColumn = 1;
    EXPECT_EQ(Sorted(ColumnId::Year, 0), QStringList({"Alpha", "Mid", "Zeta"}));
    EXPECT_EQ(GetSortKey(ColumnId::Year, 0, false), "2001 Zeta");
    // Top 250 and number keys get no title appended, even with the secondary column on and two
    // movies sharing place 5.
    EXPECT_EQ(GetSortKey(ColumnId::Top250, 0, false), "0005");
    EXPECT_EQ(GetSortKey(ColumnId::Number, 0, false), "000001");
}

TEST_P(SortKeysTest, AwardsCriticsAndRatings)
{
    const int twoOscars = AddMovie("Two Oscars");
    const int oneGlobe = AddMovie("One Globe");
    Store().awards[twoOscars] = "O0205G00B00"; // weight 25
    Store().awards[oneGlobe] = "O0009G01B00";  // weight 19
    Settings().SortDirection = 0;
    EXPECT_EQ(Sorted(ColumnId::Awards, 0), QStringList({"One Globe", "Two Oscars"}));
    // The middle three digits hold the critics' score, with 100 added when it is certified: 191 is
    // a certified 91. The key keeps the 100, so a certified 91 ranks above an uncertified 95.
    Store().scores[twoOscars] = 999191000; // certified 91
    Store().scores[oneGlobe] = 999095000;
    EXPECT_EQ(GetSortKey(ColumnId::CriticsScore, twoOscars, false), "191");
    EXPECT_EQ(GetSortKey(ColumnId::CriticsScore, oneGlobe, false), "095");
    EXPECT_EQ(Sorted(ColumnId::CriticsScore, 0), QStringList({"One Globe", "Two Oscars"}));
    // Here the 100 is dropped: 150 is a certified 50, which is below 60, so the key is a plain
    // "050".
    Store().scores[oneGlobe] = 999150000; // certified below 60
    EXPECT_EQ(GetSortKey(ColumnId::CriticsScore, oneGlobe, false), "050");
    Store().scores[oneGlobe] = kUnknownScores;
    EXPECT_EQ(GetSortKey(ColumnId::CriticsScore, oneGlobe, false), "///");
    // Letters sort after digits, so the full rating of 100 becomes "x" to stand above the
    // two-digit ratings, and a movie without a rating gets "y" and comes after it.
    Store().imdbRating[twoOscars] = 100;
    Store().imdbRating[oneGlobe] = 0;
    EXPECT_EQ(GetSortKey(ColumnId::ImdbRating, twoOscars, false), "x");
    EXPECT_EQ(GetSortKey(ColumnId::ImdbRating, oneGlobe, false), "y");
    Store().userRating[oneGlobe] = 1075;
    EXPECT_EQ(GetSortKey(ColumnId::UserRating, oneGlobe, false), "75");
}

// The table gives the key of a missing value under each SortDirection setting. The columns differ
// in side: with setting 0 an empty runtime sorts before all numbers, but an empty date becomes
// "99999999" and sorts after real dates.
TEST_P(SortKeysTest, FillerKeysOfTheOtherRules)
{
    const int movie = AddMovie("M");
    Settings().SortDirection = 0;
    const struct
    {
        int type;
        const char* ascending;
        const char* descending;
    } cases[] = {{ColumnId::Runtime, "******", "AAAAAA"},   {ColumnId::FileSize, "*********", "AAAAAAAAA"},
                 {ColumnId::DateAdded, "99999999", "00000000"}, {ColumnId::LastPlayed, "99999999", "00000000"},
                 {ColumnId::Top250, "9999", "0000"},         {ColumnId::Awards, "9999", "0000"},
                 {ColumnId::Version, "ZZZ", "AAA"},          {ColumnId::Studio, "ZZZ", "000"}};
    // The date is emptied first, as the table expects the filler and not a real date.
    Store().dateAdded[movie].clear();
    for (const auto& c : cases) {
        Settings().SortDirection = 0;
        EXPECT_EQ(GetSortKey(c.type, movie, false), c.ascending) << c.type;
        Settings().SortDirection = 1;
        EXPECT_EQ(GetSortKey(c.type, movie, false), c.descending) << c.type;
    }
    // The loop leaves the setting at 1, so it is put back for the checks that follow.
    Settings().SortDirection = 0;
    Settings().NumberDisplayMode = 2;
    EXPECT_EQ(GetSortKey(ColumnId::Number, movie, false), "~~~~~");
    Settings().NumberDisplayMode = 1;
    EXPECT_EQ(GetSortKey(ColumnId::Number, movie, false), "000001");
    // Numbers are padded with zeros to a fixed width for each column: six digits for runtime and
    // value, nine for file size, three for discs.
    Store().runningTime[movie] = 95;
    Store().fileSize[movie] = 700;
    Store().price[movie] = 1999;
    Store().discCount[movie] = 2;
    EXPECT_EQ(GetSortKey(ColumnId::Runtime, movie, false), "000095");
    EXPECT_EQ(GetSortKey(ColumnId::FileSize, movie, false), "000000700");
    EXPECT_EQ(GetSortKey(ColumnId::Value, movie, false), "001999");
    EXPECT_EQ(GetSortKey(ColumnId::Discs, movie, false), "002");
    // Only the leading quote is dropped, so that a quoted title sorts by its first letter; the
    // closing quote stays in the key.
    Store().alsoKnownAs[movie] = "\"Quoted\"";
    EXPECT_EQ(GetSortKey(ColumnId::AlsoKnownAs, movie, false), "Quoted\"");
    // The play count sits above the low eight bits, so 3 << 8 means three plays. The seen key
    // shows this count until there is a date of last play, which then replaces it.
    Store().flags[movie] = 3 << 8;
    EXPECT_EQ(GetSortKey(ColumnId::PlayCount, movie, false), "00000003");
    EXPECT_EQ(GetSortKey(ColumnId::Seen, movie, false), "0003");
    Store().lastPlayed[movie] = "20240101";
    EXPECT_EQ(GetSortKey(ColumnId::Seen, movie, false), "20240101");
    // Once the movie has a collection id, its play count key turns into the slash filler, although
    // the flags still hold three plays.
    Store().collectionId[movie] = 5;
    EXPECT_EQ(GetSortKey(ColumnId::PlayCount, movie, false), "////////");
    // With SortOnLoanDuration on the key is a number padded to four digits. With it off the key is
    // the text of the first loan in the list, and Ann's entry plays no part.
    Store().loan[movie] = "Bob/20240505|Ann/20230101";
    EXPECT_EQ(GetSortKey(ColumnId::Loaned, movie, false), "0010");
    Settings().SortOnLoanDuration = 0;
    EXPECT_EQ(GetSortKey(ColumnId::Loaned, movie, false), "Bob/20240505");
}

// A movie in a collection gets the collection's sort name in front of its title, which keeps the
// group together: "Alien" + "Aliens". Movies without a collection use their title alone, and the
// plain flag turns the grouping off.
TEST_P(SortKeysTest, TitlesGroupedUnderTheirCollection)
{
    AddCollection("Alien Collection", 999999, "Alien");
    const int aliens = AddMovie("Aliens");
    const int alien = AddMovie("Alien");
    const int heat = AddMovie("Heat");
    const int abyss = AddMovie("The Abyss");
    Store().collectionId[aliens] = 999999;
    Store().collectionId[alien] = 999999;
    Store().year[aliens] = "1986";
    Store().year[alien] = "1979";
    EXPECT_EQ(GetSortKey(ColumnId::Title, aliens, false), "AlienAliens");
    EXPECT_EQ(GetSortKey(ColumnId::Title, heat, false), "Heat");
    EXPECT_EQ(GetSortKey(ColumnId::Title, abyss, false), "Abyss");
    EXPECT_EQ(GetSortKey(ColumnId::Title, aliens, true), "Aliens");
    // Mode 1 puts a six-digit number after the sort name in place of the title.
    Settings().SortInGroupsMode = 1;
    EXPECT_EQ(GetSortKey(ColumnId::Title, alien, false), "Alien000001");
    // Mode 3 uses 9999 minus the year, so newer movies come first within the group: 1979 gives
    // 8020 and 1986 gives 8013. Aliens is thus ahead of Alien, and The Abyss fills place 0 before
    // them.
    Settings().SortInGroupsMode = 3;
    EXPECT_EQ(GetSortKey(ColumnId::Title, alien, false), "Alien8020");
    EXPECT_EQ(Sorted(ColumnId::Title, 0).mid(1, 2), QStringList({"Aliens", "Alien"}));
}

// Sorting gives every row once, in key order, and rows of equal keys
// (some differ only in case) in the order they were given: in both
// directions, for many rows of few keys and for a few rows ranked ahead
// among many keys.
TEST_P(SortKeysTest, SortingIsAPermutationAndKeepsTheOrderOfEqualKeys)
{
    // The seed is fixed, so each run builds the same titles. The first 2000 movies share five
    // keys, as case does not count, and the next 2000 spread over up to 1500.
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i)
        AddMovie(QString(random.bounded(2) ? "Movie %1" : "MOVIE %1").arg(random.bounded(5)));
    for (int i = 0; i < 2000; ++i)
        AddMovie(QString(random.bounded(2) ? "Film %1" : "FILM %1").arg(random.bounded(1500)));
    struct Case
    {
        const char* what;
        int first, last, step;
        bool rankedAhead;
    };
    // The second case ranks all 4000 movies ahead but sorts only every fiftieth of the last 2000,
    // which makes 40 rows.
    const std::vector<Case> cases = {
        {"many rows of few keys", 0, 1999, 1, false},
        {"a few rows ranked among many keys", 2000, 3999, 50, true},
    };
    for (const Case& c : cases)
        for (int direction : {0, 1}) {
            // Each pass starts without kept state, or the ranks of the pass before could decide
            // the order.
            CollationKeyCache::ForThisThread().Clear();
            if (c.rankedAhead)
                KeepMovieRanksAhead(RankMoviesAhead(ColumnId::Title, false));
            std::vector<qint32> given;
            for (int i = c.first; i <= c.last; i += c.step)
                given.push_back(i);
            // Shuffling makes the given order differ from the slot order. Otherwise a sort that
            // settles ties by slot number would pass too.
            std::shuffle(given.begin(), given.end(), std::mt19937(direction + 3));
            RowArray rows;
            for (qint32 movie : given)
                rows.append(movie);
            SortMovies(rows, ColumnId::Title, direction, false);
            const auto placeGiven = [&given](qint32 movie) {
                return std::find(given.begin(), given.end(), movie) - given.begin();
            };
            for (int i = 0; i + 1 < rows.size(); ++i) {
                // The titles have no ignored prefix and no collection, so comparing them directly
                // is the same as comparing their keys.
                const int order = CompareTextUserLocale(Store().title[rows[i]], Store().title[rows[i + 1]]);
                ASSERT_TRUE(direction == 0 ? order <= 0 : order >= 0) << c.what << " " << i;
                if (order == 0) {
                    // Ties keep the given order in descending sorts as well, so a descending
                    // result is not just the ascending one reversed.
                    ASSERT_LT(placeGiven(rows[i]), placeGiven(rows[i + 1])) << c.what << " " << i;
                }
            }
            // Sorted copies are equal only if no row was lost or doubled. This has to come after
            // the tie check, because it destroys the given order that placeGiven searches.
            std::vector<qint32> sorted = rows.items();
            std::sort(sorted.begin(), sorted.end());
            std::sort(given.begin(), given.end());
            ASSERT_EQ(sorted, given) << c.what;
        }
}

// Sorts repeated over the same movies reuse what earlier sorts worked out;
// after edits, on other subsets and with settings that change the keys they
// must order exactly as a sort from nothing does.
TEST_P(SortKeysTest, RepeatedSortsMatchSortsFromNothing)
{
    QRandomGenerator random(11);
    const QStringList words = {"Night", "night", "\u00C9t\u00E9", "Ete", "Rocky 10", "Rocky 2", "\u00D6l", "Zulu"};
    for (int i = 0; i < 400; ++i)
        AddMovie(words[random.bounded(words.size())] + QString(" %1").arg(random.bounded(30)));
    // About a quarter of the movies keep an empty year, so the fillers take part in the year
    // sorts.
    for (int m = 0; m < Store().SlotCount(); ++m)
        if (random.bounded(4) != 0)
            Store().year[m] = QString::number(1990 + random.bounded(5));
    // Sorts on a copy, so every call starts from the same row order and ties can be compared. With
    // fresh set, the thread's kept keys are dropped first.
    const auto sortOf = [](const RowArray& rows, int type, int direction, bool fresh) {
        if (fresh)
            CollationKeyCache::ForThisThread().Clear();
        RowArray sorted = rows;
        SortMovies(sorted, type, direction, false);
        return sorted.items();
    };
    RowArray all;
    RowArray odd;
    for (int i = 0; i < Store().SlotCount(); ++i) {
        all.append(i);
        if (i % 2 == 1)
            odd.append(i);
    }
    struct Step
    {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up from step to step. The settings change year keys without touching a
    // movie: the secondary column appends titles, and the flipped direction swaps the filler of
    // empty years. The last edit must then reach the year keys through the appended title.
    const std::vector<Step> steps = {
        {"nothing changed", [] {}},
        {"a title edited", [] { Store().title[7] = "Aardvark"; }},
        {"a year emptied", [] { Store().year[8].clear(); }},
        {"the secondary column on", [] { Settings().SortSecondaryColumn = 1; }},
        {"the direction setting flipped", [] { Settings().SortDirection = 1 - Settings().SortDirection; }},
        {"a title edited under the secondary column", [] { Store().title[9] = "Zzz"; }},
    };
    const auto warmUp = [&] {
        for (int type : {int(ColumnId::Title), int(ColumnId::Year)})
            sortOf(all, type, 0, false);
    };
    warmUp();
    for (const Step& step : steps) {
        step.change();
        // Sorts right after the change find what the sorts before it kept;
        // the sorts from nothing come after them (they drop the kept state).
        std::vector<std::vector<qint32>> warm;
        // Eight results are kept, odd rows before all rows within each direction. The loops below
        // must run in the same order, because next only counts upwards.
        for (int type : {int(ColumnId::Title), int(ColumnId::Year)})
            for (int direction : {0, 1}) {
                warm.push_back(sortOf(odd, type, direction, false));
                warm.push_back(sortOf(all, type, direction, false));
            }
        std::size_t next = 0;
        for (int type : {int(ColumnId::Title), int(ColumnId::Year)})
            for (int direction : {0, 1}) {
                EXPECT_EQ(warm[next++], sortOf(odd, type, direction, true)) << step.what << " " << type;
                EXPECT_EQ(warm[next++], sortOf(all, type, direction, true)) << step.what << " " << type;
            }
        // The sorts from nothing have cleared the cache, so it is filled again; the next change
        // then meets kept keys that it makes out of date.
        warmUp();
    }
}

// A long list is collated and ordered on all cores; the order is the one
// the single-thread way gives, for texts that differ only in case or accent,
// numbers and equal texts, in both directions.
TEST_P(SortKeysTest, AllCoresOrderAsOneThreadDoes)
{
    QRandomGenerator random(13);
    const QStringList words = {"Night", "night", "\u00C9t\u00E9", "Ete", "Rocky 10", "Rocky 2", "\u00D6l", "Zulu", ""};
    for (int i = 0; i < 3000; ++i)
        AddMovie(words[random.bounded(words.size())] + QString(" %1").arg(random.bounded(300)));
    for (int m = 0; m < Store().SlotCount(); ++m)
        Store().year[m] = random.bounded(3) ? QString::number(1990 + random.bounded(40)) : QString();
    // The override sets the smallest part into which a sort may be split. With 7 or 100 the 3000
    // rows can be divided, while 1 << 40 is far more than there are rows and keeps them in one
    // part.
    const auto sortOf = [](qsizetype partMinimum, int type, int direction) {
        ParallelPartMinimumOverride().Set(partMinimum);
        CollationKeyCache::ForThisThread().Clear();
        RowArray rows;
        for (int i = 0; i < Store().SlotCount(); ++i)
            rows.append(i);
        SortMovies(rows, type, direction, false);
        // The override is shared state, so it is removed before returning; later sorts would
        // otherwise run with this test's part size.
        ParallelPartMinimumOverride().Set(std::nullopt);
        return rows.items();
    };
    for (int type : {int(ColumnId::Title), int(ColumnId::Year)})
        for (int direction : {0, 1})
            for (const qsizetype partMinimum : {qsizetype(7), qsizetype(100)})
                EXPECT_EQ(sortOf(partMinimum, type, direction), sortOf(qsizetype(1) << 40, type, direction))
                    << type << " " << direction << " parts of " << partMinimum;
}

// Ranks worked out ahead on another thread and kept on this one order its
// sorts as a sort from nothing does: of all movies, of a subset, and after a
// title changed since the ranking (that movie's text no longer matches).
TEST_P(SortKeysTest, RanksWorkedOutAheadOrderAsASortFromNothing)
{
    QRandomGenerator random(17);
    const QStringList words = {"Night", "night", "\u00C9t\u00E9", "Ete", "Rocky 10", "Rocky 2", "Zulu"};
    for (int i = 0; i < 2500; ++i)
        AddMovie(words[random.bounded(words.size())] + QString(" %1").arg(random.bounded(200)));
    const auto sortOf = [](const RowArray& rows, int direction) {
        RowArray sorted = rows;
        SortMovies(sorted, ColumnId::Title, direction, false);
        return sorted.items();
    };
    RowArray all;
    RowArray some;
    for (int i = 0; i < Store().SlotCount(); ++i) {
        all.append(i);
        // Slot 30, whose title a step edits, is divisible by 3, so the edited movie is in the
        // subset as well.
        if (i % 3 == 0)
            some.append(i);
    }
    struct Step
    {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"nothing changed", [] {}},
        {"a title changed after the ranking", [] { Store().title[30] = "Aardvark"; }},
    };
    for (const Step& step : steps)
        for (int direction : {0, 1})
            for (const RowArray* rows : {&all, &some}) {
                // The title is put back at the end of each pass, so every ranking starts from the
                // unedited store.
                const QString title30 = Store().title[30];
                MovieRanksAhead ahead;
                // The cache belongs to a thread, so the ranks made on the worker have to be handed
                // over through ahead. The join comes before the change: the ranking must see the
                // old title and must not read the store while it is edited.
                std::thread worker([&ahead] { ahead = RankMoviesAhead(ColumnId::Title, false); });
                worker.join();
                step.change();
                CollationKeyCache::ForThisThread().Clear();
                const std::vector<qint32> fresh = sortOf(*rows, direction);
                // Clearing again removes what the fresh sort left behind, so the next sort has
                // only the handed-over ranks to draw on. The clear comes before the ranks are
                // kept, not after.
                CollationKeyCache::ForThisThread().Clear();
                KeepMovieRanksAhead(std::move(ahead));
                EXPECT_EQ(sortOf(*rows, direction), fresh) << step.what << ", direction " << direction;
                Store().title[30] = title30;
            }
}

// The steps of a sort of a long list made on all cores (the key texts, the
// check against ranks kept from a sort ahead, the collation ranks) leave exactly the order of the one-thread sort, equal keys
// included: for lists of unicode, case and accent variants, numbers, equal
// and empty titles, in both directions, from nothing and from kept ranks.
TEST_P(SortKeysTest, LongListsOnAllCoresOrderAsOneThreadDoes)
{
    struct Case
    {
        const char* what;
        QStringList words;
        int numbers; // titles get a number below this, 0 for none
    };
    // The second case gives only six titles for 3000 rows, and the third gives one, where the
    // result must be the slot order in both directions.
    const std::vector<Case> cases = {
        {"case and accent variants", {"Night", "night", "NIGHT", "\u00C9t\u00E9", "Ete", "\u00D6l", "ol"}, 40},
        {"numbers in titles", {"Rocky 10", "Rocky 2", "rocky 2", "Rocky", "2001", "10 Things"}, 0},
        {"one key for all", {"Same"}, 0},
        {"empty titles among others", {"", "", "Zulu", "alpha"}, 3},
    };
    for (const Case& c : cases) {
        // Records of the case before are removed, so slots start at 0 again and the row count
        // stays at 3000.
        ClearAllRecords();
        QRandomGenerator random(19);
        for (int i = 0; i < 3000; ++i) {
            QString title = c.words[random.bounded(c.words.size())];
            if (c.numbers > 0)
                title += QString(" %1").arg(random.bounded(c.numbers));
            AddMovie(title);
        }
        RowArray all;
        for (int i = 0; i < Store().SlotCount(); ++i)
            all.append(i);
        // Ranked ahead, and then the last movie's title changed: its text
        // no longer matches the kept one, which the check of the last part
        // finds.
        enum Way { FromNothing, RankedAhead, ChangedAfterRanking };
        const int last = Store().SlotCount() - 1;
        const QString lastTitle = Store().title[last];
        const auto sortOf = [&](qsizetype partMinimum, int direction, Way way) {
            // The part size is set before any ranking, so the ranking ahead is split in the same
            // way as the sort.
            ParallelPartMinimumOverride().Set(partMinimum);
            CollationKeyCache::ForThisThread().Clear();
            if (way != FromNothing)
                KeepMovieRanksAhead(RankMoviesAhead(ColumnId::Title, false));
            // The edit has to fall between ranking and sorting; made earlier, the kept ranks would
            // already match the new title.
            if (way == ChangedAfterRanking)
                Store().title[last] = "Aardvark";
            RowArray sorted = all;
            SortMovies(sorted, ColumnId::Title, direction, false);
            ParallelPartMinimumOverride().Set(std::nullopt);
            return sorted.items();
        };
        for (int direction : {0, 1}) {
            for (const Way way : {FromNothing, RankedAhead, ChangedAfterRanking}) {
                // The reference sort works from nothing and makes no edit itself, so the title
                // that the tested way ends with is set beforehand.
                Store().title[last] = way == ChangedAfterRanking ? QString("Aardvark") : lastTitle;
                const std::vector<qint32> oneThread = sortOf(qsizetype(1) << 40, direction, FromNothing);
                for (const qsizetype partMinimum : {qsizetype(5), qsizetype(60), qsizetype(700)}) {
                    // A sort in the last way leaves "Aardvark" behind. Without this reset the next
                    // ranking would see the edited title, and there would be no outdated text to
                    // find.
                    Store().title[last] = lastTitle;
                    EXPECT_EQ(sortOf(partMinimum, direction, way), oneThread)
                        << c.what << ", direction " << direction << ", parts of " << partMinimum << ", way " << way;
                }
                Store().title[last] = lastTitle;
            }
        }
    }
}

// The last flag sorts by the final word of a name: Bong, Godard, Scott, Varda gives 3, 2, 0, 1. A
// name of one word counts as its own last word. Each call sorts the order left by the one before,
// which is harmless as no names are equal.
TEST_P(SortKeysTest, IdsByNames)
{
    const TextArray names = {"Ridley Scott", "Agnes Varda", "Jean Luc Godard", "Bong"};
    RowArray ids = {0, 1, 2, 3};
    SortIdsByNames(ids, names, 0, false);
    EXPECT_EQ(ids.items(), (std::vector<qint32>{1, 3, 2, 0}));
    SortIdsByNames(ids, names, 0, true);
    EXPECT_EQ(ids.items(), (std::vector<qint32>{3, 2, 0, 1}));
    SortIdsByNames(ids, names, 1, true);
    EXPECT_EQ(ids.items(), (std::vector<qint32>{1, 0, 2, 3}));
}

TEST_P(SortKeysTest, IdsByNamesOnceGiveTheCachedOrderAndKeepEqualNamesInIdOrder)
{
    // Case, accents, numbers as numbers, a duplicate, an empty name. Names
    // that differ in case alone compare equal.
    const TextArray names = {"émile", "Zoe", "Item 10", "emile", "Item 9", "zoe", "", "Émile", "Zoe", "item 9"};
    // Id 9 comes last after the falling ids, so equal names are given as 8, 5, 1 but also as 4, 9.
    // Breaking ties by id, upwards or downwards, would fail one of the two groups.
    RowArray cached;
    for (qint32 id : {8, 7, 6, 5, 4, 3, 2, 1, 0, 9})
        cached.append(id);
    // The copy is taken before the first sort, so both functions start from the same order.
    RowArray once = cached;
    SortIdsByNames(cached, names, 0, false);
    SortIdsByNamesOnce(once, names);
    // The two results may order names that differ only in case differently, so they are compared
    // as lower-case texts and not as ids.
    const auto textsOf = [&](const RowArray& ids) {
        QStringList texts;
        for (qint32 id : ids)
            texts << names[id].toLower();
        return texts;
    };
    EXPECT_EQ(textsOf(once), textsOf(cached));
    // Equal names in the order of the given ids: "Zoe" 8, "zoe" 5, "Zoe" 1.
    EXPECT_EQ(once.items(), (std::vector<qint32>{6, 3, 7, 0, 4, 9, 2, 8, 5, 1}));
}

// A locale added here must meet the same expectations, such as Ä sorting among the A titles.
INSTANTIATE_TEST_SUITE_P(PinnedLocales, SortKeysTest, ::testing::Values("en_US", "de_DE"));

// Kept apart from the parameterised fixture because its test switches the locale itself.
class CollationLocaleTest : public StoreTest
{
};

// The cache is not cleared between the two sorts, so keys collated for German must not be used
// again once the locale is Swedish. The result turns from Öl, Zulu into Zulu, Öl.
TEST_F(CollationLocaleTest, AnotherLocaleSortsTheSameTextsAnew)
{
    AddMovie("Zulu");
    AddMovie("\u00D6l");
    RowArray rows = {0, 1};
    SetUserLocaleOverride(QLocale("de_DE"));
    SortMovies(rows, ColumnId::Title, 0, false);
    EXPECT_EQ(rows.items(), (std::vector<qint32>{1, 0}));
    // Swedish puts the O with diaeresis after Z.
    SetUserLocaleOverride(QLocale("sv_SE"));
    SortMovies(rows, ColumnId::Title, 0, false);
    EXPECT_EQ(rows.items(), (std::vector<qint32>{0, 1}));
}

// Removing the override lets the system locale through, and the test only says something where
// that is C. Plain character order would put "R" before "r" and give -1; the expected 1 needs case
// to be ignored and 10 to be compared with 2 as a number.
TEST(UserLocaleTest, CAndPosixCollateAsEnglish)
{
    SetUserLocaleOverride(std::nullopt);
    if (QLocale::system().language() != QLocale::C)
        GTEST_SKIP() << "the system locale is not C";
    EXPECT_EQ(UserLocale().name(), "en_US");
    EXPECT_EQ(CompareTextUserLocale("Rocky 10", "rocky 2"), 1);
}

} // namespace
