// Actor keys as shown and typed: id texts, "nm" never stored, custom marks,
// equal keys.
#include "collection/ActorKeyTexts.h"

#include <gtest/gtest.h>

namespace {

// Checks the actor-key functions on plain strings: first how a key is shown and whether it has a
// web id, then how a typed id becomes a key and when two keys are equal. A leading "c" is left out
// of the id text and ignored when keys are compared.
TEST(ActorKeyTexts, IdTextAndWebIdOfEveryKeyForm)
{
    struct Case
    {
        const char* key;
        const char* idText;
        bool web;
        bool tmdb;
    };
    const Case cases[] = {
        {"", "", false, false},
        {"x000004", "x000004", false, false},
        {"cx000004", "x000004", false, false},
        {"123", "nm123", true, false},
        {"nm123", "nm123", true, false},
        {"c123", "nm123", true, false},
        {"tmdb-77", "tmdb-77", true, true},
        {"ctmdb-77", "tmdb-77", true, true},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(ActorIdText(key), QString::fromLatin1(c.idText)) << c.key;
        EXPECT_EQ(ActorKeyHasWebId(key), c.web) << c.key;
        EXPECT_EQ(IsTmdbActorKey(key), c.tmdb) << c.key;
    }
}

TEST(ActorKeyTexts, TypedIdsBecomeKeysInOneForm)
{
    // The "c" comes from the old key and the digits from the typed text, whose "nm" is dropped.
    EXPECT_EQ(ActorKeyFromIdText("c55", "nm0000123"), "c0000123");
    EXPECT_EQ(ActorKeyFromIdText("55", "nm0000123"), "0000123");
    EXPECT_EQ(ActorKeyFromIdText("", "tmdb-9"), "tmdb-9");
    EXPECT_EQ(ActorKeyFromIdText("x000001", ""), "");
    EXPECT_TRUE(SameActorKey("c123", "nm123"));
    EXPECT_TRUE(SameActorKey("123", "nm123"));
    EXPECT_FALSE(SameActorKey("123", "1234"));
    // Nothing equals nothing: "c" without its mark is empty too, so neither pair counts as one
    // actor.
    EXPECT_FALSE(SameActorKey("", ""));
    EXPECT_FALSE(SameActorKey("c", ""));
}

} // namespace
