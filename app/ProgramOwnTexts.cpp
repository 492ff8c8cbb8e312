/*
 * Supplies the program's additional English interface texts, each tied to a ProgramText number.
 * LanguageTable::LoadBuiltInTexts walks the list and sets each entry with SetEnglishText, which
 * ignores a number that is not registered. The table's constructor registers the numbers from
 * ProgramText::First to ProgramText::Last, so a new entry needs a number in that span or in one of
 * the registered ranges. From then on the texts are looked up, translated and filled like the
 * other numbered ones, and this list is no longer consulted.
 */
#include "app/ProgramOwnTexts.h"

namespace {
// The "%s" and "%d" in a text must come in the order the caller names them. For "%s%d", the text
// "%s is larger than %d MB" fits, with "%s" at 0 and "%d" at 18; a translation that swaps them is
// passed over for the English one. That English text gets no further test, so a change of its
// placeholders needs the same change at the caller. Neighbouring literals join without a gap, so a
// space must stand at the end of the first. The order of the entries does not matter, but of two
// with the same number the later wins.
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
    {ProgramText::ReplaceCoversBesideMedia,
     u"%d movies already have a picture beside their media.|Replace those pictures with the movies' covers? "
     u"(No copies only the covers of movies without one.)"},
    {ProgramText::CoversCopied, u"Covers copied beside the media: %d.|Covers that could not be copied: %d."},
    {ProgramText::CoversCopyStopped,
     u"Copying was aborted.|Covers copied beside the media: %d.|Covers that could not be copied: %d."},
    {ProgramText::LogNotExported, u"The log could not be written to %s."},
    {ProgramText::DonationPlea,
     u"*IVO is made in spare time and given away. If it is useful to you, a small donation helps to keep it "
     u"going."},
    {ProgramText::UpdateCheckFailed,
     u"The update information could not be read from the web site.|Please try again later."},
    {ProgramText::UpdaterNotStarted, u"The updater %s could not be started."},
    {ProgramText::TmdbKeyGroup, u"TheMovieDb API key:"},
    {ProgramText::TvdbKeyGroup, u"TheTVDB API key:"},
    {ProgramText::KeyLabel, u"Key:"},
    {ProgramText::PinLabel, u"PIN:"},
    {ProgramText::ShowKey, u"Show"},
    {ProgramText::CheckKey, u"Check"},
    {ProgramText::TmdbKeyNote,
     u"Each user needs an API key of their own: make a free account on www.themoviedb.org, then ask for a key "
     u"under Settings, API (https://www.themoviedb.org/settings/api)."},
    {ProgramText::TvdbKeyNote,
     u"A key of your own comes with an account on thetvdb.com, under API Information "
     u"(https://thetvdb.com/api-information). The PIN is needed only with a subscriber's key."},
    {ProgramText::KeyChecking, u"Checking..."},
    {ProgramText::KeyEmpty, u"Enter a key first."},
    {ProgramText::KeyAccepted, u"The key works."},
    {ProgramText::TmdbKeyRefused, u"TheMovieDb refused this key."},
    {ProgramText::TvdbKeyRefused, u"TheTVDB refused this key or PIN."},
    {ProgramText::TmdbKeyNoAnswer, u"No answer from TheMovieDb: the key could not be checked."},
    {ProgramText::TvdbKeyNoAnswer, u"No answer from TheTVDB: the key could not be checked."},
    {ProgramText::MediaNameAtTarget,
     u"%s already exists.|Replace it? No keeps it and leaves this movie's files where they are; the close box "
     u"stops."},
    {ProgramText::MediaFolderAtTarget,
     u"A folder %s already exists and is never replaced.|Leave this movie's files where they are and go on? No "
     u"stops."},
    {ProgramText::ImportReplaceQuestion,
     u"Replace every movie of this database with the %d movies of the file?|The current collection is kept as "
     u"%s."},
    {ProgramText::ImportNothingToReplace,
     u"The file holds no movie to import, so the collection was left as it is."},
    {ProgramText::ImportCopyNotKept,
     u"The current collection could not be kept as %s, so nothing was replaced."},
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
    {ProgramText::SiteNoIndexTemplate, u"The template set has no index page: %s"},
    {ProgramText::SiteFolderNotMade, u"The site folder cannot be made: %s"},
    {ProgramText::SiteFolderIsLink, u"A folder of the site is a link or cannot be made: %s"},
    {ProgramText::SiteFilesNotWritten, u"Some files of the site could not be written."},
    {ProgramText::SiteNoMovieTemplate, u"The template set has no movie page, so no movie page was written: %s"},
    {ProgramText::SiteBackupNotMade,
     u"The site was written, but the copy of the database could not be made in %s (a folder beside the site, not "
     u"a link)."},
    {ProgramText::ImportFileUnreadable,
     u"%s cannot be read: it is missing, not a regular file, or not readable. Nothing can be imported from it."},
    {ProgramText::ImportFileTooLarge, u"%s is larger than %d MB, so it is not imported."},
    {ProgramText::ImportTooManyRows, u"The file holds more than %d rows, so nothing was imported."},
    {ProgramText::SitePublishLoans, u"Publish who borrowed a movie"},
    {ProgramText::SitePublishLocations, u"Publish the locations of the media files"},
    {ProgramText::SiteBackupNote,
     u"The copy of the database goes to %s, beside the site folder; it is never published with the site."},
};
} // namespace

// Hands out a view and copies nothing. The array and its string literals last as long as the
// program, so the caller may keep the span. The texts are raw: "*IVO" is still in them and becomes
// the product's short name only in a lookup, and a lookup with strip turns "Checking..." into
// "Checking" and "Key:" into "Key". Each text ends at its terminating zero, since the table reads
// it without a length; a zero inside a text would cut it short.
std::span<const BuiltInText> ProgramOwnTexts()
{
    return kTexts;
}
