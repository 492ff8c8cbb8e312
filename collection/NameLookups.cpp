/*
 * Turns the ids and codes held in movie columns into display text. Person ids are positions in
 * their names list, while collection and tag ids are values searched for in an id list, whose
 * position then picks the name. Genres go through GenreName, which chooses between custom, user
 * and translated names. Nothing is cached: each call reads the store again.
 */
#include "collection/NameLookups.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"
#include "vocabulary/GenreTables.h"

#include <stdexcept>

namespace {
QString EntryOrEmpty(const TextArray& list, qint64 index)
{
    if (index < 0)
        throw std::invalid_argument("negative person index");
    // The size is compared in 64 bits before the cast, so a huge index cannot wrap round to a
    // valid entry.
    return index < list.size() ? list[static_cast<int>(index)] : QString();
}

qint64 WithoutVoiceOffset(qint64 index)
{
    // A voice role stored as 10000004 gives actor 5; smaller indexes pass unchanged, negative ones
    // included, which EntryOrEmpty then rejects.
    return index >= kVoiceRoleOffset ? index - kVoiceRoleOffset : index;
}

QString IdsToText(const QString& ids, const TextArray& names, bool lastFirst)
{
    RowArray list;
    SplitToIdArray(ids, list, QChar(','));
    QString text;
    for (qint32 id : list) {
        // Stored lists may name persons that are not there; such ids are passed over here instead
        // of reaching the throwing bounds check.
        if (id < 0 || id >= names.size())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += lastFirst ? LastNameFirst(names[id]) : names[id];
    }
    return text;
}
} // namespace

QString GetActorName(qint64 index)
{
    return EntryOrEmpty(Store().actorNames, WithoutVoiceOffset(index));
}

QString GetActorKey(qint64 index)
{
    return EntryOrEmpty(Store().actorKeys, WithoutVoiceOffset(index));
}

QString GetDirectorName(qint64 index)
{
    return EntryOrEmpty(Store().directorNames, index);
}

QString GetWriterName(qint64 index)
{
    return EntryOrEmpty(Store().writerNames, index);
}

QString GetComposerName(qint64 index)
{
    return EntryOrEmpty(Store().composerNames, index);
}

QString DirectorIdsToText(const QString& ids, bool lastFirst)
{
    return IdsToText(ids, Store().directorNames, lastFirst);
}

QString WriterIdsToText(const QString& ids, bool lastFirst)
{
    return IdsToText(ids, Store().writerNames, lastFirst);
}

QString ComposerIdsToText(const QString& ids, bool lastFirst)
{
    return IdsToText(ids, Store().composerNames, lastFirst);
}

QString LastNameFirst(const QString& name)
{
    // Splits at the last blank, so "First Middle Last" gives "Last" and "First Middle".
    const int blank = name.lastIndexOf(QChar(' '));
    if (blank < 0)
        return name;
    return name.mid(blank + 1) + QStringLiteral(", ") + name.left(blank);
}

QString GetCollectionName(qint32 collectionId)
{
    // The fallback is chosen first and stays unless the id is found at a position that also has a
    // name.
    QString name = collectionId == -1 ? QString() : QStringLiteral("UNKNOWN COLLECTION");
    const MovieStore& s = Store();
    const int position = s.collectionIds.indexOf(static_cast<quint32>(collectionId));
    if (position >= 0 && position < s.collectionNames.size())
        name = s.collectionNames[position];
    return name;
}

QString GetMovieCollectionName(int movie)
{
    const NumberColumn& ids = Store().collectionId;
    // An index outside the column is treated like a movie without a collection, where the checked
    // access would throw.
    if (movie < 0 || movie >= ids.size())
        return GetCollectionName(-1);
    return GetCollectionName(ids.Signed(movie));
}

QString GetCollectionSortName(qint32 collectionId)
{
    const MovieStore& s = Store();
    const int position = s.collectionIds.indexOf(static_cast<quint32>(collectionId));
    return position >= 0 && position < s.collectionSortNames.size() ? s.collectionSortNames[position]
                                                                    : QString();
}

qint32 GetTagIdByName(const QString& name, quint32 colour)
{
    MovieStore& s = Store();
    const int found = s.tagNames.indexOf(name);
    // An existing tag keeps its own colour; the colour passed in serves only a new one.
    if (found >= 0 && found < s.tagIds.size() && s.tagIds.Signed(found) != -1)
        return s.tagIds.Signed(found);
    qint32 highest = -1;
    for (int i = 0; i < s.tagIds.size(); ++i)
        highest = qMax(highest, s.tagIds.Signed(i));
    // The new id lies above every id in use and is at least the number of names: three names with
    // highest id 7 give 8, three names with highest id 1 give 3, and empty lists give 0.
    const qint32 id = qMax<qint32>(s.tagNames.size(), highest + 1);
    // One position in the three lists describes one tag, so the three appends belong together.
    s.tagIds.append(static_cast<quint32>(id));
    s.tagNames.append(name);
    s.tagColors.append(colour);
    return id;
}

QString TagIdsToText(const QString& ids)
{
    const MovieStore& s = Store();
    RowArray list;
    SplitToIdArray(ids, list, QChar(','));
    QString text;
    for (qint32 id : list) {
        // A tag id is not a position: the id is looked up in tagIds first, and ids without a tag
        // are skipped.
        const int position = s.tagIds.indexOf(static_cast<quint32>(id));
        if (position < 0 || position >= s.tagNames.size())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += s.tagNames[position];
    }
    return text;
}

namespace {
QString UserGenreName(int index)
{
    const QStringList& names = Settings().OverriddenGenres;
    // The user's list may be shorter than the genre table; a missing entry counts as no override.
    return index < names.size() ? names[index] : QString();
}

QString GenreName(int index, bool ignoreUserName)
{
    if (index < 0 || index >= static_cast<int>(GenreCodes.size()))
        return {};
    // Custom genres are settled before the user's overrides, so ignoreUserName has no effect on
    // them. With the first custom genre at 29, index 31 reads customGenres[2].
    if (index >= FirstCustomGenre)
        return Store().customGenres[static_cast<std::size_t>(index - FirstCustomGenre)];
    if (!ignoreUserName) {
        const QString user = UserGenreName(index);
        if (!user.isEmpty())
            return user;
    }
    return GetText(GenreTexts.textBase + index);
}
} // namespace

QString GetGenreName(int index)
{
    return GenreName(index, false);
}

QString GetGenreNameByCode(QChar code, bool ignoreUserName)
{
    return GenreName(FindGenreCode(code), ignoreUserName);
}

QString GenreCodesToText(const QString& codes)
{
    QString text;
    for (QChar code : codes) {
        // Skipped before the separator is added, so the mark leaves no stray comma.
        if (code == TVSeriesGenreCode)
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += GetGenreNameByCode(code, false);
    }
    return text;
}
