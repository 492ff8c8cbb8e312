/*
 * Fills the shared store with a fixed collection whose records differ in the fields that filters,
 * sorting and lists read, and can save it as a database file. The table gives each slot its basic
 * fields; the build then adds people, tags and collections and links them to single slots through
 * the Fixture names, which are used as slot numbers. The order of the table rows must therefore
 * match those names. Writing the file rebuilds the collection first and leaves the store empty, so
 * a test has to load what it wants to see.
 */
#include "tests/collection/support/FixtureCollection.h"

#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// One table row with the basic fields of a slot. An empty text means the field is not set, and an
// empty title marks a free slot.
struct Record
{
    const char16_t* title;
    const char16_t* year;
    const char16_t* genres;
    quint32 flags;        // 2 wish, 4 owned, 8 short, 16 locked, 32 favourite, +256 seen
    const char16_t* certification;
    quint32 medium;
    const char16_t* resolution;
    qint32 collection;    // -1 none
};

// Titles, years and the fields most filters read; the rest is set below.
const Record kRecords[Fixture::SlotCount] = {
    {u"The End", u"1998", u"D", 4 | 256, u"R", 0, u"720x576", -1},
    {u"Theory of Everything", u"2014", u"DR", 2, u"PG-13", 8, u"1920\u00d71080", -1},
    {u"", u"", u"", 0, u"", 0, u"", -1},
    {u"Alien", u"1979", u"HS", 32 | 4 | 256, u"X", 24, u"3840\u00d72160", 11},
    {u"Aliens", u"1986", u"AHS", 0, u"18", 25, u"1280x720", 11},
    {u"Alien 3", u"1992", u"HS", 0, u"FSK 16", 1, u"", 11},
    {u"Toy Story", u"1995", u"N", 4, u"G", 10, u"", 12},
    {u"Toy Story 2", u"1999", u"N", 0, u"G", 1, u"", 12},
    {u"Breaking Bad", u"2008", u"#D", 256, u"TV-14", 1, u"", -1},
    {u"Dark", u"2017", u"#S", 0, u"TV-MA", 25, u"", -1},
    {u"Casablanca", u"1942", u"DR", 4, u"TV-MA", 1, u"", -1},
    {u"\"Heat\"", u"1995", u"C", 0, u"R", 1, u"", -1},
    {u"Am\u00e9lie", u"2001", u"CR", 0, u"R", 0, u"", -1},
    {u"Love; Actually", u"2003", u"CR", 8 | 16, u"R", 0, u"", -1},
    {u"Say \"Hi\"", u"2010", u"C", 0, u"PG", 0, u"", -1},
    {u"Metropolis", u"1927", u"S", 4, u"", 1, u"", -1},
    {u"Adult Feature", u"1980", u"X", 0, u"", 1, u"", -1},
    {u"The Third Man", u"1949", u"T", 4 | 256, u"PG", 1, u"", -1},
    {u"Spirited Away", u"2001", u"N", 0, u"PG", 0, u"", -1},
    {u"", u"", u"", 0, u"", 0, u"", -1},
};

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

void BuildFixtureCollection()
{
    using namespace Fixture;
    // Emptying the store first makes the new records start at slot 0, which the Fixture names rely
    // on.
    ClearAllRecords();
    MovieStore& s = Store();
    for (int i = 0; i < SlotCount; ++i) {
        const int slot = AppendDefaultRecord();
        const Record& r = kRecords[i];
        s.title[slot] = Text(r.title);
        s.year[slot] = Text(r.year);
        s.genres[slot] = Text(r.genres);
        s.flags[slot] = r.flags;
        s.certification[slot] = Text(r.certification);
        s.medium[slot] = r.medium;
        s.resolution[slot] = Text(r.resolution);
        // The table's -1 turns into the largest unsigned value, 4294967295.
        s.collectionId[slot] = static_cast<quint32>(r.collection);
        // Ids run one ahead of the slots: slot 0 has id 1 and slot 17 has id 18. Free slots get 0,
        // so slot 2 leaves id 3 unused.
        s.movieId[slot] = s.title[slot].isEmpty() ? 0u : static_cast<quint32>(slot + 1);
        // From here the fields are emptied so that no default of a new record matches a filter by
        // chance; the blocks below fill them for chosen slots only.
        s.videoFormat[slot] = 0;
        s.features[slot] = 0;
        s.caseType[slot] = 0;
        s.spokenLanguages[slot].clear();
        s.subtitleLanguages[slot].clear();
        s.audioFormats[slot].clear();
        s.audioLanguages[slot].clear();
        // Each titled record has its own length, 90 for slot 0 and 100 for slot 10, so a sort by
        // running time has no ties.
        s.runningTime[slot] = s.title[slot].isEmpty() ? kNone : static_cast<quint32>(90 + i);
    }
    // Not below any id given out above, so an id counted on from here is new.
    LastMovieId = SlotCount;

    // People: actors with keys, directors, writers, composers.
    for (const auto& [name, key] : {std::pair{u"Tom Hanks", u"nm0000158"}, {u"Tim Allen", u"nm0000741"},
                                    {u"Eddie Redmayne", u"nm1519666"}, {u"Sigourney Weaver", u"nm0000244"},
                                    {u"Humphrey Bogart", u"nm0000007"}}) {
        // Name and key are appended together, because an actor's index has to mean the same person
        // in both lists.
        s.actorNames.append(Text(name));
        s.actorKeys.append(Text(key));
    }
    for (const char16_t* name : {u"Ridley Scott", u"Carol Reed", u"Michael Curtiz", u"James Cameron"})
        s.directorNames.append(Text(name));
    s.writerNames.append(QStringLiteral("Graham Greene"));
    s.composerNames.append(QStringLiteral("Anton Karas"));

    s.cast[TheEnd] = QStringLiteral("0,1");
    s.characters[TheEnd] = QStringLiteral("Hero|Sidekick");
    s.cast[Theory] = QStringLiteral("2");
    s.characters[Theory] = QStringLiteral("Stephen Hawking");
    s.cast[Alien] = QStringLiteral("3");
    s.characters[Alien] = QStringLiteral("Ripley");
    s.cast[Aliens] = QStringLiteral("3");
    s.characters[Aliens] = QStringLiteral("Ellen Ripley");
    // Voice roles carry the offset 9999999, so these are actors 0 and 1, the same two who play in
    // person in TheEnd. A search for either has to find both films.
    s.cast[ToyStory] = QStringLiteral("9999999,10000000"); // voice roles
    s.characters[ToyStory] = QStringLiteral("Woody|Buzz Lightyear");
    s.cast[Casablanca] = QStringLiteral("4,77"); // 77: a person the list does not have
    s.characters[Casablanca] = QStringLiteral("Rick Blaine|Nobody");
    s.directors[Alien] = QStringLiteral("0");
    s.directors[Aliens] = QStringLiteral("3");
    // Index 42 is past the four directors, so readers meet a person they cannot look up next to
    // one they can.
    s.directors[ThirdMan] = QStringLiteral("1,42");
    s.directors[Casablanca] = QStringLiteral("2");
    s.writers[ThirdMan] = QStringLiteral("0");
    s.composers[ThirdMan] = QStringLiteral("0");

    // Tags (99 is unknown) and collections.
    s.tagIds.append(1);
    // Ids, names and colours are parallel lists; each tag adds one entry to all three.
    s.tagNames.append(QStringLiteral("Classic"));
    s.tagColors.append(0);
    s.tagIds.append(2);
    s.tagNames.append(QStringLiteral("Sci-Fi"));
    s.tagColors.append(0);
    // Tags are linked by id and not by index: "2" is the second tag, at index 1.
    s.tags[Alien] = QStringLiteral("1,2");
    s.tags[Aliens] = QStringLiteral("2");
    s.tags[ThirdMan] = QStringLiteral("1,99");
    for (const auto& [id, name] : {std::pair{11, u"Alien Collection"}, {12, u"Toy Story Collection"}}) {
        s.collectionIds.append(static_cast<quint32>(id));
        s.collectionNames.append(Text(name));
        s.collectionSortNames.append(Text(name));
        // The cache needs an entry for each collection to stay in step with the other lists.
        s.collectionWatchedCache.append(kNone);
    }

    // Countries, languages, streams, codecs.
    s.country[TheEnd] = QStringLiteral("USA");
    s.country[Amelie] = QStringLiteral("France");
    s.country[ThirdMan] = QStringLiteral("UK");
    // The same letters recur in different fields: A is spoken in TheEnd but a subtitle in Amelie,
    // and D is a subtitle only. A filter that read the wrong field would return the wrong film.
    s.spokenLanguages[TheEnd] = QStringLiteral("AB");
    s.spokenLanguages[Amelie] = QStringLiteral("C");
    s.subtitleLanguages[TheEnd] = QStringLiteral("BD");
    s.subtitleLanguages[Amelie] = QStringLiteral("A");
    s.audioLanguages[TheEnd] = QStringLiteral("AB");
    // As long as the audio languages above, since the two are matched by position: C goes with A
    // and E with B.
    s.audioFormats[TheEnd] = QStringLiteral("CE");
    s.audioLanguages[Amelie] = QStringLiteral("C");
    s.audioFormats[Amelie] = QStringLiteral("F");
    // The codec is only the end of the number, so a reader that compared the whole value would
    // miss it.
    s.videoFormat[TheEnd] = 10203;  // codec 3
    s.videoFormat[Amelie] = 5;      // codec 5
    s.features[ToyStory] = 0x08;    // 3D

    // Ratings and votes: 7.5 with 1001 votes, 7.0 with exactly 1000.
    s.imdbRating[TheEnd] = 75;
    // With a limit of 1000 votes, "more than" keeps this record alone and "at least" keeps Theory
    // as well.
    s.imdbVotes[TheEnd] = 1001;
    s.imdbRating[Theory] = 70;
    s.imdbVotes[Theory] = 1000;
    s.imdbRating[Casablanca] = 85;
    s.imdbVotes[Casablanca] = 500000;
    s.userRating[TheEnd] = 80;
    // The mark is an added 1000: 1075 - 1000 = 75, which is 7.5.
    s.userRating[LoveActually] = 1075; // 7.5 marked as a TMDb rating
    s.top250[LoveActually] = 120;
    s.top250[Casablanca] = 0;
    s.awards[Alien] = QStringLiteral("O0102G00B03");
    s.awards[Casablanca] = QStringLiteral("O0308G01B00");
    s.awards[ThirdMan] = QStringLiteral("O0000G00B01");

    // Ids, numbers, texts.
    s.imdbId[Heat] = QStringLiteral("tt0113277");
    s.imdbId[Amelie] = QStringLiteral("0211915");
    s.tmdbId[Heat] = QStringLiteral("949");
    s.eanUpc[Amelie] = QStringLiteral("3259130232524");
    s.customNumber[TheEnd] = QStringLiteral("A-17");
    s.customNumber[Casablanca] = QStringLiteral("B-3");
    s.customField1[Casablanca] = QStringLiteral("Signed copy");
    s.customField2[Metropolis] = QStringLiteral("Restored print");
    s.alsoKnownAs[Amelie] = QStringLiteral("Le Fabuleux Destin d'Am\u00e9lie Poulain");
    s.comments[Casablanca] = QStringLiteral("Line one\r\nLine two");
    s.comments[TheEnd] = QStringLiteral("Seen at the end.");
    s.plot[Metropolis] = QStringLiteral("A city of the future, divided.");
    // A full path to a file that is not expected to exist, in contrast to the free text "Shelf 3"
    // further down.
    s.location[TheEnd] = QStringLiteral("/nonexistent/kivo-fixture/the end.mkv");
    s.location[Aliens] = QStringLiteral("/Films/Aliens/aliens.mkv");
    s.location[Metropolis] = QStringLiteral("Shelf 3");
    s.version[Metropolis] = 3;
    // Two loans separated by '|', each with the name before the '/'. The doubled backslash is a
    // single one in the text. The names differ in the case of their first letter, so sorting with
    // and without regard to case gives different orders.
    s.loan[Casablanca] = QStringLiteral("Carl/d3|bob/d1\\d2");
    s.season[BreakingBad] = QStringLiteral("1-5@2@62");
    s.season[Dark] = QStringLiteral("1-3@1@26");
    // The day is the slot number plus one, padded to two digits: slot 0 gives 20240101 and slot 17
    // gives 20240118. Dates thus rise with the slots, and free slots have none.
    for (int i = 0; i < SlotCount; ++i)
        s.dateAdded[i] = s.title[i].isEmpty() ? QString() : QStringLiteral("202401%1").arg(i + 1, 2, 10, QChar('0'));
    // Runs last, when the titles and all other fields are in place.
    CountMovies();
}

// Returns nothing because ASSERT_EQ needs a void function. A failed save ends only this function,
// so the caller goes on unless it checks for the failure.
void WriteFixtureCollectionFile(const QString& path)
{
    BuildFixtureCollection();
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(WriteDatabase(path, false, false), DatabaseSaveStatus::Saved) << path.toStdString();
    // Reached only after a successful save; the records now exist in the file alone.
    ClearAllRecords();
    // Cleared last, so that neither the build nor the emptying counts as an unsaved change.
    DatabaseModified = 0;
}
