#include "collection/DatabaseSelectionCopies.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"

#include <QFileInfo>

namespace {
QString PictureName(quint32 id)
{
    return QString::asprintf("%06u.jpg", id);
}

QString SeriesName(quint32 id)
{
    return QString::asprintf("%06u", id);
}
} // namespace

bool IsPlainFileKey(const QString& key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                        || u == u'-' || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

void CreateDatabaseFolders(const QString& targetFolder)
{
    CreateFolderTree(targetFolder);
    for (const char* name : {"Covers", "Posters", "Backdrops", "Actors", "TVSeries"})
        CreateFolderTree(targetFolder + QLatin1Char('/') + QLatin1String(name));
}

void CopySelectedMovieFiles(const QString& sourceFolder, const QString& targetFolder, int movie, quint32 newId)
{
    const MovieStore& s = Store();
    const quint32 oldId = s.movieId[movie];
    for (const char* folder : {"/Covers/", "/Posters/", "/Backdrops/"}) {
        const QString source = sourceFolder + QLatin1String(folder) + PictureName(oldId);
        if (QFileInfo(source).isFile())
            CopyOneFile(source, targetFolder + QLatin1String(folder) + PictureName(newId), false);
    }

    for (const QString& entry : s.cast[movie].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        qint64 n = entry.trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        if (n >= kVoiceRoleOffset)
            n -= kVoiceRoleOffset;
        if (n < 0 || n >= s.actorKeys.size())
            continue;
        const QString key = s.actorKeys[int(n)];
        if (!IsPlainFileKey(key))
            continue;
        const QString target = targetFolder + QStringLiteral("/Actors/") + key + QStringLiteral(".jpg");
        const QString source = sourceFolder + QStringLiteral("/Actors/") + key + QStringLiteral(".jpg");
        if (!QFileInfo::exists(target) && QFileInfo(source).isFile())
            CopyOneFile(source, target, true);
    }

    if (s.genres[movie].contains(u'#')) {
        const QString sourceSeries = sourceFolder + QStringLiteral("/TVSeries/") + SeriesName(oldId);
        const QString targetSeries = targetFolder + QStringLiteral("/TVSeries/") + SeriesName(newId);
        if (!QFileInfo(sourceSeries).isDir())
            return;
        CopyFolderTree(sourceSeries, targetSeries, false);
        if (oldId != newId)
            RenameReplacing(targetSeries + QLatin1Char('/') + SeriesName(oldId) + QStringLiteral(".dat"),
                            targetSeries + QLatin1Char('/') + SeriesName(newId) + QStringLiteral(".dat"));
    }
}
