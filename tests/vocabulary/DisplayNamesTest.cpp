// The translatable vocabulary in the text table: its English copy and the
// shown names in English and in a translation.
#include "app/LanguageTable.h"
#include "tests/support/TempTree.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"
#include "vocabulary/VocabularyTexts.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Drives the name lookups against the one shared LanguageTable, first with the built-in English
// texts and then with a small translation on top. The base fixture registers the vocabulary copier
// and loads the texts once per suite; the derived one writes a language file for each test,
// selects it and goes back to English afterwards. Because the table is a singleton, a change made
// by one test stays for the next unless the test or its fixture undoes it.
LanguageTable& Texts()
{
    return LanguageTable::Instance();
}

class DisplayNames : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The copier is registered ahead of the load, so it is in place when the built-in texts
        // come in. The derived suite inherits this set-up and runs it again.
        LanguageTable::SetVocabularyCopier(CopyVocabularyTexts);
        Texts().LoadBuiltInTexts();
    }
};

TEST_F(DisplayNames, EveryCopiedEntryIsTheEnglishTextOfItsNumber)
{
    for (const TranslatedTable* table : TranslatedTablesInCopyOrder()) {
        for (int i = 0; i < static_cast<int>(table->names.size()); ++i) {
            const QString entry = table->names[i].toString();
            // An entry that is not copied has no number of its own: bit depth 0 would fall on
            // 2525, which is the label "Bit depth:". So only copied entries are looked up by
            // number, while DisplayName must name both kinds.
            if (table->IsCopied(i)) {
                EXPECT_EQ(Texts().GetEnglishText(table->textBase + i), entry) << table->textBase + i;
            }
            EXPECT_EQ(DisplayName(*table, i), entry) << table->textBase << " + " << i;
        }
    }
}

TEST_F(DisplayNames, NumbersOutsideTheCopiesKeepTheirOwnTexts)
{
    EXPECT_EQ(Texts().GetText(2525), QStringLiteral("Bit depth:"));
    EXPECT_EQ(Texts().GetText(2526), QStringLiteral("8 bits"));
    EXPECT_EQ(Texts().GetText(2129), QStringLiteral("???"));  // custom genre slots have no number
    EXPECT_EQ(Texts().GetText(2059), QStringLiteral("???"));  // nor have custom languages
    EXPECT_EQ(Texts().GetText(3337), QStringLiteral("United States"));
}

TEST_F(DisplayNames, ValuesOutsideATableShowItsFallback)
{
    // Medium 32 is one past the last of 32 entries; the fallback differs by table and may be
    // empty. Bit depth 0 and genre 38 are the contrast: they lie inside their tables and show
    // their own entry although it is not copied.
    const struct
    {
        const char* name;
        const TranslatedTable& table;
        int index;
        const char16_t* expected;
    } cases[] = {
        {"medium 999999", MediaTypeTexts, 999999, u"Unknown"},
        {"medium 32", MediaTypeTexts, 32, u"Unknown"},
        {"region -1", DiscRegionTexts, -1, u"Unknown"},
        {"series status 5", SeriesStatusTexts, 5, u"UNKNOWN"},
        {"bit depth 0", BitDepthTexts, 0, u"Unknown"},
        {"bit depth 4", BitDepthTexts, 4, u"Unknown"},
        {"edition 17", EditionTexts, 17, u""},
        {"extras 19", ExtrasTexts, 19, u""},
        {"country 71", CountryNameTexts, 71, u""},
        {"genre 38", GenreTexts, 38, u"Custom #10"},
        {"genre 39", GenreTexts, 39, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayName(c.table, c.index), QStringView(c.expected)) << c.name;
}

TEST_F(DisplayNames, AudioFormatCodesShowTheirNames)
{
    EXPECT_EQ(GetAudioFormatName(u'c'), QStringLiteral("Dolby Digital 5.1"));
    EXPECT_EQ(GetAudioFormatName(u'L'), QStringLiteral("DTS:X"));
    EXPECT_EQ(GetAudioFormatName(u'q'), QStringLiteral("PCM"));
    EXPECT_EQ(GetAudioFormatName(u'M'), QStringLiteral("-- Unknown --"));
}

TEST_F(DisplayNames, LanguageIndexesShowBuiltInOrCustomNames)
{
    // Custom names fill the slots from index 59 on, so 59 reads custom[0] and 60 reads custom[1].
    // Slot 61 finds no third name and shows nothing, like the indexes outside 0 to 68.
    const QString custom[] = {QStringLiteral("Klingon"), QStringLiteral("Elvish")};
    EXPECT_EQ(LanguageDisplayName(0, custom), QStringLiteral("English"));
    EXPECT_EQ(LanguageDisplayName(SilentLanguageIndex, custom), QStringLiteral("<Silent>"));
    EXPECT_EQ(LanguageDisplayName(58, custom), QStringLiteral("Chinese"));
    EXPECT_EQ(LanguageDisplayName(59, custom), QStringLiteral("Klingon"));
    EXPECT_EQ(LanguageDisplayName(60, custom), QStringLiteral("Elvish"));
    EXPECT_EQ(LanguageDisplayName(61, custom), QString());
    EXPECT_EQ(LanguageDisplayName(69, custom), QString());
    EXPECT_EQ(LanguageDisplayName(-1, custom), QString());
}

TEST_F(DisplayNames, CustomServicesShowTheUsersNames)
{
    Texts().SetEnglishText(CustomServiceTextNumber(1), QStringLiteral("MyFlix"));
    // An empty text counts as the name and brings back no default. Slot 6 sits at index 25 while
    // slot 1 sits at 2, so a slot number cannot simply be added to a base.
    Texts().SetEnglishText(CustomServiceTextNumber(6), QString());
    EXPECT_EQ(DisplayName(StreamingServiceTexts, CustomServiceSlot(1)), QStringLiteral("MyFlix"));
    EXPECT_EQ(DisplayName(StreamingServiceTexts, 25), QString());
    EXPECT_EQ(DisplayName(StreamingServiceTexts, 1), QStringLiteral("Netflix"));
    // Writes the built-in copies over the test's names; the shared table would otherwise keep
    // "MyFlix" for later tests.
    CopyVocabularyTexts(Texts());
    EXPECT_EQ(DisplayName(StreamingServiceTexts, 2), QStringLiteral("#1"));
}

TEST_F(DisplayNames, CountryFieldsInEnglish)
{
    // A leading # marks a code, matched with case: "#us" is not found, and a code that is not
    // found shows without its #. Text without # is taken as a name, with "USA" accepted for
    // "United States".
    const struct
    {
        const char16_t* field;
        const char16_t* shown;
    } cases[] = {
        {u"#US", u"United States"},
        {u"#us", u"us"},
        {u"#XWG", u"West Germany"},
        {u"#DDDE", u"East Germany"},
        {u"#FJ", u"FJ"},
        {u"#", u""},
        {u"USA", u"United States"},
        {u"Germany", u"Germany"},
        {u"Narnia", u"Narnia"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountryDisplayName(c.field), QStringView(c.shown)) << QString::fromUtf16(c.field).toStdString();
}

TEST_F(DisplayNames, TypedCountryNamesIgnoreCase)
{
    EXPECT_EQ(FindCountryByTypedName(u"germany"), 6);
    EXPECT_EQ(FindCountryByTypedName(u"UNITED KINGDOM"), 40);
    EXPECT_EQ(FindCountryByTypedName(u"Narnia"), -1);
    EXPECT_EQ(FindCountryByTypedName(u""), -1);
}

// A Dutch translation of a few of the names.
class TranslatedDisplayNames : public DisplayNames
{
protected:
    void SetUp() override
    {
        // Each number is the table's base plus the entry's index: 3337 is 3300 + 37, the United
        // States.
        const QStringList lines = {
            QStringLiteral("2002=Duits"),
            QStringLiteral("2100=Actie"),
            QStringLiteral("2199=-- Onbekend --"),
            QStringLiteral("2300=Onbekend"),
            QStringLiteral("3306=Duitsland"),
            QStringLiteral("3337=Verenigde Staten"),
            QStringLiteral("8151=BE\u00C8INDIGD"),
        };
        m_tree.writeFile(QStringLiteral("Dutch.lng"), lines.join(QStringLiteral("\r\n")).toUtf8());
        Texts().SetLanguagesFolder(m_tree.path());
        Texts().SelectLanguage(1);
        // A fatal failure in SetUp keeps the test body from running, so Dutch names are not
        // compared while English is still selected.
        ASSERT_EQ(Texts().GetCurrentLanguage(), 1);
    }

    void TearDown() override
    {
        // The shared table returns to English and lets go of the folder while m_tree still exists.
        Texts().SelectLanguage(0);
        Texts().SetLanguagesFolder(QString());
    }

    TempTree m_tree;
};

TEST_F(TranslatedDisplayNames, NamesShowTheTranslationOrElseEnglish)
{
    EXPECT_EQ(DisplayName(MediaTypeTexts, 0), QStringLiteral("Onbekend"));
    // 40 lies outside the table, so the fallback is translated as well. Medium 1 has no line in
    // the file and stays English.
    EXPECT_EQ(DisplayName(MediaTypeTexts, 40), QStringLiteral("Onbekend"));
    EXPECT_EQ(DisplayName(MediaTypeTexts, 1), QStringLiteral("Original DVD"));
    EXPECT_EQ(DisplayName(SeriesStatusTexts, 1), QStringLiteral("BE\u00C8INDIGD"));
    EXPECT_EQ(DisplayName(GenreTexts, 0), QStringLiteral("Actie"));
    EXPECT_EQ(GetAudioFormatName(u'M'), QStringLiteral("-- Onbekend --"));
    EXPECT_EQ(LanguageDisplayName(2, {}), QStringLiteral("Duits"));
    // The tables themselves stay English for readers that compare with English words.
    EXPECT_EQ(MediaTypeNames[0], u"Unknown");
}

TEST_F(TranslatedDisplayNames, NamesAreFoundByEnglishOrShownText)
{
    EXPECT_EQ(FindByDisplayName(GenreTexts, u"Actie"), 0);
    EXPECT_EQ(FindByDisplayName(GenreTexts, u"Action"), 0);
    EXPECT_EQ(FindByDisplayName(GenreTexts, u"actie"), -1);
    // The match is exact unless the caller asks otherwise; typed country names ignore case in both
    // languages.
    EXPECT_EQ(FindByDisplayName(GenreTexts, u"actie", Qt::CaseInsensitive), 0);
    EXPECT_EQ(FindCountryByTypedName(u"duitsland"), 6);
    EXPECT_EQ(FindCountryByTypedName(u"Germany"), 6);
}

TEST_F(TranslatedDisplayNames, CountryFieldsInATranslation)
{
    // Stored English names are translated too, but only on an exact match, so "germany" stays as
    // it is although FindCountryByTypedName accepts it.
    const struct
    {
        const char16_t* field;
        const char16_t* shown;
    } cases[] = {
        {u"#DE", u"Duitsland"},
        {u"#US", u"Verenigde Staten"},
        {u"USA", u"Verenigde Staten"},
        {u"United States", u"Verenigde Staten"},
        {u"Germany", u"Duitsland"},
        {u"germany", u"germany"},
        {u"France", u"France"},  // no translation: English
        {u"#FJ", u"FJ"},
        {u"Narnia", u"Narnia"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountryDisplayName(c.field), QStringView(c.shown)) << QString::fromUtf16(c.field).toStdString();
}

} // namespace
