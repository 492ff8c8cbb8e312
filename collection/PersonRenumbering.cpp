// Removing persons and tags from the global lists and from every movie.
#include "collection/PersonRenumbering.h"

#include "app/Folders.h"
#include "collection/MovieSnapshot.h"
#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"

#include <QFile>
#include <stdexcept>

TextArray& PersonNames(PersonKind kind)
{
    MovieStore& s = Store();
    switch (kind) {
    case PersonKind::Directors:
        return s.directorNames;
    case PersonKind::Writers:
        return s.writerNames;
    case PersonKind::Composers:
        return s.composerNames;
    case PersonKind::Tags:
        return s.tagNames;
    }
    throw std::invalid_argument("PersonNames: unknown kind");
}

TextArray& PersonColumn(PersonKind kind)
{
    MovieStore& s = Store();
    switch (kind) {
    case PersonKind::Directors:
        return s.directors;
    case PersonKind::Writers:
        return s.writers;
    case PersonKind::Composers:
        return s.composers;
    case PersonKind::Tags:
        return s.tags;
    }
    throw std::invalid_argument("PersonColumn: unknown kind");
}

// The text is split, filtered and joined again: with position 3, "1,3,5" becomes "1,4".
bool RemovePersonFromIds(QString& ids, int position)
{
    RowArray refs;
    SplitToIdArray(ids, refs, QChar(','));
    RowArray kept;
    bool changed = false;
    for (qint32 ref : refs) {
        if (ref == position) {
            changed = true;
        } else if (ref > position) {
            kept.append(ref - 1);
            changed = true;
        } else {
            kept.append(ref);
        }
    }
    // A text without a reference at or after the position is left exactly as it was.
    if (changed)
        ids = JoinIds(kept, QChar(','));
    return changed;
}

namespace {
// A voice role is stored as the actor's position plus kVoiceRoleOffset; this gives the plain
// position for both forms. The wider signed result can be compared with an int position without
// wrapping.
qint64 ActorOf(quint32 ref)
{
    return ref >= kVoiceRoleOffset ? qint64(ref) - kVoiceRoleOffset : qint64(ref);
}
} // namespace

// Walks the cast and the characters side by side. With position 2, the cast "2,5,2" and the
// characters "A|B|C" become "4" and "B": A and C go with their references, and 5 moves down to 4.
bool RemoveActorFromCast(QString& cast, QString& characters, int position)
{
    RowArray refs;
    SplitToIdArray(cast, refs, QChar(','));
    TextArray roles;
    SplitText(characters, roles, QChar('|'));
    RowArray kept;
    bool changed = false;
    bool rolesChanged = false;
    int role = 0; // the character index matching the next kept reference
    for (qint32 signedRef : refs) {
        const quint32 ref = static_cast<quint32>(signedRef);
        const qint64 person = ActorOf(ref);
        if (person == position) {
            changed = true;
            if (role < roles.size()) {
                roles.removeAt(role);
                rolesChanged = true;
            }
            // role stays where it is, because the removal has moved the next character to this
            // index.
            continue;
        }
        if (person > position) {
            // One is taken from the raw reference, so a voice role keeps its offset. For a
            // position of 0 or more the person here is at least 1, so the result cannot drop below
            // the offset and turn into a plain role.
            kept.append(static_cast<qint32>(ref - 1));
            changed = true;
        } else {
            kept.append(signedRef);
        }
        ++role;
    }
    if (changed)
        cast = JoinIds(kept, QChar(','));
    if (rolesChanged)
        characters = JoinTexts(roles, QChar('|'));
    return changed;
}

// The other ids keep their values, since removing a tag does not renumber the rest.
bool RemoveTagIdFromIds(QString& ids, quint32 tagId)
{
    RowArray refs;
    SplitToIdArray(ids, refs, QChar(','));
    RowArray kept;
    for (qint32 ref : refs)
        if (static_cast<quint32>(ref) != tagId)
            kept.append(ref);
    // Equal sizes mean that nothing was dropped, and the text is left alone.
    if (kept.size() == refs.size())
        return false;
    ids = JoinIds(kept, QChar(','));
    return true;
}

// Starts at the number of tags, so a gap below it is not filled: ids 0, 1 and 3 start the search
// at 3, which is taken, and give 4.
quint32 NewTagId(const NumberArray& tagIds)
{
    for (quint32 id = static_cast<quint32>(tagIds.size());; ++id)
        if (FindInDWordArray(id, tagIds, -1) < 0)
            return id;
}

namespace {
bool RefersTo(const QString& ids, qint64 target, bool actors)
{
    RowArray refs;
    SplitToIdArray(ids, refs, QChar(','));
    for (qint32 ref : refs) {
        // Going through quint32 lets a large tag id, held as a negative qint32 in the row array,
        // match its unsigned value.
        const qint64 value = actors ? ActorOf(static_cast<quint32>(ref)) : qint64(static_cast<quint32>(ref));
        if (value == target)
            return true;
    }
    return false;
}
} // namespace

bool IsPersonReferenced(PersonKind kind, int position)
{
    // Tag columns hold ids and the other columns hold positions, so a tag's position has to be
    // translated before the search.
    const qint64 target = kind == PersonKind::Tags ? qint64(Store().tagIds[position]) : position;
    for (const QString& ids : PersonColumn(kind))
        if (RefersTo(ids, target, false))
            return true;
    return false;
}

bool IsActorReferenced(int position)
{
    for (const QString& ids : Store().cast)
        if (RefersTo(ids, position, true))
            return true;
    return false;
}

// Does not ask whether the entry is in use: references are taken out of the movies first, then the
// entry leaves the lists. Call IsPersonReferenced beforehand if that matters.
void DeletePersonEverywhere(PersonKind kind, int position)
{
    MovieStore& s = Store();
    TextArray& column = PersonColumn(kind);
    if (kind == PersonKind::Tags) {
        // Read before the removal below, after which this index belongs to the next tag.
        const quint32 id = s.tagIds[position];
        for (int m = 0; m < column.size(); ++m)
            RemoveTagIdFromIds(column[m], id);
        s.tagNames.removeAt(position);
        s.tagIds.removeAt(position);
        // The colours may be a shorter list than the tags; a tag beyond its end has none to
        // remove.
        if (position < s.tagColors.size())
            s.tagColors.removeAt(position);
    } else {
        for (int m = 0; m < column.size(); ++m)
            RemovePersonFromIds(column[m], position);
        PersonNames(kind).removeAt(position);
    }
    DatabaseModified = 1;
}

void DeleteActorEverywhere(int position)
{
    MovieStore& s = Store();
    // The path is worked out while the key is still in the list. An actor without a key, or with
    // one that ActorPhotoPath refuses, gives an empty path and no file is touched.
    const QString photo = position < s.actorKeys.size() ? ActorPhotoPath(s.actorKeys[position]) : QString();
    if (!photo.isEmpty())
        QFile::remove(photo);
    for (int m = 0; m < s.cast.size(); ++m)
        RemoveActorFromCast(s.cast[m], s.characters[m], position);
    s.actorNames.removeAt(position);
    if (position < s.actorKeys.size())
        s.actorKeys.removeAt(position);
    DatabaseModified = 1;
}

QString ActorPhotoPath(const QString& key, const QString& actorsFolder)
{
    if (!IsSafeActorKey(key))
        return QString();
    return (actorsFolder.isEmpty() ? GetActorsFolder() : actorsFolder) + QLatin1Char('/') + key + QStringLiteral(".jpg");
}
