/*
 * Carries one movie between slots and databases by value. Load copies its columns into a one-slot
 * record and resolves person, tag and collection ids to names, because an id means something only
 * in the database it came from. Store writes the columns back, then overwrites the ids: persons
 * and tags, the movie id, the collection, and last the files, whose names need the final ids. The
 * names, voice flags and dropped positions belong to the loaded record and are replaced together
 * with it. Load also clears the copy flag, so SetCopy has to come between Load and Store.
 */
#include "collection/MovieSnapshot.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieFiles.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "platform/SafeFileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int kJpegQuality = 90;

// Copies a file over the target; nothing when both name the same file.
void CopyReplacing(const QString& source, const QString& target)
{
    // A missing source leaves the target as it is, so an absent picture does not wipe an existing
    // one.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()
        || !QFileInfo(source).isFile())
        return;
    CopyRegularFile(source, target);
}

QString CopyOfPrefix()
{
    return GetText(SharedText::CopyOf) + QChar(' ');
}

// Index of the name in the list; appended when missing.
int FindOrAppend(TextArray& list, const QString& name)
{
    // The index is what gets stored as the person's id. New names go to the end, which keeps the
    // indexes already stored in other movies valid.
    const int found = list.indexOf(name);
    if (found >= 0)
        return found;
    list.append(name);
    return list.size() - 1;
}

// Translates names to a comma-separated id text, growing the target list on the way. With names A,
// B and a list that holds only B, A is appended at 1 and the result is "1,0".
QString IdsOf(const TextArray& names, TextArray& targetList)
{
    RowArray ids;
    for (const QString& name : names)
        ids.append(FindOrAppend(targetList, name));
    return JoinIds(ids, QChar(','));
}
} // namespace

// The key becomes part of a file path. Without dots and slashes it cannot lead out of the actors
// folder; letters outside ASCII are refused as well.
bool IsSafeActorKey(const QString& key)
{
    if (key.isEmpty() || key.size() > 64)
        return false;
    for (QChar c : key) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
              || u == '-'))
            return false;
    }
    return true;
}

MovieSnapshot::MovieSnapshot()
{
    Reset();
}

void MovieSnapshot::Reset()
{
    // Each column gets exactly one element, so index 0 can be read from a snapshot that was never
    // loaded.
    m_record.ForEachTextColumn([](TextColumn& column) { column = {QString()}; });
    m_record.ForEachNumberColumn([](NumberColumn& column) { column = {0}; });
    // Zero would be a real value in these three columns, so they get their own defaults after the
    // general fill.
    m_record.collectionId[0] = kNone;
    m_record.discCount[0] = 1;
    m_record.version[0] = kNotSet;
    m_collectionName.clear();
    m_collectionSortName.clear();
    for (TextArray* list : {&m_directorNames, &m_writerNames, &m_composerNames, &m_actorNames,
                            &m_actorKeys, &m_tagNames})
        list->clear();
    m_voice.clear();
    m_droppedCastPositions.clear();
    for (Picture& picture : m_pictures)
        picture.Clear();
    m_copy = false;
}

void MovieSnapshot::Load(int movie, bool withPictures)
{
    MovieStore& s = ::Store();
    (void)s.title[movie];
    Reset();
    const auto sourceTexts = s.TextColumns();
    const auto targetTexts = m_record.TextColumns();
    // Both arrays list the columns in the same fixed order, so index k means the same column on
    // either side.
    for (std::size_t k = 0; k < sourceTexts.size(); ++k)
        (*targetTexts[k])[0] = (*sourceTexts[k])[movie];
    const auto sourceNumbers = s.NumberColumns();
    const auto targetNumbers = m_record.NumberColumns();
    // The column is recognised by its address. The record's own runningNumber stays at the 0 that
    // Reset gave it.
    for (std::size_t k = 0; k < sourceNumbers.size(); ++k)
        if (sourceNumbers[k] != &s.runningNumber)
            (*targetNumbers[k])[0] = (*sourceNumbers[k])[movie];

    RowArray ids;
    // An id that names nobody (negative, or past the list) has no name to
    // carry; it is left out rather than becoming a person without a name.
    const auto namesOf = [&ids](const QString& idText, const TextArray& list, TextArray& names) {
        SplitToIdArray(idText, ids, QChar(','));
        for (qint32 id : ids)
            if (id >= 0 && id < list.size())
                names.append(list[id]);
    };
    namesOf(s.directors[movie], s.directorNames, m_directorNames);
    namesOf(s.writers[movie], s.writerNames, m_writerNames);
    namesOf(s.composers[movie], s.composerNames, m_composerNames);
    // A cast entry that names no actor (the empty-list text "-1", an index
    // past the list) is dropped with its role: there is no name or key to
    // copy, and the roles must stay beside their actors.
    SplitToIdArray(s.cast[movie], ids, QChar(','));
    for (int position = 0; position < ids.size(); ++position) {
        const qint32 entry = ids[position];
        // A voice role is stored as the actor's index plus kVoiceRoleOffset. The sign is tested
        // first, because -1 cast to unsigned would be a huge number and pass for a voice role.
        const bool voice = entry >= 0 && static_cast<quint32>(entry) >= kVoiceRoleOffset;
        const qint64 actor = voice ? entry - qint64(kVoiceRoleOffset) : entry;
        if (entry < 0 || actor >= s.actorNames.size()) {
            // The position in the original cast list is noted, since StorePersons later removes
            // the role text at the same place.
            m_droppedCastPositions.append(position);
            continue;
        }
        // Names, keys and voice flags grow together; StorePersons reads all three with one index.
        m_actorNames.append(GetActorName(actor));
        m_actorKeys.append(GetActorKey(actor));
        m_voice.push_back(voice);
    }
    // A collection id that is not listed leaves both names empty, which StoreCollection takes as
    // no collection.
    const int collection = s.collectionIds.indexOf(s.collectionId[movie]);
    if (s.collectionId.Signed(movie) != -1 && collection >= 0) {
        m_collectionName = collection < s.collectionNames.size() ? s.collectionNames[collection] : QString();
        m_collectionSortName =
            collection < s.collectionSortNames.size() ? s.collectionSortNames[collection] : QString();
    }
    // Tags are looked up by id, unlike persons, whose id is their position in the list. An id
    // without a listed tag is dropped.
    SplitToIdArray(s.tags[movie], ids, QChar(','));
    for (qint32 id : ids) {
        const int tag = s.tagIds.indexOf(static_cast<quint32>(id));
        if (tag >= 0 && tag < s.tagNames.size())
            m_tagNames.append(s.tagNames[tag]);
    }

    if (!withPictures)
        return;
    const QString movieName = QLatin1Char('/') + MoviePictureName(s.movieId.Signed(movie));
    const QString collectionName = QLatin1Char('/') + CollectionPictureName(s.collectionId.Signed(movie));
    const QString folders[3] = {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()};
    // The order of the folders matches PictureSlot: k is the movie's own picture and k + 3 the
    // same kind for its collection.
    for (int k = 0; k < 3; ++k) {
        if (QFileInfo::exists(folders[k] + movieName))
            m_pictures[k].LoadAs(folders[k] + movieName, PictureFormat::Jpeg);
        if (s.collectionId.Signed(movie) != -1 && QFileInfo::exists(folders[k] + collectionName))
            m_pictures[k + 3].LoadAs(folders[k] + collectionName, PictureFormat::Jpeg);
    }
    const QString clipboard = GetClipboardFolder();
    if (IsTVSeries(movie) && !clipboard.isEmpty()) {
        const QString name = QString::asprintf("/%06d", s.movieId.Signed(movie));
        CreateFolderTree(clipboard);
        // An earlier copy under the same id is removed first, or its leftover files would mix with
        // the new ones.
        if (IsFolder(clipboard + name))
            SafeDeleteFolder(clipboard + name);
        if (IsFolder(GetTVSeriesFolder() + name))
            CopyFolderTree(GetTVSeriesFolder() + name, clipboard + name, false);
    }
}

void MovieSnapshot::Store(int target, qint32 newId, const std::optional<QString>& sourceFolder,
                          bool savePictures, bool skipFiles)
{
    MovieStore& s = ::Store();
    (void)s.title[target];
    const QString currentFolder = GetDatabaseFolder();
    // A missing source folder means this database. Otherwise the folder texts are compared as they
    // are, and a difference leads to the translation by name.
    const bool sameDatabase = !sourceFolder || *sourceFolder == currentFolder;
    const MovieStore& r = m_record;

    // Every column is copied as it is; the id columns are translated below.
    const auto targetTexts = s.TextColumns();
    const auto ownTexts = r.TextColumns();
    for (std::size_t k = 0; k < targetTexts.size(); ++k)
        (*targetTexts[k])[target] = (*ownTexts[k])[0];
    const auto targetNumbers = s.NumberColumns();
    const auto ownNumbers = r.NumberColumns();
    for (std::size_t k = 0; k < targetNumbers.size(); ++k)
        if (targetNumbers[k] != &s.runningNumber)
            (*targetNumbers[k])[target] = (*ownNumbers[k])[0];

    const MovieViews& views = Views();
    const qint32 ownCollection = r.collectionId.Signed(0);
    // The title is marked only when the movie itself is what the list shows: inside the open
    // collection for a movie of that collection, or outside for a movie without one. In the other
    // cases StoreCollection may mark the collection's name instead.
    const bool copyMark = sameDatabase && m_copy
                          && (views.ShowCollectionRows ? ownCollection == views.OpenCollectionId
                                                       : ownCollection == -1);
    if (copyMark)
        s.title[target] = CopyOfPrefix() + r.title[0];

    // Has to follow the column copy, which would otherwise overwrite the translated ids with those
    // of the source.
    StorePersons(target, sameDatabase, sourceFolder.value_or(currentFolder));
    const qint32 movieId = newId == -1 ? r.movieId.Signed(0) : newId;
    s.movieId[target] = static_cast<quint32>(movieId);
    qint32 chosenCollection = -1;
    // chosenCollection is filled by this call and may differ from the snapshot's collection; the
    // pictures below are named by it.
    const bool collectionIsNew = StoreCollection(target, sameDatabase, chosenCollection);

    if (!skipFiles)
        StoreFiles(movieId, chosenCollection, collectionIsNew, sourceFolder.value_or(currentFolder),
                   savePictures);
}

// Translates persons and tags into the lists of another database by name, adding those that are
// missing, and brings actor photos along. An actor with the same name counts as the same person.
void MovieSnapshot::StorePersons(int target, bool sameDatabase, const QString& sourceFolder)
{
    if (sameDatabase)
        return; // the id texts copied as they are name the same persons and tags
    MovieStore& s = ::Store();
    s.directors[target] = IdsOf(m_directorNames, s.directorNames);
    s.writers[target] = IdsOf(m_writerNames, s.writerNames);
    s.composers[target] = IdsOf(m_composerNames, s.composerNames);

    RowArray tags;
    for (const QString& name : m_tagNames)
        tags.append(GetTagIdByName(name, 255));
    s.tags[target] = JoinIds(tags, QChar(','));

    const QString sourceActors = GetActorsFolder(sourceFolder);
    const QString currentActors = GetActorsFolder();
    // When both databases resolve to one actors folder, the photos are already in place and none
    // is copied.
    const bool otherActorsFolder = QDir(sourceActors).absolutePath() != QDir(currentActors).absolutePath();
    RowArray cast;
    for (int k = 0; k < m_actorNames.size(); ++k) {
        const QString& storedKey = m_actorKeys[k];
        int actor = s.actorNames.indexOf(m_actorNames[k]);
        bool mayReplacePhoto = false;
        if (actor < 0) {
            // A key that already names another person of this database gets
            // a fresh one, so that person's photo stays theirs.
            QString key = storedKey;
            if (!key.isEmpty() && s.actorKeys.contains(key))
                key = NewActorKey();
            s.actorNames.append(m_actorNames[k]);
            s.actorKeys.append(key);
            actor = s.actorNames.size() - 1;
            mayReplacePhoto = true;
        }
        const QString targetKey = actor < s.actorKeys.size() ? s.actorKeys[actor] : QString();
        if (otherActorsFolder && IsSafeActorKey(storedKey) && IsSafeActorKey(targetKey)) {
            const QString photo = sourceActors + QLatin1Char('/') + storedKey + QStringLiteral(".jpg");
            const QString targetPhoto = currentActors + QLatin1Char('/') + targetKey + QStringLiteral(".jpg");
            // A newly added actor takes the photo even over a file left under that key. An actor
            // who was already listed gets one only when none is there.
            if (QFileInfo(photo).isFile() && (mayReplacePhoto || !QFileInfo::exists(targetPhoto))) {
                CreateFolderTree(currentActors);
                CopyReplacing(photo, targetPhoto);
            }
        }
        // Puts back the offset that Load took off, now on top of the index in the target list.
        cast.append(actor + (m_voice[static_cast<std::size_t>(k)] ? static_cast<qint32>(kVoiceRoleOffset) : 0));
    }
    s.cast[target] = JoinIds(cast, QChar(','));
    if (!m_droppedCastPositions.isEmpty()) {
        TextArray roles;
        SplitText(m_record.characters[0], roles, QChar('|'));
        // Runs from the last position to the first, so a removal does not shift the ones still to
        // come. With positions 1 and 3 dropped from "a|b|c|d", d goes first, then b, which leaves
        // "a|c".
        for (int k = m_droppedCastPositions.size() - 1; k >= 0; --k)
            if (m_droppedCastPositions[k] < roles.size())
                roles.removeAt(m_droppedCastPositions[k]);
        s.characters[target] = JoinTexts(roles, QChar('|'));
    }
}

void MovieSnapshot::DropCollection()
{
    m_record.collectionId[0] = kNone;
    m_collectionName.clear();
    m_collectionSortName.clear();
}

// Settles which collection the stored movie joins, and creates it when no listed one has the name.
// The id goes out through chosen, with -1 for none; the result tells StoreFiles whether existing
// collection pictures must be kept.
bool MovieSnapshot::StoreCollection(int target, bool sameDatabase, qint32& chosen)
{
    MovieStore& s = ::Store();
    const MovieViews& views = Views();
    qint32 c = m_record.collectionId.Signed(0);
    QString name = m_collectionName;
    QString sortName = m_collectionSortName;
    // Inside an open collection the movie joins that one, whatever collection the snapshot came
    // with.
    if (views.ShowCollectionRows) {
        c = views.OpenCollectionId;
        const int open = s.collectionIds.indexOf(static_cast<quint32>(c));
        if (open < 0 || open >= s.collectionNames.size()) {
            c = -1; // the opened collection is not listed: the movie stays outside
        } else {
            name = s.collectionNames[open];
            sortName = open < s.collectionSortNames.size() ? s.collectionSortNames[open] : name;
        }
    } else if (c != -1 && name.isEmpty()) {
        c = -1; // the snapshot's collection was not listed where it came from
    } else if (c != -1 && sameDatabase && m_copy && Settings().ShowCollections) {
        // The prefixed name normally misses the original collection in the search below. The first
        // copied movie then creates the prefixed collection and later ones join it.
        name = CopyOfPrefix() + name;
    }
    chosen = -1;
    bool created = false;
    if (c != -1) {
        // The search goes by name, since the same id can stand for another collection in a
        // different database.
        const int found = s.collectionNames.indexOf(name);
        if (found >= 0 && found < s.collectionIds.size()) {
            chosen = s.collectionIds.Signed(found);
        } else {
            created = true;
            // The old id is kept when it is free here. If the movie arrives with collection 7 and
            // 7 is taken, a new id is made.
            chosen = s.collectionIds.contains(static_cast<quint32>(c)) ? NewCollectionId() : c;
            // The four lists share one index per collection, so an entry has to be appended to
            // each of them.
            s.collectionNames.append(name);
            s.collectionSortNames.append(sortName);
            s.collectionIds.append(static_cast<quint32>(chosen));
            s.collectionWatchedCache.append(kNone);
        }
    }
    s.collectionId[target] = static_cast<quint32>(chosen);
    return created;
}

void MovieSnapshot::StoreFiles(qint32 newId, qint32 chosenCollection, bool collectionIsNew,
                               const QString& sourceFolder, bool savePictures) const
{
    const QString targets[3] = {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()};
    const QString sources[3] = {sourceFolder + QStringLiteral("/Covers"),
                                sourceFolder + QStringLiteral("/Posters"),
                                sourceFolder + QStringLiteral("/Backdrops")};
    // keepExisting: a picture already in the target stays (the pictures of a
    // collection that was there before belong to it).
    const auto transfer = [&](int first, const QString& sourceName, const QString& targetName,
                              bool keepExisting) {
        // The cover decides for all three kinds: without a cover file in the source folder, poster
        // and backdrop are also taken from memory. Nothing is written for pictures that Load did
        // not fetch.
        const bool fromMemory = savePictures || !QFileInfo(sources[0] + sourceName).isFile();
        for (int k = 0; k < 3; ++k) {
            if (keepExisting && QFileInfo::exists(targets[k] + targetName))
                continue;
            if (fromMemory) {
                // This method is const, so the held picture is copied before it is saved.
                Picture picture = m_pictures[static_cast<std::size_t>(first + k)];
                if (picture.IsValid())
                    picture.SaveJpeg(targets[k] + targetName, kJpegQuality);
            } else {
                CopyReplacing(sources[k] + sourceName, targets[k] + targetName);
            }
        }
    };
    const qint32 ownId = m_record.movieId.Signed(0);
    transfer(Cover, QLatin1Char('/') + MoviePictureName(ownId), QLatin1Char('/') + MoviePictureName(newId),
             false);
    const qint32 ownCollection = m_record.collectionId.Signed(0);
    // Both ids are needed, one to name the source files and one to name the targets.
    if (ownCollection != -1 && chosenCollection != -1)
        transfer(CollectionCover, QLatin1Char('/') + CollectionPictureName(ownCollection),
                 QLatin1Char('/') + CollectionPictureName(chosenCollection), !collectionIsNew);

    // Only a movie whose genres contain "#" goes on to the series folder. The test uses the
    // record, as the source row may not be in the current store.
    if (!m_record.genres[0].contains(QChar('#')))
        return;
    QString series = sourceFolder + QString::asprintf("/TVSeries/%06d", ownId);
    if (savePictures || !IsFolder(series)) {
        const QString clipboard = GetClipboardFolder();
        if (clipboard.isEmpty())
            return;
        // Load left its copy in the clipboard folder under the snapshot's own id, not under the
        // new one.
        series = clipboard + QString::asprintf("/%06d", ownId);
    }
    const QString targetSeries = GetTVSeriesFolder() + QString::asprintf("/%06d", newId);
    if (!IsFolder(series) || QDir(series).absolutePath() == QDir(targetSeries).absolutePath())
        return;
    CopyFolderTree(series, targetSeries, false);
    // The data file inside the folder carries the id too and arrives under its old name. Going
    // from 12 to 340, "000340/000012.dat" is renamed to "000340/000340.dat".
    const QString oldData = targetSeries + QString::asprintf("/%06d.dat", ownId);
    const QString newData = targetSeries + QString::asprintf("/%06d.dat", newId);
    if (ownId != newId && QFileInfo(oldData).isFile())
        RenameReplacing(oldData, newData);
}
