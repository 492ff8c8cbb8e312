#include "collection/MovieClipboard.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/RecordOperations.h"

#include <stdexcept>

int MovieClipboard::Add(int movie, bool withPictures, bool copy)
{
    auto snapshot = std::make_unique<MovieSnapshot>();
    snapshot->Load(movie, withPictures);
    snapshot->SetCopy(copy);
    m_snapshots.push_back(std::move(snapshot));
    return GetCount() - 1;
}

void MovieClipboard::RemoveAll()
{
    m_snapshots.clear();
    const QString folder = GetClipboardFolder();
    if (IsFolder(folder))
        SafeDeleteFolder(folder);
}

MovieSnapshot& MovieClipboard::GetAt(int position)
{
    if (position < 0 || position >= GetCount())
        throw std::invalid_argument("MovieClipboard::GetAt: position outside the list");
    return *m_snapshots[static_cast<std::size_t>(position)];
}

MovieClipboard& TheMovieClipboard()
{
    static MovieClipboard clipboard;
    return clipboard;
}

void RemoveCutMovie(int movie)
{
    if (Settings().Renumber)
        DeleteRecord(movie, MediaFiles::Keep);
    else
        ClearRecord(movie, MediaFiles::Keep);
}
