#include "collection/DatabaseLoadSteps.h"

#include "app/AppSettings.h"
#include "collection/DatabaseLoadState.h"
#include "collection/MergeFileCopies.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/PersonRenumbering.h"
#include "collection/RecordOperations.h"
#include "platform/FileEntries.h"

#include <QHash>
#include <QSet>

namespace {
// The texts moved to the end of the list; an empty list takes them whole.
void AppendTexts(TextArray& list, std::vector<QString>&& texts)
{
    if (list.isEmpty()) {
        list.items() = std::move(texts);
        return;
    }
    list.reserve(list.size() + int(texts.size()));
    for (QString& text : texts)
        list.append(std::move(text));
}

void AddPeople(DatabaseLoadState& state, std::vector<QString>& names, TextArray& list, std::vector<int>& map,
               int before, int* added)
{
    if (!state.merge) {
        AppendTexts(list, std::move(names));
        return;
    }
    QHash<QString, int> existing;
    existing.reserve(before);
    for (int i = before - 1; i >= 0; --i)
        existing.insert(list[i], i); // the lowest index wins
    map.clear();
    for (const QString& name : names) {
        const auto found = existing.constFind(name);
        if (found != existing.constEnd()) {
            map.push_back(found.value());
            continue;
        }
        list.append(name);
        map.push_back(list.size() - 1);
        if (added)
            ++*added;
    }
}

// A generated key that no actor holds and that names no photo in either
// Actors folder, so the actor given it shows its own photo or none. Each
// step passes a key that is held or a photo, so the walk ends.
QString FreeMergedActorKey(const DatabaseLoadState& state, const QSet<QString>& used, int& next)
{
    for (;;) {
        QString key = NextFreeActorKey(used, next);
        if (!EntryExists(ActorPhotoPath(key, state.actorsFolder))
            && !EntryExists(ActorPhotoPath(key, state.fileActorsFolder)))
            return key;
    }
}
} // namespace

void AddFileTag(DatabaseLoadState& state, const QString& name, quint32 id, quint32 colour)
{
    MovieStore& s = Store();
    if (colour == 0)
        colour = quint32(Settings().LabelsColor);
    if (!state.merge) {
        s.tagNames.append(name);
        s.tagIds.append(id);
        s.tagColors.append(colour);
        return;
    }
    state.tagIdMap.insert(id, quint32(GetTagIdByName(name, colour)));
}

void AddFileCollection(DatabaseLoadState& state, const QString& name, const QString& sortName, quint32 id,
                       bool idRead)
{
    MovieStore& s = Store();
    if (state.merge) {
        const int existing = s.collectionNames.indexOf(name);
        if (existing >= 0) {
            if (idRead)
                state.collectionIdMap.insert(id, s.collectionIds[existing]);
            state.collectionsByPosition.push_back(s.collectionIds[existing]);
            return;
        }
    }
    const quint32 storeId = state.merge || !idRead ? quint32(NewCollectionId()) : id;
    s.collectionNames.append(name);
    s.collectionSortNames.append(sortName);
    s.collectionIds.append(storeId);
    s.collectionWatchedCache.append(kNone);
    state.collectionsByPosition.push_back(storeId);
    if (state.merge && idRead) {
        state.collectionIdMap.insert(id, storeId);
        CopyMergedCollectionPictures(state, id, storeId);
    }
}

void AddFileActors(DatabaseLoadState& state, std::vector<QString> names, std::vector<QString> keys)
{
    MovieStore& s = Store();
    keys.resize(names.size()); // a key for each name
    if (!state.merge) {
        AppendTexts(s.actorNames, std::move(names));
        AppendTexts(s.actorKeys, std::move(keys));
        return;
    }
    QHash<QString, QList<int>> byName;
    for (int i = 0; i < state.actorsBefore; ++i)
        byName[s.actorNames[i]].append(i);
    // Generated keys are local to each database: an appended actor whose
    // generated key a stored or an earlier appended actor holds is another
    // person and gets a key of its own. Web keys name the same person
    // everywhere and are kept.
    QSet<QString> usedKeys(s.actorKeys.begin(), s.actorKeys.end());
    QSet<QString> keptKeys;
    int nextKey = 0;
    state.actorMap.clear();
    state.actorPhotoKeys.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        const QString& key = keys[i];
        int match = -1;
        for (int candidate : byName.value(names[i])) {
            const QString& stored = s.actorKeys[candidate];
            if (key.isEmpty() || stored.isEmpty() || key == stored) {
                match = candidate;
                break;
            }
        }
        if (match < 0) {
            QString storeKey = key;
            if (IsGeneratedActorKey(key) && usedKeys.contains(key)) {
                storeKey = FreeMergedActorKey(state, usedKeys, nextKey);
                state.actorPhotoKeys[key].append(storeKey);
            }
            usedKeys.insert(storeKey);
            s.actorNames.append(names[i]);
            s.actorKeys.append(storeKey);
            match = s.actorNames.size() - 1;
            ++state.counts.actorsAdded;
        }
        if (!key.isEmpty() && s.actorKeys[match] == key)
            keptKeys.insert(key);
        state.actorMap.push_back(match);
    }
    // A file key that one actor kept and another could not keeps its photo
    // too.
    for (auto it = state.actorPhotoKeys.begin(); it != state.actorPhotoKeys.end(); ++it)
        if (keptKeys.contains(it.key()))
            it->append(it.key());
}

void AddFileDirectors(DatabaseLoadState& state, std::vector<QString> names)
{
    AddPeople(state, names, Store().directorNames, state.directorMap, state.directorsBefore,
              &state.counts.directorsAdded);
}

void AddFileWriters(DatabaseLoadState& state, std::vector<QString> names)
{
    AddPeople(state, names, Store().writerNames, state.writerMap, state.writersBefore, nullptr);
}

void AddFileComposers(DatabaseLoadState& state, std::vector<QString> names)
{
    AddPeople(state, names, Store().composerNames, state.composerMap, state.composersBefore, nullptr);
}
