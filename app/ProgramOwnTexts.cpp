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
    {ProgramText::ImportReplaceQuestion,
     u"Replace every movie of this database with the %d movies of the file?|The current collection is kept as "
     u"%s."},
    {ProgramText::ImportNothingToReplace,
     u"The file holds no movie to import, so the collection was left as it is."},
    {ProgramText::ImportCopyNotKept,
     u"The current collection could not be kept as %s, so nothing was replaced."},
};
} // namespace

std::span<const BuiltInText> ProgramOwnTexts()
{
    return kTexts;
}
