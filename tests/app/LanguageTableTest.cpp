// The text table: registration, lookups and their rules, translation files
// and the choice of the interface language.
#include "app/LanguageFileLanguages.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "tests/app/support/QtPrinters.h"
#include "tests/app/support/TextFixtures.h"
#include "tests/support/TempTree.h"

#include <QLocale>
#include <QObject>
#include <gtest/gtest.h>
#include <thread>

// Stand-ins for controls: one shows a "text", one a "title", one neither.
class TextControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER m_text)
public:
    // The MEMBER property reads and writes this field directly, so a text set by property name can
    // be checked here.
    QString m_text;
};

// It declares no "text" property, which makes TranslateObject turn to "title" instead.
class TitledControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER m_title)
public:
    QString m_title;
};

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The last line gets its line end too, as in a file whose final line is closed.
QString lines(const QStringList& list)
{
    return list.join(kCrLf) + kCrLf;
}

// An index is a place in the order of registration, not an offset from 1000. Numbers 1000 to 1007
// take 0 to 7, 1008 is not registered, and so 1009 gets 8. An unregistered number gives -1.
TEST(LanguageTable, RegistersTheNumberRangesInOrder)
{
    LanguageTable table;
    EXPECT_EQ(table.FindTextIndex(1000), 0);
    EXPECT_EQ(table.FindTextIndex(1009), 8);
    EXPECT_EQ(table.FindTextIndex(9002), 1809); // 1810 numbers; the repeats come after
    for (int number : {1007, 1009, 1011, 2000, 2058, 2232, 2525, 2600, 3346, 4175, 5680, 5821, 6436, 8150, 9000})
        EXPECT_GE(table.FindTextIndex(number), 0) << number;
    for (int number : {999, 1008, 1010, 1093, 2129, 2138, 2243, 4033, 5001 + 12, 9003})
        EXPECT_EQ(table.FindTextIndex(number), -1) << number;
}

// GetText has two modes: with true it strips the shortcut mark, a final "..." and trailing colons
// for use as a plain caption; without it those marks stay.
TEST(LanguageTable, LookupRules)
{
    LanguageTable table;
    table.SetEnglishText(1000, QStringLiteral("Save as..."));
    table.SetEnglishText(1001, QStringLiteral("&Name:"));
    table.SetEnglishText(1002, QStringLiteral("Open...::"));
    table.SetEnglishText(1003, QStringLiteral("*IVO reads IMDB"));
    table.SetEnglishText(1004, QStringLiteral("IMDB rating of IMDB"));
    table.SetEnglishText(1008, QStringLiteral("not registered"));

    EXPECT_EQ(table.GetText(1000, true), QStringLiteral("Save as"));
    EXPECT_EQ(table.GetText(1000), QStringLiteral("Save as..."));
    EXPECT_EQ(table.GetText(1001, true), QStringLiteral("Name"));
    // The final "..." is looked at before the colons go.
    EXPECT_EQ(table.GetText(1002, true), QStringLiteral("Open..."));
    // A text with "*IVO" gets only that replacement, and its "IMDB" stays in capitals. Without
    // "*IVO", each "IMDB" in the text becomes "IMDb", as the next check shows.
    EXPECT_EQ(table.GetText(1003), QStringLiteral("KIVO reads IMDB"));
    EXPECT_EQ(table.GetText(1004), QStringLiteral("IMDb rating of IMDb"));
    EXPECT_EQ(table.GetText(1008), QStringLiteral("???"));
    EXPECT_EQ(table.GetText(1005), QString()); // registered, no text yet
}

TEST(LanguageTable, BuiltInTextsThenVocabulary)
{
    // The copier is shared by all tables and is called from LoadBuiltInTexts, so it must be set
    // before that call. It is cleared again afterwards, or tables in later tests would load this
    // vocabulary too.
    LanguageTable::SetVocabularyCopier([](LanguageTable& table) {
        table.SetEnglishText(2100, QStringLiteral("Action"));
        table.SetEnglishText(2129, QStringLiteral("Custom genre")); // not registered: dropped
    });
    LanguageTable table;
    table.LoadBuiltInTexts();
    LanguageTable::SetVocabularyCopier(nullptr);
    // 1029 comes from the built-in texts and 2100 from the copier, so both sources have been run.
    EXPECT_EQ(table.GetText(1029), QStringLiteral("%d movies found"));
    EXPECT_EQ(table.GetText(2100), QStringLiteral("Action"));
    EXPECT_EQ(table.GetText(2129), QStringLiteral("???"));
}

// The English side is set by hand. 1005 has English but an empty Dutch line, and 1016, 1017, 4309
// and 4310 carry placeholders to compare with the Dutch ones. Numbers without English here, such
// as 1006, show what happens when no fallback exists.
class LanguageFileTest : public ::testing::Test
{
protected:
    LanguageFileTest()
    {
        table.SetLanguagesFolder(tree.path());
        table.SetEnglishText(1000, QStringLiteral("Movies"));
        table.SetEnglishText(1005, QStringLiteral("English only"));
        table.SetEnglishText(1016, QStringLiteral("Value %s"));
        table.SetEnglishText(1017, QStringLiteral("Value %s"));
        table.SetEnglishText(4309, QStringLiteral("Created automatic backup %s after %d days..."));
        table.SetEnglishText(4310, QStringLiteral("Created backup %s after upgrading to the new version..."));
    }

    // Each line tries one reading rule, and their order matters: 1006 stands twice, and "2000="
    // appears inside the text of 1015 before it appears on a line of its own. Tests that need the
    // Dutch texts must call this before SelectLanguage(1).
    void writeDutch()
    {
        tree.writeFile(QStringLiteral("Dutch.lng"), Utf16LeWithBom(lines({
            QStringLiteral("; Dutch translation"),
            QStringLiteral("1000=Films // old comment"),
            QStringLiteral("1001=Zie http://example.test/x // c"),
            QStringLiteral("1002=Zie https://example.test/y // c"),
            QStringLiteral("1003=Regel een|Regel twee\\nDrie\\tTab\\r"),
            QStringLiteral("1004=Spaties   \t"),
            QStringLiteral("1005="),
            QStringLiteral("1006=Eerste"),
            QStringLiteral("1006=Tweede"),
            QStringLiteral("1008=niet geregistreerd"),
            QStringLiteral("1011=*IVO en IMDB"),
            QStringLiteral("1012=IMDB waardering"),
            QStringLiteral("1013=&Naam:"),
            QStringLiteral("1014=Opslaan als..."),
            QStringLiteral("1015=Tekst met 2000=binnen"),
            QStringLiteral("1016=Extra %s%s%s"),
            QStringLiteral("1017=Kapot %n %s"),
            QStringLiteral("2000=Engels"),
            QStringLiteral("4309=Na %d dagen back-up %s gemaakt..."),
            QStringLiteral("4310=Back-up %s gemaakt na de upgrade..."),
            QStringLiteral("30065=Controleren"),
            QStringLiteral("1018=Niet 30070=binnen een regel"),
        })));
    }

    TempTree tree;
    LanguageTable table;
};

TEST_F(LanguageFileTest, ReadingRules)
{
    writeDutch();
    table.SelectLanguage(1);
    // If the file was not loaded, every comparison below would run against English, so the test
    // stops here.
    ASSERT_EQ(table.GetCurrentLanguage(), 1);
    EXPECT_TRUE(table.IsNotEnglish());
    struct Case
    {
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {1000, "Films"},
        {1001, "Zie http://example.test/x // c"},
        {1002, "Zie https://example.test/y // c"},
        {1003, "Regel een\r\nRegel twee\nDrie\tTab"}, // the final "\r" is white space
        {1004, "Spaties"},
        {1005, "English only"},                        // empty: English
        {1006, "Eerste"},                              // first key wins
        {1008, "???"},
        {1011, "KIVO en IMDB"},
        {1012, "IMDb waardering"},
        {2000, "binnen"},                              // a key is found anywhere in the text
        // The program's own texts, with five digits at the start of a line.
        {ProgramText::CheckKey, "Controleren"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.GetText(c.number), QString::fromUtf8(c.expected)) << c.number;
    // A five-digit key inside a line is no key.
    EXPECT_NE(table.GetText(ProgramText::KeyAccepted), QStringLiteral("binnen een regel"));
    // Stripping also works on translated texts: "&Naam:" gives "Naam" and "Opslaan als..." gives
    // "Opslaan als".
    EXPECT_EQ(table.GetText(1013, true), QStringLiteral("Naam"));
    EXPECT_EQ(table.GetText(1014, true), QStringLiteral("Opslaan als"));
    // GetEnglishText does not depend on the chosen language.
    EXPECT_EQ(table.GetEnglishText(1000), QStringLiteral("Movies"));
}

// The second argument names the placeholders the caller will fill, in their order. A translation
// is used only when its own sequence is the same, since values put into the wrong places would
// give a wrong message.
TEST_F(LanguageFileTest, FormatTextsFallBackToEnglish)
{
    writeDutch();
    table.SelectLanguage(1);
    // Placeholders in another order, extra ones, or "%n": English.
    EXPECT_EQ(table.GetFormatText(4309, QStringLiteral("%s%d")),
              QStringLiteral("Created automatic backup %s after %d days..."));
    // The Dutch 1016 holds "%s%s%s" where one "%s" is expected, and 1017 holds a "%n", so both
    // give the English text.
    EXPECT_EQ(table.GetFormatText(1016, QStringLiteral("%s")), QStringLiteral("Value %s"));
    EXPECT_EQ(table.GetFormatText(1017, QStringLiteral("%s")), QStringLiteral("Value %s"));
    // The Dutch text has exactly one "%s", as asked, so the translation is used.
    EXPECT_EQ(table.GetFormatText(4310, QStringLiteral("%s")), QStringLiteral("Back-up %s gemaakt na de upgrade..."));
    EXPECT_EQ(table.GetFormatText(1008, QStringLiteral("%s")), QStringLiteral("???"));

    EXPECT_EQ(table.FormatText(4309, QStringLiteral("%s%d"), {QStringLiteral("b.dat"), 7}),
              QStringLiteral("Created automatic backup b.dat after 7 days..."));
    // The "%n" comes in as a value, not as part of the text. It is put in as it is and not read
    // again as a placeholder.
    EXPECT_EQ(table.FormatText(1017, QStringLiteral("%s"), {QStringLiteral("%n")}), QStringLiteral("Value %n"));
    EXPECT_EQ(table.FormatText(4310, QStringLiteral("%s"), {QStringLiteral("c.dat")}),
              QStringLiteral("Back-up c.dat gemaakt na de upgrade..."));
}

// The three files are UTF-8 without a byte order mark, UTF-8 with one, and UTF-16 little-endian
// with one. The letters outside ASCII would come out wrong if the encoding were misjudged.
// Positions 3, 16 and 19 belong to German, French and Russian.
TEST_F(LanguageFileTest, EncodingsOfTranslationFiles)
{
    tree.writeFile(QStringLiteral("German.lng"), QStringLiteral("1000=Filme äöü\n").toUtf8());
    tree.writeFile(QStringLiteral("French.lng"), Utf8WithBom(QStringLiteral("1000=Films é\r\n")));
    tree.writeFile(QStringLiteral("Russian.lng"), Utf16LeWithBom(QStringLiteral("1000=Фильмы\r\n")));
    const struct
    {
        int language;
        const char* expected;
    } cases[] = {{3, "Filme äöü"}, {16, "Films é"}, {19, "Фильмы"}};
    for (const auto& c : cases) {
        table.SelectLanguage(c.language);
        EXPECT_EQ(table.GetCurrentLanguage(), c.language);
        EXPECT_EQ(table.GetText(1000), QString::fromUtf8(c.expected)) << c.language;
    }
}

// A choice that cannot be carried out changes nothing. Dutch is selected first, so that staying at
// 1 can be told apart from falling back to English at 0.
TEST_F(LanguageFileTest, MissingOrEmptyFileKeepsTheCurrentLanguage)
{
    writeDutch();
    // The file exists but holds no bytes, which counts as not loaded, the same as a file that is
    // absent.
    tree.writeFile(QStringLiteral("Korean.lng"), QByteArray());
    table.SelectLanguage(1);
    table.SelectLanguage(34); // empty file
    EXPECT_FALSE(table.IsLanguageLoaded(34));
    table.SelectLanguage(15); // no file
    EXPECT_FALSE(table.IsLanguageLoaded(15));
    // The valid positions are 0 to 34, so -1 and 35 lie just outside on either side.
    table.SelectLanguage(-1);
    table.SelectLanguage(35);
    EXPECT_FALSE(table.IsLanguageLoaded(35));
    EXPECT_EQ(table.GetCurrentLanguage(), 1);
    // English needs no file, so going back to it works even after the failed choices.
    table.SelectLanguage(0);
    EXPECT_EQ(table.GetCurrentLanguage(), 0);
    EXPECT_EQ(table.GetText(1000), QStringLiteral("Movies"));
}

TEST_F(LanguageFileTest, SelectingReadsTheFileAgain)
{
    writeDutch();
    table.SelectLanguage(1);
    tree.writeFile(QStringLiteral("Dutch.lng"), QByteArray("1000=Speelfilms\n"));
    // Dutch is already the current language, and selecting it again must still read the changed
    // file.
    table.SelectLanguage(1);
    EXPECT_EQ(table.GetText(1000), QStringLiteral("Speelfilms"));
    // 1006 stood only in the first file and has no English, so an empty text shows that the new
    // file replaced the old texts instead of being merged into them.
    EXPECT_EQ(table.GetText(1006), QString()); // the old texts are gone
}

// Every language has a file whose text 1000 names its position.
class LanguageChoiceTest : public LanguageFileTest
{
protected:
    // The base constructor has already set the folder and the English texts. The loop starts at 1
    // because position 0 is English, which has no file.
    LanguageChoiceTest()
    {
        for (int position = 1; position < LanguageTable::LanguageCount; ++position) {
            const QString name = QString::fromUtf16(GetInterfaceLanguage(position)->fileName);
            // For position 6 the file holds "1000=6", so text 1000 tells which file was really
            // read, not only which position was stored.
            tree.writeFile(name + QStringLiteral(".lng"), QStringLiteral("1000=%1\n").arg(position).toUtf8());
        }
    }
};

// The rows give a primary and a sub language identifier. The sub identifier separates the two
// kinds of Portuguese, 25 and 6, but both Chinese rows give 21. 0x0404 is a whole identifier where
// only the primary part belongs; it matches nothing and gives English.
TEST_F(LanguageChoiceTest, WindowsIdentifiersAsWindowsChose)
{
    const struct
    {
        int primary, sub, expected;
    } cases[] = {
        {22, 2, 25}, {22, 1, 6}, {19, 1, 1}, {7, 1, 3}, {4, 1, 21}, {4, 2, 21},
        {26, 1, 9},  // Serbian shares Croatian's identifier
        {0x0404, 0, 0}, {24, 1, 0}, {9, 1, 0},
    };
    for (const auto& c : cases) {
        // Starting from German makes an expected 0 a real change: an identifier without a match
        // must switch to English and not leave the current language in place.
        table.SelectLanguage(3);
        table.SelectLanguageForLangId(c.primary, c.sub);
        EXPECT_EQ(table.GetCurrentLanguage(), c.expected) << c.primary << "/" << c.sub;
    }
}

// Unlike the identifiers above, a locale separates Chinese by script and territory: zh_HK gives
// 29, but zh_Hans_HK gives 21 because the named script wins. Serbian and Romanian get positions of
// their own, both forms of Norwegian share 14, and a language without a translation, such as
// sw_KE, gives 0.
TEST_F(LanguageChoiceTest, LocaleChoosesItsLanguage)
{
    const struct
    {
        const char* locale;
        int expected;
    } cases[] = {
        {"pt_BR", 6}, {"pt_PT", 25}, {"pt_AO", 25}, {"zh_CN", 21}, {"zh_SG", 21}, {"zh_TW", 29},
        {"zh_HK", 29}, {"zh_Hant", 29}, {"zh_Hans_HK", 21}, {"sr", 22}, {"sr_Latn_RS", 22}, {"hr_HR", 9},
        {"ro_RO", 31}, {"ko_KR", 34}, {"nb_NO", 14}, {"nn_NO", 14}, {"de_AT", 3}, {"nl_BE", 1},
        {"en_US", 0}, {"en_GB", 0}, {"C", 0}, {"sw_KE", 0},
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        // The mapping is checked by itself first and then through the table, so a failure shows
        // whether the mapping or the loading went wrong.
        EXPECT_EQ(InterfaceLanguageForLocale(locale), c.expected) << c.locale;
        table.SelectLanguage(3);
        table.SelectLanguageForLocale(locale);
        EXPECT_EQ(table.GetCurrentLanguage(), c.expected) << c.locale;
        // Position 0 has no file, and its text 1000 is "Movies" from the fixture, so the
        // comparison with the position holds only above 0.
        if (c.expected > 0) {
            EXPECT_EQ(table.GetText(1000), QString::number(c.expected));
        }
    }
}

// TranslateObject finds the place for the text by property name: "text" if the object has it, else
// "title", else "windowTitle". Any QObject can therefore stand for a control.
TEST_F(LanguageFileTest, TranslatesControlsByTheirTextProperty)
{
    writeDutch();
    table.SelectLanguage(1);
    TextControl label;
    table.TranslateObject(&label, 1013, true);
    EXPECT_EQ(label.m_text, QStringLiteral("Naam"));
    TitledControl group;
    table.TranslateObject(&group, 1011); // no "*IVO" or "IMDB" replacement here
    EXPECT_EQ(group.m_title, QStringLiteral("*IVO en IMDB"));
    // A plain QObject declares none of these properties. Qt then stores "windowTitle" as a dynamic
    // property, which is read back here by name.
    QObject window;
    table.TranslateObject(&window, 1000);
    EXPECT_EQ(window.property("windowTitle").toString(), QStringLiteral("Films"));

    // A number without English takes the control's text as its English.
    TextControl own;
    own.m_text = QStringLiteral("Own caption");
    // 1009 has neither a Dutch nor an English text, so the caption is learned as English and
    // written back unchanged, even though Dutch is selected.
    table.TranslateObject(&own, 1009);
    EXPECT_EQ(table.GetEnglishText(1009), QStringLiteral("Own caption"));
    EXPECT_EQ(own.m_text, QStringLiteral("Own caption"));
    // An unregistered number leaves the control alone.
    table.TranslateObject(&own, 1008);
    EXPECT_EQ(own.m_text, QStringLiteral("Own caption"));
}

TEST(LanguageTable, FlagsOfThePositions)
{
    LanguageTable table;
    EXPECT_EQ(table.GetLanguageCount(), 35);
    EXPECT_EQ(table.GetLanguageFlagId(0), QStringLiteral("IDP_FLAG_USA"));
    EXPECT_EQ(table.GetLanguageFlagId(29), QStringLiteral("IDP_FLAG_TAIWAN"));
    EXPECT_EQ(table.GetLanguageFlagId(34), QStringLiteral("IDP_FLAG_SOUTH_KOREA"));
    // A position past the last one gives an empty flag name, not an error.
    EXPECT_EQ(table.GetLanguageFlagId(35), QString());
    // English counts as loaded from the start; other languages only once their file has been read.
    EXPECT_TRUE(table.IsLanguageLoaded(0));
    EXPECT_FALSE(table.IsLanguageLoaded(1));
}

// One thread switches between English and Dutch while this one looks up the same text. Each lookup
// must give one complete text of either language, never an empty or mixed one.
TEST_F(LanguageFileTest, LookupsWhileTheLanguageChanges)
{
    // The file is complete before the second thread starts, so each of its switches to Dutch reads
    // the same content.
    writeDutch();
    std::thread switcher([this] {
        for (int i = 0; i < 50; ++i)
            table.SelectLanguage(i % 2);
    });
    for (int i = 0; i < 2000; ++i) {
        const QString text = table.GetText(1000);
        ASSERT_TRUE(text == QStringLiteral("Movies") || text == QStringLiteral("Films")) << text.toStdString();
    }
    switcher.join();
}

} // namespace

#include "LanguageTableTest.moc"
