/*
 * Saves the open collection to a database file, either whole or as the movies of the results view
 * in another folder. WriteDatabase makes its refusals first, then chooses the movies, and for a
 * selection prepares the target folder and copies the movies' files before the text is streamed to
 * the path. It reports only by status. SaveDatabase and CheckColumnSizes add the message box for
 * the user.
 */
#include "collection/DatabaseWriter.h"

#include "app/AppMessageBox.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/DatabaseFileText.h"
#include "collection/DatabaseKeptFiles.h"
#include "collection/DatabaseSelectionCopies.h"
#include "collection/DatabaseTextBuilder.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The maker's support address named in the corruption message.
const QString kSupportAddress = QStringLiteral("support@kivo.example");

// One spelling of a folder: links resolved where it exists.
QString FolderKey(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned absolute path
    // stands in for it.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString TargetFolderOf(const QString& path)
{
    const QString folder = GetFolderPart(QDir::fromNativeSeparators(path));
    // An empty folder part means the current folder, and "." gives FolderKey and the copying a
    // real folder to work with.
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}
} // namespace

QString DatabaseSaveMessage(DatabaseSaveStatus status)
{
    switch (status) {
    case DatabaseSaveStatus::ColumnsDisagree:
        return QStringLiteral("YOUR CURRENT DATA IS CORRUPT AND WILL NOT BE SAVED TO PROTECT YOUR DATABASE.")
               + QStringLiteral("\n\r\n\r") + QStringLiteral("PLEASE CLOSE KIVO AND TRY AGAIN.")
               + QStringLiteral("\n\r\n\r") + QStringLiteral("IF THIS KEEPS HAPPENING CONTACT THE AUTHOR AT ")
               + kSupportAddress + QLatin1Char('.');
    case DatabaseSaveStatus::SelectionIntoOpenDatabase:
        return QStringLiteral("You can not save a selection to the same location as the original database.");
    // Saved, NewerDatabaseKept and WriteFailed end here with an empty text, which SaveDatabase
    // takes as nothing to show.
    default:
        return QString();
    }
}

bool CheckColumnSizes()
{
    if (Store().ColumnSizesAgree() && Store().SideListsAgree())
        return true;
    ShowAppMessageBox(DatabaseSaveMessage(DatabaseSaveStatus::ColumnsDisagree), MessageStyleError);
    return false;
}

DatabaseSaveStatus WriteDatabase(const QString& path, bool keepModified, bool selection)
{
    const MovieStore& s = Store();
    // One movie index is used across the columns, so nothing is written while their sizes
    // disagree. This test shows no message, unlike CheckColumnSizes.
    if (!s.ColumnSizesAgree() || !s.SideListsAgree())
        return DatabaseSaveStatus::ColumnsDisagree;
    if (IsDatabaseFileKept(path))
        return DatabaseSaveStatus::NewerDatabaseKept;

    DatabaseMovieSelection movies;
    if (selection) {
        const QString target = TargetFolderOf(path);
        const QString source = GetDatabaseFolder();
        // Comparing the resolved folders also catches the same place reached through a link or a
        // relative path. It has to come before the first folder is created or file copied.
        if (FolderKey(target) == FolderKey(source))
            return DatabaseSaveStatus::SelectionIntoOpenDatabase;
        CreateDatabaseFolders(target);
        movies.renumber = true;
        quint32 nextId = 0;
        for (int row : Views().ResultRows) {
            const int movie = int(row);
            // A row that points outside the store is left out and uses up no id.
            if (movie < 0 || movie >= s.SlotCount())
                continue;
            movies.movies.push_back(movie);
            // A slot with an empty title gets no id and no files, so three rows with the middle
            // one untitled give ids 0 and 1. The count has to run like the renumbering of the
            // text, or copied files would belong to the wrong movie.
            if (!s.title[movie].isEmpty())
                CopySelectedMovieFiles(source, target, movie, nextId++);
        }
    } else {
        movies = WholeStoreSelection(s);
    }

    // The pieces are written as they are made, so the writing goes on
    // beside the making and the whole text is never held at once.
    const bool written = WriteDatabaseTextPieces(path, [&s, &movies](const DatabaseTextSink& write) {
        return StreamDatabaseText(s, movies, write);
    });
    if (!written)
        return DatabaseSaveStatus::WriteFailed;
    // Reached only after a successful write, so a failed save leaves the collection marked as
    // modified.
    if (!keepModified && !selection)
        DatabaseModified = 0;
    return DatabaseSaveStatus::Saved;
}

// A kept newer database and a failed write both give 0 without a message box, so the caller has to
// tell the user about them.
int SaveDatabase(const QString& path, bool keepModified, bool selection)
{
    const DatabaseSaveStatus status = WriteDatabase(path, keepModified, selection);
    const QString message = DatabaseSaveMessage(status);
    if (!message.isEmpty())
        ShowAppMessageBox(message, MessageStyleError);
    return status == DatabaseSaveStatus::Saved ? 1 : 0;
}
