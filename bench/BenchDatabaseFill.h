#pragma once
// The benchmarks' database of movies with realistic fields, filled into the
// store with a fixed seed (so every run writes the same file): about ten
// actors each out of twice as many actors as movies, directors, writers,
// composers, 2,000 collections, 50 tags and a loan for one movie in twenty.
#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QRandomGenerator>
#include <QStringList>

namespace benchdb {

inline const QStringList kWords = {"Dark",  "Knight", "Star",   "Love",     "Night",  "City",   "Return",        "King",
                            "Last",  "Lost",   "Dragon", "Blood",    "Secret", "House",  "River",         "Fire",
                            "Storm", "Heart",  "Shadow", "Summer",   "Winter", "Road",   "Dream",         "War",
                            "Ghost", "Island", "Ocean",  "Mountain", "Golden", "Wild",   "\u00C9t\u00E9", "Caf\u00E9"};
inline const QStringList kFirst = {"John", "Mary", "Peter", "Anna", "James", "Linda", "Robert", "Susan", "Jean", "Luc"};
inline const QStringList kLast = {"Smith", "Johnson", "Brown", "Miller", "Davis", "Garcia", "M\u00FCller", "Dupont"};

inline QString Words(QRandomGenerator& random, int count)
{
    QStringList words;
    for (int w = 0; w < count; ++w)
        words.append(kWords[random.bounded(kWords.size())]);
    return words.join(u' ');
}

inline QString Ids(QRandomGenerator& random, int count, int limit)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(QString::number(random.bounded(limit)));
    return ids.join(u',');
}

inline QString Person(QRandomGenerator& random)
{
    return kFirst[random.bounded(kFirst.size())] + u' ' + kLast[random.bounded(kLast.size())];
}

// Fills the (empty) store with the movies and twice as many actors.
inline void FillStore(int movies)
{
    const int actors = 2 * movies;
    Settings().UseAddMovieDefaults = 0;
    QRandomGenerator random(20240515);
    MovieStore& s = Store();
    for (int a = 0; a < actors; ++a) {
        s.actorNames.append(Person(random) + QString::number(a));
        s.actorKeys.append(QString::asprintf("nm%07d", a));
    }
    for (int d = 0; d < 20000; ++d) {
        s.directorNames.append(Person(random));
        s.writerNames.append(Person(random));
        s.composerNames.append(Person(random));
    }
    for (int c = 0; c < 2000; ++c) {
        s.collectionNames.append(Words(random, 2) + QStringLiteral(" Collection"));
        s.collectionSortNames.append(QString());
        s.collectionIds.append(quint32(999999 - c));
        s.collectionWatchedCache.append(kNone);
    }
    for (int t = 0; t < 50; ++t) {
        s.tagNames.append(QStringLiteral("Tag %1").arg(t));
        s.tagIds.append(quint32(t));
        s.tagColors.append(255);
    }
    s.customGenres[0] = QStringLiteral("Anime");
    for (int i = 0; i < movies; ++i) {
        const int m = AppendDefaultRecord();
        s.title[m] = Words(random, 1 + random.bounded(4));
        s.alsoKnownAs[m] = random.bounded(3) == 0 ? QStringLiteral("#D") + Words(random, 2) : QString();
        s.studio[m] = Words(random, 1) + QStringLiteral(" Pictures");
        s.year[m] = QString::number(1920 + random.bounded(105));
        s.directors[m] = Ids(random, 1, 20000);
        s.writers[m] = Ids(random, 2, 20000);
        s.composers[m] = Ids(random, 1, 20000);
        s.country[m] = QStringLiteral("US");
        s.runningTime[m] = quint32(60 + random.bounded(140));
        s.videoFormat[m] = quint32(10000 * random.bounded(4) + 100 * random.bounded(14) + random.bounded(18));
        s.aspectRatio[m] = quint32(random.bounded(19));
        s.resolution[m] = QStringLiteral("1920×1080 (BLURAY)");
        s.location[m] = QStringLiteral("/media/films/") + s.title[m] + QStringLiteral(".mkv");
        s.movieId[m] = quint32(m + 1);
        s.genres[m] = QStringLiteral("DA");
        s.imdbId[m] = QString::asprintf("%07d", random.bounded(9999999));
        s.dateAdded[m] = QString::asprintf("20%02d%02d%02d", random.bounded(24), 1 + random.bounded(12),
                                           1 + random.bounded(28));
        s.certification[m] = QStringLiteral("PG-13");
        s.tmdbId[m] = QString::number(random.bounded(900000));
        s.audioFormats[m] = QStringLiteral("cL");
        s.audioLanguages[m] = QStringLiteral("EG");
        s.cast[m] = Ids(random, 8 + random.bounded(5), actors);
        s.characters[m] = QStringLiteral("Hero|Villain|Friend|Mother|Father|Cop|Doctor|Stranger");
        s.plot[m] = QStringLiteral("A long storyline about ") + s.title[m]
                    + QStringLiteral(" that goes on for a while,\r\nwith a second paragraph of \"quoted\" text.");
        s.tagline[m] = Words(random, 5);
        s.tags[m] = Ids(random, 2, 50);
        if (random.bounded(20) == 0)
            s.loan[m] = QString::asprintf("Friend %d/2024%02d01", random.bounded(9), 1 + random.bounded(4));
        s.imdbRating[m] = quint32(random.bounded(101));
        s.userRating[m] = quint32(random.bounded(101));
        s.medium[m] = quint32(random.bounded(32));
        s.caseType[m] = quint32(random.bounded(22));
        s.features[m] = quint32(random.bounded(0x800));
        s.spokenLanguages[m] = QStringLiteral("E");
        s.subtitleLanguages[m] = QStringLiteral("EG");
        s.imdbVotes[m] = quint32(random.bounded(2000000));
        s.fileSize[m] = quint32(random.bounded(50000));
        s.scores[m] = quint32(random.bounded(100) * 1000000 + random.bounded(100) * 1000 + random.bounded(100));
        if (random.bounded(5) == 0)
            s.collectionId[m] = quint32(999999 - random.bounded(2000));
    }
    LastMovieId = movies;
}

} // namespace benchdb
