/*
 * Keeps the list of media files the collection knows and answers whether a path is in it, or which
 * movie has a file of that name. BuildKnownMediaList extends the process's list or builds a new
 * one; both ways lead to ReadSlots, which classifies the store's slots in parallel and then fills
 * the list in slot order. Look-ups bring a path to the same lower-cased form with "/" and ask one
 * of two hash tables, whose views point into the list's own strings. A mutex guards the list the
 * process shares.
 */
#include "media/KnownMediaList.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "media/MediaPaths.h"
#include "media/PlayList.h"
#include "platform/DriveInfo.h"
#include "vocabulary/OtherTables.h"

#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace {

// Guards both the pointer in ProcessList and the contents of the list while it is extended in
// place: look-ups share it, a build takes it exclusively.
std::shared_mutex gKnownMediaMutex;

// The text lower-cased, in the composed Unicode form (NFC), and with
// useSlashes every "\\" as "/", written into lower: a name that a folder
// lists decomposed (as files copied from some systems are) matches the
// record's composed one and the other way round. An ASCII text (nearly every
// path) is converted in one pass; any other is composed, then goes through
// QString::toLower, whose result is the same for ASCII.
const QString& LowerCasedInto(const QString& text, bool useSlashes, QString& lower)
{
    const qsizetype size = text.size();
    lower.resize(size);
    const QChar* in = text.constData();
    QChar* out = lower.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i].unicode();
        // One such character discards what was written so far and converts the whole text again,
        // because composing can join an ASCII letter with the mark after it: "e" followed by
        // U+0301 becomes one character.
        if (c >= 0x80) {
            lower = text.normalized(QString::NormalizationForm_C).toLower();
            if (useSlashes)
                lower.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return lower;
        }
        if (c >= u'A' && c <= u'Z')
            out[i] = QChar(char16_t(c + 32));
        else if (useSlashes && c == u'\\')
            out[i] = QLatin1Char('/');
        else
            out[i] = QChar(c);
    }
    return lower;
}

QString LowerCased(const QString& text, bool useSlashes)
{
    QString lower;
    LowerCasedInto(text, useSlashes, lower);
    return lower;
}

// The last component of a "/" path.
QStringView FileNameOf(QStringView slashed)
{
    return slashed.mid(slashed.lastIndexOf(QLatin1Char('/')) + 1);
}

// Returns a reference so that a build can put another list in its place; callers hold
// gKnownMediaMutex while they use it. Before the first build it is an empty list, not null.
std::shared_ptr<KnownMediaList>& ProcessList()
{
    static std::shared_ptr<KnownMediaList> list = std::make_shared<KnownMediaList>();
    return list;
}

} // namespace

KnownMediaRules KnownMediaList::CurrentRules()
{
    const AppSettings settings = SettingsSnapshot();
    KnownMediaRules rules;
    rules.ignoreDriveLetters = settings.IgnoreDriveLetters != 0;
    rules.relativePaths = settings.UseRelativePathsForPlayingMovies != 0;
    // Mount points matter to CompareFormOf only under one of these two rules, so they are not
    // asked for otherwise.
    if (rules.ignoreDriveLetters || rules.relativePaths)
        rules.mountPoints = Drives()->MountPoints();
    return rules;
}

void KnownMediaList::Clear()
{
    m_paths.clear();
    m_movieIndex.clear();
    m_seriesPaths.clear();
    m_slashedPaths.clear();
    m_compareForms.Clear();
    m_fileNames.Clear();
    m_slotsRead = 0;
    m_readLocations.clear();
    m_readGenres.clear();
    m_playlistStamps.clear();
    m_playlists = PlaylistsRead();
}

// Reads no member but the rules, so ReadSlots can call it from several threads. The hashes are
// taken from the same forms that AppendLowered inserts and must stay in step with them.
KnownMediaList::LoweredPath KnownMediaList::LowerPath(const QString& path) const
{
    LoweredPath lowered;
    lowered.lower = LowerCased(path, false);
    // slashed stays null for a path without a backslash; lower then serves for both forms and no
    // second string is stored.
    if (lowered.lower.contains(QLatin1Char('\\')))
        lowered.slashed = LowerCased(path, true);
    const QStringView slashed = lowered.slashed.isNull() ? QStringView(lowered.lower) : lowered.slashed;
    lowered.formHash = FirstIndexTable::HashOf(CompareFormOf(slashed));
    lowered.nameHash = FirstIndexTable::HashOf(FileNameOf(slashed));
    return lowered;
}

// The position in m_paths is also the position in m_movieIndex and the index given to both tables,
// so the two lists must grow together. A path or file name that is already in a table keeps its
// earlier index.
void KnownMediaList::AppendLowered(LoweredPath&& path, int movie)
{
    const int index = static_cast<int>(m_paths.size());
    m_paths.append(std::move(path.lower));
    m_movieIndex.append(movie);
    // The views are taken from the stored strings, not from the parameter, because the tables keep
    // them after this call.
    QStringView slashed = m_paths.constLast();
    if (!path.slashed.isNull()) {
        m_slashedPaths.append(std::move(path.slashed));
        slashed = m_slashedPaths.constLast();
    }
    m_compareForms.Insert(CompareFormOf(slashed), path.formHash, index);
    m_fileNames.Insert(FileNameOf(slashed), path.nameHash, index);
}

void KnownMediaList::Append(const QString& path, int movie)
{
    AppendLowered(LowerPath(path), movie);
}

void KnownMediaList::Build(const KnownMediaRules& rules)
{
    Clear();
    m_givenRules = rules;
    // m_givenRules stays as passed for the comparison in CanExtend, while the mount points in
    // m_rules are lower-cased to match the lower-cased paths in CompareFormOf.
    m_rules = rules;
    for (QString& point : m_rules.mountPoints)
        point = point.toLower();
    ReadSlots();
}

namespace {
// The same text, not only an equal one: a text taken from the store is
// shared with it until the store's slot is given another.
bool SameText(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}
} // namespace

// True when what was read before still stands, so that reading the slots added since is enough.
// Fewer slots, a replaced location or genres text, or a playlist file with another stamp asks for
// a new build. The copies held in m_readLocations and m_readGenres keep their characters alive, so
// a new text cannot turn up at the same address.
bool KnownMediaList::CanExtend(const KnownMediaRules& rules) const
{
    const MovieStore& store = Store();
    if (!(rules == m_givenRules) || store.SlotCount() < m_slotsRead)
        return false;
    for (int i = 0; i < m_slotsRead; ++i)
        if (!SameText(store.location[i], m_readLocations[size_t(i)])
            || !SameText(store.genres[i], m_readGenres[size_t(i)]))
            return false;
    for (const PlaylistStamp& stamp : m_playlistStamps)
        if (!(StampOf(stamp.location) == stamp))
            return false;
    return true;
}

void KnownMediaList::Extend()
{
    ReadSlots();
}

bool KnownMediaList::HasSlotsToRead() const
{
    return Store().SlotCount() > m_slotsRead;
}

KnownMediaList::PlaylistStamp KnownMediaList::StampOf(const QString& location)
{
    const QFileInfo info(LocalMediaPath(StripProgramDrive(location)));
    PlaylistStamp stamp;
    stamp.location = location;
    stamp.canonical = info.canonicalFilePath();
    // A missing file has an empty canonical path and keeps the default size and time, so a
    // playlist that appears later gets a different stamp.
    if (!stamp.canonical.isEmpty()) {
        const QFileInfo file(stamp.canonical);
        stamp.size = file.size();
        stamp.modified = file.lastModified();
    }
    return stamp;
}

namespace {
// What a slot of the collection adds to the list, found on any thread.
struct SlotRead
{
    enum Kind : quint8 { Nothing, Playlist, Series, Video };
    Kind kind = Nothing;
    QString seriesPath;                // Series: the location lower-cased
    KnownMediaList::LoweredPath video; // Video
};

// How many entries ahead the tables' slots are brought into the cache.
constexpr size_t kPrefetchAhead = 16;
} // namespace

void KnownMediaList::ReadSlots()
{
    const MovieStore& store = Store();
    const int count = store.SlotCount();
    // Keeps count - first from going negative when the store has fewer slots than were read.
    const int first = std::min(m_slotsRead, count);
    m_paths.reserve(count);
    m_movieIndex.reserve(count);
    m_compareForms.Reserve(size_t(count));
    m_fileNames.Reserve(size_t(count));
    m_readLocations.reserve(size_t(count));
    m_readGenres.reserve(size_t(count));
    // Each slot's part is told and lower-cased, and its texts hashed, on all
    // cores (only reading the store); the list is then filled in slot order.
    std::vector<SlotRead> reads(size_t(count - first));
    // Each part writes only the elements of reads in its own range, so the parts need no lock.
    RunParallelParts(ParallelPartCount(count - first), count - first, [&](int, qsizetype begin, qsizetype end) {
        for (qsizetype r = begin; r < end; ++r) {
            const int i = first + int(r);
            const QString& location = store.location[i];
            if (location.isEmpty())
                continue;
            SlotRead& read = reads[size_t(r)];
            const QString extension = GetFileExtension(location, true);
            // The order decides: an m3u location is a playlist even when the slot is a series, and
            // a series is not looked at as a single video.
            if (extension == QLatin1String("m3u")) {
                read.kind = SlotRead::Playlist;
            } else if (IsTVSeries(i)) {
                read.kind = SlotRead::Series;
                read.seriesPath = LowerCased(location, false);
            } else if (FindEntryIndex(VideoFileExtensions, extension) >= 0) {
                read.kind = SlotRead::Video;
                read.video = LowerPath(location);
            }
        }
    });
    // Runs on one thread in slot order because the tables keep the first insertion: of two slots
    // with the same path, the lower one is found.
    for (size_t r = 0; r < reads.size(); ++r) {
        if (r + kPrefetchAhead < reads.size() && reads[r + kPrefetchAhead].kind == SlotRead::Video) {
            m_compareForms.Prefetch(reads[r + kPrefetchAhead].video.formHash);
            m_fileNames.Prefetch(reads[r + kPrefetchAhead].video.nameHash);
        }
        const int i = first + int(r);
        const QString& location = store.location[i];
        // Also done for slots that add nothing, so that position i in both lists stays slot i for
        // CanExtend.
        m_readLocations.push_back(location);
        m_readGenres.push_back(store.genres[i]);
        SlotRead& read = reads[r];
        switch (read.kind) {
        case SlotRead::Nothing:
            break;
        case SlotRead::Playlist:
            Append(location, i);
            // Stamped before the entries are loaded: a file changed in between then no longer
            // matches its stamp, and the next build reads it again.
            m_playlistStamps.push_back(StampOf(location));
            AppendPlaylistEntries(location, m_playlists);
            break;
        case SlotRead::Series:
            m_seriesPaths.append(std::move(read.seriesPath));
            break;
        case SlotRead::Video:
            AppendLowered(std::move(read.video), i);
            break;
        }
    }
    m_slotsRead = count;
}

void KnownMediaList::AppendPlaylistEntries(const QString& location, PlaylistsRead& playlists)
{
    const QString canonical = QFileInfo(LocalMediaPath(StripProgramDrive(location))).canonicalFilePath();
    // The canonical path makes two locations that lead to the same file count as one playlist,
    // whose entries are added once.
    if (canonical.isEmpty() || playlists.canonicalPaths.contains(canonical))
        return; // missing, or its entries are in the list already
    playlists.canonicalPaths.insert(canonical);
    PlayList playlist;
    playlist.Load(location);
    for (const QString& entry : playlist.Entries()) {
        // The allowance is shared by the playlists of the list. With 2 left, two entries are added
        // and the third takes the counter to -1 and warns; later playlists take it lower and stop
        // without another warning.
        if (playlists.entriesLeft-- <= 0) {
            if (playlists.entriesLeft == -1)
                qWarning("known media: playlist entries after the first %d left out (from %s on)",
                         kMaxKnownPlaylistEntries, qPrintable(location));
            return;
        }
        // -1 marks a file that is known but belongs to no movie of its own.
        Append(ResolvePlaylistEntry(location, entry), -1);
    }
}

// Cuts the drive or mount point off, so that one file compares equal under different drives. With
// relativePaths "c:/films/a.mkv" becomes "/films/a.mkv", with ignoreDriveLetters alone
// "films/a.mkv". Paths starting with "//" and paths without a root stay whole. The result is a
// view into the argument and lives no longer than its text.
QStringView KnownMediaList::CompareFormOf(QStringView slashed) const
{
    if (!m_rules.relativePaths && !m_rules.ignoreDriveLetters)
        return slashed;
    qsizetype driveLength = -1; // the drive's characters, without the separator after it
    if (slashed.size() > 2 && slashed[1] == QLatin1Char(':') && slashed[2] == QLatin1Char('/')
        && slashed[0].isLetter()) {
        driveLength = 2;
    } else if (slashed.startsWith(QLatin1Char('/')) && !slashed.startsWith(QLatin1String("//"))) {
        qsizetype longest = 0;
        for (const QString& point : m_rules.mountPoints) {
            // The longest mount point wins, and it must end at a separator: "/mnt/disk" does not
            // fit "/mnt/disk2/a.mkv". The root "/" is passed over; with no fit the length is 0, as
            // if the drive were empty.
            if (point.size() > longest && point.size() > 1 && slashed.startsWith(point)
                && (slashed.size() == point.size() || slashed[point.size()] == QLatin1Char('/')))
                longest = point.size();
        }
        driveLength = longest;
    }
    if (driveLength < 0)
        return slashed;
    // The limit matters when the path is the mount point itself: "/mnt/disk" has 9 characters, and
    // skipping the separator would start at 10.
    return slashed.mid(std::min(slashed.size(), m_rules.relativePaths ? driveLength : driveLength + 1));
}

QString KnownMediaList::CompareForm(const QString& path) const
{
    const QString slashed = LowerCased(path, true);
    return CompareFormOf(slashed).toString();
}

bool KnownMediaList::FindKnownMediaPath(const QString& path) const
{
    return FindKnownLowerSlashed(LowerCased(path, true));
}

int KnownMediaList::FindMovieByMediaFileName(const QString& path) const
{
    return FindMovieByLowerSlashedFileName(LowerCased(path, true));
}

// The result refers to the buffer, so it holds until the buffer changes; passing the same buffer
// again can spare an allocation for each look-up.
const QString& KnownMediaList::LowerSlashed(const QString& path, QString& buffer)
{
    return LowerCasedInto(path, true, buffer);
}

bool KnownMediaList::FindKnownLowerSlashed(QStringView slashed) const
{
    return m_compareForms.Find(CompareFormOf(slashed)) >= 0;
}

// Compares the file name alone, whatever the folder. -1 means either an unknown name or one first
// added from a playlist entry.
int KnownMediaList::FindMovieByLowerSlashedFileName(QStringView slashed) const
{
    const int found = m_fileNames.Find(FileNameOf(slashed));
    return found < 0 ? -1 : m_movieIndex[found];
}

void BuildKnownMediaList()
{
    const KnownMediaRules rules = KnownMediaList::CurrentRules();
    std::shared_ptr<KnownMediaList> kept;
    {
        std::shared_lock lock(gKnownMediaMutex);
        kept = ProcessList();
    }
    std::shared_ptr<KnownMediaList> list;
    // Checked without the lock, so look-ups go on while the playlist files are examined.
    if (kept->CanExtend(rules)) {
        if (!kept->HasSlotsToRead())
            return;
        {
            // Held by no snapshot: extended where it stands.
            std::unique_lock lock(gKnownMediaMutex);
            // The two owners are ProcessList and kept. A snapshot needs the shared lock, so none
            // can be taken while this one is held.
            if (kept == ProcessList() && kept.use_count() == 2) {
                kept->Extend();
                return;
            }
        }
        // A snapshot may still be reading the current list, so the new slots go into a copy.
        list = std::make_shared<KnownMediaList>(*kept);
        list->Extend();
    } else {
        list = std::make_shared<KnownMediaList>();
        list->Build(rules);
    }
    // The finished list is put in place under the lock, which is all that look-ups wait for here.
    // kept still owns the former list, so that is freed after the lock is released, or later if a
    // snapshot holds it.
    std::unique_lock lock(gKnownMediaMutex);
    ProcessList() = std::move(list);
}

bool FindKnownMediaPath(const QString& path)
{
    std::shared_lock lock(gKnownMediaMutex);
    return ProcessList()->FindKnownMediaPath(path);
}

int FindMovieByMediaFileName(const QString& path)
{
    std::shared_lock lock(gKnownMediaMutex);
    return ProcessList()->FindMovieByMediaFileName(path);
}

// For many look-ups without locking each time. While the caller holds the pointer, a build leaves
// this list unchanged and puts another in its place.
std::shared_ptr<const KnownMediaList> KnownMediaSnapshot()
{
    std::shared_lock lock(gKnownMediaMutex);
    return ProcessList();
}
