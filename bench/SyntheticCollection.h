/*
 * Fills the process-wide record store with reproducible random movies, once, on the first call of
 * Collection(). That call constructs the static BenchCollection, which sets up its folder, changes
 * one setting, fills the name tables and then appends records that refer to those tables by index
 * or id. One generator with a fixed seed feeds every draw in sequence, so adding, removing or
 * moving a draw changes all the data after it. Callers must call Collection() before they read the
 * store or use the rows from AllRows(), which builds nothing itself.
 */
#pragma once
// The benchmarks' synthetic collection: 100,000 movies with realistic fields
// (titles with prefixes and sequel numbers, years with gaps, ratings, about
// ten actors each out of 200,000, genres, languages, audio streams,
// collections, loans), built once per benchmark program in a private data
// folder.
#include "app/AppSettings.h"
#include "bench/BenchDataFolder.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

constexpr int MovieCount = 100000;
// Both the length of the actor tables and the exclusive limit of the ids drawn for a cast, so each
// cast id has a row.
constexpr int ActorCount = 200000;

// The escaped words put letters outside ASCII into the titles. Draws are bounded by the list's
// size, so words can be added, but that changes the generated data.
const QStringList kWords = {
    "Dark",   "Knight", "Star",     "Love",   "Night",  "City",   "Return", "King",   "Last",
    "Lost",   "Man",    "Woman",    "Dragon", "Blood",  "Secret", "House",  "River",  "Fire",
    "Ice",    "Storm",  "Heart",    "Shadow", "Summer", "Winter", "Road",   "Dream",  "War",
    "Empire", "Ghost",  "Island",   "Ocean",  "Mountain", "Garden", "Silent", "Iron",  "Golden",
    "Wild",   "Lonely", "\u00C9t\u00E9", "M\u00FCnchen", "Caf\u00E9", "Zombie", "Alien", "Robot"};
const QStringList kFirstNames = {"John", "Mary", "Peter", "Anna", "James", "Linda", "Robert",
                                 "Susan", "Michael", "Karen", "David", "Sarah", "Jean", "Luc"};
const QStringList kLastNames = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Miller",
                                "Davis", "Garcia", "Wilson", "Martin", "M\u00FCller", "Dupont"};

// Of ten prefix draws, 0 to 2 give "The ", 3 gives "A " and the rest none. One to four words
// follow, possibly repeated, and one title in six ends in a number from 2 to 12. Prefix 1, two
// words and a sequel draw of 0 can give "The Dark Star 3".
inline QString RandomTitle(QRandomGenerator& random)
{
    QString title;
    const int prefix = random.bounded(10);
    if (prefix < 3)
        title = "The ";
    else if (prefix == 3)
        title = "A ";
    const int words = 1 + random.bounded(4);
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            title += ' ';
        title += kWords[random.bounded(kWords.size())];
    }
    if (random.bounded(6) == 0)
        title += QString(" %1").arg(2 + random.bounded(11));
    return title;
}

// Joins the ids with commas, each from 0 to limit - 1. Draws are independent, so an id can occur
// twice in one list; a count of 0 gives an empty text.
inline QString RandomIds(QRandomGenerator& random, int count, int limit)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(random.bounded(limit));
    return ids.join(',');
}

// The folders and the store, built once for every benchmark.
class BenchCollection
{
public:
    BenchCollection()
    {
        // Must come before Fill(), which appends every record through AppendDefaultRecord().
        Settings().UseAddMovieDefaults = 0;
        Fill();
    }

private:
    void Fill()
    {
        QRandomGenerator random(20240515);
        MovieStore& s = Store();
        // The same two articles that RandomTitle() puts in front of titles.
        s.titlePrefixes = {"The", "A"};
        // The running number keeps actor names distinct, and name and key share an index: row 7
        // has a name ending in " 7" and the key "nm0000007".
        for (int a = 0; a < ActorCount; ++a) {
            s.actorNames.append(kFirstNames[random.bounded(kFirstNames.size())] + ' '
                                + kLastNames[random.bounded(kLastNames.size())] + QString(" %1").arg(a));
            s.actorKeys.append(QString::asprintf("nm%07d", a));
        }
        // Without a number, the 14 first and 12 last names give at most 168 different names, so
        // these 20,000 rows hold many duplicates.
        for (int d = 0; d < 20000; ++d)
            s.directorNames.append(kFirstNames[random.bounded(kFirstNames.size())] + ' '
                                   + kLastNames[random.bounded(kLastNames.size())]);
        s.writerNames = s.directorNames;
        s.composerNames = s.directorNames;
        // The four lists grow together, one entry each per collection. Ids count down from 999999
        // to 998000, the range from which the movies draw theirs below.
        for (int c = 0; c < 2000; ++c) {
            s.collectionNames.append(RandomTitle(random) + " Collection");
            s.collectionSortNames.append(s.collectionNames.last());
            s.collectionIds.append(static_cast<quint32>(999999 - c));
            s.collectionWatchedCache.append(kNone);
        }
        for (int t = 0; t < 50; ++t) {
            s.tagNames.append(QString("Tag %1").arg(t));
            s.tagIds.append(static_cast<quint32>(t));
            s.tagColors.append(255);
        }
        const QString genres = "ATHDSMKVOF!CIUWRYNPG@s";
        const QString languages = "EGFSDJ";
        const QString audio = "abcdefghij";
        for (int i = 0; i < MovieCount; ++i) {
            // The record must exist before its fields are set; the returned index addresses all
            // the field lists.
            const int m = AppendDefaultRecord();
            s.title[m] = RandomTitle(random);
            // One movie in twenty keeps the default year; the others get 1920 to 2024.
            if (random.bounded(20) != 0)
                s.year[m] = QString::number(1920 + random.bounded(105));
            s.runningTime[m] = static_cast<quint32>(random.bounded(200));
            s.imdbRating[m] = static_cast<quint32>(random.bounded(101));
            s.imdbVotes[m] = static_cast<quint32>(random.bounded(2000000));
            s.userRating[m] = static_cast<quint32>(random.bounded(101));
            s.genres[m] = QString(genres[random.bounded(genres.size())]) + genres[random.bounded(genres.size())];
            // Eight to twelve actors, against a fixed eight character names, so a cast can be
            // longer than its character list.
            s.cast[m] = RandomIds(random, 8 + random.bounded(5), ActorCount);
            s.characters[m] = "Hero|Villain|Friend|Mother|Father|Cop|Doctor|Stranger";
            s.directors[m] = RandomIds(random, 1, 20000);
            s.writers[m] = RandomIds(random, 2, 20000);
            s.composers[m] = RandomIds(random, 1, 20000);
            s.spokenLanguages[m] = QString(languages[random.bounded(languages.size())]);
            s.subtitleLanguages[m] = "EG";
            s.audioFormats[m] = QString(audio[random.bounded(audio.size())]) + audio[random.bounded(audio.size())];
            s.audioLanguages[m] = "EG";
            s.country[m] = "USA";
            s.plot[m] = "A long storyline about " + s.title[m] + " that goes on for a while.";
            // Three numbers packed into decimal places: draws of 2, 5 and 7 give 20507. The lower
            // draws stay under 100, so none spills into the next place.
            s.videoFormat[m] = static_cast<quint32>(10000 * random.bounded(4) + 100 * random.bounded(14) + random.bounded(18));
            s.aspectRatio[m] = static_cast<quint32>(random.bounded(19));
            s.colorAndFrameRate[m] = static_cast<quint32>(100 * random.bounded(7) + random.bounded(4));
            s.medium[m] = static_cast<quint32>(random.bounded(32));
            s.caseType[m] = static_cast<quint32>(random.bounded(22));
            s.source[m] = static_cast<quint32>(random.bounded(17));
            s.features[m] = static_cast<quint32>(random.bounded(0x800));
            s.fileSize[m] = static_cast<quint32>(random.bounded(50000));
            s.price[m] = static_cast<quint32>(random.bounded(3000));
            // Packed in steps of a thousand: 150, 75 and 60 give 150075060. The largest value,
            // 199199099, still fits an int before the cast.
            s.scores[m] = static_cast<quint32>(random.bounded(200) * 1000000 + random.bounded(200) * 1000 + random.bounded(100));
            s.awards[m] = QString::asprintf("O%02d%02dG%02dB%02d", random.bounded(3), random.bounded(6),
                                            random.bounded(3), random.bounded(3));
            s.tags[m] = RandomIds(random, 2, 50);
            // The shift binds tighter than the |, so the first draw lands in bits 8 and 9 and the
            // second in bits 0 to 5: 3 and 5 give 0x305.
            s.flags[m] = static_cast<quint32>(random.bounded(4) << 8 | random.bounded(64));
            // Days stop at 28 so that the date exists in every month.
            if (random.bounded(4) == 0)
                s.lastPlayed[m] = QString::asprintf("20%02d%02d%02d", random.bounded(24), 1 + random.bounded(12), 1 + random.bounded(28));
            if (random.bounded(20) == 0)
                s.loan[m] = QString::asprintf("Friend %d/2024%02d01", random.bounded(9), 1 + random.bounded(4));
            if (random.bounded(5) == 0)
                s.collectionId[m] = static_cast<quint32>(999999 - random.bounded(2000));
            s.alsoKnownAs[m] = random.bounded(3) == 0 ? "#D" + s.title[m] : QString();
            s.tmdbId[m] = QString::number(random.bounded(900000));
            s.imdbId[m] = QString::asprintf("tt%07d", random.bounded(9999999));
        }
    }

    // As a member it is constructed before the constructor's body runs, so the folder is set up
    // before the settings and the store are touched.
    BenchDataFolder m_folder;
};

// Call it ahead of the timed loop, or the first iteration also pays for building the collection.
inline const BenchCollection& Collection()
{
    static const BenchCollection collection;
    return collection;
}

// Row numbers 0 to MovieCount - 1 in store order, valid only once Collection() has filled the
// store.
inline RowArray AllRows()
{
    RowArray rows;
    rows.reserve(MovieCount);
    for (int i = 0; i < MovieCount; ++i)
        rows.append(i);
    return rows;
}

} // namespace
