#include "collection/VersionUpgradeStore.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/DatabaseLoadState.h"
#include "collection/DatabaseNumberText.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"

#include <QFile>
#include <QStringList>

namespace {
int FirstSlot(const DatabaseLoadState& state)
{
    return state.merge ? state.mergeSlotStart : 0;
}

// Version 50 files kept one writer index per slot into a list parallel to
// the slots; each slot gets the index of its writer's name in a list without
// repeats (a slot without a writer gets the writer with an empty name).
void UpgradeWriterList(DatabaseLoadState& state)
{
    MovieStore& s = Store();
    const int first = FirstSlot(state);
    QStringList names;
    for (int i = first; i < s.SlotCount(); ++i) {
        const qint32 n = ReadLeadingInt(s.writers[i], 10);
        const bool valid = !s.writers[i].isEmpty() && n >= 0 && n < s.writerNames.size();
        names.append(valid ? s.writerNames[n] : QString());
    }
    if (!state.merge)
        s.writerNames.clear();
    for (int i = first; i < s.SlotCount(); ++i) {
        const QString& name = names[i - first];
        int index = s.writerNames.indexOf(name);
        if (index < 0) {
            s.writerNames.append(name);
            index = s.writerNames.size() - 1;
        }
        s.writers[i] = QString::number(index);
    }
    DatabaseModified = 1;
}

// Cast entries whose actor index lies outside the actor list are removed.
void CheckCastIndexes(const DatabaseLoadState& state)
{
    MovieStore& s = Store();
    const quint32 actors = quint32(s.actorNames.size());
    for (int i = FirstSlot(state); i < s.SlotCount(); ++i) {
        QStringList kept;
        bool removed = false;
        for (QStringView piece : QStringView(s.cast[i]).split(u',', Qt::SkipEmptyParts)) {
            quint32 n = quint32(ReadLeadingInt(piece, 10));
            const quint32 index = n >= kVoiceRoleOffset && n != kNone ? n - kVoiceRoleOffset : n;
            if (index >= actors) {
                removed = true;
                continue;
            }
            kept.append(QString::number(qint32(n)));
        }
        if (removed)
            s.cast[i] = kept.join(u',');
    }
}

void UpgradePictureNames(DatabaseLoadState& state)
{
    MovieStore& s = Store();
    if (state.merge) {
        // The merged file's covers carry their old names in its own folder.
        for (int i = state.mergeSlotStart; i < s.SlotCount(); ++i) {
            const quint32 oldId = state.mergedOldIds[size_t(i - state.mergeSlotStart)];
            const QString source = OldCoverPath(i, state.fileCoversFolder, oldId);
            if (QFile::exists(source))
                CopyOneFile(source, state.coversFolder + QString::asprintf("/%06u.jpg", s.movieId[i]), false);
        }
        return;
    }
    for (int i = 0; i < s.SlotCount(); ++i) {
        const QString oldName = OldCoverPath(i, state.coversFolder, s.movieId[i]);
        const QString newName = state.coversFolder + QString::asprintf("/%06d.jpg", LastMovieId + 1);
        QFile::remove(newName);
        if (QFile::exists(oldName))
            RenameReplacing(oldName, newName);
        s.movieId[i] = quint32(++LastMovieId);
    }
    RemoveUnusedImages(0);
}

// Actor names that end in "*" were saved twice by old versions: the actor
// goes, and its roles go to the actor of the name without the "*".
bool RepairStarredActors(DatabaseLoadState& state)
{
    MovieStore& s = Store();
    bool repaired = false;
    for (int d = state.merge ? state.actorsBefore : 0; d < s.actorNames.size();) {
        if (!s.actorNames[d].endsWith(u'*')) {
            ++d;
            continue;
        }
        repaired = true;
        DatabaseModified = 1;
        const QString shortened = s.actorNames[d].chopped(1);
        s.actorNames.removeAt(d);
        s.actorKeys.removeAt(d);
        int target = s.actorNames.indexOf(shortened);
        if (target < 0) {
            s.actorNames.append(shortened);
            s.actorKeys.append(QString());
            target = s.actorNames.size() - 1;
        }
        for (int i = FirstSlot(state); i < s.SlotCount(); ++i) {
            if (s.cast[i].isEmpty())
                continue;
            QStringList entries = s.cast[i].split(u',');
            for (QString& entry : entries) {
                const qint64 n = ReadLeadingInt(entry, 10);
                const bool voice = n >= qint64(kVoiceRoleOffset);
                const qint64 index = voice ? n - kVoiceRoleOffset : n;
                const qint64 offset = voice ? kVoiceRoleOffset : 0;
                if (index == d)
                    entry = QString::number(target + offset);
                else if (index > d)
                    entry = QString::number(index - 1 + offset);
            }
            s.cast[i] = entries.join(u',');
        }
    }
    return repaired;
}

void MoveTitlePrefixes(const DatabaseLoadState& state)
{
    MovieStore& s = Store();
    for (int i = FirstSlot(state); i < s.SlotCount(); ++i) {
        for (const QString& prefix : s.titlePrefixes) {
            const QString ending = QStringLiteral(", ") + prefix;
            if (!s.title[i].endsWith(ending))
                continue;
            s.title[i] = prefix + u' ' + s.title[i].chopped(ending.size());
            DatabaseModified = 1;
            break;
        }
    }
}
} // namespace

QString OldCoverPath(int movie, const QString& coversFolder, quint32 movieId)
{
    const MovieStore& s = Store();
    QString name = SafeFileName(s.title[movie], QStringLiteral("#"), false);
    const qint32 season = ReadLeadingInt(s.season[movie], 10);
    if (s.genres[movie].contains(u'#') && season != 0)
        name += QString::asprintf(" S%02d", season);
    if (movieId != 0)
        name += QString::number(qint32(movieId));
    return coversFolder + u'/' + name + QStringLiteral(".jpg");
}

QString OldCoverPath(int movie)
{
    return OldCoverPath(movie, GetCoversFolder(), Store().movieId[movie]);
}

void UpgradeStoreBeforeRows(DatabaseLoadState& state)
{
    if (state.version == 50)
        UpgradeWriterList(state);
    if (state.version < 28)
        CheckCastIndexes(state);
}

bool UpgradeStoreAfterRows(DatabaseLoadState& state)
{
    MovieStore& s = Store();
    if (state.version < 30)
        UpgradePictureNames(state);
    if (state.version < 54 && !state.merge && s.SlotCount() < s.composerNames.size()) {
        s.composerNames.resize(s.SlotCount());
        DatabaseModified = 1;
    }
    const bool repaired = state.version < 24 && RepairStarredActors(state);
    if (state.version < 48)
        MoveTitlePrefixes(state);
    return repaired;
}
