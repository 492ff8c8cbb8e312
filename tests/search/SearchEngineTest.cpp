// The search engine over the fixture collection: one table of requests
// (type, text, flags) and the movies each keeps, for every type and the
// edge cases of the request grammars; then the values a request leaves
// behind and the order-dependent filters on hand-made row lists.
#include "search/SearchEngine.h"
#include "search/JoinedTexts.h"
#include "search/KeptIndexLists.h"
#include "search/LoweredTexts.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/TextFileHelpers.h"
#include "collection/FieldTexts.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/ParallelParts.h"
#include "collection/TextUtilities.h"
#include "collection/tvseries/TVSeries.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <vector>

using namespace Fixture;

namespace {

struct Case
{
    qint32 type;
    const char16_t* text;
    quint32 flags;
    std::vector<int> kept;
};

std::vector<int> Items(const RowArray& rows)
{
    return {rows.begin(), rows.end()};
}

std::vector<int> AllTitled()
{
    return {TheEnd, Theory, Alien, Aliens, Alien3, ToyStory, ToyStory2, BreakingBad, Dark, Casablanca,
            Heat, Amelie, LoveActually, SayHi, Metropolis, AdultFeature, ThirdMan, SpiritedAway};
}

std::vector<int> AllBut(std::initializer_list<int> left)
{
    std::vector<int> rows;
    for (int movie : AllTitled())
        if (std::find(left.begin(), left.end(), movie) == left.end())
            rows.push_back(movie);
    return rows;
}

class SearchEngineTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        BuildFixtureCollection();
        // Alien alone has a cover file.
        QDir().mkpath(GetCoversFolder());
        QFile cover(GetCoversFolder() + u'/' + MoviePictureName(Store().movieId.Signed(Alien)));
        ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
        SetMissingEpisodeCheck([](int number) { return number == Store().movieId.Signed(BreakingBad); });
    }
    void TearDown() override
    {
        SetMissingEpisodeCheck({});
        StoreTest::TearDown();
    }

    RowArray Run(qint32 type, const QString& text, quint32 flags, const RowArray& saved = {})
    {
        RowArray rows;
        for (int movie : AllTitled())
            rows.append(movie);
        RunSearchRequest(rows, SearchRequest{type, text, flags}, state, saved);
        return rows;
    }

    SearchEngineState state;
};

using namespace SearchFlag;

const Case kCases[] = {
    // Title words, case, whole words, alternative titles, empty words.
    {0, u"alien", 0, {Alien, Aliens, Alien3}},
    {0, u"ALIEN", 0, {Alien, Aliens, Alien3}},
    {0, u"Alien", MatchCase, {Alien, Aliens, Alien3}},
    {0, u"alien", MatchCase, {}},
    {0, u"the", 0, {TheEnd, Theory, ThirdMan}},
    {0, u"the", WholeWord, {TheEnd, ThirdMan}},
    {0, u"alien", WholeWord, {Alien, Alien3}},
    {0, u"toy  2", 0, {ToyStory2}},       // three words, the middle one empty
    {0, u"story ", 0, {ToyStory, ToyStory2}}, // a trailing blank: an empty word
    {0, u"fabuleux", AlternativeTitles, {Amelie}},
    {0, u"fabuleux", 0, {}},
    {0, u"\"", 0, {Heat, SayHi}},
    {0, u"", 0, AllTitled()},
    // Running numbers (slot + 1): greater, less, ranges either way round, equal.
    {1, u">17", 0, {ThirdMan, SpiritedAway}},
    {1, u"<3", 0, {TheEnd, Theory}},
    {1, u"6-4", 0, {Alien, Aliens, Alien3}},
    {1, u"4-6", 0, {Alien, Aliens, Alien3}},
    {1, u"4", 0, {Alien}},
    {1, u"", 0, {}},
    // Genres: any, all, none; "#" the series.
    {2, u"X", 0, {AdultFeature}},
    {2, u"#", 0, {BreakingBad, Dark}},
    {2, u"HS", AllOf, {Alien, Aliens, Alien3}},
    {2, u"AH", AllOf, {Aliens}},
    {2, u"DR", NoneOf, {Alien, Aliens, Alien3, ToyStory, ToyStory2, Dark, Heat, SayHi, Metropolis,
                        AdultFeature, ThirdMan, SpiritedAway}},
    {2, u"", AllOf, AllTitled()},
    // Actors: words (voice roles included, unknown persons skipped), exact, key.
    {3, u"tom", 0, {TheEnd, ToyStory}},
    {3, u"Tom Hanks", Exact, {TheEnd, ToyStory}},
    {3, u"tom hanks", Exact, {}},
    {3, u"tom", MatchCase, {}},
    {3, u"anyone|nm0000244", 0, {Alien, Aliens}},
    {3, u"bogart", 0, {Casablanca}},
    {3, u"", 0, AllTitled()},
    // Characters: words in each name of the list, or one name exactly.
    {4, u"ripley", 0, {Alien, Aliens}},
    {4, u"Ripley", Exact, {Alien}},
    {4, u"light", 0, {ToyStory}},
    // Directors, writers, composers: contains, with the case rule.
    {5, u"SCOTT", 0, {Alien}},
    {5, u"reed", 0, {ThirdMan}},
    {5, u"Reed", MatchCase, {ThirdMan}},
    {5, u"reed", MatchCase, {}},
    {6, u"greene", 0, {ThirdMan}},
    {7, u"karas", 0, {ThirdMan}},
    // Years: one year, a range (not swapped), before, after.
    {8, u"1995", 0, {ToyStory, Heat}},
    {8, u"1990-1999", 0, {TheEnd, Alien3, ToyStory, ToyStory2, Heat}},
    {8, u"1999-1990", 0, {}},
    {8, u"<1950", 0, {Casablanca, Metropolis, ThirdMan}},
    {8, u">2010", 0, {Theory, Dark}},
    // Lists compared as stored.
    {9, u"R|G", 0, {TheEnd, ToyStory, ToyStory2, Heat, Amelie, LoveActually}},
    {9, u"r", 0, {}},
    {9, u"", 0, {}},
    {10, u"United States", 0, {TheEnd}},
    {10, u"", 0, {}},
    {11, u"D", 0, {TheEnd}},
    {11, u"DF", 0, {TheEnd, Amelie}},
    {11, u"", 0, {}},
    // Code letters: every (languages, subtitles), any (audio).
    {12, u"AB", 0, {TheEnd}},
    {12, u"AC", 0, {}},
    {12, u"", 0, AllTitled()},
    {21, u"D", 0, {TheEnd}},
    {13, u"CB", 0, {TheEnd, Amelie}},
    {13, u"", 0, {}},
    {14, u"F", 0, {Amelie}},
    {14, u"", 0, {}},
    // Comments: CR LF inside, whole word with a full stop.
    {15, u"line two", 0, {Casablanca}},
    {15, u"line one", 0, {Casablanca}},
    {15, u"two", 0, {Casablanca}},
    {15, u"end", WholeWord, {TheEnd}},
    {16, u"aliens", 0, {Aliens}},
    {16, u"ALIENS", MatchCase, {}},
    {16, u"", 0, AllTitled()},
    {17, u"11", 0, {Alien, Aliens, Alien3}},
    {17, u"x", 0, {}},
    {18, u"1", 0, {Alien, ThirdMan}},
    {18, u"1,2", 0, {Alien}},
    {18, u"99", 0, {ThirdMan}},
    {18, u"", 0, AllTitled()},
    {19, u"3", 0, {Metropolis}},
    {20, u"10|25", 0, {Aliens, ToyStory, Dark}},
    {20, u"", 0, {}},
    // Ratings: IMDb with a vote minimum (more than), user ratings with the TMDb mark.
    {22, u"I070080#1000", 0, {TheEnd}},
    {22, u"I070080", 0, {TheEnd, Theory}},
    {22, u"U070080", 0, {TheEnd, LoveActually}},
    {23, u"signed", 0, {Casablanca}},
    {23, u"restored", 0, {Metropolis}},
    {23, u"", 0, AllTitled()},
    // Borrowers: the present borrower only.
    {24, u"Carl|Ann", 0, {Casablanca}},
    {24, u"bob", 0, {}},
    {24, u"", 0, {}},
    {25, u"O", 0, {Alien, Casablanca}},
    {25, u"G", 0, {Casablanca}},
    {25, u"BG", 0, {Alien, Casablanca, ThirdMan}},
    {25, u"", 0, {}},
    // Files: "T" first, then "M", "N", "E".
    {26, u"NT", 0, AllBut({Alien})},
    {26, u"M", 0, {TheEnd, Aliens}},
    {26, u"N", 0, AllBut({TheEnd, Aliens, BreakingBad, Dark})},
    {26, u"E", 0, {BreakingBad}},
    {26, u"x", 0, {}},
    {26, u"", 0, {}},
    {27, u"2", 0, {BreakingBad}},
    // Global: title, location, comments, plot, director, actor, character, custom fields.
    {28, u"ripley", 0, {Alien, Aliens}},
    {28, u"shelf", 0, {Metropolis}},
    {28, u"curtiz", 0, {Casablanca}},
    {28, u"future", 0, {Metropolis}},
    {28, u"weaver", 0, {Alien, Aliens}},
    {28, u"copy", 0, {Casablanca}},
    {28, u"hanks", 0, {TheEnd, ToyStory}}, // a voice role in Toy Story
    {28, u"Tom Hanks", Exact, {TheEnd, ToyStory}},
    // All words in one field: words met only in different fields keep nothing.
    {28, u"city future", 0, {Metropolis}},
    {28, u"future shelf", 0, {}},
    {28, u"FUTURE", 0, {Metropolis}},
    {28, u"Future", MatchCase, {}},
    {28, u"futur", WholeWord, {}},
    {28, u"future", WholeWord, {Metropolis}},
    // Exact: the character names as stored, the other fields as without it.
    {28, u"Ripley", Exact, {Alien}},
    {28, u"ripley", Exact, {}},
    {28, u"FUTURE", Exact, {Metropolis}},
    {28, u"", 0, AllTitled()},
    // Filters.
    {30, u"", 0, {Theory}},
    {31, u"", 0, {Theory, Aliens, Alien3, ToyStory, ToyStory2, Casablanca, Heat, Amelie, LoveActually, SayHi,
                  Metropolis, AdultFeature, SpiritedAway}},
    {32, u"", 0, {TheEnd, Alien, ThirdMan}},
    {33, u"", 0, {TheEnd, Alien, ToyStory, Casablanca, Metropolis, ThirdMan}},
    {36, u"", 0, {Casablanca}},
    {37, u"", 0, {BreakingBad, Dark}},
    {38, u"", 0, AllBut({Theory, Alien, Aliens})},
    {39, u"", 0, {Theory, Aliens}},
    {40, u"", 0, AllBut({BreakingBad, Dark})},
    {41, u"", 0, {ToyStory}},
    {43, u"", 0, {Aliens, ToyStory, Dark}},
    {44, u"", 0, {Theory, Alien, Aliens, Alien3, ToyStory2, BreakingBad, Dark, Casablanca, Heat, Metropolis,
                  AdultFeature, ThirdMan}},
    {45, u"", 0, {LoveActually}},
    {46, u"", 0, {BreakingBad}},
    {47, u"", 0, {Dark}},
    {48, u"", 0, {Alien}},
    {49, u"", 0, {LoveActually}},
    {50, u"", 0, {Alien3, ToyStory2}},
    {53, u"0113", 0, {Heat}},
    {53, u"949", 0, {Heat}},
    {53, u"0211", 0, {Amelie}},
    {53, u"", 0, AllTitled()},
    {54, u"", 0, {Alien}},
    {55, u"3259", 0, {Amelie}},
    {55, u"", 0, AllTitled()},
    // Types without a test remove nothing.
    {29, u"x", 0, AllTitled()},
    {34, u"", 0, AllTitled()},
    {35, u"", 0, AllTitled()},
};

} // namespace

TEST_F(SearchEngineTest, EveryTypeKeepsTheMoviesThatPassItsTest)
{
    for (const Case& c : kCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Items(Run(c.type, text, c.flags)), c.kept)
            << "type " << c.type << " text \"" << text.toStdString() << "\" flags " << c.flags;
    }
}

// The kept texts and lists of a first request are made on all cores in
// parts; parts of one, two and five movies give every request the answer it
// gives when they are made one by one, first and warm.
TEST_F(SearchEngineTest, EveryTypeKeepsTheSameMoviesWhenItsTextsAreMadeInParts)
{
    for (const qsizetype perPart : {1, 2, 5}) {
        ParallelPartMinimumOverride().Set(perPart);
        for (const Case& c : kCases) {
            const QString text = QString::fromUtf16(c.text);
            ClearLoweredTexts();
            ClearKeptIndexLists();
            EXPECT_EQ(Items(Run(c.type, text, c.flags)), c.kept)
                << "first, parts of " << perPart << ": type " << c.type << " text \"" << text.toStdString() << "\"";
            EXPECT_EQ(Items(Run(c.type, text, c.flags)), c.kept)
                << "warm, parts of " << perPart << ": type " << c.type << " text \"" << text.toStdString() << "\"";
        }
    }
    ParallelPartMinimumOverride().Set(std::nullopt);
}

// The global request after edits between two requests, its texts checked
// and joined in parts: a text whose lower case is longer than itself shifts
// every joined text and field after it.
TEST_F(SearchEngineTest, GlobalRequestInPartsSeesEditsAndLongerLowerCase)
{
    MovieStore& s = Store();
    ParallelPartMinimumOverride().Set(2);
    ClearLoweredTexts();
    EXPECT_EQ(Items(Run(28, QStringLiteral("future"), 0)), (std::vector<int>{Metropolis}));
    s.title[Alien] = QStringLiteral("\u0130STANBUL \u0130STANBUL"); // each \u0130 lowers to two characters
    s.alsoKnownAs[Alien] = QStringLiteral("Nostromo"); // the field after it
    s.plot[Heat] = QStringLiteral("A heist in the FUTURE");
    s.plot[Metropolis].replace(QStringLiteral("future"), QStringLiteral("nature")); // in place
    EXPECT_EQ(Items(Run(28, QStringLiteral("future"), 0)), (std::vector<int>{Heat}));
    EXPECT_EQ(Items(Run(28, QStringLiteral("i\u0307stanbul"), 0)), (std::vector<int>{Alien}));
    EXPECT_EQ(Items(Run(28, QStringLiteral("nostromo"), WholeWord)), (std::vector<int>{Alien}));
    EXPECT_EQ(Items(Run(28, QStringLiteral("i\u0307stanbul nostromo"), 0)), (std::vector<int>{})); // two fields
    EXPECT_EQ(Items(Run(28, QStringLiteral("weaver"), 0)), (std::vector<int>{Alien, Aliens}));
    // A renamed actor, whose lower-cased name is made again in its part.
    const int weaver = [&s] {
        for (int person = 0; person < s.actorNames.size(); ++person)
            if (s.actorNames[person].contains(QStringLiteral("Weaver")))
                return person;
        return -1;
    }();
    ASSERT_GE(weaver, 0);
    s.actorNames[weaver] = QStringLiteral("Sigourney W\u0130ver");
    EXPECT_EQ(Items(Run(28, QStringLiteral("weaver"), 0)), (std::vector<int>{}));
    EXPECT_EQ(Items(Run(28, QStringLiteral("wi\u0307ver"), 0)), (std::vector<int>{Alien, Aliens}));

    // Most texts replaced: all joined anew in parts.
    for (int movie : AllTitled())
        s.comments[movie] = QStringLiteral("\u0130 BOXED ") + s.title[movie];
    EXPECT_EQ(Items(Run(28, QStringLiteral("boxed istanbul"), 0)), (std::vector<int>{}));
    EXPECT_EQ(Items(Run(28, QStringLiteral("boxed i\u0307stanbul"), 0)), (std::vector<int>{Alien}));
    EXPECT_EQ(Items(Run(28, QStringLiteral("boxed heat"), 0)), (std::vector<int>{Heat}));
    ParallelPartMinimumOverride().Set(std::nullopt);
}

// Joined texts (whole and by part), read lists and lower-cased copies made
// in parts of one, two or three elements, or whole, against the same made
// one by one; then after edits, after the arrays grew to more than twice
// their size, were shortened and grew again, and emptied.
TEST(KeptTextsInPartsTest, MadeInPartsAsOneByOne)
{
    const QStringList texts = {QStringLiteral("The DARK Knight"), QString(), QStringLiteral("\u0130STANBUL"),
                               QStringLiteral("12,x5,,7"), QStringLiteral("\u03A3\u039F\u03A6\u0399\u0391 3"),
                               QStringLiteral("plain"), QStringLiteral(",40,"), QStringLiteral("\u0130\u0130 A"),
                               QStringLiteral("TWO\nLines")};
    const auto numbers = [](const QString& text, KeptIndexLists::Rule rule) {
        std::vector<qint64> read;
        if (rule == KeptIndexLists::Rule::Numbers) {
            for (const QString& part : text.split(QChar(','), Qt::SkipEmptyParts))
                read.push_back(TextToInt(part));
            return read;
        }
        for (const QString& part : text.split(QChar(','))) {
            QString digits;
            for (const QChar c : part)
                if (c.isDigit())
                    digits += c;
            if (!digits.isEmpty())
                read.push_back(digits.toLongLong());
        }
        return read;
    };
    for (const qsizetype perPart : {1, 2, 3, 1000}) {
        ParallelPartMinimumOverride().Set(perPart);
        TextArray first, second;
        for (const QString& text : texts) {
            first.append(text);
            second.append(text.isEmpty() ? QString() : QStringLiteral("x") + text);
        }
        JoinedTexts lowered({&first, &second}, true);
        JoinedTexts plain({&first, &second}, false);
        KeptIndexLists indexes(first, KeptIndexLists::Rule::Indexes);
        KeptIndexLists tags(first, KeptIndexLists::Rule::Numbers);
        LoweredColumn column(first, true);
        const auto check = [&](const char* when) {
            lowered.Refresh();
            plain.Refresh();
            indexes.MakeCurrent();
            tags.Refresh();
            column.Refresh();
            for (int i = 0; i < first.size(); ++i) {
                const std::string where = std::string(when) + ", parts of " + std::to_string(perPart) + ", element "
                                          + std::to_string(i);
                EXPECT_EQ(lowered.Current(i).toString(), first[i].toLower() + u'\n' + second[i].toLower() + u'\n') << where;
                EXPECT_EQ(plain.Current(i).toString(), first[i] + u'\n' + second[i] + u'\n') << where;
                EXPECT_EQ(lowered.CurrentPart(i, 0).toString(), first[i].toLower()) << where;
                EXPECT_EQ(lowered.CurrentPart(i, 1).toString(), second[i].toLower()) << where;
                EXPECT_EQ(plain.CurrentPart(i, 0).toString(), first[i]) << where;
                EXPECT_EQ(plain.CurrentPart(i, 1).toString(), second[i]) << where;
                const std::span<const qint64> read = indexes.Current(i);
                EXPECT_EQ(std::vector<qint64>(read.begin(), read.end()), numbers(first[i], KeptIndexLists::Rule::Indexes)) << where;
                const std::span<const qint64> tagged = tags.At(i);
                EXPECT_EQ(std::vector<qint64>(tagged.begin(), tagged.end()), numbers(first[i], KeptIndexLists::Rule::Numbers)) << where;
                EXPECT_EQ(column.At(i), first[i].toLower()) << where;
            }
        };
        check("first");
        first[1] = QStringLiteral("\u0130 9,8");
        second[2].append(QStringLiteral("\u0130")); // in place
        first[5].clear();
        check("edited");
        for (int round = 0; round < 3; ++round)
            for (const QString& text : texts) {
                first.append(text + QStringLiteral(",5"));
                second.append(text);
            }
        check("grown");
        first.resize(first.size() - 5);
        second.resize(second.size() - 5);
        check("shortened");
        first.append(QStringLiteral("AGAIN"));
        second.append(QString());
        check("grown again");
        first.clear();
        second.clear();
        check("emptied");
    }
    ParallelPartMinimumOverride().Set(std::nullopt);
}

TEST_F(SearchEngineTest, CustomNumbersAreSearchedAsTextWhenTheyAreShown)
{
    Settings().NumberDisplayMode = 2;
    EXPECT_EQ(Items(Run(1, QStringLiteral("-"), 0)), (std::vector<int>{TheEnd, Casablanca}));
    EXPECT_EQ(Items(Run(1, QStringLiteral("17"), 0)), (std::vector<int>{TheEnd}));
}

TEST_F(SearchEngineTest, RequestsLeaveTheirValuesForTheWindowTitle)
{
    Run(3, QStringLiteral("Sigourney|nm0000244"), 0);
    EXPECT_EQ(LastActorSearch, QStringLiteral("Sigourney"));
    Run(19, QStringLiteral("3"), 0);
    EXPECT_EQ(state.lastVersionSearched, 3);
    Run(20, QStringLiteral("10|25"), 0);
    EXPECT_EQ(state.lastMediumNames, GetMediumName(10) + QStringLiteral(", ") + GetMediumName(25));
    Run(0, QStringLiteral("a  b"), WholeWord);
    EXPECT_EQ(state.searchWords, (QStringList{QStringLiteral(" a "), QStringLiteral("  "), QStringLiteral(" b ")}));
    Settings().SortDirection = 1;
    Run(49, QString(), 0);
    EXPECT_EQ(Settings().SortDirection, 0);
}

TEST_F(SearchEngineTest, CollectionsFilterKeepsTheLastMemberOfEachCollectionInRowOrder)
{
    // Collection 11, none, collection 12, collection 11 again.
    RowArray rows{Alien, TheEnd, ToyStory, Aliens};
    RunSearchRequest(rows, SearchRequest{50, QString(), 0}, state, {});
    EXPECT_EQ(Items(rows), (std::vector<int>{ToyStory, Aliens}));
}

TEST_F(SearchEngineTest, InvertRemovesTheSavedRowsAndKeepsTheOrderOfTheRest)
{
    RowArray rows{SpiritedAway, Alien, TheEnd, Dark, Heat};
    RunSearchRequest(rows, SearchRequest{42, QString(), 0}, state, RowArray{Alien, Heat});
    EXPECT_EQ(Items(rows), (std::vector<int>{SpiritedAway, TheEnd, Dark}));
    RowArray same{Alien, Heat};
    RunSearchRequest(same, SearchRequest{42, QString(), 0}, state, same);
    EXPECT_TRUE(same.isEmpty());
}

// The engine keeps lower-cased copies and read index lists between
// requests; an edited field, whether replaced or changed in place, is seen by
// the next request.
TEST_F(SearchEngineTest, EditsBetweenRequestsAreSeen)
{
    MovieStore& s = Store();
    EXPECT_EQ(Items(Run(0, QStringLiteral("alien"), 0)), (std::vector<int>{Alien, Aliens, Alien3}));
    s.title[Alien] = QStringLiteral("Sulac"); // as long as the old title
    s.title[Heat].append(QStringLiteral(" ALIEN"));
    EXPECT_EQ(Items(Run(0, QStringLiteral("alien"), 0)), (std::vector<int>{Aliens, Alien3, Heat}));
    EXPECT_EQ(Items(Run(0, QStringLiteral("alien"), WholeWord)), (std::vector<int>{Alien3, Heat}));

    const QString director = s.directorNames[TextToInt(s.directors[Aliens])];
    const std::vector<int> before = Items(Run(5, director, 0));
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(std::find(before.begin(), before.end(), Heat), before.end());
    s.directors[Heat] = s.directors[Aliens];
    const std::vector<int> after = Items(Run(5, director, 0));
    EXPECT_NE(std::find(after.begin(), after.end(), Heat), after.end());
    s.directors[Heat].clear();
    EXPECT_EQ(Items(Run(5, director, 0)), before);

    // The global request joins several fields: an edit of one is seen.
    EXPECT_EQ(Items(Run(28, QStringLiteral("future"), 0)), (std::vector<int>{Metropolis}));
    s.plot[Heat] = QStringLiteral("A heist in the FUTURE");
    s.plot[Metropolis].replace(QStringLiteral("future"), QStringLiteral("nature")); // in place
    EXPECT_EQ(Items(Run(28, QStringLiteral("future"), 0)), (std::vector<int>{Heat}));
    EXPECT_EQ(Items(Run(28, QStringLiteral("FUTURE"), MatchCase)), (std::vector<int>{Heat}));
    s.customField1[Amelie] = QStringLiteral("future classic");
    EXPECT_EQ(Items(Run(28, QStringLiteral("future"), 0)), (std::vector<int>{Heat, Amelie}));

    int withTags = -1;
    for (int movie : AllTitled())
        if (withTags < 0 && !s.tags[movie].isEmpty())
            withTags = movie;
    ASSERT_GE(withTags, 0);
    const QString tags = s.tags[withTags];
    const std::vector<int> tagged = Items(Run(18, tags, 0));
    s.tags[withTags] = QString();
    const std::vector<int> untagged = Items(Run(18, tags, 0));
    EXPECT_EQ(std::find(untagged.begin(), untagged.end(), withTags), untagged.end());
    EXPECT_EQ(untagged.size() + 1, tagged.size());
}

TEST(LoweredTextsTest, CopiesAreLowerCasedAsQtDoesAndNeverShared)
{
    for (const QString& text : {QStringLiteral("The DARK Knight 2"), QStringLiteral("Le Fabuleux Destin d'Am\u00C9lie"),
                                QStringLiteral("\u0130STANBUL \u03A3\u039F\u03A6\u0399\u0391"), QStringLiteral("already lower"),
                                QString()}) {
        const QString lowered = LoweredColumn::Lowered(text);
        EXPECT_EQ(lowered, text.toLower()) << text.toStdString();
        if (!text.isEmpty()) {
            EXPECT_NE(lowered.constData(), text.constData());
        }
    }
}

// Files request "E" over real series files, read by the TV-series model as
// the program installs it.
class MissingEpisodesTest : public SearchEngineTest
{
protected:
    void SetUp() override
    {
        SearchEngineTest::SetUp();
        SetMissingEpisodeCheck(&TVSeries::HasMissingEpisodeFile);
        QDir().mkpath(tree->path(QStringLiteral("media")));
        for (const QString& name : {QStringLiteral("s01e01.mkv"), QStringLiteral("s01e02.mkv"),
                                    QStringLiteral("s02e01.mkv")}) {
            QFile file(Media(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QString Media(const QString& name) const { return tree->path(QStringLiteral("media/") + name); }

    // The series file of a fixture movie: per season its number and the media
    // files of its episodes.
    static void WriteSeries(int movie, const std::vector<std::pair<int, QStringList>>& seasons)
    {
        TVSeries series;
        series.movieNumber = Store().movieId.Signed(movie);
        for (const auto& [number, files] : seasons) {
            TVSeason* season = series.FindOrAddSeason(number, false);
            for (const QString& file : files)
                season->GetEpisode(season->AddEpisode())->mediaFile = file;
        }
        ASSERT_TRUE(series.Save()) << series.LastError().toStdString();
    }
};

TEST_F(MissingEpisodesTest, SeriesWithAnEpisodeFileMissingOutsideTheSpecialsAreFound)
{
    // Alien is no series: its series file never counts. Dark has no file.
    WriteSeries(Alien, {{1, {Media(QStringLiteral("gone.mkv"))}}});
    const QString e1 = Media(QStringLiteral("s01e01.mkv"));
    const QString e2 = Media(QStringLiteral("s01e02.mkv"));
    const QString e3 = Media(QStringLiteral("s02e01.mkv"));
    const QString gone = Media(QStringLiteral("s02e02.mkv"));
    struct Scenario
    {
        const char* what;
        std::vector<std::pair<int, QStringList>> seasons;
        std::vector<int> kept;
    };
    const Scenario scenarios[] = {
        {"every file there", {{1, {e1, e2}}, {2, {e3}}}, {}},
        {"only a special missing", {{1, {e1, e2}}, {0, {gone}}}, {}},
        {"one of season 2 missing", {{1, {e1, e2}}, {2, {e3, gone}}}, {BreakingBad}},
        {"an episode without a file", {{1, {e1, QString(), e2}}}, {BreakingBad}},
        {"a season 100 episode missing", {{100, {gone}}}, {BreakingBad}},
        {"no seasons", {}, {}},
    };
    for (const Scenario& scenario : scenarios) {
        WriteSeries(BreakingBad, scenario.seasons);
        EXPECT_EQ(Items(Run(26, QStringLiteral("E"), 0)), scenario.kept) << scenario.what;
    }
}

TEST_F(MissingEpisodesTest, AnOldSeriesFileIsReadButNotConverted)
{
    // Version 1: no version line, no seen lines in the season.
    const int number = Store().movieId.Signed(BreakingBad);
    CreateFolderTree(TVSeries::SeriesFolder(number));
    const QString text = QStringLiteral(
                             "Breaking Bad\r\n2008\r\nOverview\r\n47\r\n81189\r\nMultiSeason\r\n"
                             "[Season01]\r\n[Episode01]\r\nPilot|2008-01-20\r\n\r\n%1\r\nY|20200101\r\n"
                             "[Episode02]\r\nCat's in the Bag|2008-01-27\r\n\r\n%2\r\nN|\r\n[TheEnd]\r\n")
                             .arg(Media(QStringLiteral("s01e01.mkv")), Media(QStringLiteral("gone.mkv")));
    ASSERT_TRUE(WriteTextFile(TVSeries::SeriesFilePath(number), text));
    QFile file(TVSeries::SeriesFilePath(number));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    EXPECT_EQ(Items(Run(26, QStringLiteral("E"), 0)), (std::vector<int>{BreakingBad}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(MatchWordsTest, WholeWordsSeePunctuationAsBlanks)
{
    const QStringList the{QStringLiteral(" the ")};
    EXPECT_TRUE(MatchWords(QStringLiteral("the end"), the, true));
    EXPECT_FALSE(MatchWords(QStringLiteral("theory"), the, true));
    EXPECT_TRUE(MatchWords(QStringLiteral("the end."), {QStringLiteral(" end ")}, true));
    EXPECT_TRUE(MatchWords(QStringLiteral("(the)"), the, true));
    EXPECT_TRUE(MatchWords(QStringLiteral("anything"), {}, false));
    EXPECT_TRUE(MatchWords(QStringLiteral("anything"), {QString()}, false));
    // The blanks around the text count; two blanks need two in a row.
    EXPECT_TRUE(MatchWords(QStringLiteral("end"), {QStringLiteral(" end ")}, true));
    EXPECT_FALSE(MatchWords(QStringLiteral("en"), {QStringLiteral(" end ")}, true));
    EXPECT_TRUE(MatchWords(QStringLiteral("a,-b"), {QStringLiteral("  ")}, true));
    EXPECT_FALSE(MatchWords(QStringLiteral("a b"), {QStringLiteral("  ")}, true));
    EXPECT_FALSE(MatchWords(QStringLiteral("the end"), {QStringLiteral(" the "), QStringLiteral(" en ")}, true));
}
