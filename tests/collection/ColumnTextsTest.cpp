// The text of every column id 0-63 for a rich and a sparse movie, with "."
// and with "," as the decimal point, plus headings and the text options.
#include "collection/ColumnTexts.h"

#include "app/AppSettings.h"
#include "app/ProcessGlobals.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/StoreTestSupport.h"

#include "app/Folders.h"

namespace {

// Fills the store with two movies and checks the text GetColumnText makes of them. The rich movie
// has a value in nearly all fields, many of them packed or coded, while the sparse one has little
// more than a title and so shows the empty and unknown texts. The table kRows holds the expected
// texts under the default settings; the later tests each change settings, views or single fields
// and look at the columns these affect. SetUp builds both movies anew for each test, so such
// changes to them do not carry over.
class ColumnTextsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Without defaults from AddMovie the sparse movie's fields stay unset, as its rows in the
        // table expect.
        Settings().UseAddMovieDefaults = 0;
        MovieStore& s = Store();
        s.actorNames = {"Keanu Reeves", "Carrie-Anne Moss"};
        s.actorKeys = {"nm0000206", "x000001"};
        // Directors, writers and composers have separate name lists, so "0" in a movie's field
        // means the first name of that field's own list.
        s.directorNames = {"Lana Wachowski", "Lilly Wachowski"};
        s.writerNames = {"Lana Wachowski"};
        s.composerNames = {"Don Davis"};
        s.tagNames = {"Cyberpunk", "Favourite"};
        s.tagIds = {4, 7};
        s.tagColors = {255, 255};
        AddCollection("Matrix Collection", 999999);
        s.customVersions[0] = "Fan Edit";

        rich = AddMovie("The Matrix & Co");
        s.year[rich] = "1999";
        s.country[rich] = "USA";
        s.runningTime[rich] = 136;
        s.genres[rich] = "AS";
        // Entries are parted by "|", and each has a name, a day and perhaps a note after the
        // backslash. Column 6 shows the first entry alone, without its note.
        s.loan[rich] = "Bob/20240501\\lent at work|Ann/20230101";
        // The second entry shows as the second actor with "(voice)" behind the name.
        s.cast[rich] = "0,10000000";
        s.characters[rich] = "Neo|Trinity";
        // The rating is in tenths, so 87 shows as 8.7; the votes are shortened, 1234567 to 1.2M.
        s.imdbRating[rich] = 87;
        s.imdbVotes[rich] = 1234567;
        s.plot[rich] = "Neo\r\nwakes up";
        s.directors[rich] = "0,1";
        // The low bits are separate yes/no marks; the number above them, here 3, is what column 60
        // shows.
        s.flags[rich] = (3 << 8) | 32 | 8 | 4 | 2;
        s.certification[rich] = "R";
        s.location[rich] = "/movies/matrix.mkv";
        s.medium[rich] = 8;
        // One letter stands for one language: "EG" is English and German, here and in the audio
        // and subtitle fields.
        s.spokenLanguages[rich] = "EG";
        // The "#D" in front gives the kind of title and is shown behind it as "(DVD title)".
        s.alsoKnownAs[rich] = "#DMatrix DVD";
        // Three codes of two decimal digits share this number: 20509 is 02, 05 and 09. Columns 17,
        // 55 and 57 each show one of them.
        s.videoFormat[rich] = 20509;
        s.imdbId[rich] = "tt0133093";
        s.discCount[rich] = 2;
        s.comments[rich] = "Great";
        s.subtitleLanguages[rich] = "G";
        s.region[rich] = 2;
        s.userRating[rich] = 90;
        s.resolution[rich] = "1920\u00D71080 (BLURAY)";
        // Two separate bits, shown by two columns: the 3D kind in 28 and the HDR kind in 52.
        s.features[rich] = 0x10 | 0x100;
        s.studio[rich] = "Warner";
        s.source[rich] = 100016;
        // In hundredths, shown as 19.99. The point stays "." even when DecimalPoint is ",", unlike
        // in the rating and file size columns.
        s.price[rich] = 1999;
        s.collectionId[rich] = 999999;
        s.customNumber[rich] = "A-12";
        s.audioFormats[rich] = "ca";
        s.audioLanguages[rich] = "EG";
        s.aspectRatio[rich] = 2;
        // In megabytes: 4300 / 1024 is 4.199, shown as 4.20 GB.
        s.fileSize[rich] = 4300;
        s.customField1[rich] = "first";
        s.customField2[rich] = "second";
        // Two codes of two digits, 03 and 01, for the frame rate and the colour.
        s.colorAndFrameRate[rich] = 301;
        // The two digits after a letter are counts: O03 gives "3 Oscars" and G01 "1 Golden Globe".
        // The 07 does not show, and a count of zero, as in B00, is left out.
        s.awards[rich] = "O0307G01B00";
        s.trailer[rich] = "https://trailer.example/603";
        s.writers[rich] = "0";
        s.composers[rich] = "0";
        // Three scores of three digits each: 185 for the audience, 193 for the critics and 073 for
        // column 47. A value above 100 is the score plus 100, so these show as 85%, 93% and 73;
        // for the critics the added 100 also brings "(Certified Fresh)".
        s.scores[rich] = 185193073;
        // Shown as "Yesterday", while the loan above shows "2 weeks", so these rows hold only
        // while the tests' today is the day after this one.
        s.lastPlayed[rich] = "20240514";
        s.top250[rich] = 17;
        s.eanUpc[rich] = "0123456789012";
        s.tagline[rich] = "Free your mind";
        s.tmdbId[rich] = "603";
        s.version[rich] = 17;
        // Tag ids, not positions: 7 is Favourite and 4 Cyberpunk, shown in this stored order. No
        // tag has the id 9, so it adds nothing to the text.
        s.tags[rich] = "7,4,9";
        s.caseType[rich] = 3;
        // The cover is found by the movie's number in six digits; the sparse movie gets no such
        // file, so its cover path is empty.
        tree->writeFile("data/Covers/000001.jpg", "cover");

        sparse = AddMovie("Plain");
        // Text after "#" is shown as it stands instead of being looked up as a country code.
        s.country[sparse] = "#XX";
    }

    int rich = -1;
    int sparse = -1;
};

// One expected text. The texts are UTF-16 so that the check mark and the multiplication sign can
// stand in them.
struct Row
{
    int column;
    bool richMovie;
    const char16_t* withDot;
    const char16_t* withComma; // nullptr: the same as with "."
};

// Texts with ShowCollections on, the list showing all movies, titles without
// collection names and no escaping.
const Row kRows[] = {
    {0, true, u"1", nullptr},
    {0, false, u"2", nullptr},
    {1, true, u"The Matrix & Co", nullptr},
    {2, true, u"1999", nullptr},
    {2, false, u"", nullptr},
    {3, true, u"United States", nullptr},
    {3, false, u"XX", nullptr},
    {4, true, u"136 minutes", nullptr},
    {4, false, u"", nullptr},
    {5, true, u"Action, Sci-Fi", nullptr},
    {6, true, u"Bob - 2 weeks", nullptr},
    {6, false, u"", nullptr},
    {7, true, u"Keanu Reeves, Carrie-Anne Moss  (voice)", nullptr},
    {8, true, u"8.7  (1.2M votes)", u"8,7  (1,2M votes)"},
    {8, false, u"", nullptr},
    {9, true, u"Neo\r\nwakes up", nullptr},
    {10, true, u"Lana Wachowski, Lilly Wachowski", nullptr},
    {11, true, u"Yesterday", nullptr},
    {11, false, u"No", nullptr},
    {12, true, u"R", nullptr},
    {13, true, u"/movies/matrix.mkv", nullptr},
    {14, true, u"Bluray", nullptr},
    {14, false, u"Unknown", nullptr},
    {15, true, u"English, German", nullptr},
    {16, true, u"Matrix DVD (DVD title)", nullptr},
    {17, true, u"H.264/MPEG-4 AVC", nullptr},
    {17, false, u"Unknown", nullptr},
    {18, true, u"tt0133093", nullptr},
    {19, true, u"   2", nullptr},
    {19, false, u"   1", nullptr},
    {20, true, u"Great", nullptr},
    {21, true, u"German", nullptr},
    {22, true, u"\u2714", nullptr},
    {22, false, u"", nullptr},
    {23, true, u"\u2714", nullptr},
    {24, true, u"Today", nullptr},
    {25, true, u"2:Europe; Middle East; South Africa", nullptr},
    {25, false, u"Unknown", nullptr},
    {26, true, u"9.0", u"9,0"},
    {26, false, u"", nullptr},
    {27, true, u"1920\u00D71080 (BLURAY)", nullptr},
    {28, true, u"3D Side By Side (SBS)", nullptr},
    {28, false, u"No", nullptr},
    {29, true, u"Warner", nullptr},
    {30, true, u"Movie Theater (AMC)", nullptr},
    {30, false, u"Unknown", nullptr},
    {31, true, u"19.99", nullptr},
    {31, false, u"", nullptr},
    {32, true, u"Matrix Collection", nullptr},
    {32, false, u"", nullptr},
    {34, true, u"A-12", nullptr},
    {35, true, u"Dolby Digital 5.1 - English  /  German", nullptr},
    {35, false, u"", nullptr},
    {36, true, u"16:9 Widescreen", nullptr},
    {36, false, u"Unknown", nullptr},
    {37, true, u"4.20 GB", u"4,20 GB"},
    {37, false, u"", nullptr},
    {38, true, u"first", nullptr},
    {39, true, u"second", nullptr},
    {40, true, u"Color", nullptr},
    {40, false, u"Unknown", nullptr},
    {41, true, u"3 Oscars, 1 Golden Globe", nullptr},
    {41, false, u"", nullptr},
    {42, true, u"https://trailer.example/603", nullptr},
    {43, true, u"\u2714", nullptr},
    {44, true, u"Lana Wachowski", nullptr},
    {45, true, u"Don Davis", nullptr},
    {46, true, u"UNSUPPORTED", nullptr},
    {47, true, u"73", nullptr},
    {47, false, u"", nullptr},
    {48, true, u"Yesterday", nullptr},
    {48, false, u"", nullptr},
    {49, true, u"17", nullptr},
    {49, false, u"", nullptr},
    {50, true, u"93% (Certified Fresh)", nullptr},
    {50, false, u"", nullptr},
    {51, true, u"0123456789012", nullptr},
    {52, true, u"HDR10", nullptr},
    {52, false, u"No", nullptr},
    {53, true, u"Free your mind", nullptr},
    {54, true, u"25", nullptr},
    {54, false, u"Unknown", nullptr},
    {55, true, u"MPEG-4", nullptr},
    {55, false, u"Unknown", nullptr},
    {56, true, u"movie/603", nullptr},
    {56, false, u"", nullptr},
    {57, true, u"10 bits", nullptr},
    {58, true, u"Fan Edit", nullptr},
    {58, false, u"", nullptr},
    {59, true, u"Favourite, Cyberpunk", nullptr},
    {59, false, u"", nullptr},
    {60, true, u"3", nullptr},
    {60, false, u"0", nullptr},
    {61, true, u"85%", nullptr},
    {61, false, u"", nullptr},
    {62, true, u"\u2714", nullptr},
    {62, false, u"", nullptr},
    {63, true, u"Bluray Case", nullptr},
    {63, false, u"Unknown", nullptr},
    {99, true, u"Missing case in GetColumnText()", nullptr},
    {-1, false, u"Missing case in GetColumnText()", nullptr},
};

TEST_F(ColumnTextsTest, EveryColumnWithEitherDecimalPoint)
{
    for (const QString& point : {QStringLiteral("."), QStringLiteral(",")}) {
        DecimalPoint = point;
        for (const Row& row : kRows) {
            const int movie = row.richMovie ? rich : sparse;
            // A row without a comma text must read the same under both decimal points, so it also
            // proves that the column ignores the setting.
            const QString expected = QString::fromUtf16(point == "," && row.withComma ? row.withComma
                                                                                        : row.withDot);
            EXPECT_EQ(GetColumnText(row.column, movie), expected)
                << "column " << row.column << (row.richMovie ? " rich" : " sparse") << " point "
                << point.toStdString();
        }
    }
}

// Keeps the table complete: a new column id below Count fails here until the rich movie has a row
// for it. CoverPath is left out because its text depends on the test's own folder.
TEST_F(ColumnTextsTest, EveryIdHasARowForTheRichMovie)
{
    QList<int> covered;
    for (const Row& row : kRows)
        if (row.richMovie)
            covered.append(row.column);
    for (int column = 0; column < ColumnId::Count; ++column) {
        if (column != ColumnId::CoverPath) {
            EXPECT_TRUE(covered.contains(column)) << column;
        }
    }
}

TEST_F(ColumnTextsTest, CoverPathIsTheMoviesOwnExistingCover)
{
    EXPECT_EQ(GetColumnText(ColumnId::CoverPath, rich), GetCoversFolder() + "/000001.jpg");
    EXPECT_EQ(GetColumnText(ColumnId::CoverPath, sparse), "");
}

TEST_F(ColumnTextsTest, NumberColumnModes)
{
    // The last argument is a width: the number is filled up with spaces on the right to four
    // characters.
    EXPECT_EQ(GetColumnText(ColumnId::Number, rich, 0, 4), "1   ");
    Settings().NumberDisplayMode = 1;
    // Mode 1 counts rows from the given position, so position 0 shows 1 although this movie's own
    // number is 2.
    EXPECT_EQ(GetColumnText(ColumnId::Number, sparse, 0), "1");
    Settings().NumberDisplayMode = 2;
    // Mode 2 shows the custom number, here without filling it up to the width of 8.
    EXPECT_EQ(GetColumnText(ColumnId::Number, rich, 0, 8), "A-12");
}

TEST_F(ColumnTextsTest, TitleShowsTheCollectionOnlyWhereCollectionsAreRows)
{
    // The last argument, true, asks for the collection's name in place of the title; the view
    // flags and ShowCollections then decide whether it is given.
    const auto title = [this] { return GetColumnText(ColumnId::Title, rich, 0, 0, false, -1, true); };
    EXPECT_EQ(title(), "Matrix Collection");
    // The flags add up from here: each check keeps those set before it, so the order of these
    // steps matters.
    Views().ShowResultRows = true;
    EXPECT_EQ(title(), "The Matrix & Co");
    Views().ResultsFiltered = true;
    EXPECT_EQ(title(), "Matrix Collection");
    Views().ShowCollectionRows = true;
    EXPECT_EQ(title(), "The Matrix & Co");
    // Clears the view flags, which brings back the state of the first check, so that the setting
    // alone makes the difference.
    Views() = MovieViews();
    Settings().ShowCollections = 0;
    EXPECT_EQ(title(), "The Matrix & Co");
}

TEST_F(ColumnTextsTest, EscapingAndLengthCut)
{
    // Qt takes a single "&" in labels and menus as the mark of a shortcut key; doubled, it is
    // drawn as one.
    EXPECT_EQ(GetColumnText(ColumnId::Title, rich, 0, 0, true), "The Matrix && Co");
    EXPECT_EQ(GetColumnText(ColumnId::Title, rich, 0, 0, false), "The Matrix & Co");
    Store().title[sparse] = "0123456789";
    // The limit counts one place more than the text may fill: 5 leaves four characters, and 11 is
    // needed for all ten.
    EXPECT_EQ(GetColumnText(ColumnId::Title, sparse, 0, 0, false, 5), "0123");
    EXPECT_EQ(GetColumnText(ColumnId::Title, sparse, 0, 0, false, 11), "0123456789");
}

TEST_F(ColumnTextsTest, SettingsThatChangeTexts)
{
    Settings().ShowDurationInHoursMinutes = 1;
    // 136 minutes are 2 * 60 + 16.
    EXPECT_EQ(GetColumnText(ColumnId::Runtime, rich), "2h 16min");
    Settings().ShowNumberOfVotes = 0;
    EXPECT_EQ(GetColumnText(ColumnId::ImdbRating, rich), "8.7");
    Settings().ShowLoanDuration = 0;
    EXPECT_EQ(GetColumnText(ColumnId::Loaned, rich), "Bob - May 1, 2024");
    // The default mode shows "Yesterday" for this movie; mode 2 shows a bare check mark and mode 1
    // a plain "Yes".
    Settings().ShowSeenMode = 2;
    EXPECT_EQ(GetColumnText(ColumnId::Seen, rich), "\u2714");
    EXPECT_EQ(GetColumnText(ColumnId::Seen, sparse), "");
    Settings().ShowSeenMode = 1;
    EXPECT_EQ(GetColumnText(ColumnId::Seen, rich), "Yes");
    // A "#" among the genres makes the movie a TV series, which changes the front of both texts
    // below.
    Store().genres[rich] += "#";
    EXPECT_EQ(GetColumnText(ColumnId::TmdbId, rich), "tv/603");
    EXPECT_EQ(GetColumnText(ColumnId::Version, rich), "TV-Series - Fan Edit");
}

// These numbers index tables of names, so one past the end must be caught before the lookup. In
// the packed fields all digits are 9, which puts every code in them out of range at once.
TEST_F(ColumnTextsTest, ValuesOutsideTheirTablesShowTheUnknownEntry)
{
    MovieStore& s = Store();
    s.medium[sparse] = 999999;
    s.region[sparse] = 13;
    s.videoFormat[sparse] = 999999; // codec 99, container 99, bit depth 99
    s.aspectRatio[sparse] = 999999;
    s.colorAndFrameRate[sparse] = 9999; // frame rate 99, colour 99
    s.caseType[sparse] = 999;
    s.source[sparse] = 99;
    for (int column : {ColumnId::Medium, ColumnId::Region, ColumnId::VideoCodec, ColumnId::AspectRatio,
                       ColumnId::FrameRate, ColumnId::Container, ColumnId::Color, ColumnId::Case,
                       ColumnId::Source, ColumnId::BitDepth})
        EXPECT_EQ(GetColumnText(column, sparse), "Unknown") << column;
}

TEST_F(ColumnTextsTest, CriticAndAudienceScores)
{
    MovieStore& s = Store();
    // The group not looked at is 999, so a wrong split of the digits would show.
    s.scores[sparse] = 999093000;
    EXPECT_EQ(GetColumnText(ColumnId::CriticsScore, sparse), "93%");
    // 159 is 59 with the added 100, but below 60 the "(Certified Fresh)" is not shown.
    s.scores[sparse] = 999159000; // certified, but below 60
    EXPECT_EQ(GetColumnText(ColumnId::CriticsScore, sparse), "59%");
    // Exactly 100 is a full score, not 0 with the added 100.
    s.scores[sparse] = 100999000;
    EXPECT_EQ(GetColumnText(ColumnId::AudienceScore, sparse), "100%");
}

TEST_F(ColumnTextsTest, Headings)
{
    Settings().CustomField1 = "Shelf";
    // The colon needs the second argument false and the third true; "No." goes without one even
    // then.
    EXPECT_EQ(GetColumnCaption(ColumnId::Title, false, true), "Title:");
    EXPECT_EQ(GetColumnCaption(ColumnId::Title, true, true), "Title");
    EXPECT_EQ(GetColumnCaption(ColumnId::Number, false, true), "No.");
    EXPECT_EQ(GetColumnCaption(ColumnId::ThreeD, false, true), "3D:");
    EXPECT_EQ(GetColumnCaption(ColumnId::ThreeD, false, false), "3D");
    EXPECT_EQ(GetColumnCaption(ColumnId::CustomField1, false, true), "Shelf:");
    // 64 is the first number past the column ids and gives an empty heading.
    EXPECT_EQ(GetColumnCaption(64, false, true), "");
}

TEST_F(ColumnTextsTest, GroupSortModesAndLanguageNames)
{
    // Modes 2 and 3 both sort by year, so IsSortInGroupsMode3 is what tells them apart.
    const int expected[] = {ColumnId::Title, ColumnId::Number, ColumnId::Year, ColumnId::Year, ColumnId::Title};
    for (int mode = 0; mode < 5; ++mode) {
        Settings().SortInGroupsMode = mode;
        EXPECT_EQ(GetSortInGroupsLevel(), expected[mode]);
        EXPECT_EQ(IsSortInGroupsMode3(), mode == 3);
    }
    Store().customLanguages[0] = "Klingon";
    EXPECT_EQ(GetLanguageName(0), "English");
    // 55 is the first custom language, entry 0 of customLanguages; 65 names no language and gives
    // an empty text.
    EXPECT_EQ(GetLanguageName(55), "Klingon");
    EXPECT_EQ(GetLanguageName(65), "");
}

} // namespace
