// Lookups and changes of the configuration store on texts loaded from a file.
#include "app/SettingsStore.h"
#include "tests/app/support/IsolatedHome.h"
#include "tests/app/support/QtPrinters.h"
#include "tests/app/support/TextFixtures.h"

#include <QStringList>
#include <climits>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Each test puts a small configuration into a temporary home, calls the store's get and set
// functions and compares their results or the whole text of the store. The store reads its file at
// the first lookup or change and then works on the text in memory, so the file has to be written
// before that, and a test that needs a second file must reset the store first. Expected texts use
// CR LF, the line end the store keeps in memory.
const QString kCrLf = QStringLiteral("\r\n");

// Ends each line with CR LF, the last one too, so an expected text also checks the final line end.
// No lines give an empty text.
QString crlfLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + kCrLf;
    return text;
}

class SettingsStoreTest : public ::testing::Test
{
protected:
    // Writes kivo.cfg (UTF-16LE) into the configuration folder.
    void writeConfig(const QStringList& lines)
    {
        home.tree().writeFile(QStringLiteral("data/KIVO/kivo.cfg"), Utf16LeWithBom(crlfLines(lines)));
    }

    IsolatedHome home;
};

// The order matters: "Zoom" stands before a longer key that starts with it, "Language" occurs in
// both sections, and "OnlyHere" comes last, so a search that runs past the end of a section
// returns a wrong value instead of the default.
const QStringList kFixture = {
    QStringLiteral("[SETTINGS]"),
    QStringLiteral("Zoom = 5"),
    QStringLiteral("ZoomFactor=120"),
    QStringLiteral("Spaced =   7  \t "),
    QStringLiteral("TwoBlanks  = 3"),
    QStringLiteral("Empty = "),
    QStringLiteral("NotNumber = abc"),
    QStringLiteral("Leading = 12abc"),
    QStringLiteral("Big = 99999999999"),
    QStringLiteral("Small = -99999999999"),
    QStringLiteral("Negative = -42"),
    QStringLiteral("Quoted = \"a%5Bb%5D \\\"c\\\" \\d\""),
    QStringLiteral("Word = \"Name\""),
    QStringLiteral("Unquoted = word"),
    QStringLiteral("One = x"),
    QStringLiteral("Language = 3"),
    QStringLiteral("[ScraperOptions]"),
    QStringLiteral("Language = 9"),
    QStringLiteral("OnlyHere = 1"),
};

struct IntCase
{
    const char* section;
    const char* key;
    int expected;
};

// The default is -1, which no line of the fixture holds, so -1 means that the key was not found. A
// key that is found never gives the default: text without leading digits gives 0, "12abc" stops at
// the first letter and gives 12, and 99999999999 is clamped to INT_MAX instead of wrapping.
TEST_F(SettingsStoreTest, IntegerLookups)
{
    writeConfig(kFixture);
    const IntCase cases[] = {
        {"Settings", "Zoom", 5},             // not confused with ZoomFactor
        {"Settings", "ZoomFactor", 120},     // no blanks around "="
        {"settings", "zoom", 5},             // section and key without case
        {"Settings", "Spaced", 7},           // blanks and tab after "=" and at the end
        {"Settings", "TwoBlanks", -1},       // two blanks before "=": not found
        {"Settings", "Empty", 0},            // empty value: 0, not the default
        {"Settings", "NotNumber", 0},
        {"Settings", "Leading", 12},
        {"Settings", "Big", INT_MAX},
        {"Settings", "Small", INT_MIN},
        {"Settings", "Negative", -42},
        {"Settings", "Language", 3},         // each section keeps its own key
        {"ScraperOptions", "Language", 9},
        {"Settings", "OnlyHere", -1},        // a key of the next section
        {"Settings", "Missing", -1},
        {"Paths", "Zoom", -1},               // missing section
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(GetSettingInt(QString::fromLatin1(c.section), QString::fromLatin1(c.key), -1), c.expected)
            << c.section << "/" << c.key;
}

TEST_F(SettingsStoreTest, StringLookups)
{
    writeConfig(kFixture);
    const QString fallback = QStringLiteral("fallback");
    // The stored text is "a%5Bb%5D \"c\" \d" in quotes. The outer quotes go, %5B and %5D become
    // brackets and \" becomes a quote, but the backslash before d stays because it escapes
    // nothing.
    EXPECT_EQ(GetSettingString(QStringLiteral("Settings"), QStringLiteral("Quoted"), fallback),
              QStringLiteral("a[b] \"c\" \\d"));
    EXPECT_EQ(GetSettingString(QStringLiteral("Settings"), QStringLiteral("Word"), fallback), QStringLiteral("Name"));
    // A hand-edited value without quotes keeps all its characters.
    EXPECT_EQ(GetSettingString(QStringLiteral("Settings"), QStringLiteral("Unquoted"), fallback), QStringLiteral("word"));
    // A single character without quotes is the shortest value from which code that strips quotes
    // could cut too much.
    EXPECT_EQ(GetSettingString(QStringLiteral("Settings"), QStringLiteral("One"), fallback), QStringLiteral("x"));
    EXPECT_EQ(GetSettingString(QStringLiteral("Settings"), QStringLiteral("Missing"), fallback), fallback);

    // A failed lookup must leave the caller's variable as it was, so callers can put their default
    // there beforehand. A successful one gives the text without the blanks and the tab around it.
    QString value = QStringLiteral("untouched");
    EXPECT_FALSE(GetSettingText(QStringLiteral("Settings"), QStringLiteral("Missing"), value));
    EXPECT_EQ(value, QStringLiteral("untouched"));
    EXPECT_TRUE(GetSettingText(QStringLiteral("Settings"), QStringLiteral("Spaced"), value));
    EXPECT_EQ(value, QStringLiteral("7"));
}

struct SetCase
{
    const char* name;
    QStringList before;
    QStringList after;
};

// A set removes the lines of the section that a lookup would match and puts the new line directly
// under the header. In the duplicate case "Language = 1" and "language=3" go, while "Language  =
// 4" stays, because a key with two blanks before "=" does not match.
TEST_F(SettingsStoreTest, SetReplacesInItsSectionOnly)
{
    const SetCase cases[] = {
        {"new key goes first",
         {"[Settings]", "A = 1"},
         {"[Settings]", "Language = 5", "A = 1"}},
        {"duplicate lines leave one line at the top",
         {"[Settings]", "Language = 1", "X = 2", "language=3", "Language  = 4"},
         {"[Settings]", "Language = 5", "X = 2", "Language  = 4"}},
        {"the next section's key is left alone",
         {"[Settings]", "Language = 3", "[ScraperOptions]", "Language = 9"},
         {"[Settings]", "Language = 5", "[ScraperOptions]", "Language = 9"}},
        {"missing in the section, present in the next",
         {"[Settings]", "A = 1", "[ScraperOptions]", "Language = 9"},
         {"[Settings]", "Language = 5", "A = 1", "[ScraperOptions]", "Language = 9"}},
        {"header in capitals names the same section",
         {"[SETTINGS]", "LANGUAGE = 1"},
         {"[SETTINGS]", "Language = 5"}},
        {"a longer key is not the key",
         {"[Settings]", "LanguageName = \"x\""},
         {"[Settings]", "Language = 5", "LanguageName = \"x\""}},
        {"missing section is appended after one empty line",
         {"[Paths]", "P = 1"},
         {"[Paths]", "P = 1", "", "[Settings]", "Language = 5"}},
    };
    for (const SetCase& c : cases) {
        // Without the reset the store would keep the text of the previous case and never read the
        // new file. The set below is what triggers the load.
        ResetSettingsStore();
        writeConfig(c.before);
        SetSettingInt(QStringLiteral("Settings"), QStringLiteral("Language"), 5);
        EXPECT_EQ(SettingsStoreText(), crlfLines(c.after)) << c.name;
    }
}

// New keys go to the top of their section, so C ends up above A although it was set later. The
// empty line before [Paths] was added when that section was appended, and it stays in place when
// [Settings] grows.
TEST_F(SettingsStoreTest, SetOnEmptyStoreBuildsSections)
{
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("A"), 1);
    EXPECT_EQ(SettingsStoreText(), QStringLiteral("[Settings]\r\nA = 1\r\n"));
    SetSettingInt(QStringLiteral("Paths"), QStringLiteral("B"), -2);
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("C"), 3);
    EXPECT_EQ(SettingsStoreText(), crlfLines({"[Settings]", "C = 3", "A = 1", "", "[Paths]", "B = -2"}));
}

TEST_F(SettingsStoreTest, HeaderWithoutLineEndGetsOne)
{
    // Raw bytes are needed here, as writeConfig would end the header line properly. The rest of
    // the header's line counts as its first entry, so "A = 1" is found and replaced.
    home.tree().writeFile(QStringLiteral("data/KIVO/kivo.cfg"), QByteArray("[Settings]A = 1\n"));
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("A"), 2);
    EXPECT_EQ(SettingsStoreText(), crlfLines({"[Settings]", "A = 2"}));
}

// A value such as "[Settings]" must not look like a section header in the stored text, which is
// why brackets are written as %5B and %5D. The path ends in a backslash, the character that also
// introduces an escaped quote, and must still be read back whole.
TEST_F(SettingsStoreTest, StringsRoundTripEscaped)
{
    const QString values[] = {
        QString(), QStringLiteral("a"), QStringLiteral("[Settings]"), QStringLiteral("say \"hi\""),
        QStringLiteral("C:\\films\\"), QStringLiteral("日本語 ünïcode"),
    };
    for (const QString& value : values) {
        SetSettingString(QStringLiteral("Paths"), QStringLiteral("Value"), value);
        EXPECT_EQ(GetSettingString(QStringLiteral("Paths"), QStringLiteral("Value"), QStringLiteral("?")), value);
    }
    SetSettingString(QStringLiteral("Paths"), QStringLiteral("Value"), QStringLiteral("x[y]\"z\""));
    EXPECT_EQ(SettingsStoreText(), crlfLines({"[Paths]", "Value = \"x%5By%5D\\\"z\\\"\""}));
    // "%5B" written by hand reads back as "[": the escapes are not escaped.
    SetSettingString(QStringLiteral("Paths"), QStringLiteral("Value"), QStringLiteral("%5B"));
    EXPECT_EQ(GetSettingString(QStringLiteral("Paths"), QStringLiteral("Value"), QString()), QStringLiteral("["));
}

// Both writers change the same text, so two unguarded changes at once could lose one of them.
// "Key1" is also the start of "Key10" and "Key199", so matching by prefix would show up here as
// well.
TEST_F(SettingsStoreTest, ConcurrentSettersKeepEveryKey)
{
    auto writer = [](const QString& section) {
        for (int i = 0; i < 200; ++i)
            SetSettingInt(section, QStringLiteral("Key%1").arg(i), i);
    };
    std::thread first(writer, QStringLiteral("Settings"));
    std::thread second(writer, QStringLiteral("Paths"));
    // These reads only overlap with the writers. Their results are ignored, because a key may not
    // have been written yet.
    for (int i = 0; i < 200; ++i)
        GetSettingInt(QStringLiteral("Settings"), QStringLiteral("Key%1").arg(i), 0);
    first.join();
    second.join();
    // Both threads are joined by now, so each key must be there. The default -1 lies outside 0 to
    // 199 and exposes a lost one.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("Key%1").arg(i), -1), i);
        ASSERT_EQ(GetSettingInt(QStringLiteral("Paths"), QStringLiteral("Key%1").arg(i), -1), i);
    }
}

} // namespace
