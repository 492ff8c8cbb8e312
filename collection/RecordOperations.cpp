/*
 * Creates, clears, removes and inspects single movie records, which are slots at the same index
 * across the columns of the store. New records pass through WriteDefaults, which leaves the
 * running number to its callers because they derive it in different ways. Removing or clearing a
 * record handles its files first, then the columns, then the views, as the file functions work
 * from the slot index. Watched state lives in the flags column, with the play count from bit 8 up,
 * and changes to it refresh a cached state per collection.
 */
#include "collection/RecordOperations.h"

#include "collection/DateTexts.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/ParallelParts.h"
#include "app/AppSettings.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <vector>

namespace {
// Writes the defaults shared by SetDefaultRecord and InsertRecord at slot i
// of a store whose columns already have room for it.
struct DefaultValues
{
    quint32 flags = 0, medium = 0, region = 0, videoSystem = 0, caseType = 0, source = 0,
            features = 0, videoFormat = kNotSet, aspectRatio = kNotSet;
    QString spokenLanguages, audioFormats, audioLanguages, resolution, subtitleLanguages;
};

DefaultValues InitialValues(bool forInsert)
{
    DefaultValues v;
    const AppSettings& set = Settings();
    // Without the setting the record starts with zeros, empty texts and kNotSet for the video
    // format and aspect ratio.
    if (!set.UseAddMovieDefaults)
        return v;
    if (forInsert) {
        // An inserted record takes the codec alone and no flags, case, system or region.
        v.videoFormat = set.DefaultCodec;
    } else {
        v.flags = set.DefaultSeenOwnWishList;
        v.region = set.DefaultRegion;
        v.videoSystem = set.DefaultSystem;
        v.caseType = set.DefaultCase;
        // The codec and the container share one number, so their settings are added.
        v.videoFormat = set.DefaultCodec + set.DefaultContainer;
    }
    v.medium = set.DefaultMedia;
    v.source = set.DefaultSource;
    v.features = set.DefaultFeatures;
    v.aspectRatio = set.DefaultAspectRatio;
    v.spokenLanguages = set.DefaultLanguages;
    v.audioFormats = set.DefaultSoundTypes;
    v.audioLanguages = set.DefaultSoundLanguages;
    v.resolution = set.DefaultResolution;
    v.subtitleLanguages = set.DefaultSubtitleLanguages;
    return v;
}

// Writes every column at i (set-at with growth) except runningNumber.
void WriteDefaults(int i, const DefaultValues& v)
{
    MovieStore& s = Store();
    // Blanking comes first, so a column not named further down ends up empty or 0. SetAtGrow
    // serves both an existing slot and the one just past the end.
    s.ForEachTextColumn([i](TextColumn& column) { column.SetAtGrow(i, QString()); });
    s.ForEachNumberColumn([i](NumberColumn& column) {
        // The column is recognised by its address. A reused slot still holds its running number
        // here, and SetDefaultRecord keeps it.
        if (&column != &Store().runningNumber)
            column.SetAtGrow(i, 0);
    });
    s.collectionId.SetAtGrow(i, kNone);
    s.version.SetAtGrow(i, kNone);
    s.discCount.SetAtGrow(i, 1);
    s.scores.SetAtGrow(i, kUnknownScores);
    s.season.SetAtGrow(i, QStringLiteral("1"));
    s.dateAdded.SetAtGrow(i, GetTodayText(false));
    // While a database loads, the id stays 0 and the counter does not move; otherwise the record
    // takes the next id.
    s.movieId.SetAtGrow(i, LoadingDatabase ? 0 : static_cast<quint32>(++LastMovieId));
    s.flags.SetAtGrow(i, v.flags);
    s.medium.SetAtGrow(i, v.medium);
    s.region.SetAtGrow(i, v.region);
    s.videoSystem.SetAtGrow(i, v.videoSystem);
    s.caseType.SetAtGrow(i, v.caseType);
    s.source.SetAtGrow(i, v.source);
    s.features.SetAtGrow(i, v.features);
    s.videoFormat.SetAtGrow(i, v.videoFormat);
    s.aspectRatio.SetAtGrow(i, v.aspectRatio);
    s.spokenLanguages.SetAtGrow(i, v.spokenLanguages);
    s.audioFormats.SetAtGrow(i, v.audioFormats);
    s.audioLanguages.SetAtGrow(i, v.audioLanguages);
    s.resolution.SetAtGrow(i, v.resolution);
    s.subtitleLanguages.SetAtGrow(i, v.subtitleLanguages);
}

} // namespace

// KeepAll touches nothing, and MediaOnly recycles the media but leaves the images and the series
// folder. The other policies remove those two, and FollowSetting adds the movie files when the
// setting asks for it.
void DeleteRecordFiles(int movie, MediaFiles media)
{
    if (media == MediaFiles::KeepAll)
        return;
    if (media == MediaFiles::MediaOnly) {
        RecycleMovieMedia(movie);
        return;
    }
    DeleteMovieImages(movie);
    DeleteSeriesFolder(movie);
    if (media == MediaFiles::FollowSetting && Settings().DeleteMediaFiles)
        DeleteMovieFiles(movie);
}

void SetDefaultRecord(int movie)
{
    MovieStore& s = Store();
    const int count = s.SlotCount();
    if (movie < 0 || movie > count)
        throw std::invalid_argument("SetDefaultRecord: index outside the columns");
    // An existing slot keeps its number, an appended one takes the last number plus one, and the
    // first of an empty store takes 1.
    quint32 running = 1;
    if (movie < count && movie < s.runningNumber.size())
        running = s.runningNumber[movie];
    else if (movie > 0 && !s.runningNumber.isEmpty())
        running = s.runningNumber.last() + 1;
    WriteDefaults(movie, InitialValues(false));
    // WriteDefaults skipped this column, so on an append this write gives it the new slot.
    s.runningNumber.SetAtGrow(movie, running);
}

int AppendDefaultRecord()
{
    const int movie = Store().SlotCount();
    SetDefaultRecord(movie);
    return movie;
}

namespace {
// Runs work(column) for every column of the store on at most `threads`
// threads, each taking the next column as it gets free: the text columns,
// which come first, take several times as long as the number columns.
template <typename Work>
void ForEachColumnInParts(MovieStore& store, int threads, Work work)
{
    std::vector<std::function<void()>> jobs;
    // The jobs hold references to the columns and to work. That holds because RunParallelChunks
    // returns only after its threads have finished with them.
    store.ForEachColumn([&jobs, &work](auto& column) { jobs.push_back([&column, &work] { work(column); }); });
    const int count = int(jobs.size());
    // There are as many chunks as items, so a chunk is exactly one column and no two threads
    // change the same one.
    RunParallelChunks(std::min(count, threads), count, count, [&jobs](int, qsizetype begin, qsizetype end) {
        for (qsizetype j = begin; j < end; ++j)
            jobs[std::size_t(j)]();
    });
}
} // namespace

// Writes one default record and copies it into the other new slots, then gives the copies their
// own numbers. Returns the first new slot; for a count of 0 or less nothing is added and the
// present slot count comes back.
int AppendDefaultRecords(int count)
{
    MovieStore& s = Store();
    const int first = s.SlotCount();
    if (count <= 0)
        return first;
    const std::size_t needed = std::size_t(first) + std::size_t(count);
    // The title column stands for the others in this test; the job below checks the room of its
    // own column again.
    if (needed > s.title.items().capacity()) {
        // Outgrowing the columns' room moves every slot of every column
        // (100,000 slots of 60 columns after a large load): each column
        // takes its larger room, as far ahead as its own growth would, on
        // the cores.
        ForEachColumnInParts(s, ParallelPartCount(qsizetype(first) / 10), [needed](auto& column) {
            auto& items = column.items();
            // Doubling keeps repeated small appends from moving the columns each time: with room
            // for 1000 and 1100 needed, 2000 is reserved.
            if (needed > items.capacity())
                items.reserve(std::max(needed, 2 * items.capacity()));
        });
    }
    // Has to come before the fill, which reads slot first as its pattern.
    AppendDefaultRecord();
    // The defaults are worked out once; the other slots copy the first.
    // For a large count the time goes into the first touch of the columns'
    // new memory, so the columns are filled on the cores.
    ForEachColumnInParts(s, ParallelPartCount(qsizetype(count) / 4), [first, count](auto& column) {
        auto& items = column.items();
        // A copy, so the fill does not depend on an element that the resize may move.
        const auto value = items[std::size_t(first)];
        items.resize(std::size_t(first) + std::size_t(count), value);
    });
    // The fill repeated the first slot's running number and movie id. Running numbers now count up
    // from it, so 101 is followed by 102 and 103, and outside loading each copy draws its own id.
    for (int i = 1; i < count; ++i) {
        s.runningNumber[first + i] = s.runningNumber[first] + quint32(i);
        if (!LoadingDatabase)
            s.movieId[first + i] = static_cast<quint32>(++LastMovieId);
    }
    return first;
}

// Spare room is a sixteenth of the slots but at least 256: 1000 slots give 1256, and 100,000 give
// 106,250.
int SlotRoomAfterLoad(int count)
{
    return count + std::max(256, count / 16);
}

// Only the capacity grows; the slot count stays, and later appends within the room need not move
// the columns.
void ReserveSlotRoom()
{
    MovieStore& s = Store();
    const int room = SlotRoomAfterLoad(s.SlotCount());
    s.ForEachColumn([room](auto& column) { column.reserve(room); });
}

// An empty title marks a slot as free. With none free the result is the size of the column, which
// SetDefaultRecord takes as an append.
int FindFreeMovieSlot()
{
    const TextColumn& title = Store().title;
    for (int i = 0; i < title.size(); ++i)
        if (title[i].isEmpty())
            return i;
    return title.size();
}

// May reuse a cleared slot in the middle of the store, so the result need not be the last index. A
// reused slot gets a new movie id but keeps its running number.
int AddMovieRecord()
{
    const int movie = FindFreeMovieSlot();
    SetDefaultRecord(movie);
    return movie;
}

// Opens the slot in the columns before writing the defaults, so that those writes land in the gap
// and not on the movie that was there. The views are not adjusted here.
void InsertRecord(int movie)
{
    MovieStore& s = Store();
    const int count = s.SlotCount();
    if (movie < 0 || movie > count)
        throw std::invalid_argument("InsertRecord: index outside the columns");
    s.ForEachTextColumn([movie](TextColumn& column) { column.insert(movie, QString()); });
    s.ForEachNumberColumn([movie](NumberColumn& column) { column.insert(movie, 0); });
    WriteInsertedDefaults(movie);
    // From the new slot on, the running numbers become index plus one, whatever they were before;
    // earlier slots keep theirs.
    s.runningNumber[movie] = static_cast<quint32>(movie + 1);
    for (int j = movie + 1; j < s.SlotCount(); ++j)
        s.runningNumber[j] = static_cast<quint32>(j + 1);
}

void WriteInsertedDefaults(int movie)
{
    WriteDefaults(movie, InitialValues(true));
}

// Empties the slot but leaves it in place, so the indexes of other movies stay valid and
// FindFreeMovieSlot can offer it again.
void ClearRecord(int movie, MediaFiles media)
{
    MovieStore& s = Store();
    (void)s.title[movie]; // bounds check before anything is deleted
    DeleteRecordFiles(movie, media);
    ClearRecordColumns(movie);
    FixViewsAfterDelete(movie, false);
}

void ClearRecordColumns(int movie)
{
    MovieStore& s = Store();
    // Saved before the columns are zeroed and put back at the end, so the emptied slot keeps its
    // identity and its place in the numbering.
    const quint32 id = s.movieId[movie];
    const quint32 running = s.runningNumber[movie];
    s.ForEachTextColumn([movie](TextColumn& column) { column[movie].clear(); });
    s.ForEachNumberColumn([movie](NumberColumn& column) { column[movie] = 0; });
    // These columns do not use 0 as their blank value, so they are set again after the zeroing.
    s.scores[movie] = kUnknownScores;
    s.collectionId[movie] = kNone;
    s.version[movie] = kNone;
    s.discCount[movie] = 1;
    s.movieId[movie] = id;
    s.runningNumber[movie] = running;
}

void DeleteRecord(int movie, MediaFiles media)
{
    MovieStore& s = Store();
    // Read before the slot is removed, since the index then belongs to the next movie.
    const quint32 removedNumber = s.runningNumber[movie];
    DeleteRecordFiles(movie, media);
    RemoveRecordColumns(movie);
    for (int j = movie; j < s.SlotCount(); ++j) {
        const quint32 n = s.runningNumber[j];
        // Later numbers move down by one: removing the second of 1, 2, 3, 4 leaves 1, 2, 3. A 0
        // stays as it is, and so does a number equal to the removed one.
        if (n != 0 && n != removedNumber)
            s.runningNumber[j] = n - 1;
    }
    FixViewsAfterDelete(movie, true);
}

// The columns must lose the same index together, or the values of later movies would no longer
// line up. Files, running numbers and views are left to the caller.
void RemoveRecordColumns(int movie)
{
    Store().ForEachColumn([movie](auto& column) { column.removeAt(movie); });
}

// Empties the store in memory together with the two row lists; no file is deleted.
void ClearAllRecords()
{
    MovieStore& s = Store();
    s.ForEachColumn([](auto& column) { column.clear(); });
    Views().AllMovieRows.clear();
    Views().ResultRows.clear();
    for (TextArray* list : {&s.directorNames, &s.writerNames, &s.composerNames, &s.actorNames,
                            &s.actorKeys, &s.collectionNames, &s.collectionSortNames, &s.tagNames})
        list->clear();
    for (NumberArray* list : {&s.collectionIds, &s.collectionWatchedCache, &s.tagIds, &s.tagColors})
        list->clear();
    // The custom texts are blanked in place, so these lists keep their length while the ones above
    // shrink to nothing.
    for (auto* custom : {&s.customGenres, &s.customLanguages, &s.customServices, &s.customTheaters,
                         &s.customVersions})
        custom->fill(QString());
    // The next record created outside loading gets id 1 again.
    LastMovieId = 0;
}

// Slots with an empty title are free and do not count, so the result can be smaller than the slot
// count.
void CountMovies()
{
    int count = 0;
    for (const QString& title : Store().title)
        if (!title.isEmpty())
            ++count;
    MovieCount = count;
}

void MarkMoviePlayed(int movie)
{
    if (IsLocked(movie))
        return;
    MovieStore& s = Store();
    // Adding 256 raises the play count by one without touching the low bits, then bit 8 is
    // cleared: 0x128 (one play) becomes 0x220 (two plays).
    s.flags[movie] = (s.flags[movie] + 256) & ~quint32(8);
    // Comes after the flags are written, because the collection's state is worked out from them.
    if (IsInCollection(movie))
        ComputeCollectionWatched(movie);
    s.lastPlayed[movie] = GetTodayText(false);
    DatabaseModified = 1;
}

void SetWatchedState(int movie, bool watched)
{
    MovieStore& s = Store();
    quint32 count = s.flags[movie] >> 8;
    // A movie already played keeps its count, and one never played gets 1; unwatching sets the
    // count to 0.
    if (watched)
        count = count >= 1 ? count : 1;
    else
        count = 0;
    // The mask keeps bits 1 to 5, among them the locked (16) and favorite (32) bits: unwatching
    // 0x330 gives 0x030.
    quint32 flags = (count << 8) + (s.flags[movie] & 0x3E);
    if (watched)
        flags &= ~quint32(8);
    s.flags[movie] = flags;
    if (watched) {
        // An earlier date is kept, so marking a played movie again does not move it to today.
        if (s.lastPlayed[movie].isEmpty())
            s.lastPlayed[movie] = GetTodayText(false);
    } else {
        s.lastPlayed[movie].clear();
    }
    if (IsInCollection(movie))
        ComputeCollectionWatched(movie);
}

void SetCollectionWatched(qint32 collectionId, bool watched)
{
    MovieStore& s = Store();
    // The id is compared directly, so this works even while collections are hidden. When they are
    // shown, the cached state is refreshed with each changed movie and is right after the last
    // one.
    for (int i = 0; i < s.SlotCount(); ++i)
        if (s.collectionId.Signed(i) == collectionId)
            SetWatchedState(i, watched);
}

// Returns 1 when no slot of the movie's collection is unwatched, else 0, and stores the result for
// IsCollectionWatched. A movie without a collection gives 1 and stores nothing.
int ComputeCollectionWatched(int movie)
{
    MovieStore& s = Store();
    const qint32 c = s.collectionId.Signed(movie);
    if (c == -1)
        return 1;
    int all = 1;
    for (int i = 0; i < s.SlotCount(); ++i) {
        if (s.collectionId.Signed(i) == c && !IsWatched(i)) {
            all = 0;
            break;
        }
    }
    const int position = s.collectionIds.indexOf(static_cast<quint32>(c));
    // The result is cached only where the collection is listed and the cache reaches that far; the
    // return value holds either way.
    if (position >= 0 && position < s.collectionWatchedCache.size())
        s.collectionWatchedCache[position] = static_cast<quint32>(all);
    return all;
}

bool IsCollectionWatched(int movie)
{
    MovieStore& s = Store();
    const int position = s.collectionIds.indexOf(s.collectionId[movie]);
    if (position < 0)
        return false;
    // A cache that is too short or holds -1 has no answer yet, so the movies are scanned and the
    // result is stored if there is room for it.
    if (position >= s.collectionWatchedCache.size()
        || s.collectionWatchedCache.Signed(position) == -1)
        return ComputeCollectionWatched(movie) == 1;
    return s.collectionWatchedCache[position] == 1;
}

// Searches downwards from 999999: with 999999 and 999998 taken it gives 999997. The id is not
// added to the list, so a second call before the caller does so returns the same one.
qint32 NewCollectionId()
{
    const NumberArray& ids = Store().collectionIds;
    const QSet<quint32> used(ids.begin(), ids.end());
    qint32 id = 999999;
    while (used.contains(static_cast<quint32>(id)))
        --id;
    return id;
}

QString NewActorKey()
{
    const TextArray& keys = Store().actorKeys;
    int next = 0;
    return NextFreeActorKey(QSet<QString>(keys.begin(), keys.end()), next);
}

// Leaves next one past the key returned, so a caller making many keys passes the same variable on
// and neither repeats a key nor searches from the start. With x000000 taken and next at 0, it
// returns x000001 and leaves 2.
QString NextFreeActorKey(const QSet<QString>& used, int& next)
{
    for (;; ++next) {
        QString key = QString::asprintf("x%06d", next);
        if (!used.contains(key)) {
            ++next;
            return key;
        }
    }
}

bool IsGeneratedActorKey(QStringView key)
{
    // The length is tested first, so an empty key is never indexed. Only plain ASCII digits count,
    // not the digits of other scripts.
    return key.size() == 7 && key[0] == u'x'
           && std::all_of(key.begin() + 1, key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsWatched(int movie)
{
    // The play count starts at bit 8, so 256 or more means at least one play whatever the low bits
    // hold.
    return Store().flags[movie] >= 256;
}

int GetPlayCount(int movie)
{
    return static_cast<int>(Store().flags[movie] >> 8);
}

bool IsFavorite(int movie)
{
    return (Store().flags[movie] & 32) != 0;
}

void SetFavorite(int movie, bool favorite)
{
    // A reference into the column, so the assignment changes the stored flags and leaves the other
    // bits as they were.
    quint32& flags = Store().flags[movie];
    flags = favorite ? (flags | 32) : (flags & ~quint32(32));
}

bool IsLocked(int movie)
{
    // -1 stands for no movie and is answered before the column is read.
    return movie != -1 && (Store().flags[movie] & 16) != 0;
}

bool Is3D(int movie)
{
    // One set bit out of 8, 16 and 32 is enough.
    return (Store().features[movie] & 0x38) != 0;
}

bool IsTVSeries(int movie)
{
    return Store().genres[movie].contains(QChar('#'));
}

bool IsCompleteSeries(int movie)
{
    return IsTVSeries(movie) && Store().season[movie].startsWith(QChar('!'));
}

// False for all movies while collections are switched off, even for those with a collection id, so
// the watched functions then skip the cache as well.
bool IsInCollection(int movie)
{
    return Settings().ShowCollections && movie != -1 && Store().collectionId.Signed(movie) != -1;
}

bool IsLoaned(int movie)
{
    return !GetLoanedTo(Store().loan[movie]).isEmpty();
}

bool HasDriveLabelLocation(int movie)
{
    return StartsWithBracket(Store().location[movie]);
}

bool StartsWithBracket(const QString& text)
{
    return text.startsWith(QChar('['));
}

// Takes over a value only when it is usable; a 0 or negative one leaves the target alone. The
// result tells whether it was taken.
bool TakePositiveInt(int& target, int value)
{
    if (value <= 0)
        return false;
    target = value;
    return true;
}

bool TakePositiveInt(quint32& target, int value)
{
    if (value <= 0)
        return false;
    target = static_cast<quint32>(value);
    return true;
}

bool TakePositiveDouble(double& target, double value)
{
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(value > 1e-10))
        return false;
    target = value;
    return true;
}

bool TakeNonEmptyText(QString& target, const QString& value)
{
    if (value.isEmpty())
        return false;
    target = value;
    return true;
}
