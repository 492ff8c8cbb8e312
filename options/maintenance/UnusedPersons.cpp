/*
 * Finds the list positions that no movie's reference text points at and takes those persons out.
 * The kind selects a name list and the matching movie column; the references are marked first,
 * then the unmarked persons leave a PersonListMerge, a working copy. The store changes in one
 * step, between the beforeChange and afterChange hooks, and photos are deleted after that.
 */
#include "options/maintenance/UnusedPersons.h"

#include "app/LanguageTable.h"
#include "collection/ActorKeyTexts.h"
#include "collection/MovieStore.h"
#include "collection/PersonRenumbering.h"
#include "collection/TextUtilities.h"
#include "options/maintenance/PersonListMerge.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <vector>

namespace {

TextArray& NamesOf(UnusedPersonKind kind)
{
    MovieStore& s = Store();
    switch (kind) {
    case UnusedPersonKind::Actors: return s.actorNames;
    case UnusedPersonKind::Directors: return s.directorNames;
    case UnusedPersonKind::Writers: return s.writerNames;
    case UnusedPersonKind::Composers: return s.composerNames;
    }
    return s.actorNames;
}

// Must be asked with the same kind as NamesOf, since the references in this column are positions
// in that list. A value outside the enum falls back to the actors in both.
TextArray& ColumnOf(UnusedPersonKind kind)
{
    MovieStore& s = Store();
    switch (kind) {
    case UnusedPersonKind::Actors: return s.cast;
    case UnusedPersonKind::Directors: return s.directors;
    case UnusedPersonKind::Writers: return s.writers;
    case UnusedPersonKind::Composers: return s.composers;
    }
    return s.cast;
}

// The photo files of the removed actors' keys that no remaining actor names.
QStringList PhotosToDelete(const QStringList& removedKeys, const TextArray& remainingKeys)
{
    QSet<QString> inUse;
    for (const QString& key : remainingKeys)
        if (!key.isEmpty())
            inUse.insert(key);
    QStringList photos;
    for (const QString& key : removedKeys) {
        // A marked key stands for two possible photos, and each is checked by itself: if a
        // remaining actor holds the plain key, only the photo of the marked one goes.
        QStringList names{key};
        const QString plain = ActorKeyWithoutCustomMark(key);
        if (plain != key)
            names << plain;
        for (const QString& name : names) {
            if (name.isEmpty() || inUse.contains(name))
                continue;
            const QString path = ActorPhotoPath(name);
            if (!path.isEmpty() && !photos.contains(path))
                photos << path;
        }
    }
    return photos;
}

} // namespace

// The numbers fill the struct by position, so their order must follow its fields; for directors
// scanning is 5609 and removing 5611.
UnusedPersonTexts TextsOfKind(UnusedPersonKind kind)
{
    switch (kind) {
    case UnusedPersonKind::Actors: return {5612, 5613, 5614, 5615, 4000, 4002};
    case UnusedPersonKind::Directors: return {5608, 5609, 5610, 5611, 4001, 4003};
    case UnusedPersonKind::Writers: return {5602, 5603, 5605, 5606, 5546, 5547};
    case UnusedPersonKind::Composers: return {5616, 5617, 5618, 5619, 5506, 5507};
    }
    return {5612, 5613, 5614, 5615, 4000, 4002};
}

UnusedPersonsResult RemoveUnusedPersons(UnusedPersonKind kind, const UnusedPersonsHooks& hooks)
{
    // Hooks may be left unset, and calling an empty std::function throws, hence the test in both
    // wrappers.
    auto addLine = [&hooks](const QString& line) {
        if (hooks.addLine)
            hooks.addLine(line);
    };
    auto progress = [&hooks](int percent) {
        if (hooks.setProgress)
            hooks.setProgress(percent);
    };
    const UnusedPersonTexts texts = TextsOfKind(kind);
    const bool actors = kind == UnusedPersonKind::Actors;
    MovieStore& s = Store();
    TextArray& names = NamesOf(kind);
    TextArray& column = ColumnOf(kind);
    const int persons = names.size();

    std::vector<bool> used(static_cast<std::size_t>(persons), false);
    addLine(GetText(texts.scanning));
    const int movies = column.size();
    for (int m = 0; m < movies; ++m) {
        // Marking fills 0 to 80 percent and removal the rest: movie 100 of 200 shows 40, and the
        // 25th of 50 persons shows 90.
        progress(movies > 0 ? int(qint64(m) * 80 / movies) : 0);
        RowArray refs;
        SplitToIdArray(column[m], refs, QChar(','));
        for (qint32 signedRef : refs) {
            // As an unsigned value a negative reference becomes very large, so for a list without
            // voice roles the one comparison with persons rejects it too. For actors,
            // kVoiceRoleOffset + 7 marks position 7.
            quint32 ref = static_cast<quint32>(signedRef);
            if (actors && ref >= kVoiceRoleOffset)
                ref -= kVoiceRoleOffset;
            if (ref < static_cast<quint32>(persons))
                used[ref] = true;
        }
    }
    addLine(GetText(5604));
    addLine(GetText(texts.verifying));

    UnusedPersonsResult result;
    PersonListMerge merge(names, actors ? s.actorKeys : TextArray());
    QStringList removedKeys;
    // Counting down keeps p valid in both the store and the shrinking copy. With 1 and 3 unused, 3
    // goes first and 1 has not moved. Name and key must be read before Remove.
    for (int p = persons - 1, checked = 1; p >= 0; --p, ++checked) {
        progress(int(qint64(checked) * 20 / qMax(1, persons)) + 80);
        if (used[static_cast<std::size_t>(p)])
            continue;
        addLine(FormatText(texts.removing, QStringLiteral("%s"), merge.Name(p)));
        result.removed << merge.Name(p);
        if (actors)
            removedKeys << merge.Key(p);
        merge.Remove(p);
    }
    if (result.removed.isEmpty())
        return result;

    if (hooks.beforeChange && !hooks.beforeChange()) {
        // The working copy is simply discarded; the names are cleared so that the result doesn't
        // list persons who are still there.
        result.stopped = true;
        result.removed.clear();
        return result;
    }
    // ApplyPersonMerge writes to column while mapping from the starting texts, so it needs a
    // separate copy of them.
    const TextArray original = column;
    ApplyPersonMerge(merge, names, actors ? &s.actorKeys : nullptr, column, original, actors);
    DatabaseModified = 1;
    if (hooks.afterChange)
        hooks.afterChange();
    if (actors) {
        // The store's keys are by now those of the remaining actors, so a removed actor's own key
        // doesn't protect the photo.
        for (const QString& photo : PhotosToDelete(removedKeys, s.actorKeys)) {
            if (!QFileInfo::exists(photo))
                continue;
            const bool deleted = hooks.deletePhoto ? hooks.deletePhoto(photo) : QFile::remove(photo);
            if (!deleted)
                result.photoFailures << photo;
        }
    }
    return result;
}
