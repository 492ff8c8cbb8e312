#pragma once
// The walk of the hard-disk scan and the analysis of every media item it
// finds. The walk and the analysis (file system, playlists, NFO files,
// cover decoding) run on the calling thread, a worker in the dialog, which
// hands the listing of folders and what each file's path tells to the
// process's part threads (ScanParts.h), waiting for them or, for the next
// sub folders, analysing the files of the last while they run; every read and
// write of the collection goes through the user-interface call, from the
// calling thread only, which is RunOnUiThread unless a caller installs
// another.
//
// A scan command: set the options, call BeginCommand on the user-interface
// thread (it takes the known-media snapshot), then ScanFolder or
// AnalyseMediaFile from any thread. New records are kept in NewMovies().
// With options.analyseMedia, MediaInfo reads each new record's technical
// details on the calling thread.
#include "collection/LeftoverPictures.h"
#include "media/KnownMediaList.h"
#include "media/harddisk/HardDiskScanOptions.h"
#include "media/harddisk/MediaFileFacts.h"
#include "media/harddisk/SideFileNames.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class ScanLog;
class WalkFolder;
struct WalkEntry;

// What ScanFolder answers.
enum ScanResult
{
    ScanNothingAdded = 0,
    ScanAdded = 1,          // a record was made, or a disc folder was handled
    ScanSeriesKnown = 2,    // one series: its folder is already in the collection
    ScanStopped = 3,        // the limit was reached, or one series: an episode was added
    ScanSeasonEpisode = 4,  // several series: an episode in a season folder was added
    ScanSubFolderEnded = 5  // a sub folder's season episode ended this folder
};

class HardDiskScanner
{
public:
    using UiCall = std::function<void(const std::function<void()>&)>;

    HardDiskScanner(ScanLog& log, const std::atomic<bool>& abortRequested);
    ~HardDiskScanner();

    HardDiskScanOptions options;

    // Another way onto the user-interface thread (tests, benchmarks).
    void SetUiCall(UiCall call) { m_uiCall = std::move(call); }

    // Starts a command, on the user-interface thread: the known-media list
    // of the process (the caller builds it when the command asks for it),
    // the free-slot search from the first slot, an empty NewMovies, the
    // added count 0.
    void BeginCommand();

    // Walks the folder; the result code above.
    int ScanFolder(const QString& folder);
    // Decides whether the item is new and, when it is, makes its record;
    // true when a record was made.
    bool AnalyseMediaFile(const QString& path);

    const QVector<int>& NewMovies() const { return m_newMovies; }
    void ClearNewMovies() { m_newMovies.clear(); }
    int AddedCount() const { return m_addedCount; }
    // A moved file's record was pointed at its new place during the command.
    bool MovedFilesUpdated() const { return m_movedUpdated; }

    // The largest non-empty file that the path (a file or a folder) names;
    // empty when there is none.
    static QString FindLargestFile(const QString& path);

private:
    struct NewRecord;
    struct FolderAhead;

    // One folder of the walk (`opened` false when it could not be opened),
    // its listing and facts taken from ahead when they were read before.
    int ScanLevel(WalkFolder& walked, bool opened, const QString& folder, FolderAhead* ahead = nullptr);
    // A sub folder to read ahead and where its listing and facts go.
    struct FolderToRead
    {
        const WalkEntry* entry;
        FolderAhead* ahead;
    };
    // The next sub folders from entry `from` on that were not read ahead
    // yet, at most `most`, each given its empty place in aheads.
    static std::vector<FolderToRead> NextFoldersToRead(const std::vector<WalkEntry>& entries, size_t from, size_t most,
                                                       std::vector<std::unique_ptr<FolderAhead>>& aheads);
    // Reads the listings and file facts of those sub folders of the open
    // folder, on several threads, before the walk enters them. Touches
    // nothing the walk changes, so it may run while the walk goes on.
    void ReadFoldersAhead(const WalkFolder& walked, const std::vector<FolderToRead>& folders) const;
    // listedBytes: the file's size as the folder's listing gave it, or -1.
    bool Analyse(const QString& path, qint64 listedBytes = -1);
    // The same with the path's facts found before.
    bool Analyse(const MediaFileFacts& facts, qint64 listedBytes);
    bool RepointMovedFile(int movie, const QString& path, double sizeMB);
    // Writes the record into the slot that holds the defaults of a new
    // one, on the user-interface thread; the slot.
    int FillRecord(int movie, const NewRecord& record);
    // Makes the records waiting to be made, in one call onto that thread,
    // and appends them to NewMovies.
    void CreatePendingRecords();
    // Runs MediaInfo on the media path and stores what it reads in the
    // record; a failure is logged.
    void AnalyseMedia(int movie, const QString& path);
    void FlushNewRows();
    bool LimitReached() const;
    // The volume label when the path lies on a removable drive, else empty.
    QString RemovableVolumeLabel(const QString& path);
    bool Aborted() const { return m_abort.load(); }

    ScanLog& m_log;
    const std::atomic<bool>& m_abort;
    UiCall m_uiCall;
    std::shared_ptr<const KnownMediaList> m_known = std::make_shared<KnownMediaList>();
    QSet<QString> m_locations; // every location of the collection (series modes)
    bool m_locationsTaken = false;
    QVector<int> m_newMovies;
    std::vector<NewRecord> m_pendingRecords; // found, not yet made
    QVector<int> m_pendingFrontRows; // appended records, still to be shown
    int m_freeSlot = 0;              // no free slot lies before it
    int m_addedCount = 0;
    bool m_seriesKnown = false;
    bool m_movedUpdated = false;
    SideFileNames m_sideFiles; // kept for the command
    MediaFileFactBuffers m_buffers; // scratch texts of the calling thread
    QStringList m_mountPoints;
    QHash<QString, QString> m_volumeLabels; // mount point -> label, empty when not removable
    LeftoverPictures m_leftoverPictures;
};
