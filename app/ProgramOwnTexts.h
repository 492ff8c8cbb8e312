#pragma once
// Numbered texts that this program adds to the user-interface text table,
// in a range of their own (30000 and up, above every number that the
// translation files share), with their English text built in. A
// translation file may carry them under the same numbers.
#include "app/BuiltInEnglishTexts.h"

#include <span>

namespace ProgramText {
enum : int {
    First = 30000,
    DatabaseUnreadable = 30000,    // "kivo.dat" could not be read and no good copy was found
    DatabaseCopyKept = 30001,      // where the unreadable file was kept
    ReplaceUnreadableDatabase = 30002, // asked before the collection shown replaces it
    DatabaseNotWritten = 30003,    // the main window's save failed
    NoTmdbApiKey = 30004,          // TheMovieDb asked without a key: where the key is set
    // Notices and questions of the main window's pages and dialogs.
    OpenDataSourcesQuestion = 30020,  // after NoTmdbApiKey: open the page where the key is entered?
    SystemMediaInfoUsed = 30021,      // the MediaInfo page's Download found the system's program
    RemoveCollectionThumbnailQuestion = 30022, // asked before a collection's thumbnail and poster are deleted
    RemoveCollectionBackdropQuestion = 30023,  // asked before a collection's backdrop is deleted
    CollectionPictureNotSaved = 30024,         // a collection picture could not be written
    // The option pages' questions and notices (Loan Tracking, Title Sorting,
    // Collections).
    ClearLoanHistoryQuestion = 30040, // asked before every movie's loan history is removed
    RemoveCollectionQuestion = 30041, // asked before a collection is removed
    TitlesRewritten = 30042,          // how many titles the prefix rewrite changed
    // The Thumbnails / Posters page's copy job.
    ReplaceCoversBesideMedia = 30050, // asked before pictures beside the media are replaced
    CoversCopied = 30051,             // what the copy job did
    CoversCopyStopped = 30052,        // the same, after Abort
    LogNotExported = 30053,           // the Logging page's Export could not write the file
    // The About page.
    DonationPlea = 30054,             // beside the donation button
    UpdateCheckFailed = 30055,        // the update script could not be read
    UpdaterNotStarted = 30056,        // the updater program could not be started
    // The Data sources page's keys of TheMovieDb and TheTVDB and their check.
    TmdbKeyGroup = 30060,
    TvdbKeyGroup = 30061,
    KeyLabel = 30062,
    PinLabel = 30063,
    ShowKey = 30064,
    CheckKey = 30065,
    TmdbKeyNote = 30066,
    TvdbKeyNote = 30067,
    KeyChecking = 30068,
    KeyEmpty = 30069,
    KeyAccepted = 30070,
    TmdbKeyRefused = 30071,
    TvdbKeyRefused = 30072,
    TmdbKeyNoAnswer = 30073,
    TvdbKeyNoAnswer = 30074,
    // Copying and moving media files.
    MediaNameAtTarget = 30090,        // a file of that name is in the target folder: replace it?
    MediaFolderAtTarget = 30091,      // a folder of that name is there: it is never replaced
    // The delimited-text import's question and notices.
    ImportReplaceQuestion = 30092,    // asked before the collection is replaced by the file's movies
    ImportNothingToReplace = 30093,   // replace mode with a file that holds no movie
    ImportCopyNotKept = 30094,        // the copy of the collection could not be written
    // The Database and Backups pages: what failed, and the questions and
    // notices the program adds.
    DatabaseFolderNotMade = 30080,    // a new database's folder could not be made
    DatabaseFolderNotRemoved = 30081, // a removed database's folder is partly left
    DatabasesNotMoved = 30082,        // a move of the base location failed; where the data stays
    DatabasesMovedWithLeftovers = 30083, // moved, but files are left at the old location
    BackupNotMade = 30084,            // a backup failed and left nothing
    BackupNotRestored = 30085,        // a restore failed and changed nothing
    BackupNotDeleted = 30086,         // a backup is partly left
    DeleteBackupQuestion = 30087,     // asked before a backup is deleted
    RestoreSafetyCopyKept = 30088,    // where a restore kept what it replaced
    FoundDatabaseUnusable = 30089,    // the database at a new base location cannot be read
    // The Database page's maintenance jobs.
    ClearDatabaseQuestion = 30100,        // asked before every movie of the database is removed
    DatabaseCopyNotWritten = 30101,       // the safety copy failed, so nothing was removed
    RemoveUnusedPicturesQuestion = 30102, // asked before the unused pictures are deleted
    FilesNotChanged = 30103,              // followed by the files a job could not rename or delete
    // Copying and moving media files: why a file stayed where it was.
    MediaNameTakenInRun = 30110,          // another file of the same run went to that name
    DiscFolderIsDrive = 30111,            // a disc's folder is the root of a drive
    DiscFolderIsHome = 30112,             // a disc's folder is the home folder or a standard one in it
    DiscFolderHoldsOthers = 30113,        // a disc's folder holds other movies' media
    PartOutsidePlaylistFolder = 30114,    // a playlist lists a file outside its folder, or a hidden one
    PlaylistNotRewritten = 30115,         // a playlist at the target could not be made to name its parts
    SideFileAtTarget = 30116,             // a side file or playlist part of that name is there: replace it?
    DiscFolderTooDeep = 30117,            // a disc's folder nests folders too deep to copy
    DiscFolderTooLarge = 30118,           // a disc's folder holds too many entries to copy
    TargetInsideDiscFolder = 30119,       // the target folder lies inside the disc's folder
    FolderNamedAtTarget = 30120,          // a folder of that name is at the target: never replaced
    LinksNotCopied = 30121,               // how many links and special files in a disc's folder stayed
    CopiedNotAllRemoved = 30122,          // a disc's folder copied, but partly left at its old place
    CopiedNotRemoved = 30123,             // a file copied, but not removed at its old place, and why
    TransferNotRecorded = 30124,          // the run's record for a later start was not written: nothing travelled
    // The web-site export's errors and the delimited-text import's notices.
    SiteNoIndexTemplate = 30130,      // the template set has no index page
    SiteFolderNotMade = 30131,        // the site folder cannot be made
    SiteFolderIsLink = 30132,         // a folder of the site is a link or cannot be made
    SiteFilesNotWritten = 30133,      // some pages or pictures could not be written
    SiteNoMovieTemplate = 30134,      // the template set has no movie page
    SiteBackupNotMade = 30135,        // the copy of the database beside the site was not made
    ImportFileUnreadable = 30136,     // the chosen import file cannot be read
    ImportFileTooLarge = 30137,       // the chosen import file is larger than the import reads
    ImportTooManyRows = 30138,        // the file holds more rows than an import takes
    SitePublishLoans = 30139,         // the web-site dialog's box for who borrowed a movie
    SitePublishLocations = 30140,     // its box for where the media files lie
    SiteBackupNote = 30141,           // where the database copy goes
    ImportRowsRead = 30147,           // how many rows the import would read from the chosen file
    Last = 30149,
};
}

std::span<const BuiltInText> ProgramOwnTexts();
