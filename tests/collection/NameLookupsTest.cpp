// Names behind person indexes, collection and tag ids and genre codes.
#include "collection/NameLookups.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <stdexcept>

namespace {

// Sets up the store's lists and the settings by hand and checks the text or id each lookup gives,
// including for positions, ids and codes that match nothing. Persons are found by position in
// their list, while collections and tags are found by a stored id that need not equal a position.
class NameLookupsTest : public StoreTest
{
};

TEST_F(NameLookupsTest, Persons)
{
    MovieStore& s = Store();
    s.actorNames = {"A0", "A1", "A2", "A3"};
    s.actorKeys = {"k0", "k1", "k2", "k3"};
    s.directorNames = {"Jean Luc Godard", "Varda", "Ridley Scott "};
    // Actor indexes from 9999999 up are voice roles: 10000002 - 9999999 = 3, so both name and key
    // come from entry 3.
    EXPECT_EQ(GetActorName(10000002), "A3");
    EXPECT_EQ(GetActorKey(10000002), "k3");
    EXPECT_EQ(GetActorName(4), "");
    EXPECT_THROW(GetActorName(-1), std::invalid_argument);
    // Index 7 is past the three directors and is skipped without leaving an empty entry between
    // separators.
    EXPECT_EQ(DirectorIdsToText("0,1,7,2", false), "Jean Luc Godard, Varda, Ridley Scott ");
    EXPECT_EQ(DirectorIdsToText("0,1", true), "Godard, Jean Luc, Varda");
    EXPECT_EQ(LastNameFirst("Varda"), "Varda");
    // The split is at the last space, here the trailing one, so the last name is empty.
    EXPECT_EQ(LastNameFirst("Ridley Scott "), ", Ridley Scott");
}

TEST_F(NameLookupsTest, Collections)
{
    AddCollection("Alien", 999999, "Alien 1979");
    const int movie = AddMovie("Alien");
    Store().collectionId[movie] = 999999;
    EXPECT_EQ(GetCollectionName(-1), "");
    EXPECT_EQ(GetCollectionName(5), "UNKNOWN COLLECTION");
    EXPECT_EQ(GetCollectionName(999999), "Alien");
    EXPECT_EQ(GetMovieCollectionName(movie), "Alien");
    EXPECT_EQ(GetMovieCollectionName(-1), "");
    EXPECT_EQ(GetCollectionSortName(999999), "Alien 1979");
    EXPECT_EQ(GetCollectionSortName(5), "");
}

TEST_F(NameLookupsTest, NewTagIdsDifferFromEveryId)
{
    MovieStore& s = Store();
    EXPECT_EQ(GetTagIdByName("first", 1), 0);
    s.tagNames = {"a", "b"};
    s.tagIds = {3, 4};
    s.tagColors = {0, 0};
    EXPECT_EQ(GetTagIdByName("b", 1), 4);
    // Names are compared with case, so "B" is a new tag. It gets 5, above the ids in use, although
    // 2 is free.
    EXPECT_EQ(GetTagIdByName("B", 7), 5);
    EXPECT_EQ(s.tagColors.last(), 7u);
    s.tagNames = {"a", "b", "c"};
    s.tagIds = {0, 1, 2};
    s.tagColors = {0, 0, 0};
    EXPECT_EQ(GetTagIdByName("d", 1), 3);
    EXPECT_EQ(TagIdsToText("9,2,0"), "c, a");
}

TEST_F(NameLookupsTest, Genres)
{
    Store().customGenres[0] = "Anime";
    QStringList overridden(39);
    // Only position 3, code D, is overridden; A has an empty entry and keeps its built-in name.
    overridden[3] = "Drama!";
    Settings().OverriddenGenres = overridden;
    EXPECT_EQ(GenreCodesToText("A#D"), "Action, Drama!");
    EXPECT_EQ(GenreCodesToText("A~D"), "Action, , Drama!");
    EXPECT_EQ(GetGenreNameByCode('D', true), "Drama");
    EXPECT_EQ(GetGenreNameByCode('1', false), "Anime");
    EXPECT_EQ(GetGenreName(30), "");
    // Index 29 is the first custom genre, the same one code 1 reaches; 30 is the second, left
    // unset here.
    EXPECT_EQ(GetGenreName(29), "Anime");
    EXPECT_EQ(GetGenreName(39), "");
}

} // namespace
