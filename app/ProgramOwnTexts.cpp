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
