// Deleting persons and tags from the global lists and every movie.
#include "collection/PersonRenumbering.h"

#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QFile>

namespace {

// Checks the renumbering first on plain id strings, then through the store, where one deletion has
// to change the global list and every movie that refers to it. Directors and actors are stored in
// movies as list positions, so entries after the deleted one drop by one. Tags are stored by id,
// so only the deleted id disappears and the others keep their values. An actor also takes its key,
// its character texts and its photo file along.
struct IdsCase
{
    const char* ids;
    int position;
    const char* expected;
    bool changed;
};

TEST(PersonRenumbering, PositionsShiftAfterTheDeletedPerson)
{
    // Deleting 2 from "3,2,0" drops the 2 and lowers 3 to 2, giving "2,0". In "1,0" no entry
    // reaches 2, so the text stays and the result is false. Repeated entries all go.
    const IdsCase cases[] = {
        {"3,2,0", 2, "2,0", true},
        {"1,0", 2, "1,0", false},
        {"2", 2, "", true},
        {"", 0, "", false},
        {"5,5,1", 5, "1", true},
    };
    for (const IdsCase& c : cases) {
        QString ids = QString::fromLatin1(c.ids);
        EXPECT_EQ(RemovePersonFromIds(ids, c.position), c.changed) << c.ids;
        EXPECT_EQ(ids, QString::fromLatin1(c.expected)) << c.ids;
    }
}

// The cast is separated by commas and the characters by bars; the two are matched by place, so a
// removed cast entry must take the character at the same place with it.
struct CastCase
{
    const char* cast;
    const char* characters;
    int position;
    const char* expectedCast;
    const char* expectedCharacters;
};

TEST(PersonRenumbering, CastLosesTheActorWithItsCharacterAndKeepsVoiceOffsets)
{
    // A voice entry is compared by its person, not its raw number: 10000004 is person 5, so
    // deleting person 2 makes it person 4, stored as 10000003. The offset itself is kept.
    const CastCase cases[] = {
        // 10000002 is the voice role of person 3 (offset 9999999).
        {"4,10000002,7", "one|two|three", 3, "3,6", "one|three"},
        // 10000003 is the voice role of person 4: it shifts, nothing goes.
        {"4,10000003,7", "one|two|three", 3, "3,10000002,6", "one|two|three"},
        {"10000004,1", "a|b", 2, "10000003,1", "a|b"},
        // Two references to the same person: both go, each with its role.
        {"3,1,3,5", "a|b|c|d", 3, "1,4", "b|d"},
        // Characters shorter than the cast keep what they have.
        {"0,1,2", "a", 2, "0,1", "a"},
        {"0,1,2", "a", 0, "0,1", ""},
        {"0,1", "a|b", 5, "0,1", "a|b"},
    };
    for (const CastCase& c : cases) {
        QString cast = QString::fromLatin1(c.cast);
        QString characters = QString::fromLatin1(c.characters);
        RemoveActorFromCast(cast, characters, c.position);
        EXPECT_EQ(cast, QString::fromLatin1(c.expectedCast)) << c.cast << " - " << c.position;
        EXPECT_EQ(characters, QString::fromLatin1(c.expectedCharacters)) << c.cast << " - " << c.position;
    }
}

TEST(PersonRenumbering, NewTagIdIsTheSmallestFreeNumberFromTheTagCount)
{
    // The search starts at the number of ids and goes up while the number is taken: three ids
    // start at 3, which is used, so 4 is given. Smaller gaps are not filled, as {2, 0} shows by
    // giving 3 and not 1.
    EXPECT_EQ(NewTagId({0, 1, 3}), 4u);
    EXPECT_EQ(NewTagId({5, 6}), 2u);
    EXPECT_EQ(NewTagId({}), 0u);
    EXPECT_EQ(NewTagId({2, 0}), 3u);
}

class PersonRenumberingStoreTest : public StoreTest
{
};

TEST_F(PersonRenumberingStoreTest, DeletingADirectorRewritesEveryMovie)
{
    MovieStore& s = Store();
    s.directorNames = {"A", "B", "C", "D"};
    const int m0 = AddMovie("one");
    const int m1 = AddMovie("two");
    s.directors[m0] = "3,2,0";
    s.directors[m1] = "1,0";
    EXPECT_TRUE(IsPersonReferenced(PersonKind::Directors, 2));
    EXPECT_FALSE(IsPersonReferenced(PersonKind::Writers, 0));
    // Cleared after the setup so that the 1 expected below comes from the deletion.
    DatabaseModified = 0;
    DeletePersonEverywhere(PersonKind::Directors, 2);
    EXPECT_EQ(s.directors[m0], "2,0");
    EXPECT_EQ(s.directors[m1], "1,0");
    EXPECT_EQ(s.directorNames.size(), 3);
    // D moved from position 3 to 2, which is what the rewritten "2,0" of the first movie now
    // refers to.
    EXPECT_EQ(s.directorNames[2], "D");
    EXPECT_EQ(DatabaseModified, 1);
}

TEST_F(PersonRenumberingStoreTest, DeletingATagRemovesItsIdOnly)
{
    MovieStore& s = Store();
    s.tagNames = {"red", "seven", "blue"};
    s.tagIds = {2, 7, 9};
    s.tagColors = {1, 2, 3};
    const int m0 = AddMovie("one");
    const int m1 = AddMovie("two");
    s.tags[m0] = "9,7,2";
    s.tags[m1] = "9";
    EXPECT_TRUE(IsPersonReferenced(PersonKind::Tags, 1));
    // The argument is the position in the tag lists, not the id: position 1 holds id 7, and that
    // is what the movies lose. Names, ids and colors must lose the same position to stay matched.
    DeletePersonEverywhere(PersonKind::Tags, 1);
    EXPECT_EQ(s.tags[m0], "9,2");
    EXPECT_EQ(s.tags[m1], "9");
    EXPECT_EQ(s.tagNames, (TextArray{"red", "blue"}));
    EXPECT_EQ(s.tagIds, (NumberArray{2, 9}));
    EXPECT_EQ(s.tagColors, (NumberArray{1, 3}));
}

TEST_F(PersonRenumberingStoreTest, DeletingAnActorRewritesCastsAndDeletesOnlyItsPhoto)
{
    MovieStore& s = Store();
    s.actorNames = {"A0", "A1", "A2", "A3", "A4"};
    s.actorKeys = {"1", "2", "3", "c4", "5"};
    const int m0 = AddMovie("one");
    s.cast[m0] = "4,10000002,0";
    s.characters[m0] = "one|two|three";
    const QString photo = ActorPhotoPath("c4");
    const QString other = ActorPhotoPath("5");
    ASSERT_FALSE(photo.isEmpty());
    // Both files have to exist beforehand, otherwise the check that the deleted actor's photo is
    // gone would pass without any deletion.
    for (const QString& path : {photo, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The cast names person 3 only as the voice role 10000002, and that counts as a reference.
    EXPECT_TRUE(IsActorReferenced(3));
    EXPECT_FALSE(IsActorReferenced(1));
    DeleteActorEverywhere(3);
    EXPECT_EQ(s.cast[m0], "3,0");
    EXPECT_EQ(s.characters[m0], "one|three");
    EXPECT_EQ(s.actorNames, (TextArray{"A0", "A1", "A2", "A4"}));
    EXPECT_EQ(s.actorKeys, (TextArray{"1", "2", "3", "5"}));
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(PersonRenumberingStoreTest, OnlySafeKeysNameAPhotoFile)
{
    // The key becomes part of a file name, so an empty key or one with a slash, backslash, dot or
    // space gives an empty path.
    for (const char* key : {"", "../x", "a/b", "c..", "nm 1", "x\\y"})
        EXPECT_TRUE(ActorPhotoPath(QString::fromLatin1(key)).isEmpty()) << key;
    // Letters, digits and hyphens are accepted, and the key appears unchanged as the file's base
    // name in the Actors folder.
    for (const char* key : {"123", "c123", "tmdb-42", "x000001"})
        EXPECT_TRUE(ActorPhotoPath(QString::fromLatin1(key)).endsWith(QStringLiteral("/Actors/") + key + ".jpg"))
            << key;
}

} // namespace
