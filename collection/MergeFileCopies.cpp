/*
 * Brings pictures, series folders and actor photos from the merged database's folders into the
 * open database's, under the id or key that each record has in the store. Movie pictures replace
 * what lies under the new number, while collection pictures and actor photos do not. Collection
 * ids and generated actor keys are noted ahead of their copies, so that TrashUnsavedMergeCopies
 * can find what an unsaved merge left.
 */
#include "collection/MergeFileCopies.h"

#include "app/FileHelpers.h"
#include "collection/DatabaseLoadState.h"
#include "collection/DatabaseSelectionCopies.h"
#include "collection/MergeNumbersNote.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "platform/JobSteps.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString IdName(quint32 id)
{
    // Six digits are a minimum width: 42 gives "000042", while 1234567 keeps all seven.
    return QString::asprintf("%06u", id);
}

void CopyIfFile(const QString& source, const QString& target, bool failIfExists)
{
    if (QFileInfo(source).isFile())
        CopyOneFile(source, target, failIfExists);
}
} // namespace

void CopyMergedMovieFiles(const DatabaseLoadState& state, quint32 oldId, quint32 newId)
{
    const QString oldName = IdName(oldId) + QStringLiteral(".jpg");
    const QString newName = IdName(newId) + QStringLiteral(".jpg");
    if (state.version >= 30) {
        CopyIfFile(state.fileCoversFolder + u'/' + oldName, state.coversFolder + u'/' + newName, false);
        CopyIfFile(state.filePostersFolder + u'/' + oldName, state.postersFolder + u'/' + newName, false);
        CopyIfFile(state.fileBackdropsFolder + u'/' + oldName, state.backdropsFolder + u'/' + newName, false);
    }
    const QString sourceSeries = state.fileTVSeriesFolder + u'/' + IdName(oldId);
    if (QFileInfo(sourceSeries).isDir()) {
        const QString targetSeries = state.tvSeriesFolder + u'/' + IdName(newId);
        CopyFolderTree(sourceSeries, targetSeries, false);
        // The tree was copied with its data file still named by the old id; with equal ids both
        // paths would be the same file.
        if (oldId != newId)
            RenameReplacing(targetSeries + u'/' + IdName(oldId) + QStringLiteral(".dat"),
                            targetSeries + u'/' + IdName(newId) + QStringLiteral(".dat"));
    }
    PassJobStep("merged movie's files copied");
}

void CopyMergedCollectionPictures(const DatabaseLoadState& state, quint32 fileId, quint32 storeId)
{
    const QString from = QStringLiteral("c") + IdName(fileId) + QStringLiteral(".jpg");
    const QString to = QStringLiteral("c") + IdName(storeId) + QStringLiteral(".jpg");
    const QString cover = state.fileCoversFolder + u'/' + from;
    const QString backdrop = state.fileBackdropsFolder + u'/' + from;
    // An id without pictures needs no note. The note comes before either copy, because a merge
    // killed between them would leave a picture under an id nobody knows of.
    if (QFileInfo(cover).isFile() || QFileInfo(backdrop).isFile())
        NoteMergedCollectionId(storeId);
    CopyIfFile(cover, state.coversFolder + u'/' + to, true);
    CopyIfFile(backdrop, state.backdropsFolder + u'/' + to, true);
}

void CopyMergedActorPhotos(const DatabaseLoadState& state)
{
    const QFileInfoList photos =
        QDir(state.fileActorsFolder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    // Copies are gathered here and made later, since the keys have to be noted together before the
    // first photo is written.
    QStringList sources;
    QStringList keys; // the store key each source is copied under
    for (const QFileInfo& photo : photos) {
        // Just the last suffix is cut off, so "a.b.jpg" has the key "a.b".
        const QString key = photo.completeBaseName();
        if (photo.suffix() != QLatin1StringView("jpg") || !IsPlainFileKey(key))
            continue;
        // The photo of an actor given a new key goes under that key.
        const auto renamed = state.actorPhotoKeys.constFind(key);
        // A key missing from the map was not changed; a mapped one can have several targets, each
        // getting its own copy.
        const QStringList targets = renamed == state.actorPhotoKeys.constEnd() ? QStringList{key} : renamed.value();
        for (const QString& target : targets)
            if (!QFileInfo::exists(state.actorsFolder + u'/' + target + QStringLiteral(".jpg"))) {
                sources.append(photo.filePath());
                keys.append(target);
            }
    }
    // Photos under keys that a new actor may be given are noted first.
    const bool noted = NoteMergedActorKeys(keys);
    // Without a written note the generated keys are passed over, but photos under other keys are
    // still copied.
    for (qsizetype i = 0; i < sources.size(); ++i)
        if (noted || !IsGeneratedActorKey(keys[i]))
            CopyOneFile(sources[i], state.actorsFolder + u'/' + keys[i] + QStringLiteral(".jpg"), true);
}
