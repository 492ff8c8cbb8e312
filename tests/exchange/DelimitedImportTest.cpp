// The import of parsed rows into the store: what each field of the import
// field list sets (rules as a table), the cast and director lists with
// persons found or added, genres and languages as whole words, the seen,
// wish-list and own words, ids that must be digits, ratings with a decimal
// point or comma, the placeholder title, more and fewer fields than
// columns, a field filled twice, the free slots and the all-movies view.
#include "exchange/DelimitedImport.h"

#include "collection/ColumnTexts.h"
#include "collection/StoreClock.h"
#include "exchange/CollectionExport.h"

#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/exchange/support/ImportColumnChoices.h"

namespace {

// Column k of the file fills position k; the rest are not used.
ImportColumnChoices Identity()
{
    // ImportColumnChoices has more places than there are fields: with 36 columns and 32 fields,
    // columns 0 to 31 map to themselves and the last four are marked as not used.
    ImportColumnChoices columns;
    for (int k = 0; k < ImportColumnCount; ++k)
        columns[size_t(k)] = k < ImportFieldCount ? k : ImportNotUsed;
    return columns;
}

// Positions in the import's field list, used as the choice for a column. Position 25 is a second
// entry for the user rating, which is why one movie can have that field filled twice.
enum : int { PTitle = 0, PYear = 1, PRuntime = 3, PGenres = 4, PCast = 6, PImdbRating = 7, PUserRating = 8,
             PStoryline = 9, PDirectors = 10, PSeen = 11, PMedium = 14, PSpoken = 15, PImdbId = 17, PDiscs = 18,
             PComments = 19, PSubtitles = 20, PWishList = 21, POwn = 22, PDateAdded = 23, PRegion = 24,
             PUserRating2 = 25, PTmdbId = 31 };

// Runs the two stages of the import, parsing text into rows and adding the rows to the store,
// without the command and its message boxes.
class DelimitedImportTest : public StoreTest
{
protected:
    // Imports one line of the text and returns the new movie.
    int ImportLine(const QString& line, const ImportColumnChoices& columns)
    {
        // The line is split at semicolons and has no header, so its first row is already the
        // movie. A quoted cell may hold line breaks and still be one row.
        const QVector<int> added = AddImportedMovies(ParseImportRows(line, QChar(';'), false), columns);
        EXPECT_EQ(added.size(), 1);
        // The slot of the new movie. If the import added none, the failure is recorded above and
        // -1 comes back, because a function with a result cannot use ASSERT.
        return added.isEmpty() ? -1 : added.first();
    }
    int ImportValue(int position, const QString& value)
    {
        return ImportLine(QChar('"') + QString(value).replace(QChar('"'), QStringLiteral("\"\"")) + QChar('"'),
                          Columns({position}));
    }
};

TEST_F(DelimitedImportTest, EveryFieldOfTheListSetsItsMovieField)
{
    // The caption of field 28 is not fixed but comes from this setting, as the last check of the
    // test shows.
    Settings().CustomField1 = QStringLiteral("Shelf");
    // One value for each position, in list order, so that the identity mapping sends each to its
    // field. A field added to the list needs a value at its place here, or the values after it go
    // to the wrong fields.
    const QStringList values = {
        QStringLiteral("Alien"), QStringLiteral("1979"), QStringLiteral("USA"), QStringLiteral("117 min"),
        QStringLiteral("Horror, Sci-Fi"), QStringLiteral("Carl/20240101"), QStringLiteral("Sigourney Weaver as Ripley"),
        QStringLiteral("8.5"), QStringLiteral("9"), QStringLiteral("In space<br/>no one can hear"),
        QStringLiteral("Ridley Scott"), QStringLiteral("yes"), QStringLiteral("R"), QStringLiteral("Shelf 3"),
        QStringLiteral("Original DVD"), QStringLiteral("English, French"), QStringLiteral("Alien - Das unheimliche Wesen"),
        QStringLiteral("tt0078748"), QStringLiteral("2"), QStringLiteral("Director's cut<br/>and more"),
        QStringLiteral("German"), QStringLiteral("1"), QStringLiteral("Yes"), QStringLiteral("2021-03-04"),
        QStringLiteral("2:Europe; Middle East; South Africa"), QStringLiteral("7.5"), QStringLiteral("1080p"),
        QStringLiteral("A-17"), QStringLiteral("Top"), QStringLiteral("second"), QStringLiteral("5039036002532"),
        QStringLiteral("348"),
    };
    // Guards that order: if the list grows, the test stops here instead of failing further down
    // with puzzling values.
    ASSERT_EQ(values.size(), ImportFieldCount);
    QStringList quoted;
    for (const QString& value : values)
        quoted << QChar('"') + value + QChar('"');
    const int movie = ImportLine(quoted.join(QChar(';')), Identity());
    const MovieStore& s = Store();
    EXPECT_EQ(s.title[movie], QStringLiteral("Alien"));
    EXPECT_EQ(s.year[movie], QStringLiteral("1979"));
    EXPECT_EQ(s.country[movie], QStringLiteral("USA"));
    // Only the number at the start of "117 min" counts.
    EXPECT_EQ(s.runningTime[movie], 117u);
    // Genres are stored as one character each, without separators; the languages below are kept in
    // the same way.
    EXPECT_EQ(s.genres[movie], QStringLiteral("HS"));
    EXPECT_EQ(s.loan[movie], QStringLiteral("Carl/20240101"));
    ASSERT_EQ(s.actorNames.size(), 1);
    EXPECT_EQ(s.actorNames[0], QStringLiteral("Sigourney Weaver"));
    // The import knows no key for a new actor, yet an empty one is added, so that names and keys
    // stay equally long and one index serves both.
    EXPECT_EQ(s.actorKeys[0], QString());
    EXPECT_EQ(s.cast[movie], QStringLiteral("0"));
    // The text after " as " becomes the character, and only the part before it is looked up or
    // added as a person.
    EXPECT_EQ(s.characters[movie], QStringLiteral("Ripley"));
    EXPECT_EQ(s.imdbRating[movie], 85u);
    // Two columns fill the user rating; the later one wins.
    EXPECT_EQ(s.userRating[movie], 75u);
    EXPECT_EQ(s.plot[movie], QStringLiteral("In space\r\nno one can hear"));
    ASSERT_EQ(s.directorNames.size(), 1);
    EXPECT_EQ(s.directors[movie], QStringLiteral("0"));
    // The word "yes" counts as one viewing, kept above the low eight bits of the flags.
    EXPECT_EQ(s.flags[movie] >> 8, 1u);
    EXPECT_EQ(s.certification[movie], QStringLiteral("R"));
    EXPECT_EQ(s.location[movie], QStringLiteral("Shelf 3"));
    EXPECT_EQ(s.medium[movie], 1u);
    EXPECT_EQ(s.spokenLanguages[movie], QStringLiteral("EF"));
    EXPECT_EQ(s.alsoKnownAs[movie], QStringLiteral("Alien - Das unheimliche Wesen"));
    // The "tt" is dropped and the digits stay text, so the leading zeros are not lost.
    EXPECT_EQ(s.imdbId[movie], QStringLiteral("0078748"));
    EXPECT_EQ(s.discCount[movie], 2u);
    EXPECT_EQ(s.comments[movie], QStringLiteral("Director's cut\r\nand more"));
    EXPECT_EQ(s.subtitleLanguages[movie], QStringLiteral("G"));
    // Bit 2 is the wish list and bit 4 is own, together 6. "1" and "Yes" have both been accepted
    // as a yes.
    EXPECT_EQ(s.flags[movie] & 6u, 6u);
    EXPECT_EQ(s.dateAdded[movie], QStringLiteral("20210304"));
    // The number before the colon is taken, and the list of places after it is ignored.
    EXPECT_EQ(s.region[movie], 2u);
    EXPECT_EQ(s.resolution[movie], QStringLiteral("1080p"));
    EXPECT_EQ(s.customNumber[movie], QStringLiteral("A-17"));
    EXPECT_EQ(s.customField1[movie], QStringLiteral("Top"));
    EXPECT_EQ(s.customField2[movie], QStringLiteral("second"));
    EXPECT_EQ(s.eanUpc[movie], QStringLiteral("5039036002532"));
    EXPECT_EQ(s.tmdbId[movie], QStringLiteral("348"));
    EXPECT_EQ(ImportFieldCaption(20), QStringLiteral("Subtitles"));
    EXPECT_EQ(ImportFieldCaption(28), QStringLiteral("Shelf"));
}

TEST_F(DelimitedImportTest, NumbersRatingsAndIdsAsTheyAreWritten)
{
    using namespace ImportValues;
    struct Rating
    {
        const char* value;
        int tenths;
    };
    // A decimal comma counts like a decimal point (spreadsheets of many
    // countries write it).
    for (const Rating& r : {Rating{"7.8", 78}, Rating{"7,8", 78}, Rating{"7", 70}, Rating{" 8.25", 82},
                            Rating{"10", 100}, Rating{"85", 100}, Rating{"6.5/10", 65}, Rating{"7.", 70}, Rating{"", 0},
                            Rating{"n/a", 0}, Rating{".5", 5}}) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(RatingTenths(QString::fromUtf8(r.value)), r.tenths);
    }
    EXPECT_EQ(LeadingNumber(QStringLiteral("   2")), 2);
    EXPECT_EQ(LeadingNumber(QStringLiteral("142 min")), 142);
    // Reads no units: the number ends at the "h", so two hours and 22 minutes give 2.
    EXPECT_EQ(LeadingNumber(QStringLiteral("2h 22m")), 2);
    EXPECT_EQ(LeadingNumber(QStringLiteral("none")), 0);
    // Fourteen digits do not fit into an int, so the result is held at a thousand million instead
    // of overflowing.
    EXPECT_EQ(LeadingNumber(QStringLiteral("99999999999999")), 1000000000);

    // One written id and what each of the two functions makes of it; an empty string means that
    // the value is refused.
    struct Id
    {
        const char* value;
        const char* imdb;
        const char* tmdb;
    };
    // Ids become parts of web addresses: only digits are kept.
    for (const Id& id : {Id{"tt0133093", "0133093", ""}, Id{"0133093", "0133093", "0133093"},
                         Id{" tt0133093 ", "0133093", ""}, Id{"movie/603", "", "603"}, Id{"tv/1396", "", "1396"},
                         Id{"603/../../x", "", ""}, Id{"tt0133093?x=1", "", ""}, Id{"tt", "", ""},
                         Id{"", "", ""}, Id{"https://www.imdb.com/title/tt0133093/", "", ""}}) {
        SCOPED_TRACE(id.value);
        EXPECT_EQ(ImdbDigits(QString::fromUtf8(id.value)), QString::fromUtf8(id.imdb));
        EXPECT_EQ(TmdbDigits(QString::fromUtf8(id.value)), QString::fromUtf8(id.tmdb));
    }
}

TEST_F(DelimitedImportTest, GenresAndLanguagesAreFoundAsWholeWordsInListOrder)
{
    using namespace ImportValues;
    struct Case
    {
        const char* value;
        const char* genres;
    };
    // The codes come out in the order of the genre list, whatever the order in the cell: "Comedy,
    // Drama" gives "DK", with drama first. Upper and lower case do not matter. "Musical" must not
    // count as "Music" as well, and "Dramatic" must not count as "Drama".
    for (const Case& c : {Case{"Comedy, Drama", "DK"}, Case{"drama/COMEDY", "DK"}, Case{"Musical", "m"},
                          Case{"Music, Musical", "Mm"}, Case{"Sci-Fi Thriller", "TS"}, Case{"Film-Noir", "f"},
                          Case{"Custom #10", "0"}, Case{"Dramatic", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GenreCodesOf(QString::fromUtf8(c.value)), QString::fromUtf8(c.genres));
    }
    // French stands first in the cell, but English comes first in the list and so in the codes.
    EXPECT_EQ(LanguageCodesOf(QStringLiteral("French, English; japanese")), QStringLiteral("EFJ"));
    EXPECT_EQ(LanguageCodesOf(QStringLiteral("Englishman")), QString());
}

TEST_F(DelimitedImportTest, CastAndDirectorsFindOrAddTheirPersons)
{
    MovieStore& s = Store();
    // Names and keys run side by side, so a person is added to both. The key lets the length check
    // below show that the import keeps them in step.
    s.actorNames.append(QStringLiteral("Tom Hanks"));
    s.actorKeys.append(QStringLiteral("nm0000158"));
    s.directorNames.append(QStringLiteral("John Lasseter"));
    // One cast cell that mixes the separators a list may have: a bar, a comma, and a semicolon
    // followed by a line break. It is quoted because the semicolon and the line break would
    // otherwise end the cell or the row.
    const int movie = ImportLine(
        QStringLiteral("\"Tom Hanks as Woody|Tim Allen, Joan Cusack as Jessie;\r\nDon Rickles\";\"John Lasseter\""),
        Columns({PCast, PDirectors}));
    // The known actor keeps his index; a blank after a comma is no part of a name.
    ASSERT_EQ(s.actorNames.size(), 4);
    EXPECT_EQ(s.actorNames[1], QStringLiteral("Tim Allen"));
    EXPECT_EQ(s.actorNames[2], QStringLiteral("Joan Cusack"));
    EXPECT_EQ(s.actorNames[3], QStringLiteral("Don Rickles"));
    EXPECT_EQ(s.actorKeys.size(), 4);
    EXPECT_EQ(s.cast[movie], QStringLiteral("0,1,2,3"));
    // One place for each person of the cast, parted by bars. Tim Allen and Don Rickles have no
    // character, so the second and the last place are empty but still there; without them "Jessie"
    // would move to another actor.
    EXPECT_EQ(s.characters[movie], QStringLiteral("Woody||Jessie|"));
    EXPECT_EQ(s.directors[movie], QStringLiteral("0"));

    const int second = ImportLine(QStringLiteral("\"Tim Allen\";\"Lana Wachowski, Lilly Wachowski\""),
                                  Columns({PCast, PDirectors}));
    // Tim Allen was added by the first line at index 1, so he is found now and not added a second
    // time.
    EXPECT_EQ(s.cast[second], QStringLiteral("1"));
    EXPECT_EQ(s.characters[second], QString());
    // John Lasseter holds index 0, so the two new directors get 1 and 2. A comma parts two
    // persons; it does not turn one name around.
    EXPECT_EQ(s.directors[second], QStringLiteral("1,2"));
    EXPECT_EQ(s.directorNames.size(), 3);
    // An empty director value leaves the field alone; an empty cast empties it.
    const int third = ImportLine(QStringLiteral("Third;;"), Columns({PTitle, PCast, PDirectors}));
    EXPECT_EQ(s.directors[third], QString());
    EXPECT_EQ(s.cast[third], QString());
}

TEST_F(DelimitedImportTest, SeenWishListAndOwnWords)
{
    // One word, put into the seen, wish-list and own columns alike, and what each of them makes of
    // it.
    struct Case
    {
        const char* value;
        bool seen;
        bool flag; // wish list and own
        // The day stored as last watched, as eight digits; empty if the word is no date.
        const char* lastPlayed;
    };
    // A date says when the movie was watched, so it counts for seen but not as a yes for the wish
    // list or own. "11999-03-31" has a year of five digits and must be refused whole, not read as
    // 1999 from its second digit on.
    const Case cases[] = {
        {"yes", true, true, ""},       {"YES", true, true, ""},      {"1", true, true, ""},
        {"\u2714", true, true, ""},    {"no", false, false, ""},     {"0", false, false, ""},
        {"", false, false, ""},        {"2023-04-05", true, false, "20230405"},
        {"April 5, 2023", true, false, "20230405"}, {"11999-03-31", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromUtf8(c.value);
        // The store is not emptied between cases, so each case adds one more movie and the
        // returned slot picks the right one.
        const int movie = ImportLine(QStringLiteral("Title;") + value + QChar(';') + value + QChar(';') + value,
                                     Columns({PTitle, PSeen, PWishList, POwn}));
        const MovieStore& s = Store();
        // Compares the count with exactly 1 and not merely with non-zero, so a word that added
        // more than one viewing would fail.
        EXPECT_EQ((s.flags[movie] >> 8) == 1, c.seen);
        EXPECT_EQ((s.flags[movie] & 2) != 0, c.flag);
        EXPECT_EQ((s.flags[movie] & 4) != 0, c.flag);
        EXPECT_EQ(s.lastPlayed[movie], QString::fromUtf8(c.lastPlayed));
    }
}

// Every date the export writes, in the long form of the user's locale or as
// today and yesterday, imports back as the same day: also the years before
// 100 that the date forms of the languages do not take.
TEST_F(DelimitedImportTest, EveryDateTheExportWritesImportsBackAsTheSameDay)
{
    // Fixes the present at 15 March 2024, which makes two of the days below today and yesterday.
    // With the real clock those words would not be exported for any fixed day.
    SetStoreNowOverride(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    // Days on both sides of the difficult borders: years of one, two and three digits, yesterday
    // and today, and the last day that eight digits can hold.
    const char* const days[] = {"00010101", "00080120", "00991231", "01000101", "19991231",
                                "20240314", "20240315", "99991231"};
    const ExportColumns columns{{ColumnId::Title, ColumnId::Seen, ColumnId::DateAdded}, QVector<int>(ColumnId::Count, 0)};
    // The file has its columns in the order they are exported, so the first three choices name
    // title, seen and date added, and the others stay unused.
    ImportColumnChoices back;
    back.fill(ImportNotUsed);
    back[0] = PTitle;
    back[1] = PSeen;
    back[2] = PDateAdded;
    for (const char* day : days) {
        SCOPED_TRACE(day);
        ClearAllRecords();
        const int movie = AddMovie(QStringLiteral("Film"));
        Store().lastPlayed[movie] = QString::fromLatin1(day);
        Store().dateAdded[movie] = QString::fromLatin1(day);
        // 256 is one viewing, 1 shifted up by eight bits. It goes with the day in lastPlayed, so
        // the movie reads as seen on that day.
        Store().flags[movie] = 256;
        RowArray rows;
        rows.append(movie);
        const QString exported = BuildExportText(ExportFormat::Csv, rows, columns, QChar(';'));
        // Empties the store so that the dates checked below can only come from the text.
        ClearAllRecords();
        // The export writes a line of captions first, so the header is skipped here; otherwise two
        // movies would come back.
        const QVector<int> again = AddImportedMovies(ParseImportRows(exported, QChar(';'), true), back);
        ASSERT_EQ(again.size(), 1) << exported.toStdString();
        EXPECT_EQ(Store().lastPlayed[again.first()], QString::fromLatin1(day)) << exported.toStdString();
        EXPECT_EQ(Store().dateAdded[again.first()], QString::fromLatin1(day)) << exported.toStdString();
    }
    SetStoreNowOverride(std::nullopt);
}

TEST_F(DelimitedImportTest, TitlesFieldCountsAndTheColumnsThatAreNotUsed)
{
    MovieStore& s = Store();
    // An empty title keeps the placeholder, so the slot never reads as free.
    int movie = ImportLine(QStringLiteral(";1999"), Columns({PTitle, PYear}));
    EXPECT_EQ(s.title[movie], QStringLiteral("<<NO TITLE>>"));
    EXPECT_EQ(s.year[movie], QStringLiteral("1999"));
    // In the file this is four quotes: the outer two enclose the cell and the inner two stand for
    // one, so the title is a single quote character.
    movie = ImportLine(QStringLiteral("\"\"\"\""), Columns({PTitle}));
    EXPECT_EQ(s.title[movie], QStringLiteral("<<NO TITLE>>")) << "a lone quote shows as no title";
    // Fewer fields than columns: the missing ones are skipped.
    movie = ImportLine(QStringLiteral("Heat"), Columns({PTitle, PYear, PRuntime}));
    EXPECT_EQ(s.title[movie], QStringLiteral("Heat"));
    EXPECT_EQ(s.runningTime[movie], 0u);
    // Fields past the 36th are dropped; a "Not used" column or a choice
    // outside the list fills nothing.
    QString line;
    // Forty cells, v1 to v40, four more than the import has columns for.
    for (int k = 1; k <= 40; ++k)
        line += QStringLiteral("v%1;").arg(k);
    ImportColumnChoices columns;
    columns.fill(ImportNotUsed);
    columns[0] = PTitle;
    // -1 and 57 both lie outside the list of 32 fields. They must be passed by, and the columns
    // after them must still be read.
    columns[1] = -1;
    columns[2] = 57;
    // The last column there is. It must receive "v36", which shows that the surplus cells neither
    // shift nor overwrite it.
    columns[35] = PYear;
    movie = ImportLine(line, columns);
    EXPECT_EQ(s.title[movie], QStringLiteral("v1"));
    EXPECT_EQ(s.year[movie], QStringLiteral("v36"));
    // A "<br/>" stays literal outside the plot, the comments and the cast.
    movie = ImportLine(QStringLiteral("\"a\r\nb\";c<br/>d"), Columns({PTitle, PComments}));
    EXPECT_EQ(s.title[movie], QStringLiteral("a<br/>b"));
    EXPECT_EQ(s.comments[movie], QStringLiteral("c\r\nd"));
}

TEST_F(DelimitedImportTest, NewMoviesTakeFreeSlotsFirstAndLeadTheAllMoviesView)
{
    const int kept = AddMovie(QStringLiteral("Kept"));
    const int freeSlot = AddMovie(QStringLiteral("Gone"));
    AddMovie(QStringLiteral("Kept too"));
    // An empty title is what marks slot 1 as free; the slot stays in the middle of the store and
    // waits to be used again.
    Store().title[freeSlot].clear();
    // The view lists slots 0 and 2, as the freed slot 1 must not be in it. Its order has to
    // survive behind the new movies.
    Views().AllMovieRows = {kept, 2};
    DatabaseModified = 0;
    ViewsChanged = false;
    // The first line is skipped as the header and the blank line in the middle is dropped, so five
    // lines leave three rows.
    const QVector<QStringList> rows = ParseImportRows(QStringLiteral("Title\r\nOne\r\n\r\nTwo\r\nThree\r\n"),
                                                      QChar(';'), true);
    ASSERT_EQ(rows.size(), 3);
    const QVector<int> added = AddImportedMovies(rows, Columns({PTitle}));
    // "One" fills the gap at slot 1; with no gap left, "Two" and "Three" are added at the end as 3
    // and 4. The result keeps the order of the rows.
    EXPECT_EQ(added, QVector<int>({freeSlot, 3, 4}));
    EXPECT_EQ(Store().title[freeSlot], QStringLiteral("One"));
    EXPECT_EQ(Store().title[4], QStringLiteral("Three"));
    // Each new movie goes to the front of the view, so the last row of the file comes first: 4, 3,
    // 1, and then the old 0 and 2.
    RowArray expected = {4, 3, freeSlot, kept, 2};
    EXPECT_EQ(Views().AllMovieRows.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Views().AllMovieRows[i], expected[i]) << i;
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_TRUE(ViewsChanged);
    // Two movies kept and three added.
    EXPECT_EQ(MovieCount, 5);
    // Every new movie has an id of its own.
    EXPECT_NE(Store().movieId[3], Store().movieId[4]);
    // Nothing to add changes nothing.
    DatabaseModified = 0;
    // An empty list of rows must not even set the flag, or an import without a result would mark
    // the database as changed.
    EXPECT_TRUE(AddImportedMovies({}, Columns({PTitle})).isEmpty());
    EXPECT_EQ(DatabaseModified, 0);
    EXPECT_TRUE(ParseImportRows(QStringLiteral("Only;a;header\r\n"), QChar(';'), true).isEmpty());
    // A quoted empty cell counts as empty too, so neither of these lines becomes a movie with a
    // placeholder title.
    EXPECT_TRUE(ParseImportRows(QStringLiteral(";;;\r\n\"\";;\r\n"), QChar(';'), false).isEmpty());
}

} // namespace
