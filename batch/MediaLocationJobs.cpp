#include "batch/MediaLocationJobs.h"

#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "collection/tvseries/TVSeries.h"
#include "vocabulary/OtherTables.h"

#include <functional>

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

namespace {

// Rewrites the episode paths of a TV series' series file: rewrite changes a
// path in place and says whether it did. The file is saved when any path
// changed; the number of changed paths (0 when saving failed, which logs
// "Failed.").
int RewriteEpisodePaths(int movie, BatchLog& log, const std::function<bool(QString& path)>& rewrite)
{
    const int movieNumber = static_cast<int>(Store().movieId[movie]);
    TVSeries series;
    if (!series.Load(movieNumber))
        return 0;
    int changed = 0;
    for (int s = 0; s < series.GetSeasonCount(); ++s) {
        const TVSeason* season = series.GetSeason(s);
        for (int e = 0; e < season->GetEpisodeCount(); ++e) {
            if (rewrite(season->GetEpisode(e)->mediaFile))
                ++changed;
        }
    }
    if (changed > 0 && !series.Save(movieNumber)) {
        log.AddLine(GetText(SharedText::Failed));
        return 0;
    }
    return changed;
}

} // namespace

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
        const bool holdsOld = !lowerOld.isEmpty() && location.toLower().contains(lowerOld);
        if (!series && !IsVideoFile(location))
            continue;
        // A location without the old part stays as it is (a series' episodes
        // are still looked at).
        if (holdsOld) {
            const QString moved = ReplacePathPart(location, oldPart, newPart);
            if (series && !IsDirectory(moved) && !FileExists(moved)) {
                log.AddLine(FormatText(4098, QStringLiteral("%s"), moved));
            } else {
                store.location[movie] = moved;
                log.AddLine(FormatText(4099, QStringLiteral("%s"), moved));
                ++count;
            }
        }
        if (series && !lowerOld.isEmpty()) {
            count += RewriteEpisodePaths(movie, log, [&](QString& path) {
                if (!path.toLower().contains(lowerOld))
                    return false;
                path = ReplacePathPart(path, oldPart, newPart);
                log.AddLine(FormatText(4302, QStringLiteral("%s"), path));
                return true;
            });
        }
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
        if (!IsTVSeries(movie))
            continue;
        count += RewriteEpisodePaths(movie, log, [&log](QString& path) {
            QString stripped = path;
            StripDriveLabel(stripped);
            if (stripped == path)
                return false;
            log.AddLine(FormatText(4358, QStringLiteral("%s"), path));
            path = stripped;
            return true;
        });
    }
    return count;
}
