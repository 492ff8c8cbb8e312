/*
 * Checks the table of built-in English texts against fixed expectations: how many entries it has
 * and in what order, which numbers may occur, the exact wording of samples, and the characters and
 * placeholders inside each text. Tests about the table as a whole walk the raw entries, where a
 * number may occur twice, while tests about wording ask TextThatStays, which settles a repeat. The
 * tests share nothing but constants and stateless helpers, so they can run in any order. EXPECT is
 * used where the remaining checks still make sense after a failure, and ASSERT where the code
 * after it would read an empty optional or past the end of a text or table.
 */
#include "app/BuiltInEnglishTexts.h"
#include "app/SharedTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// 790 numbered texts, plus the second setting of 1070 ("Remove", then "Delete").
constexpr std::size_t kBuiltInTextEntries = 791;

// The numbers the text table registers; a text for any other number would be
// dropped by the table.
constexpr std::pair<int, int> kRegisteredRanges[] = {
    {1000, 1007}, {1009, 1009}, {1011, 1092}, {1094, 1095}, {1097, 1102}, {1104, 1108}, {1111, 1143},
    {1145, 1147}, {1149, 1155}, {1160, 1176}, {1200, 1201}, {1203, 1207}, {1209, 1230}, {1232, 1246},
    {1300, 1301}, {1304, 1304}, {1309, 1319}, {1321, 1340}, {1350, 1359}, {1361, 1364}, {1366, 1370},
    {1372, 1373}, {1375, 1397}, {1400, 1413}, {1450, 1470}, {1480, 1484}, {1500, 1508}, {1520, 1528},
    {1550, 1556}, {1600, 1603}, {1650, 1651}, {1675, 1678}, {1700, 1718}, {1800, 1818}, {1820, 1830},
    {1900, 1903}, {2000, 2058}, {2100, 2128}, {2199, 2242}, {2300, 2331}, {2350, 2371}, {2400, 2416},
    {2450, 2463}, {2500, 2518}, {2525, 2528}, {2550, 2581}, {2600, 2600}, {2700, 2703}, {2800, 2803},
    {2900, 2912}, {3000, 3000}, {3100, 3108}, {3200, 3230}, {3233, 3234}, {3237, 3282}, {3300, 3370},
    {3400, 3400}, {3500, 3510}, {3600, 3621}, {3700, 3725}, {3750, 3758}, {3800, 3801}, {3850, 3854},
    {3900, 3900}, {4000, 4032}, {4034, 4054}, {4058, 4092}, {4094, 4100}, {4102, 4107}, {4109, 4121},
    {4124, 4127}, {4150, 4154}, {4175, 4175}, {4201, 4201}, {4300, 4359}, {5000, 5012}, {5017, 5018},
    {5029, 5029}, {5034, 5035}, {5045, 5056}, {5058, 5058}, {5074, 5080}, {5082, 5083}, {5085, 5088},
    {5090, 5096}, {5098, 5103}, {5106, 5124}, {5129, 5129}, {5131, 5153}, {5155, 5162}, {5164, 5174},
    {5178, 5181}, {5183, 5183}, {5187, 5187}, {5193, 5196}, {5198, 5218}, {5221, 5230}, {5233, 5234},
    {5237, 5252}, {5254, 5256}, {5258, 5264}, {5267, 5292}, {5295, 5295}, {5297, 5300}, {5302, 5305},
    {5307, 5319}, {5400, 5407}, {5500, 5524}, {5526, 5541}, {5544, 5549}, {5556, 5588}, {5590, 5596},
    {5598, 5623}, {5625, 5704}, {5800, 5825}, {5900, 5901}, {5903, 5921}, {6000, 6008}, {6100, 6117},
    {6121, 6122}, {6124, 6141}, {6150, 6160}, {6200, 6209}, {6300, 6302}, {6310, 6310}, {6350, 6353},
    {6400, 6437}, {6500, 6507}, {6600, 6603}, {6650, 6651}, {7000, 7001}, {7100, 7104}, {7200, 7203},
    {8000, 8023}, {8050, 8051}, {8100, 8121}, {8150, 8154}, {9000, 9002},
};

// Both ends of a range count as inside, which is why a single number is written as a pair of equal
// values. For example, 1007 matches {1000, 1007} and 1009 matches {1009, 1009}, but 1008 falls in
// the gap between them and gives false.
bool IsRegistered(int number)
{
    return std::any_of(std::begin(kRegisteredRanges), std::end(kRegisteredRanges),
                       [number](const auto& range) { return number >= range.first && number <= range.second; });
}

// The text that stays for a number: the last one set.
std::optional<std::u16string_view> TextThatStays(int number)
{
    // Stays nullopt when no entry has the number, so callers can tell a missing text from an entry
    // whose text is empty.
    std::optional<std::u16string_view> found;
    // The loop must run to the end instead of returning at the first match: 1070 is set to
    // "Remove" and then to "Delete", and the later assignment has to win.
    for (const BuiltInText& entry : BuiltInEnglishTexts()) {
        if (entry.number == number)
            found = entry.text;
    }
    return found;
}

// Narrow copy for readable failure messages and regex checks; every text is ASCII.
std::string Narrow(std::u16string_view text)
{
    // Each char16_t becomes one char, so positions and length match the original. A character that
    // does not fit in a char would lose its upper bits: U+0125 would turn into '%' (0x25). The
    // ASCII rule is therefore tested on the original text and not on this copy.
    return std::string(text.begin(), text.end());
}

// The table's format check: each placeholder of the caller's list is found
// after the previous one.
bool HoldsPlaceholdersInOrder(std::u16string_view text, const std::vector<std::u16string_view>& pieces)
{
    // Marks where the next search begins. In "Created automatic backup %s after %d days..." the
    // list {"%s", "%d"} finds "%s" at 25, moves on to 27 and finds "%d" at 34, so the result is
    // true. With the list reversed, "%d" is found at 34 and no "%s" follows from 36 on, so the
    // result is false.
    std::size_t from = 0;
    for (std::u16string_view piece : pieces) {
        const std::size_t at = text.find(piece, from);
        if (at == std::u16string_view::npos)
            return false;
        // Stepping past the whole piece keeps one placeholder in the text from satisfying two
        // equal pieces of the list.
        from = at + piece.size();
    }
    // An empty list ends here at once and counts as held. Only the listed pieces are looked for,
    // so further placeholders in the text do not change the result.
    return true;
}

TEST(BuiltInEnglishTexts, HoldsEveryTextOnce)
{
    const auto texts = BuiltInEnglishTexts();
    // Counts entries, not distinct numbers. Together with the next test, which allows a single
    // repeat, 791 entries mean 790 different numbers. Adding or removing a text means changing the
    // constant too.
    EXPECT_EQ(texts.size(), kBuiltInTextEntries);
    // front() and back() are undefined on an empty table, so the test has to stop here in that
    // case.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().number, 1000);
    EXPECT_EQ(texts.back().number, 9002);
}

TEST(BuiltInEnglishTexts, NumbersRiseAndOnly1070Repeats)
{
    const auto texts = BuiltInEnglishTexts();
    std::vector<int> repeated;
    // Starts at 1 because each step looks back at the entry before it; a table with fewer than two
    // entries skips the loop.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        // Equal neighbours are accepted here, since 1070 occurs twice, and are collected below
        // instead. Because the numbers never fall, equal ones must be adjacent, so comparing
        // neighbours is enough to find every repeat.
        EXPECT_LE(texts[i - 1].number, texts[i].number) << "out of order at " << texts[i].number;
        if (texts[i - 1].number == texts[i].number)
            repeated.push_back(texts[i].number);
    }
    // Comparing the whole list also fixes how often 1070 repeats: a third entry for it would give
    // {1070, 1070} and fail.
    EXPECT_EQ(repeated, std::vector<int>{1070});
    EXPECT_EQ(TextThatStays(1070), u"Delete");
}

TEST(BuiltInEnglishTexts, EveryNumberIsRegisteredByTheTextTable)
{
    // Works in one direction only: each text needs a registered number, but a registered number
    // may go without a text.
    for (const BuiltInText& entry : BuiltInEnglishTexts())
        EXPECT_TRUE(IsRegistered(entry.number)) << entry.number;
}

TEST(BuiltInEnglishTexts, SpotChecksOfAwkwardTexts)
{
    // The samples cover spellings that are easily damaged when the table is edited: line breaks in
    // both orders, '|' separators, quotes, runs of spaces, padded placeholders such as %02d and
    // %0.2f, and a backslash. The literal for 5558 is written with two backslashes but holds one.
    const std::pair<int, std::u16string_view> cases[] = {
        {1000, u"What movie do you wanna add today?"},
        {1124, u"%d movies found and added.\n\rQuery IMDb for these movies now?"},
        {1400, u"IMDB search '%s' : found %d possible matches..."},
        {1601, u"Text files (*.txt)"},
        {3000, u"This movie is already in the database.\r\nDo you want to add it anyway?"},
        {3801, u"Provide a better search string for\r\n\r\n'%s'."},
        {4005, u"Are you sure you want to remove|\"%s\" from the database?"},
        {4008, u"Backup successfully restored. *IVO will now restart..."},
        {4034, u"Processing Media File %d/%d : \"%s\""},
        {4041, u"Merging complete.||Added %d Movies, %d Actors and %d Directors.|Skipped %d duplicate Movies."},
        {4331, u"A Hotfix for the current version %0.2f is available and will be deployed now.||%s"},
        {4347, u"N O   M A T C H E S   F O U N D"},
        {4348, u""},
        {5558, u"e.g. D:\\NEW MOVIES"},
        {5578, u"Processing actor %d/%d. Time remaining: %02d:%02d:%02d"},
        {5800, u"*IVO TV Mode Keyboard shortcuts"},
        {9002, u"Not used"},
    };
    for (const auto& [number, expected] : cases) {
        const auto text = TextThatStays(number);
        ASSERT_TRUE(text.has_value()) << number;
        EXPECT_EQ(*text, expected) << number << ": " << Narrow(*text);
    }
}

TEST(BuiltInEnglishTexts, NumbersWithoutATextAreAbsent)
{
    // 3105 is registered but has no built-in text; 1001 likewise.
    EXPECT_FALSE(TextThatStays(3105).has_value());
    // Both numbers lie inside registered ranges, {3100, 3108} and {1000, 1007}, so IsRegistered
    // accepts them while the lookup must still give nullopt.
    EXPECT_FALSE(TextThatStays(1001).has_value());
}

TEST(BuiltInEnglishTexts, BackupNoticesServeAsFormats)
{
    const auto automatic = TextThatStays(4309);
    const auto upgrade = TextThatStays(4310);
    // Both optionals are dereferenced below, so both must hold a text before the test goes on.
    ASSERT_TRUE(automatic && upgrade);
    // The order matters as well as the presence: the string comes first and the number second, so
    // a rewording that swaps them fails here.
    EXPECT_TRUE(HoldsPlaceholdersInOrder(*automatic, {u"%s", u"%d"})) << Narrow(*automatic);
    EXPECT_TRUE(HoldsPlaceholdersInOrder(*upgrade, {u"%s"})) << Narrow(*upgrade);
}

TEST(BuiltInEnglishTexts, NoTextIsCutOrLeftUnescaped)
{
    // Accepts '%', then any digits and dots, then s, d or f. Removing the matches turns
    // "%02d:%02d:%02d" into "::" and drops "%0.2f" completely, while "100%" or "%x" keeps its '%'
    // and fails the last check of the loop.
    const std::regex placeholder("%[0-9.]*[sdf]");
    for (const BuiltInText& entry : BuiltInEnglishTexts()) {
        const std::u16string_view text = entry.text;
        const std::string narrow = Narrow(text);
        // Adds the entry's number to every failure reported until the end of this pass, so the
        // checks below need not print it themselves.
        SCOPED_TRACE(entry.number);
        // Plain ASCII, plus the line breaks the texts carry as control characters.
        for (char16_t c : text)
            EXPECT_TRUE((c >= 0x20 && c < 0x7F) || c == u'\r' || c == u'\n') << int(c);
        // No escape left as a backslash sequence, and no text ending in a backslash.
        EXPECT_EQ(narrow.find("\\r"), std::string::npos) << narrow;
        // The search is case-sensitive, so the backslash before the capital N in "D:\NEW MOVIES"
        // is not taken for a leftover escape.
        EXPECT_EQ(narrow.find("\\n"), std::string::npos) << narrow;
        EXPECT_EQ(narrow.find("\\t"), std::string::npos) << narrow;
        // The emptiness test comes first because back() is undefined on an empty text.
        EXPECT_FALSE(!text.empty() && text.back() == u'\\') << narrow;
        // Quotes inside a text come in pairs.
        EXPECT_EQ(std::count(text.begin(), text.end(), u'"') % 2, 0) << narrow;
        // Line breaks come as CR LF or LF CR pairs.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != u'\r' && text[i] != u'\n')
                continue;
            // A break as the last character has no partner, and reading text[i + 1] would go past
            // the end of the view.
            ASSERT_LT(i + 1, text.size()) << narrow;
            const char16_t partner = text[i] == u'\r' ? u'\n' : u'\r';
            EXPECT_EQ(text[i + 1], partner) << narrow;
            // Skips the partner just checked. In "a\r\nb" the pair sits at 1 and 2 and the scan
            // goes on at 3; without this step the '\n' at 2 would be taken as the start of a new
            // pair and fail against 'b'.
            ++i;
        }
        // Every "%" starts a whole placeholder.
        const std::string withoutPlaceholders = std::regex_replace(narrow, placeholder, "");
        EXPECT_EQ(withoutPlaceholders.find('%'), std::string::npos) << narrow;
    }
}

// The shared text names lead to the texts they are named after: a name
// with a wrong number would show another text wherever it is used.
TEST(BuiltInEnglishTexts, SharedTextNamesLeadToTheirTexts)
{
    // Each row repeats the constant's name as a string, because a failure could otherwise show
    // only its number. A new shared text is covered only once it has a row here.
    const struct {
        const char* name;
        int number;
        std::u16string_view english;
    } cases[] = {
        {"Ok", SharedText::Ok, u"OK"},
        {"Cancel", SharedText::Cancel, u"Cancel"},
        {"NotSpecified", SharedText::NotSpecified, u"<Not specified>"},
        {"Yes", SharedText::Yes, u"Yes"},
        {"No", SharedText::No, u"No"},
        {"Default", SharedText::Default, u"Default"},
        {"Unknown", SharedText::Unknown, u"Unknown"},
        {"UnknownDate", SharedText::UnknownDate, u"Unknown."},
        {"DefaultDatabase", SharedText::DefaultDatabase, u"Default"},
        {"CustomField", SharedText::CustomField, u"Custom Field"},
        {"SpokenLanguages", SharedText::SpokenLanguages, u"Spoken Language(s)"},
        {"And", SharedText::And, u"and"},
        {"As", SharedText::As, u"as"},
        {"Voice", SharedText::Voice, u"(voice)"},
        {"Hours", SharedText::Hours, u"h"},
        {"Minutes", SharedText::Minutes, u"min"},
        {"CopyOf", SharedText::CopyOf, u"Copy of"},
        {"CertifiedFresh", SharedText::CertifiedFresh, u"Certified Fresh"},
        {"Specials", SharedText::Specials, u"Specials"},
        {"CompleteSeries", SharedText::CompleteSeries, u"Complete Series"},
        {"SeasonLabel", SharedText::SeasonLabel, u"Season:"},
        {"SeenLabel", SharedText::SeenLabel, u"Seen:"},
        {"Episodes", SharedText::Episodes, u"episodes"},
        {"AllSupportedFiles", SharedText::AllSupportedFiles, u"All Supported Files"},
        {"AllFiles", SharedText::AllFiles, u"All files"},
        {"Loading", SharedText::Loading, u"Loading..."},
        {"LoadingDatabase", SharedText::LoadingDatabase, u"Loading the database..."},
        {"Sorting", SharedText::Sorting, u"Sorting..."},
        {"HoldOn", SharedText::HoldOn, u"Hold on. Work in progress..."},
        {"Done", SharedText::Done, u"Done"},
        {"Failed", SharedText::Failed, u"Failed."},
        {"NoMatchesFound", SharedText::NoMatchesFound, u"No matches found."},
        {"NoColumnsSelected", SharedText::NoColumnsSelected,
         u"No columns selected.\n\r\n\rUse the options dialog to select some columns."},
        {"WhatsNewInVersion", SharedText::WhatsNewInVersion, u"WHAT'S NEW IN VERSION %s:"},
        {"AutomaticBackupMade", SharedText::AutomaticBackupMade, u"Created automatic backup %s after %d days..."},
        {"SelectCollectionFor", SharedText::SelectCollectionFor, u"Select collection for %s"},
        {"SearchInsideCollection", SharedText::SearchInsideCollection,
         u"You are searching inside a collection. Do you want to limit the search on the collection only or search "
         u"in all movies?"},
        {"CollectionOnly", SharedText::CollectionOnly, u"Collection only"},
        {"AllMovies", SharedText::AllMovies, u"All movies"},
        {"ShowMovieOnImdb", SharedText::ShowMovieOnImdb, u"Show Movie page on IMDb..."},
        {"ShowPersonOnImdb", SharedText::ShowPersonOnImdb, u"Show %s on IMDb..."},
        {"ImdbUpdateProgress", SharedText::ImdbUpdateProgress, u"IMDB Update Progress"},
        {"RetrievingImdbData", SharedText::RetrievingImdbData, u"Retrieving data from IMDb..."},
        {"GettingImdbExclusiveData", SharedText::GettingImdbExclusiveData, u"Getting IMDb exclusive data..."},
        {"DownloadingCastPhotos", SharedText::DownloadingCastPhotos, u"Downloading cast photos %d/%d..."},
        {"NoDetailedInformation", SharedText::NoDetailedInformation, u"No detailed information available..."},
        {"Updating", SharedText::Updating, u"Updating"},
        {"UnableToFindMovie", SharedText::UnableToFindMovie, u"Unable to find movie."},
        {"NoUniqueSelectionSkipping", SharedText::NoUniqueSelectionSkipping,
         u"No unique selection possible: skipping..."},
        {"NoMatchesSkipping", SharedText::NoMatchesSkipping, u"No matches found: skipping..."},
        {"Skipping", SharedText::Skipping, u"Skipping..."},
        {"SkippingLockedMovie", SharedText::SkippingLockedMovie, u"Skipping. Movie is Locked."},
        {"SeriesNotOnTvdb", SharedText::SeriesNotOnTvdb, u"Can't find series on TheTVDB. Skipping..."},
    };
    for (const auto& c : cases) {
        const std::optional<std::u16string_view> text = TextThatStays(c.number);
        ASSERT_TRUE(text.has_value()) << c.name << " = " << c.number << " has no English text";
        // The comparison is on the full wording, so "Unknown" and "Unknown." count as different
        // texts. On a mismatch the message gives the name, its number and the text found there,
        // which shows where a wrong number leads.
        EXPECT_EQ(*text, c.english) << c.name << " = " << c.number << ": " << Narrow(*text);
    }
}

} // namespace
