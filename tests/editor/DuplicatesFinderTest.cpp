// The duplicates finder's pass over a small store, answered by script, and
// the lower-case keys it matches titles by.
#include "collection/MovieStore.h"
#include "editor/model/DuplicatesFinder.h"
#include "editor/model/LowerCaseKeys.h"
#include "editor/model/PathShortening.h"

#include "tests/collection/support/StoreTestSupport.h"

#include <QStringList>

#include <random>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Supplies a script in place of the user. Rows take their slot numbers in the order they are
// filled, from 0 in an empty store, so the pairs and removal lists in these tests are slot indexes
// and change when a row is inserted.
class DuplicatesFinderTest : public StoreTest
{
protected:
    // The id goes straight into the store's imdbId array at the index AddMovie returns; an empty
    // string leaves the movie without an id.
    void Fill(const std::vector<std::pair<const char*, const char*>>& rows)
    {
        for (const auto& [title, id] : rows) {
            const int m = AddMovie(QString::fromUtf8(title));
            Store().imdbId[m] = QString::fromLatin1(id);
        }
    }
    // Runs the pass answering every pair with the answer; the pairs offered.
    Pairs Run(DuplicatesFinder& finder, DuplicateAnswer answer)
    {
        Pairs offered;
        // NextPair and Answer take turns: a pair is answered before the next is asked for, because
        // the answer decides which titles remain. The loop ends when NextPair gives nothing.
        while (auto pair = finder.NextPair()) {
            offered.emplace_back(pair->left, pair->right);
            finder.Answer(answer);
        }
        return offered;
    }
};

TEST_F(DuplicatesFinderTest, MatchesByLowerCasedTitleOrId)
{
    Fill({{"Alien", "tt1"}, {"ALIEN", ""}, {"Heat", "tt2"}, {"Heat 2", "tt2"}, {"X", ""}, {"Y", ""}});
    // Clearing after the add leaves slots 4 and 5 with equal, empty titles and ids. Neither may
    // pair, and slot 1's empty id must not match theirs.
    Store().title[4].clear(); // a free slot
    Store().title[5].clear();
    const struct { bool titles, ids; Pairs pairs; } cases[] = {
        {true, false, {{0, 1}}},
        {false, true, {{2, 3}}},
        {true, true, {{0, 1}, {2, 3}}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        DuplicatesFinder finder(c.titles, c.ids, false);
        EXPECT_EQ(Run(finder, DuplicateAnswer::KeepBoth), c.pairs) << c.titles << c.ids;
        // Keeping both marks neither side, so the removal list stays empty even where pairs were
        // offered.
        EXPECT_TRUE(finder.ChosenForRemoval().empty());
    }
}

TEST_F(DuplicatesFinderTest, EveryCandidateOfTheLeftTitleIsOffered)
{
    Fill({{"Up", ""}, {"A", ""}, {"B", ""}, {"C", ""}, {"up", ""}, {"D", ""}, {"E", ""}, {"UP", ""}});
    DuplicatesFinder keepLeft(true, false, false);
    // Slots 0, 4 and 7 hold the same lower-cased title. Candidates are tried from the last slot
    // down, so 7 comes before 4; both are then gone as left titles, and (4, 7) is not offered.
    EXPECT_EQ(Run(keepLeft, DuplicateAnswer::KeepLeft), (Pairs{{0, 7}, {0, 4}}));
    // The list comes back in slot order, not in the order of the answers, which was 7, then 4.
    EXPECT_EQ(keepLeft.ChosenForRemoval(), (std::vector<int>{4, 7}));

    // Keeping the right one drops the left title: the next left is 4.
    DuplicatesFinder keepRight(true, false, false);
    // Dropping 0 ends its turn at once, so (0, 4) is skipped. Then 4 loses to 7, which alone
    // remains.
    EXPECT_EQ(Run(keepRight, DuplicateAnswer::KeepRight), (Pairs{{0, 7}, {4, 7}}));
    EXPECT_EQ(keepRight.ChosenForRemoval(), (std::vector<int>{0, 4}));
}

TEST_F(DuplicatesFinderTest, RemovalsWaitForTheEndOfThePass)
{
    for (bool renumber : {false, true}) {
        // The first round empties slots, so the second starts from a new store to get the same
        // indexes.
        Store() = MovieStore();
        Fill({{"Up", ""}, {"A", ""}, {"up", ""}, {"B", ""}, {"B", ""}});
        DuplicatesFinder finder(true, false, false);
        EXPECT_EQ(Run(finder, DuplicateAnswer::KeepLeft), (Pairs{{0, 2}, {3, 4}}));
        EXPECT_EQ(Store().SlotCount(), 5) << "nothing removed during the pass";
        EXPECT_EQ(finder.RemoveChosen(renumber), 2);
        // Slots 2 and 4 go. Renumbering closes the gaps: "B" moves from slot 3 to 2 and its
        // running number becomes 3, one more than its index.
        if (renumber) {
            ASSERT_EQ(Store().SlotCount(), 3);
            EXPECT_EQ(Store().title[2], QStringLiteral("B"));
            EXPECT_EQ(Store().runningNumber[2], 3u);
        } else {
            // Without renumbering the removed slots stay as empty titles, so the index of "B" is
            // still 3.
            ASSERT_EQ(Store().SlotCount(), 5);
            EXPECT_TRUE(Store().title[2].isEmpty());
            EXPECT_TRUE(Store().title[4].isEmpty());
            EXPECT_EQ(Store().title[3], QStringLiteral("B"));
        }
        EXPECT_EQ(DatabaseModified.load(), 1);
    }
}

TEST_F(DuplicatesFinderTest, WithoutAskingKeepsLockedTitlesAndCountsThem)
{
    Fill({{"Up", ""}, {"up", ""}, {"UP", ""}, {"B", ""}, {"b", ""}});
    Store().flags[2] = 0x10; // locked
    DuplicatesFinder finder(true, false, true);
    EXPECT_FALSE(finder.NextPair().has_value()) << "no pair waits";
    // Slot 0 stays as the first of its group and 2 because it is locked, which leaves 1; in the
    // second group 3 stays and 4 goes.
    EXPECT_EQ(finder.ChosenForRemoval(), (std::vector<int>{1, 4}));
    EXPECT_EQ(finder.LockedKept(), 1);
    EXPECT_EQ(finder.RemoveChosen(false), 2);
    EXPECT_EQ(Store().title[2], QStringLiteral("UP"));
}

TEST_F(DuplicatesFinderTest, StoppingEarlyKeepsTheAnswersGiven)
{
    Fill({{"A", ""}, {"a", ""}, {"B", ""}, {"b", ""}});
    DuplicatesFinder finder(true, false, false);
    ASSERT_TRUE(finder.NextPair().has_value());
    finder.Answer(DuplicateAnswer::KeepLeft);
    ASSERT_TRUE(finder.NextPair().has_value()); // (2, 3) waits; the user stops
    // RemoveChosen may be called with a pair still waiting. The unanswered pair removes nothing,
    // so slot 3 keeps its title.
    EXPECT_EQ(finder.RemoveChosen(false), 1);
    EXPECT_TRUE(Store().title[1].isEmpty());
    EXPECT_EQ(Store().title[3], QStringLiteral("b"));
}

// Titles whose lower-cased forms agree or differ in less obvious ways: the
// Kelvin sign lowers to "k", a dotted capital I to two characters, a sharp s
// stays one, a letter beyond the 16-bit range takes two units; free slots
// (empty titles) match nothing, not even by id.
TEST_F(DuplicatesFinderTest, PairsAgreeWithComparingEveryTwoTitles)
{
    // The trailing blank in "alien " counts as a difference, and the final sigma is already lower
    // case, so it does not match the ordinary one.
    const std::vector<QString> titles = {
        "Alien", "ALIEN", "alien ", "\u00C9t\u00E9", "\u00C9T\u00C9", "\u00E9t\u00E9", "\u212Aing", "KING",
        "king", "\u0130stanbul", "istanbul", "\u0130STANBUL", "Stra\u00DFe", "STRASSE", "\u03A3", "\u03C3",
        "\u03C2", "", "A", "a", "\U00010400x", "\U00010428X"};
    // Ids are compared exactly: "tt1" and "TT1" are different ids. The empty one is listed twice
    // to make movies without an id common.
    const std::vector<QString> ids = {"", "", "tt1", "tt2", "TT1"};
    // A fixed seed gives the same 300 rows on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int m = 0; m < 300; ++m) {
        const int added = AddMovie(titles[random() % titles.size()]);
        Store().imdbId[added] = ids[random() % ids.size()];
    }
    const MovieStore& s = Store();
    const int n = s.SlotCount();
    // The pass as its definition reads: each remaining title, from the
    // first, against each remaining later title, from the last.
    const auto expected = [&](bool byTitles, bool byIds, DuplicateAnswer answer) {
        // Removals are marked here and not in the store. No run in this test calls RemoveChosen,
        // so all nine finders see the same rows.
        std::vector<bool> removed(n, false);
        Pairs pairs;
        for (int d = 0; d < n; ++d) {
            // The test of removed[d] belongs in the loop condition: once KeepRight drops the left
            // title, its remaining candidates must not be offered.
            for (int i = n - 1; i > d && !removed[d] && !s.title[d].isEmpty(); --i) {
                if (removed[i] || s.title[i].isEmpty())
                    continue;
                const bool sameTitle = byTitles && s.title[d].toLower() == s.title[i].toLower();
                const bool sameId = byIds && !s.imdbId[d].isEmpty() && s.imdbId[d] == s.imdbId[i];
                if (!sameTitle && !sameId)
                    continue;
                pairs.emplace_back(d, i);
                if (answer == DuplicateAnswer::KeepLeft)
                    removed[i] = true;
                else if (answer == DuplicateAnswer::KeepRight)
                    removed[d] = true;
            }
        }
        return pairs;
    };
    for (const auto answer : {DuplicateAnswer::KeepBoth, DuplicateAnswer::KeepLeft, DuplicateAnswer::KeepRight}) {
        for (const auto& [byTitles, byIds] : {std::pair{true, false}, {false, true}, {true, true}}) {
            DuplicatesFinder finder(byTitles, byIds, false);
            const Pairs wanted = expected(byTitles, byIds, answer);
            // Two empty lists would agree too; this makes sure the rows really produce pairs. Both
            // switches off would fail it, so that combination is not in the list.
            EXPECT_GT(wanted.size(), 10u);
            EXPECT_EQ(Run(finder, answer), wanted)
                << "answer " << static_cast<int>(answer) << " titles " << byTitles << " ids " << byIds;
        }
    }
}

TEST(LowerCaseKeysTest, AgreeWithToLowerForEverySixteenBitUnit)
{
    LowerCaseKeys keys;
    // Failing units are collected as hex numbers, so one message names them all.
    QStringList wrong;
    int notSimple = 0;
    QString previous;
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        if (QChar::isSurrogate(unit))
            continue;
        // The capital A in front makes each text need lowering, even where the unit itself has no
        // case.
        const QString text = QStringLiteral("Ab") + QChar(static_cast<char16_t>(unit));
        const QString lower = text.toLower();
        quint64 hash = 0;
        // Hash returns false when the text cannot be lowered unit by unit. Such a text is counted
        // and does not become the previous one.
        if (!keys.Hash(text, hash)) {
            ++notSimple;
            continue;
        }
        // Neighbours mostly differ, but some are a case pair, such as U+0100 and U+0101, so Same
        // is tested for both answers.
        const bool sameAsPrevious = !previous.isEmpty() && previous.toLower() == lower;
        if (hash != LowerCaseKeys::HashAsIs(lower) || !keys.Same(text, lower) || !keys.Same(lower, text)
            || (!previous.isEmpty() && keys.Same(previous, text) != sameAsPrevious))
            wrong.append(QString::number(static_cast<uint>(unit), 16));
        previous = text;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u' ').toStdString();
    EXPECT_GE(notSimple, 1) << "a dotted capital I lowers to two units";
    // Without an upper bound, a Hash that refused everything would leave the list of wrong units
    // empty and pass.
    EXPECT_LT(notSimple, 50);
    quint64 hash = 0;
    // Refused although its lower case has two units as well: the length staying the same is not
    // enough.
    EXPECT_FALSE(keys.Hash(QStringLiteral("\U00010400"), hash)) << "a surrogate pair";
    EXPECT_FALSE(keys.Same(QStringLiteral("Ab"), QStringLiteral("Abc")));
}

TEST_F(DuplicatesFinderTest, ShortenPath)
{
    const QString name = QStringLiteral("twenty-chars-ab.mkv"); // 19 + 1 separator
    const QString longPath = QString(80, QLatin1Char('d')) + QLatin1Char('\\') + name;
    ASSERT_EQ(longPath.size(), 100);
    // 49 characters of the folder, 4 for the dots and separator and 19 for the name make exactly
    // 72.
    EXPECT_EQ(ShortenPath(longPath, 72), longPath.left(49) + QStringLiteral("...\\") + name);
    EXPECT_EQ(ShortenPath(QStringLiteral("/short/a.mkv"), 72), QStringLiteral("/short/a.mkv"));
    const QString longName = QStringLiteral("/x/") + QString(90, QLatin1Char('n'));
    // The name alone is over the limit, so its end is kept: 3 dots and the last 69 characters,
    // again 72.
    EXPECT_EQ(ShortenPath(longName, 72), QStringLiteral("...") + longName.right(69));
    // A small limit and a path made of separators: the result must still fill the limit exactly.
    EXPECT_EQ(ShortenPath(QString(100, QLatin1Char('/')) + QStringLiteral("a"), 10).size(), 10);
}

} // namespace
