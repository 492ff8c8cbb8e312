/*
 * Writes the new location into each record whose stored text still equals the old one, and leaves
 * the saving to others.
 */
#include "media/MovedMediaRecords.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"

int ApplyMovedLocations(const QVector<MediaTransferMove>& moves)
{
    MovieStore& store = Store();
    const bool portable = Settings().UseRelativePathsForPlayingMovies != 0;
    int changed = 0;
    for (const MediaTransferMove& move : moves) {
        // Only a record that still names the file that moved.
        if (move.movie < 0 || move.movie >= store.SlotCount() || store.location[move.movie] != move.from)
            continue;
        store.location[move.movie] = portable ? ToPortablePath(move.to) : move.to;
        ++changed;
    }
    // When nothing changed, a mark set earlier stays as it was.
    if (changed > 0)
        DatabaseModified = 1;
    return changed;
}
