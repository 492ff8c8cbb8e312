#pragma once
// The media already in the collection: a snapshot of every movie's video or
// playlist file and of each playlist's entries, taken before a scan, that
// the scan asks whether a file found on disk is already catalogued.
//
// Paths are compared in a compare form: lower-cased, in the composed
// Unicode form (NFC, whichever form the folder or the record has), "\" read
// as "/", and the drive cut off by the rules of the settings: with relative
// paths for playing on, the drive (a mount point, or "D:") is removed and
// the path keeps its leading separator; else with ignored drive letters the
// drive and the separator after it are removed. The first matching entry answers, as
// a walk of the list in order would.
#include "media/FirstIndexTable.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <memory>
#include <vector>

struct KnownMediaRules
{
    bool ignoreDriveLetters = false; // the setting IgnoreDriveLetters
    bool relativePaths = false;      // the setting UseRelativePathsForPlayingMovies
    QStringList mountPoints;         // the drives of "/" paths

    bool operator==(const KnownMediaRules&) const = default;
};

class KnownMediaList
{
public:
    // The rules of the current settings and drives.
    static KnownMediaRules CurrentRules();

    // Rebuilds the list from the whole collection: a playlist file with the
    // movie's index and each entry (relative entries resolved against the
    // playlist's folder) with -1; a TV series' location into seriesPaths; a
    // video file with the movie's index; nothing for anything else. A
    // playlist that several movies name (however its path is written) gives
    // its entries once, and no more than kMaxKnownPlaylistEntries entries are
    // taken from playlists in all (a log line says when that cut some off).
    static constexpr int kMaxKnownPlaylistEntries = 200000;
    void Build(const KnownMediaRules& rules);
    // The list as Build would make it now, when it can be had from this one
    // by reading only the slots appended to the collection since: the same
    // rules, every slot read then with the same location and genres, every
    // playlist read then the same file of the same size and time. False
    // (nothing changed) when it cannot.
    bool CanExtend(const KnownMediaRules& rules) const;
    void Extend();
    // The collection has slots this list has not read.
    bool HasSlotsToRead() const;
    void Clear();
    // Appends one known path (lower-cased) with its movie index.
    void Append(const QString& path, int movie);
    // A known path as the tables keep it, made on any thread.
    struct LoweredPath
    {
        QString lower;   // the path lower-cased
        QString slashed; // written with "\\": lower with "/"; else null
        size_t formHash = 0;
        size_t nameHash = 0;
    };

    // The path, in its compare form, is known.
    bool FindKnownMediaPath(const QString& path) const;
    // The movie index of the first known path whose file name (lower-cased,
    // with extension) is the path's; -1 when none is (also when the first
    // such path is a playlist entry).
    int FindMovieByMediaFileName(const QString& path) const;

    // The same two look-ups for a path already in its lower-cased "/" form
    // (LowerSlashed), made once for both.
    static const QString& LowerSlashed(const QString& path, QString& buffer);
    bool FindKnownLowerSlashed(QStringView slashed) const;
    int FindMovieByLowerSlashedFileName(QStringView slashed) const;

    // The compare form of a path under the list's rules.
    QString CompareForm(const QString& path) const;

    const QStringList& Paths() const { return m_paths; }            // lower-cased media paths
    const QVector<int>& MovieIndex() const { return m_movieIndex; } // parallel; -1 for a playlist entry
    const QStringList& SeriesPaths() const { return m_seriesPaths; } // lower-cased TV series locations

private:

    struct PlaylistsRead
    {
        QSet<QString> canonicalPaths;
        int entriesLeft = kMaxKnownPlaylistEntries;
    };
    void AppendPlaylistEntries(const QString& location, PlaylistsRead& playlists);
    // Reads the collection's slots from m_slotsRead on.
    void ReadSlots();

    // What a playlist location was on disk when it was read.
    struct PlaylistStamp
    {
        QString location;
        QString canonical;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const PlaylistStamp&) const = default;
    };
    static PlaylistStamp StampOf(const QString& location);

    // The compare form within a lower-cased path with "/" separators.
    QStringView CompareFormOf(QStringView slashed) const;

    LoweredPath LowerPath(const QString& path) const;
    void AppendLowered(LoweredPath&& path, int movie);

    KnownMediaRules m_givenRules; // as given to Build
    KnownMediaRules m_rules;      // mount points lower-cased
    QStringList m_paths;
    QVector<int> m_movieIndex;
    QStringList m_seriesPaths;
    // The keys are views into m_paths and m_slashedPaths, whose texts never
    // change once appended (copies of the list share them).
    QStringList m_slashedPaths;   // lower-cased paths that were written with "\\"
    FirstIndexTable m_compareForms; // compare form -> first index
    FirstIndexTable m_fileNames;    // lower-cased file name -> first index

    // What the list was read from: the collection's slots up to
    // m_slotsRead (each slot's location and genres as read, sharing the
    // store's texts, so a slot changed since holds other texts), the
    // playlists read and how many entries are still to be taken.
    int m_slotsRead = 0;
    std::vector<QString> m_readLocations;
    std::vector<QString> m_readGenres;
    std::vector<PlaylistStamp> m_playlistStamps;
    PlaylistsRead m_playlists;
};

// The process-wide list, brought up to date before each scan: built once,
// then extended by the slots appended since (a scan's new records), and
// built anew only when a slot read before or the rules changed. A list in a
// snapshot is never changed: a new one is swapped in under a lock, so scans
// on different threads never see half of one.
void BuildKnownMediaList();
bool FindKnownMediaPath(const QString& path);
int FindMovieByMediaFileName(const QString& path);
// The process-wide list as it stands, kept unchanged for its holders.
std::shared_ptr<const KnownMediaList> KnownMediaSnapshot();
