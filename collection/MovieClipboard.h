#pragma once
// The program's own movie clipboard: snapshots of copied or cut movies and
// the folder of the database they came from, kept across a switch of the
// database. User-interface thread.
#include "collection/MovieSnapshot.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// The exit calls RemoveAll while the folder getters still work; destroying
// the object only frees the snapshots.
class MovieClipboard
{
public:
    // Loads a new snapshot of the movie and appends it; returns its position.
    int Add(int movie, bool withPictures, bool copy);
    // Deletes every snapshot and the clipboard folder with its contents.
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_snapshots.size()); }
    // A position outside the list throws std::invalid_argument.
    MovieSnapshot& GetAt(int position);
    QString GetSourceDatabase() const { return m_sourceFolder; }
    void SetSourceDatabase(const QString& folder) { m_sourceFolder = folder; }

private:
    std::vector<std::unique_ptr<MovieSnapshot>> m_snapshots;
    QString m_sourceFolder;
};

// The one process-wide clipboard.
MovieClipboard& TheMovieClipboard();

// The delete half of a cut: the record goes (deleted with the setting
// Renumber on, else cleared) with its pictures and series folder, never its
// media files.
void RemoveCutMovie(int movie);

// Copy and cut of the selected movies: the clipboard is emptied, takes the
// current database folder as its source and a snapshot of every movie, in
// the order given; a movie that stands for its collection's row (collections
// shown as rows, the list not inside a collection) brings every member of
// that collection. A copy holds no pictures and is marked as a copy; a cut
// holds the pictures and series folders, and its movies are then removed
// with RemoveCutMovie. Returns the number of snapshots.
// A cut is refused with ClipboardFolderMissingMessage (nothing changes, 0)
// when there is no private temporary folder for the clipboard folder.
int CopyMoviesToClipboard(const QList<int>& movies);
int CutMoviesToClipboard(const QList<int>& movies);
QString ClipboardFolderMissingMessage();

// Pastes the clipboard, last snapshot first, each into a new slot: inserted
// before insertBefore when that is a slot index, else the first free slot
// (AddMovieRecord); every pasted movie gets the id of its new slot. Returns
// the slots written, in the order written. The caller rebuilds the views.
QList<int> PasteMovieClipboard(int insertBefore = -1);
