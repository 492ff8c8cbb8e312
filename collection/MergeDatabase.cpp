/*
 * Runs a merge in a fixed order: the safety copy, the note of the first new movie number, the
 * load, and the clean-up of copied files when the load did not succeed.
 */
#include "collection/MergeDatabase.h"

#include "app/LanguageTable.h"
#include "collection/MergeNumbersNote.h"
#include "collection/MovieStore.h"
#include "collection/RecoveryCopies.h"

DatabaseLoadResult MergeDatabase(const QString& path, bool allowDuplicates,
                                 const std::function<RatingAnswer()>& askRatingQuestion)
{
    SaveBeforeMergeCopy();
    // This comes before the load, which copies files under the new numbers while it reads.
    NoteMergeNumbersFrom(LastMovieId + 1);
    DatabaseLoadRequest request;
    request.path = path;
    request.merge = true;
    request.allowDuplicates = allowDuplicates;
    request.askRatingQuestion = askRatingQuestion;
    const DatabaseLoadResult result = LoadDatabaseFile(request);
    // A merge that did not end well holds none of the records it began.
    if (result.status != DatabaseLoadStatus::Loaded)
        TrashUnsavedMergeCopies();
    // After a successful merge the note is not dropped here, because the merged records are so far
    // only in the store and still have to be saved.
    return result;
}

QString MergeReportText(const DatabaseLoadResult& result)
{
    switch (result.status) {
    case DatabaseLoadStatus::Loaded:
        return LanguageTable::Instance().FormatText(
            4041, QStringLiteral("%d%d%d%d"),
            {result.counts.moviesAdded, result.counts.actorsAdded, result.counts.directorsAdded,
             result.counts.duplicatesSkipped});
    case DatabaseLoadStatus::Unreadable:
        return QStringLiteral("Unable to read database ") + result.pathRead;
    default:
        return DatabaseLoadMessage(result.status);
    }
}
