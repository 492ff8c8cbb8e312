#pragma once
// Removing a person or a tag from the global lists and rewriting every movie
// that refers to it. Directors, writers, composers and actors are referred to
// by position, so later positions drop by one; tags are referred to by id,
// which never changes. Also the one place that turns an actor key into the
// path of its photo file. User-interface thread only (MovieStore.h).
#include "collection/CheckedArray.h"

#include <QString>

enum class PersonKind
{
    Directors = 0,
    Writers = 1,
    Composers = 2,
    Tags = 3
};

// The global names list of a kind.
TextArray& PersonNames(PersonKind kind);
// The movie column that refers to a kind.
TextArray& PersonColumn(PersonKind kind);

// One movie's ","-joined positions after removing the person at position:
// references to it go, later ones drop by one. True when the text changed.
bool RemovePersonFromIds(QString& ids, int position);
// One movie's cast and "|"-joined characters after removing the actor at
// position: each reference to it (voice role or not) goes with the character
// at the same place; later persons drop by one, keeping the voice offset.
// A characters list shorter than the cast keeps what it has. True when
// anything changed.
bool RemoveActorFromCast(QString& cast, QString& characters, int position);
// Removes every occurrence of the tag id from a ","-joined id list.
bool RemoveTagIdFromIds(QString& ids, quint32 tagId);
// The smallest number, not below the number of tags, that no tag uses.
quint32 NewTagId(const NumberArray& tagIds);

// True when some movie's column refers to the entry at position (for tags,
// to the tag's id).
bool IsPersonReferenced(PersonKind kind, int position);
bool IsActorReferenced(int position);

// Rewrites every movie and removes the entry (for tags with its id and
// colour) from the global lists; marks the collection changed.
void DeletePersonEverywhere(PersonKind kind, int position);
// Rewrites every movie's cast and characters, removes the actor's name and
// key and deletes the actor's photo file; marks the collection changed.
void DeleteActorEverywhere(int position);

// The photo file of an actor key: the key + ".jpg" in the actors folder
// given, else the Actors folder of the current database. Empty for a key that
// may not name a file (IsSafeActorKey), so no key can reach outside that
// folder.
QString ActorPhotoPath(const QString& key, const QString& actorsFolder = QString());
