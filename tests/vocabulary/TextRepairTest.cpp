// Repair of text that was stored as UTF-8 but read one byte per character.
#include "vocabulary/DatabaseKeyTables.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

QString Repaired(QString text)
{
    RepairMisdecodedText(text);
    return text;
}

// The text as an old reader saw it: each UTF-8 byte became the character of
// the same code.
QString MisDecoded(const QString& text)
{
    return QString::fromLatin1(text.toUtf8());
}

TEST(TextRepair, RepairsEachMisDecodedSequence)
{
    const struct
    {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"Ren\u00C3\u00A9", u"Ren\u00E9"},
        {u"\u00C3\u00A9t\u00C3\u00A9", u"\u00E9t\u00E9"},
        {u"Stra\u00C3\u0178e", u"Stra\u00DFe"},             // Windows-1252 view of ß
        {u"\u00C3\u201Dscar", u"\u00D4scar"},               // Windows-1252 view of Ô
        {u"Gr\u00C3\u00BC\u00C3\u0178 \u00C5\u0093uvre", u"Gr\u00FC\u00DF \u0153uvre"},
        {u"\u00C5\u0092dipe", u"\u0152dipe"},
        {u"Caf\u00C3", u"Caf\u00C3"},                        // nothing follows U+00C3
        {u"\u00C3\u201E", u"\u00C3\u201E"},                  // Ä in the 1252 view: no pair
        {u"Ren\u00E9 \u00FC\u00DF", u"Ren\u00E9 \u00FC\u00DF"}, // already right
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Repaired(QString::fromUtf16(c.text)), QStringView(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(TextRepair, EveryPairRepairsToItsLetter)
{
    for (TextTable pairs : {Utf8RepairTable, Utf8RepairLigatures}) {
        ASSERT_EQ(pairs.size() % 2, 0u);
        for (std::size_t i = 0; i < pairs.size(); i += 2) {
            ASSERT_EQ(pairs[i].size(), 2) << i;
            ASSERT_EQ(pairs[i + 1].size(), 1) << i;
            const QString text = QLatin1String("x") + pairs[i].toString() + QLatin1String("y");
            const QString expected = QLatin1String("x") + pairs[i + 1].toString() + QLatin1String("y");
            EXPECT_EQ(Repaired(text), expected) << i;
        }
    }
}

TEST(TextRepair, NamesReadByteByByteComeBackWhole)
{
    const QString names = QString::fromUtf16(
        u"Am\u00E9lie Poulain, Fran\u00E7ois Truffaut, Bj\u00F6rk Gu\u00F0mundsd\u00F3ttir, "
        u"Pedro Almod\u00F3var, Jos\u00E9 Ferr\u00E1ndez, \u00C5ke \u00D6berg, "
        u"S\u00F8ren K\u00E6r, \u00C9mile Zola, \u00C7a\u011Fan, Ma\u00EFwenn, "
        u"J\u00FCrgen Pro\u00DF, Christoph Waltz, G\u00E9rard Depardieu, \u0152dipe");
    // Letters outside the tables (the Icelandic ð, the Turkish ğ) keep their
    // mis-decoded form; every other letter comes back.
    QString expected = names;
    expected.replace(QChar(0x00F0), MisDecoded(QStringLiteral("\u00F0")));
    expected.replace(QChar(0x011F), MisDecoded(QStringLiteral("\u011F")));
    EXPECT_EQ(Repaired(MisDecoded(names)), expected);
}

TEST(TextRepair, LigaturesAreRepairedAfterTheFirstTable)
{
    EXPECT_EQ(Repaired(MisDecoded(QStringLiteral("s\u0153ur et fr\u00E8re"))),
              QStringLiteral("s\u0153ur et fr\u00E8re"));
    EXPECT_EQ(Repaired(MisDecoded(QStringLiteral("\u0152uvre"))), QStringLiteral("\u0152uvre"));
}

} // namespace
