#include "app/ProgramOwnTexts.h"

namespace {
const BuiltInText kTexts[] = {
    {ProgramText::DatabaseUnreadable, u"The database %s could not be read, and no good copy of it was found."},
    {ProgramText::DatabaseCopyKept, u"A copy of it was kept as %s."},
    {ProgramText::ReplaceUnreadableDatabase,
     u"The database %s could not be read when it was opened.|Replace it with the collection shown now?"},
    {ProgramText::DatabaseNotWritten, u"Unable to write database %s"},
    {ProgramText::NoTmdbApiKey,
     u"No TheMovieDb API key is set, so TheMovieDb cannot be searched. Enter your key as TmdbApiKey in the "
     u"[WebSources] section of %s."},
    {ProgramText::ClearLoanHistoryQuestion,
     u"Remove the loan history of every movie in the collection?|Current loans are kept."},
    {ProgramText::RemoveCollectionQuestion,
     u"Remove the collection \"%s\"?|Its movies stay in the database without a collection, and its pictures "
     u"are deleted."},
    {ProgramText::TitlesRewritten, u"Titles changed: %d."},
    {ProgramText::MediaNameAtTarget,
     u"%s already exists.|Replace it? No keeps it and leaves this movie's files where they are; the close box "
     u"stops."},
    {ProgramText::MediaFolderAtTarget,
     u"A folder %s already exists and is never replaced.|Leave this movie's files where they are and go on? No "
     u"stops."},
    {ProgramText::DatabaseFolderNotMade, u"The new database's folder could not be made."},
    {ProgramText::DatabaseFolderNotRemoved, u"The database's folder could not be removed completely."},
    {ProgramText::DatabasesNotMoved, u"The databases could not be moved and stay at %s."},
    {ProgramText::DatabasesMovedWithLeftovers,
     u"The databases were moved to %s, but some files could not be removed at the old location."},
    {ProgramText::BackupNotMade, u"The backup could not be made; nothing was changed."},
    {ProgramText::BackupNotRestored, u"The backup could not be restored; the current data was not changed."},
    {ProgramText::BackupNotDeleted, u"The backup could not be deleted completely."},
    {ProgramText::DeleteBackupQuestion, u"Delete the backup \"%s\"?|It cannot be undone."},
    {ProgramText::RestoreSafetyCopyKept, u"What it replaced is kept in %s."},
    {ProgramText::FoundDatabaseUnusable,
     u"The database %s at the new location cannot be read, so it cannot be used.|A move keeps it there in the "
     u"folder before_move."},
    {ProgramText::ClearDatabaseQuestion,
     u"Remove every movie from the current database?|A copy of the database is kept as %s."},
    {ProgramText::DatabaseCopyNotWritten, u"No copy of the database could be written as %s, so nothing was removed."},
    {ProgramText::RemoveUnusedPicturesQuestion,
     u"Delete every cover, poster and backdrop that no movie uses?"},
    {ProgramText::FilesNotChanged, u"These files could not be changed:"},
};
} // namespace

std::span<const BuiltInText> ProgramOwnTexts()
{
    return kTexts;
}
