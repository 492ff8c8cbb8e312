#pragma once
// A detached value copy of one whole movie: every column but runningNumber,
// the names behind its person, tag and collection ids, and on request its
// six pictures (cover, poster, backdrop of the movie and of its collection)
// and its TV-series folder. Stored into a slot of the same or another
// database, ids are translated into the target's side lists by name.
// User-interface thread (see MovieStore.h).
#include "collection/MovieStore.h"
#include "platform/picture/Picture.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class MovieSnapshot
{
public:
    MovieSnapshot();

    // Copies the movie out of the store; with pictures, also its picture
    // files and (for a TV series) its series folder into the clipboard folder.
    void Load(int movie, bool withPictures);

    // Writes the snapshot into slot target. newId -1 keeps the snapshot's id.
    // sourceFolder is the database folder the snapshot came from (nullopt:
    // this database). savePictures writes the held pictures instead of
    // copying files; skipFiles leaves pictures and folders alone.
    void Store(int target, qint32 newId, const std::optional<QString>& sourceFolder,
               bool savePictures, bool skipFiles);

    void Reset();
    // The snapshot leaves its collection: stored, it belongs to none.
    void DropCollection();

    bool IsCopy() const { return m_copy; }
    void SetCopy(bool copy) { m_copy = copy; }
    // The copied column values, as a store of one slot.
    const MovieStore& Record() const { return m_record; }

    enum PictureSlot { Cover, Poster, Backdrop, CollectionCover, CollectionPoster, CollectionBackdrop };
    const Picture& GetPicture(PictureSlot slot) const { return m_pictures[slot]; }

private:
    void StorePersons(int target, bool sameDatabase, const QString& sourceFolder);
    // True when the collection was made for this movie.
    bool StoreCollection(int target, bool sameDatabase, qint32& chosenCollection);
    void StoreFiles(qint32 newId, qint32 chosenCollection, bool collectionIsNew,
                    const QString& sourceFolder, bool savePictures) const;

    MovieStore m_record; // one slot
    QString m_collectionName;
    QString m_collectionSortName;
    TextArray m_directorNames;
    TextArray m_writerNames;
    TextArray m_composerNames;
    TextArray m_actorNames;
    TextArray m_actorKeys;
    std::vector<bool> m_voice;
    RowArray m_droppedCastPositions; // cast entries that named no actor
    TextArray m_tagNames;
    std::array<Picture, 6> m_pictures;
    bool m_copy = false;
};

// True when an actor key may name a photo file: letters, digits, "_" and "-".
bool IsSafeActorKey(const QString& key);
