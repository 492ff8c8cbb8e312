#include "media/harddisk/HardDiskScanner.h"

#include "media/harddisk/BackgroundRound.h"

#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MoviePictures.h"
#include "collection/ParallelParts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "media/CMediaInfo.h"
#include "media/FileNameAnalysis.h"
#include "media/MediaAnalysisStore.h"
#include "media/MediaPaths.h"
#include "media/NfoFile.h"
#include "media/PlayList.h"
#include "media/harddisk/MediaFileFacts.h"
#include "media/harddisk/MediaItemNames.h"
#include "media/harddisk/ScanLog.h"
#include "media/harddisk/ScanParts.h"
#include "media/harddisk/SideFileNames.h"
#include "platform/DriveInfo.h"
#include "platform/FileEntries.h"
#include "platform/FolderWalk.h"
#include "platform/JobSteps.h"
#include "platform/UiThread.h"
#include "platform/picture/Picture.h"
#include "platform/picture/ThumbnailShrink.h"
#include "vocabulary/OtherTables.h"
#include "vocabulary/VocabularyTable.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>


namespace {

constexpr int kMediumMediaFile = 25;
constexpr int kSourceDvd = 1;
constexpr int kSourceBluRay = 9;
constexpr int kFormatDvdFolder = 1001;
constexpr int kNfoFoundText = 4072; // "NFO file found."
constexpr int kFormatDvdIndex = 1;
constexpr int kFormatBluRay = 1111;
constexpr size_t kRecordsPerCall = 512;

// The text up to the last "." of its last component (the whole text when
// that has none).
QString WithoutExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > path.lastIndexOf(QLatin1Char('/')) ? path.left(dot) : path;
}

// The run of digits at the start of the text.
QString LeadingDigits(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9'))
        ++end;
    return text.left(end);
}

// The id when it is a run of digits (blanks around it allowed), else empty.
QString DigitsOnly(const QString& text)
{
    const QString trimmed = text.trimmed();
    return LeadingDigits(trimmed).size() == trimmed.size() ? trimmed : QString();
}

} // namespace

struct HardDiskScanner::NewRecord
{
    QString title;
    int year = -1;
    double sizeMB = 0;
    int source = -1;
    int videoFormat = -1;
    QString location;
    QString customField1;
    bool setImdbId = false;
    bool setTmdbId = false;
    QString imdbId;
    QString tmdbId;
    Picture cover;
    Picture thumbnail;
};

struct HardDiskScanner::FolderAhead
{
    WalkListing listing;
    std::vector<MediaFileFacts> facts; // of listing.Entries()
};

HardDiskScanner::HardDiskScanner(ScanLog& log, const std::atomic<bool>& abortRequested)
    : m_log(log), m_abort(abortRequested), m_uiCall([](const std::function<void()>& job) { RunOnUiThread(job); })
{
}

HardDiskScanner::~HardDiskScanner() = default;

void HardDiskScanner::BeginCommand()
{
    m_known = KnownMediaSnapshot();
    m_locations.clear();
    m_locationsTaken = false;
    m_newMovies.clear();
    m_pendingRecords.clear();
    m_pendingFrontRows.clear();
    m_sideFiles.Clear();
    m_mountPoints = Drives()->MountPoints();
    m_volumeLabels.clear();
    m_leftoverPictures.Reset();
    m_freeSlot = 0;
    m_addedCount = 0;
    m_seriesKnown = false;
}

bool HardDiskScanner::LimitReached() const
{
    return options.limitOn && m_addedCount >= options.limit;
}

int HardDiskScanner::ScanFolder(const QString& folder)
{
    QString start = folder;
    while (start.size() > 1 && start.endsWith(QLatin1Char('/')))
        start.chop(1);
    FolderWalkOptions walkOptions;
    walkOptions.stop = &m_abort;
    walkOptions.runParts = RunScanParts;
    FolderWalk walk(walkOptions);
    WalkFolder root;
    // The folder the user chose may itself be a link to one.
    const bool opened = walk.OpenRoot(start, FolderWalk::RootLink::Followed, root) == WalkOpen::Opened;
    const int result = ScanLevel(root, opened, start);
    CreatePendingRecords();
    FlushNewRows();
    return result;
}

bool HardDiskScanner::AnalyseMediaFile(const QString& path)
{
    const bool created = Analyse(path);
    CreatePendingRecords();
    FlushNewRows();
    return created;
}

namespace {

// The disc's entry file in the open folder ("index.bdmv", "VIDEO_TS.IFO"):
// the exact name first, else the first name that differs only in case; a
// regular file or a link to one. Empty when there is none.
QString DiscIndexIn(const std::vector<WalkEntry>& entries, const WalkFolder& folder, const QString& name)
{
    const WalkEntry* found = nullptr;
    for (const WalkEntry& entry : entries) {
        if (!entry.IsFileOrLinkToFile())
            continue;
        if (entry.name == name)
            return folder.PathOf(entry);
        if (!found && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            found = &entry;
    }
    return found ? folder.PathOf(*found) : QString();
}

bool IsDiscFolderName(const QString& name)
{
    return name == QLatin1String("BDMV") || name == QLatin1String("VIDEO_TS");
}

} // namespace

std::vector<HardDiskScanner::FolderToRead>
HardDiskScanner::NextFoldersToRead(const std::vector<WalkEntry>& entries, size_t from, size_t most,
                                   std::vector<std::unique_ptr<FolderAhead>>& aheads)
{
    std::vector<FolderToRead> folders;
    for (size_t i = from; i < entries.size() && folders.size() < most; ++i) {
        if (entries[i].kind == WalkEntryKind::Folder && !IsDiscFolderName(entries[i].name) && !aheads[i]) {
            aheads[i] = std::make_unique<FolderAhead>();
            folders.push_back({&entries[i], aheads[i].get()});
        }
    }
    return folders;
}

void HardDiskScanner::ReadFoldersAhead(const WalkFolder& walked, const std::vector<FolderToRead>& folders) const
{
    constexpr qsizetype kMaxNamesAhead = 10000; // a larger folder is listed when entered
    RunParallelParts(int(folders.size()), qsizetype(folders.size()), [&](int, qsizetype begin, qsizetype end) {
        MediaFileFactBuffers buffers;
        for (qsizetype b = begin; b < end; ++b) {
            const WalkEntry& folderEntry = *folders[size_t(b)].entry;
            FolderAhead& ahead = *folders[size_t(b)].ahead;
            ahead.listing.Read(walked, folderEntry, kMaxNamesAhead);
            const std::vector<WalkEntry>& listed = ahead.listing.Entries();
            ahead.facts.resize(listed.size());
            const QString folderPath = walked.PathOf(folderEntry) + QLatin1Char('/');
            for (size_t i = 0; i < listed.size(); ++i)
                if (listed[i].IsFileOrLinkToFile())
                    FindMediaFileFacts(folderPath + listed[i].name, listed[i].size, options, *m_known,
                                       ahead.facts[i], buffers);
        }
    });
}

int HardDiskScanner::ScanLevel(WalkFolder& walked, bool opened, const QString& folder, FolderAhead* ahead)
{
    if (LimitReached())
        return ScanStopped;
    const QString shown = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    m_log.AppendDebug(QStringLiteral(": Scanning folder ") + shown);
    std::vector<WalkEntry> entries;
    if (!opened || !walked.List(entries, ahead ? &ahead->listing : nullptr)) {
        if (!opened || !walked.WalkEnded())
            m_log.AddLogLine(QStringLiteral("Could not read the folder ") + shown);
        return ScanNothingAdded;
    }

    // The covers and NFO files of the folder's media come from this listing.
    m_sideFiles.Keep(folder, entries);
    // What each file's path tells is found for a window of the listing at a
    // time (in parts on several threads for a large folder) and consumed in
    // listing order below.
    constexpr size_t kFactsWindow = 512;
    std::vector<MediaFileFacts> facts;
    size_t factsBegin = 0;
    if (ahead && ahead->listing.Taken())
        facts = std::move(ahead->facts);
    auto factsOf = [&](size_t index) -> const MediaFileFacts& {
        if (facts.empty() || index >= factsBegin + facts.size()) {
            factsBegin = index;
            facts.assign(std::min(kFactsWindow, entries.size() - index), MediaFileFacts());
            RunScanParts(qsizetype(facts.size()), [&](qsizetype begin, qsizetype end) {
                MediaFileFactBuffers buffers;
                for (qsizetype i = begin; i < end; ++i) {
                    const WalkEntry& entry = entries[factsBegin + size_t(i)];
                    if (entry.IsFileOrLinkToFile())
                        FindMediaFileFacts(walked.PathOf(entry), entry.size, options, *m_known, facts[size_t(i)],
                                           buffers);
                }
            });
        }
        return facts[index - factsBegin];
    };

    // Sub folders are read ahead on several threads: the first few when
    // the walk meets them, then the next several on a thread of their own
    // while the walk analyses the files of those read before. The walk
    // waits for that round before it enters a folder at or after the
    // round's first; the round ends before this level returns.
    constexpr size_t kFirstFoldersAhead = 4;
    constexpr size_t kFoldersAhead = 16;
    const bool readsAhead = options.scanSubFolders && ScanReadsAhead();
    std::vector<std::unique_ptr<FolderAhead>> aheads(options.scanSubFolders ? entries.size() : 0);
    BackgroundRound nextFolders;
    size_t nextFoldersFrom = 0;

    int result = ScanNothingAdded;
    bool seasonEpisodeAdded = false;
    for (size_t index = 0; index < entries.size(); ++index) {
        const WalkEntry& entry = entries[index];
        if (Aborted())
            return result;
        // A pipe, socket, device, broken link or a link to anything but a
        // regular file is no media, and the walk never follows a link into
        // a folder.
        if (entry.kind != WalkEntryKind::Folder && !entry.IsFileOrLinkToFile())
            continue;
        bool end = false;
        if (entry.kind == WalkEntryKind::Folder) {
            const QString path = walked.PathOf(entry);
            const bool disc = IsDiscFolderName(entry.name);
            if (!disc && !options.scanSubFolders)
                continue; // without sub folders the folder's own files still count
            if (!disc && readsAhead) {
                if (!aheads[index] || index >= nextFoldersFrom)
                    nextFolders.Wait();
                if (!aheads[index]) {
                    const std::vector<FolderToRead> first = NextFoldersToRead(entries, index, kFirstFoldersAhead, aheads);
                    if (first.size() >= 2)
                        ReadFoldersAhead(walked, first);
                    else
                        aheads[index].reset(); // one folder alone is listed when entered
                }
                if (!nextFolders.Started()) {
                    std::vector<FolderToRead> next = NextFoldersToRead(entries, index + 1, kFoldersAhead, aheads);
                    if (!next.empty()) {
                        nextFoldersFrom = size_t(next.front().entry - entries.data());
                        nextFolders.Start([this, &walked, next = std::move(next)] { ReadFoldersAhead(walked, next); });
                    }
                }
            }
            WalkFolder child;
            const WalkOpen entered = walked.Enter(entry, child);
            if (entered == WalkOpen::Ended)
                return result;
            if (entered == WalkOpen::Missing || entered == WalkOpen::NotAFolder)
                continue; // gone or swapped for a link since it was listed
            if (disc) {
                std::vector<WalkEntry> discEntries;
                if (entered == WalkOpen::Opened)
                    child.List(discEntries);
                const QString index = DiscIndexIn(discEntries, child, entry.name == QLatin1String("BDMV")
                                                                         ? QStringLiteral("index.bdmv")
                                                                         : QStringLiteral("VIDEO_TS.IFO"));
                if (index.isEmpty())
                    continue;
                if (Analyse(index))
                    ++m_addedCount; // only made records count toward the limit
                return ScanAdded;
            }
            result = ScanLevel(child, entered == WalkOpen::Opened, path, aheads[index].get());
            aheads[index].reset();
            if (result == ScanSeasonEpisode) {
                result = ScanSubFolderEnded;
                end = true;
            }
        } else if (const MediaFileFacts& file = factsOf(index); file.vob) {
            const QString discIndex = DiscIndexIn(entries, walked, QStringLiteral("VIDEO_TS.IFO"));
            if (!discIndex.isEmpty()) {
                if (Analyse(discIndex)) {
                    ++m_addedCount;
                    return ScanAdded;
                }
            } else if (Analyse(file, -1)) {
                ++m_addedCount;
            }
        } else {
            m_seriesKnown = false;
            const bool seasonFolder = options.mode == 2
                && LastComponent(folder).toLower().contains(QLatin1String("season"));
            if (Analyse(file, entry.size)) {
                result = ScanAdded;
                ++m_addedCount;
                if (seasonFolder)
                    seasonEpisodeAdded = true;
                if (entry.name == QLatin1String("VIDEO_TS.IFO"))
                    return ScanAdded;
            } else if (options.mode == 1 && m_seriesKnown) {
                result = ScanSeriesKnown;
                m_seriesKnown = false;
                end = true;
            }
        }
        if (options.mode == 2 && seasonEpisodeAdded)
            return ScanSeasonEpisode;
        if (options.mode == 1 && m_addedCount > 0)
            return ScanStopped;
        if (LimitReached())
            return ScanStopped;
        if (end)
            return result;
    }
    return result;
}

bool HardDiskScanner::Analyse(const QString& path, qint64 listedBytes)
{
    if (LimitReached())
        return false;
    MediaFileFacts facts;
    FindMediaFileFacts(path, listedBytes, options, *m_known, facts, m_buffers);
    return Analyse(facts, listedBytes);
}

bool HardDiskScanner::Analyse(const MediaFileFacts& facts, qint64 listedBytes)
{
    using Stage = MediaFileFacts::Stage;
    if (LimitReached() || facts.stage == Stage::NotVideo || facts.stage == Stage::LaterPart)
        return false; // no video file, or a later part of a movie split over several files
    const QString& path = facts.path;
    const PartMarker marker = facts.marker;
    QString playlistPath;
    if (marker.part == 1) {
        playlistPath = FirstPartPlaylistPath(path);
        if (!playlistPath.isEmpty() && QFileInfo::exists(playlistPath))
            return false;
    }
    const QString& seriesFolder = facts.seriesFolder;
    if (facts.stage == Stage::Known)
        return false;
    // Made where they are needed, which most files are not.
    const auto folder = [&path] { return FolderOf(path); };
    const auto fileName = [&path] { return LastComponent(path); };
    if (!facts.discIndex) {
        const int movie = facts.movieByName;
        const double size = movie >= 0 ? GetListedMediaSize(path, listedBytes, true, &m_abort) : 0;
        if (movie >= 0 && !Aborted() && RepointMovedFile(movie, path, size)) {
            m_log.AddLogFormat(4340, fileName());
            m_log.AddLogFormat(4341, folder());
            m_log.AddLogLine(QString());
            return false;
        }
    }
    if (options.mode != 0) {
        if (facts.stage == Stage::NoEpisode)
            return false;
        if (!m_locationsTaken) {
            // Taken once, when the first episode asks for them.
            m_uiCall([&] {
                const MovieStore& store = Store();
                for (int i = 0; i < store.SlotCount(); ++i)
                    if (!store.location[i].isEmpty())
                        m_locations.insert(store.location[i]);
            });
            m_locationsTaken = true;
        }
        if (m_locations.contains(seriesFolder)) {
            m_seriesKnown = true;
            return false;
        }
    }
    if (path.endsWith(QLatin1String(".IFO")) && !path.endsWith(QLatin1String("/VIDEO_TS.IFO")))
        return false;
    if (facts.stage == Stage::IgnoreWord) {
        m_log.AddLogFormat(4066, facts.ignoreWord);
        return false;
    }
    NewRecord record;
    record.year = facts.year;
    QString name; // a disc's: its folder's; a file's own is in facts.cleaned
    record.sizeMB = facts.sizeFromBytes >= 0 && facts.sizeFromBytes == listedBytes
        ? facts.sizeMB
        : GetListedMediaSize(path, listedBytes, true, &m_abort);
    if (Aborted())
        return false; // a size cut short by the abort is no size to keep

    // Where a cover and an NFO file may lie beside the media: in the side
    // folder, a cover as "<stem>.jpg", "cover.jpg", "folder.jpg",
    // "poster.jpg", then the same with ".png", an NFO file as "<stem>.nfo",
    // "movie.nfo", "tvshow.nfo".
    QString base = facts.inSeasonFolder ? seriesFolder + QLatin1Char('/') + fileName() : path;
    if (facts.partMarked) {
        for (const char* partText : {".cd1", " cd1", "-cd1"})
            base.remove(QLatin1String(partText), Qt::CaseInsensitive);
    }
    QString sideFolder = FolderOf(base);
    QString sideStem; // a disc's; else that of base, made when a side file is looked for
    bool stemOfBase = true;

    // A disc's name, for a disc alone: the folder above its own.
    auto discName = [&] {
        return ContainsText(folder(), u"/BDAV/STREAM") ? LastComponent(FolderOf(FolderOf(folder())))
                                                     : LastComponent(FolderOf(folder()));
    };
    QString mediaPath = path;
    bool namedByFolder = true;
    if (path.endsWith(QLatin1String("/BDMV/index.bdmv")) || path.endsWith(QLatin1String("/VIDEO_TS/VIDEO_TS.IFO"))) {
        const bool bluRay = path.endsWith(QLatin1String("/BDMV/index.bdmv"));
        name = discName();
        sideFolder = FolderOf(folder()); // the disc's pictures lie beside its folder
        sideStem = name;
        stemOfBase = false;
        record.source = bluRay ? kSourceBluRay : kSourceDvd;
        record.videoFormat = bluRay ? kFormatBluRay : kFormatDvdFolder;
    } else if (!path.endsWith(QLatin1String("/VIDEO_TS.IFO"))) {
        if (!ContainsText(path, u"/BDAV/STREAM")) {
            record.videoFormat = facts.videoFormat;
            namedByFolder = false;
        } else {
            const QString largest = FindLargestFile(path);
            if (!largest.isEmpty())
                mediaPath = largest;
            record.sizeMB = GetMediaSize(mediaPath, true, &m_abort);
            name = discName();
            sideFolder = folder();
            sideStem = name;
            stemOfBase = false;
            record.source = kSourceBluRay;
            record.videoFormat = kFormatBluRay;
        }
    } else {
        name = LastComponent(folder());
        record.source = kSourceDvd;
        record.videoFormat = kFormatDvdIndex;
    }

    // A disc is named by its folder, where its year lies too ("Film (2011)/BDMV").
    if (namedByFolder && record.year < 0)
        record.year = FindYearInName(name);

    QString cleaned = facts.cleanedSet ? facts.cleaned : CleanMediaName(name, options.removeWords);
    if (cleaned.isEmpty())
        cleaned = GetFileNameOfPath(mediaPath, true);

    if (marker.part == 1 && !playlistPath.isEmpty()) {
        m_log.AddLogText(4087);
        PlayList playlist;
        playlist.Add(mediaPath);
        for (int part = 2; part <= 5; ++part) {
            const QString partPath = PartPath(mediaPath, part);
            if (!QFileInfo::exists(partPath))
                break;
            playlist.Add(partPath);
        }
        if (playlist.Save(playlistPath))
            PassJobStep("add from hard disk: playlist written");
        else
            playlistPath.clear(); // the record then points at the first part
        m_sideFiles.Forget(FolderOf(playlistPath));
    }

    record.title = options.mode == 0 ? cleaned : LastComponent(seriesFolder);
    if (record.title.isEmpty())
        record.title = fileName();
    if (options.relativePaths)
        mediaPath = ToPortablePath(mediaPath);
    record.customField1 = RemovableVolumeLabel(mediaPath);
    record.location = !playlistPath.isEmpty() ? playlistPath : options.mode == 0 ? mediaPath : seriesFolder;

    QStringList laterLines;
    const bool sideFilesWanted = options.useCover || (options.mode == 0 && options.useNfo);
    const SideFileNames::Folder& side = m_sideFiles.Of(sideFilesWanted ? sideFolder : QString());
    if (stemOfBase && !side.IsEmpty())
        sideStem = LastComponent(WithoutExtension(base));
    if (options.useCover && !side.IsEmpty()) {
        const QString stems[] = {sideStem, QStringLiteral("cover"), QStringLiteral("folder"), QStringLiteral("poster")};
        auto loadCover = [&](const QString& name) {
            const QString found = side.Find(sideFolder, name, m_buffers.lower);
            if (found.isEmpty() || !record.cover.Load(found))
                return false;
            laterLines.append(FormatText(4082, QStringLiteral("%s"), found));
            record.thumbnail = record.cover;
            ShrinkImageToThumbnail(record.thumbnail, options.thumbnailQuality);
            return true;
        };
        bool loaded = false;
        for (const QLatin1String pictureType : {QLatin1String(".jpg"), QLatin1String(".png")})
            for (const QString& stem : stems)
                loaded = loaded || loadCover(stem + pictureType);
    }
    if (options.mode == 0 && options.useNfo && !side.IsEmpty()) {
        QString nfo = side.Find(sideFolder, sideStem + QStringLiteral(".nfo"), m_buffers.lower);
        if (nfo.isEmpty())
            nfo = side.Find(sideFolder, QStringLiteral("movie.nfo"), m_buffers.lower);
        if (nfo.isEmpty())
            nfo = side.Find(sideFolder, QStringLiteral("tvshow.nfo"), m_buffers.lower);
        QString text;
        if (!nfo.isEmpty() && ReadNfoFile(nfo, text)) {
            text = text.toLower();
            const qsizetype link = text.indexOf(QLatin1String("title/tt"));
            if (link >= 0) {
                laterLines.append(QStringLiteral("  ") + GetText(kNfoFoundText));
                record.setImdbId = true;
                record.imdbId = LeadingDigits(text.mid(link + 8));
            } else {
                QString imdb = GetNfoElement(QStringLiteral("uniqueid"), text, QStringLiteral("imdb"));
                if (imdb.isEmpty())
                    imdb = GetNfoElement(QStringLiteral("id"), text);
                imdb.remove(QLatin1String("tt"));
                imdb = DigitsOnly(imdb);
                const QString tmdb = DigitsOnly(GetNfoElement(QStringLiteral("uniqueid"), text, QStringLiteral("tmdb")));
                const bool present = (options.currentScraper == 1 && !imdb.isEmpty())
                    || (options.currentScraper == 0 && !tmdb.isEmpty());
                if (present) {
                    laterLines.append(QStringLiteral(" * ") + GetText(kNfoFoundText));
                    record.setImdbId = record.setTmdbId = true;
                    record.imdbId = imdb;
                    record.tmdbId = tmdb;
                }
            }
        }
    }

    // Records are made in batches, one call onto the user-interface thread
    // for many files; one that MediaInfo is to read, or that holds pictures,
    // is made at once.
    const bool now = options.analyseMedia || record.cover.IsValid();
    const QString analysed = options.mode == 0 ? record.location : mediaPath;
    m_pendingRecords.push_back(std::move(record));
    if (now || m_pendingRecords.size() >= kRecordsPerCall)
        CreatePendingRecords();
    if (options.mode != 0)
        m_locations.insert(seriesFolder);
    if (options.mode == 0)
        m_log.AddLogLine(mediaPath);
    else
        m_log.AddLogLine(QStringLiteral("Found TV Series Folder ") + seriesFolder);
    if (m_log.IsLogging())
        m_log.AppendDebug(QStringLiteral("detected new file: ") + mediaPath + QStringLiteral("\r\nTitle:") + cleaned);
    for (const QString& line : laterLines)
        m_log.AddLogLine(line);
    if (options.analyseMedia)
        AnalyseMedia(m_newMovies.last(), analysed);
    return true;
}

void HardDiskScanner::AnalyseMedia(int movie, const QString& path)
{
    m_log.AddLogText(4071);
    CMediaInfo info;
    info.SetStopFlag(&m_abort);
    if (info.Analyse(path))
        m_uiCall([&] { StoreMediaAnalysis(movie, info); });
    else
        m_log.AddLogLine(info.FailureText(path));
}

bool HardDiskScanner::RepointMovedFile(int movie, const QString& path, double sizeMB)
{
    bool moved = false;
    m_uiCall([&] {
        MovieStore& store = Store();
        if (movie >= store.SlotCount())
            return;
        const QString local = LocalMediaPath(store.location[movie]);
        if (!local.isEmpty() && QFileInfo::exists(local))
            return;
        const quint32 stored = store.fileSize[movie];
        const bool sameSize = stored == 0 || (sizeMB > 0 && std::abs(stored / sizeMB - 1.0) < 0.005);
        if (!sameSize)
            return;
        store.location[movie] = path;
        DatabaseModified = 1; // the new place must reach the database file
        moved = true;
    });
    if (moved)
        m_movedUpdated = true;
    return moved;
}

void HardDiskScanner::CreatePendingRecords()
{
    if (m_pendingRecords.empty())
        return;
    m_uiCall([&] {
        const MovieStore& store = Store();
        size_t next = 0;
        // Free slots first, then the rest appended together: each column
        // grows once for all of them and the defaults are worked out once.
        for (; next < m_pendingRecords.size(); ++next) {
            while (m_freeSlot < store.SlotCount() && !store.title[m_freeSlot].isEmpty())
                ++m_freeSlot;
            if (m_freeSlot == store.SlotCount())
                break;
            SetDefaultRecord(m_freeSlot);
            m_newMovies.append(FillRecord(m_freeSlot, m_pendingRecords[next]));
        }
        if (next == m_pendingRecords.size())
            return;
        int movie = AppendDefaultRecords(int(m_pendingRecords.size() - next));
        for (; next < m_pendingRecords.size(); ++next, ++movie) {
            m_pendingFrontRows.append(movie);
            m_newMovies.append(FillRecord(movie, m_pendingRecords[next]));
        }
    });
    m_pendingRecords.clear();
}

int HardDiskScanner::FillRecord(int movie, const NewRecord& record)
{
    {
        MovieStore& store = Store();
        store.title[movie] = record.title;
        if (record.year >= 0)
            store.year[movie] = QString::number(record.year);
        store.fileSize[movie] = static_cast<quint32>(record.sizeMB);
        store.medium[movie] = kMediumMediaFile;
        if (record.source >= 0) {
            const quint32 old = store.source[movie];
            store.source[movie] = old == kNone ? record.source : old / 100 * 100 + record.source;
        }
        if (record.videoFormat >= 0)
            store.videoFormat[movie] = static_cast<quint32>(record.videoFormat);
        store.location[movie] = record.location;
        DatabaseModified = 1; // a new title: Exit and the callers save it
        if (!record.customField1.isEmpty())
            store.customField1[movie] = record.customField1;
        if (record.setImdbId)
            store.imdbId[movie] = record.imdbId;
        if (record.setTmdbId)
            store.tmdbId[movie] = record.tmdbId;
        m_leftoverPictures.DeleteFor(movie);
        if (record.cover.IsValid()) {
            SavePosterImage(record.cover, movie);
            CreateFolderTree(GetCoversFolder());
            SaveCoverImage(record.thumbnail, movie);
            PassJobStep("add from hard disk: pictures saved");
        }
    }
    m_freeSlot = movie + 1;
    return movie;
}

void HardDiskScanner::FlushNewRows()
{
    if (m_pendingFrontRows.isEmpty())
        return;
    m_uiCall([&] {
        RowArray& rows = Views().AllMovieRows;
        RowArray joined;
        joined.reserve(rows.size() + static_cast<int>(m_pendingFrontRows.size()));
        for (qsizetype i = m_pendingFrontRows.size() - 1; i >= 0; --i)
            joined.append(m_pendingFrontRows[i]);
        for (int i = 0; i < rows.size(); ++i)
            joined.append(rows[i]);
        rows = std::move(joined);
    });
    m_pendingFrontRows.clear();
}

QString HardDiskScanner::RemovableVolumeLabel(const QString& path)
{
    const QString mountPoint = MountPointOf(LocalMediaPath(path), m_mountPoints);
    if (mountPoint.isEmpty())
        return QString();
    auto cached = m_volumeLabels.find(mountPoint);
    if (cached == m_volumeLabels.end())
        cached = m_volumeLabels.insert(mountPoint, Drives()->IsRemovable(mountPoint) ? GetVolumeLabel(path) : QString());
    return *cached;
}

QString HardDiskScanner::FindLargestFile(const QString& path)
{
    QFileInfo info(path);
    if (info.isFile())
        return info.size() > 0 ? path : QString();
    QString best;
    qint64 bestSize = 0;
    QDirIterator entries(path, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString file = entries.next();
        const qint64 size = entries.fileInfo().size();
        if (size > bestSize) {
            best = file;
            bestSize = size;
        }
    }
    return best;
}
