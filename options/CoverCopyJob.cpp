#include "options/CoverCopyJob.h"

#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/MediaPaths.h"
#include "platform/JobSteps.h"
#include "platform/RegularFileAccess.h"

#include <QFileInfo>
#include <QSet>

namespace {

// The text before the last "/" or "\"; empty when there is none.
QString FolderOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut);
}

QString LastPartOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Exists as a directory entry of any kind, a dangling link included.
bool EntryExists(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

struct Paths
{
    QString media;
    QString cover;
    QString target;
};

// The local paths of an item that can be copied at all: media and cover
// exist and the target is another file than the media; false otherwise.
bool PathsOf(const CoverCopyItem& item, Paths& paths)
{
    paths.media = LocalMediaPath(item.location);
    paths.target = LocalMediaPath(CoverCopyTarget(item.location));
    paths.cover = item.cover;
    if (paths.media.isEmpty() || paths.target.isEmpty() || paths.cover.isEmpty())
        return false;
    if (!QFileInfo::exists(paths.media) || !QFileInfo(paths.cover).isFile())
        return false;
    return QFileInfo(paths.target).absoluteFilePath() != QFileInfo(paths.media).absoluteFilePath();
}

} // namespace

QString CoverCopyTarget(const QString& location)
{
    if (location.isEmpty())
        return QString();
    const QString extension = GetFileExtension(location, true);
    if (extension == QLatin1String("ifo") || extension == QLatin1String("bdmv")) {
        QString folder = FolderOf(location);
        const QString name = LastPartOf(folder);
        if (name == QLatin1String("VIDEO_TS") || name == QLatin1String("BDMV"))
            folder = FolderOf(folder);
        if (!folder.isEmpty())
            return JoinMediaPath(folder, QStringLiteral("cover.jpg"));
    }
    return ReplaceExtension(location, QStringLiteral("jpg"));
}

QVector<CoverCopyItem> CollectCoverCopyItems()
{
    const MovieStore& store = Store();
    QVector<CoverCopyItem> items;
    for (int movie = 0; movie < store.SlotCount(); ++movie) {
        if (store.title[movie].isEmpty() || store.location[movie].isEmpty() || IsTVSeries(movie))
            continue;
        // The movie's own cover, also when the list groups it under its
        // collection's picture.
        items.append({store.location[movie], GetThumbnailPath(movie, true)});
    }
    return items;
}

int CountExistingCoverTargets(const QVector<CoverCopyItem>& items, const std::atomic<bool>* stop)
{
    int existing = 0;
    for (const CoverCopyItem& item : items) {
        if (stop && *stop)
            break;
        Paths paths;
        if (PathsOf(item, paths) && EntryExists(QFileInfo(paths.target)))
            ++existing;
    }
    return existing;
}

CoverCopyOutcome CopyCoversBesideMedia(const QVector<CoverCopyItem>& items, CoverCopyMode mode,
                                       const std::atomic<bool>* stop,
                                       const std::function<void(int done, int total)>& progress)
{
    CoverCopyOutcome outcome;
    const int total = int(items.size());
    // What an earlier run, killed while it wrote, left beside the media goes
    // when the job comes to that folder again.
    QSet<QString> swept;
    for (int done = 0; done < total; ++done) {
        if (stop && *stop) {
            outcome.stopped = true;
            break;
        }
        Paths paths;
        if (PathsOf(items[done], paths)
            && !(mode == CoverCopyMode::OnlyMissing && EntryExists(QFileInfo(paths.target)))) {
            const QString folder = QFileInfo(paths.target).absolutePath();
            if (!swept.contains(folder)) {
                swept.insert(folder);
                RemoveStaleReplacements(folder);
            }
            QByteArray bytes;
            if (ReadRegularFile(paths.cover, kMaxCopiedCoverBytes, bytes) && ReplaceRegularFile(paths.target, bytes)) {
                ++outcome.copied;
                PassJobStep("cover beside the media");
            } else
                ++outcome.failed;
        }
        if (progress)
            progress(done + 1, total);
    }
    return outcome;
}
