/*
 * Renumbers the records in two rounds, with the file work for one record split into addNumber,
 * which makes the next names, and dropNumber, which removes names that have a counterpart. Between
 * the two the new numbers go into the store and the save hook runs. Calling dropNumber with its
 * numbers exchanged undoes addNumber, which is how a failed round is taken back. The number lists
 * are indexed by record, so the record order must stay fixed from the moment they are filled.
 */
#include "options/maintenance/Reindexing.h"

#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "platform/FileEntries.h"
#include "platform/JobSteps.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

bool entryExists(const QString& path)
{
    return EntryExists(path);
}

bool isRealFolder(const QString& path)
{
    return IsRealFolderEntry(path);
}

QString pictureOf(const QString& folder, qint32 number)
{
    return folder + QLatin1Char('/') + MoviePictureName(number);
}

QString seriesFolderOf(qint32 number)
{
    return GetTVSeriesFolder() + QString::asprintf("/%06d", number);
}

// The data file repeats the number of the folder it lies in: 42 gives "/000042.dat". Renumbering a
// series therefore takes a rename inside the folder as well.
QString seriesFileIn(const QString& folder, qint32 number)
{
    return folder + QString::asprintf("/%06d.dat", number);
}

// Frees a name a record is to take: what holds it is nobody's and moves aside.
bool freeName(const QString& path, RecordJobReport& report)
{
    if (!entryExists(path))
        return true;
    if (!MoveAside(path, QStringLiteral("before_reindex_") + QFileInfo(path).fileName(), report))
        return false;
    PassJobStep("stray moved aside");
    return true;
}

// Gives the files of number `from` the number `to` as well; the old names stay.
bool addNumber(qint32 from, qint32 to, bool series, RecordJobReport& report)
{
    // A failure in one folder does not end the loop; the other pictures are still tried, and the
    // caller learns from the result that the round must be undone.
    bool done = true;
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()}) {
        const QString source = pictureOf(folder, from);
        const QString target = pictureOf(folder, to);
        if (!entryExists(source))
            continue;
        // The order matters: the target name has to be free before the link or copy is made, and a
        // stray that can't be moved aside stops this picture only.
        if (!freeName(target, report) || !LinkOrCopy(source, target, report)) {
            done = false;
            continue;
        }
        PassJobStep("picture under its next number");
    }
    const QString source = seriesFolderOf(from);
    if (!series || !isRealFolder(source))
        return done;
    const QString target = seriesFolderOf(to);
    if (!freeName(target, report))
        return false;
    // Copied in a staging folder beside it and then given its name, so that
    // a kill never leaves a half-copied folder (the next start removes the
    // staging folder).
    StagedReplacement staging(GetTVSeriesFolder(), QStringLiteral("unused"));
    const QString staged = staging.Begin(report) ? staging.Staged(QFileInfo(target).fileName()) : QString();
    if (staged.isEmpty() || !CopyTreeChecked(source, staged, report, false)
        || !RenameWithoutReplacing(staged, target, report))
        return false;
    // The copy still has its data file under the old number. A series folder without that file is
    // accepted as it is.
    if (entryExists(seriesFileIn(target, from))
        && !RenameWithoutReplacing(seriesFileIn(target, from), seriesFileIn(target, to), report))
        return false;
    PassJobStep("series under its next number");
    return done;
}

// Removes the names of number `from` whose files number `to` holds too.
void dropNumber(qint32 from, qint32 to, bool series, RecordJobReport& report)
{
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()}) {
        const QString name = pictureOf(folder, from);
        // The counterpart must exist before a name goes. A picture whose new name could not be
        // made thus keeps the only name it has, whichever direction the call is for.
        if (entryExists(name) && entryExists(pictureOf(folder, to))) {
            RemoveFirstName(name, pictureOf(folder, to), folder, report);
            PassJobStep("picture's former name removed");
        }
    }
    if (series && isRealFolder(seriesFolderOf(from)) && isRealFolder(seriesFolderOf(to))) {
        DeleteInside(seriesFolderOf(from), GetTVSeriesFolder(), report);
        PassJobStep("series' former folder removed");
    }
}

void setNumbers(const std::vector<qint32>& numbers)
{
    MovieStore& s = Store();
    for (int i = 0; i < s.SlotCount(); ++i)
        s.movieId[i] = static_cast<quint32>(numbers[static_cast<std::size_t>(i)]);
}

void report(const ProgressHook& progress, int percent)
{
    if (progress)
        progress(percent);
}

} // namespace

// Each early return leaves the records with the numbers of the last successful save, or with their
// starting numbers when there was none. The reserved entries stay dropped from the store in either
// case.
RecordJobReport ReindexMovieNumbers(const ProgressHook& progress, const std::function<bool()>& save)
{
    RecordJobReport result;
    DropReservedEntries(result);
    MovieStore& s = Store();
    const int count = s.SlotCount();
    std::vector<qint32> original(static_cast<std::size_t>(count));
    std::vector<qint32> passing(original.size());
    std::vector<qint32> final(original.size());
    std::vector<bool> series(original.size());
    // The first record of a number takes its files.
    std::vector<bool> owner(original.size());
    QSet<qint32> taken;
    // Starting from the record count as well as the last number given keeps the passing numbers
    // clear of the final ones. With three records numbered 2, 2 and 9 and a last number of 5,
    // highest becomes 9, the passing numbers are 10, 11 and 12, and the final ones 1, 2 and 3.
    qint64 highest = std::max<qint64>(LastMovieId, count);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        original[at] = s.movieId.Signed(i);
        series[at] = IsTVSeries(i);
        // Asked before the number is inserted, or no record would ever be an owner. For the
        // numbers 2, 2 and 9 the owners are the first and the third record.
        owner[at] = !taken.contains(original[at]);
        taken.insert(original[at]);
        highest = std::max<qint64>(highest, original[at]);
    }
    for (int i = 0; i < count; ++i) {
        passing[static_cast<std::size_t>(i)] = static_cast<qint32>(highest + 1 + i);
        final[static_cast<std::size_t>(i)] = i + 1;
    }
    // The first round is for owners only, because several records may start from one number.
    // Passing numbers are unique, so the second round takes every record; one that owned nothing
    // finds no files under its passing number.
    const auto moveAll = [&](const std::vector<qint32>& from, const std::vector<qint32>& to, bool ownersOnly,
                             int firstPercent) {
        bool done = true;
        for (int i = 0; i < count; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            report(progress, firstPercent + int(qint64(i) * 25 / std::max(1, count)));
            // addNumber stands left of the && so that it runs for every record even after a
            // failure, and the report names all the files in trouble.
            if (!ownersOnly || owner[at])
                done = addNumber(from[at], to[at], series[at], result) && done;
        }
        return done;
    };
    const auto dropAll = [&](const std::vector<qint32>& from, const std::vector<qint32>& to, bool ownersOnly) {
        for (int i = 0; i < count; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            if (!ownersOnly || owner[at])
                dropNumber(from[at], to[at], series[at], result);
        }
    };

    // To the passing numbers, then to the final ones: each time the files
    // get the new names, the collection is saved, the old names go.
    if (!moveAll(original, passing, true, 0)) {
        // Exchanged arguments: the passing names go, but only where the original name is still
        // there.
        dropAll(passing, original, true);
        return result;
    }
    const int lastGiven = LastMovieId;
    setNumbers(passing);
    // Raised to the largest passing number, 12 in the example of 2, 2 and 9, so that the saved
    // last number covers every number in the saved records.
    LastMovieId = static_cast<int>(highest + count);
    if (!save()) {
        setNumbers(original);
        LastMovieId = lastGiven;
        dropAll(passing, original, true);
        return result;
    }
    dropAll(original, passing, true);
    if (!moveAll(passing, final, false, 50)) {
        dropAll(final, passing, false);
        return result;
    }
    setNumbers(final);
    LastMovieId = count + 1;
    if (!save()) {
        // The file holds the passing numbers since the first save and the original names have
        // gone, so this is the state to return to, not the original numbers.
        setNumbers(passing);
        LastMovieId = static_cast<int>(highest + count);
        dropAll(final, passing, false);
        return result;
    }
    dropAll(passing, final, false);
    report(progress, 100);
    ViewsChanged = true;
    return result;
}
