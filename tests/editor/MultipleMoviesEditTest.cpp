// The multiple-movies editor's write rules on a small store.
#include "app/ProcessGlobals.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "editor/model/MultipleMoviesEdit.h"

#include "tests/collection/support/StoreTestSupport.h"

namespace {

// Three movies whose packed numbers differ in the last part only. The tests fill a set of values,
// pass it with marks that say which of them count, and compare the store afterwards. Values that
// are not marked must have no effect.
class MultipleMoviesEditTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The price test passes "19,99" through the edit itself, which takes no decimal point as
        // an argument, so the global one is fixed here whatever the system's locale is.
        MonetaryDecimalPoint = QStringLiteral(",");
        for (int i = 0; i < 3; ++i)
            movies.append(AddMovie(QStringLiteral("Movie %1").arg(i)));
        MovieStore& s = Store();
        // Bit depth 1, container 2, codecs 5, 6, 7; cinema 3, service 4, sources 1, 2, 3.
        for (int i = 0; i < 3; ++i) {
            // Each part has its own decimal places: bit depth times 10000, container times 100,
            // then the codec. Movie 2 gets 10207.
            s.videoFormat[i] = 10000 + 200 + 5 + i;
            // The same packing with cinema times 100000 and service times 100. Movie 2 gets
            // 300403.
            s.source[i] = 300000 + 400 + 1 + i;
        }
    }
    QList<int> movies;
};

TEST_F(MultipleMoviesEditTest, PackedWordsChangeOnlyTheMarkedPart)
{
    MultiEditValues v;
    v.container = 9;
    v.service = 12;
    // The result counts written properties over all movies: one mark on three movies gives 3.
    EXPECT_EQ(ApplyMultipleMoviesEdit(movies, v, MarkContainer), 3);
    EXPECT_EQ(ApplyMultipleMoviesEdit(movies, v, MarkService), 3);
    for (int i = 0; i < 3; ++i) {
        // For movie 2 the container goes from 2 to 9 and 10207 becomes 10907. Writing the word as
        // a whole would lose the bit depth or the codec.
        EXPECT_EQ(Store().videoFormat[i], 10000u + 900 + 5 + i) << "bit depth and codec kept";
        EXPECT_EQ(Store().source[i], 300000u + 1200 + 1 + i) << "cinema and source kept";
    }
    v.codec = 3;
    v.source = 13;
    ApplyMultipleMoviesEdit(movies, v, MarkCodec | MarkSource);
    // 10000 + 900 + 3: the codec is replaced and the container from the earlier call stays. In the
    // same way the source word is 300000 + 1200 + 13.
    EXPECT_EQ(Store().videoFormat[2], 10903u);
    EXPECT_EQ(Store().source[2], 301213u);
    EXPECT_EQ(DatabaseModified.load(), 1);
}

// The lock decides whether the other marked values are written: when locking, only the lock goes
// in; when unlocking, everything does.
TEST_F(MultipleMoviesEditTest, LockedMoviesTakeOnlyTheLock)
{
    MovieStore& s = Store();
    // The play count sits above the lowest eight bits, which hold the single flags. Here that is
    // 768 + 2 = 770, and the lock bit 0x10 makes it 786.
    s.flags[0] = 3 * 256 + 0x2; // played 3 times, wish list
    MultiEditValues v;
    v.lock = true;
    v.location = QStringLiteral("/films/x.mkv");
    EXPECT_EQ(ApplyMultipleMoviesEdit(movies, v, MarkLock | MarkLocation), 3);
    EXPECT_EQ(s.flags[0], 3u * 256 + 0x2 + 0x10) << "count and other bits kept";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s.location[i].isEmpty());

    // Other properties alone on locked movies write nothing.
    DatabaseModified = 0;
    // The lock value is still set in v but no longer marked, so it is the lock stored with each
    // movie that blocks the location.
    EXPECT_EQ(ApplyMultipleMoviesEdit(movies, v, MarkLocation), 0);
    EXPECT_EQ(DatabaseModified.load(), 0);

    // Unlocking with others writes them.
    v.lock = false;
    // Two properties on three movies, 2 * 3 = 6. The lock has to be taken off first, or the
    // location would be refused as before.
    EXPECT_EQ(ApplyMultipleMoviesEdit(movies, v, MarkLock | MarkLocation), 6);
    EXPECT_EQ(s.location[1], v.location);
    EXPECT_FALSE(IsLocked(1));
}

// Play count, last played date and short list depend on each other, so setting one of them has to
// bring the others in line.
TEST_F(MultipleMoviesEditTest, PlayCountAndLastPlayed)
{
    MovieStore& s = Store();
    s.flags[0] = 0x8;                       // short list, never played
    s.flags[1] = 2 * 256;
    s.lastPlayed[1] = QStringLiteral("20200101");
    MultiEditValues v;
    v.watchCount = 0;
    ApplyMultipleMoviesEdit({1}, v, MarkWatchCount);
    // A count of 0 means never played, so the date has to go as well.
    EXPECT_EQ(s.flags[1], 0u);
    EXPECT_TRUE(s.lastPlayed[1].isEmpty());

    v.watchCount = 2;
    ApplyMultipleMoviesEdit({0}, v, MarkWatchCount);
    // From 0x8 to 512: the count is set and the short list bit is gone, since a played movie no
    // longer belongs there. The expected date is a constant, so the test needs a fixed today.
    EXPECT_EQ(s.flags[0], 2u * 256);
    EXPECT_EQ(s.lastPlayed[0], QStringLiteral("20240515")) << "today";

    s.flags[2] = 0x8 | 0x4;
    v.lastPlayed = QStringLiteral("20230704");
    ApplyMultipleMoviesEdit({0, 2}, v, MarkLastPlayed);
    // A date implies at least one play: 0x8 + 0x4 becomes 256 + 0x4 = 260. Movie 0 already has a
    // count of 2 and keeps it.
    EXPECT_EQ(s.flags[2], 256u + 0x4) << "never played becomes 1, short list cleared";
    EXPECT_EQ(s.flags[0], 2u * 256) << "a count stays";
    EXPECT_EQ(s.lastPlayed[2], v.lastPlayed);
}

// Menus (0x1), extras (0x2) and subtitles (0x4) share one number but are written under two marks.
// Starting from 0x106, the features mark gives 0x105 and the subtitles mark then 0x101. The bit
// 0x100 belongs to neither and must survive both.
TEST_F(MultipleMoviesEditTest, FeaturesAndSubtitlesKeepEachOther)
{
    MovieStore& s = Store();
    s.features[0] = 0x4 | 0x2 | 0x100;
    s.subtitleLanguages[0] = QStringLiteral("ab");
    MultiEditValues v;
    v.menus = true;
    v.extras = false;
    ApplyMultipleMoviesEdit({0}, v, MarkFeatures);
    EXPECT_EQ(s.features[0], 0x4u | 0x1 | 0x100);
    EXPECT_EQ(s.subtitleLanguages[0], QStringLiteral("ab"));
    ApplyMultipleMoviesEdit({0}, v, MarkSubtitles);
    EXPECT_EQ(s.features[0], 0x1u | 0x100);
    EXPECT_TRUE(s.subtitleLanguages[0].isEmpty());
}

TEST_F(MultipleMoviesEditTest, TagsMergeInNameOrderOrReplace)
{
    MovieStore& s = Store();
    // id: name  1: Drama, 3: Action, 7: Comedy
    for (auto [id, name] : {std::pair{1, "Drama"}, {3, "Action"}, {7, "Comedy"}}) {
        // The ids are chosen so that their order differs from the order of the names. Sorting by
        // id would give 1,3,7 and fail the test.
        s.tagIds.append(static_cast<quint32>(id));
        s.tagNames.append(QString::fromLatin1(name));
        s.tagColors.append(0);
    }
    s.tags[0] = QStringLiteral("3,1");
    s.tags[1] = QStringLiteral("3,1");
    MultiEditValues v;
    v.tags = QStringLiteral("1,7");
    v.keepExistingTags = true;
    ApplyMultipleMoviesEdit({0}, v, MarkTags);
    // The old "3,1" and the new "1,7" are joined, with the shared tag 1 kept once.
    EXPECT_EQ(s.tags[0], QStringLiteral("3,7,1")) << "Action, Comedy, Drama";
    v.keepExistingTags = false;
    ApplyMultipleMoviesEdit({1}, v, MarkTags);
    // Replacing stores the list as given, without sorting: 1,7 is Drama before Comedy.
    EXPECT_EQ(s.tags[1], QStringLiteral("1,7"));
    // With existing tags not kept, an empty list is a valid value and clears the movie's tags.
    v.tags.clear();
    ApplyMultipleMoviesEdit({1}, v, MarkTags);
    EXPECT_TRUE(s.tags[1].isEmpty());
}

TEST_F(MultipleMoviesEditTest, PriceText)
{
    // "0,29" guards the rounding: 0.29 * 100 is slightly below 29 in floating point, and cutting
    // it off would give 28. Text after the number is ignored, and text without a number, empty
    // text and negative amounts give 0.
    const struct { const char* text; const char* point; quint32 cents; } cases[] = {
        {"19,99", ",", 1999}, {"19.99", ".", 1999}, {"0,29", ",", 29}, {"12 EUR", ",", 1200},
        {"abc", ",", 0}, {"", ",", 0}, {"-5", ",", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriceTextToCents(QString::fromLatin1(c.text), QString::fromLatin1(c.point)), c.cents) << c.text;
    MultiEditValues v;
    v.price = QStringLiteral("19,99");
    ApplyMultipleMoviesEdit(movies, v, MarkPrice);
    EXPECT_EQ(Store().price[2], 1999u);
}

TEST_F(MultipleMoviesEditTest, SwapTitles)
{
    MovieStore& s = Store();
    // The two prefixes differ in length, "#Ld" and "#D", and neither may end up in the title. The
    // old title then goes in as the alternative one without a prefix.
    s.alsoKnownAs[0] = QStringLiteral("#LdDer Film");
    s.alsoKnownAs[1] = QStringLiteral("#DThe Disc");
    MultiEditValues v;
    v.swap = true;
    ApplyMultipleMoviesEdit(movies, v, MarkSwap);
    EXPECT_EQ(s.title[0], QStringLiteral("Der Film"));
    EXPECT_EQ(s.alsoKnownAs[0], QStringLiteral("Movie 0"));
    EXPECT_EQ(s.title[1], QStringLiteral("The Disc"));
    EXPECT_EQ(s.title[2], QStringLiteral("Movie 2")) << "no alternative title: unchanged";
    EXPECT_TRUE(s.alsoKnownAs[2].isEmpty());
}

// The cache says for each collection whether all its movies are watched. Moving a movie can change
// the answer for the collection it leaves as well as for the one it joins, so both have to be
// worked out again.
TEST_F(MultipleMoviesEditTest, CollectionsWatchedCacheFollowsOldAndNew)
{
    MovieStore& s = Store();
    const int a = AddCollection(QStringLiteral("A"), 10);
    const int b = AddCollection(QStringLiteral("B"), 20);
    s.collectionId[0] = 10; // watched
    s.flags[0] = 256;
    s.collectionId[1] = 10; // not watched
    s.collectionId[2] = 20; // watched
    s.flags[2] = 256;
    // Movies 0 and 2 stand for one collection each. The cache starts with A at 0, because movie 1
    // is unwatched, and B at 1.
    ComputeCollectionWatched(0);
    ComputeCollectionWatched(2);
    ASSERT_EQ(s.collectionWatchedCache[a], 0u);
    ASSERT_EQ(s.collectionWatchedCache[b], 1u);

    MultiEditValues v;
    v.collectionId = 20;
    ApplyMultipleMoviesEdit({1}, v, MarkCollection);
    EXPECT_EQ(s.collectionWatchedCache[a], 1u) << "old collection: only watched movies left";
    EXPECT_EQ(s.collectionWatchedCache[b], 0u) << "new collection gained an unwatched movie";

    v.watchCount = 1;
    // A new play count can complete a collection too. Movie 1 was the only unwatched one in B.
    ApplyMultipleMoviesEdit({1}, v, MarkWatchCount);
    EXPECT_EQ(s.collectionWatchedCache[b], 1u);
}

// Reading is the reverse of the packing: 300402 splits into cinema 3, service 4 and source 2, and
// 10206 gives container 2 and codec 6. The flags are 1024 + 0x10 + 0x20, thus a count of 4, locked
// and favourite.
TEST_F(MultipleMoviesEditTest, OpensWithTheMovieValues)
{
    MovieStore& s = Store();
    s.flags[1] = 4 * 256 + 0x10 + 0x20;
    s.features[1] = 0x2;
    s.userRating[1] = 75;
    const MultiEditValues v = ReadMultiEditValues(1);
    EXPECT_EQ(v.cinema, 3);
    EXPECT_EQ(v.service, 4);
    EXPECT_EQ(v.source, 2);
    EXPECT_EQ(v.container, 2);
    EXPECT_EQ(v.codec, 6);
    EXPECT_EQ(v.watchCount, 4);
    EXPECT_TRUE(v.lock && v.favourite && v.extras);
    // Swapping is an action and not a stored state, so it starts switched off, while keeping the
    // existing tags starts switched on.
    EXPECT_FALSE(v.menus || v.own || v.swap);
    EXPECT_TRUE(v.keepExistingTags);
    EXPECT_EQ(v.userRating, 75);
}

} // namespace
