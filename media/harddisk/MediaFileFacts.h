#pragma once
// What the hard-disk scan tells about a found file from its path and listed
// length alone, against the known-media list and the command's options: the
// checks that leave it out (no video file, a later part, already known, no
// episode, an ignore word) and, for a file that passes them, its cleaned
// name, year and size. Nothing here reads the collection or a file, so the
// files of a folder are told apart on several threads at once; the scan then
// consumes the facts in listing order.
#include "media/harddisk/MediaItemNames.h"

#include <QString>

class KnownMediaList;
struct HardDiskScanOptions;

// The folder part of a "/" path (empty when it has no "/").
QString FolderOf(const QString& path);
// The text after the last "/" (the whole text when there is none).
QString LastComponent(const QString& path);

struct MediaFileFacts
{
    // The check that left the file out, or Named; the facts of the checks
    // before it are set.
    enum class Stage {
        NotVideo,    // the extension is no video file's
        LaterPart,   // part 2 or later of a movie split over several files
        Known,       // the path is in the known-media list
        NoEpisode,   // a series mode, and the name holds no season and episode
        IgnoreWord,  // the path holds an ignore word (ignoreWord)
        Named,       // passed every check: year, cleaned name and size set
    };

    QString path;
    Stage stage = Stage::NotVideo;
    int videoFormat = -1;    // by the extension: mkv 100, avi 300, mp4 500; else -1
    bool vob = false;        // the path ends in ".VOB"
    PartMarker marker;
    QString seriesFolder;    // series modes: the folder, or the one above a season folder
    bool inSeasonFolder = false;
    bool discIndex = false;  // ".../video_ts.ifo" or ".../index.bdmv" in any case
    bool partMarked = false; // "cd1" anywhere in the path, any case
    int movieByName = -1;    // not a disc index: the known movie of the same file name
    QString ignoreWord;
    int year = -1;           // the year in the file name
    // A file named by its own name (no disc, no Blu-ray recording): the
    // cleaned name without its year, or the file name without extension
    // when cleaning leaves nothing.
    QString cleaned;
    bool cleanedSet = false;
    // The size in MB of a file whose size is its own length, from the
    // listed length (sizeFromBytes); -1 when it is to be measured.
    double sizeMB = -1;
    qint64 sizeFromBytes = -1;
};

// Scratch texts of one thread, written anew by each use.
struct MediaFileFactBuffers
{
    QString lower;
    QString slashed;
};

// The facts of the path, listedBytes its length as a listing gave it (or -1);
// they depend on nothing but the arguments.
void FindMediaFileFacts(const QString& path, qint64 listedBytes, const HardDiskScanOptions& options,
                        const KnownMediaList& known, MediaFileFacts& facts, MediaFileFactBuffers& buffers);
