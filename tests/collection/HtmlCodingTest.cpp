// Entity, tag and URL codings of web texts.
#include "collection/HtmlCoding.h"

#include <gtest/gtest.h>

namespace {
QString Decoded(QString text, bool keepTags = false)
{
    DecodeHtmlEntities(text, keepTags);
    return text;
}

QString Encoded(QString text)
{
    EncodeHtmlEntities(text);
    return text;
}

QString QueryText(QString text)
{
    UrlEncodeReserved(text);
    UrlEncodeUtf8(text);
    return text;
}
} // namespace

TEST(DecodeHtmlEntities, EntitiesTagsAndLineBreaks)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("caf&#233; caf&#xE9;"), QStringLiteral("caf\u00e9 caf\u00e9")},
        {QStringLiteral("a <b>bold</b> word"), QStringLiteral("a bold word")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("twolines")},
        {QStringLiteral("&nbsp;Tom&amp;Jerry&quot;s<br/>x "), QStringLiteral("Tom&Jerry\"s x")},
        // "&amp;" is decoded first, so an escaped ampersand before "#39;"
        // ends up as an apostrophe; "&apos;" is left alone.
        {QStringLiteral("Ocean&amp;#39;s &apos;11&apos;"), QStringLiteral("Ocean's &apos;11&apos;")},
        // A decoded "&" may complete a new entity with the text after it.
        {QStringLiteral("&#38;#65;"), QStringLiteral("A")},
        {QStringLiteral("a < b"), QStringLiteral("a < b")},
        {QStringLiteral("&#65537;"), QStringLiteral("\u0001")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decoded(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(Decoded(QStringLiteral("<i>x</i>"), true), QStringLiteral("<i>x</i>"));
}

TEST(DecodeHtmlEntities, EntityWithoutSemicolonStopsWithoutLooping)
{
    EXPECT_EQ(Decoded(QStringLiteral("Fish &#38 Chips &#233")), QStringLiteral("Fish &#38 Chips &#233"));
    EXPECT_EQ(Decoded(QStringLiteral("&#233; then &#38")), QStringLiteral("\u00e9 then &#38"));
}

TEST(EncodeHtmlEntities, HighCharactersAndTheDroppedRange)
{
    EXPECT_EQ(Encoded(QStringLiteral(" \u00e9t\u00e9 \u00e9 ")), QStringLiteral("&#233;t&#233; &#233;"));
    EXPECT_EQ(Encoded(QString(QChar(150)) + QStringLiteral("a") + QChar(130)),
              QStringLiteral("a") + QChar(130));
    EXPECT_EQ(Encoded(QStringLiteral("\U0001F600")), QStringLiteral("&#55357;&#56832;"));
}

TEST(UrlEncoding, SearchTextBecomesAQuery)
{
    EXPECT_EQ(QueryText(QStringLiteral("Am\u00e9lie & Why?")), QStringLiteral("Am%C3%A9lie+%26+Why%3F"));
    EXPECT_EQ(QueryText(QStringLiteral("100%")), QStringLiteral("100%25"));
    EXPECT_EQ(QueryText(QStringLiteral("'Tis \"#1\"!")), QStringLiteral("%27Tis+%22%231%22%21"));
    // A character outside the Basic Multilingual Plane: two replacement characters.
    EXPECT_EQ(QueryText(QStringLiteral("\U0001F600")), QStringLiteral("%EF%BF%BD%EF%BF%BD"));
}
