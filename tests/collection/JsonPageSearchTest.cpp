// The plain-text JSON getters used on web replies and pages.
#include "collection/JsonPageSearch.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(JsonGetText, QuotedValuesUpToTheNextKey)
{
    const QString reply = QStringLiteral(
        "{\"data\":{\"seriesName\":\"Some \\u00C9pisode\",\"overview\":\"Line one.\\r\\nLine two, "
        "with <DQ>quotes<DQ>.\",\"runtime\": 45 ,\"status\":null,\"network\":\"Last\"}}");
    EXPECT_EQ(JsonGetText(reply, u"seriesName", 0), QStringLiteral("Some \u00c9pisode"));
    EXPECT_EQ(JsonGetText(reply, u"overview", 0),
              QStringLiteral("Line one.|Line two, with \"quotes\"."));
    // An unquoted number loses the spaces on both sides, and null below reads as empty text, the
    // same result as a missing name.
    EXPECT_EQ(JsonGetText(reply, u"runtime", 0), QStringLiteral("45"));
    EXPECT_EQ(JsonGetText(reply, u"status", 0), QString());
    // The last quoted value of the reply, no key after it.
    EXPECT_EQ(JsonGetText(reply, u"network", 0), QStringLiteral("Last"));
    EXPECT_EQ(JsonGetText(reply, u"missing", 0), QString());
    // A start before the text or past its end gives empty text even though the name is present.
    EXPECT_EQ(JsonGetText(reply, u"network", -1), QString());
    EXPECT_EQ(JsonGetText(reply, u"network", reply.size() + 5), QString());
}

TEST(JsonGetPageValue, QuotedNumberAndObjectValues)
{
    // The entity &apos; must be decoded, while an object value is returned whole with its braces.
    const QString page = QStringLiteral(
        "{\"title\":\"Ocean&apos;s Eleven\",\"rating\":{\"value\":7.7},\"year\":2001}");
    EXPECT_EQ(JsonGetPageValue(page, u"title", 0), QStringLiteral("Ocean's Eleven"));
    EXPECT_EQ(JsonGetPageValue(page, u"rating", 0), QStringLiteral("{\"value\":7.7}"));
    // A number followed by "}" is returned with the "}" after it.
    EXPECT_EQ(JsonGetPageValue(page, u"year", 0), QStringLiteral("2001}"));
    // The character that ends a number stays on it here too, so a caller has to expect "5,".
    EXPECT_EQ(JsonGetPageValue(QStringLiteral("\"n\":5,\"m\":6"), u"n", 0), QStringLiteral("5,"));
    EXPECT_EQ(JsonGetPageValue(page, u"missing", 0), QString());
}

TEST(JsonGetPageArray, ObjectsOfTheArray)
{
    const QString page = QStringLiteral(
        "{\"cast\":[{\"id\":1,\"name\":\"A\"},{\"id\":2,\"name\":\"B\"}],\"crew\":[{\"id\":3}]}");
    QStringList list;
    ASSERT_EQ(JsonGetPageArray(page, u"cast", list, 0), 2);
    EXPECT_EQ(list[0], QStringLiteral("{\"id\":1,\"name\":\"A\"}"));
    EXPECT_EQ(list[1], QStringLiteral("{\"id\":2,\"name\":\"B\"}"));
    // The list still holds the two cast objects, so this proves that a failed search empties it.
    EXPECT_EQ(JsonGetPageArray(page, u"missing", list, 0), 0);
    EXPECT_TRUE(list.isEmpty());
    // The array never closes, so its one complete object does not count.
    EXPECT_EQ(JsonGetPageArray(QStringLiteral("\"a\":[{\"x\":1}"), u"a", list, 0), 0);
}

TEST(JsonFindPageObject, OnlyInsideTheCurrentObject)
{
    const QString reply = QStringLiteral("{\"a\":{\"x\":1},\"b\":{\"y\":2}} {\"c\":{\"z\":3}}");
    // Index 13 is the opening quote of "b", not its value. Start 1 lies in the first object, which
    // closes at 24.
    EXPECT_EQ(JsonFindPageObject(reply, u"b", 1), 13);
    // "c" lies after the end of the object in which the start lies.
    EXPECT_EQ(JsonFindPageObject(reply, u"c", 1), -1);
    // Index 27 is the quote of "c" itself, inside the second object, so a match right at the start
    // counts.
    EXPECT_EQ(JsonFindPageObject(reply, u"c", 27), 27);
    EXPECT_EQ(JsonFindPageObject(reply, u"b", -1), -1);
}

TEST(JsonFindObjectEnd, PassesOverNestedObjects)
{
    const QString text = QStringLiteral("{\"a\":1,\"b\":{\"c\":2},\"d\":3}");
    // The start lies just after the opening brace. The nested pair at 11 and 17 is passed over,
    // giving 24.
    EXPECT_EQ(JsonFindObjectEnd(text, 1), text.size() - 1);
    // From inside the nested object, the end is that object's own brace.
    EXPECT_EQ(JsonFindObjectEnd(text, 12), 17);
    EXPECT_EQ(JsonFindObjectEnd(text, -1), -1);
    EXPECT_EQ(JsonFindObjectEnd(QStringLiteral("{\"a\":1"), 1), -1);
}
