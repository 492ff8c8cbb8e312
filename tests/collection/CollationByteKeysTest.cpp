// The byte keys of texts compare as the user's collator's keys of the same
// texts compare: case, accents, normalisation, numbers, punctuation and the
// letters that a locale orders in its own way, in locales of many scripts.
#include "collection/CollationByteKeys.h"

#include "collection/TextCollation.h"

#include <QCollatorSortKey>
#include <gtest/gtest.h>
#include <cstring>

namespace {

// Supplies the texts that the first test turns into keys twice, once as bytes through
// CollationByteKeys and once through the user's QCollator, to see that both order them alike. The
// other tests cover a locale that has no byte keys and several keys packed one after another in a
// single block. Throughout, a key is a run of bytes ended by its one zero byte, so strcmp on its
// start is the whole comparison.
const QStringList& TrickyTexts()
{
    static const QStringList texts = {
        "", " ", "a", "A", "b", "B", "ab", "a b", "a-b", "a_b", "a.b", "a,b", "(a)", "'a'", "\"a\"", "!", "?", "#1",
        "2", "10", "007", "7", "2001", "Rocky 2", "Rocky 10", "rocky 2", "Rocky II", "1.5", "1,5", "-3", "\u00BD",
        "\u00E9t\u00E9", "ete", "Ete", "e\u0301te\u0301", "\u00C9T\u00C9", "cote", "cot\u00E9", "c\u00F4te", "c\u00F4t\u00E9",
        "\u00C5sa", "Aasa", "Asa", "\u00C4pfel", "Apfel", "\u00D6l", "Ol", "Oel", "\u00DF", "ss", "Stra\u00DFe", "Strasse",
        "\u00E6", "ae", "\u0153uvre", "oeuvre", "chata", "hrad", "ihned", "llama", "luz", "ma\u00F1ana", "manana",
        "\u0131", "I", "i", "\u0130", "istanbul", "Istanbul", "\u0130stanbul", "\u017Eena", "zena", "\u010Daj", "caj",
        "\u041C\u043E\u0441\u043A\u0432\u0430", "\u043C\u043E\u0441\u043A\u0432\u0430", "Moskva", "\u03B1\u03B2",
        "\u65E5\u672C", "\u306B\u307B\u3093", "\u30CB\u30DB\u30F3", "\u4E2D\u6587", "\uD55C\uAD6D", "\u05E2\u05D1",
        "\u0627\u0644", "a\u0302\u0323", "a\u0323\u0302", "\u1EAD", "\u1EA5", "q\u0307\u0323", "q\u0323\u0307", "\U0001F3AC", "\U0001F3AC Film", "x\u0000y", "tab\there", "The Matrix", "Matrix, The",
    };
    return texts;
}

// strcmp and the sort keys' compare promise just the sign of their result, not its size, so both
// are brought to -1, 0 or 1 before they are held against each other.
int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(CollationByteKeysTest, KeysCompareAsTheUserCollatorsKeysInManyLocales)
{
    for (const char* name : {"en_US", "de_DE", "fr_FR", "sv_SE", "da_DK", "cs_CZ", "es_ES", "tr_TR", "lt_LT",
                             "pl_PL", "ru_RU", "ja_JP", "zh_CN", "ko_KR", "ar_EG", "he_IL"}) {
        const QLocale locale(QString::fromLatin1(name));
        const CollationByteKeys bytes(locale);
        ASSERT_TRUE(bytes.Valid()) << name;
        const QCollator collator = MakeUserCollator(locale);
        const QStringList& texts = TrickyTexts();
        std::vector<std::vector<char>> keys;
        std::vector<QCollatorSortKey> expected;
        for (const QString& text : texts) {
            std::vector<char> key;
            ASSERT_TRUE(bytes.AppendKey(text, key)) << name;
            ASSERT_FALSE(key.empty());
            EXPECT_EQ(key.back(), 0);
            // A zero byte inside a key would end strcmp early and make different texts look equal;
            // strlen finds the first zero, which therefore has to be the last byte.
            EXPECT_EQ(std::strlen(key.data()) + 1, key.size()) << "one zero byte, at the end";
            keys.push_back(std::move(key));
            expected.push_back(collator.sortKey(text));
        }
        // Both orders of a pair are compared, and each text with itself, so equal keys must be
        // equal on both sides and a swapped pair must swap its sign.
        for (qsizetype a = 0; a < texts.size(); ++a)
            for (qsizetype b = 0; b < texts.size(); ++b)
                ASSERT_EQ(Sign(std::strcmp(keys[std::size_t(a)].data(), keys[std::size_t(b)].data())),
                          Sign(expected[std::size_t(a)].compare(expected[std::size_t(b)])))
                    << name << ": \"" << texts[a].toStdString() << "\" against \"" << texts[b].toStdString() << "\"";
    }
}

TEST(CollationByteKeysTest, TheCLocaleHasNone)
{
    EXPECT_FALSE(CollationByteKeys(QLocale::c()).Valid());
    std::vector<char> block;
    // A failed AppendKey must leave the block as it was, with no half-written key in it.
    EXPECT_FALSE(CollationByteKeys(QLocale::c()).AppendKey(QStringLiteral("a"), block));
    EXPECT_TRUE(block.empty());
}

// A key goes on after what the block holds; a long text's key is as long
// as it needs.
TEST(CollationByteKeysTest, KeysFollowEachOtherInTheBlock)
{
    const CollationByteKeys bytes(QLocale(QStringLiteral("en_US")));
    std::vector<char> block;
    const QString longText = QString(QStringLiteral("Long title ")).repeated(200);
    ASSERT_TRUE(bytes.AppendKey(QStringLiteral("Alien"), block));
    // The block's size before an append is where the next key starts. Offsets are kept rather than
    // pointers because a growing vector may move its bytes.
    const std::size_t second = block.size();
    ASSERT_TRUE(bytes.AppendKey(longText, block));
    const std::size_t third = block.size();
    ASSERT_TRUE(bytes.AppendKey(QStringLiteral("alien"), block));
    // The long text has 11 * 200 = 2200 characters, so a key cut to some fixed buffer size would
    // fall short here.
    EXPECT_GT(third - second, std::size_t(2000));
    EXPECT_STREQ(block.data(), block.data() + third) << "case is not counted";
    // The first key ends at its own zero byte, so the keys behind it do not take part in the
    // comparison.
    EXPECT_LT(std::strcmp(block.data(), block.data() + second), 0);
}

} // namespace
