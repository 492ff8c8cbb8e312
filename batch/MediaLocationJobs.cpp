#include "batch/MediaLocationJobs.h"

#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "vocabulary/OtherTables.h"

QString ReplacePathPart(const QString& path, const QString& oldPart, const QString& newPart)
{
    const qsizetype at = path.toLower().indexOf(oldPart.toLower());
    if (oldPart.isEmpty() || at < 0)
        return path;
    QString result = path;
    result.replace(at, oldPart.size(), newPart);
    return result;
}

QString DriveRoot(QChar letter)
{
    return QString(letter) + QStringLiteral(":\\");
}

int UpdateMediaLocations(const QVector<int>& targets, const QString& oldPart, const QString& newPart, BatchLog& log)
{
    MovieStore& store = Store();
    const QString lowerOld = oldPart.toLower();
    int count = 0;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const int movie = targets[i];
        log.SetPosition(static_cast<int>(i) + 1);
        const QString location = store.location[movie];
        const bool series = IsTVSeries(movie);
        if (!series && (!IsVideoFile(location) || !location.toLower().contains(lowerOld)))
            continue;
        if (!location.toLower().contains(lowerOld))
            continue; // a series location without the old part stays as it is
        const QString moved = ReplacePathPart(location, oldPart, newPart);
        if (series && !IsDirectory(moved) && !FileExists(moved)) {
            log.AddLine(FormatText(4098, QStringLiteral("%s"), moved));
            continue;
        }
        store.location[movie] = moved;
        log.AddLine(FormatText(4099, QStringLiteral("%s"), moved));
        ++count;
    }
    return count;
}

int RemoveMediaDriveLabels(const QVector<int>& targets, BatchLog& log)
{
    MovieStore& store = Store();
    int count = 0;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const int movie = targets[i];
        QString location = store.location[movie];
        StripDriveLabel(location);
        if (location != store.location[movie]) {
            store.location[movie] = location;
            ++count;
        }
        log.SetPosition(static_cast<int>(i) + 1);
    }
    return count;
}
