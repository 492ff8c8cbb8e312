/*
 * Works out what a media file's path alone tells the scan, filling one MediaFileFacts per path.
 * The tests run in a fixed order: extension, part number, known media, episode number, ignore
 * words, then name, year and size. The stage is set before a test that can end the work, so an
 * early return leaves it naming the test that stopped the file. The collection is not touched
 * here; the known-media list is only read, and scratch text goes into the caller's buffers.
 */
#include "media/harddisk/MediaFileFacts.h"

#include "media/FileNameAnalysis.h"
#include "media/KnownMediaList.h"
#include "media/MediaPaths.h"
#include "media/harddisk/HardDiskScanOptions.h"
#include "media/harddisk/SideFileNames.h"
#include "vocabulary/OtherTables.h"
#include "vocabulary/VocabularyTable.h"

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString LastComponent(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

namespace {

// The video format that the extension (lower case) tells; -1 for none.
int VideoFormatOfExtension(const QString& extension)
{
    if (extension == QLatin1String("mkv"))
        return 100;
    if (extension == QLatin1String("avi"))
        return 300;
    if (extension == QLatin1String("mp4"))
        return 500;
    return -1;
}

// A file whose media size is more than its own length: a playlist's
// entries, a disc's folder.
bool SizeIsMoreThanLength(const QString& extension)
{
    for (const char* other : {"m3u", "ifo", "bdmv", "mpls", "m2ts"})
        if (extension == QLatin1String(other))
            return true;
    return false;
}

} // namespace

void FindMediaFileFacts(const QString& path, qint64 listedBytes, const HardDiskScanOptions& options,
                        const KnownMediaList& known, MediaFileFacts& facts, MediaFileFactBuffers& buffers)
{
    using Stage = MediaFileFacts::Stage;
    facts = MediaFileFacts();
    facts.path = path;
    facts.vob = path.endsWith(QLatin1String(".VOB"));
    const QString extension = GetFileExtension(path, true);
    // An extension not in the table leaves the stage at its default, with only the path and vob
    // filled.
    if (FindEntryIndex(VideoFileExtensions, extension) < 0)
        return;
    facts.videoFormat = VideoFormatOfExtension(extension);
    facts.marker = FindPartMarker(LastComponent(path));
    facts.stage = Stage::LaterPart;
    if (facts.marker.part >= 2)
        return;
    const QString name = GetFileNameOfPath(path, true);
    if (options.mode != 0) {
        const QString folder = FolderOf(path);
        facts.seriesFolder = folder;
        const QString folderName = LastComponent(folder).toLower();
        // For "/tv/Show/Season 1/a.mkv" the series folder becomes "/tv/Show". The folder name is
        // lower-cased first, so seasonWord matches only when it is lower case too.
        if (folderName.contains(QLatin1String("season"))
            || (!options.seasonWord.isEmpty() && folderName.contains(options.seasonWord))) {
            facts.inSeasonFolder = true;
            facts.seriesFolder = FolderOf(folder);
        }
    }

    const QString& slashed = KnownMediaList::LowerSlashed(path, buffers.slashed);
    facts.stage = Stage::Known;
    if (known.FindKnownLowerSlashed(slashed))
        return;
    // Goes into a second buffer because the slashed text is still needed for the file name search
    // below.
    const QString& lower = LowerCasedInto(path, buffers.lower);
    facts.discIndex = ContainsText(lower, u"/video_ts.ifo") || ContainsText(lower, u"/index.bdmv");
    facts.partMarked = ContainsText(lower, u"cd1");
    // Disc index files share the same name on every disc, so a match by file name would say
    // nothing.
    if (!facts.discIndex)
        facts.movieByName = known.FindMovieByLowerSlashedFileName(slashed);
    facts.stage = Stage::NoEpisode;
    if (options.mode != 0) {
        int season = -1;
        int episode = -1;
        // Only the success of the parse counts; both numbers are dropped.
        if (!ParseSeasonEpisode(name, season, episode))
            return;
    }
    facts.stage = Stage::IgnoreWord;
    facts.ignoreWord = FirstIgnoreWordIn(path, options.ignoreWords);
    if (!facts.ignoreWord.isEmpty())
        return;
    facts.stage = Stage::Named;
    // The year search gets a copy, so the full name remains as the fallback when cleaning leaves
    // nothing.
    QString yearless = name;
    facts.year = FindYearInName(yearless);
    const bool disc = path.endsWith(QLatin1String("/VIDEO_TS.IFO")) || path.endsWith(QLatin1String("/BDMV/index.bdmv"))
        || ContainsText(path, u"/BDAV/STREAM");
    if (!disc) {
        facts.cleaned = CleanMediaName(yearless, options.removeWords);
        if (facts.cleaned.isEmpty())
            facts.cleaned = name;
        facts.cleanedSet = true;
    }
    // A listed size of 0 still counts; -1 means the listing gave none.
    if (listedBytes >= 0 && !SizeIsMoreThanLength(extension)) {
        facts.sizeMB = GetListedMediaSize(path, listedBytes, true);
        facts.sizeFromBytes = listedBytes;
    }
}
