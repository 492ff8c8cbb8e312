// Record operations on the movie store: defaults, insert, clear, delete,
// running numbers, watched state, new ids and keys, predicates.
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "app/AppSettings.h"
#include "tests/collection/support/StoreTestSupport.h"

#include "app/Folders.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <stdexcept>

namespace {

// Runs the single-record operations on a small store and checks the columns, row lists, globals
// and files they touch. Movies are made with AddMovie, one operation is applied, and the result is
// read back through Store(), through predicates such as IsWatched, or from the test's folder tree.
// A slot counts as free by its empty title, and picture files are found by movie id, so many
// checks depend on ids counting up from 1 in the order of adding. Settings and loading state are
// globals that an operation reads when it is called, so they are set beforehand.
class RecordOperationsTest : public StoreTest
{
};

QList<quint32> RunningNumbers()
{
    // The numbers are copied into a QList, so the result can be compared with a written list and
    // does not follow later changes.
    const auto& column = Store().runningNumber.items();
    return QList<quint32>(column.begin(), column.end());
}

TEST_F(RecordOperationsTest, FreshRecordHasTheDefaultsOfEveryColumn)
{
    Settings().UseAddMovieDefaults = 0;
    const int movie = AppendDefaultRecord();
    const MovieStore& s = Store();
    EXPECT_TRUE(s.ColumnSizesAgree());
    EXPECT_EQ(s.scores[movie], 999999000u);
    // The column holds unsigned values, so -1 has to be read through Signed.
    EXPECT_EQ(s.collectionId.Signed(movie), -1);
    EXPECT_EQ(s.version.Signed(movie), -1);
    EXPECT_EQ(s.discCount[movie], 1u);
    EXPECT_EQ(s.season[movie], "1");
    // The date is a constant here and for lastPlayed further down, so these tests need a clock
    // held at this day.
    EXPECT_EQ(s.dateAdded[movie], "20240515");
    EXPECT_EQ(s.videoFormat[movie], 999999u);
    EXPECT_EQ(s.aspectRatio[movie], 999999u);
    EXPECT_EQ(s.movieId[movie], 1u);
    EXPECT_EQ(s.runningNumber[movie], 1u);
    EXPECT_TRUE(s.title[movie].isEmpty());
}

TEST_F(RecordOperationsTest, InitialValuesApplyToNewRecordsAndPartlyToInserts)
{
    Settings().DefaultCodec = 3;
    Settings().DefaultContainer = 500;
    Settings().DefaultSeenOwnWishList = 4;
    Settings().DefaultRegion = 2;
    Settings().DefaultMedia = 7;
    Settings().DefaultLanguages = "EG";
    // The insert at 0 pushes this movie up by one slot, which is why its values are read at added
    // + 1 and those of the inserted record at 0.
    const int added = AddMovie("A");
    InsertRecord(0);
    const MovieStore& s = Store();
    // The video format is the sum of container and codec: 500 + 3.
    EXPECT_EQ(s.videoFormat[added + 1], 503u);
    EXPECT_EQ(s.flags[added + 1], 4u);
    EXPECT_EQ(s.region[added + 1], 2u);
    EXPECT_EQ(s.medium[added + 1], 7u);
    // An inserted record takes the codec alone and no flags or region.
    EXPECT_EQ(s.videoFormat[0], 3u);
    EXPECT_EQ(s.flags[0], 0u);
    EXPECT_EQ(s.region[0], 0u);
    EXPECT_EQ(s.medium[0], 7u);
    EXPECT_EQ(s.spokenLanguages[0], "EG");
}

TEST_F(RecordOperationsTest, MovieIdsCountUpButAreZeroWhileLoading)
{
    AddMovie("A");
    AddMovie("B");
    // A record made during loading gets id 0 and leaves the counter alone, so LastMovieId is still
    // 2 at the end. The flag is global and has to be reset right after.
    LoadingDatabase = 1;
    const int loaded = AppendDefaultRecord();
    LoadingDatabase = 0;
    EXPECT_EQ(Store().movieId[0], 1u);
    EXPECT_EQ(Store().movieId[1], 2u);
    EXPECT_EQ(Store().movieId[loaded], 0u);
    EXPECT_EQ(LastMovieId, 2);
}

TEST_F(RecordOperationsTest, AddReusesTheLowestFreeSlotAndKeepsItsRunningNumber)
{
    for (int i = 0; i < 5; ++i)
        AddMovie(QString("M%1").arg(i));
    // Slot 3 is cleared before slot 1, so the result shows that the lowest free slot is taken, not
    // the one freed first.
    ClearRecord(3);
    ClearRecord(1);
    EXPECT_EQ(FindFreeMovieSlot(), 1);
    EXPECT_EQ(AddMovieRecord(), 1);
    // The reused slot keeps its place in the numbering, so numbers stay unique.
    EXPECT_EQ(RunningNumbers(), (QList<quint32>{1, 2, 3, 4, 5}));
    // AddMovieRecord gives no title, so slot 1 would still count as free. With both titles set
    // nothing is free, and the next record is appended at 5 with number 6.
    Store().title[1] = "again";
    Store().title[3] = "again";
    EXPECT_EQ(AddMovieRecord(), 5);
    EXPECT_EQ(Store().runningNumber[5], 6u);
}

TEST_F(RecordOperationsTest, InsertRenumbersTheLaterSlots)
{
    for (int i = 0; i < 4; ++i)
        AddMovie(QString("M%1").arg(i));
    InsertRecord(1);
    EXPECT_TRUE(Store().ColumnSizesAgree());
    EXPECT_EQ(Store().title[2], "M1");
    EXPECT_EQ(RunningNumbers(), (QList<quint32>{1, 2, 3, 4, 5}));
    // An index equal to the slot count is allowed and appends. With 6 slots after that, 8 lies
    // beyond the end and is refused.
    InsertRecord(5);
    EXPECT_EQ(Store().SlotCount(), 6);
    EXPECT_THROW(InsertRecord(8), std::invalid_argument);
}

TEST_F(RecordOperationsTest, DeleteKeepsTheNumberingAndLeavesZeroAlone)
{
    for (int i = 0; i < 10; ++i)
        AddMovie(QString("M%1").arg(i));
    Store().runningNumber[9] = 0;
    DeleteRecord(4);
    EXPECT_TRUE(Store().ColumnSizesAgree());
    EXPECT_EQ(Store().SlotCount(), 9);
    // The deleted slot had number 5, so 6 to 9 move down to 5 to 8. The 0 must be skipped, since
    // taking 1 from an unsigned 0 would wrap around to a huge number.
    EXPECT_EQ(RunningNumbers(), (QList<quint32>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(Store().title[4], "M5");
}

TEST_F(RecordOperationsTest, ClearKeepsIdAndNumberAndEmptiesEverythingElse)
{
    const int movie = AddMovie("Alien");
    MovieStore& s = Store();
    s.eanUpc[movie] = "0123456789012";
    s.flags[movie] = 0x120;
    s.collectionId[movie] = 999999;
    s.scores[movie] = 185193070;
    s.version[movie] = 3;
    s.discCount[movie] = 2;
    s.extraText[movie] = "x";
    const quint32 id = s.movieId[movie];
    ClearRecord(movie);
    EXPECT_EQ(s.movieId[movie], id);
    EXPECT_EQ(s.runningNumber[movie], 1u);
    // Going through a const store gives the columns as const pointers. A cleared slot has no text
    // in any of them, unlike a fresh record, whose season and date added are filled.
    for (const TextColumn* column : std::as_const(s).TextColumns())
        EXPECT_TRUE((*column)[movie].isEmpty());
    EXPECT_EQ(s.flags[movie], 0u);
    EXPECT_EQ(s.scores[movie], 999999000u);
    EXPECT_EQ(s.collectionId.Signed(movie), -1);
    EXPECT_EQ(s.version.Signed(movie), -1);
    EXPECT_EQ(s.discCount[movie], 1u);
    EXPECT_EQ(FindFreeMovieSlot(), movie);
}

TEST_F(RecordOperationsTest, ClearAndDeleteRemoveThePicturesAndSeriesFolder)
{
    // The first two movies get ids 1 and 2, and the file and folder names below are these ids
    // padded to six digits.
    const int a = AddMovie("A");
    const int b = AddMovie("B");
    tree->writeFile("data/Covers/000001.jpg", "x");
    tree->writeFile("data/Posters/000001.jpg", "x");
    tree->writeFile("data/Covers/000002.jpg", "x");
    tree->writeFile("data/TVSeries/000002/000002.dat", "x");
    ClearRecord(a);
    EXPECT_FALSE(QFile::exists(GetCoversFolder() + "/000001.jpg"));
    EXPECT_FALSE(QFile::exists(GetPostersFolder() + "/000001.jpg"));
    EXPECT_TRUE(QFile::exists(GetCoversFolder() + "/000002.jpg"));
    // Clearing a did not shift any slot, so b is still the right index here. Had a been deleted, b
    // would point past its movie.
    DeleteRecord(b);
    EXPECT_FALSE(QFile::exists(GetCoversFolder() + "/000002.jpg"));
    EXPECT_FALSE(QDir(GetTVSeriesFolder() + "/000002").exists());
}

TEST_F(RecordOperationsTest, CutKeepsMediaFilesEvenWhenTheSettingDeletesThem)
{
    // With this setting on, a removal trashes the media as well; the Keep argument has to win over
    // it, for the video and for the file beside it.
    Settings().DeleteMediaFiles = 1;
    const QString media = tree->path("media/Alien.mkv");
    tree->writeFile("media/Alien.mkv", "video");
    tree->writeFile("media/Alien.nfo", "nfo");
    const int a = AddMovie("Alien");
    Store().location[a] = media;
    DeleteRecord(a, MediaFiles::Keep);
    EXPECT_TRUE(QFile::exists(media));
    EXPECT_TRUE(QFile::exists(tree->path("media/Alien.nfo")));
}

TEST_F(RecordOperationsTest, DeletingMediaTrashesTheFileAndItsCompanions)
{
    Settings().DeleteMediaFiles = 1;
    tree->writeFile("media/Alien.mkv", "video");
    tree->writeFile("media/Alien.srt", "subtitles");
    tree->writeFile("media/Other.mkv", "video");
    const int a = AddMovie("Alien");
    Store().location[a] = tree->path("media/Alien.mkv");
    // Called without the second argument, so the setting decides. Alien.srt goes because it shares
    // the base name of the video, and Other.mkv stays.
    ClearRecord(a);
    EXPECT_FALSE(QFile::exists(tree->path("media/Alien.mkv")));
    EXPECT_FALSE(QFile::exists(tree->path("media/Alien.srt")));
    EXPECT_TRUE(QFile::exists(tree->path("media/Other.mkv")));
}

TEST_F(RecordOperationsTest, MediaLocationsThatAreNotAMoviesOwnAreNeverTrashed)
{
    Settings().DeleteMediaFiles = 1;
    tree->writeFile("home/notes.txt", "keep");
    tree->writeFile("media/empty/readme.txt", "no video");
    // A file system root, the data folder, folders without a video, a relative path and a Windows
    // path must each be refused. Only the check is called here, so nothing is moved.
    for (const QString& location :
         {QString("/"), tree->path("home"), DataFolder(), tree->path("media/empty"),
          QString("relative/Alien.mkv"), QString("C:\\Movies\\Alien.mkv")}) {
        SCOPED_TRACE(location.toStdString());
        EXPECT_FALSE(IsRecyclableMediaLocation(location));
    }
    // The video lies one folder further down, so the search for one has to look into subfolders.
    tree->writeFile("media/Series/S01/e1.mkv", "video");
    EXPECT_TRUE(IsRecyclableMediaLocation(tree->path("media/Series")));
}

TEST_F(RecordOperationsTest, WatchedStateKeepsOrResetsThePlayCount)
{
    const int movie = AddMovie("A");
    MovieStore& s = Store();
    // The play count sits from bit 8 up, here 3, above a low byte of 8 + 4 + 1 + 64. Marking as
    // watched keeps the count and clears 8, 1 and 64, which leaves 4.
    s.flags[movie] = (3 << 8) | 8 | 4 | 1 | 64;
    s.lastPlayed[movie] = "20200101";
    SetWatchedState(movie, true);
    EXPECT_EQ(GetPlayCount(movie), 3);
    EXPECT_EQ(s.flags[movie] & 0xFF, 4u); // short list, bits 0 and 6 cleared
    EXPECT_EQ(s.lastPlayed[movie], "20200101");
    SetWatchedState(movie, false);
    EXPECT_EQ(GetPlayCount(movie), 0);
    EXPECT_TRUE(s.lastPlayed[movie].isEmpty());
    // The count was reset to 0, so this time it becomes 1 and the last played date is today's. The
    // earlier call found a count of 3 and kept both values.
    SetWatchedState(movie, true);
    EXPECT_EQ(GetPlayCount(movie), 1);
    EXPECT_EQ(s.lastPlayed[movie], "20240515");
    // SetWatchedState does not mark the database as modified, so a caller that wants the change
    // saved has to see to that. MarkMoviePlayed does set the mark.
    EXPECT_EQ(DatabaseModified, 0);
}

TEST_F(RecordOperationsTest, PlayingCountsOnlyUnlockedMovies)
{
    const int movie = AddMovie("A");
    const int locked = AddMovie("B");
    Store().flags[movie] = 8;
    // Bit 4 is the lock: playing a locked movie changes neither its flags nor the modified mark.
    Store().flags[locked] = 16;
    MarkMoviePlayed(locked);
    EXPECT_EQ(Store().flags[locked], 16u);
    EXPECT_EQ(DatabaseModified, 0);
    MarkMoviePlayed(movie);
    // The 8 is cleared and the count goes from 0 to 1, which is 1 << 8 = 256.
    EXPECT_EQ(Store().flags[movie], 256u);
    EXPECT_EQ(Store().lastPlayed[movie], "20240515");
    EXPECT_EQ(DatabaseModified, 1);
    // An index of -1 is answered with false here, where IsWatched throws.
    EXPECT_FALSE(IsLocked(-1));
}

TEST_F(RecordOperationsTest, CollectionWatchedStateIsCachedAndRecomputed)
{
    const int position = AddCollection("Alien", 999999);
    const int a = AddMovie("Alien");
    const int b = AddMovie("Aliens");
    const int other = AddMovie("Heat");
    Store().collectionId[a] = 999999;
    Store().collectionId[b] = 999999;
    EXPECT_FALSE(IsCollectionWatched(a));
    // Asking fills the cache at the collection's position, not the movie's. SetWatchedState must
    // make such an entry invalid, or the answer after b is watched would still be no.
    EXPECT_EQ(Store().collectionWatchedCache.Signed(position), 0);
    SetWatchedState(a, true);
    EXPECT_FALSE(IsCollectionWatched(b));
    SetWatchedState(b, true);
    EXPECT_TRUE(IsCollectionWatched(a));
    EXPECT_EQ(Store().collectionWatchedCache.Signed(position), 1);
    EXPECT_FALSE(IsCollectionWatched(other));
    // For a movie without a collection the two functions disagree: the computation gives 1, the
    // query says no. One cannot stand in for the other.
    EXPECT_EQ(ComputeCollectionWatched(other), 1);
    SetCollectionWatched(999999, false);
    EXPECT_FALSE(IsWatched(a));
    EXPECT_FALSE(IsWatched(b));
    EXPECT_FALSE(IsCollectionWatched(a));
}

TEST_F(RecordOperationsTest, NewIdsAndKeysSkipTheUsedOnes)
{
    EXPECT_EQ(NewCollectionId(), 999999);
    AddCollection("A", 999999);
    AddCollection("B", 999998);
    // Collection ids count down from 999999, so with the top two taken the next is 999997.
    EXPECT_EQ(NewCollectionId(), 999997);
    EXPECT_EQ(NewActorKey(), "x000000");
    Store().actorKeys.append("x000000");
    Store().actorKeys.append("x000002");
    // Actor keys count up from x000000 and fill gaps: 0 and 2 are taken, so 1 comes before 3.
    EXPECT_EQ(NewActorKey(), "x000001");
}

TEST_F(RecordOperationsTest, Predicates)
{
    const int m = AddMovie("A");
    MovieStore& s = Store();
    s.features[m] = 0x10;
    s.genres[m] = "AD#";
    s.season[m] = "!1-5";
    s.loan[m] = "Bob/20240101|Ann/20230101";
    s.location[m] = "[DATA]\\Movies\\a.mkv";
    s.collectionId[m] = 5;
    EXPECT_TRUE(Is3D(m));
    EXPECT_TRUE(IsTVSeries(m));
    EXPECT_TRUE(IsCompleteSeries(m));
    EXPECT_TRUE(IsLoaned(m));
    EXPECT_TRUE(HasDriveLabelLocation(m));
    EXPECT_TRUE(IsInCollection(m));
    // With collections hidden the answer is no even though the movie still has its collection id.
    Settings().ShowCollections = 0;
    EXPECT_FALSE(IsInCollection(m));
    EXPECT_FALSE(IsInCollection(-1));
    // An entry without a borrower's name before the slash does not count as a loan, even with a
    // date.
    s.loan[m] = "/20240101";
    EXPECT_FALSE(IsLoaned(m));
    SetFavorite(m, true);
    EXPECT_TRUE(IsFavorite(m));
    SetFavorite(m, false);
    EXPECT_FALSE(IsFavorite(m));
    EXPECT_THROW(IsWatched(1), std::invalid_argument);
    EXPECT_THROW(IsWatched(-1), std::invalid_argument);
}

TEST_F(RecordOperationsTest, TakeHelpersStoreOnlyInformation)
{
    int number = 7;
    double rating = 1.5;
    QString text = "old";
    EXPECT_FALSE(TakePositiveInt(number, 0));
    EXPECT_TRUE(TakePositiveInt(number, 3));
    // The value is above zero but so close to it that it is treated as no information.
    EXPECT_FALSE(TakePositiveDouble(rating, 1e-11));
    EXPECT_TRUE(TakePositiveDouble(rating, 0.5));
    EXPECT_FALSE(TakeNonEmptyText(text, ""));
    EXPECT_TRUE(TakeNonEmptyText(text, "new"));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(rating, 0.5);
    EXPECT_EQ(text, "new");
}

TEST_F(RecordOperationsTest, IndexesOutsideTheColumnsAreProgrammingErrors)
{
    const int movie = AddMovie("A");
    tree->writeFile("data/Covers/000001.jpg", "x");
    MovieStore& s = Store();
    // The only movie is at index 0, so movie + 1 equals the slot count and is already outside.
    // Each call has to refuse the index before it touches a column or a file.
    const std::function<void()> misuses[] = {
        [&] { (void)s.title[movie + 1]; },
        [&] { (void)s.flags.Signed(-1); },
        [&] { s.cast[movie + 1] = "0"; },
        [&] { ClearRecord(movie + 1); },
        [&] { DeleteRecord(-1); },
        [&] { SetWatchedState(movie + 1, true); },
        [&] { (void)IsTVSeries(movie + 1); },
        [&] { SetDefaultRecord(movie + 2); },
        [&] { s.title.SetAtGrow(-1, "x"); },
    };
    for (std::size_t k = 0; k < std::size(misuses); ++k)
        EXPECT_THROW(misuses[k](), std::invalid_argument) << k;
    // Nothing was changed or deleted on the way.
    EXPECT_EQ(s.SlotCount(), 1);
    // A call that threw halfway would leave one column longer or shorter than the rest, and one
    // that removed pictures first would have deleted the cover.
    EXPECT_TRUE(s.ColumnSizesAgree());
    EXPECT_EQ(s.title[movie], "A");
    EXPECT_TRUE(QFile::exists(GetCoversFolder() + "/000001.jpg"));
    // Writing at the slot count is the one way a column grows.
    s.title.SetAtGrow(1, "B");
    // SetAtGrow lengthens this one column, so the others still have one entry. Code that adds a
    // record has to grow every column.
    EXPECT_EQ(s.title.size(), 2);
}

TEST_F(RecordOperationsTest, ClearAllEmptiesTheStoreButNotThePrefixes)
{
    AddMovie("A");
    Store().tagNames.append("t");
    Store().tagIds.append(0);
    Store().tagColors.append(255);
    Store().customGenres[3] = "Anime";
    Store().titlePrefixes.append("The");
    Views().AllMovieRows.append(0);
    Views().CollectionRows.append(0);
    ClearAllRecords();
    EXPECT_EQ(Store().SlotCount(), 0);
    EXPECT_TRUE(Store().ColumnSizesAgree());
    EXPECT_TRUE(Store().tagColors.isEmpty());
    // The custom genres have fixed places, so the entry is emptied and its position can still be
    // read.
    EXPECT_TRUE(Store().customGenres[3].isEmpty());
    EXPECT_EQ(Store().titlePrefixes.size(), 1);
    EXPECT_TRUE(Views().AllMovieRows.isEmpty());
    // Clearing leaves the collection rows alone, so a caller that needs them gone has to reset
    // them itself.
    EXPECT_EQ(Views().CollectionRows.size(), 1);
    EXPECT_EQ(LastMovieId, 0);
    // MovieCount is brought up to date by counting again, so it is read after this call.
    CountMovies();
    EXPECT_EQ(MovieCount, 0);
}

} // namespace
