/*
 * Matches each scraped cast member to an entry of the actor list, or appends one, and builds the
 * cast and character texts from the resulting positions. Namesakes are tried in list order until
 * one has a compatible key; on the way a key may move to the current source, with its photo file
 * moved or removed to match. The store is changed directly, while photos still to be fetched are
 * returned as downloads. An index passed in is synced first and told of each appended name, so
 * members later in the same cast find it.
 */
#include "batch/CastMerge.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "batch/CastNameIndex.h"
#include "collection/MovieStore.h"
#include "collection/PersonRenumbering.h"
#include "collection/TextCollation.h"
#include "scrapers/core/ScraperFields.h"

#include <QFile>

#include <algorithm>

namespace {

class PhotoFiles
{
public:
    explicit PhotoFiles(const QString& folder) : m_folder(folder) {}
    // Empty for a key that is no safe file name.
    QString of(const QString& key) const
    {
        return ActorPhotoPath(key, m_folder);
    }

private:
    QString m_folder;
};

bool IsTmdbKey(const QString& key)
{
    return key.startsWith(QLatin1String("tmdb-"));
}

// Keys of one person: an IMDb number is the same with or without "nm".
bool SameKey(const QString& a, const QString& b)
{
    // "nm0000123" and "0000123" both reduce to "0000123" and are equal; a "tmdb-" key is compared
    // whole.
    const auto number = [](const QString& key) {
        return key.startsWith(QLatin1String("nm")) ? key.mid(2) : key;
    };
    return number(a) == number(b);
}

// The next position after `after` whose name compares equal to name under
// the user's collation; -1 when there is none.
int NextNamesake(const MovieStore& store, const QString& name, const std::vector<int>* indexed, int after)
{
    // The positions ascend, so upper_bound finds the first one past the last try: with 2, 5 and 9,
    // after = 2 gives 5, and the starting value -1 gives 2.
    if (indexed) {
        const auto next = std::upper_bound(indexed->begin(), indexed->end(), after);
        return next == indexed->end() ? -1 : *next;
    }
    for (int d = after + 1; d < store.actorNames.size(); ++d)
        if (CompareTextUserLocale(store.actorNames[d], name) == 0)
            return d;
    return -1;
}

} // namespace

CastMergeResult MergeCast(const ScraperFields& s, const AppSettings& settings, const QString& actorsFolder,
                          CastNameIndex* index)
{
    MovieStore& store = Store();
    if (index)
        index->Sync(store.actorNames);
    const PhotoFiles photos(actorsFolder);
    const bool importPhotos = settings.ImportActorPhotos != 0;
    QStringList castValues;
    QStringList characters;
    CastMergeResult result;
    for (qsizetype i = 0; i < s.castNames.size(); ++i) {
        QString name = s.castNames[i];
        const QString u = s.castIds.value(i);
        const QString url = s.castPhotoUrls.value(i);
        // A trailing "*" marks a voice role; it is cut off before the name is looked up or stored.
        const bool voice = name.endsWith(QLatin1Char('*'));
        if (voice)
            name.chop(1);
        QString photo = photos.of(u);

        int actor = -1;
        // This points into the index, which must not change while the namesakes are walked; Added
        // is called only after that loop.
        const std::vector<int>* namesakes = index ? &index->Find(name) : nullptr;
        for (int d = NextNamesake(store, name, namesakes, -1); d >= 0; d = NextNamesake(store, name, namesakes, d)) {
            QString key = d < store.actorKeys.size() ? store.actorKeys[d] : QString();
            const bool typed = key.startsWith(QLatin1Char('x'));
            const bool chosen = key.startsWith(QLatin1Char('c'));
            if (chosen) {
                // The user's chosen photo of this actor stays the photo.
                photo = photos.of(key);
                // Without the "c" the key can be compared with the source's id; the stored key
                // keeps it.
                key.remove(0, 1);
            }
            bool keysEqual = SameKey(key, u);
            // Keys of different sources cannot be compared by number, so for an equal name a
            // differing kind is taken as the same person.
            const bool sameKind = IsTmdbKey(key) == IsTmdbKey(u);
            if (!keysEqual && !sameKind) {
                // The same person under the other source's key: the key
                // follows the source and the photo file follows the key. A
                // chosen photo is kept; another is fetched anew when the
                // source has one.
                const QString newKey = chosen ? QStringLiteral("c") + u : u;
                const QString oldPhoto = photos.of(chosen ? QStringLiteral("c") + key : key);
                photo = photos.of(newKey);
                if (!oldPhoto.isEmpty() && !photo.isEmpty() && FileExists(oldPhoto)) {
                    // Removing the old file makes the file check at the end of this member's pass
                    // ask for a download; without an address or with imports off, the old photo is
                    // renamed and kept.
                    if (importPhotos && !url.isEmpty() && !chosen)
                        QFile::remove(oldPhoto);
                    else
                        RenameReplacing(oldPhoto, photo);
                }
                store.actorKeys[d] = newKey;
                keysEqual = true;
            }
            if (!(key.isEmpty() || typed || keysEqual))
                continue; // a namesake with another key of the same kind
            // A hand-typed key says nothing of the source's person, so it gives way to the
            // source's id and its photo file moves along.
            if (typed) {
                const QString typedPhoto = photos.of(key);
                if (!typedPhoto.isEmpty() && !photo.isEmpty() && FileExists(typedPhoto))
                    RenameReplacing(typedPhoto, photo);
                store.actorKeys[d] = u;
            }
            actor = d;
            break;
        }
        if (actor < 0) {
            store.actorNames.append(name);
            // Names and keys share positions, so missing keys are padded first: with 5 names after
            // the append and 3 keys, one empty key is added and u becomes the fifth.
            while (store.actorKeys.size() < store.actorNames.size() - 1)
                store.actorKeys.append(QString());
            store.actorKeys.append(u);
            actor = store.actorNames.size() - 1;
            if (index)
                index->Added(actor, name);
            photo = photos.of(u);
        }
        // The offset marks the role within the number itself: with 9999999, actor 12 as a voice
        // becomes 10000011.
        castValues.append(QString::number(actor + (voice ? int(kVoiceRoleOffset) : 0)));
        // A missing character adds an empty entry, which keeps both lists aligned.
        characters.append(s.characters.value(i));
        if (importPhotos && !photo.isEmpty() && !FileExists(photo)) {
            if (!url.isEmpty())
                result.downloads.append({static_cast<int>(i), url, photo});
            store.actorKeys[actor] = u;
        }
    }
    // A negative setting means no limit and 0 empties both texts. The cut touches just these
    // texts; actors past it are already in the store.
    const int keep = settings.NuberOfActorsToImport;
    if (keep >= 0 && castValues.size() > keep) {
        castValues = castValues.mid(0, keep);
        characters = characters.mid(0, keep);
    }
    result.cast = castValues.join(QLatin1Char(','));
    result.characters = characters.join(QLatin1Char('|'));
    return result;
}
