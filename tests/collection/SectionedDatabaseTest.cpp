// The old sectioned form of the database file: its sections and list
// lines, the record layout of each version, the record separator of newer
// files, and the cursor that walks the lines.
#include "collection/DatabaseLoader.h"
#include "collection/MovieStore.h"
#include "collection/SectionedDatabase.h"
#include "tests/collection/support/DatabaseTestSupport.h"

namespace {
// Notation plus U+241D for the record separator (character 29).
QString SectionedText(const QString& notation)
{
    // The record mark is replaced in the text that DbTextFromNotation returns, so the mark has to
    // come through that call unchanged.
    QString text = DbTextFromNotation(notation);
    text.replace(QChar(0x241D), QChar(29));
    return text;
}

// These sections close a file after its movies. "Actor A|nm1" carries a name and a key, the spaces
// around "Actor B" are there to be trimmed, and an empty line ends each list.
QString People(int version)
{
    QString people = QStringLiteral("[Actors]\nActor A|nm1\n  Actor B  \n\n[Directors]\nD0\n\n[Writers]\nW0\n\n");
    // A version 51 file therefore loads no composers, while a version 60 file loads C0 as its only
    // one.
    if (version >= 53)
        people += QStringLiteral("[SoundtrackWriters]\nC0\n\n");
    return people + QStringLiteral("[TheEnd]\n");
}
} // namespace

// Load takes the whole path through the disk: the text is written to the database path and read
// back by LoadDatabaseFile into the shared store, which the tests then check through s.
class SectionedDatabaseTest : public DatabaseTest
{
protected:
    DatabaseLoadResult Load(const QString& notation)
    {
        WriteBytes(DatabasePath(), DbFileBytes(SectionedText(notation)));
        DatabaseLoadRequest request;
        request.path = DatabasePath();
        // The answer is fixed and the call is counted, so a test can tell whether the loader asked
        // at all.
        request.askRatingQuestion = [this] {
            ++questionsAsked;
            return RatingAnswer::PersonalRatings;
        };
        return LoadDatabaseFile(request);
    }

    // Load does not reset this count, so after several loads in one test it holds their total.
    int questionsAsked = 0;
    MovieStore& s = Store();
};

// A full record takes ten lines, the title line included. The "#" record is a single line that
// makes a free slot, and "Second" has nine empty lines after its title. Reading ten lines for "#"
// as well would swallow "Second", so the three slots checked below also prove the line count.
TEST_F(SectionedDatabaseTest, Version51FileWithListsAndOneFullRecord)
{
    const QString file = QStringLiteral(
                             "[V51]\n"
                             "[Custom Genres]\nAnime\n  Spaced  \n\nIgnored\n"
                             "[Custom Languages]\nKlingon\n\n"
                             "[Groups]\n  Bond|007  \nTrilogy\n\n"
                             "[Movies]\n"
                             "The Movie|Aka|Studio|0\n"
                             "1999;0;120;US;5;3;@4;C:\\m.mkv;2;4;3;11;1;2;42;0\n"
                             "DA;tt0123;20230115;PG;1;;1999;t;20230201\n"
                             "cLEG;7;O01\n"
                             "0,1|Hero|Pilot\n"
                             "Line one<br/>Line two\n"
                             "Note\n"
                             "Bob/20230301\n"
                             "4B-50-7D3-0-0-E-G-100-200-72\n"
                             "Shelf|Box\n"
                             "#\n"
                             "Second|||\n\n\n\n\n\n\n\n\n\n")
                         + People(51);
    const DatabaseLoadResult result = Load(file);
    ASSERT_EQ(result.status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(result.version, 51);
    // A successful load of this form leaves the database marked as changed.
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_EQ(questionsAsked, 0);

    // The empty line ends the genre list, so "Ignored" is skipped and entry 2 stays empty. Custom
    // genres keep their outer spaces, unlike the group and actor names.
    EXPECT_EQ(s.customGenres[0], QStringLiteral("Anime"));
    EXPECT_EQ(s.customGenres[1], QStringLiteral("  Spaced  "));
    EXPECT_EQ(s.customGenres[2], QString());
    EXPECT_EQ(s.customLanguages[0], QStringLiteral("Klingon"));
    ASSERT_EQ(s.collectionNames.size(), 2);
    EXPECT_EQ(s.collectionNames[0], QStringLiteral("Bond"));
    EXPECT_EQ(s.collectionSortNames[0], QStringLiteral("007"));
    // Groups get ids from 999999 upwards in list order. The 0 that ends the title line is an index
    // into that list, so the movie's collection id below becomes 999999.
    EXPECT_EQ(s.collectionIds[0], 999999u);
    EXPECT_EQ(s.collectionIds[1], 1000000u);
    ASSERT_EQ(s.actorNames.size(), 2);
    EXPECT_EQ(s.actorKeys[0], QStringLiteral("nm1"));
    EXPECT_EQ(s.actorNames[1], QStringLiteral("Actor B"));
    EXPECT_EQ(s.directorNames.size(), 1);
    EXPECT_EQ(s.writerNames.size(), 1);
    EXPECT_EQ(s.composerNames.size(), 0);

    ASSERT_EQ(s.SlotCount(), 3);
    EXPECT_EQ(s.title[0], QStringLiteral("The Movie"));
    EXPECT_EQ(s.alsoKnownAs[0], QStringLiteral("Aka"));
    EXPECT_EQ(s.collectionId[0], 999999u);
    EXPECT_EQ(s.runningTime[0], 120u);
    EXPECT_EQ(s.location[0], QStringLiteral("C:\\m.mkv"));
    EXPECT_EQ(s.movieId[0], 42u);
    EXPECT_EQ(s.writers[0], QStringLiteral("0"));
    // 260 is 256 + 4, and the 256 is the added play, as plays are counted from bit 8 upwards.
    EXPECT_EQ(s.flags[0], 260u); // one play added: played, but no play count
    EXPECT_EQ(s.imdbId[0], QStringLiteral("0123"));
    EXPECT_EQ(s.price[0], 1999u);
    // The single field "cLEG" holds both the formats "cL" and the languages "EG", and the loader
    // has to split it.
    EXPECT_EQ(s.audioFormats[0], QStringLiteral("cL"));
    EXPECT_EQ(s.audioLanguages[0], QStringLiteral("EG"));
    EXPECT_EQ(s.awards[0], QStringLiteral("O01"));
    EXPECT_EQ(s.cast[0], QStringLiteral("0,1"));
    // The loader adds the closing bar, which the line in the file does not have.
    EXPECT_EQ(s.characters[0], QStringLiteral("Hero|Pilot|"));
    EXPECT_EQ(s.plot[0], QStringLiteral("Line one\r\nLine two"));
    EXPECT_EQ(s.comments[0], QStringLiteral("Note"));
    EXPECT_EQ(s.loan[0], QStringLiteral("Bob/20230301"));
    // The rating is hexadecimal: 4B is 4 * 16 + 11 = 75. The file size 200 on the same line is
    // read as decimal.
    EXPECT_EQ(s.imdbRating[0], 75u);
    EXPECT_EQ(s.medium[0], 3u);
    EXPECT_EQ(s.subtitleLanguages[0], QStringLiteral("G"));
    EXPECT_EQ(s.fileSize[0], 200u);
    EXPECT_EQ(s.scores[0], 0u);
    EXPECT_EQ(s.customField1[0], QStringLiteral("Shelf"));
    EXPECT_EQ(s.customField2[0], QStringLiteral("Box"));
    EXPECT_EQ(s.title[1], QString());
    EXPECT_EQ(s.title[2], QStringLiteral("Second"));
    // The free slot takes up a number too, so the movie in slot 2 gets 3 and not 2.
    EXPECT_EQ(s.runningNumber[2], 3u);
}

// With a separator line before each record the loader can find the next record without counting
// lines. The stray line after "#" must be passed over, and "Third" must still load whole into slot
// 2.
TEST_F(SectionedDatabaseTest, RecordSeparatorsFromVersion52)
{
    // Fourteen field separators put the 7 in the fifteenth field, the movie id, where the version
    // 51 record has its 42.
    const QString record = QStringLiteral("␞␞␞␞␞␞␞␞␞␞␞␞␞␞7\n\n\n\n\n\n\n\n\n");
    const QString file = QStringLiteral("[V60]\n[Groups]\n\n[Movies]\n␝\nFirst␞␞␞-1\n") + record
                         + QStringLiteral("␝\n#\nStray line\n␝\nThird␞␞␞-1\n") + record + People(60);
    ASSERT_EQ(Load(file).status, DatabaseLoadStatus::Loaded);
    ASSERT_EQ(s.SlotCount(), 3);
    EXPECT_EQ(s.title[0], QStringLiteral("First"));
    EXPECT_EQ(s.movieId[0], 7u);
    EXPECT_EQ(s.title[1], QString());
    EXPECT_EQ(s.title[2], QStringLiteral("Third"));
    EXPECT_EQ(s.movieId[2], 7u);
    ASSERT_EQ(s.composerNames.size(), 1);
    EXPECT_EQ(s.composerNames[0], QStringLiteral("C0"));
}

// The rows show how the record grew: 20 adds the note before the loan, 44 a line before the cast,
// and 45 the rating line before the custom fields. A line too many or too few shifts the later
// values, so comparing them joined shows a wrong layout at once.
TEST_F(SectionedDatabaseTest, RecordLinesByVersion)
{
    struct Row
    {
        int version;
        const char* lines; // the record after its title line
        const char* expected; // plot ~ comments ~ loan ~ custom field 1 ~ IMDb rating
    };
    const Row rows[] = {
        // Before 20 a loan without a date gets the date 00000000.
        {12, "\n\n0\nplot\nloan\ncf\n", "plot~~loan/00000000~cf~0"},
        {20, "\n\n0\nplot\nnote\nloan\ncf\n", "plot~note~loan~cf~0"},
        {44, "\n\naudio\n0\nplot\nnote\nloan\ncf\n", "plot~note~loan~cf~0"},
        {45, "\n\naudio\n0\nplot\nnote\nloan\n4B\ncf\n", "plot~note~loan~cf~75"},
    };
    for (const Row& row : rows) {
        const QString file = QStringLiteral("[V%1]\n[Movies]\nM\n").arg(row.version) + QString::fromUtf8(row.lines)
                             + QStringLiteral("[Actors]\nA\n\n[Directors]\n\n[Writers]\n\n[TheEnd]\n");
        ASSERT_EQ(Load(file).status, DatabaseLoadStatus::Loaded) << row.version;
        ASSERT_EQ(s.SlotCount(), 1) << row.version;
        const QString got = QStringList{s.plot[0], s.comments[0], s.loan[0], s.customField1[0],
                                        QString::number(s.imdbRating[0])}
                                .join(u'~');
        EXPECT_EQ(got, QString::fromUtf8(row.expected)) << row.version;
    }
}

// "Ã©" is what the two UTF-8 bytes of "é" look like when read as Latin-1. The same people are
// loaded under three versions, so only the version number can cause the differences.
TEST_F(SectionedDatabaseTest, PeopleSectionsByVersion)
{
    // Before 50 the directors run up to "[TheEnd]", over the writers' marker.
    const QString people = QStringLiteral("[Actors]\nÃ©mile\n\n[Directors]\nRenÃ©\n[Writers]\nW0\n\n[TheEnd]\n");
    ASSERT_EQ(Load(QStringLiteral("[V26]\n[Movies]\n") + people).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(questionsAsked, 0);
    // Before 27 actors and directors are repaired.
    EXPECT_EQ(s.actorNames[0], QStringLiteral("émile"));
    // The three names are René, the marker "[Writers]" and W0; the empty line adds none. W0 is
    // read again as a writer, since the writers' section is still found by its marker.
    ASSERT_EQ(s.directorNames.size(), 3);
    EXPECT_EQ(s.directorNames[0], QStringLiteral("René"));
    EXPECT_EQ(s.directorNames[1], QStringLiteral("[Writers]"));
    EXPECT_EQ(s.writerNames.size(), 1);

    ASSERT_EQ(Load(QStringLiteral("[V50]\n[Movies]\n") + people).status, DatabaseLoadStatus::Loaded);
    // From version 27 on the names are taken as they stand, and from 50 on the directors stop at
    // the writers' marker.
    EXPECT_EQ(s.actorNames[0], QStringLiteral("Ã©mile"));
    EXPECT_EQ(s.directorNames.size(), 1);

    // The rating question comes with files before 25.
    ASSERT_EQ(Load(QStringLiteral("[V24]\n[Movies]\n") + people).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(questionsAsked, 1);
}

TEST_F(SectionedDatabaseTest, HeaderVersion)
{
    struct Row
    {
        const char* text;
        int version;
    };
    // Zero means that the text has no usable header. The header must open the text, so one on the
    // second line does not count, but it needs no line end after it.
    const Row rows[] = {
        {"[V51]\r\n", 51},
        {"[V30]", 30},
        {"x]\r\n[V51]\r\n", 0},
        {"no header", 0},
        {"[Vx]", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SectionedFormVersion(QString::fromUtf8(row.text)), row.version) << row.text;
}

// SeekMarker moves to the line after the marker, and SetSectionEnd sets the bound that NextLine
// must not cross. Lines come without their CR LF.
TEST_F(SectionedDatabaseTest, CursorStaysInsideItsSection)
{
    const QString text = QStringLiteral("[A]\r\none\r\ntwo\r\n[B]\r\nthree\r\n");
    SectionCursor cursor(text);
    cursor.SeekMarker(u"[A]");
    cursor.SetSectionEnd(u"[B]");
    EXPECT_EQ(cursor.NextLine().toString(), QStringLiteral("one"));
    EXPECT_EQ(cursor.NextLine().toString(), QStringLiteral("two"));
    // A null line marks the end of the section; the "[B]" line itself is not handed out.
    EXPECT_TRUE(cursor.NextLine().isNull());
    EXPECT_TRUE(cursor.AtSectionEnd());

    // A missing marker acts like an empty section, so a reading loop ends at once instead of
    // taking lines from elsewhere.
    cursor.SeekMarker(u"[C]");
    EXPECT_TRUE(cursor.AtSectionEnd());
    EXPECT_TRUE(cursor.NextLine().isNull());
    EXPECT_TRUE(cursor.CurrentLine().isNull());
}

// The open store has four movies and the damaged file one, so a count of 4 proves that the load
// gave up before it replaced anything.
TEST_F(SectionedDatabaseTest, AFileWithoutItsEndMarkerIsDamaged)
{
    BuildSmallStore();
    const QString file = QStringLiteral("[V51]\n[Movies]\nM\n\n\n\n0\n\n\n\n\n\n[Actors]\nA\n");
    EXPECT_EQ(Load(file).status, DatabaseLoadStatus::Damaged);
    EXPECT_EQ(s.SlotCount(), 4); // the open collection is kept
}
