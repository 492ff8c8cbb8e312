// The key-level JSON search family and the escapes it applies.
#include "collection/JsonEscapes.h"
#include "collection/JsonKeySearch.h"
#include "collection/ParallelParts.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A tag element as the database writer lays it out.
QString TagElement()
{
    return QStringLiteral("{\r\n            \"name\": \"Watch <DQ>soon<DQ>\",\r\n"
                          "            \"id\": \"12\",\r\n            \"color\": \"255\"\r\n        }");
}

// An object whose first member is a nested object holding the same key.
const QString kNested = QStringLiteral("{\"inner\": {\"name\": \"nested\"}, \"name\": \"outer\"}");
} // namespace

TEST(JsonGetValue, ReadsQuotedNumbersNullAndBareValues)
{
    EXPECT_EQ(JsonGetValue(u"id", TagElement()), QStringLiteral("12"));
    EXPECT_EQ(JsonGetValue(u"name", TagElement()), QStringLiteral("Watch \"soon\""));
    EXPECT_EQ(JsonGetValue(u"name", TagElement(), 0, true), QStringLiteral("Watch <DQ>soon<DQ>"));
    EXPECT_EQ(JsonGetValue(u"overview", QStringLiteral("{\"overview\": null, \"x\": 1}")), QString());
    EXPECT_EQ(JsonGetValue(u"count", QStringLiteral("{\"count\": 42\r\n}")), QStringLiteral("42"));
    EXPECT_EQ(JsonGetValue(u"count", QStringLiteral("\"count\":7")), QStringLiteral("7"));
    EXPECT_EQ(JsonGetValue(u"missing", TagElement()), QString());
    // An unclosed quote or bracket gives an empty value.
    EXPECT_EQ(JsonGetValue(u"a", QStringLiteral("{\"a\": \"open")), QString());
    EXPECT_EQ(JsonGetValue(u"a", QStringLiteral("{\"a\": [1, 2")), QString());
}

TEST(JsonGetValue, ObjectAndArrayValuesKeepTheirBrackets)
{
    const QString text = QStringLiteral("{\"list\": [1, [2, 3], \"]\"], \"obj\": {\"k\": \"}\"}}");
    EXPECT_EQ(JsonGetValue(u"list", text), QStringLiteral("[1, [2, 3], \"]\"]"));
    EXPECT_EQ(JsonGetValue(u"obj", text), QStringLiteral("{\"k\": \"}\"}"));
}

TEST(JsonGetValue, NestingLevelDependsOnTheMatchMode)
{
    EXPECT_EQ(JsonGetValue(u"name", kNested, 0, false, JsonKeyMatch::SameLevel), QStringLiteral("outer"));
    EXPECT_EQ(JsonGetValue(u"name", kNested, 0, false, JsonKeyMatch::FirstFound), QStringLiteral("nested"));
    // A key that only occurs nested is not found at the outer level.
    EXPECT_EQ(JsonFindKey(u"k", QStringLiteral("{\"a\": {\"k\": 1}}"), 0), -1);
    EXPECT_EQ(JsonFindKey(u"k", QStringLiteral("{\"a\": {\"k\": 1}}"), 0, JsonKeyMatch::FirstFound), 7);
    // Keys after several closed nested objects and arrays are found.
    const QString text = QStringLiteral("{\"a\": [{\"k\": 1}], \"b\": {\"k\": 2}, \"k\": 3}");
    EXPECT_EQ(JsonGetValue(u"k", text), QStringLiteral("3"));
}

TEST(JsonGetValue, SearchesAreIndependentAcrossThreads)
{
    // Both modes used at the same time on several threads: neither leaks into
    // the other, and every result is the one of its own call.
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &wrong] {
            const JsonKeyMatch match = t % 2 ? JsonKeyMatch::FirstFound : JsonKeyMatch::SameLevel;
            const QString expected = t % 2 ? QStringLiteral("nested") : QStringLiteral("outer");
            const QString own = QStringLiteral("{\"v\": \"%1\"}").arg(t);
            for (int i = 0; i < 2000; ++i) {
                if (JsonGetValue(u"name", kNested, 0, false, match) != expected)
                    ++wrong[t];
                if (JsonGetValue(u"v", own) != QString::number(t))
                    ++wrong[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST(JsonFindKey, StartPositions)
{
    const QString text = QStringLiteral("{\"a\": 1}");
    EXPECT_EQ(JsonFindKey(u"a", text, -1), 1);
    EXPECT_EQ(JsonFindKey(u"a", text, text.size()), -1);
    EXPECT_THROW(JsonFindKey(u"a", text, -2), std::invalid_argument);
    EXPECT_THROW(JsonFindKey(u"a", text, text.size() + 1), std::invalid_argument);
}

// A long text is searched in parts on all cores (a pinned part size makes
// a text of 256 K characters take that way): the first match is found
// wherever it lies, also across the parts' edges, with a second match after it, and from a start within the text.
TEST(JsonFindKey, LongTextsFindTheFirstMatchAcrossTheParts)
{
    ParallelPartMinimumOverride().Set(1);
    const qsizetype size = qsizetype(256) << 10;
    const QString filler(size, u'x');
    const QString pattern = QStringLiteral("\"actors\":");
    std::vector<qsizetype> places = {1, 2, size / 2, size - pattern.size()};
    // The edges: the first 64 K characters are searched alone, the rest in
    // the parts RunParallelParts cuts.
    const qsizetype first = qsizetype(1) << 16;
    const qsizetype rest = size - first;
    const qsizetype parts = ParallelPartCount(rest >> 10);
    std::vector<qsizetype> edges = {first};
    for (qsizetype part = 1; part < parts; ++part)
        edges.push_back(first + rest * part / parts);
    for (const qsizetype edge : edges)
        for (qsizetype shift = -qsizetype(pattern.size()); shift <= 1; ++shift)
            places.push_back(edge + shift);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    QString text = filler;
    for (const qsizetype at : places) {
        text.replace(at, pattern.size(), pattern);
        ASSERT_EQ(JsonFindKey(u"actors", text, 0, JsonKeyMatch::FirstFound), at);
        // A second match later does not hide the first.
        const qsizetype later = std::min(at + pattern.size() + 5, size - pattern.size());
        if (later > at + pattern.size()) {
            text.replace(later, pattern.size(), pattern);
            ASSERT_EQ(JsonFindKey(u"actors", text, 0, JsonKeyMatch::FirstFound), at);
            ASSERT_EQ(JsonFindKey(u"actors", text, at + 1, JsonKeyMatch::FirstFound), later);
            text.replace(later, pattern.size(), QString(pattern.size(), u'x'));
        }
        text.replace(at, pattern.size(), QString(pattern.size(), u'x'));
    }
    EXPECT_EQ(JsonFindKey(u"actors", text, 0, JsonKeyMatch::FirstFound), -1);
    ParallelPartMinimumOverride().Set(std::nullopt);
}

TEST(JsonFindNextOpening, NearestBracketOfEitherKind)
{
    EXPECT_EQ(JsonFindNextOpening(0, QStringLiteral("ab{cd")), 2);
    EXPECT_EQ(JsonFindNextOpening(0, QStringLiteral("a[b{")), 1);
    EXPECT_EQ(JsonFindNextOpening(2, QStringLiteral("a[b{")), 3);
    EXPECT_EQ(JsonFindNextOpening(0, QStringLiteral("none")), -1);
}

TEST(JsonFindClosingBracket, SkipsQuotedTextAndCountsOnlyItsKind)
{
    const QString text = QStringLiteral("x {\"a\": \"}\", \"b\": [\"}\"], \"c\": {}} y");
    EXPECT_EQ(JsonFindClosingBracket(2, text), text.size() - 3);
    // From a position that is no bracket, the next opening bracket counts.
    EXPECT_EQ(JsonFindClosingBracket(0, text), text.size() - 3);
    EXPECT_EQ(JsonFindClosingBracket(0, QStringLiteral("[1, [2], 3]")), 10);
    // Only brackets of the opening kind count.
    EXPECT_EQ(JsonFindClosingBracket(0, QStringLiteral("[1, {]}, 2]")), 5);
    EXPECT_EQ(JsonFindClosingBracket(0, QStringLiteral("{\"open")), -1);
    EXPECT_EQ(JsonFindClosingBracket(0, QStringLiteral("{ {}")), -1);
    EXPECT_EQ(JsonFindClosingBracket(0, QStringLiteral("plain")), -1);
    EXPECT_THROW(JsonFindClosingBracket(-1, text), std::invalid_argument);
    EXPECT_THROW(JsonFindClosingBracket(text.size() + 1, text), std::invalid_argument);
}

TEST(JsonGetArray, StringsObjectsAndOtherValues)
{
    QStringList list;
    const QString strings = QStringLiteral("{\"genres\": [\"Drama\", \"Crime\",\r\n \"War\"]}");
    ASSERT_EQ(JsonGetArray(u"genres", list, strings), 3);
    EXPECT_EQ(list, (QStringList{"Drama", "Crime", "War"}));

    const QString objects = QStringLiteral("{\"cast\": [{\"name\": \"A\", \"role\": {\"x\": 1}}, {\"name\": \"B\"}]}");
    ASSERT_EQ(JsonGetArray(u"cast", list, objects), 2);
    EXPECT_EQ(JsonGetValue(u"name", list[0]), QStringLiteral("A"));
    EXPECT_EQ(JsonGetValue(u"name", list[1]), QStringLiteral("B"));
    EXPECT_TRUE(list[0].startsWith(u'{'));
    EXPECT_FALSE(list[1].endsWith(u'}'));

    EXPECT_EQ(JsonGetArray(u"name", list, QStringLiteral("{\"name\": \"x\"}")), 0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(JsonGetArray(u"n", list, QStringLiteral("{\"n\": [1, 2]}")), 0);
    // An unmatched double-quote character ends the list.
    const QString unmatched = QStringLiteral("{\"a\": [\"one\", \"two<DQ>three\"]}");
    ASSERT_EQ(JsonGetArray(u"a", list, unmatched), 2);
    EXPECT_EQ(list, (QStringList{"one", "two"}));
}

TEST(JsonGetArray, RawElementsKeepEscapedQuotesWhole)
{
    // A tag name holding a double-quote character: cut before unescaping it
    // stays whole, and each field is unescaped and decoded exactly once.
    const QString text = QStringLiteral("{\"tags\": [{\r\n            \"name\": \"The <DQ>best<DQ> \\\\u0075ABCD\",\r\n"
                                        "            \"id\": \"3\"\r\n        }]}");
    QStringList list;
    ASSERT_EQ(JsonGetArray(u"tags", list, text, 0, JsonKeyMatch::FirstFound, true), 1);
    EXPECT_EQ(JsonGetValue(u"name", list[0]), QStringLiteral("The \"best\" \\uABCD"));
    EXPECT_EQ(JsonGetValue(u"id", list[0]), QStringLiteral("3"));
}

TEST(DecodeUnicodeEscapes, UpperCaseDigitsOnlyAndShortTails)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("caf\\u00E9"), QStringLiteral("caf\u00e9")},
        {QStringLiteral("caf\\u00e9"), QStringLiteral("caf\\u00e9")},
        {QStringLiteral("end\\u"), QStringLiteral("end\\u")},
        {QStringLiteral("\\u41"), QStringLiteral("A")},
        {QStringLiteral("\\uZ041"), QStringLiteral("\\uZ041")},
        {QStringLiteral("a\\u0041\\u0042b"), QStringLiteral("aABb")},
        // The search goes on at the decoded character: a decoded backslash
        // begins the next escape, a decoded "u" after a backslash does not.
        {QStringLiteral("\\u005Cu0041"), QStringLiteral("A")},
        {QStringLiteral("\\\\u0075ABCD"), QStringLiteral("\\uABCD")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const Case& c : cases) {
        QString text = c.in;
        DecodeUnicodeEscapes(text);
        EXPECT_EQ(text, c.out) << c.in.toStdString();
    }
    EXPECT_TRUE(IsHexText(u""));
    EXPECT_TRUE(IsHexText(u"09AF"));
    EXPECT_FALSE(IsHexText(u"0a"));
}

TEST(EscapeJsonQuotes, BackslashQuoteBecomesTheTag)
{
    QString text = QStringLiteral("{\"title\": \"The \\\"Best\\\"\"}");
    EscapeJsonQuotes(text);
    EXPECT_EQ(text, QStringLiteral("{\"title\": \"The <DQ>Best<DQ>\"}"));
    EXPECT_EQ(JsonGetValue(u"title", text), QStringLiteral("The \"Best\""));
}

// The tags are reversed in one pass; the result is what replacing each tag
// in turn over the whole text gives.
TEST(UnescapeDbTags, OnePassGivesWhatTheReplacementsInTurnGive)
{
    const QStringList texts = {
        QStringLiteral("plain"),         QStringLiteral("<DQ>quoted<DQ>"),    QStringLiteral("<CB>a<CCB>"),
        QStringLiteral("<SC>1<SCB>"),    QStringLiteral("<<DQ>CB>"),          QStringLiteral("<CB<DQ>>"),
        QStringLiteral("<SCB<SC>>"),     QStringLiteral("a < b > c"),         QStringLiteral("<br/>line"),
        QStringLiteral("<"),             QStringLiteral("<DQ"),               QStringLiteral("ends <SC"),
        QStringLiteral("<DQ><DQ><CCB>"), QStringLiteral("x<C<CB>B>y"),        QString(),
    };
    for (const QString& text : texts) {
        QString expected = text;
        expected.replace(QLatin1String("<DQ>"), QLatin1String("\""));
        expected.replace(QLatin1String("<CB>"), QLatin1String("{"));
        expected.replace(QLatin1String("<CCB>"), QLatin1String("}"));
        expected.replace(QLatin1String("<SC>"), QLatin1String("["));
        expected.replace(QLatin1String("<SCB>"), QLatin1String("]"));
        QString unescaped = text;
        UnescapeDbTags(unescaped);
        EXPECT_EQ(unescaped, expected) << text.toStdString();
    }
}
