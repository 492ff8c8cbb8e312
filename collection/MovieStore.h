#pragma once
// The open collection held in memory: one column per field, all indexed by
// the movie index, plus the side lists the columns point into.
//
// Threading contract: the store (columns, side lists, custom lists) and the
// views of MovieViews.h are written only on the user-interface thread. A
// worker that changes records computes off-thread and applies each record's
// change on the user-interface thread through a blocking queued call. A
// worker may read the store only while the user-interface thread waits for it
// behind a modal progress window. The database load and merge fill the store
// on a worker while LoadingDatabase is set; nothing paints from the store
// meanwhile. There is no lock: the contract is what makes access safe.
//
// Access by movie index is bounds-checked (CheckedArray): an index outside
// 0 .. SlotCount() - 1 throws std::invalid_argument, a programming error.
#include "collection/CheckedArray.h"

#include <QString>
#include <array>
#include <atomic>

using TextColumn = TextArray;
using NumberColumn = NumberArray;

// A number column stores -1 as 0xFFFFFFFF.
constexpr quint32 kNone = 0xFFFFFFFFu;
// "Not set" in the packed number columns videoFormat and aspectRatio.
constexpr quint32 kNotSet = 999999;
// scores of a movie without any known score.
constexpr quint32 kUnknownScores = 999999000;
// Added to an actor index in `cast` for a voice role.
constexpr quint32 kVoiceRoleOffset = 9999999;

struct MovieStore
{
    // Text columns (37).
    TextColumn title;             // empty = free slot
    TextColumn alsoKnownAs;
    TextColumn studio;
    TextColumn year;
    TextColumn directors;         // indexes into directorNames, joined by ","
    TextColumn country;
    TextColumn resolution;
    TextColumn location;
    TextColumn writers;           // indexes into writerNames
    TextColumn composers;         // indexes into composerNames
    TextColumn genres;            // GenreCodes characters; "#" = TV series
    TextColumn imdbId;
    TextColumn dateAdded;         // "%04d%02d%02d"
    TextColumn certification;
    TextColumn season;            // seasons@status@episodes
    TextColumn trailer;
    TextColumn lastPlayed;        // "%04d%02d%02d", empty = never
    TextColumn tomatoesLink;
    TextColumn tmdbId;
    TextColumn audioFormats;      // AudioFormatCodes, one per stream
    TextColumn audioLanguages;    // LanguageCodes, parallel to audioFormats
    TextColumn customNumber;
    TextColumn awards;            // "O%02d%02dG%02dB%02d" or empty
    TextColumn cast;              // actor indexes (+9999999 voice), joined by ","
    TextColumn characters;        // one role per cast entry, joined by "|"
    TextColumn plot;
    TextColumn tagline;
    TextColumn tags;              // tag ids joined by ","
    TextColumn webLink;
    TextColumn comments;
    TextColumn loan;              // "borrower/date[\...]|older|..."
    TextColumn spokenLanguages;
    TextColumn subtitleLanguages;
    TextColumn eanUpc;
    TextColumn customField1;
    TextColumn customField2;
    TextColumn extraText;         // copied with the record, never saved

    // Number columns (23).
    NumberColumn collectionId;    // a value of collectionIds, -1 = none
    NumberColumn runningTime;     // minutes
    NumberColumn videoFormat;     // bitDepth*10000 + container*100 + codec
    NumberColumn aspectRatio;
    NumberColumn version;         // edition 0-16, custom 17-26, -1 = none
    NumberColumn flags;           // bits 1-5 wish/own/short/locked/favourite, >>8 plays
    NumberColumn discCount;
    NumberColumn colorAndFrameRate; // frameRate*100 + colour
    NumberColumn videoSystem;
    NumberColumn region;
    NumberColumn movieId;         // names the picture files "%06d.jpg"
    NumberColumn top250;
    NumberColumn price;           // hundredths
    NumberColumn imdbRating;      // tenths
    NumberColumn userRating;      // tenths
    NumberColumn medium;
    NumberColumn caseType;
    NumberColumn source;          // cinema*100000 + service*100 + source
    NumberColumn features;        // FeatureFlags
    NumberColumn imdbVotes;
    NumberColumn fileSize;        // megabytes
    NumberColumn scores;          // audience*1000000 + critics*1000 + metascore
    NumberColumn runningNumber;   // 1, 2, 3 ... in slot order; never saved

    // Side lists.
    TextArray actorNames;
    TextArray actorKeys;          // parallel to actorNames; names the photo file
    TextArray directorNames;
    TextArray writerNames;
    TextArray composerNames;
    TextArray tagNames;
    NumberArray tagIds;
    NumberArray tagColors;
    TextArray collectionNames;
    TextArray collectionSortNames;
    NumberArray collectionIds;
    NumberArray collectionWatchedCache; // -1 unknown, 0 not all watched, 1 all watched
    TextArray titlePrefixes;
    TextArray databaseNames;

    // Custom value lists.
    std::array<QString, 10> customGenres;
    std::array<QString, 10> customLanguages;
    std::array<QString, 10> customServices;
    std::array<QString, 10> customTheaters;
    std::array<QString, 10> customVersions;

    // Number of slots (the element count of every column).
    int SlotCount() const { return title.size(); }

    // Calls f on every text column, then on every number column.
    template <typename F>
    void ForEachTextColumn(F&& f)
    {
        for (TextColumn* column : TextColumns())
            f(*column);
    }
    template <typename F>
    void ForEachNumberColumn(F&& f)
    {
        for (NumberColumn* column : NumberColumns())
            f(*column);
    }
    template <typename F>
    void ForEachColumn(F&& f)
    {
        ForEachTextColumn(f);
        ForEachNumberColumn(f);
    }

    std::array<TextColumn*, 37> TextColumns();
    std::array<NumberColumn*, 23> NumberColumns();
    std::array<const TextColumn*, 37> TextColumns() const;
    std::array<const NumberColumn*, 23> NumberColumns() const;

    // True when all 60 columns hold SlotCount() elements.
    bool ColumnSizesAgree() const;
    // True when the lists beside each names list (collections' sort names
    // and ids, tags' ids and colours, actors' keys) hold at least as many
    // entries as their names list, as the database writer reads them.
    bool SideListsAgree() const;
};

// The one process-wide store.
MovieStore& Store();

// Process-wide values of the store.
extern std::atomic<int> DatabaseModified; // 1 while changes are not yet saved
extern std::atomic<int> DatabaseVersion;  // version of the file being read; 0 before
extern std::atomic<int> LastMovieId;      // the last movie id given out
extern std::atomic<int> LoadingDatabase;  // 1 while the loader fills the store
extern std::atomic<int> MovieCount;       // slots with a title, refreshed by CountMovies

// Sets LoadingDatabase for its life and gives it back its earlier value at
// the end, so that the window can hold it over a whole load (the file's read
// before the loader's own hold, the worker's end after it).
class LoadingDatabaseHold
{
public:
    LoadingDatabaseHold() : m_before(LoadingDatabase.exchange(1)) {}
    ~LoadingDatabaseHold() { LoadingDatabase = m_before; }
    LoadingDatabaseHold(const LoadingDatabaseHold&) = delete;
    LoadingDatabaseHold& operator=(const LoadingDatabaseHold&) = delete;

private:
    int m_before;
};
